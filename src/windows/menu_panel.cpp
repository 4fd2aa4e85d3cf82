// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu_panel.h"

#include "gauge.h"
#include "stage_picture.h"
#include "stage_label.h"
#include "seven_segment_display.h"
#include "picture_button.h"
#include "prize_ladder.h"
#include "question_draw.h"
#include "stage_elements.h"
#include "stage_fonts.h"
#include "stage_layout.h"
#include "stage_palette.h"

using namespace Qt::StringLiterals;
namespace L = StageLayout;

namespace {

// Sans at the window's pixel size is the shared font for the player's name, the two menu entries,
// the busy line and the games count.
const Elements::Font Sans{StageFonts::Sans, StageFonts::WindowPixels};
// The new-game entry switches between this caption and the take-money caption in showRunning, as a
// game starts and ends.
const QString NewGameCaption = u"Новая игра..."_s;
const QString TakeMoneyCaption = u"Забрать деньги..."_s;

// Maps a ladder mark to the name of the picture drawn on that step: current is yellow, passed is
// green and lost is red, while None falls out of the switch to the "NONE" picture.
QString MarkPicture(Game::Mark mark)
{
    switch (mark) {
    case Game::Mark::Current:
        return u"YELLOW"_s;
    case Game::Mark::Passed:
        return u"GREEN"_s;
    case Game::Mark::Lost:
        return u"RED"_s;
    case Game::Mark::None:
        break;
    }
    return u"NONE"_s;
}

} // namespace

// Builds every element of the panel on itself, then calls updateEntries so the entries' enabled
// state matches m_busy and m_running, both false at first, which leaves both entries enabled.
MenuPanel::MenuPanel(QWidget *stage, std::function<std::optional<QPoint>()> pointer)
    : SlidingPanel(stage, QRect(L::PanelOpen, L::Panel), L::PanelParkedLeft, QColor(Palette::WindowNight),
                   std::move(pointer))
{
    using Elements::Text;
    // The alias lets the menuButton lambda capture the panel by value.
    MenuPanel *p = this;
    Elements::Picture(p, QRect(QPoint(0, 0), L::Panel), u"Menu"_s);
    m_playerName = Text(p, L::NameText, Sans);
    // One line inside its plate: a long name shrinks, then is cut and shown
    // whole on hover.
    m_playerName->setContentsMargins(L::NamePlateMargin, 0, L::NamePlateMargin, 0);
    // The name's font may shrink from the window's pixel size down to the minimum text size,
    // converted from points to pixels, before the text is cut.
    m_playerName->SetFitRange(StageFonts::WindowPixels, PointsToPixels(MinimumTextPoints));
    // Each entry is a button drawn over its own picture, showing that picture only while pressed,
    // with its caption in a separate text box.
    const auto menuButton = [p](const QRect &pictureBox, const QString &picture, const QRect &box,
                                const Elements::Font &font, const QString &caption) {
        return Elements::Button(p, box, Elements::Picture(p, pictureBox, picture),
                                PictureButton::Look::PictureWhilePressed, caption, font);
    };
    // The close and about entries forward their clicks unchanged as closeRequested and
    // aboutRequested.
    m_closeButton = menuButton(L::CloseButton, u"CloseDown"_s, L::CloseText, {StageFonts::Sans, 19, true}, u"X"_s);
    connect(m_closeButton, &PictureButton::clicked, this, &MenuPanel::closeRequested);
    m_aboutButton = menuButton(L::AboutButton, u"AboutDown"_s, L::AboutText, {StageFonts::Sans, 21, true}, u"?"_s);
    connect(m_aboutButton, &PictureButton::clicked, this, &MenuPanel::aboutRequested);

    // A six-digit clock that stays blank until showClock gives it text; clearBoard blanks it
    // again.
    m_clock = new SevenSegmentDisplay(p);
    m_clock->setGeometry(L::Clock);
    m_clock->SetColor(Qt::black);
    m_clock->SetDigitNum(6);
    m_clock->SetOnColor(QColor(Palette::ClockOn));
    m_clock->SetOffColor(QColor(Palette::ClockOff));
    m_clock->SetSegmentSize(1);

    m_newGameButton = menuButton(L::NewGameButton, u"NewGameDown"_s, L::NewGameText, Sans, NewGameCaption);
    connect(m_newGameButton, &PictureButton::clicked, this, &MenuPanel::newGameOrTakeMoneyRequested);
    m_changePlayerButton =
        menuButton(L::NewNameButton, u"NewNameDown"_s, L::NewNameButton, Sans, u"Изменить имя игрока..."_s);
    connect(m_changePlayerButton, &PictureButton::clicked, this, &MenuPanel::changePlayerRequested);

    // The busy line starts in a 10×10 box and grows to fit its caption; it and the gauge stay
    // hidden until showBusy gets non-empty text.
    m_busyText = Text(p, QRect(L::LoadText, QSize(10, 10)), Sans, Qt::AlignLeft, u"..."_s);
    m_busyText->SetAutoSize(true);
    m_busyText->hide();
    m_busyGauge = new Gauge(p);
    m_busyGauge->setGeometry(L::LoadGauge);
    // The window's own night blue behind a gold bar reads better on the panel
    // than the system's white behind black.
    m_busyGauge->SetBackColor(QColor(Palette::WindowNight));
    m_busyGauge->SetForeColor(QColor(Palette::LoadBar));
    m_busyGauge->hide();

    // Index 0..2 here must follow the order of Game::Lifeline, because buttonFor and
    // showLifelineUsed index these arrays with int(lifeline).
    const std::array<QString, 3> lifelineNames{u"fiftyFifty"_s, u"phone"_s, u"audience"_s};
    for (int l = 0; l < 3; ++l) {
        m_lifelineUsedMark[l] = Elements::Picture(p, L::LifelineUsedMark[l], u"NOCLICK"_s);
        m_lifelineUsedMark[l]->setObjectName(lifelineNames[l] + u"Used"_s);
        m_lifelineUsedMark[l]->hide();
    }
    // Pairs each lifeline index with its signal through a member-function pointer, so that one
    // loop connects all three buttons.
    const std::array<void (MenuPanel::*)(), 3> requests{&MenuPanel::fiftyFiftyRequested, &MenuPanel::phoneRequested,
                                                         &MenuPanel::audienceRequested};
    for (int l = 0; l < 3; ++l) {
        m_lifelineButton[l] = Elements::Button(p, L::LifelineButton[l], nullptr, PictureButton::Look::PictureWhilePressed);
        m_lifelineButton[l]->setObjectName(lifelineNames[l] + u"Button"_s);
        // A lifeline answers to the left button alone.
        connect(m_lifelineButton[l], &StageLabel::Click, this, requests[l]);
    }
    // Ladder marks fill indices 1..PrizeLadder::Questions, so index 0 of m_ladderMark stays null;
    // for example, k = 1 sits at LadderMarkTop(1).
    for (int k = 1; k <= PrizeLadder::Questions; ++k) {
        m_ladderMark[k] = Elements::Picture(p, QRect(QPoint(L::LadderMarkLeft, L::LadderMarkTop(k)), L::LadderMark),
                                            MarkPicture(Game::Mark::None));
        m_ladderMark[k]->setObjectName(u"ladderMark%1"_s.arg(k));
    }
    m_gamesCount = Text(p, L::GamesText, Sans);

    setObjectName(u"menuPanel"_s);
    m_playerName->setObjectName(u"playerName"_s);
    m_closeButton->setObjectName(u"closeButton"_s);
    m_aboutButton->setObjectName(u"aboutButton"_s);
    m_clock->setObjectName(u"gameClock"_s);
    m_newGameButton->setObjectName(u"newGameButton"_s);
    m_changePlayerButton->setObjectName(u"changePlayerButton"_s);
    m_busyText->setObjectName(u"busyText"_s);
    m_busyGauge->setObjectName(u"busyGauge"_s);
    m_gamesCount->setObjectName(u"gamesCount"_s);
    updateEntries();
}

// The three lifeline cases index the button array by Game::Lifeline; any other action returns
// null.
PictureButton *MenuPanel::buttonFor(GameKeys::Action action) const
{
    using GameKeys::Action;
    switch (action) {
    case Action::NewGameOrTakeMoney:
        return m_newGameButton;
    case Action::ChangePlayer:
        return m_changePlayerButton;
    case Action::FiftyFifty:
        return m_lifelineButton[int(Game::Lifeline::FiftyFifty)];
    case Action::Phone:
        return m_lifelineButton[int(Game::Lifeline::Phone)];
    case Action::Audience:
        return m_lifelineButton[int(Game::Lifeline::Audience)];
    case Action::About:
        return m_aboutButton;
    case Action::Close:
        return m_closeButton;
    default:
        return nullptr;
    }
}

// Blanks the clock and resets every ladder step to no mark; the lifelines and the entries are left
// as they are.
void MenuPanel::clearBoard()
{
    m_clock->SetValue(QString());
    for (int k = 1; k <= PrizeLadder::Questions; ++k)
        markLadder(k, Game::Mark::None);
}

// Lifeline buttons are enabled only while a game runs, and the used marks are hidden on both
// changes, so each new game starts with all three lifelines free.
void MenuPanel::showRunning(bool running)
{
    m_running = running;
    m_newGameButton->setText(running ? TakeMoneyCaption : NewGameCaption);
    for (int l = 0; l < 3; ++l) {
        m_lifelineButton[l]->setEnabled(running);
        m_lifelineUsedMark[l]->hide();
    }
    updateEntries();
}

void MenuPanel::showPlayer(const QString &name)
{
    m_playerName->SetCaption(u"Играет "_s + name);
}

void MenuPanel::showClock(const QString &text)
{
    m_clock->SetValue(text);
}

// A question outside 1..PrizeLadder::Questions, such as 0 or 16, is ignored, so the array is never
// indexed out of range.
void MenuPanel::markLadder(int question, Game::Mark mark)
{
    if (question >= 1 && question <= PrizeLadder::Questions)
        Elements::ShowPicture(m_ladderMark[question], MarkPicture(mark));
}

// The button stays disabled and the mark stays shown until the next showRunning call.
void MenuPanel::showLifelineUsed(Game::Lifeline lifeline)
{
    m_lifelineButton[int(lifeline)]->setEnabled(false);
    m_lifelineUsedMark[int(lifeline)]->show();
}

// Empty text means idle. The gauge is reset to 0 only when the panel goes from idle to busy:
// showBusy("A") resets it, a later showBusy("B") keeps its progress, and showBusy("") hides both
// the line and the gauge.
void MenuPanel::showBusy(const QString &what)
{
    const bool wasBusy = m_busy;
    m_busy = !what.isEmpty();
    m_busyText->SetCaption(what);
    m_busyText->setVisible(m_busy);
    if (m_busy && !wasBusy)
        m_busyGauge->SetProgress(0);
    m_busyGauge->setVisible(m_busy);
    updateEntries();
}

// Sets the gauge even while it is hidden; the position is passed on as given.
void MenuPanel::showProgress(int position)
{
    m_busyGauge->SetProgress(position);
}

void MenuPanel::updateEntries()
{
    // Choosing another player or base while a base loads or a game runs would
    // make the game end by rewriting a file it never read.
    m_newGameButton->setEnabled(!m_busy);
    // New game stays enabled during a game, where it takes the money; changing the player also
    // waits for the game to end.
    m_changePlayerButton->setEnabled(!m_busy && !m_running);
}

// The count is shown as a plain decimal number.
void MenuPanel::showGamesCount(qint64 count)
{
    m_gamesCount->setText(QString::number(count));
}

