// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as a player meets it, wired to the game as the program wires
// it: the sliding panel, the menu entries with the load and the counter, what
// a game shows (host, question, answers, countdown, ladder, lifelines), the
// Top 5 at the end, the keys, full screen and window, and closing.
#include "gauge.h"
#include "seven_segment_display.h"
#include "stage_panel.h"
#include "menu_panel.h"
#include "fake_platform.h"
#include "game_counter.h"
#include "game_keys.h"
#include "game_windows.h"
#include "host_texts.h"
#include "prize_ladder.h"
#include "session_end.h"
#include "stage_layout.h"
#include "test_support.h"
#include "window_driver.h"
#include "version.h"
#include "window_mode.h"

#include <QApplication>
#include <QSignalSpy>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A switch to full screen that succeeds or fails with a given code.
class FakeScreen : public ScreenModeBackend
{
public:
    // The code given here is what every Switch call returns. Start passes 0 by default, and
    // full-screen starts then succeed. The FailedScreenSwitch test passes a nonzero code, and
    // start() then reports exactly one message.
    explicit FakeScreen(qint32 result) : m_result(result) {}
    // The requested arguments are ignored, so the outcome depends only on the code chosen at
    // construction.
    qint32 Switch(quint16, quint16, quint8) override { return m_result; }
    void Restore() override {}

private:
    qint32 m_result;
};

// Index 0 is a blank, so answer positions 1 to 4 index the letters A to D directly when building
// widget names. For example, Letters[3] is 'C', and Answer(3) looks up "answerC".
const QString Letters = u" ABCD"_s;

class MainWindowTest : public ::testing::Test
{
protected:
    // Each test works inside its own temporary folder. The relative path QA/Base.QA and every file
    // the windows write land there, and every test starts from an empty folder.
    void SetUp() override
    {
        m_previous = QDir::currentPath();
        // ASSERT stops the test before anything can write into the real working directory if the
        // switch fails.
        ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
        // Only the folder is made; tests that need a question base call WriteBase, and the rest
        // run without one.
        QDir().mkpath(u"QA"_s);
    }
    void TearDown() override
    {
        // The windows are destroyed while the temporary folder is still current, and only then is
        // the previous directory restored.
        m_windows.reset();
        QDir::setCurrent(m_previous);
    }

    // This writes a complete base with Full()'s counts to the path the player is given in Start.
    void WriteBase() { WriteFile(u"QA/Base.QA"_s, Serialized(MakeBase(Full()))); }
    static std::array<int, LevelCount> Full()
    {
        // Value-initialised to zeros, then every level is set to 12 questions.
        std::array<int, LevelCount> counts{};
        counts.fill(12);
        return counts;
    }

    // The program's windows over the test's folder, the player Ира chosen.
    GameWindows &Start(qint32 screenResult = 0)
    {
        // The old windows are destroyed before new ones are built, so two sets never coexist. A
        // second Start in one test reads what the first set left on disk, as the F11 and sound
        // tests rely on.
        m_windows.reset();
        m_windows = std::make_unique<GameWindows>(m_random, m_platform, QString(),
                                                  std::make_unique<FakeScreen>(screenResult));
        // The game's clock reads m_now, so tests move time by adding to m_now and calling tick(),
        // without real waiting.
        m_windows->game.setClock([this] { return m_now; });
        m_windows->game.setPlayer(u"Ира"_s, u"Base.QA"_s);
        return *m_windows;
    }
    MainWindow &Main() { return m_windows->main; }
    QString Shown(const QString &name) { return TextOf(Main(), name); }
    // This returns the picture name on a ladder mark. The tests expect YELLOW for the current
    // question, GREEN for one passed, RED for the one lost, and NONE for one not reached.
    QString Mark(int question) { return Find<StagePicture>(Main(), u"ladderMark%1"_s.arg(question))->PictureName(); }
    StageLabel *Answer(int position) { return Find(Main(), u"answer"_s + Letters[position]); }
    int Right() const { return m_windows->game.rightPosition(); }
    // This always yields a position other than Right() within 1 to 4: 1 gives 2, 2 gives 3, 3
    // gives 4, and 4 gives 1.
    int Wrong() const { return Right() % 4 + 1; }
    void NewGame()
    {
        Press(Main(), u"newGameButton"_s);
        // A fatal assertion inside this helper returns only from the helper, so the calling test
        // goes on after a failure here.
        ASSERT_TRUE(m_windows->game.isRunning());
    }
    void AnswerRight(int times)
    {
        // Right() is read anew on each pass, because every question places its right answer
        // afresh.
        for (int i = 0; i < times; ++i)
            Press(Answer(Right()));
    }
    LeaderTable SavedLeaders()
    {
        // The base is reloaded from disk rather than asked of the game, so the checks see what was
        // really written. If loading fails, the EXPECT records it and parsing goes on with
        // whatever saved holds.
        QuestionBase saved;
        EXPECT_TRUE(LoadQuestionBase(u"QA/Base.QA"_s, saved));
        return ParseLeaderLine(saved.LeaderLine).Table;
    }

    QTemporaryDir m_dir;
    QString m_previous;
    // A fixed seed makes the questions and the right positions repeat from run to run.
    SeededRandomSource m_random{7};
    // This records the messages shown, holds the pointer position the window reads, and tracks
    // whether system keys are locked.
    RecordingPlatform m_platform;
    // Starts at 1000 ms, and only the tests advance it.
    qint64 m_now = 1000;
    std::unique_ptr<GameWindows> m_windows;
};

// Lets the window's own timers run until done() or two seconds pass.
template <typename Done>
bool WaitFor(Done done)
{
    // Events are processed in slices of up to 20 ms until done() holds or 2000 ms have passed. The
    // final done() call lets a condition met right at the deadline still count.
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

TEST_F(MainWindowTest, PanelFollowsThePointerAndSleepsAtRest)
{
    Start();
    Main().start();
    StagePanel *panel = Find<StagePanel>(Main(), u"menuPanel"_s);
    const auto pointAt = [&](int x) {
        // The pointer's place is set in the fake platform at the global position of scene point
        // (x, 300). The move event itself always carries (10, 10), so only m_platform.Pointer
        // tells where the pointer is.
        m_platform.Pointer = Main().viewport()->mapToGlobal(Main().mapFromScene(QPointF(x, 300)));
        QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), QPointF(10, 10), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(Main().viewport(), &move);
    };
    // The panel starts open at left edge 545, while 795 is where it parks.
    ASSERT_EQ(panel->Left(), 545);
    pointAt(100);
    EXPECT_TRUE(WaitFor([&] { return panel->Left() == 795; }));
    // Parked, it stays parked: 5 pixels show.
    QTest::qWait(50);
    EXPECT_EQ(panel->Left(), 795);
    // x = 797 falls inside the strip of 5 pixels still showing from 795, so the panel opens again.
    pointAt(797);
    EXPECT_TRUE(WaitFor([&] { return panel->Left() == 545; }));
}

TEST_F(MainWindowTest, FailedScreenSwitchIsReportedOnce)
{
    // A nonzero result makes the fake screen switch fail.
    Start(0x12345);
    Main().start();
    EXPECT_EQ(m_platform.Messages, QStringList{u"Ошибка! Невозможно перейти в полноэкранный режим!"_s});
    // The failure is only reported, and the window still shows.
    EXPECT_TRUE(Main().isVisible());
}

TEST_F(MainWindowTest, AGameAsTheWindowShowsIt)
{
    WriteBase();
    Start();
    NewGame();
    // Right after a new game, the game shows the level-1 speech, a zero sum, a 60-second
    // countdown, a zeroed clock, question 1 marked as current, the button relabelled, and the
    // games counter at 1.
    EXPECT_EQ(Shown(u"hostText"_s), HostTexts::ForLevel(1, u"Ира"_s));
    EXPECT_EQ(Shown(u"winnings"_s), u"0"_s);
    EXPECT_EQ(Shown(u"countdown"_s), u"60"_s);
    EXPECT_EQ(Find<SevenSegmentDisplay>(Main(), u"gameClock"_s)->Value(), u"0:00.0"_s);
    EXPECT_EQ(Mark(1), u"YELLOW"_s);
    EXPECT_EQ(Mark(2), u"NONE"_s);
    EXPECT_EQ(Shown(u"newGameButton"_s), u"Забрать деньги..."_s);
    EXPECT_FALSE(Find(Main(), u"changePlayerButton"_s)->isEnabled());
    EXPECT_FALSE(Shown(u"questionText"_s).isEmpty());
    EXPECT_EQ(Shown(u"gamesCount"_s), u"1"_s);

    // Six right answers put the player on question 7, with 2000 won so far.
    AnswerRight(6);
    EXPECT_EQ(Shown(u"winnings"_s), u"2000"_s);
    EXPECT_EQ(Mark(6), u"GREEN"_s);
    EXPECT_EQ(Mark(7), u"YELLOW"_s);

    // Holding an answer shows its highlight and a white letter; nothing else yet.
    const int wrong = Wrong();
    // Both texts are read before the wrong answer is released, because ending the game clears the
    // question and answers (see the check that questionText is empty).
    const QString chosen = Shown(u"answerText"_s + Letters[wrong]);
    const QString right = Shown(u"answerText"_s + Letters[Right()]);
    // The right button is pressed but not yet released; the game still running after the press
    // shows that an answer acts only on release.
    QTest::mousePress(Answer(wrong), Qt::RightButton, {}, QPoint(2, 2));
    EXPECT_FALSE(Find<StagePicture>(Main(), u"highlight"_s + Letters[wrong])->isHidden());
    EXPECT_EQ(Find(Main(), u"letter"_s + Letters[wrong])->TextColor(), QColor(Qt::white));
    EXPECT_TRUE(m_windows->game.isRunning());
    QTest::mouseRelease(Answer(wrong), Qt::RightButton, {}, QPoint(2, 2));

    EXPECT_TRUE(Find<StagePicture>(Main(), u"highlight"_s + Letters[wrong])->isHidden());
    EXPECT_EQ(Find(Main(), u"letter"_s + Letters[wrong])->TextColor(), QColor(251, 152, 0));
    EXPECT_FALSE(m_windows->game.isRunning());
    // The wrong answer at question 7 leaves 1000, which is the sum both the speech and the
    // winnings label carry.
    EXPECT_EQ(Shown(u"hostText"_s), HostTexts::WrongAnswer(u"Ира"_s, 7, chosen, right, 1000));
    EXPECT_EQ(Shown(u"winnings"_s), u"1000"_s);
    EXPECT_EQ(Mark(7), u"RED"_s);
    EXPECT_TRUE(Shown(u"questionText"_s).isEmpty());
    EXPECT_FALSE(Answer(1)->isEnabled());
    EXPECT_EQ(Shown(u"newGameButton"_s), u"Новая игра..."_s);
    EXPECT_TRUE(Find(Main(), u"changePlayerButton"_s)->isEnabled());

    // The Top 5 comes up over the window and keeps it until OK.
    ASSERT_TRUE(m_windows->topFive.isVisible());
    EXPECT_FALSE(Main().FormEnabled());
    EXPECT_EQ(TextOf(m_windows->topFive, u"name1"_s), u"Ира"_s);
    EXPECT_EQ(TextOf(m_windows->topFive, u"score1"_s), u"1000"_s);
    EXPECT_EQ(TextOf(m_windows->topFive, u"gamesPlayed"_s), u"1"_s);
    Press(m_windows->topFive, u"okButton"_s);
    EXPECT_FALSE(m_windows->topFive.isVisible());
    EXPECT_TRUE(Main().FormEnabled());
    // The saved score is 5 while the sum shown is 1000, so the table stores a different figure
    // from the amount in the label.
    EXPECT_EQ(SavedLeaders().Entries[1].Score, 5);
}

TEST_F(MainWindowTest, TheCountdownTurnsRedAndRunsOut)
{
    WriteBase();
    Start();
    NewGame();
    // After two right answers, the countdown belongs to question 3.
    AnswerRight(2);
    // Forty seconds pass on the fake clock; tick() makes the game read the clock, and the
    // countdown shows 60 − 40 = 20.
    m_now += 40'000;
    m_windows->game.tick();
    EXPECT_EQ(Shown(u"countdown"_s), u"20"_s);
    EXPECT_EQ(Find(Main(), u"countdown"_s)->TextColor(), QColor(255, 0, 0));
    EXPECT_EQ(Shown(u"hostText"_s), HostTexts::TwentySecondsLeft(u"Ира"_s));
    // A further 20 s brings the countdown to 0 and ends the game. Since m_now never moved during
    // the first two answers, the game clock also reads a full minute.
    m_now += 20'000;
    m_windows->game.tick();
    EXPECT_FALSE(m_windows->game.isRunning());
    EXPECT_EQ(Shown(u"countdown"_s), u"0"_s);
    EXPECT_EQ(Find<SevenSegmentDisplay>(Main(), u"gameClock"_s)->Value(), u"1:00.0"_s);
    EXPECT_TRUE(Shown(u"hostText"_s).startsWith(u"Ира, ваше время истекло!"_s));
    // The Top 5 keeps the game's time as well as its name and score.
    EXPECT_EQ(TextOf(m_windows->topFive, u"time1"_s), u"1:00.0"_s);
}

TEST_F(MainWindowTest, FiftyFiftyHidesTwoAnswersUntilTheNextQuestion)
{
    WriteBase();
    Start();
    NewGame();
    Press(Main(), u"fiftyFiftyButton"_s);
    // This counts how many of the four answer texts are hidden; fifty-fifty must hide exactly two,
    // and never the right one.
    int hidden = 0;
    for (int p = 1; p <= 4; ++p)
        hidden += Find(Main(), u"answerText"_s + Letters[p])->isHidden() ? 1 : 0;
    EXPECT_EQ(hidden, 2);
    EXPECT_FALSE(Find(Main(), u"answerText"_s + Letters[Right()])->isHidden());
    EXPECT_FALSE(Find<StagePicture>(Main(), u"fiftyFiftyUsed"_s)->isHidden());
    EXPECT_FALSE(Find(Main(), u"fiftyFiftyButton"_s)->isEnabled());
    EXPECT_EQ(Shown(u"hostText"_s), HostTexts::FiftyFifty(u"Ира"_s));
    // The next question brings all four answers back.
    AnswerRight(1);
    for (int p = 1; p <= 4; ++p)
        EXPECT_FALSE(Find(Main(), u"answerText"_s + Letters[p])->isHidden());
    Press(Main(), u"newGameButton"_s); // take the money
    // Once the game ends, the mark showing a used fifty-fifty is cleared.
    EXPECT_TRUE(Find<StagePicture>(Main(), u"fiftyFiftyUsed"_s)->isHidden());
}

TEST_F(MainWindowTest, FailuresReachThePlayerAndLeaveTheWindowUsable)
{
    Start();
    // With no base written yet, the load fails. The games counter still counts the attempt, and
    // the menu and busy indicators come back to rest.
    Press(Main(), u"newGameButton"_s); // no base
    EXPECT_EQ(Shown(u"hostText"_s), HostTexts::BaseLoadFailed(u"Ира"_s));
    EXPECT_EQ(Shown(u"gamesCount"_s), u"1"_s);
    EXPECT_TRUE(Find(Main(), u"newGameButton"_s)->isEnabled());
    EXPECT_TRUE(Find<Gauge>(Main(), u"busyGauge"_s)->isHidden());
    EXPECT_TRUE(Find(Main(), u"busyText"_s)->isHidden());

    WriteBase();
    NewGame();
    // The base is removed mid-game, so saving at the end fails. Exactly one message must name the
    // file, and the counter counts the second game.
    QFile::remove(u"QA/Base.QA"_s);
    Press(Answer(Wrong()));
    ASSERT_EQ(m_platform.Messages.size(), 1);
    EXPECT_TRUE(m_platform.Messages[0].contains(u"Base.QA"_s));
    EXPECT_TRUE(Find(Main(), u"newGameButton"_s)->isEnabled());
    EXPECT_TRUE(Find(Main(), u"changePlayerButton"_s)->isEnabled());
    EXPECT_EQ(Shown(u"gamesCount"_s), u"2"_s);
}

TEST_F(MainWindowTest, ClosingRecordsARunningGameAndTidiesUp)
{
    WriteBase();
    // This puts known text on the clipboard to check that starting, playing and closing leave it
    // alone.
    QGuiApplication::clipboard()->setText(u"copied in another program"_s);
    Start();
    Main().start();
    // start() locks the system keys, and closing must release them.
    EXPECT_TRUE(m_platform.SystemKeysLocked());
    NewGame();
    AnswerRight(3);
    Press(Main(), u"closeButton"_s);
    EXPECT_FALSE(Main().isVisible());
    EXPECT_FALSE(m_windows->game.isRunning());
    EXPECT_FALSE(m_platform.SystemKeysLocked());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"copied in another program"_s); // never touched
    EXPECT_EQ(SavedLeaders().Entries[1].Score, 3); // 300, not reduced
}

TEST_F(MainWindowTest, ClosingWhileIdleWritesNothing)
{
    WriteBase();
    // The bytes are kept so the idle close can be checked to leave the base byte for byte the
    // same.
    const QByteArray before = ReadFile(u"QA/Base.QA"_s);
    Start();
    Main().start();
    Press(Main(), u"closeButton"_s);
    EXPECT_FALSE(Main().isVisible());
    EXPECT_EQ(ReadFile(u"QA/Base.QA"_s), before);
    // No games-counter file appears either, since no game was started.
    EXPECT_FALSE(QFile::exists(u"Kvizarion.cou"_s));
}

TEST_F(MainWindowTest, TheMenuWaitsForTheLoad)
{
    WriteBase();
    Start();
    bool newGameEnabled = true, changePlayerEnabled = true;
    // Runs while the load lets pending events run.
    QMetaObject::invokeMethod(
        &Main(),
        [&] {
            newGameEnabled = Find(Main(), u"newGameButton"_s)->isEnabled();
            changePlayerEnabled = Find(Main(), u"changePlayerButton"_s)->isEnabled();
        },
        Qt::QueuedConnection);
    NewGame();
    EXPECT_FALSE(newGameEnabled);
    EXPECT_FALSE(changePlayerEnabled);
    EXPECT_TRUE(Find(Main(), u"newGameButton"_s)->isEnabled());
}

TEST_F(MainWindowTest, EveryLadderAmountShowsWholeInItsLabel)
{
    Start();
    StageLabel *winnings = Find(Main(), u"winnings"_s);
    for (const qint32 amount : PrizeLadder::Values) {
        SCOPED_TRACE(amount);
        Main().showWinnings(amount);
        // Each sum is rendered into a transparent image the size of the label. Every pixel with
        // nonzero alpha counts as ink.
        QImage ink(winnings->size(), QImage::Format_ARGB32_Premultiplied);
        ink.fill(Qt::transparent);
        winnings->render(&ink);
        int inked = 0;
        for (int y = 0; y < ink.height(); ++y) {
            for (int x = 0; x < ink.width(); ++x) {
                if (qAlpha(ink.pixel(x, y)) == 0)
                    continue;
                ++inked;
                // No ink on the label's edges: nothing is cut off.
                EXPECT_TRUE(x > 0 && x < ink.width() - 1 && y > 0 && y < ink.height() - 1) << x << "," << y;
                // The test stops at the first failing pixel, so one bad sum yields one message
                // rather than thousands.
                if (HasFailure())
                    return;
            }
        }
        // At least one inked pixel is required, so a label left empty cannot pass.
        EXPECT_GT(inked, 0);
    }
}

TEST_F(MainWindowTest, AWholeGameWithTheKeyboard)
{
    WriteBase();
    Start();
    Main().start();
    Game &game = m_windows->game;
    // Answers by key only while a game runs, as clicks.
    QTest::keyClick(&Main(), Qt::Key_A);
    EXPECT_FALSE(game.isRunning());

    QTest::keyClick(&Main(), Qt::Key_F2);
    ASSERT_TRUE(game.isRunning());
    // Index 0 is unused in both tables, so position p picks its key as Letters[p] does.
    const int latin[] = {0, Qt::Key_A, Qt::Key_B, Qt::Key_C, Qt::Key_D};
    const int cyrillic[] = {0, 0x0424, 0x0418, 0x0421, 0x0412};
    // Three right answers are given by three different keys: the Latin letter, the digit (Key_0
    // plus the position) and the Russian-layout letter. That brings the game to question 4.
    QTest::keyClick(&Main(), Qt::Key(latin[Right()]));
    QTest::keyClick(&Main(), Qt::Key(Qt::Key_0 + Right()));
    // The Russian layout's letter: QTest's keyClick only knows ASCII keys.
    const QChar letter(cyrillic[Right()]);
    QTest::sendKeyEvent(QTest::Press, &Main(), Qt::Key(letter.unicode()), QString(letter), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, &Main(), Qt::Key(letter.unicode()), QString(letter), Qt::NoModifier);
    EXPECT_EQ(game.currentQuestion(), 4);

    QTest::keyClick(&Main(), Qt::Key_F5);
    EXPECT_FALSE(Find(Main(), u"fiftyFiftyButton"_s)->isEnabled());
    const QString afterFifty = Shown(u"hostText"_s);
    QTest::keyClick(&Main(), Qt::Key_F5); // a used lifeline: nothing, as a click
    EXPECT_EQ(Shown(u"hostText"_s), afterFifty);

    // During a game, F2 takes the money rather than starting a new game.
    QTest::keyClick(&Main(), Qt::Key_F2); // take the money
    EXPECT_FALSE(game.isRunning());
    ASSERT_TRUE(m_windows->topFive.isVisible());
    // Return confirms the Top 5, just as its OK button does.
    QTest::keyClick(&m_windows->topFive, Qt::Key_Return);
    EXPECT_FALSE(m_windows->topFive.isVisible());
    EXPECT_TRUE(Main().FormEnabled());

    QTest::keyClick(&Main(), Qt::Key_F2);
    ASSERT_TRUE(game.isRunning());
    QTest::keyClick(&Main(), Qt::Key_Q, Qt::ControlModifier); // closes as "X" does: the game is recorded
    EXPECT_FALSE(Main().isVisible());
    // Two games are counted: the one whose money was taken, and the one still running when Ctrl+Q
    // closed the window.
    EXPECT_EQ(SavedLeaders().GamesPlayed, 2);
}

TEST_F(MainWindowTest, F1OpensTheGuideAndTheMenusQuestionMarkTheAboutBox)
{
    Start();
    Main().start();
    HelpWindow &help = m_windows->help;
    AboutBox &about = m_windows->about;
    // The edition title names the version the build was made with.
    EXPECT_EQ(Shown(u"editionTitle"_s), u"Zenitra version "_s + QStringLiteral(KVIZARION_VERSION));

    QTest::keyClick(&Main(), Qt::Key_F1);
    ASSERT_TRUE(help.isVisible());
    EXPECT_FALSE(about.isVisible());
    EXPECT_TRUE(Main().FormEnabled()); // the guide leaves the game usable
    // shownText is what the reader sees, so the checks test rendered wording rather than the
    // source markup.
    const QString shown = help.shownText();
    for (const QString &part : {u"Как идёт игра"_s, u"Лестница выигрышей"_s, u"Подсказки"_s, u"эта справка"_s,
                                u"Где лежат файлы"_s, u"Как добавить вопросник"_s})
        EXPECT_TRUE(shown.contains(part)) << part.toStdString();
    EXPECT_FALSE(shown.contains(u"###"_s)); // shown as text, not as its source
    EXPECT_FALSE(shown.contains(u"1 000 000"_s)); // a sum keeps its digits together
    // The reading keys move the text, whatever has the keyboard.
    auto *bar = Find<QTextBrowser>(help, u"helpText"_s)->verticalScrollBar();
    // The text must be longer than the view, or the scroll keys would have nothing to move.
    ASSERT_GT(bar->maximum(), 0);
    // The keys go to the help window itself, not to the text browser inside it.
    QTest::keyClick(&help, Qt::Key_PageDown);
    const int page = bar->value();
    EXPECT_GT(page, 0);
    QTest::keyClick(&help, Qt::Key_End);
    EXPECT_EQ(bar->value(), bar->maximum());
    QTest::keyClick(&help, Qt::Key_Up);
    EXPECT_LT(bar->value(), bar->maximum());
    QTest::keyClick(&help, Qt::Key_Home);
    EXPECT_EQ(bar->value(), 0);
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_F1}) {
        // ShowCentred reopens the guide before each key, so both Escape and F1 are shown to close
        // it.
        help.ShowCentred();
        QTest::keyClick(&help, key);
        EXPECT_FALSE(help.isVisible()) << key;
    }

    // The about box stays on the menu's "?", and leads to the guide by its
    // link and by F1.
    Press(Main(), u"aboutButton"_s);
    ASSERT_TRUE(about.isVisible());
    EXPECT_FALSE(help.isVisible());
    // The about box's link opens the guide, and F1 inside the about box does the same.
    Press(about, u"helpLink"_s);
    EXPECT_TRUE(help.isVisible());
    help.hide();
    QTest::keyClick(&about, Qt::Key_F1);
    EXPECT_TRUE(help.isVisible());
    help.hide();
    about.hide();

    // F1 works in the name dialog a new player meets first, too.
    m_windows->player.ShowCentred();
    QTest::keyClick(&m_windows->player, Qt::Key_F1);
    EXPECT_TRUE(help.isVisible());
}

TEST_F(MainWindowTest, F11SwitchesBetweenFullScreenAndAWindowAndIsRemembered)
{
    Start();
    Main().start();
    // With the fake screen returning 0, start() comes up full screen.
    ASSERT_TRUE(Main().isFullScreen());
    QTest::keyClick(&Main(), Qt::Key_F11);
    EXPECT_FALSE(Main().isFullScreen());
    // The windowed form has a frame, because the frameless flag is dropped.
    EXPECT_FALSE(Main().windowFlags().testFlag(Qt::FramelessWindowHint));
    // The mode file is written at once on F11, not only when the window closes.
    EXPECT_EQ(WindowMode::Read(WindowMode::FileName).FullScreen, false);
    Main().resize(1000, 700);
    // Closing stores the window's size alongside the windowed mode.
    Main().close();
    EXPECT_EQ(WindowMode::Read(WindowMode::FileName), (WindowMode::Mode{false, QSize(1000, 700)}));

    // The next start comes up in the window it left.
    Start();
    Main().start();
    EXPECT_FALSE(Main().isFullScreen());
    EXPECT_EQ(Main().size(), QSize(1000, 700));
    QTest::keyClick(&Main(), Qt::Key_F11);
    EXPECT_TRUE(Main().isFullScreen());
    EXPECT_TRUE(WindowMode::Read(WindowMode::FileName).FullScreen);
}

TEST_F(MainWindowTest, MSwitchesTheSoundOffAndOnSaysSoAndIsRememberedBesideTheScreen)
{
    GameWindows &windows = Start();
    Main().start();
    auto *notice = Find(Main(), u"soundNotice"_s);
    EXPECT_FALSE(notice->isVisible());
    // The notice carries its tooltip even while it is hidden.
    EXPECT_EQ(notice->toolTip(), u"Выключить или включить звук (M)"_s);

    QTest::keyClick(&Main(), Qt::Key_M);
    EXPECT_TRUE(windows.sounds.isMuted());
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(), u"Звук выключен"_s);
    // Muting is saved to the same file as the screen mode.
    EXPECT_TRUE(WindowMode::Read(WindowMode::FileName).Muted);
    // Switching the screen keeps the sound's state in the shared file.
    QTest::keyClick(&Main(), Qt::Key_F11);
    EXPECT_TRUE(WindowMode::Read(WindowMode::FileName).Muted);
    QTest::keyClick(&Main(), Qt::Key_M);
    EXPECT_FALSE(windows.sounds.isMuted());
    EXPECT_EQ(notice->text(), u"Звук включён"_s);
    EXPECT_FALSE(WindowMode::Read(WindowMode::FileName).Muted);

    // The next run starts as it was left; --mute silences a run without
    // changing what is remembered.
    QTest::keyClick(&Main(), Qt::Key_M);
    // M was pressed just before, so the remembered state is muted, and startSound(false) follows
    // it.
    Start().startSound(false);
    EXPECT_TRUE(m_windows->sounds.isMuted());
    ASSERT_TRUE(WindowMode::WriteMuted(WindowMode::FileName, false));
    // The file now says unmuted, yet startSound(true) mutes this run. The file stays unmuted
    // afterwards.
    Start().startSound(true);
    EXPECT_TRUE(m_windows->sounds.isMuted());
    EXPECT_FALSE(WindowMode::Read(WindowMode::FileName).Muted);
    EXPECT_FALSE(Find(Main(), u"soundNotice"_s)->isVisible());
}

} // namespace

namespace {

// This sends a press and a release carrying the autorepeat flag given by held, which is the flag a
// held key's repeats carry. text is the characters the key would type.
void SendKey(QWidget *widget, int key, bool held, const QString &text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text, held);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text, held);
    QCoreApplication::sendEvent(widget, &release);
}

} // namespace

TEST_F(MainWindowTest, AHeldKeyActsOnce)
{
    WriteBase();
    Start();
    Main().start();
    Game &game = m_windows->game;
    SendKey(&Main(), Qt::Key_F2, false);
    ASSERT_TRUE(game.isRunning());
    // Five repeats flagged as autorepeat follow one real F2, and the game must keep running.
    for (int i = 0; i < 5; ++i)
        SendKey(&Main(), Qt::Key_F2, true); // the repeats of a held F2 take no money
    EXPECT_TRUE(game.isRunning());
    const int key = Qt::Key_0 + Right();
    // This answers question 1 by its digit; the flagged repeats that follow must not answer
    // question 2.
    SendKey(&Main(), key, false);
    ASSERT_EQ(game.currentQuestion(), 2);
    for (int i = 0; i < 5; ++i)
        SendKey(&Main(), key, true);
    EXPECT_EQ(game.currentQuestion(), 2);

    // The phone's digits too.
    SendKey(&Main(), Qt::Key_F6, false);
    ASSERT_TRUE(m_windows->phone.isVisible());
    // The phone gets the key code with its text "7". One press plus five repeats must dial a
    // single digit.
    SendKey(&m_windows->phone, Qt::Key_7, false, u"7"_s);
    for (int i = 0; i < 5; ++i)
        SendKey(&m_windows->phone, Qt::Key_7, true, u"7"_s);
    EXPECT_EQ(TextOf(m_windows->phone, u"dialledNumber"_s), u"7"_s);
}

TEST_F(MainWindowTest, ThePanelOpensForThePointerAnywhereInTheWindowRightOfIt)
{
    Start();
    // start(true) comes up in a window, as the F11 test at the end of the full-screen check shows.
    Main().start(true);
    // The window is wider than the stage, which leaves margins on both sides.
    Main().resize(1000, 600); // margins left and right of the stage
    QApplication::processEvents();
    StagePanel *panel = Find<StagePanel>(Main(), u"menuPanel"_s);
    const auto pointAt = [&](QPointF stage) {
        m_platform.Pointer = Main().viewport()->mapToGlobal(Main().mapFromScene(stage));
        QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), QPointF(10, 10), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(Main().viewport(), &move);
    };
    // Pointing at the stage's left side parks the panel. Pointing in the right margin, x = 850,
    // opens it, and the left margin, x = −50, parks it again.
    pointAt({100, 300});
    ASSERT_TRUE(WaitFor([&] { return panel->Left() == 795; }));
    pointAt({850, 300}); // the margin right of the stage
    EXPECT_TRUE(WaitFor([&] { return panel->Left() == 545; }));
    pointAt({-50, 300}); // the margin left of it
    EXPECT_TRUE(WaitFor([&] { return panel->Left() == 795; }));
    pointAt({797, 300}); // over the strip that shows
    EXPECT_TRUE(WaitFor([&] { return panel->Left() == 545; }));
    // A pointer beyond the window's right edge counts as away, so the panel parks.
    pointAt({1050, 300}); // out of the window on its right
    EXPECT_TRUE(WaitFor([&] { return panel->Left() == 795; }));
}

TEST_F(MainWindowTest, AClickInTheWindowReachesTheMenuDrawnAboveTheStage)
{
    Start();
    Main().start(true);
    StagePanel *panel = Find<StagePanel>(Main(), u"menuPanel"_s);
    m_platform.Pointer = Main().viewport()->mapToGlobal(Main().mapFromScene(QPointF(797, 300)));
    // Here the menu is told of the move directly rather than through a mouse event on the
    // viewport.
    Main().menu()->pointerMoved();
    ASSERT_TRUE(WaitFor([&] { return panel->Left() == 545; }));
    QSignalSpy about(Main().menu(), &MenuPanel::aboutRequested);
    // The click goes to the viewport at scene point (744, 14) of the open panel. The spy must see
    // exactly one about request, proving the click passes through the view to the menu drawn above
    // the stage.
    QTest::mouseClick(Main().viewport(), Qt::LeftButton, {}, Main().mapFromScene(QPointF(744, 14)));
    EXPECT_EQ(about.size(), 1);
}

TEST_F(MainWindowTest, DialogsSitCentredOverTheWindowWhereverItGoes)
{
    Start();
    Main().start(true);
    Main().move(40, 30);
    m_windows->player.ShowCentred();
    const auto centred = [&] {
        // The centres may differ by at most 2 pixels in Manhattan length, which leaves room for
        // rounding.
        return (m_windows->player.geometry().center() - Main().frameGeometry().center()).manhattanLength() <= 2;
    };
    EXPECT_TRUE(centred());
    Main().move(300, 200); // the window manager places the window after the dialog showed
    QApplication::processEvents();
    EXPECT_TRUE(centred());
    // At a stage a pixel or two smaller than its design size, dialogs keep theirs.
    Main().resize(800, 596);
    QApplication::processEvents();
    m_windows->player.hide();
    m_windows->player.ShowCentred();
    // The player dialog keeps its 459 × 183 size, even though the window is 4 pixels shorter.
    EXPECT_EQ(m_windows->player.size(), QSize(459, 183));
}

TEST_F(MainWindowTest, BackFromFullScreenTheWindowIsWhereItWas)
{
    Start();
    Main().start(true);
    const QRect available = Main().screen()->availableGeometry();
    // On the first windowed start, the window is centred on the screen's available area, within 2
    // pixels.
    EXPECT_LE((Main().geometry().center() - available.center()).manhattanLength(), 2); // centred the first time
    Main().move(50, 60);
    QTest::keyClick(&Main(), Qt::Key_F11);
    ASSERT_TRUE(Main().isFullScreen());
    QTest::keyClick(&Main(), Qt::Key_F11);
    ASSERT_FALSE(Main().isFullScreen());
    // After going full screen and back, the window returns to the position it had been moved to.
    EXPECT_EQ(Main().pos(), QPoint(50, 60));
}

TEST_F(MainWindowTest, TheMenuShowsItselfToANewPlayerUntilAGameIsPlayed)
{
    WriteBase();
    Start();
    Main().start();
    StagePanel *panel = Find<StagePanel>(Main(), u"menuPanel"_s);
    // The pointer is set away from the panel without sending any event, and the panel parks at
    // 795.
    m_platform.Pointer = Main().viewport()->mapToGlobal(Main().mapFromScene(QPointF(100, 300)));
    ASSERT_TRUE(WaitFor([&] { return panel->Left() == 795; }));
    m_windows->player.ShowCentred();
    // Confirming the player dialog opens the menu for a player who has not played yet.
    Press(m_windows->player, u"okButton"_s);
    EXPECT_TRUE(WaitFor([&] { return panel->Left() == 545; }));
    QElapsedTimer out;
    out.start();
    // The menu closes again by itself while the pointer stays away. This wait allows up to 6 s,
    // longer than WaitFor's 2 s.
    while (panel->Left() != 795 && out.elapsed() < 6000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(panel->Left(), 795);

    NewGame();
    // Taking the money right away completes a game for this player.
    Press(Main(), u"newGameButton"_s); // take the money
    m_windows->topFive.hide();
    m_windows->player.ShowCentred();
    Press(m_windows->player, u"okButton"_s);
    // After a played game, confirming the dialog leaves the panel parked for the whole 300 ms.
    QTest::qWait(300);
    EXPECT_EQ(panel->Left(), 795);
}

TEST_F(MainWindowTest, EveryCutTextShowsWholeOnHover)
{
    // Every answer of level 1 is long and holds a word too long for a line.
    QuestionBase base = MakeBase(Full());
    const QString longAnswer = u"Ответ "_s + QString(120, u'Ж') + u" и ещё много слов после него, чтобы не влезть"_s;
    // Every level-1 question's Answers[1] gets the long text plus its number k, so the texts
    // differ from question to question. The test expects this answer at the right position.
    for (qint32 k = 1; k <= base.LevelPools[1].Size(); ++k)
        ChangeQuestion(base, 1, k, [&](QABase &q) { q.Answers[1] = longAnswer + QString::number(k); });
    // The title line is 200 letters long, so the base summary must be cut.
    base.TitleLine = TextCodec::EncodeText(QString(200, u'Т')).value() + TextCodec::Separator + Enc("tail");
    WriteFile(u"QA/Base.QA"_s, Serialized(base));
    Start();
    NewGame();
    const int right = Right();
    const QString tip = Find(Main(), u"answer"_s + Letters[right])->toolTip();
    // The label ends in an ellipsis, and the tooltip carries the text in full.
    EXPECT_TRUE(Find(Main(), u"answerText"_s + Letters[right])->text().endsWith(QChar(0x2026)));
    EXPECT_TRUE(tip.contains(QString(30, u'Ж'))) << tip.toStdString();
    // The tooltip ends with the answer's two keys. For example, with the right answer at position
    // 2 it ends in "(клавиши B, 2)</p>".
    EXPECT_TRUE(tip.endsWith(u" (клавиши "_s + Letters[right] + u", "_s + QString::number(right) + u")</p>"_s))
        << tip.toStdString();
    // The long word may break: no run of more than 30 letters without a place to.
    EXPECT_FALSE(tip.contains(QString(31, u'Ж')));
    // A whole answer keeps the keys alone.
    EXPECT_EQ(Find(Main(), u"answer"_s + Letters[Wrong()])->toolTip(),
              GameKeys::ToolTip(GameKeys::Action::Answer, Wrong()));

    // The base line keeps clear of the winnings and keeps the file and the count.
    const QString summary = QString(200, u'Т') + u" (Base.QA). Всего вопросов: 180."_s;
    // A summary 200 letters longer than the room must keep its end, which holds the file name and
    // the question count.
    Main().showBaseSummary(summary);
    StageLabel *line = Find(Main(), u"baseSummary"_s);
    EXPECT_TRUE(line->text().endsWith(u"(Base.QA). Всего вопросов: 180."_s)) << line->text().toStdString();
    // The line's right edge must not pass x = 432, so it keeps clear of the winnings.
    EXPECT_LE(line->geometry().right(), 432);
    EXPECT_TRUE(line->toolTip().contains(u"Всего вопросов: 180."_s));
}

TEST_F(MainWindowTest, LongTextsStayInsideTheirFrames)
{
    Start();
    // A twenty-letter name of wide letters stays one line inside its plate.
    m_windows->game.setPlayer(QString(20, u'Ш'), u"Base.QA"_s);
    StageLabel *name = Find(Main(), u"playerName"_s);
    EXPECT_FALSE(name->wordWrap());
    EXPECT_TRUE(name->Elided());
    EXPECT_TRUE(name->toolTip().contains(QString(20, u'Ш')));
    // The answers keep clear of their letters and inside the frame's border.
    for (int p = 1; p <= 4; ++p) {
        StageLabel *text = Find(Main(), u"answerText"_s + Letters[p]);
        StageLabel *letter = Find(Main(), u"letter"_s + Letters[p]);
        // The content rectangle is moved into the parent's coordinates, so it can be compared with
        // the letter's geometry and the StageLayout frame.
        const QRect inside = text->contentsRect().translated(text->pos());
        EXPECT_GT(inside.left(), letter->geometry().right()) << p;
        EXPECT_GE(inside.top(), StageLayout::AnswerFrame[p - 1].top()) << p;
        EXPECT_LE(inside.bottom(), StageLayout::AnswerFrame[p - 1].bottom()) << p;
    }
    // A long speech starts below the winnings; a short one stays centred.
    StageLabel *host = Find(Main(), u"hostText"_s);
    // 600 letters get a space after every 12, which makes a speech that wraps onto many lines.
    Main().showHostText(QString(600, u'ш').replace(QRegularExpression(u"(.{12})"_s), u"\\1 "_s));
    EXPECT_GE(host->contentsRect().translated(host->pos()).top(), StageLayout::HostTextClearOfWinnings);
    Main().showHostText(u"Короткая речь"_s);
    // A short speech keeps the HostText area's own top.
    EXPECT_EQ(host->contentsRect().translated(host->pos()).top(), StageLayout::HostText.top());
}

TEST_F(MainWindowTest, AResultThatCouldNotBeSavedIsMarkedInTheTopFive)
{
    WriteBase();
    Start();
    const QByteArray before = ReadFile(u"QA/Base.QA"_s);
    const auto notSaved = [this] { return Find(m_windows->topFive, u"notSaved"_s); };

    // No new file may grow past a few bytes, as on a full disk: the table is
    // shown, the base cannot be written.
    NewGame();
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // The soft file-size limit drops to 64 bytes while the hard limit stays as it was.
    const rlimit small{64, limit.rlim_max};
    // A write past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write fails with an error instead.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &small);
    // The limit and the signal handler are both restored right after the save attempt and before
    // any assertion, so a failing ASSERT cannot leave the limit in place.
    m_windows->game.takeMoney();
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, previous);
    ASSERT_TRUE(m_windows->topFive.isVisible());
    EXPECT_TRUE(notSaved()->isVisible());
    EXPECT_TRUE(m_platform.Messages.join(u'\n').contains(u"Результат игры не записан"_s)) << m_platform.Messages.join(u'\n').toStdString();
    // The base keeps its old bytes, so the failed save left no partial file behind.
    EXPECT_EQ(ReadFile(u"QA/Base.QA"_s), before);
    Press(m_windows->topFive, u"okButton"_s);

    // The next game is written: no mark.
    NewGame();
    m_windows->game.takeMoney();
    ASSERT_TRUE(m_windows->topFive.isVisible());
    EXPECT_FALSE(notSaved()->isVisible());
    // Only the second game appears in the file, since the first one was never written.
    EXPECT_EQ(SavedLeaders().GamesPlayed, 1);
}

TEST_F(MainWindowTest, ALockThatIsAFolderIsNamedToThePlayer)
{
    WriteBase();
    Start();
    // A folder stands where the save's lock file goes, so writing the result fails.
    ASSERT_TRUE(QDir().mkdir(u"QA/Base.QA.lock"_s));
    NewGame();
    m_windows->game.takeMoney();
    const QString said = m_platform.Messages.join(u'\n');
    // The message names the lock path as well as saying the result was not saved.
    EXPECT_TRUE(said.contains(u"Base.QA.lock"_s)) << said.toStdString();
    EXPECT_TRUE(said.contains(u"Результат игры не записан"_s)) << said.toStdString();
}

TEST_F(MainWindowTest, TheSessionEndingRecordsTheGameAsClosingTheWindowDoes)
{
    WriteBase();
    // SIGTERM (logout) and SIGHUP (the terminal closed) close the window from
    // the event loop: the game under way is recorded.
    for (const int signal : {SIGTERM, SIGHUP}) {
        Start();
        NewGame();
        AnswerRight(1);
        const qint32 played = SavedLeaders().GamesPlayed;
        // The first callback closes the main window; the second is left empty.
        SessionEnd session([this] { m_windows->main.close(); }, {});
        QSignalSpy ended(&session, &SessionEnd::ended);
        ::raise(signal);
        ASSERT_TRUE(ended.wait(5000)) << signal;
        EXPECT_EQ(ended[0][0].toInt(), signal);
        EXPECT_FALSE(m_windows->game.isRunning());
        EXPECT_EQ(SavedLeaders().GamesPlayed, played + 1) << signal;
    }

    // The display going away ends the program by exit() with the window open:
    // the game is recorded on the way out.
    Start();
    NewGame();
    AnswerRight(2);
    const qint32 played = SavedLeaders().GamesPlayed;
    // The exit path ends the process, so it runs in a child. The parent waits for the child, then
    // reads the base file the child wrote.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Only the second callback is given here. The program exits with the game still running,
        // so the callback must record the game on the way out.
        SessionEnd session({}, [this] { m_windows->game.closeWithoutWindows(); });
        std::exit(1);
    }
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    EXPECT_EQ(SavedLeaders().GamesPlayed, played + 1);
    // Two right answers leave a saved score of 2.
    EXPECT_EQ(SavedLeaders().Entries[1].Score, 2);
}
