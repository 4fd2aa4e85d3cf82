// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "question_base.h"

#include <array>
#include <optional>

class RandomSource;

// The result of drawing one question for the screen.
struct QuestionDraw
{
    QABase Question;
    // For positions A..D (1..4), the number of the answer shown there; the right
    // answer is where the number is 1. [0] unused.
    std::array<int, 5> AnswerOrder{};
    // The two wrong positions (1..4) that fifty-fifty removes. [0] unused.
    std::array<int, 3> FiftyFiftySlots{};
    QString TopicLine;
    QString AuthorLine;
    int QuestionPointSize = 16;
    int AnswerPointSize = 14;

    int RightPosition() const;
};

// Picks a question of the level among the first ten of its pool, moves it to the
// back of the pool, shuffles its answers and chooses the fifty-fifty positions.
// Empty when the level is out of 1..15 or its pool holds no question.
std::optional<QuestionDraw> DrawQuestion(QuestionBase &base, int level, RandomSource &random);

// The steps of a draw, for the callers and tests that need one alone.
int PickSlot(qint32 poolSize, RandomSource &random);
std::array<int, 5> ShuffleAnswers(RandomSource &random);
std::array<int, 3> ChooseFiftyFifty(const std::array<int, 5> &answerOrder, RandomSource &random);

QString TopicLine(const QuestionBase &base, qint32 topicIndex);
QString AuthorLine(const QuestionBase &base, qint32 authorIndex);

// Font sizes in points by text length in characters.
int QuestionPointSize(qsizetype length);
int AnswerPointSize(qsizetype longestAnswer);
// The smallest size a text from a base is shrunk to before it is cut.
inline constexpr int MinimumTextPoints = 7;
// Pixel height of a point size at 96 dots per inch, rounded (8 pt = 11 px).
constexpr int PointsToPixels(int points)
{
    return (points * 96 + 36) / 72;
}
