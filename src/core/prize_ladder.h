// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <array>

// The fifteen questions of a game and what each is worth.
namespace PrizeLadder {

inline constexpr int Questions = 15;

// Winnings after answering question k right; [0] is the start of a game.
// The steps are irregular on purpose: 300 then 500, 64000 then 125000.
inline constexpr std::array<qint32, Questions + 1> Values = {
    0, 100, 200, 300, 500, 1000, 2000, 4000, 8000, 16000, 32000, 64000, 125000, 250000, 500000, 1000000,
};

// The ladder position (0..15) of an amount; 0 for an amount not on the ladder.
constexpr qint32 ScoreForWinnings(qint32 winnings)
{
    for (int k = 1; k <= Questions; ++k) {
        if (Values[k] == winnings)
            return k;
    }
    return 0;
}

// The amount of a ladder position. A position beyond the ladder (only a
// hand-edited file can hold one) is shown as the nearest end of the ladder.
constexpr qint32 AmountForScore(qint32 score)
{
    if (score < 0)
        return Values[0];
    if (score > Questions)
        return Values[Questions];
    return Values[score];
}

// What a wrong answer still pays: the last guaranteed sum reached.
inline constexpr qint32 FirstGuaranteed = 1000;
inline constexpr qint32 SecondGuaranteed = 32000;
constexpr qint32 GuaranteedSum(qint32 winnings)
{
    if (winnings >= SecondGuaranteed)
        return SecondGuaranteed;
    if (winnings >= FirstGuaranteed)
        return FirstGuaranteed;
    return 0;
}

// Whether an amount is one of the guaranteed sums.
constexpr bool IsGuaranteed(qint32 winnings)
{
    return winnings == FirstGuaranteed || winnings == SecondGuaranteed;
}

// Difficulty stage of a question: 1 for questions 1-4, 2 for 5-9, 3 for 10-15.
constexpr int DifficultyStage(int question)
{
    return question >= 10 ? 3 : question >= 5 ? 2 : 1;
}

} // namespace PrizeLadder
