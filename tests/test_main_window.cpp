// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as a player meets it: the sliding panel, the new-game entry
// with its load and counter, whole games through the real labels (the million,
// a wrong answer, taking the money, the time-out), fifty-fifty, the leader table
// written back into the base, and failures that must not stick the window.
#include "Gauges.h"
#include "Image.h"
#include "Kvizarion_.h"
#include "Label.h"
#include "Lcd99.h"
#include "Panel.h"
#include "ThdTimer.h"
#include "Top5_.h"
#include "game_counter.h"
#include "host_texts.h"
#include "platform_services.h"
#include "prize_ladder.h"
#include "question_draw.h"
#include "test_support.h"
#include "window_mode.h"

#include <QDir>
#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class FakePlatform : public PlatformServices
{
public:
    void Beep() override { ++Beeps; }
    bool OpenLink(const QString &address) override { Links << address; return true; }
    QPoint PointerPosition() override { return Pointer; }
    void StartWindowMove(QWidget *) override {}
    void ShowMessage(QWidget *, const QString &text) override { Messages << text; }

    int Beeps = 0;
    QStringList Links;
    QStringList Messages;
    QPoint Pointer;
};

// A switch to full screen that succeeds or fails with a given code.
class FakeScreen : public ScreenModeBackend
{
public:
    explicit FakeScreen(qint32 result) : m_result(result) {}
    qint32 Switch(quint16, quint16, quint8) override { return m_result; }
    void Restore() override {}

private:
    qint32 m_result;
};

void Press(TLabel *label, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mousePress(label, button, {}, QPoint(2, 2));
    QTest::mouseRelease(label, button, {}, QPoint(2, 2));
}

class MainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
        QDir().mkpath(u"QA"_s);
    }
    void TearDown() override
    {
        m_top5.reset();
        m_main.reset();
        QDir::setCurrent(m_previous);
    }

    void WriteBase(const std::array<int, LevelCount> &counts)
    {
        WriteFile(u"QA/Base.QA"_s, Serialized(MakeBase(counts)));
    }
    static std::array<int, LevelCount> Full(int perLevel = 12)
    {
        std::array<int, LevelCount> counts{};
        counts.fill(perLevel);
        return counts;
    }

    TFormMain &Main(qint32 screenResult = 0)
    {
        m_state.PlayerName = u"Ира"_s;
        m_main = std::make_unique<TFormMain>(m_state, m_random, m_platform, std::make_unique<FakeScreen>(screenResult));
        m_top5 = std::make_unique<TFormTop5>(*m_main, m_main->Leaders(), m_platform);
        m_main->SetWindows({nullptr, nullptr, nullptr, nullptr, m_top5.get()});
        return *m_main;
    }

    int RightPosition() const
    {
        for (int p = 1; p <= 4; ++p) {
            if (m_state.AnswerOrder[p] == 1)
                return p;
        }
        return 0;
    }
    int WrongPosition() const { return RightPosition() % 4 + 1; }

    void NewGame()
    {
        Press(m_main->LabelBtnNewGame);
        ASSERT_TRUE(m_state.GameRunning);
    }
    void AnswerRight(int times)
    {
        for (int i = 0; i < times; ++i)
            Press(m_main->LabelClk[RightPosition()]);
    }

    QTemporaryDir m_dir;
    QString m_previous;
    GameState m_state;
    SeededRandomSource m_random{7};
    FakePlatform m_platform;
    std::unique_ptr<TFormMain> m_main;
    std::unique_ptr<TFormTop5> m_top5;
};

} // namespace

TEST_F(MainWindowTest, PanelParksAndOpens)
{
    TFormMain &main = Main();
    main.Start();
    // The steps are driven by hand here: real ticks never come.
    main.TimerForMenu->SetInterval(1000000);
    main.TimerForMenu->SetEnabled(false);
    const auto pointAt = [&](int x) {
        m_platform.Pointer = main.viewport()->mapToGlobal(main.mapFromScene(QPointF(x, 300)));
    };
    ASSERT_EQ(main.PanelMenu->Left(), 545);
    pointAt(100);
    for (int i = 0; i < 49; ++i)
        main.TimerForMenuTimer();
    EXPECT_EQ(main.PanelMenu->Left(), 790);
    main.TimerForMenuTimer();
    EXPECT_EQ(main.PanelMenu->Left(), 795);
    main.TimerForMenu->SetEnabled(true);
    main.TimerForMenuTimer();
    EXPECT_EQ(main.PanelMenu->Left(), 795);
    // Parked, the timer sleeps; a pointer move wakes it.
    EXPECT_FALSE(main.TimerForMenu->Enabled());
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), QPointF(10, 10), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(main.viewport(), &move);
    EXPECT_TRUE(main.TimerForMenu->Enabled());

    pointAt(797);
    for (int i = 0; i < 60; ++i)
        main.TimerForMenuTimer();
    EXPECT_EQ(main.PanelMenu->Left(), 545);
}

TEST_F(MainWindowTest, FailedScreenSwitchIsReportedOnce)
{
    TFormMain &main = Main(0x12345);
    main.Start();
    EXPECT_EQ(m_platform.Messages, QStringList{u"Ошибка! Невозможно перейти в полноэкранный режим!"_s});
    EXPECT_TRUE(main.isVisible());
}

TEST_F(MainWindowTest, MissingBaseIsReportedAndCounted)
{
    TFormMain &main = Main();
    Press(main.LabelBtnNewGame);
    EXPECT_EQ(main.LabelDialog->text(), HostTexts::BaseLoadFailed(u"Ира"_s));
    EXPECT_FALSE(m_state.GameRunning);
    EXPECT_EQ(main.LabelNumLoad->text(), u"1"_s);
    EXPECT_TRUE(main.LabelBtnNewGame->isEnabled());
    EXPECT_EQ(main.LabelBtnNewGame->text(), u"Новая игра..."_s);
    EXPECT_TRUE(main.GaugeLoad->isHidden());
    EXPECT_TRUE(main.LabelLoad->isHidden());

    Press(main.LabelBtnNewGame);
    EXPECT_EQ(main.LabelNumLoad->text(), u"2"_s);
    EXPECT_EQ(GameCounter::Read(u"Kvizarion.cou"_s), 2);
}

TEST_F(MainWindowTest, BaseWithAnEmptyLevelStartsNoGame)
{
    auto counts = Full();
    counts[8] = 0;
    WriteBase(counts);
    TFormMain &main = Main();
    Press(main.LabelBtnNewGame);
    EXPECT_FALSE(m_state.GameRunning);
    EXPECT_EQ(main.LabelDialog->text(), HostTexts::EmptyLevel(u"Ира"_s, 9));
}

TEST_F(MainWindowTest, ClimbToTheMillion)
{
    WriteBase(Full());
    TFormMain &main = Main();
    NewGame();
    EXPECT_EQ(main.LabelDialog->text(), HostTexts::ForLevel(1, u"Ира"_s));
    EXPECT_EQ(main.LabelScore->text(), u"0"_s);
    EXPECT_EQ(main.ImagePos[1]->PictureName(), u"YELLOW"_s);
    EXPECT_EQ(main.ImagePos[2]->PictureName(), u"NONE"_s);
    EXPECT_EQ(main.LabelBtnNewGame->text(), u"Забрать деньги..."_s);
    EXPECT_FALSE(main.LabelNewName->isEnabled());

    AnswerRight(4);
    EXPECT_EQ(m_state.DifficultyStage, 2);
    AnswerRight(5);
    EXPECT_EQ(m_state.DifficultyStage, 3);
    EXPECT_EQ(main.LabelScore->text(), u"16000"_s);
    AnswerRight(6);

    EXPECT_FALSE(m_state.GameRunning);
    EXPECT_EQ(main.LabelDialog->text(), HostTexts::ForLevel(16, u"Ира"_s));
    EXPECT_EQ(main.LabelScore->text(), u"1000000"_s);
    EXPECT_EQ(main.ImagePos[15]->PictureName(), u"GREEN"_s);
    EXPECT_TRUE(m_top5->isVisible());
    EXPECT_FALSE(main.FormEnabled());
    EXPECT_EQ(m_top5->LabelName[1]->text(), u"Ира"_s);
    EXPECT_EQ(m_top5->LabelScore[1]->text(), u"1000000"_s);
    EXPECT_EQ(m_top5->LabelLoadB->text(), u"1"_s);
    EXPECT_EQ(main.LabelBtnNewGame->text(), u"Новая игра..."_s);
    EXPECT_EQ(m_state.CurrentLevel, 1);

    Press(m_top5->LabelBtnOk);
    EXPECT_FALSE(m_top5->isVisible());
    EXPECT_TRUE(main.FormEnabled());

    QuestionBase saved;
    ASSERT_TRUE(LoadQuestionBase(u"QA/Base.QA"_s, saved));
    const LeaderTable table = ParseLeaderLine(saved.LeaderLine).Table;
    EXPECT_EQ(table.Entries[1].Score, 15);
    EXPECT_EQ(table.GamesPlayed, 1);
}

TEST_F(MainWindowTest, WrongAnswerAtSevenPaysTheFirstGuaranteedSum)
{
    WriteBase(Full());
    TFormMain &main = Main();
    NewGame();
    AnswerRight(6);
    const int wrong = WrongPosition();
    const QString chosen = main.LabelAnswer[wrong]->text();
    const QString right = m_state.CurrentQuestion.Answers[1];

    // Holding the button shows the highlight and a white letter; nothing else yet.
    QTest::mousePress(main.LabelClk[wrong], Qt::RightButton, {}, QPoint(2, 2));
    EXPECT_FALSE(main.ImageAnswer[wrong]->isHidden());
    EXPECT_EQ(main.LabelLetter[wrong]->TextColor(), QColor(Qt::white));
    EXPECT_TRUE(m_state.GameRunning);
    QTest::mouseRelease(main.LabelClk[wrong], Qt::RightButton, {}, QPoint(2, 2));

    EXPECT_TRUE(main.ImageAnswer[wrong]->isHidden());
    EXPECT_EQ(main.LabelLetter[wrong]->TextColor(), QColor(251, 152, 0));
    EXPECT_EQ(main.LabelDialog->text(), HostTexts::WrongAnswer(u"Ира"_s, 7, chosen, right, 1000));
    EXPECT_EQ(main.LabelScore->text(), u"1000"_s);
    EXPECT_EQ(main.ImagePos[7]->PictureName(), u"RED"_s);
    EXPECT_EQ(main.ImagePos[6]->PictureName(), u"GREEN"_s);
    EXPECT_FALSE(main.LabelClk[1]->isEnabled());
    EXPECT_EQ(m_top5->LabelScore[1]->text(), u"1000"_s);
}

TEST_F(MainWindowTest, TakingTheMoneyAtTwelveKeepsWhatWasWon)
{
    WriteBase(Full());
    TFormMain &main = Main();
    NewGame();
    AnswerRight(11);
    Press(main.LabelBtnNewGame);
    EXPECT_FALSE(m_state.GameRunning);
    EXPECT_EQ(main.LabelScore->text(), u"64000"_s);
    EXPECT_TRUE(main.LabelDialog->text().startsWith(u"Ира, на 12 вопросе вы прекратили игру"_s));
    EXPECT_TRUE(main.LabelDialog->text().endsWith(u"Ваш выигрыш составил 64000 рублей."_s));
    EXPECT_EQ(m_top5->LabelScore[1]->text(), u"64000"_s);
    EXPECT_TRUE(main.LabelBtnNewGame->isEnabled());
}

TEST_F(MainWindowTest, TimeOutAfterSixHundredTicks)
{
    WriteBase(Full());
    TFormMain &main = Main();
    NewGame();
    AnswerRight(2);
    main.Timer->SetEnabled(false); // ticks are driven by hand
    for (int i = 0; i < 600; ++i)
        main.TimerTimer();
    EXPECT_FALSE(m_state.GameRunning);
    EXPECT_EQ(main.LabelTimer->text(), u"0"_s);
    EXPECT_EQ(main.LabelTimer->TextColor(), QColor(255, 0, 0));
    EXPECT_EQ(main.LCD99->Value(), u"1:00.0"_s);
    EXPECT_TRUE(main.LabelDialog->text().startsWith(u"Ира, ваше время истекло!"_s));
    EXPECT_EQ(m_top5->LabelScore[1]->text(), u"200"_s);
    EXPECT_EQ(m_top5->LabelTime[1]->text(), u"1:00.0"_s);
}

TEST_F(MainWindowTest, CountdownStandsStillWhileTheWindowIsDisabled)
{
    WriteBase(Full());
    TFormMain &main = Main();
    NewGame();
    main.Timer->SetEnabled(false);
    for (int i = 0; i < 390; ++i)
        main.TimerTimer();
    EXPECT_EQ(main.LabelTimer->text(), u"21"_s);
    main.SetFormEnabled(false);
    for (int i = 0; i < 300; ++i)
        main.TimerTimer();
    EXPECT_EQ(main.LabelTimer->text(), u"21"_s);
    EXPECT_EQ(main.LCD99->Value(), u"1:09.0"_s);
    main.SetFormEnabled(true);
    for (int i = 0; i < 10; ++i)
        main.TimerTimer();
    EXPECT_EQ(main.LabelTimer->text(), u"20"_s);
    EXPECT_EQ(main.LabelDialog->text(), HostTexts::TwentySecondsLeft(u"Ира"_s));
}

TEST_F(MainWindowTest, FiftyFiftyNeverHidesTheRightAnswer)
{
    WriteBase(Full());
    TFormMain &main = Main();
    for (int game = 0; game < 20; ++game) {
        NewGame();
        Press(main.LabelPrompt50);
        const int right = RightPosition();
        int hidden = 0;
        for (int p = 1; p <= 4; ++p)
            hidden += main.LabelAnswer[p]->isHidden() ? 1 : 0;
        EXPECT_EQ(hidden, 2);
        EXPECT_FALSE(main.LabelAnswer[right]->isHidden());
        EXPECT_FALSE(main.ImagePrompt50->isHidden());
        EXPECT_FALSE(main.LabelPrompt50->isEnabled());
        EXPECT_EQ(main.LabelDialog->text(), HostTexts::FiftyFifty(u"Ира"_s));
        AnswerRight(1); // the next question shows all four again
        for (int p = 1; p <= 4; ++p)
            EXPECT_FALSE(main.LabelAnswer[p]->isHidden());
        Press(main.LabelBtnNewGame); // take the money
        EXPECT_TRUE(main.ImagePrompt50->isHidden());
        Press(m_top5->LabelBtnOk);
    }
}

TEST_F(MainWindowTest, AskedQuestionMovesToTheBackOfItsLevelInTheFile)
{
    WriteBase(Full());
    TFormMain &main = Main();
    NewGame();
    const QABase asked = m_state.CurrentQuestion;
    Press(main.LabelClk[WrongPosition()]);

    QuestionBase saved;
    ASSERT_TRUE(LoadQuestionBase(u"QA/Base.QA"_s, saved));
    const auto &level1 = saved.LevelPools[1].Items;
    EXPECT_EQ(level1.last(), asked);
    QuestionBase original = MakeBase(Full());
    auto &before = original.LevelPools[1].Items;
    before.removeOne(asked);
    before.append(asked);
    EXPECT_EQ(level1, before);
}

TEST_F(MainWindowTest, BaseGoneAtTheEndIsReportedAndTheWindowGoesIdle)
{
    WriteBase(Full());
    TFormMain &main = Main();
    NewGame();
    QFile::remove(u"QA/Base.QA"_s);
    Press(main.LabelClk[WrongPosition()]);
    ASSERT_EQ(m_platform.Messages.size(), 1);
    EXPECT_TRUE(m_platform.Messages[0].contains(u"Base.QA"_s));
    EXPECT_FALSE(m_state.GameRunning);
    EXPECT_TRUE(main.LabelBtnNewGame->isEnabled());
    EXPECT_EQ(main.LabelBtnNewGame->text(), u"Новая игра..."_s);
    EXPECT_TRUE(main.LabelNewName->isEnabled());
    EXPECT_FALSE(QFile::exists(u"QA/Base.QA"_s));
}

TEST_F(MainWindowTest, ClosingRecordsARunningGameAndTidiesUp)
{
    WriteBase(Full());
    QGuiApplication::clipboard()->setText(u"copied in another program"_s);
    TFormMain &main = Main();
    main.Start();
    EXPECT_TRUE(m_platform.SystemKeysLocked());
    NewGame();
    AnswerRight(3);
    Press(main.LabelBtnClose);
    EXPECT_FALSE(main.isVisible());
    EXPECT_FALSE(m_state.GameRunning);
    EXPECT_FALSE(main.TimerForMenu->Enabled());
    EXPECT_FALSE(m_platform.SystemKeysLocked());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"copied in another program"_s); // the game never touches it
    QuestionBase saved;
    ASSERT_TRUE(LoadQuestionBase(u"QA/Base.QA"_s, saved));
    EXPECT_EQ(ParseLeaderLine(saved.LeaderLine).Table.Entries[1].Score, 3); // 300, not reduced
}

TEST_F(MainWindowTest, ClosingWhileIdleWritesNothing)
{
    WriteBase(Full());
    const QByteArray before = ReadFile(u"QA/Base.QA"_s);
    TFormMain &main = Main();
    main.Start();
    Press(main.LabelBtnClose);
    EXPECT_FALSE(main.isVisible());
    EXPECT_EQ(ReadFile(u"QA/Base.QA"_s), before);
    EXPECT_FALSE(QFile::exists(u"Kvizarion.cou"_s));
}

TEST_F(MainWindowTest, ClosingDuringTheLoadStartsNoGame)
{
    WriteBase(Full());
    const QByteArray before = ReadFile(u"QA/Base.QA"_s);
    TFormMain &main = Main();
    main.Start();
    // Delivered while the load lets pending events run.
    QMetaObject::invokeMethod(&main, &QWidget::close, Qt::QueuedConnection);
    Press(main.LabelBtnNewGame);
    EXPECT_FALSE(main.isVisible());
    EXPECT_FALSE(m_state.GameRunning);
    EXPECT_FALSE(main.Timer->Enabled());
    EXPECT_EQ(GameCounter::Read(u"Kvizarion.cou"_s), 1);
    EXPECT_EQ(ReadFile(u"QA/Base.QA"_s), before);
}

TEST_F(MainWindowTest, ClosingDuringTheRewriteLosesNothing)
{
    WriteBase(Full());
    TFormMain &main = Main();
    main.Start();
    NewGame();
    AnswerRight(4);
    const QABase asked = m_state.CurrentQuestion;
    QMetaObject::invokeMethod(&main, &QWidget::close, Qt::QueuedConnection);
    Press(main.LabelClk[WrongPosition()]);
    EXPECT_FALSE(main.isVisible());
    QuestionBase saved;
    ASSERT_TRUE(LoadQuestionBase(u"QA/Base.QA"_s, saved));
    EXPECT_EQ(ParseLeaderLine(saved.LeaderLine).Table.GamesPlayed, 1);
    EXPECT_EQ(saved.LevelPools[5].Items.last(), asked);
}

TEST_F(MainWindowTest, AGameIsRecordedIntoTheBaseItWasLoadedFrom)
{
    WriteBase(Full());
    WriteFile(u"QA/Other.QA"_s, "not a base at all");
    TFormMain &main = Main();
    bool nameEntryEnabledDuringLoad = true;
    // Runs while the load lets pending events run.
    QMetaObject::invokeMethod(
        &main, [&] { nameEntryEnabledDuringLoad = main.LabelNewName->isEnabled(); }, Qt::QueuedConnection);
    NewGame();
    EXPECT_FALSE(nameEntryEnabledDuringLoad);

    m_state.BaseFileName = u"Other.QA"_s; // chosen while the game ran
    Press(main.LabelClk[WrongPosition()]);
    EXPECT_EQ(ReadFile(u"QA/Other.QA"_s), QByteArray("not a base at all"));
    QuestionBase saved;
    ASSERT_TRUE(LoadQuestionBase(u"QA/Base.QA"_s, saved));
    EXPECT_EQ(ParseLeaderLine(saved.LeaderLine).Table.GamesPlayed, 1);
}

TEST_F(MainWindowTest, EveryLadderAmountShowsWholeInItsLabel)
{
    TFormMain &main = Main();
    for (const qint32 amount : PrizeLadder::Values) {
        SCOPED_TRACE(amount);
        main.LabelScore->setText(QString::number(amount));
        QImage ink(main.LabelScore->size(), QImage::Format_ARGB32_Premultiplied);
        ink.fill(Qt::transparent);
        main.LabelScore->render(&ink);
        int inked = 0;
        for (int y = 0; y < ink.height(); ++y) {
            for (int x = 0; x < ink.width(); ++x) {
                if (qAlpha(ink.pixel(x, y)) == 0)
                    continue;
                ++inked;
                // No ink on the label's edges: nothing is cut off.
                EXPECT_TRUE(x > 0 && x < ink.width() - 1 && y > 0 && y < ink.height() - 1) << x << "," << y;
                if (HasFailure())
                    return;
            }
        }
        EXPECT_GT(inked, 0);
    }
}

TEST_F(MainWindowTest, AWholeGameWithTheKeyboard)
{
    WriteBase(Full());
    TFormMain &main = Main();
    main.Start();
    // Answers by key only while a game runs, as clicks.
    QTest::keyClick(&main, Qt::Key_A);
    EXPECT_FALSE(m_state.GameRunning);

    QTest::keyClick(&main, Qt::Key_F2);
    ASSERT_TRUE(m_state.GameRunning);
    const int latin[] = {0, Qt::Key_A, Qt::Key_B, Qt::Key_C, Qt::Key_D};
    const int cyrillic[] = {0, 0x0424, 0x0418, 0x0421, 0x0412};
    QTest::keyClick(&main, Qt::Key(latin[RightPosition()]));
    QTest::keyClick(&main, Qt::Key(Qt::Key_0 + RightPosition()));
    // The Russian layout's letter: QTest's keyClick only knows ASCII keys.
    const QChar letter(cyrillic[RightPosition()]);
    QTest::sendKeyEvent(QTest::Press, &main, Qt::Key(letter.unicode()), QString(letter), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, &main, Qt::Key(letter.unicode()), QString(letter), Qt::NoModifier);
    EXPECT_EQ(m_state.CurrentLevel, 4);

    QTest::keyClick(&main, Qt::Key_F5);
    EXPECT_FALSE(main.LabelPrompt50->isEnabled());
    const QString afterFifty = main.LabelDialog->text();
    QTest::keyClick(&main, Qt::Key_F5); // a used lifeline: nothing, as a click
    EXPECT_EQ(main.LabelDialog->text(), afterFifty);

    QTest::keyClick(&main, Qt::Key_F2); // take the money
    EXPECT_FALSE(m_state.GameRunning);
    ASSERT_TRUE(m_top5->isVisible());
    QTest::keyClick(m_top5.get(), Qt::Key_Return);
    EXPECT_FALSE(m_top5->isVisible());
    EXPECT_TRUE(main.FormEnabled());

    QTest::keyClick(&main, Qt::Key_F2);
    ASSERT_TRUE(m_state.GameRunning);
    QTest::keyClick(&main, Qt::Key_Q, Qt::ControlModifier); // closes as "X" does: the game is recorded
    EXPECT_FALSE(main.isVisible());
    QuestionBase saved;
    ASSERT_TRUE(LoadQuestionBase(u"QA/Base.QA"_s, saved));
    EXPECT_EQ(ParseLeaderLine(saved.LeaderLine).Table.GamesPlayed, 2);
}

TEST_F(MainWindowTest, F11SwitchesBetweenFullScreenAndAWindowAndIsRemembered)
{
    TFormMain &main = Main();
    main.Start();
    ASSERT_TRUE(main.IsFullScreen());
    QTest::keyClick(&main, Qt::Key_F11);
    EXPECT_FALSE(main.IsFullScreen());
    EXPECT_FALSE(main.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(WindowMode::Read(WindowMode::FileName).FullScreen, false);
    main.resize(1000, 700);
    main.close();
    EXPECT_EQ(WindowMode::Read(WindowMode::FileName), (WindowMode::Mode{false, QSize(1000, 700)}));

    // The next start comes up in the window it left.
    TFormMain &again = Main();
    again.Start();
    EXPECT_FALSE(again.IsFullScreen());
    EXPECT_EQ(again.size(), QSize(1000, 700));
    QTest::keyClick(&again, Qt::Key_F11);
    EXPECT_TRUE(again.IsFullScreen());
    EXPECT_TRUE(WindowMode::Read(WindowMode::FileName).FullScreen);
}
