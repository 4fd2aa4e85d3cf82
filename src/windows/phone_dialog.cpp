// SPDX-License-Identifier: GPL-3.0-or-later
#include "phone_dialog.h"

#include "stage_picture.h"
#include "stage_label.h"
#include "dialog_layout.h"
#include "friend_call.h"
#include "game_keys.h"
#include "picture_button.h"
#include "platform_services.h"
#include "stage_fonts.h"
#include "stage_palette.h"
#include "stage_elements.h"

#include <QKeyEvent>

#include <algorithm>

using namespace Qt::StringLiterals;
namespace L = PhoneLayout;

namespace {

// How long the window stays open after the friend's words or the time-out before it hides itself.
constexpr int HangUpMs = 3000;
// The countdown's tick: one call of countDown per second.
constexpr int SecondMs = 1000;

// Column 0..2 and row 0..3 pick positions from the layout tables; every key has the same size.
QRect KeyBox(int column, int row)
{
    return {QPoint(L::KeyColumns[column], L::KeyRows[row]), L::Key};
}

// Any colour other than yellow is drawn red; countDown never passes Unchanged here.
QColor CountdownColour(FriendCall::Colour colour)
{
    return QColor(colour == FriendCall::Colour::Yellow ? Palette::CountdownYellow : Palette::CountdownRed);
}

} // namespace

PhoneDialog::PhoneDialog(PlatformServices &platform, QWidget *parent)
    : StageDialog(L::Window, parent, platform)
{
    setObjectName(u"phoneDialog"_s);
    setWindowTitle(u"Звонок другу"_s);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    SetColor(QColor(Palette::DialogNavy));
    // The bold stage font applies to the children that do not set a font of their own.
    QWidget *s = Stage();
    QFont font(StageFonts::Sans);
    font.setPixelSize(StageFonts::WindowPixels);
    font.setBold(true);
    s->setFont(font);
    Elements::Picture(s, QRect(QPoint(0, 0), L::Window), u"Telephone"_s);

    // Every label is white and centred; text is optional.
    const auto label = [s](const QRect &box, const QString &family, int pixels, bool bold, const QString &text = {}) {
        auto *l = new StageLabel(s, box, text);
        l->SetFont(family, pixels, bold);
        l->SetTextColor(Qt::white);
        l->setAlignment(Qt::AlignCenter);
        return l;
    };
    SetTitle(label(L::Title, StageFonts::Sans, 13, true, u"Звонок другу"_s));

    // Unlike the arrows of other dialogs, these keys show their picture while released.
    const auto key = [&](int column, int row, const QString &caption, const QString &name) {
        const QRect box = KeyBox(column, row);
        auto *button = new PictureButton(s, box, Elements::Picture(s, box, u"Key"_s),
                                         PictureButton::Look::PictureWhileReleased, caption);
        button->SetFont(StageFonts::Sans, 21, true);
        button->SetTextColor(Qt::white);
        button->setAlignment(Qt::AlignCenter);
        button->setObjectName(name);
        return button;
    };
    // The keypad: keys 1..9 row by row, then "*", 0, "#".
    for (int digit = 1; digit <= 9; ++digit)
        m_digitKey[digit] = key((digit - 1) % 3, (digit - 1) / 3, QString::number(digit), u"key%1"_s.arg(digit));
    // Digits fill the grid by (digit − 1) % 3 and (digit − 1) / 3, so digit 5 lands in column 1,
    // row 1; row 3 holds "*", 0 and "#".
    m_callKey = key(0, 3, u"*"_s, u"callKey"_s);
    m_digitKey[0] = key(1, 3, u"0"_s, u"key0"_s);
    m_resetKey = key(2, 3, u"#"_s, u"resetKey"_s);
    // The tooltips name the keys that do the same.
    m_callKey->setToolTip(u"Позвонить по данному номеру (клавиши *, Enter)"_s);
    m_resetKey->setToolTip(u"Сброс (клавиша #)"_s);
    for (int digit = 0; digit <= 9; ++digit) {
        m_digitKey[digit]->setToolTip(u"Клавиша %1"_s.arg(digit));
        // The digit is captured by value, so each key dials its own number.
        connect(m_digitKey[digit], &PictureButton::clicked, this, [this, digit] { dial(digit); });
    }
    connect(m_callKey, &PictureButton::clicked, this, &PhoneDialog::placeCall);
    // Reset only clears the dialled number, without a beep or a signal.
    connect(m_resetKey, &PictureButton::clicked, this, [this] { m_number->clear(); });

    // The countdown starts at the full call length in lime; FormHide restores exactly this state.
    m_countdown = label(L::Timer, StageFonts::Serif, 19, true, QString::number(FriendCall::CallSeconds));
    m_countdown->setObjectName(u"callCountdown"_s);
    m_countdown->SetTextColor(QColor(Palette::CountdownLime));
    m_countdown->setCursor(Qt::WaitCursor);
    m_number = label(L::Number, StageFonts::Sans, 16, true);
    m_number->setObjectName(u"dialledNumber"_s);
    // The greeting built with true is shown only until the first hide; from then on FormHide puts
    // back the one built with false.
    m_speech = label(L::Speech, StageFonts::Serif, 24, false, FriendCall::Greeting(true));
    m_speech->setObjectName(u"phoneSpeech"_s);
    m_speech->setWordWrap(true);

    m_seconds.setInterval(SecondMs);
    m_seconds.setTimerType(Qt::PreciseTimer);
    connect(&m_seconds, &QTimer::timeout, this, &PhoneDialog::countDown);
    // hide() leads to FormHide, which resets the window for the next call and emits callEnded.
    m_hangUp.setInterval(HangUpMs);
    m_hangUp.setSingleShot(true);
    connect(&m_hangUp, &QTimer::timeout, this, &QWidget::hide);
}

// The player's name is kept for the reminder and for the countdown lines; m_secondsLeft is already
// full, either from its initial value or from the last FormHide.
void PhoneDialog::startCall(const QString &player)
{
    m_player = player;
    m_seconds.start();
    ShowCentred();
}

// Gathers all twelve keys: call and reset first, then digits 0..9 in slots 2..11.
void PhoneDialog::setKeysEnabled(bool enabled)
{
    std::array<PictureButton *, 12> keys{m_callKey, m_resetKey};
    std::copy(m_digitKey.cbegin(), m_digitKey.cend(), keys.begin() + 2);
    for (PictureButton *key : keys) {
        key->setEnabled(enabled);
        // A key held down when the keypad locks never sees its release: raise it.
        key->Raise();
    }
}

// If FriendCall says no more digits fit, the platform beeps and the number stays unchanged, with
// no signal sent.
void PhoneDialog::dial(int digit)
{
    const QString digits = m_number->text();
    if (!FriendCall::CanAddDigit(digits)) {
        m_platform.Beep();
        return;
    }
    m_number->setText(digits + QString::number(digit));
    Q_EMIT digitDialled(digit);
}

// A number that cannot be called yet brings a reminder with the player's name and leaves the call
// open; otherwise callPlaced carries the digits while the countdown keeps running.
void PhoneDialog::placeCall()
{
    const QString digits = m_number->text();
    if (!FriendCall::CanCall(digits)) {
        m_speech->SetCaption(FriendCall::DialReminder(m_player));
        return;
    }
    Q_EMIT callPlaced(digits);
}

void PhoneDialog::showFriendWords(const QString &words)
{
    m_speech->SetCaption(words);
    hangUpSoon();
}

// Stops the countdown so no more seconds pass, starts the delayed hide, and locks the keypad so
// nothing more can be dialled meanwhile.
void PhoneDialog::hangUpSoon()
{
    m_seconds.stop();
    m_hangUp.start();
    setKeysEnabled(false);
}

// At zero nothing more happens, so the count never goes negative. The value is decremented first,
// so the first tick after 30 shows 29. The number of digits dialled so far and the player's name
// go to FriendCall::Countdown. The display and secondPassed update on every tick, but the text and
// colour change only when the step speaks, and a time-up step starts the hang-up.
void PhoneDialog::countDown()
{
    if (m_secondsLeft <= 0)
        return;
    --m_secondsLeft;
    const FriendCall::CountdownStep step = FriendCall::Countdown(m_secondsLeft, m_number->text().size(), m_player);
    if (step.Speaks) {
        if (step.TimeUp)
            hangUpSoon();
        if (step.Color != FriendCall::Colour::Unchanged)
            m_countdown->SetTextColor(CountdownColour(step.Color));
        m_speech->SetCaption(step.Text);
    }
    m_countdown->setText(QString::number(m_secondsLeft));
    Q_EMIT secondPassed(m_secondsLeft);
}

void PhoneDialog::FormHide()
{
    // The words are read before the speech is reset, so callEnded carries what was last on screen.
    const QString lastWords = m_speech->text();
    m_hangUp.stop();
    // Normally stopped already; a window closed mid-countdown must not keep counting.
    m_seconds.stop();
    setKeysEnabled(true);
    m_countdown->setText(QString::number(FriendCall::CallSeconds));
    m_countdown->SetTextColor(QColor(Palette::CountdownLime));
    m_speech->SetCaption(FriendCall::Greeting(false));
    m_secondsLeft = FriendCall::CallSeconds;
    Q_EMIT callEnded(lastWords);
}


bool PhoneDialog::FormKeyDown(QKeyEvent *event)
{
    // The digits, "*" and "#" of the keyboard and of its numeric keypad.
    const int key = GameKeys::ForPhone(event->key());
    // A negative value is not a phone key; returning false leaves the key to other handlers.
    if (key < 0)
        return false;
    // Any value other than call or reset is a digit 0..9 and indexes m_digitKey directly.
    PictureButton *button = key == GameKeys::PhoneCall    ? m_callKey
                            : key == GameKeys::PhoneReset ? m_resetKey
                                                          : m_digitKey[key];
    button->Trigger();
    return true;
}

bool PhoneDialog::IsFormKey(const QKeyEvent *event) const
{
    // Uses the same key mapping as FormKeyDown, so the two methods agree on which keys belong to
    // the phone.
    return GameKeys::ForPhone(event->key()) >= 0;
}
