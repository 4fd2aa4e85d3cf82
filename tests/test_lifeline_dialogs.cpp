// SPDX-License-Identifier: GPL-3.0-or-later
// The two lifeline windows in a running game: opened from the real lifeline
// buttons, they disable the main window (the countdown stands still, the game
// clock runs on) and leave their result as the host's words when they hide.
#include "Gauges.h"
#include "Image.h"
#include "Kvizarion_.h"
#include "Label.h"
#include "Prompt_Man_.h"
#include "Prompt_telephone_.h"
#include "ThdTimer.h"
#include "audience_vote.h"
#include "friend_call.h"
#include "platform_services.h"
#include "test_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <numeric>

using namespace Qt::StringLiterals;

namespace {

// Records what the windows ask of the desktop and never blocks.
class FakePlatform : public PlatformServices
{
public:
    void Beep() override { ++Beeps; }
    bool OpenLink(const QString &) override { return true; }
    QPoint PointerPosition() override { return {}; }
    void StartWindowMove(QWidget *window) override { Moves.push_back(window); }
    void ShowMessage(QWidget *, const QString &text) override { Messages.push_back(text); }

    int Beeps = 0;
    std::vector<QWidget *> Moves;
    QStringList Messages;
};

class LifelineGame : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_previous = QDir::currentPath();
        ASSERT_TRUE(QDir(m_folder.path()).mkpath(u"QA"_s));
        std::array<int, LevelCount> perLevel{};
        perLevel.fill(11);
        WriteFile(m_folder.filePath(u"QA/Base.QA"_s), Serialized(MakeBase(perLevel)));
        ASSERT_TRUE(QDir::setCurrent(m_folder.path()));

        state.PlayerName = u"Тестер"_s;
        main = std::make_unique<TFormMain>(state, mainRandom, platform);
        phone = std::make_unique<TFormPromptTelephone>(*main, dialogRandom, platform, main.get());
        audience = std::make_unique<TFormPromptMan>(*main, dialogRandom, platform, main.get());
        main->SetWindows({nullptr, phone.get(), nullptr, audience.get(), nullptr});
        main->show();
    }

    void TearDown() override
    {
        audience.reset();
        phone.reset();
        main.reset();
        QDir::setCurrent(m_previous);
    }

    static void Click(TLabel *label)
    {
        QTest::mousePress(label, Qt::LeftButton);
        QTest::mouseRelease(label, Qt::LeftButton);
    }

    void StartGame()
    {
        ASSERT_FALSE(state.GameRunning);
        Click(main->LabelBtnNewGame);
        ASSERT_TRUE(state.GameRunning) << main->LabelDialog->text().toStdString();
    }

    void Dial(const QString &digits)
    {
        for (const QChar c : digits)
            Click(phone->LabelDigit[c.digitValue()]);
    }

    // Ten main-window ticks: a second of game clock; the countdown only moves
    // while the main window is enabled.
    void OneSecondOfGame()
    {
        for (int i = 0; i < 10; ++i)
            main->TimerTimer();
    }

    QTemporaryDir m_folder;
    QString m_previous;
    GameState state;
    SeededRandomSource mainRandom{11};
    SeededRandomSource dialogRandom{12};
    FakePlatform platform;
    std::unique_ptr<TFormMain> main;
    std::unique_ptr<TFormPromptTelephone> phone;
    std::unique_ptr<TFormPromptMan> audience;
};

} // namespace

TEST_F(LifelineGame, PhoneCallThroughTheKeypad)
{
    StartGame();
    Click(main->LabelPromptTel);
    ASSERT_TRUE(phone->isVisible());
    EXPECT_FALSE(main->FormEnabled());
    EXPECT_TRUE(phone->isEnabled()); // the dialog itself stays usable
    EXPECT_FALSE(main->LabelPromptTel->isEnabled());
    EXPECT_TRUE(phone->Timer->Enabled());
    EXPECT_EQ(phone->LabelDialog->text(), u"Итак, кому будем звонить?"_s);

    const qint32 clock = state.GameTime;
    OneSecondOfGame();
    EXPECT_EQ(state.SecondsLeft, 60);
    EXPECT_EQ(state.GameTime, clock + 10);

    // A key looks pressed while held and dials on release.
    QTest::mousePress(phone->LabelDigit[2], Qt::LeftButton);
    EXPECT_TRUE(phone->ImageDigit[2]->isHidden());
    EXPECT_EQ(phone->LabelNumber->text(), QString());
    QTest::mouseRelease(phone->LabelDigit[2], Qt::LeftButton);
    EXPECT_FALSE(phone->ImageDigit[2]->isHidden());
    Dial(u"46802"_s);
    ASSERT_EQ(phone->LabelNumber->text(), u"246802"_s);

    // An even number at stage 1: the friend is right.
    phone->TimerTimer();
    Click(phone->LabelStartNum);
    const QString words = FriendCall::CallMade(u"Тестер"_s, u"246802"_s, state.CurrentQuestion.Answers[1]);
    EXPECT_EQ(phone->LabelDialog->text(), words);
    EXPECT_EQ(phone->DialledNumber(), 246802);
    EXPECT_EQ(phone->FriendDivisor(), 2);
    EXPECT_FALSE(phone->Timer->Enabled());
    EXPECT_TRUE(phone->TimerAutoClose->isActive());
    EXPECT_EQ(phone->TimerAutoClose->interval(), 3000);
    EXPECT_EQ(phone->LabelTimer->text(), u"29"_s);
    for (TLabel *key : {phone->LabelDigit[0], phone->LabelDigit[9], phone->LabelStartNum, phone->LabelReset})
        EXPECT_FALSE(key->isEnabled());
    Click(phone->LabelDigit[1]);
    EXPECT_EQ(phone->LabelNumber->text(), u"246802"_s);

    phone->TimerAutoCloseTimer();
    EXPECT_FALSE(phone->isVisible());
    EXPECT_TRUE(main->FormEnabled());
    EXPECT_EQ(main->LabelDialog->text(), words);
    EXPECT_EQ(phone->LabelDialog->text(), u"А кому сейчас будем звонить?"_s);
    EXPECT_EQ(phone->LabelTimer->text(), u"30"_s);
    EXPECT_EQ(phone->LabelTimer->TextColor(), QColor(0, 255, 0));
    EXPECT_EQ(phone->CallSecondsLeft(), 30);
    EXPECT_EQ(phone->FriendDivisor(), 1);
    EXPECT_TRUE(phone->FriendAnswer().isEmpty());
    EXPECT_FALSE(phone->TimerAutoClose->isActive());
    EXPECT_TRUE(phone->LabelDigit[5]->isEnabled());
    OneSecondOfGame();
    EXPECT_EQ(state.SecondsLeft, 59);

    // The next game: the number is still there and "*" calls it at once.
    Click(main->LabelBtnNewGame); // takes the money
    ASSERT_FALSE(state.GameRunning);
    StartGame();
    EXPECT_TRUE(main->LabelPromptTel->isEnabled());
    Click(main->LabelPromptTel);
    ASSERT_TRUE(phone->isVisible());
    EXPECT_EQ(phone->LabelDialog->text(), u"А кому сейчас будем звонить?"_s);
    EXPECT_EQ(phone->LabelNumber->text(), u"246802"_s);
    EXPECT_EQ(phone->LabelTimer->text(), u"30"_s);
    Click(phone->LabelStartNum);
    EXPECT_EQ(phone->LabelDialog->text(),
              FriendCall::CallMade(u"Тестер"_s, u"246802"_s, state.CurrentQuestion.Answers[1]));
}

TEST_F(LifelineGame, PhoneKeypadRulesAndTimeOut)
{
    StartGame();
    Click(main->LabelPromptTel);
    ASSERT_TRUE(phone->isVisible());

    // At most seven digits: the eighth only beeps.
    Dial(u"12345678"_s);
    EXPECT_EQ(phone->LabelNumber->text(), u"1234567"_s);
    EXPECT_EQ(platform.Beeps, 1);

    // Reset empties the number; four digits earn the reminder, nothing else.
    QTest::mousePress(phone->LabelReset, Qt::LeftButton);
    EXPECT_TRUE(phone->ImageReset->isHidden());
    QTest::mouseRelease(phone->LabelReset, Qt::LeftButton);
    EXPECT_FALSE(phone->ImageReset->isHidden());
    EXPECT_EQ(phone->LabelNumber->text(), QString());
    Dial(u"0000"_s);
    Click(phone->LabelStartNum);
    EXPECT_EQ(phone->LabelDialog->text(), FriendCall::DialReminder(u"Тестер"_s));
    EXPECT_TRUE(phone->Timer->Enabled());
    EXPECT_FALSE(phone->TimerAutoClose->isActive());
    EXPECT_TRUE(phone->LabelDigit[3]->isEnabled());

    // Three digits when the time runs out.
    Click(phone->LabelReset);
    Dial(u"123"_s);
    for (int second = 29; second >= 1; --second) {
        phone->TimerTimer();
        EXPECT_EQ(phone->LabelTimer->text(), QString::number(second));
        if (second == 20) {
            EXPECT_EQ(phone->LabelTimer->TextColor(), QColor(255, 255, 0));
            EXPECT_EQ(phone->LabelDialog->text(), FriendCall::Countdown(20, 3, u"Тестер"_s).Text);
        }
        if (second == 10) {
            EXPECT_EQ(phone->LabelTimer->TextColor(), QColor(255, 0, 0));
        }
    }
    EXPECT_TRUE(phone->Timer->Enabled());
    phone->TimerTimer();
    const QString timeUp = u"Тестер, вы же так хорошо начали... и плохо кончили! Время вышло..."_s;
    EXPECT_EQ(phone->LabelTimer->text(), u"0"_s);
    EXPECT_EQ(phone->LabelTimer->TextColor(), QColor(255, 0, 0));
    EXPECT_EQ(phone->LabelDialog->text(), timeUp);
    EXPECT_FALSE(phone->Timer->Enabled());
    EXPECT_TRUE(phone->TimerAutoClose->isActive());
    EXPECT_FALSE(phone->LabelStartNum->isEnabled());

    phone->TimerAutoCloseTimer();
    EXPECT_EQ(main->LabelDialog->text(), timeUp);
    EXPECT_TRUE(main->FormEnabled());
    EXPECT_EQ(phone->LabelNumber->text(), u"123"_s);
}

TEST_F(LifelineGame, PhoneTitleDragsAndClosingEndsTheProgram)
{
    StartGame();
    Click(main->LabelPromptTel);
    QTest::mousePress(phone->LabelTitle, Qt::LeftButton);
    QTest::mouseRelease(phone->LabelTitle, Qt::LeftButton);
    ASSERT_EQ(platform.Moves.size(), 1u);
    EXPECT_EQ(platform.Moves.front(), phone.get());

    phone->close();
    EXPECT_FALSE(phone->isVisible());
    EXPECT_FALSE(main->isVisible());
    EXPECT_FALSE(state.GameRunning);
    EXPECT_FALSE(phone->Timer->Enabled());
}

// With fifty-fifty used first, the hidden answers still get their shares.
TEST_F(LifelineGame, AudienceBarsGrowToTheVote)
{
    StartGame();
    Click(main->LabelPrompt50);
    Click(main->LabelPromptMan);
    ASSERT_TRUE(audience->isVisible());
    EXPECT_FALSE(main->FormEnabled());
    EXPECT_TRUE(audience->isEnabled());
    EXPECT_FALSE(main->LabelPromptMan->isEnabled());
    EXPECT_TRUE(audience->TimerAnimProc->Enabled());
    EXPECT_EQ(audience->TimerAnimProc->Interval(), 35u);

    const AudienceVote::Shares shares = audience->AudienceShares();
    EXPECT_EQ(std::accumulate(shares.begin() + 1, shares.end(), 0), 100);
    AudienceVote::ByPosition targets{};
    for (int position = 1; position <= 4; ++position)
        targets[position] = shares[state.AnswerOrder[position]];

    for (int tick = 1; tick <= 30; ++tick)
        audience->TimerAnimProcTimer();
    for (int position = 1; position <= 4; ++position)
        EXPECT_EQ(audience->Gauge[position]->Progress(), std::min(30, targets[position])) << position;
    OneSecondOfGame();
    EXPECT_EQ(state.SecondsLeft, 60);

    for (int tick = 31; tick <= 99; ++tick)
        audience->TimerAnimProcTimer();
    ASSERT_TRUE(audience->isVisible());
    for (int position = 1; position <= 4; ++position)
        EXPECT_EQ(audience->Gauge[position]->Progress(), targets[position]) << position;
    for (int i = 1; i <= 2; ++i) {
        const int hidden = state.FiftyFiftySlots[i];
        EXPECT_TRUE(main->LabelAnswer[hidden]->isHidden());
        EXPECT_EQ(audience->Gauge[hidden]->Progress(), shares[state.AnswerOrder[hidden]]);
    }

    audience->TimerAnimProcTimer();
    EXPECT_FALSE(audience->isVisible());
    EXPECT_TRUE(main->FormEnabled());
    EXPECT_EQ(main->LabelDialog->text(), AudienceVote::HostText(u"Тестер"_s, targets));
    for (int position = 1; position <= 4; ++position)
        EXPECT_EQ(audience->Gauge[position]->Progress(), 0);
    EXPECT_FALSE(audience->TimerAnimProc->Enabled());
    EXPECT_EQ(audience->AnimationTicks(), 0);
    OneSecondOfGame();
    EXPECT_EQ(state.SecondsLeft, 59);
}

TEST_F(LifelineGame, AudienceTitleDragsAndClosingEndsTheProgram)
{
    StartGame();
    Click(main->LabelPromptMan);
    QTest::mousePress(audience->LabelTitle, Qt::LeftButton);
    QTest::mouseRelease(audience->LabelTitle, Qt::LeftButton);
    ASSERT_EQ(platform.Moves.size(), 1u);
    EXPECT_EQ(platform.Moves.front(), audience.get());

    audience->close();
    EXPECT_FALSE(audience->isVisible());
    EXPECT_FALSE(main->isVisible());
    EXPECT_FALSE(state.GameRunning);
    EXPECT_FALSE(audience->TimerAnimProc->Enabled());
}

// The countdown runs on its own timer: a real second passes on screen.
TEST_F(LifelineGame, PhoneCountdownTicksByItself)
{
    StartGame();
    Click(main->LabelPromptTel);
    QElapsedTimer waited;
    waited.start();
    while (phone->CallSecondsLeft() == 30 && waited.elapsed() < 10000)
        QTest::qWait(50);
    EXPECT_EQ(phone->CallSecondsLeft(), 29);
    EXPECT_EQ(phone->LabelTimer->text(), u"29"_s);
    EXPECT_EQ(state.SecondsLeft, 60);
}

TEST_F(LifelineGame, PhoneKeypadFromTheKeyboard)
{
    StartGame();
    QTest::keyClick(main.get(), Qt::Key_F6);
    ASSERT_TRUE(phone->isVisible());
    QTest::keyClick(main.get(), Qt::Key_F6); // the main window is disabled: nothing
    for (const Qt::Key key : {Qt::Key_2, Qt::Key_4, Qt::Key_6})
        QTest::keyClick(phone.get(), key);
    QTest::keyClick(phone.get(), Qt::Key_8, Qt::KeypadModifier);
    EXPECT_EQ(phone->LabelNumber->text(), u"2468"_s);
    QTest::keyClick(phone.get(), Qt::Key_NumberSign);
    EXPECT_EQ(phone->LabelNumber->text(), QString());
    Dial(u"13579"_s);
    QTest::keyClick(phone.get(), Qt::Key_Asterisk);
    EXPECT_TRUE(phone->LabelDialog->text().contains(u"13579"_s));
}
