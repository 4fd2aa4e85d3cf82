// SPDX-License-Identifier: GPL-3.0-or-later
// The friend on the phone: five to seven digits, the smallest divisor d >= 2 of
// the number, right with probability 3 / (d + stage), otherwise one of the three
// wrong answers; and the countdown's words at 20, 10 and 0 seconds.
#include "friend_call.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(FriendCall, DialRules)
{
    // Digits can still be added below seven and a call needs five to seven. Leading zeros count
    // toward the length but not the value, so "0012345" is full and callable yet dials 12345.
    const struct { QString digits; bool canAdd; bool canCall; qint32 value; } cases[] = {
        {u""_s, true, false, 0},
        {u"1234"_s, true, false, 1234},
        {u"00000"_s, true, true, 0},
        {u"00001"_s, true, true, 1},
        {u"0012345"_s, false, true, 12345},
        {u"123456"_s, true, true, 123456},
        {u"9999999"_s, false, true, 9999999},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.digits.toStdString());
        EXPECT_EQ(FriendCall::CanAddDigit(c.digits), c.canAdd);
        EXPECT_EQ(FriendCall::CanCall(c.digits), c.canCall);
        EXPECT_EQ(FriendCall::DialledValue(c.digits), c.value);
    }
}

TEST(FriendCall, SmallestDivisor)
{
    // 0 and 1 get 2, and a prime such as 99991 is its own divisor. 1234567 = 127 × 9721 and
    // 9999999 = 3 × 3333333, so the smallest factor is found even when it is far below the number.
    const struct { qint32 value; qint32 divisor; } cases[] = {
        {0, 2},       {1, 2},         {2, 2},           {3, 3},           {9, 3},
        {25, 5},      {49, 7},        {77777, 7},       {1234567, 127},   {9999999, 3},
        {99991, 99991}, {1000003, 1000003}, {9999991, 9999991}, {9999973, 9999973}, {1000000, 2},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FriendCall::SmallestDivisor(c.value), c.divisor) << c.value;
}

// x = Random(d + stage) + 1 is drawn after a reseed; x <= 3 is the right answer,
// otherwise a second reseed and Random(3) picks answer 2, 3 or 4.
TEST(FriendCall, DrawsAreExactlyThreeOutOfDPlusStage)
{
    // Script values are what the source returns, in order. In row two the prime at stage 1 gives
    // range 9999992; the 3 makes x = 4, which is wrong, and the 0 picks answer 2. In row four the
    // value 0 has d = 2, so stage 2 gives range 4; the 3 makes x = 4, and the 1 picks answer 3.
    const struct { qint32 value; int stage; std::initializer_list<int> script; int range; int answer; int reseeds; } cases[] = {
        {9999991, 1, {2}, 9999992, 1, 1},     // x = 3: still right
        {9999991, 1, {3, 0}, 9999992, 2, 2},  // x = 4: wrong, first wrong answer
        {9999991, 3, {9999993, 2}, 9999994, 4, 2},
        {0, 2, {3, 1}, 4, 3, 2},              // five zeros: d = 2
        {15, 1, {2}, 4, 1, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        ScriptedRandomSource random(c.script);
        const FriendCall::Answer answer = FriendCall::Ask(c.value, c.stage, random);
        EXPECT_EQ(answer.AnswerNumber, c.answer);
        EXPECT_EQ(answer.Divisor, FriendCall::SmallestDivisor(c.value));
        ASSERT_FALSE(random.LastRanges.empty());
        // The first draw's range is d + stage. For example, 15 has d = 3, so at stage 1 the range
        // is 4.
        EXPECT_EQ(random.LastRanges.front(), c.range);
        if (c.answer != 1) {
            // Only a wrong answer makes the second draw, and it draws from three.
            EXPECT_EQ(random.LastRanges.back(), 3);
        }
        EXPECT_EQ(random.Reseeds, c.reseeds);
    }
}

TEST(FriendCall, RightAnswerFrequencyFollowsTheNumber)
{
    // A fixed seed gives the same shares on every run, so the 0.02 tolerances stay stable.
    SeededRandomSource random(20240611);
    // For the seven-digit prime, 30000 draws expect about 0.009 right answers, well under the two
    // the last check allows.
    constexpr int Draws = 30000;
    // When named is given, it counts picks by answer number 1 to 4; index 0 stays unused.
    const auto rightShare = [&](qint32 value, int stage, std::array<int, 5> *named = nullptr) {
        int right = 0;
        for (int i = 0; i < Draws; ++i) {
            const int answer = FriendCall::Ask(value, stage, random).AnswerNumber;
            right += answer == 1;
            if (named)
                ++(*named)[answer];
        }
        return double(right) / Draws;
    };

    // Every even number, and five zeros, at stage 1: always right.
    for (const qint32 even : {0, 10000, 123456, 9999998})
        EXPECT_EQ(rightShare(even, 1), 1.0) << even;
    // An odd multiple of 3 at stage 1 and an even number at stage 2: 3/4.
    EXPECT_NEAR(rightShare(12345, 1), 0.75, 0.02);
    // The digits of 12345 sum to 15, so d = 3 and stage 1 gives range 4. 24680 has d = 2, and
    // stage 2 also gives range 4. Either way x ≤ 3 in three draws of four.
    EXPECT_NEAR(rightShare(24680, 2), 0.75, 0.02);
    // d = 7 at stage 3: 3/10, and the wrong answers share the rest evenly.
    std::array<int, 5> named{};
    // 77777 = 7 × 11111, so at stage 3 the range is 10 and x ≤ 3 has share 0.3.
    EXPECT_NEAR(rightShare(77777, 3, &named), 0.3, 0.02);
    for (int wrong = 2; wrong <= 4; ++wrong)
        EXPECT_NEAR(double(named[wrong]) / Draws, 0.7 / 3, 0.02) << wrong;
    // A seven-digit prime: 3 / 9999992, practically never.
    EXPECT_LE(rightShare(9999991, 1), 2.0 / Draws);
}

TEST(FriendCall, Texts)
{
    EXPECT_EQ(FriendCall::Greeting(true), u"Итак, кому будем звонить?"_s);
    EXPECT_EQ(FriendCall::Greeting(false), u"А кому сейчас будем звонить?"_s);
    EXPECT_EQ(FriendCall::DialReminder(u"Аня"_s), u"Аня, прежде, чем позвонить, надо набрать 5-7 значный номер."_s);
    // The number is repeated exactly as dialled, leading zeros included. The friend's words end
    // the sentence with no full stop added.
    EXPECT_EQ(FriendCall::CallMade(u"Аня"_s, u"00042"_s, u"Волга"_s),
              u"Аня, вы позвонили своему другу по номеру 00042. Насчет данного вопроса он думает, что верный ответ это Волга"_s);
}

TEST(FriendCall, CountdownWords)
{
    using FriendCall::Colour;
    const QString name = u"Петя"_s;
    // Each speaking second has three rows: no digits, a callable five to seven digits, and one to
    // four digits. 20 s turns the text yellow, 10 s turns it red, and 0 s leaves the colour and
    // ends the time.
    const struct { int seconds; qsizetype digits; Colour colour; bool timeUp; QString text; } cases[] = {
        {20, 0, Colour::Yellow, false,
         u"Петя, просто наберите 5-7 значный номер телефона своего друга, нажимая на кнопки с цифрами"_s},
        {20, 5, Colour::Yellow, false, u"Чего тормозите, Петя? Жмите позвонить (*) и все!"_s},
        {20, 4, Colour::Yellow, false, u"Петя, лучше поспешите с набором номера т.к. время истекает!"_s},
        {10, 0, Colour::Red, false,
         u"Хватит раздумывать, кому позвонить, Петя. Тыркайте цифры наугад! Времени осталось очень мало!!!"_s},
        {10, 7, Colour::Red, false,
         u"Петя, хватит тормозить!!! Жмите позвонить (*) без раздумываний, и побыстрее! Времени осталось очень мало!"_s},
        {10, 1, Colour::Red, false,
         u"Петя, набирайте любой номер! Вы же так хорошо начали! Времени осталось уже меньше 10-ти секунд!"_s},
        {0, 0, Colour::Unchanged, true,
         u"Поздравляю вас, Петя!!! Время вышло, а вы даже циферки не набрали! Эта игра для более интеллектуальных людей, чем вы!"_s},
        {0, 6, Colour::Unchanged, true, u"Петя, вы даже очень затормозили! Времечко то ваше вышло! Мои вам соболезнования..."_s},
        {0, 3, Colour::Unchanged, true, u"Петя, вы же так хорошо начали... и плохо кончили! Время вышло..."_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s, " << c.digits << " digits");
        const FriendCall::CountdownStep step = FriendCall::Countdown(c.seconds, c.digits, name);
        EXPECT_TRUE(step.Speaks);
        EXPECT_EQ(step.Color, c.colour);
        EXPECT_EQ(step.TimeUp, c.timeUp);
        EXPECT_EQ(step.Text, c.text);
    }
    // Seconds just either side of 20, 10 and 0 say nothing, even with a callable number dialled.
    for (const int quiet : {29, 21, 19, 11, 9, 1})
        EXPECT_FALSE(FriendCall::Countdown(quiet, 5, name).Speaks) << quiet;
}
