// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing takes one of the first ten questions of a level, moves it to the back
// of its pool, shuffles the answers so that the right one is equally likely at
// A..D, and picks two wrong positions for fifty-fifty.
#include "question_draw.h"
#include "test_support.h"

#include <QMap>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QStringList PoolOrder(const QuestionBase &base, int level)
{
    QStringList names;
    for (qsizetype k = 1; k <= base.LevelQuestionCount[level]; ++k)
        names << base.LevelPools[level].At(qint32(k)).Question;
    return names;
}

std::array<int, LevelCount> OneLevel(int level, int count)
{
    std::array<int, LevelCount> counts{};
    counts[level - 1] = count;
    return counts;
}

} // namespace

TEST(QuestionDraw, SmallPoolMovesDrawnQuestionToTheBack)
{
    QuestionBase base = MakeBase(OneLevel(4, 3));
    // pick k = 1; shuffle 0,0,0; fifty-fifty draws 1 and 2 (positions 2 and 3)
    ScriptedRandomSource random{0, 0, 0, 0, 1, 2};
    const auto draw = DrawQuestion(base, 4, random);
    ASSERT_TRUE(draw.has_value());
    EXPECT_EQ(random.LastRanges.front(), 3);
    EXPECT_EQ(draw->Question.Question, u"L4 Q1"_s);
    EXPECT_EQ(PoolOrder(base, 4), (QStringList{u"L4 Q2"_s, u"L4 Q3"_s, u"L4 Q1"_s}));
    // Reseeded before the pick, before the shuffle and before each fifty-fifty draw.
    EXPECT_EQ(random.Reseeds, 4);
}

TEST(QuestionDraw, OnlyTheFirstTenAreCandidates)
{
    QuestionBase base = MakeBase(OneLevel(2, 25));
    ScriptedRandomSource random{3, 0, 0, 0, 1, 2};
    const auto draw = DrawQuestion(base, 2, random);
    ASSERT_TRUE(draw.has_value());
    EXPECT_EQ(random.LastRanges.front(), 10);
    EXPECT_EQ(draw->Question.Question, u"L2 Q4"_s);
    const QStringList order = PoolOrder(base, 2);
    EXPECT_EQ(order.size(), 25);
    EXPECT_EQ(order[24], u"L2 Q4"_s);
    EXPECT_EQ(order[3], u"L2 Q5"_s);
    EXPECT_EQ(order[23], u"L2 Q25"_s);
}

TEST(QuestionDraw, DrawingTheLastQuestionKeepsTheOrder)
{
    QuestionBase base = MakeBase(OneLevel(1, 3));
    const QStringList before = PoolOrder(base, 1);
    ScriptedRandomSource random{2, 0, 0, 0, 1, 2};
    ASSERT_TRUE(DrawQuestion(base, 1, random).has_value());
    EXPECT_EQ(PoolOrder(base, 1), before);
}

TEST(QuestionDraw, EmptyPoolOrLevelOutOfRangeDrawsNothing)
{
    QuestionBase base = MakeBase(OneLevel(1, 3));
    SeededRandomSource random(1);
    EXPECT_FALSE(DrawQuestion(base, 2, random).has_value());
    EXPECT_FALSE(DrawQuestion(base, 0, random).has_value());
    EXPECT_FALSE(DrawQuestion(base, 16, random).has_value());
}

TEST(QuestionDraw, ShuffleAndFiftyFiftyOverManyDraws)
{
    QuestionBase base = MakeBase(OneLevel(1, 12));
    SeededRandomSource random(20261213);
    constexpr int Draws = 48000;
    std::array<int, 5> rightAt{};
    QMap<QString, int> permutations;
    for (int i = 0; i < Draws; ++i) {
        const auto draw = DrawQuestion(base, 1, random);
        ASSERT_TRUE(draw.has_value());
        const auto &order = draw->AnswerOrder;
        permutations[u"%1%2%3%4"_s.arg(order[1]).arg(order[2]).arg(order[3]).arg(order[4])]++;
        const int right = draw->RightPosition();
        ASSERT_GE(right, 1);
        rightAt[right]++;
        const auto &slots = draw->FiftyFiftySlots;
        ASSERT_NE(slots[1], right);
        ASSERT_NE(slots[2], right);
        ASSERT_NE(slots[1], slots[2]);
        ASSERT_TRUE(slots[1] >= 1 && slots[1] <= 4 && slots[2] >= 1 && slots[2] <= 4);
        // The right answer is Answers[1] wherever it is shown.
        ASSERT_TRUE(draw->Question.Answers[order[right]].endsWith(u"(верно)"_s));
    }
    for (int p = 1; p <= 4; ++p)
        EXPECT_NEAR(rightAt[p], Draws / 4, Draws / 50) << "position " << p;
    // 15 of the 24 orders occur; 1234 is the most frequent, at 4 in 24.
    EXPECT_EQ(permutations.size(), 15);
    EXPECT_NEAR(permutations.value(u"1234"_s), Draws * 4 / 24, Draws / 100);
}

TEST(QuestionDraw, TopicAndAuthorLines)
{
    const QuestionBase base = MakeBase(OneLevel(1, 1));
    const struct { qint32 index; QString topic, author; } cases[] = {
        {0, u"Тема вопроса: Разное"_s, u"Вопрос задал: Неизвестный"_s},
        {1, u"Тема вопроса: География"_s, u"Вопрос задал: Редакция"_s},
        {2, u"Тема вопроса: Разное"_s, u"Вопрос задал: Гость"_s},
        {3, u"Тема вопроса: Разное"_s, u"Вопрос задал: Неизвестный"_s},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(TopicLine(base, c.index), c.topic) << c.index;
        EXPECT_EQ(AuthorLine(base, c.index), c.author) << c.index;
    }
}

TEST(QuestionDraw, FontSizesByLength)
{
    const struct { qsizetype length; int question; int answer; } cases[] = {
        {0, 20, 14},   {39, 20, 14},  {40, 20, 12},  {59, 20, 12},  {60, 20, 10},  {69, 20, 10},
        {70, 16, 10},  {79, 16, 10},  {80, 16, 8},   {149, 16, 8},  {150, 12, 8},  {299, 12, 8},
        {300, 10, 8},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(QuestionPointSize(c.length), c.question) << c.length;
        EXPECT_EQ(AnswerPointSize(c.length), c.answer) << c.length;
    }
}
