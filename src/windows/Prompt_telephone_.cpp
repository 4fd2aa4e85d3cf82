// SPDX-License-Identifier: GPL-3.0-or-later
#include "Prompt_telephone_.h"

#include "Image.h"
#include "Kvizarion_.h"
#include "Label.h"
#include "game_keys.h"
#include "ThdTimer.h"
#include "friend_call.h"
#include "platform_services.h"

#include <QTimer>

#include <QKeyEvent>

using namespace Qt::StringLiterals;

namespace {

const auto Arial = u"Arial"_s;
const auto Times = u"Times New Roman"_s;
const QColor WindowColor{0, 12, 50};
const QColor Lime{0, 255, 0};
// Delay between the call or the time-out and the window hiding itself. TimerAutoClose is not
// single-shot, but its timeout calls hide(), and FormHide stops it, so it fires once per showing.
constexpr int AutoCloseMs = 3000;
// The countdown ticks once a second, and each tick takes one second off m_callSecondsLeft.
constexpr int CountdownMs = 1000;

// The keypad: three columns, four rows; keys 1..9 row by row, then "*", 0, "#".
constexpr std::array<int, 3> KeyColumns = {10, 64, 118};
// Rows are 37 pixels apart and columns 54, so the 51×35 keys leave a gap of 2 pixels between rows
// and 3 between columns.
constexpr std::array<int, 4> KeyRows = {42, 79, 116, 153};
constexpr QSize KeySize{51, 35};

// The column (0..2) and row (0..3) index the tables directly; KeyBox(1, 3) is the box at (64,
// 153), sized 51×35, where the "0" key sits.
QRect KeyBox(int column, int row)
{
    return {QPoint(KeyColumns[column], KeyRows[row]), KeySize};
}

// Any colour but Yellow gives red; TimerTimer calls this only when the step's colour is not
// Unchanged.
QColor CountdownColour(FriendCall::Colour colour)
{
    return colour == FriendCall::Colour::Yellow ? QColor(255, 255, 0) : QColor(255, 0, 0);
}

} // namespace

TFormPromptTelephone::TFormPromptTelephone(TFormMain &main, RandomSource &random, PlatformServices &platform,
                                           QWidget *parent)
    : TForm(QSize(576, 228), parent), m_main(main), m_random(random), m_platform(platform)
{
    setWindowTitle(u"Звонок другу"_s);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    SetColor(WindowColor);
    QWidget *s = Stage();
    QFont font(Arial);
    font.setPixelSize(11);
    font.setBold(true);
    s->setFont(font);

    // The background is created before the keys and labels, so as the earliest sibling it is drawn
    // beneath them.
    ImageForm = new TImage(s, QRect(0, 0, 576, 228));
    TFormMain::LoadPicture(ImageForm, u"Telephone.jpg"_s);

    // Every label of the window is white and centred; its text is empty unless given.
    const auto label = [s](const QRect &box, const QString &family, int pixels, bool bold, const QString &text = {}) {
        auto *l = new TLabel(s, box, text);
        l->SetFont(family, pixels, bold);
        l->SetTextColor(Qt::white);
        l->setAlignment(Qt::AlignCenter);
        return l;
    };

    LabelTitle = label(QRect(12, 7, 148, 25), Arial, 13, true, u"Звонок другу"_s);
    LabelTitle->setCursor(Qt::SizeAllCursor);
    connect(LabelTitle, &TLabel::MouseDown, this, &TFormPromptTelephone::LabelTitleMouseDown);

    // Each key is a picture with a label over it in the same box. The picture is stored through
    // the reference, and only the label is returned.
    const auto key = [&](int column, int row, const QString &caption, TImage *&picture) {
        picture = new TImage(s, KeyBox(column, row));
        TFormMain::LoadPicture(picture, u"Key.jpg"_s);
        return label(KeyBox(column, row), Arial, 21, true, caption);
    };
    // Digit d goes to column (d-1)%3 and row (d-1)/3; digit 5 lands in column 1, row 1, at (64,
    // 79).
    for (int digit = 1; digit <= 9; ++digit)
        LabelDigit[digit] = key((digit - 1) % 3, (digit - 1) / 3, QString::number(digit), ImageDigit[digit]);
    // The bottom row holds "*", "0" and "#", left to right.
    LabelStartNum = key(0, 3, u"*"_s, ImageStartNum);
    LabelDigit[0] = key(1, 3, u"0"_s, ImageDigit[0]);
    LabelReset = key(2, 3, u"#"_s, ImageReset);
    // The tooltips name the keys that do the same.
    LabelStartNum->setToolTip(u"Позвонить по данному номеру (клавиши *, Enter)"_s);
    LabelReset->setToolTip(u"Сброс (клавиша #)"_s);
    for (int digit = 0; digit <= 9; ++digit)
        LabelDigit[digit]->setToolTip(u"Клавиша %1"_s.arg(digit));

    // Each lambda captures its own copy of digit, so each key reports its own number.
    for (int digit = 0; digit <= 9; ++digit) {
        connect(LabelDigit[digit], &TLabel::MouseDown, this, [this, digit] { LabelDigitMouseDown(digit); });
        connect(LabelDigit[digit], &TLabel::MouseUp, this, [this, digit] { LabelDigitMouseUp(digit); });
    }
    connect(LabelStartNum, &TLabel::MouseDown, this, &TFormPromptTelephone::LabelStartNumMouseDown);
    connect(LabelStartNum, &TLabel::MouseUp, this, &TFormPromptTelephone::LabelStartNumMouseUp);
    connect(LabelReset, &TLabel::MouseDown, this, &TFormPromptTelephone::LabelResetMouseDown);
    connect(LabelReset, &TLabel::MouseUp, this, &TFormPromptTelephone::LabelResetMouseUp);

    LabelTimer = label(QRect(526, 5, 26, 30), Times, 19, true, QString::number(FriendCall::CallSeconds));
    LabelTimer->SetTextColor(Lime);
    LabelTimer->setCursor(Qt::WaitCursor);
    LabelNumber = label(QRect(32, 192, 113, 26), Arial, 16, true);
    // The first showing opens with Greeting(true); FormHide sets Greeting(false) for later
    // showings.
    LabelDialog = label(QRect(192, 24, 369, 193), Times, 24, false, FriendCall::Greeting(true));
    LabelDialog->setWordWrap(true);

    Timer = new TThreadedTimer(this);
    Timer->SetInterval(CountdownMs);
    Timer->SetThreadPriority(tpHighest);
    Timer->SetOnTimer([this](TThreadedTimer *) { TimerTimer(); });

    TimerAutoClose = new QTimer(this);
    TimerAutoClose->setInterval(AutoCloseMs);
    connect(TimerAutoClose, &QTimer::timeout, this, &TFormPromptTelephone::TimerAutoCloseTimer);
}

TFormPromptTelephone::~TFormPromptTelephone()
{
    // The countdown's handler uses the window's elements: stop it first.
    Timer->SetEnabled(false);
}

// Digits 0..9 come first, then "*" and "#". KeyPictures keeps the same order, so entry i of both
// belongs to one key.
std::array<TLabel *, 12> TFormPromptTelephone::Keys() const
{
    return {LabelDigit[0], LabelDigit[1], LabelDigit[2], LabelDigit[3], LabelDigit[4], LabelDigit[5],
            LabelDigit[6], LabelDigit[7], LabelDigit[8], LabelDigit[9], LabelStartNum, LabelReset};
}

std::array<TImage *, 12> TFormPromptTelephone::KeyPictures() const
{
    return {ImageDigit[0], ImageDigit[1], ImageDigit[2], ImageDigit[3], ImageDigit[4], ImageDigit[5],
            ImageDigit[6], ImageDigit[7], ImageDigit[8], ImageDigit[9], ImageStartNum, ImageReset};
}

void TFormPromptTelephone::SetKeysEnabled(bool enabled)
{
    for (TLabel *k : Keys())
        k->setEnabled(enabled);
    // A key held down when the keypad locks never sees its release: raise it.
    for (TImage *picture : KeyPictures())
        picture->show();
}

// The countdown restarts on each showing, and the main window stays disabled until FormHide.
void TFormPromptTelephone::FormShow()
{
    Timer->SetEnabled(true);
    m_main.SetFormEnabled(false);
}

void TFormPromptTelephone::FormHide()
{
    m_main.SetFormEnabled(true);
    // The friend's last words go to the main window before LabelDialog is reset below; doing the
    // reset first would pass on the greeting instead.
    m_main.LabelDialog->SetCaption(LabelDialog->text());

    TimerAutoClose->stop();
    // Normally stopped already; a window closed mid-countdown must not keep counting.
    Timer->SetEnabled(false);
    SetKeysEnabled(true);
    m_friendAnswer.clear();

    // From here on, the window is reset so that the next showing starts with a full countdown, a
    // green timer and no answer.
    LabelTimer->setText(QString::number(FriendCall::CallSeconds));
    LabelTimer->SetTextColor(Lime);
    LabelDialog->SetCaption(FriendCall::Greeting(false));
    m_friendDivisor = 1;
    m_callSecondsLeft = FriendCall::CallSeconds;
}

void TFormPromptTelephone::FormClose()
{
    m_main.close();
}

// Hiding the key's picture while it is held makes it look pressed.
void TFormPromptTelephone::LabelDigitMouseDown(int digit)
{
    ImageDigit[digit]->hide();
}

void TFormPromptTelephone::LabelDigitMouseUp(int digit)
{
    ImageDigit[digit]->show();
    // When CanAddDigit refuses, the number stays as it is and only a beep answers the key.
    const QString digits = LabelNumber->text();
    if (!FriendCall::CanAddDigit(digits)) {
        m_platform.Beep();
        return;
    }
    LabelNumber->setText(digits + QString::number(digit));
}

void TFormPromptTelephone::LabelStartNumMouseDown()
{
    ImageStartNum->hide();
}

void TFormPromptTelephone::LabelStartNumMouseUp()
{
    ImageStartNum->show();
    PlaceCall();
}

void TFormPromptTelephone::LabelResetMouseDown()
{
    ImageReset->hide();
}

void TFormPromptTelephone::LabelResetMouseUp()
{
    ImageReset->show();
    // Only the dialled number is cleared; the countdown and the dialog go on.
    LabelNumber->clear();
}

// A rejected number only shows a reminder, and the countdown keeps running. An accepted one stops
// the countdown, starts the auto-close, gets the friend's answer and locks the keypad.
void TFormPromptTelephone::PlaceCall()
{
    const GameState &state = m_main.State();
    const QString digits = LabelNumber->text();
    if (!FriendCall::CanCall(digits)) {
        LabelDialog->SetCaption(FriendCall::DialReminder(state.PlayerName));
        return;
    }
    TimerAutoClose->start();
    Timer->SetEnabled(false);
    m_dialledNumber = FriendCall::DialledValue(digits);
    // Ask chooses from the dialled value, the difficulty stage and the shared random source. Its
    // AnswerNumber indexes the current question's Answers directly.
    const FriendCall::Answer answer = FriendCall::Ask(m_dialledNumber, state.DifficultyStage, m_random);
    m_friendDivisor = answer.Divisor;
    m_friendAnswer = state.CurrentQuestion.Answers[answer.AnswerNumber];
    LabelDialog->SetCaption(FriendCall::CallMade(state.PlayerName, digits, m_friendAnswer));
    SetKeysEnabled(false);
}

void TFormPromptTelephone::TimerTimer()
{
    // At zero, any further tick does nothing, so the count never goes below zero.
    if (m_callSecondsLeft <= 0)
        return;
    --m_callSecondsLeft;
    // Countdown receives the seconds left after this tick (30 becomes 29 on the first one), the
    // number of digits dialled so far and the player's name.
    const FriendCall::CountdownStep step =
        FriendCall::Countdown(m_callSecondsLeft, LabelNumber->text().size(), m_main.State().PlayerName);
    if (step.Speaks) {
        // At time-out, the window locks up just as after a call: the countdown stops, the
        // auto-close starts and the keys are disabled.
        if (step.TimeUp) {
            Timer->SetEnabled(false);
            TimerAutoClose->start();
            SetKeysEnabled(false);
        }
        if (step.Color != FriendCall::Colour::Unchanged)
            LabelTimer->SetTextColor(CountdownColour(step.Color));
        LabelDialog->SetCaption(step.Text);
    }
    // The seconds are shown on every tick, even when the friend says nothing.
    LabelTimer->setText(QString::number(m_callSecondsLeft));
}

void TFormPromptTelephone::TimerAutoCloseTimer()
{
    // Hiding runs FormHide, which stops this timer and resets the window.
    hide();
}

void TFormPromptTelephone::LabelTitleMouseDown()
{
    m_platform.StartWindowMove(this);
}

bool TFormPromptTelephone::FormKeyDown(QKeyEvent *event)
{
    // The digits, "*" and "#" of the keyboard and of its numeric keypad.
    const int key = GameKeys::ForPhone(event->key());
    // A negative value is not a phone key; returning false leaves the event unhandled.
    if (key < 0)
        return false;
    // Any value other than PhoneCall or PhoneReset is used as a digit index into LabelDigit.
    TLabel *label = key == GameKeys::PhoneCall    ? LabelStartNum
                    : key == GameKeys::PhoneReset ? LabelReset
                                                  : LabelDigit[key];
    // The label is triggered instead of clicked, so the key goes to the same label as a mouse
    // press.
    label->Trigger();
    return true;
}
