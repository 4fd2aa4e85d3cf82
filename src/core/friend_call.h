// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class RandomSource;

// The telephone lifeline's rules: what may be dialled, whom the number reaches,
// what the friend says, and the countdown's words.
namespace FriendCall {

inline constexpr int MinDigits = 5;
inline constexpr int MaxDigits = 7;
inline constexpr int CallSeconds = 30;

// A digit key adds its digit only while fewer than seven are dialled.
bool CanAddDigit(const QString &digits);
// The call key places a call only with five to seven digits.
bool CanCall(const QString &digits);
// The decimal value of the digits; leading zeros count for nothing ("00000" is 0).
qint32 DialledValue(const QString &digits);

// The smallest d >= 2 that divides the value: 2 for 0 and every even number,
// the value itself for a prime. 1 has no such divisor and gets 2, the smallest
// divisor the friend knows.
qint32 SmallestDivisor(qint32 value);

struct Answer
{
    qint32 Divisor = 2;
    int AnswerNumber = 1; // base answer 1..4; 1 is the right one
};

// The friend names the right answer with probability 3 / (d + stage), otherwise
// one of the three wrong answers, each equally likely. The source is reseeded
// before each of the two draws.
Answer Ask(qint32 value, int difficultyStage, RandomSource &random);

// The words spoken in the phone window.
QString Greeting(bool firstCall);
QString DialReminder(const QString &player);
QString CallMade(const QString &player, const QString &digits, const QString &answerText);

// What the countdown says when it reaches 20, 10 or 0.
enum class Colour { Unchanged, Yellow, Red };
struct CountdownStep
{
    bool Speaks = false; // only at 20, 10 and 0
    Colour Color = Colour::Unchanged;
    QString Text;
    bool TimeUp = false; // 0: the call can no longer be placed
};
CountdownStep Countdown(int secondsLeft, qsizetype digitsDialled, const QString &player);

} // namespace FriendCall
