// SPDX-License-Identifier: GPL-3.0-or-later
// Recording a finished game: the base is re-read under its lock; when it is
// what the game loaded, the game's copy is written; when it changed meanwhile
// (rebuilt by its author, or another copy of the game recorded a game), only
// this game's changes go onto the file as it is now. Two copies recording at
// once never lose each other's updates.
#include "file_lock.h"
#include "game_counter.h"
#include "game_record.h"
#include "question_draw.h"
#include "test_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

class GameRecordTest : public ::testing::Test
{
protected:
    QString Path() const { return m_dir.filePath(u"Base.QA"_s); }

    // Loads the base as the game does and plays: asks the first question of
    // each given level, moving it to the back of its pool.
    PlayedGame Play(QuestionBase &copy, std::initializer_list<int> levels, const QString &player, qint32 score)
    {
        const QByteArray bytes = ReadFile(Path());
        EXPECT_TRUE(ParseQuestionBase(bytes, copy));
        PlayedGame game{BaseDigest(bytes), {}, {player, score, 100}};
        for (int level : levels) {
            game.Asked.append({level, copy.LevelPools[level].At(1)});
            copy.LevelPools[level].MoveToBack(1, copy.LevelQuestionCount[level]);
        }
        return game;
    }
    QuestionBase Saved() const
    {
        QuestionBase saved;
        EXPECT_TRUE(LoadQuestionBase(Path(), saved));
        return saved;
    }
    // Records game, when what it wrote does not matter (on a copy of the
    // game's base, which a record may replace).
    FileResult Record(QuestionBase played, const PlayedGame &game) const
    {
        RecordedGame recorded;
        return RecordGame(Path(), played, game, recorded);
    }
    static QString First(const QuestionBase &base, int level) { return base.LevelPools[level].At(1).Question; }
    static QString Last(const QuestionBase &base, int level)
    {
        return base.LevelPools[level].At(base.LevelQuestionCount[level]).Question;
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(GameRecordTest, AnUnchangedFileGetsTheGamesCopy)
{
    WriteFile(Path(), Serialized(MakeBase({3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3})));
    QuestionBase copy;
    const PlayedGame game = Play(copy, {1, 2}, u"Аня"_s, 2);
    LeaderTable seen;
    RecordedGame recorded;
    const FileResult result = RecordGame(Path(), copy, game, recorded, [&](const LeaderTable &t) { seen = t; });
    ASSERT_TRUE(result) << result.Reason.toStdString();
    EXPECT_FALSE(recorded.Merged);
    EXPECT_EQ(seen.Entries, recorded.Leaders.Entries); // shown before the file is written
    EXPECT_EQ(recorded.Leaders.Entries[1].Name, u"Аня"_s);
    EXPECT_EQ(recorded.Leaders.GamesPlayed, 1);
    QuestionBase saved = Saved();
    EXPECT_EQ(saved.LeaderLine, LeaderLine(recorded.Leaders));
    saved.LeaderLine = copy.LeaderLine;
    EXPECT_EQ(Serialized(saved), Serialized(copy));
}

TEST_F(GameRecordTest, ABaseRebuiltDuringTheGameKeepsItsNewQuestions)
{
    WriteFile(Path(), Serialized(MakeBase({3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3})));
    QuestionBase copy;
    const PlayedGame game = Play(copy, {1, 2}, u"Аня"_s, 2);

    // The author rebuilds the base: level 1 gets a new question in front, level
    // 2 loses the question the game asked, and the title changes.
    QuestionBase rebuilt = MakeBase({3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3});
    rebuilt.TitleLine = TextCodec::EncodeText(u"Новое издание"_s).value();
    rebuilt.LevelPools[1].Insert(1, MakeQuestion(u"Новый вопрос"_s));
    rebuilt.LevelQuestionCount[1] = 4;
    rebuilt.LevelPools[2].Remove(1);
    rebuilt.LevelQuestionCount[2] = 2;
    WriteFile(Path(), Serialized(rebuilt));

    RecordedGame recorded;
    const FileResult result = RecordGame(Path(), copy, game, recorded);
    ASSERT_TRUE(result) << result.Reason.toStdString();
    EXPECT_TRUE(recorded.Merged);
    const QuestionBase saved = Saved();
    EXPECT_EQ(saved.Title(), u"Новое издание"_s);
    EXPECT_EQ(saved.LevelQuestionCount[1], 4);
    EXPECT_EQ(First(saved, 1), u"Новый вопрос"_s);
    EXPECT_EQ(Last(saved, 1), u"L1 Q1"_s); // asked, still there: to the back
    EXPECT_EQ(saved.LevelQuestionCount[2], 2);
    EXPECT_EQ(First(saved, 2), u"L2 Q2"_s); // asked, gone: nothing to move
    EXPECT_EQ(Last(saved, 3), u"L3 Q3"_s);
}

TEST_F(GameRecordTest, TwoCopiesEndingGamesKeepBothRotationsAndBothRows)
{
    WriteFile(Path(), Serialized(MakeBase({3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3})));
    QuestionBase first, second;
    const PlayedGame a = Play(first, {1}, u"Аня"_s, 1);
    const PlayedGame b = Play(second, {2, 3}, u"Борис"_s, 2);
    ASSERT_TRUE(Record(first, a));
    RecordedGame recorded;
    ASSERT_TRUE(RecordGame(Path(), second, b, recorded));
    EXPECT_TRUE(recorded.Merged);
    const QuestionBase saved = Saved();
    EXPECT_EQ(Last(saved, 1), u"L1 Q1"_s);
    EXPECT_EQ(Last(saved, 2), u"L2 Q1"_s);
    EXPECT_EQ(Last(saved, 3), u"L3 Q1"_s);
    EXPECT_EQ(recorded.Leaders.GamesPlayed, 2);
    EXPECT_EQ(recorded.Leaders.Entries[1].Name, u"Борис"_s);
    EXPECT_EQ(recorded.Leaders.Entries[2].Name, u"Аня"_s);
}

TEST_F(GameRecordTest, AFileThatBecameUnreadableIsLeftAsItIs)
{
    WriteFile(Path(), Serialized(MakeBase({3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3})));
    QuestionBase copy;
    const PlayedGame game = Play(copy, {1}, u"Аня"_s, 1);
    WriteFile(Path(), "half a base\r\n");
    bool leadersShown = false;
    RecordedGame recorded;
    const FileResult result =
        RecordGame(Path(), copy, game, recorded, [&](const LeaderTable &) { leadersShown = true; });
    EXPECT_EQ(result.Failure, FileFailure::EndsEarly);
    EXPECT_EQ(result.Line, 2); // the leader table's line is missing
    EXPECT_FALSE(leadersShown);
    EXPECT_EQ(ReadFile(Path()), QByteArray("half a base\r\n"));
    QFile::remove(Path());
    EXPECT_EQ(Record(copy, game).Failure, FileFailure::Open);
    EXPECT_FALSE(QFile::exists(Path()));
}

TEST_F(GameRecordTest, LinesTheCountsDoNotReachAreKept)
{
    // The counts promise three questions a level, the file holds ten more lines
    // after them: a game (unchanged file) and a merge (changed file) both
    // write them back whole.
    QByteArray extra;
    for (int i = 0; i < 10; ++i)
        extra += Enc("Unread ") + QByteArray::number(i) + "\r\n";
    WriteFile(Path(), Serialized(MakeBase({3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3})) + extra);
    for (const bool changed : {false, true}) {
        QuestionBase copy;
        const PlayedGame game = Play(copy, {1}, u"Аня"_s, 1);
        if (changed)
            WriteFile(Path(), ReadFile(Path()) + "\r\n");
        RecordedGame recorded;
        ASSERT_TRUE(RecordGame(Path(), copy, game, recorded));
        EXPECT_EQ(recorded.Merged, changed);
        EXPECT_TRUE(ReadFile(Path()).endsWith(changed ? extra + "\r\n" : extra)) << changed;
        EXPECT_EQ(Saved().TotalQuestions(), 45);
    }
}

TEST_F(GameRecordTest, TwoProcessesRecordingAtOnceLoseNothing)
{
    constexpr int Games = 15;
    WriteFile(Path(), Serialized(MakeBase({3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3})));
    const QString counter = m_dir.filePath(u"Kvizarion.cou"_s);
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = ::fork();
        ASSERT_GE(children[c], 0);
        if (children[c] == 0) {
            bool ok = true;
            for (int g = 0; g < Games; ++g) {
                QuestionBase copy;
                const PlayedGame game = Play(copy, {c + 1}, c == 0 ? u"Аня"_s : u"Борис"_s, g % 16);
                qint32 count = 0;
                ok = Record(copy, game) && GameCounter::Increment(counter, count) && ok;
            }
            ::_exit(ok ? 0 : 1);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const QuestionBase saved = Saved();
    EXPECT_EQ(ParseLeaderLine(saved.LeaderLine).Table.GamesPlayed, 2 * Games);
    EXPECT_EQ(GameCounter::Read(counter), 2 * Games);
    // Each process asked the front of its own level every game: 15 moves of a
    // 3-question pool bring it back to where it started.
    EXPECT_EQ(First(saved, 1), u"L1 Q1"_s);
    EXPECT_EQ(First(saved, 2), u"L2 Q1"_s);
}

TEST_F(GameRecordTest, KilledAtAnyMomentTheBaseIsTheOldOrTheNewFileWhole)
{
    // About 2 000 questions, as a real base.
    std::array<int, LevelCount> perLevel{};
    perLevel.fill(134);
    const QByteArray old = Serialized(MakeBase(perLevel));
    WriteFile(Path(), old);
    QuestionBase copy;
    const PlayedGame game = Play(copy, {1, 2, 3, 4, 5}, u"Аня"_s, 5);

    // What a finished record writes, and how long it takes.
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(Record(copy, game));
    const qint64 recordNs = std::max<qint64>(clock.nsecsElapsed(), 1'000'000);
    const QByteArray recorded = ReadFile(Path());
    ASSERT_NE(recorded, old);

    constexpr int Trials = 50;
    int sawOld = 0, sawNew = 0;
    QRandomGenerator random(20261213);
    for (int t = 0; t < Trials; ++t) {
        WriteFile(Path(), old);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            ::_exit(Record(copy, game) ? 0 : 1);
        // Anywhere from before the child starts to a little after it would end.
        const qint64 delayNs = random.bounded(recordNs * 3 / 2);
        ::usleep(useconds_t(delayNs / 1000));
        ::kill(child, SIGKILL);
        ASSERT_EQ(::waitpid(child, nullptr, 0), child);
        const QByteArray now = ReadFile(Path());
        ASSERT_TRUE(now == old || now == recorded) << "trial " << t << ": " << now.size() << " bytes";
        (now == old ? sawOld : sawNew)++;
        // A killed record leaves at most a hidden temporary file (never listed
        // as a base) and its lock files, which a later copy takes as stale after
        // a while; each trial starts clean instead of waiting for that.
        for (const QString &name : QDir(m_dir.path()).entryList({u".Base.QA.*"_s, u"Base.QA.lock*"_s},
                                                                QDir::Files | QDir::Hidden))
            QFile::remove(m_dir.filePath(name));
    }
    std::printf("kill trials: %d, old file whole: %d, new file whole: %d, record takes %.1f ms\n", Trials, sawOld,
                sawNew, double(recordNs) / 1e6);
    EXPECT_EQ(sawOld + sawNew, Trials);

    // After the kills a record goes through as before.
    WriteFile(Path(), old);
    EXPECT_TRUE(Record(copy, game));
    EXPECT_EQ(ReadFile(Path()), recorded);
}

// The lock between copies of the game: what a copy leaves behind never blocks
// another, what no copy can take is named with its path at once, and a copy
// that holds it is waited for without blocking the caller's loop.
TEST_F(GameRecordTest, LockFilesLeftBehindAreTakenAndUnusableOnesAreNamed)
{
    const QString lock = Path() + u".lock"_s;
    const QByteArray lockName = QFile::encodeName(lock);
    const QString outside = m_dir.filePath(u"elsewhere"_s);
    const struct {
        const char *what;
        std::function<void()> make;
        FileFailure expected;
    } cases[] = {
        {"an empty lock file", [&] { WriteFile(lock, {}); }, FileFailure::None},
        {"another host's lock file", [&] { WriteFile(lock, "4242\nother-host\nkvizarion\n"); }, FileFailure::None},
        {"a folder", [&] { QDir().mkdir(lock); }, FileFailure::NotRegular},
        {"a link", [&] { QFile::link(outside, lock); }, FileFailure::NotRegular},
        {"a FIFO", [&] { ::mkfifo(lockName.constData(), 0644); }, FileFailure::NotRegular},
    };
    for (const auto &c : cases) {
        QFile::remove(lock);
        QDir().rmdir(lock);
        c.make();
        FileLock taken(Path());
        const FileResult r = taken.TryLock();
        EXPECT_EQ(r.Failure, c.expected) << c.what << ": " << r.Reason.toStdString();
        EXPECT_EQ(FileLock::IsUnusable(Path()), c.expected != FileFailure::None) << c.what;
        if (!r) {
            EXPECT_TRUE(r.Reason.contains(lock)) << c.what << ": " << r.Reason.toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(outside)) << c.what; // never created through the link
    }
}

TEST_F(GameRecordTest, ALockIsWaitedForAndFreedWhenItsHolderDies)
{
    FileLock held(Path());
    ASSERT_TRUE(held.TryLock());
    FileLock other(Path());
    EXPECT_EQ(other.TryLock().Failure, FileFailure::Locked);
    // Waiting runs the caller's step between attempts, and ends with the time.
    int steps = 0;
    EXPECT_EQ(other.Lock(100, [&] { ++steps; }).Failure, FileFailure::Locked);
    EXPECT_GT(steps, 0);
    // Taken as soon as the holder lets go.
    steps = 0;
    EXPECT_TRUE(other.Lock(60000, [&] {
        if (++steps == 3)
            held.Unlock();
    }));
    EXPECT_EQ(steps, 3);
    other.Unlock();

    // A holder killed while holding it leaves a lock file that is taken at once.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FileLock dying(Path());
        ::_exit(dying.Lock(60000) ? (::pause(), 0) : 1);
    }
    FileLock waiting(Path());
    while (waiting.TryLock().Failure == FileFailure::None) { // until the child holds it
        waiting.Unlock();
        ::usleep(1000);
    }
    ::kill(child, SIGKILL);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    EXPECT_TRUE(waiting.TryLock());
}

TEST_F(GameRecordTest, ARecordWaitsForTheOtherCopyOrSaysWhyNot)
{
    WriteFile(Path(), Serialized(MakeBase({3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3})));
    QuestionBase copy;
    const PlayedGame game = Play(copy, {1}, u"Аня"_s, 1);
    const QByteArray before = ReadFile(Path());

    // Another copy holds the lock, and lets it go while this one waits.
    auto held = std::make_unique<FileLock>(Path());
    ASSERT_TRUE(held->TryLock());
    RecordedGame recorded;
    int waits = 0;
    const FileResult r = RecordGame(Path(), copy, game, recorded, {}, {}, [&] {
        if (++waits == 2)
            held.reset();
    });
    ASSERT_TRUE(r) << r.Reason.toStdString();
    EXPECT_EQ(waits, 2);
    EXPECT_EQ(Last(Saved(), 1), u"L1 Q1"_s);

    // A folder where the lock belongs: refused at once, the base untouched.
    const QByteArray written = ReadFile(Path());
    QFile::remove(Path() + u".lock"_s); // the lock file stays after use
    ASSERT_TRUE(QDir().mkdir(Path() + u".lock"_s));
    waits = 0;
    const FileResult refused = RecordGame(Path(), copy, game, recorded, {}, {}, [&] { ++waits; });
    EXPECT_EQ(refused.Failure, FileFailure::NotRegular);
    EXPECT_TRUE(refused.Reason.contains(Path() + u".lock"_s)) << refused.Reason.toStdString();
    EXPECT_EQ(waits, 0);
    EXPECT_EQ(ReadFile(Path()), written);
    EXPECT_NE(written, before);
}
