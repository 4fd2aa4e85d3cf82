// SPDX-License-Identifier: GPL-3.0-or-later
// The rules a game is played by: the ladder and its guaranteed sums, the host's
// texts, the game clock and countdown, the leader table and the game counter.
#include "game_clock.h"
#include "game_counter.h"
#include "host_texts.h"
#include "leader_table.h"
#include "prize_ladder.h"
#include "test_support.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;

TEST(PrizeLadder, GuaranteedSumsAndStages)
{
    const struct { int question; qint32 wrongPays; int stage; } cases[] = {
        {1, 0, 1}, {4, 0, 1}, {5, 0, 2}, {6, 1000, 2}, {9, 1000, 2}, {10, 1000, 3}, {11, 32000, 3}, {15, 32000, 3},
    };
    for (const auto &c : cases) {
        // Before answering question k the player holds the value of question k - 1.
        EXPECT_EQ(PrizeLadder::GuaranteedSum(PrizeLadder::Values[c.question - 1]), c.wrongPays) << c.question;
        EXPECT_EQ(PrizeLadder::DifficultyStage(c.question), c.stage) << c.question;
    }
    EXPECT_EQ(PrizeLadder::Values[12], 125000);
    EXPECT_EQ(PrizeLadder::ScoreForWinnings(64000), 11);
    EXPECT_EQ(PrizeLadder::ScoreForWinnings(1234), 0);
    EXPECT_EQ(PrizeLadder::AmountForScore(15), 1000000);
    EXPECT_EQ(PrizeLadder::AmountForScore(99), 1000000);
}

TEST(HostTexts, TextsAsSpoken)
{
    const QString name20 = u"Александра Васильева"_s;
    ASSERT_EQ(name20.size(), 20);
    EXPECT_EQ(HostTexts::ForLevel(4, name20).size(), 215);
    EXPECT_TRUE(HostTexts::ForLevel(1, u"Ира"_s).startsWith(u"Ну что, Ира, приступим"_s));
    EXPECT_TRUE(HostTexts::ForLevel(9, u"Ира"_s).startsWith(u"Становится немного горячо! Ира, теперь"_s));
    EXPECT_TRUE(HostTexts::ForLevel(16, u"Ира"_s).endsWith(u"\"Что вы с ним собираетесь делать?\"."_s));
    EXPECT_TRUE(HostTexts::ForLevel(0, u"Ира"_s).isEmpty());
    EXPECT_TRUE(HostTexts::ForLevel(17, u"Ира"_s).isEmpty());

    EXPECT_EQ(HostTexts::WrongAnswer(u"Ира"_s, 7, u"Дунай"_s, u"Волга"_s, 1000),
              u"Ира, на 7 вопросе вы ответили Дунай. К сожалению это был неверный ответ, а правильный ответ это Волга. "
              "Ваш выигрыш составил 1000 рублей. Да не расстраивайтесь, а попробуйте еще раз приступить к штурму миллиона!"_s);
    EXPECT_EQ(HostTexts::TimeOut(u"Ира"_s, u"Волга"_s, 64000),
              u"Ира, ваше время истекло! Вы так и не решились ответить на какой-либо из ответов, а верный ответ был Волга "
              "Ваш выигрыш составил 64000 рублей!"_s);
    EXPECT_TRUE(HostTexts::TakeMoney(u"Ира"_s, 1, u"Волга"_s, 0).startsWith(u"Ира, на 1 вопросе вы прекратили игру"_s));
    // No address the player could not reach.
    const QString loadFailed = HostTexts::BaseLoadFailed(u"Ира"_s);
    EXPECT_TRUE(loadFailed.startsWith(u"Ира, по необъяснимой причине"_s));
    EXPECT_FALSE(loadFailed.contains(u"http"_s) || loadFailed.contains(u"сайт"_s)) << loadFailed.toStdString();
}

TEST(GameClock, FormatAndCountdown)
{
    const struct { qint32 tenths; const char *text; } formats[] = {
        {0, "0:00.0"}, {1, "0:00.1"}, {95, "0:09.5"}, {600, "1:00.0"}, {650, "1:05.0"}, {1234, "2:03.4"},
        {7203, "12:00.3"}, {6000, "10:00.0"}, {60000, "100:00.0"},
    };
    for (const auto &f : formats)
        EXPECT_EQ(GameClock::Format(f.tenths), QLatin1StringView(f.text)) << f.tenths;

    // The countdown from the thinking time: a second counts once it is whole;
    // lime down to 41, yellow from 40, red from 20; never below zero.
    const struct { qint64 ms; int left; GameClock::Colour colour; } steps[] = {
        {0, 60, GameClock::Colour::Lime},       {999, 60, GameClock::Colour::Lime},
        {1000, 59, GameClock::Colour::Lime},    {19'999, 41, GameClock::Colour::Lime},
        {20'000, 40, GameClock::Colour::Yellow}, {39'000, 21, GameClock::Colour::Yellow},
        {40'000, 20, GameClock::Colour::Red},   {59'999, 1, GameClock::Colour::Red},
        {60'000, 0, GameClock::Colour::Red},    {3'600'000, 0, GameClock::Colour::Red},
        {-5, 60, GameClock::Colour::Lime},
    };
    for (const auto &s : steps) {
        EXPECT_EQ(GameClock::SecondsLeft(s.ms), s.left) << s.ms;
        EXPECT_EQ(GameClock::ColourFor(GameClock::SecondsLeft(s.ms)), s.colour) << s.ms;
    }
    // The game's time in tenths, held within what a leader table stores.
    EXPECT_EQ(GameClock::Tenths(0), 0);
    EXPECT_EQ(GameClock::Tenths(1234), 12);
    EXPECT_EQ(GameClock::Tenths(qint64(1) << 40), std::numeric_limits<qint32>::max());
}

TEST(LeaderTable, InsertAndSort)
{
    const auto table = [](std::initializer_list<BestTable> rows) {
        LeaderTable t;
        int i = 1;
        for (const BestTable &row : rows)
            t.Entries[i++] = row;
        return t;
    };
    const auto names = [](const LeaderTable &t) {
        QStringList n;
        for (int i = 1; i <= 5; ++i)
            n << t.Entries[i].Name;
        return n;
    };
    struct Case
    {
        const char *what;
        LeaderTable before;
        BestTable result;
        QStringList after;
    };
    const Case cases[] = {
        {"zero on an empty table is not entered", LeaderTable{}, {u"new"_s, 0, 0}, {u""_s, u""_s, u""_s, u""_s, u""_s}},
        {"equal score, smaller time ranks higher",
         table({{u"a"_s, 10, 500}, {u"b"_s, 5, 100}}), {u"new"_s, 10, 400}, {u"new"_s, u"a"_s, u"b"_s, u""_s, u""_s}},
        {"equal score and time: the older stays in front",
         table({{u"a"_s, 10, 500}, {u"b"_s, 5, 100}}), {u"new"_s, 10, 500}, {u"a"_s, u"new"_s, u"b"_s, u""_s, u""_s}},
        {"best result moves everyone down and drops the fifth",
         table({{u"a"_s, 9, 1}, {u"b"_s, 8, 1}, {u"c"_s, 7, 1}, {u"d"_s, 6, 1}, {u"e"_s, 5, 1}}), {u"new"_s, 15, 9999},
         {u"new"_s, u"a"_s, u"b"_s, u"c"_s, u"d"_s}},
        {"worse than all five is dropped",
         table({{u"a"_s, 9, 1}, {u"b"_s, 8, 1}, {u"c"_s, 7, 1}, {u"d"_s, 6, 1}, {u"e"_s, 5, 1}}), {u"new"_s, 5, 2},
         {u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s}},
    };
    for (const Case &c : cases) {
        LeaderTable t = c.before;
        t.InsertAndSort(c.result);
        EXPECT_EQ(names(t), c.after) << c.what;
    }
}

TEST(LeaderTable, LineParseAndWrite)
{
    LeaderTable t;
    t.Entries[1] = {u"Анна"_s, 15, 1234};
    t.Entries[2] = {u"Пётр"_s, 7, 95};
    t.GamesPlayed = 42;
    const QByteArray line = LeaderLine(t);
    EXPECT_EQ(line.count(TextCodec::Separator), 15);
    const LeaderLineParse back = ParseLeaderLine(line);
    EXPECT_TRUE(back.Problems.isEmpty());
    EXPECT_EQ(back.Table.Entries[1], t.Entries[1]);
    EXPECT_EQ(back.Table.Entries[2], t.Entries[2]);
    EXPECT_EQ(back.Table.GamesPlayed, 42);

    // Empty line: five empty entries and no games; fields past the sixteenth are ignored.
    EXPECT_EQ(ParseLeaderLine({}).Table.GamesPlayed, 0);
    EXPECT_EQ(ParseLeaderLine(QByteArray(line + TextCodec::Separator + Enc("junk"))).Table.GamesPlayed, 42);

    // Numbers that are not numbers or overflow read as 0 and are reported.
    const QByteArray bad = QByteArray(Enc("A") + TextCodec::Separator + Enc("99999999999") + TextCodec::Separator + Enc("1x"));
    const LeaderLineParse parsed = ParseLeaderLine(bad);
    EXPECT_EQ(parsed.Table.Entries[1].Score, 0);
    EXPECT_EQ(parsed.Table.Entries[1].Time, 0);
    EXPECT_EQ(parsed.Problems.size(), 2);
}

TEST(GameCounter, CountsStartsInSevenBytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Kvizarion.cou"_s);
    const auto increment = [](const QString &file) {
        qint32 count = 0;
        EXPECT_TRUE(GameCounter::Increment(file, count));
        return count;
    };
    EXPECT_EQ(increment(path), 1);
    EXPECT_EQ(ReadFile(path), TextCodec::CodeBytes(QByteArrayView("1\0\0\0\0\0\0", 7)));
    EXPECT_EQ(increment(path), 2);
    EXPECT_EQ(GameCounter::Read(path), 2);

    // The filler after the zero character does not matter.
    WriteFile(path, TextCodec::CodeBytes(QByteArrayView("41\0abcd", 7)));
    EXPECT_EQ(increment(path), 42);

    const struct { const char *what; QByteArray bytes; } broken[] = {
        {"short", TextCodec::CodeBytes("12")},
        {"not a number", TextCodec::CodeBytes(QByteArrayView("1a\0\0\0\0\0", 7))},
        {"empty number", TextCodec::CodeBytes(QByteArrayView("\0\0\0\0\0\0\0", 7))},
    };
    for (const auto &b : broken) {
        WriteFile(path, b.bytes);
        EXPECT_EQ(increment(path), 1) << b.what;
    }

    // Seven digits and no zero character: the largest count the file can hold stays.
    WriteFile(path, TextCodec::CodeBytes("9999999"));
    EXPECT_EQ(increment(path), GameCounter::Maximum);
    EXPECT_EQ(ReadFile(path), TextCodec::CodeBytes("9999999"));

    qint32 count = 0;
    const FileResult failed = GameCounter::Increment(dir.filePath(u"missing/folder/Kvizarion.cou"_s), count);
    EXPECT_EQ(failed.Failure, FileFailure::Write); // not even its lock file can be made
    EXPECT_EQ(count, 1); // shown even when it could not be stored
}
