// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kvizarion_.h"

#include "Gauges.h"
#include "Image.h"
#include "Label.h"
#include "Lcd99.h"
#include "Panel.h"
#include "ScreenSize.h"
#include "ThdTimer.h"
#include "game_clock.h"
#include "game_counter.h"
#include "game_keys.h"
#include "window_mode.h"
#include "game_record.h"
#include "host_texts.h"
#include "jpeg_loader.h"
#include "platform_services.h"
#include "prize_ladder.h"
#include "question_draw.h"
#include "shown_text.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLoggingCategory>

using namespace Qt::StringLiterals;

// Only warnings and more severe messages are enabled by default in this category; the load,
// counter, record and window-mode failures are logged here at warning level.
Q_LOGGING_CATEGORY(lcMain, "kvizarion.main", QtWarningMsg)

namespace {

const QColor WindowColor{16, 8, 41};
const QColor LetterColor{251, 152, 0};
const QColor TitleColor{191, 255, 0};
// The panel is 255 px wide, so at 545 its right edge meets the stage's right edge at 800; parked
// at 795 only a 5 px strip stays on the stage.
constexpr int PanelOpen = 545;
constexpr int PanelParked = 795;
// One step per menu-timer tick: sliding from 795 to 545 takes 250 / 5 = 50 steps.
constexpr int PanelStep = 5;
constexpr int LadderMarkLeft = 71;

const auto Arial = u"Arial"_s;
const auto Times = u"Times New Roman"_s;
constexpr int WindowFontSize = 11;
// The floor every shrinking text label may reach; the larger sizes passed with it are the starting
// sizes.
constexpr int MinimumTextPixels = PointsToPixels(MinimumTextPoints);

const QString NewGameCaption = u"Новая игра..."_s;
const QString TakeMoneyCaption = u"Забрать деньги..."_s;

// Answer positions A..D: letter, click area, highlight picture and text.
struct AnswerPlace
{
    QPoint letter;
    QRect click;
    QPoint highlight;
    QRect text;
};
// Entry 0 is empty so that answer positions 1..4 index the array directly; A and C are the left
// column, B and D the right, A and B the upper row.
constexpr std::array<AnswerPlace, 5> AnswerPlaces = {{
    {},
    {{64, 474}, {56, 462, 321, 51}, {31, 465}, {88, 462, 289, 51}},
    {{433, 474}, {424, 462, 321, 51}, {401, 465}, {456, 462, 289, 51}},
    {{64, 526}, {56, 515, 321, 51}, {31, 517}, {88, 515, 289, 51}},
    {{433, 526}, {424, 515, 321, 51}, {401, 517}, {456, 515, 289, 51}},
}};
// Index 0 is a placeholder, matching the 1-based positions of AnswerPlaces.
constexpr std::array<char16_t, 5> Letters = {u' ', u'A', u'B', u'C', u'D'};

// Lime, and any value the switch does not name, falls through to green.
QColor CountdownColour(GameClock::Colour colour)
{
    switch (colour) {
    case GameClock::Colour::Yellow:
        return {255, 255, 0};
    case GameClock::Colour::Red:
        return {255, 0, 0};
    case GameClock::Colour::Lime:
        break;
    }
    return {0, 255, 0};
}

// Text defaults to empty and colour to white; every label made here gets its font, alignment,
// wrapping and colour in one call.
TLabel *MakeLabel(QWidget *parent, const QRect &box, const QString &font, int pixels, bool bold,
                  Qt::Alignment alignment, bool wrap, const QColor &colour = Qt::white, const QString &text = {})
{
    auto *label = new TLabel(parent, box, text);
    label->SetFont(font, pixels, bold);
    label->setAlignment(alignment);
    label->setWordWrap(wrap);
    label->SetTextColor(colour);
    return label;
}

} // namespace

// The stage and panel must be built before FormCreate, which sets tooltips and pictures on the
// labels and marks they create.
TFormMain::TFormMain(GameState &state, RandomSource &random, PlatformServices &platform,
                     std::unique_ptr<ScreenModeBackend> screenBackend, QWidget *parent)
    : TForm(QSize(800, 600), parent), m_state(state), m_random(random), m_platform(platform)
{
    setWindowTitle(u"Квизарион! Zenitra"_s);
    SetColor(WindowColor);
    QFont font(Arial);
    font.setPixelSize(WindowFontSize);
    Stage()->setFont(font);
    BuildStage();
    BuildPanel();

    // The clock runs at 100 ms, matching the tenths in the "0:00.0" text StartGame puts on the
    // LCD; it stays disabled until a game starts.
    Timer = new TThreadedTimer(this);
    Timer->SetInterval(100);
    Timer->SetThreadPriority(tpHighest);
    Timer->SetOnTimer([this](TThreadedTimer *) { TimerTimer(); });

    // Drives the sliding panel; enabled in Start and then woken by eventFilter and put to sleep by
    // its own handler.
    TimerForMenu = new TThreadedTimer(this);
    TimerForMenu->SetInterval(10);
    TimerForMenu->SetOnTimer([this](TThreadedTimer *) { TimerForMenuTimer(); });
    // Mouse tracking makes MouseMove arrive without a button held, so the filter can wake the
    // panel whenever the pointer moves.
    viewport()->setMouseTracking(true);
    viewport()->installEventFilter(this);

    // Without a given backend, TScreenSize is built with its own default one.
    ScreenSize = screenBackend ? new TScreenSize(this, std::move(screenBackend)) : new TScreenSize(this);
    // The full-screen mode asked for matches the 800 × 600 stage.
    ScreenSize->SetWidth(800);
    ScreenSize->SetHeight(600);
    ScreenSize->SetBitsCount(16);
    // The error code is passed on but ScreenSizeErrorSwitch shows one fixed message for any code.
    ScreenSize->SetOnErrorSwitch([this](TScreenSize *, quint16 code) { ScreenSizeErrorSwitch(code); });

    // The full-screen switch comes with Start(), once the window is complete;
    // nothing the creation handler does depends on it.
    FormCreate();
}

TFormMain::~TFormMain()
{
    // The timers' handlers use the window's elements: stop them first.
    Timer->SetEnabled(false);
    TimerForMenu->SetEnabled(false);
}

void TFormMain::Start()
{
    // The saved size is taken before showing, so ShowInWindow can resize to it; m_startInWindow
    // overrides a saved full-screen mode.
    const WindowMode::Mode mode = WindowMode::Read(WindowMode::FileName);
    m_windowSize = mode.Window;
    if (m_startInWindow || !mode.FullScreen)
        ShowInWindow();
    else
        ShowFullScreen();
    // Enabled only once the window is shown, so the panel starts reacting to the pointer from here
    // on.
    TimerForMenu->SetEnabled(true);
}

void TFormMain::ShowFullScreen()
{
    // The windowed size is kept only when leaving a visible window; in full screen or before the
    // first show, size() would not be a size worth returning to.
    if (!m_fullScreen && isVisible())
        m_windowSize = size();
    m_fullScreen = true;
    setWindowFlag(Qt::FramelessWindowHint, true);
    // The switch puts the window into full-screen state; showing it applies it.
    ScreenSize->SetActive(true);
    // If the mode switch failed, the frameless window is maximized instead, so the player still
    // gets a window covering the screen.
    if (ScreenSize->Active())
        show();
    else
        showMaximized();
}

void TFormMain::ShowInWindow()
{
    m_fullScreen = false;
    ScreenSize->SetActive(false);
    // A window the player can move and resize: the window manager's frame.
    setWindowFlag(Qt::FramelessWindowHint, false);
    // Both states are cleared before resizing; in either state the resize to the remembered size
    // would not take effect.
    setWindowState(windowState() & ~(Qt::WindowFullScreen | Qt::WindowMaximized));
    resize(m_windowSize);
    show();
}

void TFormMain::ToggleFullScreen()
{
    if (m_fullScreen)
        ShowInWindow();
    else
        ShowFullScreen();
    // Every toggle stores the new mode at once, not only at close.
    RememberWindowMode();
}

void TFormMain::RememberWindowMode()
{
    // In full screen the stored size is the windowed size to come back to, not the screen size; in
    // a window it is the current size.
    const WindowMode::Mode mode{m_fullScreen, m_fullScreen ? m_windowSize : size()};
    if (!WindowMode::Write(WindowMode::FileName, mode))
        qCWarning(lcMain) << "the window mode could not be stored in" << WindowMode::FileName;
}

void TFormMain::LoadPicture(TImage *image, const QString &name)
{
    // The picture is loaded through a callback that takes a scale, so the image can ask again at
    // another display scale; a failure is logged and the callback returns whatever image the
    // result holds.
    image->SetPictureSource(name, [](const QString &picture, qreal scale) {
        // The global qualifier calls the free loader, not this static member of the same name.
        const PictureResult loaded = ::LoadPicture(picture, scale);
        if (!loaded)
            qCWarning(lcMain) << loaded.Error;
        return loaded.Image;
    });
}

void TFormMain::BuildStage()
{
    QWidget *s = Stage();
    constexpr auto Centre = Qt::AlignCenter;

    // Siblings created later lie above earlier ones, so the background comes first and each later
    // element draws over it.
    ImageForm = new TImage(s, QRect(0, 0, 800, 600));
    LoadPicture(ImageForm, u"Main.jpg"_s);
    LabelDialog = MakeLabel(s, QRect(192, 8, 601, 345), Times, 24, false, Centre, true);
    for (int p = 1; p <= 4; ++p) {
        // Highlights are created before the answer texts and letters, so those stay readable on
        // top of them.
        ImageAnswer[p] = new TImage(s, QRect(AnswerPlaces[p].highlight, QSize(368, 48)));
        // The file name carries the letter, e.g. position 1 loads "HighlightA.jpg".
        LoadPicture(ImageAnswer[p], u"Highlight%1.jpg"_s.arg(QChar(Letters[p])));
        ImageAnswer[p]->hide();
    }
    LabelQuestion = MakeLabel(s, QRect(64, 366, 665, 78), Arial, PointsToPixels(16), true, Centre, true);
    for (int p = 1; p <= 4; ++p)
        LabelAnswer[p] = MakeLabel(s, AnswerPlaces[p].text, Arial, PointsToPixels(14), true, Centre, true);
    LabelTitle = new TLabel(s, QRect(0, 155, 193, 86), u"Zenitra version 1.4.5"_s);
    LabelTitle->SetFont(Times, 35, true, true);
    LabelTitle->SetTextColor(TitleColor);
    LabelTitle->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    LabelTitle->setWordWrap(true);
    LabelTimer = MakeLabel(s, QRect(60, 96, 72, 49), Arial, 48, true, Centre, false, QColor(0, 255, 0));
    LabelTypeScience = MakeLabel(s, QRect(32, 565, 729, 19), Arial, 16, true, Centre, false);
    LabelAutorQuestion = MakeLabel(s, QRect(32, 581, 729, 19), Arial, 12, true, Centre, false);
    // Texts from a player's own base can be longer than any of ours: they keep
    // their size where they fit, and shrink (to 7 pt) or are cut where not.
    LabelDialog->SetFitRange(24, MinimumTextPixels);
    LabelTypeScience->SetFitRange(16, MinimumTextPixels);
    LabelAutorQuestion->SetFitRange(12, MinimumTextPixels);
    for (int p = 1; p <= 4; ++p) {
        // Each letter label reads like "A:" and sizes itself to its text.
        LabelLetter[p] = new TLabel(s, QRect(AnswerPlaces[p].letter, QSize(10, 10)), QString(QChar(Letters[p])) + u':');
        LabelLetter[p]->SetFont(Arial, 27, true);
        LabelLetter[p]->SetTextColor(LetterColor);
        LabelLetter[p]->SetAutoSize(true);
    }
    for (int p = 1; p <= 4; ++p) {
        // Created after the letters and answer texts, the click areas lie over them and take the
        // mouse for the whole answer box.
        LabelClk[p] = new TLabel(s, AnswerPlaces[p].click);
        // Disabled until StartGame, and again in ReturnToIdle, so no answer can be given between
        // games.
        LabelClk[p]->setEnabled(false);
        // The captured position lets one pair of handlers serve all four areas.
        connect(LabelClk[p], &TLabel::MouseDown, this, [this, p] { LabelClkMouseDown(p); });
        connect(LabelClk[p], &TLabel::MouseUp, this, [this, p] { LabelClkMouseUp(p); });
    }
    LblNmQA = new TLabel(s, QRect(0, 0, 1, 1));
    LblNmQA->SetTextColor(Qt::white);
    LblNmQA->SetAutoSize(true);
    // Tahoma at 80 px is wider than the label for "1000000" in the faces this
    // desktop has; the condensed face keeps every amount whole at that height.
    LabelScore = MakeLabel(s, QRect(432, 0, 357, 84), u"DejaVu Sans Condensed"_s, 80, true, Qt::AlignRight | Qt::AlignVCenter, false,
                           QColor(255, 255, 0));
}

void TFormMain::BuildPanel()
{
    // The panel starts open at 545; the menu timer then slides it by the pointer's position.
    PanelMenu = new TPanel(Stage(), QRect(PanelOpen, 0, 255, 600), WindowColor);
    TPanel *p = PanelMenu;
    constexpr auto Centre = Qt::AlignCenter;

    ImageMenu = new TImage(p, QRect(0, 0, 255, 600));
    LoadPicture(ImageMenu, u"Menu.jpg"_s);
    LabelNameGamer = MakeLabel(p, QRect(19, 1, 143, 26), Arial, WindowFontSize, false, Centre, true);

    ImageClose = new TImage(p, QRect(216, 2, 33, 25));
    LoadPicture(ImageClose, u"CloseDown.bmp"_s);
    ImageClose->hide();
    // The label lies over the pressed-button picture: mouse down shows that picture, mouse up
    // hides it and acts.
    LabelBtnClose = MakeLabel(p, QRect(220, 3, 25, 24), Arial, 19, true, Centre, false, Qt::white, u"X"_s);
    connect(LabelBtnClose, &TLabel::MouseDown, this, &TFormMain::LabelBtnCloseMouseDown);
    connect(LabelBtnClose, &TLabel::MouseUp, this, &TFormMain::LabelBtnCloseMouseUp);

    ImageAbout = new TImage(p, QRect(183, 2, 33, 25));
    LoadPicture(ImageAbout, u"AboutDown.bmp"_s);
    ImageAbout->hide();
    LabelBtnAbout = MakeLabel(p, QRect(187, 3, 25, 24), Arial, 21, true, Centre, false, Qt::white, u"?"_s);
    connect(LabelBtnAbout, &TLabel::MouseDown, this, &TFormMain::LabelBtnAboutMouseDown);
    connect(LabelBtnAbout, &TLabel::MouseUp, this, &TFormMain::LabelBtnAboutMouseUp);

    LCD99 = new TLCD99(p);
    LCD99->setGeometry(40, 28, 105, 21);
    LCD99->SetColor(Qt::black);
    LCD99->SetDigitNum(6);
    LCD99->SetOnColor(QColor(185, 255, 0));
    LCD99->SetOffColor(QColor(40, 40, 40));
    LCD99->SetSegmentSize(1);

    ImageNewGame = new TImage(p, QRect(24, 51, 209, 25));
    LoadPicture(ImageNewGame, u"NewGameDown.jpg"_s);
    ImageNewGame->hide();
    LabelBtnNewGame = MakeLabel(p, QRect(24, 49, 209, 29), Arial, WindowFontSize, false, Centre, false, Qt::white,
                                NewGameCaption);
    connect(LabelBtnNewGame, &TLabel::MouseDown, this, &TFormMain::LabelBtnNewGameMouseDown);
    connect(LabelBtnNewGame, &TLabel::MouseUp, this, &TFormMain::LabelBtnNewGameMouseUp);

    ImageNewName = new TImage(p, QRect(24, 87, 209, 25));
    LoadPicture(ImageNewName, u"NewNameDown.jpg"_s);
    ImageNewName->hide();
    LabelNewName = MakeLabel(p, QRect(24, 87, 209, 25), Arial, WindowFontSize, false, Centre, false, Qt::white,
                             u"Изменить имя игрока..."_s);
    connect(LabelNewName, &TLabel::MouseDown, this, &TFormMain::LabelNewNameMouseDown);
    connect(LabelNewName, &TLabel::MouseUp, this, &TFormMain::LabelNewNameMouseUp);

    LabelLoad = new TLabel(p, QRect(7, 119, 10, 10), u"..."_s);
    LabelLoad->SetFont(Arial, WindowFontSize);
    LabelLoad->SetTextColor(Qt::white);
    LabelLoad->SetAutoSize(true);
    LabelLoad->hide();
    GaugeLoad = new TGauge(p);
    GaugeLoad->setGeometry(150, 117, 100, 20);
    // The window's own night blue behind a gold bar reads better on the panel
    // than the system's white behind black.
    GaugeLoad->SetBackColor(WindowColor);
    GaugeLoad->SetForeColor(QColor(255, 200, 40));
    GaugeLoad->hide();

    // The entries hold references to the member pointers, so the loops below assign the members
    // themselves.
    const struct { TImage *&mark; TLabel *&button; QPoint markAt; QPoint buttonAt; } lifelines[] = {
        {ImagePrompt50, LabelPrompt50, {40, 140}, {40, 144}},
        {ImagePromptTel, LabelPromptTel, {105, 140}, {104, 144}},
        {ImagePromptMan, LabelPromptMan, {173, 140}, {168, 144}},
    };
    // All three marks are created before any button, so every button lies above every mark and
    // keeps the clicks.
    for (const auto &l : lifelines) {
        l.mark = new TImage(p, QRect(l.markAt, QSize(56, 39)));
        l.mark->SetTransparent(true);
        l.mark->hide();
    }
    for (const auto &l : lifelines) {
        l.button = new TLabel(p, QRect(l.buttonAt, QSize(57, 33)));
        // Lifelines are enabled only by StartGame.
        l.button->setEnabled(false);
    }
    connect(LabelPrompt50, &TLabel::Click, this, &TFormMain::LabelPrompt50Click);
    connect(LabelPromptTel, &TLabel::Click, this, &TFormMain::LabelPromptTelClick);
    connect(LabelPromptMan, &TLabel::Click, this, &TFormMain::LabelPromptManClick);

    // Level 1's mark is lowest at y 548 and each higher level sits 25 px above the one before,
    // e.g. level 3 at y 498.
    for (int k = 1; k <= PrizeLadder::Questions; ++k) {
        ImagePos[k] = new TImage(p, QRect(LadderMarkLeft, 548 - 25 * (k - 1), 17, 23));
        ImagePos[k]->SetTransparent(true);
    }
    LabelNumLoad = MakeLabel(p, QRect(156, 582, 75, 14), Arial, WindowFontSize, false, Centre, false);
}

void TFormMain::FormCreate()
{
    using GameKeys::Action;
    using GameKeys::Hint;
    // Each tooltip ends with the key hint for the same action that FormKeyDown handles.
    for (int p = 1; p <= 4; ++p)
        LabelClk[p]->setToolTip(u"Ответ %1"_s.arg(QChar(Letters[p])) + Hint(Action::Answer, p));
    LabelBtnNewGame->setToolTip(u"Новая игра или забрать деньги"_s + Hint(Action::NewGameOrTakeMoney));
    LabelNewName->setToolTip(u"Изменить имя игрока"_s + Hint(Action::ChangePlayer));
    LabelPrompt50->setToolTip(u"50 на 50"_s + Hint(Action::FiftyFifty));
    LabelPromptTel->setToolTip(u"Звонок другу"_s + Hint(Action::Phone));
    LabelPromptMan->setToolTip(u"Помощь зала"_s + Hint(Action::Audience));
    LabelBtnAbout->setToolTip(u"О программе"_s + Hint(Action::About));
    LabelBtnClose->setToolTip(u"Выход"_s + Hint(Action::Close));

    // The used-lifeline picture is loaded once; the marks stay hidden until their lifeline is
    // used.
    for (TImage *mark : {ImagePrompt50, ImagePromptTel, ImagePromptMan})
        LoadPicture(mark, u"NOCLICK"_s);
    // Locked for the window's life and released in FormClose.
    m_platform.SetSystemKeysLocked(true);
}

void TFormMain::ScreenSizeErrorSwitch(quint16)
{
    m_platform.ShowMessage(this, u"Ошибка! Невозможно перейти в полноэкранный режим!"_s);
}

// --- Menu entries ---------------------------------------------------------

void TFormMain::LabelBtnCloseMouseDown()
{
    ImageClose->show();
}

void TFormMain::LabelBtnCloseMouseUp()
{
    ImageClose->hide();
    close();
}

void TFormMain::LabelBtnAboutMouseDown()
{
    ImageAbout->show();
}

void TFormMain::LabelBtnAboutMouseUp()
{
    ImageAbout->hide();
    // The other windows are optional; a missing one makes the button do nothing.
    if (m_windows.About)
        m_windows.About->ShowCentred();
}

void TFormMain::LabelBtnNewGameMouseDown()
{
    ImageNewGame->show();
}

void TFormMain::LabelBtnNewGameMouseUp()
{
    ImageNewGame->hide();
    // During a game this button takes the money; otherwise it is ignored while a load or a record
    // is in progress (m_busy), and else it loads the base, which also starts the game.
    if (m_state.GameRunning) {
        TakeMoney();
        return;
    }
    if (m_busy)
        return;
    if (!LoadQuestionBase())
        return;
}

void TFormMain::LabelNewNameMouseDown()
{
    ImageNewName->show();
}

void TFormMain::LabelNewNameMouseUp()
{
    ImageNewName->hide();
    if (m_windows.NewNameGamer)
        m_windows.NewNameGamer->ShowCentred();
}

// --- Sliding panel ----------------------------------------------------------

void TFormMain::TimerForMenuTimer()
{
    // The pointer is taken in stage coordinates, so the comparisons hold in full screen and when
    // the window is resized.
    const int x = ScreenToStage(m_platform.PointerPosition()).x();
    const int left = PanelMenu->Left();
    // Pointer right of the panel's edge opens it, left of the edge parks it; e.g. edge 795 and
    // pointer at 796 gives 790, while edge 545 and pointer at 300 gives 550; an edge equal to the
    // pointer, or already at its limit, ends the slide.
    if (left < x && left > PanelOpen)
        PanelMenu->SetLeft(std::max(PanelOpen, left - PanelStep));
    else if (left > x && left < PanelParked)
        PanelMenu->SetLeft(std::min(PanelParked, left + PanelStep));
    else
        // At rest: the timer sleeps until the pointer moves (eventFilter).
        TimerForMenu->SetEnabled(false);
    // Lets the moved panel repaint and other events run between steps.
    QCoreApplication::processEvents();
}

bool TFormMain::eventFilter(QObject *watched, QEvent *event)
{
    // The panel learns of the pointer from events and slides, one step every
    // 10 ms, only while it has somewhere to go.
    if (watched == viewport() && (event->type() == QEvent::MouseMove || event->type() == QEvent::Leave ||
                                  event->type() == QEvent::Enter))
        TimerForMenu->SetEnabled(true);
    return TForm::eventFilter(watched, event);
}

// --- Loading a base and starting a game --------------------------------------

void TFormMain::ShowLoadProgress(qint64 done, qint64 total)
{
    // The gauge moves a hundred times in a load, whatever the base's size: the
    // window is kept responsive then, not after every question (the new-game
    // entry is disabled meanwhile).
    const int position = ProgressPosition(done, total);
    // Redraws are skipped while the gauge position is unchanged, but the final call (done equal to
    // total) always goes through.
    if (position == GaugeLoad->Progress() && done != total)
        return;
    GaugeLoad->SetProgress(position);
    // Repaint and input happen here during a long parse; m_busy and the disabled buttons keep them
    // from starting anything.
    QCoreApplication::processEvents();
}

bool TFormMain::LoadQuestionBase()
{
    // Set first so the new-game button, reached through processEvents during the load, does
    // nothing.
    m_busy = true;
    GaugeLoad->SetProgress(0);
    GaugeLoad->show();
    LabelLoad->SetCaption(u"Загрузка вопросной базы..."_s);
    LabelLoad->show();
    LabelBtnNewGame->setEnabled(false);
    // Choosing another base while this one loads would make the game end by
    // rewriting a file it never read.
    LabelNewName->setEnabled(false);

    const QString path = u"QA/"_s + m_state.BaseFileName;
    // Kept so RecordGame writes back to this file even if the player chooses another base later.
    m_loadedPath = path;
    // The asked list belongs to one game on one base and starts empty with each load.
    m_asked.clear();
    QByteArray bytes;
    BaseIoResult loaded = ReadBaseFile(path, bytes);
    if (loaded) {
        // The digest is taken from the raw bytes before parsing and goes into the recorded game.
        m_loadedDigest = BaseDigest(bytes);
        loaded = ParseQuestionBase(bytes, m_base, [this](qint64 done, qint64 total) { ShowLoadProgress(done, total); });
    }
    if (loaded) {
        // Level counts are copied only from a base that parsed; on failure the state keeps the
        // previous ones.
        for (int level = 1; level <= LevelCount; ++level)
            m_state.LevelQuestionCount[level] = m_base.LevelQuestionCount[level];
    } else {
        qCWarning(lcMain) << loaded.Reason;
        LabelDialog->SetCaption(HostTexts::BaseLoadFailed(m_state.PlayerName));
    }

    LabelLoad->SetCaption(u"Запись счетчика..."_s);
    QCoreApplication::processEvents();
    // The counter is incremented on every load, whether or not it succeeded.
    UpdateGameCounter();

    bool started = false;
    // m_closing is checked because the window may have been closed during a processEvents call in
    // the load; then no game starts.
    if (loaded && !m_closing) {
        // FirstEmptyLevel gives 0 when every level has questions; otherwise the number of the
        // first empty level.
        if (const int empty = m_base.FirstEmptyLevel(); empty > 0) {
            // A game on this base could not go on past that level.
            LabelDialog->SetCaption(HostTexts::EmptyLevel(m_state.PlayerName, empty));
        } else {
            StartGame();
            // Set after StartGame; answer clicks check it, so none counts before the game is fully
            // set up.
            m_state.GameRunning = true;
            started = true;
        }
    }
    GaugeLoad->hide();
    LabelLoad->hide();
    LabelBtnNewGame->setEnabled(true);
    // The player name stays locked while a game runs and is freed if none started.
    LabelNewName->setEnabled(!started);
    m_busy = false;
    return started;
}

void TFormMain::UpdateGameCounter()
{
    const GameCounter::Update update = GameCounter::Increment(u"Kvizarion.cou"_s);
    // The count is shown even when it could not be stored.
    LabelNumLoad->setText(QString::number(update.Count));
    if (!update.Stored) {
        qCWarning(lcMain) << update.Reason;
        m_platform.ShowMessage(this, u"Ошибка! Нет доступа к файлу счетчика!"_s);
    }
}

void TFormMain::SetMark(int question, const QString &picture)
{
    // Out-of-range numbers are ignored, so ProgressOnRightAnswer can mark level − 1 at level 1
    // without a check.
    if (question >= 1 && question <= PrizeLadder::Questions)
        LoadPicture(ImagePos[question], picture);
}

void TFormMain::StartGame()
{
    // Clears all marks left by the previous game before the first question is drawn.
    for (int k = 1; k <= PrizeLadder::Questions; ++k)
        SetMark(k, u"NONE"_s);
    // Draws the first question at the current level, which EndOfGame resets to 1.
    ProgressOnRightAnswer();
    LabelNewName->setEnabled(false);
    LabelBtnNewGame->setText(TakeMoneyCaption);
    for (int p = 1; p <= 4; ++p)
        LabelClk[p]->setEnabled(true);
    for (TLabel *button : {LabelPrompt50, LabelPromptTel, LabelPromptMan})
        button->setEnabled(true);
    LabelTimer->SetTextColor(CountdownColour(GameClock::Colour::Lime));
    Timer->SetEnabled(true);
    LCD99->SetValue(u"0:00.0"_s);
}

void TFormMain::ProgressOnRightAnswer()
{
    // Re-shows answers that a 50:50 hid on the previous question.
    for (int p = 1; p <= 4; ++p)
        LabelAnswer[p]->show();
    const int level = m_state.CurrentLevel;
    if (level >= 1 && level <= PrizeLadder::Questions) {
        m_state.DifficultyStage = PrizeLadder::DifficultyStage(level);
        DrawQuestion();
        // Values[k] is the sum held after k right answers: at level 3 the score shows Values[2],
        // and after the last question Values[Questions].
        m_state.Winnings = PrizeLadder::Values[level - 1];
        LabelDialog->SetCaption(HostTexts::ForLevel(level, m_state.PlayerName));
        // The level just passed turns green and the current one yellow; at level 1 the green call
        // falls outside the ladder and is ignored.
        SetMark(level - 1, u"GREEN"_s);
        SetMark(level, u"YELLOW"_s);
    } else if (level == PrizeLadder::Questions + 1) {
        m_state.Winnings = PrizeLadder::Values[PrizeLadder::Questions];
        LabelDialog->SetCaption(HostTexts::ForLevel(level, m_state.PlayerName));
        SetMark(PrizeLadder::Questions, u"GREEN"_s);
        EndOfGame();
    }
    LabelScore->setText(QString::number(m_state.Winnings));
}

void TFormMain::DrawQuestion()
{
    const std::optional<QuestionDraw> draw = ::DrawQuestion(m_base, m_state.CurrentLevel, m_random);
    if (!draw)
        return; // a base with an empty level never starts a game
    // Every drawn question is remembered with its level for RecordGame.
    m_asked.append({m_state.CurrentLevel, draw->Question});
    m_state.CurrentQuestion = draw->Question;
    m_state.AnswerOrder = draw->AnswerOrder;
    m_state.FiftyFiftySlots = draw->FiftyFiftySlots;
    LabelTypeScience->SetCaption(draw->TopicLine);
    LabelAutorQuestion->SetCaption(draw->AuthorLine);
    LabelTimer->setText(QString::number(GameClock::SecondsPerQuestion));
    m_state.SecondsLeft = GameClock::SecondsPerQuestion;
    // The text is first cut to a fixed length, then fitted from the draw's point size down to the
    // minimum.
    LabelQuestion->SetFittedText(ShownText::Cut(draw->Question.Question, ShownText::QuestionLength),
                                 PointsToPixels(draw->QuestionPointSize), MinimumTextPixels);
    for (int p = 1; p <= 4; ++p)
        LabelAnswer[p]->SetFittedText(ShownText::Cut(draw->Question.Answers[draw->AnswerOrder[p]], ShownText::AnswerLength),
                                      PointsToPixels(draw->AnswerPointSize), MinimumTextPixels);
}

// --- Answers and endings ----------------------------------------------------

void TFormMain::LabelClkMouseDown(int position)
{
    ImageAnswer[position]->show();
    LabelLetter[position]->SetTextColor(Qt::white);
}

void TFormMain::LabelClkMouseUp(int position)
{
    ImageAnswer[position]->hide();
    LabelLetter[position]->SetTextColor(LetterColor);
    // A click between games only restores the highlight and letter colour.
    if (!m_state.GameRunning)
        return;
    const int answer = m_state.AnswerOrder[position];
    // Index 1 raises the level and draws the next question; 2 to 4 end the game; any other value
    // is ignored.
    if (answer == 1) {
        ++m_state.CurrentLevel;
        ProgressOnRightAnswer();
    } else if (answer >= 2 && answer <= 4) {
        EndGameWrongAnswer(m_state.CurrentQuestion.Answers[answer]);
    }
}

void TFormMain::EndGameWrongAnswer(const QString &chosenText)
{
    // A wrong answer drops the winnings to the guaranteed sum reached from the current winnings.
    m_state.Winnings = PrizeLadder::GuaranteedSum(m_state.Winnings);
    LabelScore->setText(QString::number(m_state.Winnings));
    LabelDialog->SetCaption(HostTexts::WrongAnswer(m_state.PlayerName, m_state.CurrentLevel, chosenText,
                                                m_state.CurrentQuestion.Answers[1], m_state.Winnings));
    // The mark of the level answered wrongly turns red.
    SetMark(m_state.CurrentLevel, u"RED"_s);
    EndOfGame();
}

void TFormMain::TakeMoney()
{
    // Taking the money keeps the winnings unchanged; the right answer to the open question is
    // shown too.
    LabelDialog->SetCaption(HostTexts::TakeMoney(m_state.PlayerName, m_state.CurrentLevel,
                                              m_state.CurrentQuestion.Answers[1], m_state.Winnings));
    EndOfGame();
    GaugeLoad->hide();
    LabelLoad->hide();
    LabelBtnNewGame->setEnabled(true);
}

void TFormMain::TimeOut()
{
    LabelDialog->SetCaption(
        HostTexts::TimeOut(m_state.PlayerName, m_state.CurrentQuestion.Answers[1], m_state.Winnings));
    EndOfGame();
}

// The LCD gets new text on every tick; the countdown label, colour, warning and time-out only when
// a whole second has passed.
void TFormMain::TimerTimer()
{
    const GameClock::Tick tick = GameClock::Advance(m_state, FormEnabled());
    LCD99->SetValue(tick.ClockText);
    if (!tick.SecondPassed)
        return;
    LabelTimer->setText(QString::number(m_state.SecondsLeft));
    if (tick.ColorChanged)
        LabelTimer->SetTextColor(CountdownColour(tick.Color));
    if (tick.Warning)
        LabelDialog->SetCaption(HostTexts::TwentySecondsLeft(m_state.PlayerName));
    // A time-out is acted on only during a game, since the clock may still tick once after the
    // game ended.
    if (tick.TimeOut && m_state.GameRunning)
        TimeOut();
}

// --- Lifelines -------------------------------------------------------------

void TFormMain::LabelPrompt50Click()
{
    LabelPrompt50->setEnabled(false);
    ImagePrompt50->show();
    // Slots 1 and 2 hold the two positions to hide, chosen when the question was drawn;
    // out-of-range values are skipped.
    for (int i = 1; i <= 2; ++i) {
        const int slot = m_state.FiftyFiftySlots[i];
        if (slot >= 1 && slot <= 4)
            LabelAnswer[slot]->hide();
    }
    LabelDialog->SetCaption(HostTexts::FiftyFifty(m_state.PlayerName));
}

void TFormMain::LabelPromptTelClick()
{
    ImagePromptTel->show();
    // Each lifeline is disabled at once, so it can be used only once per game.
    LabelPromptTel->setEnabled(false);
    if (m_windows.PromptTelephone)
        m_windows.PromptTelephone->ShowCentred();
}

void TFormMain::LabelPromptManClick()
{
    ImagePromptMan->show();
    LabelPromptMan->setEnabled(false);
    if (m_windows.PromptMan)
        m_windows.PromptMan->ShowCentred();
}

// --- The end of a game -------------------------------------------------------

void TFormMain::ReturnToIdle()
{
    // Clears every question text, disables answers and lifelines, hides the used-lifeline marks
    // and re-shows answers hidden by a 50:50.
    for (TLabel *label : {LabelQuestion, LabelAutorQuestion, LabelAnswer[1], LabelAnswer[2], LabelAnswer[3],
                          LabelAnswer[4], LabelTypeScience})
        label->clear();
    for (int p = 1; p <= 4; ++p)
        LabelClk[p]->setEnabled(false);
    for (TImage *mark : {ImagePrompt50, ImagePromptTel, ImagePromptMan})
        mark->hide();
    for (int p = 1; p <= 4; ++p)
        LabelAnswer[p]->show();
    for (TLabel *button : {LabelPrompt50, LabelPromptTel, LabelPromptMan})
        button->setEnabled(false);
    // The clock stops and its second counters reset so the next game starts with a full countdown.
    Timer->SetEnabled(false);
    m_state.SecondTicks = 0;
    m_state.SecondsLeft = GameClock::SecondsPerQuestion;
}

void TFormMain::RecordGame()
{
    // The base this game was loaded from, whatever is chosen now.
    const QString path = m_loadedPath;
    LabelLoad->SetCaption(u"Запись в вопросную базу..."_s);
    // The score recorded is derived from the final winnings, together with the player name and
    // game time.
    const PlayedGame game{m_loadedDigest, m_asked,
                          {m_state.PlayerName, PrizeLadder::ScoreForWinnings(m_state.Winnings), m_state.GameTime}};
    const RecordResult recorded = ::RecordGame(
        path, m_base, game,
        [this](const LeaderTable &leaders) {
            // The leader table is stored before the top-five window opens, so that window can show
            // it.
            m_leaders = leaders;
            if (m_windows.Top5)
                m_windows.Top5->ShowCentred();
        },
        [this](qint64 done, qint64 total) { ShowLoadProgress(done, total); });
    // Cleared whether or not the record succeeded, so a failed game is never written with the next
    // one.
    m_asked.clear();
    if (!recorded) {
        qCWarning(lcMain) << recorded.Reason;
        // The file name is cut so a long name cannot stretch the message.
        m_platform.ShowMessage(this, u"Результат игры не записан: не удалось сохранить вопросную базу «%1». "
                                     "Файл базы остался прежним."_s.arg(ShownText::Cut(QFileInfo(path).fileName(),
                                                                                       ShownText::NameLength)));
    }
}

void TFormMain::EndOfGame()
{
    // Cleared first: clicks, keys and clock ticks that run during the record's processEvents calls
    // see no game.
    m_state.GameRunning = false;
    ReturnToIdle();
    // Emptied before recording, so the top-five window is never shown a previous game's table.
    m_leaders = LeaderTable{};
    GaugeLoad->SetProgress(0);
    GaugeLoad->show();
    LabelLoad->show();
    LabelBtnNewGame->setEnabled(false);
    // Keeps the new-game button inert while the base is rewritten.
    m_busy = true;

    RecordGame();

    GaugeLoad->hide();
    LabelLoad->hide();
    LabelBtnNewGame->setEnabled(true);
    // Level and game time reset here, after recording, so the record holds the game's last values
    // and the next StartGame begins at level 1.
    m_state.CurrentLevel = 1;
    m_state.GameTime = 0;
    LabelNewName->setEnabled(true);
    LabelBtnNewGame->setText(NewGameCaption);
    m_busy = false;
}

bool TFormMain::FormKeyDown(QKeyEvent *event)
{
    using GameKeys::Action;
    const GameKeys::MainKey key = GameKeys::ForMainWindow(event->key(), event->modifiers());
    switch (key.What) {
    // Keys act through the same labels as the mouse, so the enabled state of each label governs
    // the keyboard too.
    case Action::Answer:
        LabelClk[key.Position]->Trigger();
        return true;
    case Action::NewGameOrTakeMoney:
        LabelBtnNewGame->Trigger();
        return true;
    case Action::ChangePlayer:
        LabelNewName->Trigger();
        return true;
    case Action::FiftyFifty:
        LabelPrompt50->Trigger();
        return true;
    case Action::Phone:
        LabelPromptTel->Trigger();
        return true;
    case Action::Audience:
        LabelPromptMan->Trigger();
        return true;
    case Action::About:
        LabelBtnAbout->Trigger();
        return true;
    case Action::Close:
        LabelBtnClose->Trigger();
        return true;
    case Action::ToggleFullScreen:
        ToggleFullScreen();
        return true;
    case Action::None:
        break;
    }
    // Keys with no action are reported as unhandled and go on to the default handling.
    return false;
}

void TFormMain::FormClose()
{
    // Set first so a base load still running does not start a game after the window closes.
    m_closing = true;
    // A game still running ends and is recorded before the window goes.
    if (m_state.GameRunning)
        EndOfGame();
    TimerForMenu->SetEnabled(false);
    Timer->SetEnabled(false);
    m_platform.SetSystemKeysLocked(false);
    // The window mode is stored once more at close, in full screen with the windowed size to come
    // back to.
    RememberWindowMode();
}
