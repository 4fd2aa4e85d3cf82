// SPDX-License-Identifier: GPL-3.0-or-later
#include "audience_vote.h"

#include "random_source.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace AudienceVote {

namespace {
constexpr int FavouredMinimum = 50;
constexpr int UnfavouredMaximum = 50;
constexpr std::array<int, 4> FavouredMaxima = {0, 90, 75, 60};
constexpr int Stages = 3;

// A uniform integer in 1..n.
int OneTo(int n, RandomSource &random)
{
    return random.Random(n) + 1;
}
} // namespace

int FavouredMaximum(int difficultyStage)
{
    return FavouredMaxima[std::clamp(difficultyStage, 1, Stages)];
}

Shares Draw(int difficultyStage, RandomSource &random)
{
    const int stage = std::clamp(difficultyStage, 1, Stages);
    random.Randomize();
    const bool favoured = stage + random.Random(Stages + 1) <= Stages;

    random.Randomize();
    Shares shares{};
    if (favoured) {
        const int maximum = FavouredMaximum(stage);
        do
            shares[1] = OneTo(maximum, random);
        while (shares[1] < FavouredMinimum);
    } else {
        shares[1] = OneTo(UnfavouredMaximum, random);
    }

    int left = 100 - shares[1];
    shares[2] = OneTo(left, random);
    left -= shares[2];
    if (left > 0) {
        shares[3] = OneTo(left, random);
        shares[4] = left - shares[3];
    }
    return shares;
}

ByPosition Targets(const Shares &shares, const std::array<int, 5> &answerOrder)
{
    ByPosition targets{};
    for (int position = 1; position <= 4; ++position) {
        const int answer = answerOrder[position];
        targets[position] = answer >= 1 && answer <= 4 ? shares[answer] : 0;
    }
    return targets;
}

QString HostText(const QString &player, const ByPosition &shown)
{
    // A, B and D are Latin letters; the third is the Cyrillic С.
    return player + u", вы выбрали подсказку \"помощь зала\". "_s + QString::number(shown[1]) +
           u"% зала считает, что верный вариант ответа A, "_s + QString::number(shown[2]) +
           u"% считает, что верный ответ B, "_s + QString::number(shown[3]) + u"% думает, что С и наконец "_s +
           QString::number(shown[4]) + u"%, что D. Прислушаетесь ли вы к большинству?"_s;
}

} // namespace AudienceVote
