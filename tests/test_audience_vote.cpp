// SPDX-License-Identifier: GPL-3.0-or-later
// The hall's vote: the right answer is favoured with probability (4 - stage) / 4
// and then gets 50..M (M = 90, 75, 60), otherwise 1..50; answers 2, 3, 4 share
// the rest in that order. Whole percentages, never negative, always 100 in all.
#include "audience_vote.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace Qt::StringLiterals;

namespace {
int Sum(const AudienceVote::Shares &s)
{
    return std::accumulate(s.begin() + 1, s.end(), 0);
}
} // namespace

// One draw step by step: r decides the favour; the right answer's share is
// redrawn until it reaches 50 when favoured; the rest is split in order.
TEST(AudienceVote, DrawSequence)
{
    const struct {
        int stage;
        std::initializer_list<int> script;
        std::deque<int> ranges;
        AudienceVote::Shares shares;
    } cases[] = {
        // stage 1, r = 2: favoured; 12 and 48 are redrawn, 70 stands.
        {1, {2, 11, 47, 69, 9, 4}, {4, 90, 90, 90, 30, 20}, {0, 70, 10, 5, 15}},
        // stage 2, r = 1: favoured up to 75; 75 itself is possible.
        {2, {1, 74, 0, 23}, {4, 75, 25, 24}, {0, 75, 1, 24, 0}},
        // stage 3, r = 1: not favoured; 1..50.
        {3, {1, 49, 10, 20}, {4, 50, 50, 39}, {0, 50, 11, 21, 18}},
        // stage 2, r = 2: not favoured; share 2 takes all the rest, 3 and 4 get 0.
        {2, {2, 39, 59}, {4, 50, 60}, {0, 40, 60, 0, 0}},
        // stage 3, r = 0: favoured up to 60.
        {3, {0, 59, 0, 0}, {4, 60, 40, 39}, {0, 60, 1, 1, 38}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stage);
        ScriptedRandomSource random(c.script);
        const AudienceVote::Shares shares = AudienceVote::Draw(c.stage, random);
        EXPECT_EQ(shares, c.shares);
        EXPECT_EQ(random.LastRanges, c.ranges);
        EXPECT_EQ(random.Reseeds, 2);
    }
}

TEST(AudienceVote, RangesOverManyDraws)
{
    SeededRandomSource random(77);
    constexpr int Draws = 40000;
    for (int stage = 1; stage <= 3; ++stage) {
        SCOPED_TRACE(stage);
        const int maximum = AudienceVote::FavouredMaximum(stage);
        int above50 = 0;
        int low = 100, high = 0, zeros = 0;
        for (int i = 0; i < Draws; ++i) {
            const AudienceVote::Shares s = AudienceVote::Draw(stage, random);
            ASSERT_EQ(Sum(s), 100);
            for (int k = 1; k <= 4; ++k)
                ASSERT_GE(s[k], 0);
            ASSERT_GE(s[1], 1);
            ASSERT_LE(s[1], maximum);
            ASSERT_GE(s[2], 1);
            low = std::min(low, s[1]);
            high = std::max(high, s[1]);
            above50 += s[1] > 50;
            zeros += s[3] == 0 && s[4] == 0;
        }
        EXPECT_EQ(low, 1);
        EXPECT_EQ(high, maximum);
        // Above 50 only when favoured: P = (4 - stage)/4 * (M - 50)/(M - 49).
        const double expected = (4.0 - stage) / 4.0 * (maximum - 50) / (maximum - 49);
        EXPECT_NEAR(double(above50) / Draws, expected, 0.015);
        EXPECT_GT(zeros, 0); // share 2 sometimes takes all the rest
    }
    EXPECT_EQ(AudienceVote::FavouredMaximum(1), 90);
    EXPECT_EQ(AudienceVote::FavouredMaximum(2), 75);
    EXPECT_EQ(AudienceVote::FavouredMaximum(3), 60);
}

TEST(AudienceVote, TargetsAndTextFollowPositions)
{
    const AudienceVote::Shares shares = {0, 55, 25, 15, 5};
    // Right answer at C, answer 2 at A, 4 at B, 3 at D.
    const AudienceVote::ByPosition targets = AudienceVote::Targets(shares, {0, 2, 4, 1, 3});
    EXPECT_EQ(targets, (AudienceVote::ByPosition{0, 25, 5, 55, 15}));

    const QString text = AudienceVote::HostText(u"Оля"_s, targets);
    EXPECT_EQ(text, u"Оля, вы выбрали подсказку \"помощь зала\". 25% зала считает, что верный вариант ответа A, "
                    "5% считает, что верный ответ B, 55% думает, что \u0421 и наконец 15%, что D. "
                    "Прислушаетесь ли вы к большинству?"_s);
    EXPECT_FALSE(text.contains(u"что C"_s)); // the third letter is Cyrillic, not Latin
}
