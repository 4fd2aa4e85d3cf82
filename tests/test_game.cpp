// SPDX-License-Identifier: GPL-3.0-or-later
// The course of a game, through the game object alone: every ending pays what
// the ladder says, marks the ladder, is announced exactly once and is recorded
// in the base the game was loaded from; the countdown runs from the clock and
// stands still while a lifeline's window is open; loads and records survive a
// missing file and the program closing in the middle of them.
#include "game.h"
#include "file_lock.h"
#include "game_counter.h"
#include "host_texts.h"
#include "prize_ladder.h"
#include "test_support.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

std::array<int, LevelCount> Full(int perLevel = 12)
{
    std::array<int, LevelCount> counts{};
    counts.fill(perLevel);
    return counts;
}

class GameCourse : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QDir(m_dir.path()).mkpath(u"QA"_s);
        Restart();
    }
    // A game as the program makes it at start, the player chosen.
    void Restart()
    {
        m_owned = std::make_unique<Game>(m_random, m_dir.path());
        m_owned->setClock([this] { return m_now; });
        m_owned->setPlayer(u"Ира"_s, u"Base.QA"_s);
    }

    Game &game() const { return *m_owned; }
    QString Path(const QString &relative) const { return m_dir.filePath(relative); }
    void WriteBase(const std::array<int, LevelCount> &counts = Full())
    {
        WriteFile(Path(u"QA/Base.QA"_s), Serialized(MakeBase(counts)));
    }
    // The saved row of the player, who is alone in the table among empty rows.
    BestTable SavedRow() const
    {
        const LeaderTable table = SavedLeaders();
        for (int row = 1; row <= 5; ++row) {
            if (table.Entries[row].Name == u"Ира"_s)
                return table.Entries[row];
        }
        ADD_FAILURE() << "no row of the player";
        return {};
    }
    LeaderTable SavedLeaders() const
    {
        QuestionBase saved;
        EXPECT_TRUE(LoadQuestionBase(Path(u"QA/Base.QA"_s), saved));
        return ParseLeaderLine(saved.LeaderLine).Table;
    }
    void Advance(qint64 ms)
    {
        m_now += ms;
        game().tick();
    }
    int WrongPosition() const { return game().rightPosition() % 4 + 1; }
    // Another copy holds the lock of the file at relative; it lets go a moment
    // after this copy says that it waits, through the event loop the wait keeps
    // running. Every busy text the game shows meanwhile goes to m_busySaid.
    void HoldLockUntilWaitedFor(const QString &relative)
    {
        m_held = std::make_unique<FileLock>(Path(relative));
        ASSERT_TRUE(m_held->TryLock());
        QObject::connect(&game(), &Game::busyChanged, &game(), [this](const QString &what) {
            m_busySaid << what;
            if (what.startsWith(u"Ожидание"_s))
                QTimer::singleShot(50, &game(), [this] { m_held.reset(); });
        });
    }
    QStringList m_busySaid;
    // One step of a course: R right, W wrong, T take the money, O the time
    // runs out, C the program closes, 5 fifty-fifty, P a phone call, A the
    // audience.
    void Act(char action)
    {
        switch (action) {
        case 'R':
            game().answer(game().rightPosition());
            break;
        case 'W':
            game().answer(WrongPosition());
            break;
        case 'T':
            game().newGameOrTakeMoney();
            break;
        case 'O':
            Advance(60'000);
            break;
        case 'C':
            game().close();
            break;
        case '5':
            game().useFiftyFifty();
            break;
        case 'P':
            game().startPhoneCall();
            game().callFriend(u"12345"_s);
            game().finishPhoneCall(u"Я думаю, это ответ A"_s);
            break;
        case 'A':
            game().startAudienceVote();
            game().finishAudienceVote({0, 40, 30, 20, 10});
            break;
        }
    }

    QTemporaryDir m_dir;
    SeededRandomSource m_random{7};
    qint64 m_now = 5000;
    std::unique_ptr<Game> m_owned;
    std::unique_ptr<FileLock> m_held;
};

TEST_F(GameCourse, EveryEndingPaysRecordsAndIsAnnouncedOnce)
{
    const struct
    {
        const char *actions;
        Game::Ending ending;
        qint32 winnings;
        int lastQuestion; // the ladder mark that changed last
        Game::Mark lastMark;
    } courses[] = {
        {"RRRRRRRRRRRRRRR", Game::Ending::Million, 1000000, 15, Game::Mark::Passed},
        {"RRRRRRW", Game::Ending::WrongAnswer, 1000, 7, Game::Mark::Lost},
        {"RRRRW", Game::Ending::WrongAnswer, 0, 5, Game::Mark::Lost},
        {"RRRRRRRRRRW", Game::Ending::WrongAnswer, 32000, 11, Game::Mark::Lost},
        {"RRRRRRRRRRRT", Game::Ending::TookMoney, 64000, 12, Game::Mark::Current},
        {"T", Game::Ending::TookMoney, 0, 1, Game::Mark::Current},
        {"RRO", Game::Ending::TimeOut, 200, 3, Game::Mark::Current},
        {"RRRC", Game::Ending::Closed, 300, 4, Game::Mark::Current},
        {"5PARW", Game::Ending::WrongAnswer, 0, 2, Game::Mark::Lost},
    };
    int games = 0;
    for (const auto &course : courses) {
        SCOPED_TRACE(course.actions);
        WriteBase();
        QSignalSpy ended(&game(), &Game::gameEnded);
        QSignalSpy marks(&game(), &Game::ladderMarked);
        game().newGameOrTakeMoney();
        ASSERT_TRUE(game().isRunning());
        for (const char *a = course.actions; *a; ++a)
            Act(*a);
        // Whatever comes after the end changes nothing.
        for (char after : {'R', 'W', '5', 'O'})
            Act(after);

        EXPECT_FALSE(game().isRunning());
        ASSERT_EQ(ended.count(), 1);
        EXPECT_EQ(ended[0][0].value<Game::Ending>(), course.ending);
        EXPECT_EQ(ended[0][1].toInt(), course.winnings);
        ASSERT_FALSE(marks.isEmpty());
        EXPECT_EQ(marks.last()[0].toInt(), course.lastQuestion);
        EXPECT_EQ(marks.last()[1].value<Game::Mark>(), course.lastMark);

        EXPECT_EQ(SavedLeaders().GamesPlayed, 1);
        // A game that won nothing does not displace the empty rows before it.
        if (course.winnings > 0) {
            EXPECT_EQ(SavedRow().Score, PrizeLadder::ScoreForWinnings(course.winnings));
        }
        EXPECT_EQ(GameCounter::Read(Path(u"Kvizarion.cou"_s)), ++games);
        Restart();
    }
}

TEST_F(GameCourse, CountdownRunsFromTheClockAndStandsStillDuringALifeline)
{
    WriteBase();
    QSignalSpy host(&game(), &Game::hostSays);
    QSignalSpy clock(&game(), &Game::clockChanged);
    game().newGameOrTakeMoney();
    game().answer(game().rightPosition()); // 100 won: the game gets its row
    // Ticks come late and unevenly; the countdown and the clock follow the clock.
    for (int i = 0; i < 156; ++i)
        Advance(250);
    EXPECT_EQ(game().secondsLeft(), 21);
    EXPECT_EQ(clock.last()[0].toString(), u"0:39.0"_s);

    game().startPhoneCall();
    Advance(300'000);
    EXPECT_EQ(game().secondsLeft(), 21);
    EXPECT_EQ(clock.last()[0].toString(), u"5:39.0"_s);
    game().answer(game().rightPosition()); // the main window is out of reach meanwhile
    EXPECT_EQ(game().currentQuestion(), 2);
    game().finishPhoneCall(u"Друг молчит"_s);
    EXPECT_EQ(host.last()[0].toString(), u"Друг молчит"_s);

    Advance(1000);
    EXPECT_EQ(game().secondsLeft(), 20);
    EXPECT_EQ(host.last()[0].toString(), HostTexts::TwentySecondsLeft(u"Ира"_s));
    QSignalSpy ended(&game(), &Game::gameEnded);
    Advance(19'999);
    EXPECT_TRUE(game().isRunning());
    Advance(1);
    ASSERT_EQ(ended.count(), 1);
    EXPECT_EQ(ended[0][0].value<Game::Ending>(), Game::Ending::TimeOut);
    EXPECT_EQ(ended[0][2].toInt(), 3600); // six minutes, in tenths
    EXPECT_EQ(SavedRow().Time, 3600);
    int warnings = 0;
    for (const auto &said : host)
        warnings += said[0].toString() == HostTexts::TwentySecondsLeft(u"Ира"_s) ? 1 : 0;
    EXPECT_EQ(warnings, 1);
}

TEST_F(GameCourse, LifelinesServeOnceAndFiftyFiftyKeepsTheRightAnswer)
{
    WriteBase();
    for (int round = 0; round < 20; ++round) {
        QSignalSpy removed(&game(), &Game::answersRemoved);
        QSignalSpy calls(&game(), &Game::phoneCallStarted);
        QSignalSpy friendWords(&game(), &Game::friendAnswered);
        QSignalSpy votes(&game(), &Game::audienceVoteStarted);
        game().newGameOrTakeMoney();
        game().useFiftyFifty();
        game().useFiftyFifty();
        ASSERT_EQ(removed.count(), 1);
        const int first = removed[0][0].toInt(), second = removed[0][1].toInt();
        EXPECT_NE(first, second);
        for (int p : {first, second}) {
            EXPECT_TRUE(p >= 1 && p <= 4);
            EXPECT_NE(p, game().rightPosition());
        }

        game().startPhoneCall();
        game().callFriend(u"1234"_s); // too short: no call
        game().callFriend(u"1234567"_s);
        game().finishPhoneCall({});
        game().startPhoneCall();
        EXPECT_EQ(calls.count(), 1);
        ASSERT_EQ(friendWords.count(), 1);
        EXPECT_TRUE(friendWords[0][0].toString().startsWith(u"Ира"_s));

        game().startAudienceVote();
        ASSERT_EQ(votes.count(), 1);
        const auto targets = votes[0][0].value<AudienceVote::ByPosition>();
        EXPECT_EQ(targets[1] + targets[2] + targets[3] + targets[4], 100);
        game().finishAudienceVote(targets);
        game().startAudienceVote();
        EXPECT_EQ(votes.count(), 1);
        for (auto lifeline : {Game::Lifeline::FiftyFifty, Game::Lifeline::Phone, Game::Lifeline::Audience})
            EXPECT_TRUE(game().isLifelineUsed(lifeline));
        game().takeMoney();
    }
}

TEST_F(GameCourse, TheAskedQuestionGoesToTheBackOfItsLevelInTheFileItWasLoadedFrom)
{
    WriteBase();
    WriteFile(Path(u"QA/Other.QA"_s), "not a base at all");
    QSignalSpy shown(&game(), &Game::questionShown);
    game().newGameOrTakeMoney();
    // Choosing another player or base waits for the game's end.
    game().setPlayer(u"Оля"_s, u"Other.QA"_s);
    EXPECT_EQ(game().baseFileName(), u"Base.QA"_s);
    const QString asked = shown.last()[0].value<ShownQuestion>().Text;
    game().answer(WrongPosition());

    EXPECT_EQ(ReadFile(Path(u"QA/Other.QA"_s)), QByteArray("not a base at all"));
    QuestionBase saved;
    ASSERT_TRUE(LoadQuestionBase(Path(u"QA/Base.QA"_s), saved));
    EXPECT_EQ(saved.LevelPools[1].At(12).Question, asked);
    EXPECT_EQ(saved.LevelPools[1].Size(), 12);
}

TEST_F(GameCourse, ABaseThatCannotBePlayedStartsNoGameButCounts)
{
    QSignalSpy host(&game(), &Game::hostSays);
    QSignalSpy counted(&game(), &Game::gamesCounted);
    QSignalSpy busy(&game(), &Game::busyChanged);
    game().newGameOrTakeMoney(); // no base at all
    EXPECT_FALSE(game().isRunning());
    EXPECT_EQ(host.last()[0].toString(), HostTexts::BaseLoadFailed(u"Ира"_s));
    EXPECT_EQ(counted.last()[0].toLongLong(), 1);
    EXPECT_EQ(busy.last()[0].toString(), QString());

    auto counts = Full();
    counts[8] = 0;
    WriteBase(counts);
    game().newGameOrTakeMoney();
    EXPECT_FALSE(game().isRunning());
    EXPECT_EQ(host.last()[0].toString(), HostTexts::EmptyLevel(u"Ира"_s, 9));
    EXPECT_EQ(counted.last()[0].toLongLong(), 2);
    EXPECT_FALSE(game().isBusy());
}

TEST_F(GameCourse, ABaseGoneAtTheEndIsReportedAndTheGameStillEndsOnce)
{
    WriteBase();
    QSignalSpy notRecorded(&game(), &Game::gameNotRecorded);
    QSignalSpy ended(&game(), &Game::gameEnded);
    game().newGameOrTakeMoney();
    QFile::remove(Path(u"QA/Base.QA"_s));
    game().answer(WrongPosition());
    EXPECT_EQ(ended.count(), 1);
    ASSERT_EQ(notRecorded.count(), 1);
    EXPECT_EQ(notRecorded[0][0].toString(), u"Base.QA"_s);
    EXPECT_FALSE(notRecorded[0][1].toString().isEmpty());
    EXPECT_FALSE(game().isBusy());
    EXPECT_FALSE(QFile::exists(Path(u"QA/Base.QA"_s)));
}

TEST_F(GameCourse, AReadOnlyBaseIsPlayedButNeverRewrittenAndThePlayerIsToldOnce)
{
    WriteBase();
    const QString path = Path(u"QA/Base.QA"_s);
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    const QByteArray before = ReadFile(path);
    QSignalSpy notRecorded(&game(), &Game::gameNotRecorded);
    QSignalSpy ended(&game(), &Game::gameEnded);
    for (int g = 1; g <= 2; ++g) {
        game().newGameOrTakeMoney();
        ASSERT_TRUE(game().isRunning());
        game().answer(WrongPosition());
    }
    EXPECT_EQ(ended.count(), 2);
    ASSERT_EQ(notRecorded.count(), 1);
    EXPECT_EQ(notRecorded[0][0].toString(), u"Base.QA"_s);
    EXPECT_EQ(notRecorded[0][1].toString(), u"файл защищён от записи"_s);
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_FALSE(game().isBusy());
}

TEST_F(GameCourse, ClosingDuringTheLoadOrTheRecordLosesNothing)
{
    WriteBase();
    const QByteArray before = ReadFile(Path(u"QA/Base.QA"_s));
    // The program closes while the load lets pending events run.
    auto closeOnce = std::make_shared<QMetaObject::Connection>();
    *closeOnce = QObject::connect(&game(), &Game::progressChanged, &game(), [&, closeOnce] {
        QObject::disconnect(*closeOnce);
        game().close();
    });
    QSignalSpy ended(&game(), &Game::gameEnded);
    game().newGameOrTakeMoney();
    EXPECT_FALSE(game().isRunning());
    EXPECT_EQ(ended.count(), 0);
    EXPECT_EQ(ReadFile(Path(u"QA/Base.QA"_s)), before);
    EXPECT_EQ(GameCounter::Read(Path(u"Kvizarion.cou"_s)), 1);

    Game again(m_random, m_dir.path());
    QSignalSpy shown(&again, &Game::questionShown);
    again.newGameOrTakeMoney();
    for (int i = 0; i < 4; ++i)
        again.answer(again.rightPosition());
    const QString asked = shown.last()[0].value<ShownQuestion>().Text;
    QObject::connect(&again, &Game::busyChanged, &again, [&again](const QString &what) {
        if (!what.isEmpty())
            again.close();
    });
    QSignalSpy againEnded(&again, &Game::gameEnded);
    again.answer(again.rightPosition() % 4 + 1);
    EXPECT_EQ(againEnded.count(), 1);
    QuestionBase saved;
    ASSERT_TRUE(LoadQuestionBase(Path(u"QA/Base.QA"_s), saved));
    EXPECT_EQ(ParseLeaderLine(saved.LeaderLine).Table.GamesPlayed, 1);
    EXPECT_EQ(saved.LevelPools[5].At(saved.LevelPools[5].Size()).Question, asked);
}

} // namespace

TEST_F(GameCourse, ARecordWaitsForAnotherCopyWithTheWindowLive)
{
    WriteBase();
    game().newGameOrTakeMoney();
    // Another copy writes the base when this game ends.
    HoldLockUntilWaitedFor(u"QA/Base.QA"_s);
    QSignalSpy notRecorded(&game(), &Game::gameNotRecorded);
    game().answer(WrongPosition());
    EXPECT_EQ(m_busySaid, (QStringList{u"Запись в вопросную базу..."_s, u"Ожидание другой копии игры..."_s,
                                 u"Запись в вопросную базу..."_s, QString()}));
    EXPECT_EQ(notRecorded.count(), 0);
    EXPECT_EQ(SavedLeaders().GamesPlayed, 1);
}

TEST_F(GameCourse, CountingAGameWaitsForAnotherCopyWithTheWindowLive)
{
    WriteBase();
    // Another copy holds the counter while this one starts a game; the count is kept.
    HoldLockUntilWaitedFor(u"Kvizarion.cou"_s);
    QSignalSpy notStored(&game(), &Game::counterNotStored);
    game().newGameOrTakeMoney();
    EXPECT_TRUE(m_busySaid.contains(u"Ожидание другой копии игры..."_s)) << m_busySaid.join(u'|').toStdString();
    EXPECT_EQ(notStored.count(), 0);
    EXPECT_EQ(GameCounter::Read(Path(u"Kvizarion.cou"_s)), 1);
}
