// SPDX-License-Identifier: GPL-3.0-or-later
#include "question_draw.h"

#include "random_source.h"
#include "shown_text.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// Only the front of a pool is ever drawn from; together with the move to the
// back this makes each pool a queue that survives between games.
constexpr qint32 Candidates = 10;
}

// Scans positions A..D for the one showing answer 1; a default draw, whose order is all zeros,
// gives 0.
int QuestionDraw::RightPosition() const
{
    for (int p = 1; p <= 4; ++p) {
        if (AnswerOrder[p] == 1)
            return p;
    }
    return 0;
}

// Random(n) gives 0..n-1, so the slot is 1..10 in a large pool and 1..3 in a pool of three.
int PickSlot(qint32 poolSize, RandomSource &random)
{
    return random.Random(std::min(poolSize, Candidates)) + 1;
}

std::array<int, 5> ShuffleAnswers(RandomSource &random)
{
    // Not a uniform permutation: the right answer still lands on each position
    // with the same probability, which is what the game needs.
    std::array<int, 5> order{};
    // Each position draws among as many numbers as are still free, then steps up past those
    // already taken, which always ends on a free one. For example, draws 2, 2 and 0 give 3, then 3
    // bumped to 4, then 1, and the last position steps from 1 to 2: [_, 3, 4, 1, 2], with the
    // right answer at C.
    order[1] = random.Random(4) + 1;
    order[2] = random.Random(3) + 1;
    if (order[2] == order[1])
        ++order[2];
    order[3] = random.Random(2) + 1;
    for (int pass = 0; pass < 2; ++pass) {
        if (order[3] == order[1] || order[3] == order[2])
            ++order[3];
    }
    order[4] = 1;
    for (int pass = 0; pass < 3; ++pass) {
        if (order[4] == order[1] || order[4] == order[2] || order[4] == order[3])
            ++order[4];
    }
    return order;
}

std::array<int, 3> ChooseFiftyFifty(const std::array<int, 5> &answerOrder, RandomSource &random)
{
    // right is the position showing answer 1. Each draw reseeds and repeats until it lands on a
    // wrong position, the second also unlike the first: on average 4/3 draws for the first and 2
    // for the second.
    const int right = int(std::find(answerOrder.begin() + 1, answerOrder.end(), 1) - answerOrder.begin());
    std::array<int, 3> slots{};
    do {
        random.Randomize();
        slots[1] = random.Random(4) + 1;
    } while (slots[1] == right);
    do {
        random.Randomize();
        slots[2] = random.Random(4) + 1;
    } while (slots[2] == right || slots[2] == slots[1]);
    return slots;
}

QString TopicLine(const QuestionBase &base, qint32 topicIndex)
{
    // An index that is not positive, above TopicCount or outside TopicNames (0 for no topic
    // included) shows the fixed fallback text instead of a name.
    const bool known = topicIndex > 0 && topicIndex <= base.TopicCount && topicIndex < base.TopicNames.size();
    return u"Тема вопроса: "_s + (known ? ShownText::Cut(base.TopicNames.at(topicIndex), ShownText::NameLength) : u"Разное"_s);
}

QString AuthorLine(const QuestionBase &base, qint32 authorIndex)
{
    const bool known = authorIndex > 0 && authorIndex <= base.AuthorCount && authorIndex < base.AuthorNames.size();
    return u"Вопрос задал: "_s + (known ? ShownText::Cut(base.AuthorNames.at(authorIndex), ShownText::NameLength) : u"Неизвестный"_s);
}

int QuestionPointSize(qsizetype length)
{
    // Past 150 characters the smaller sizes keep long texts inside the label.
    if (length < 70)
        return 20;
    // The bounds are exclusive: 69 characters get 20 points, 70 get 16.
    if (length < 150)
        return 16;
    if (length < 300)
        return 12;
    return 10;
}

int AnswerPointSize(qsizetype longestAnswer)
{
    if (longestAnswer < 40)
        return 14;
    if (longestAnswer < 60)
        return 12;
    if (longestAnswer < 80)
        return 10;
    return 8;
}

std::optional<QuestionDraw> DrawQuestion(QuestionBase &base, int level, RandomSource &random)
{
    if (level < 1 || level > LevelCount)
        return std::nullopt;
    const qint32 count = base.LevelQuestionCount[level];
    QuestionPool &pool = base.LevelPools[level];
    // Only the first count questions take part; a pool holding fewer than count is refused.
    if (count <= 0 || pool.Size() < count)
        return std::nullopt;

    QuestionDraw draw;
    random.Randomize();
    const int slot = PickSlot(count, random);
    draw.Question = pool.At(slot);
    // The question goes to place count and rises one place with each draw made before it; with
    // count 25 it is back among the first ten after 15 draws.
    pool.MoveToBack(slot, count);

    random.Randomize();
    draw.AnswerOrder = ShuffleAnswers(random);
    draw.FiftyFiftySlots = ChooseFiftyFifty(draw.AnswerOrder, random);

    draw.TopicLine = TopicLine(base, draw.Question.TopicIndex);
    draw.AuthorLine = AuthorLine(base, draw.Question.AuthorIndex);
    draw.QuestionPointSize = QuestionPointSize(draw.Question.Question.size());
    qsizetype longest = 0;
    for (int a = 1; a <= 4; ++a)
        longest = std::max(longest, draw.Question.Answers[a].size());
    draw.AnswerPointSize = AnswerPointSize(longest);
    return draw;
}
