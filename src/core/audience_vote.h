// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <array>

class RandomSource;

// The audience lifeline's rules: how the hall votes and what the host says.
namespace AudienceVote {

// Percentages by base answer [1..4] (answer 1 is the right one); [0] unused.
using Shares = std::array<int, 5>;
// Values by answer position A..D [1..4]; [0] unused.
using ByPosition = std::array<int, 5>;

// The highest share the hall gives the right answer when it favours it:
// 90 at stage 1, 75 at stage 2, 60 at stage 3.
int FavouredMaximum(int difficultyStage);

// Draws the hall's vote. The hall favours the right answer with probability
// (4 - stage) / 4; then its share is uniform over 50..FavouredMaximum,
// otherwise uniform over 1..50. The rest goes to answers 2, 3 and 4 in that
// order, each taking a random part of what is left. Whole percentages that
// add up to 100. The source is reseeded before the choice and before the shares.
Shares Draw(int difficultyStage, RandomSource &random);

// The share each position's bar grows to: the share of the answer shown there.
ByPosition Targets(const Shares &shares, const std::array<int, 5> &answerOrder);

// The host's words with the four values in position order A, B, C, D.
QString HostText(const QString &player, const ByPosition &shown);

} // namespace AudienceVote
