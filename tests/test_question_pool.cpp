// SPDX-License-Identifier: GPL-3.0-or-later
// A level's pool keeps its questions encoded as a base file stores them and
// gives each back exactly as it was put in, in order, through every edit; a
// question whose text a file cannot store is kept as given and is never written.
#include "question_pool.h"
#include "test_support.h"
#include "text_codec.h"

#include <gtest/gtest.h>

#include <random>

using namespace Qt::StringLiterals;

namespace {

QList<QABase> Questions(const QuestionPool &pool)
{
    QList<QABase> questions;
    for (qint32 k = 1; k <= pool.Size(); ++k)
        questions.append(pool.At(k));
    return questions;
}

} // namespace

TEST(QuestionPool, EveryEditKeepsTheQuestionsAndTheirOrder)
{
    // A long run of random edits against a plain list of the same questions:
    // replaced and removed texts leave room behind that the pool gives back
    // now and then, and that must never disturb the questions still held.
    std::mt19937 random(2026);
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    const auto made = [&](int i) {
        QABase q = MakeQuestion(u"Вопрос %1 "_s.arg(i) + QString(pick(300), u'ж'), pick(5), pick(5));
        if (pick(20) == 0)
            q.Answers[1 + pick(4)] = u"naïve ✓"_s; // a base file cannot store it
        if (pick(20) == 0)
            q.Answers[1 + pick(4)] = QString(); // an empty answer
        return q;
    };
    QuestionPool pool;
    QList<QABase> model;
    for (int step = 0; step < 4000; ++step) {
        const int size = int(model.size());
        switch (size == 0 ? 0 : pick(5)) {
        case 0:
            model.append(made(step));
            pool.Append(model.last());
            break;
        case 1: {
            const int at = pick(size + 1);
            model.insert(at, made(step));
            pool.Insert(at + 1, model.at(at));
            break;
        }
        case 2: {
            const int at = pick(size);
            model[at] = made(step);
            pool.Replace(at + 1, model.at(at));
            break;
        }
        case 3: {
            const int at = pick(size);
            model.removeAt(at);
            pool.Remove(at + 1);
            break;
        }
        case 4: {
            const int count = 1 + pick(size);
            const int at = pick(count);
            std::rotate(model.begin() + at, model.begin() + at + 1, model.begin() + count);
            pool.MoveToBack(at + 1, count);
            break;
        }
        }
        ASSERT_EQ(pool.Size(), model.size()) << "step " << step;
        if (step % 100 == 0) {
            ASSERT_EQ(Questions(pool), model) << "step " << step;
        }
    }
    EXPECT_EQ(Questions(pool), model);
    QuestionPool copy;
    for (const QABase &q : model)
        copy.Append(q);
    EXPECT_EQ(copy, pool);
}

TEST(QuestionPool, TextsAreKeptAsTheFileStoresThem)
{
    // Kept encoded: a question put in comes back out as the bytes of its line,
    // and a file line with fewer than five texts is completed with empty ones.
    const auto enc = [](const QString &text) { return TextCodec::EncodeText(text).value(); };
    constexpr char S = TextCodec::Separator;
    QuestionPool pool;
    const QABase q = MakeQuestion(u"Где «Эрмитаж»?"_s, 2, 7);
    pool.Append(q);
    const auto stored = pool.EncodedAt(1);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Texts, QList<QByteArray>({enc(q.Question), enc(q.Answers[1]), enc(q.Answers[2]),
                                                 enc(q.Answers[3]), enc(q.Answers[4])})
                                 .join(S));
    EXPECT_EQ(stored->AuthorIndex, 2);
    EXPECT_EQ(stored->TopicIndex, 7);

    pool.AppendEncoded(QList<QByteArray>({enc(u"Только вопрос"_s), enc(u"ответ"_s)}).join(S), 0, 3);
    EXPECT_EQ(pool.EncodedAt(2)->Texts,
              QList<QByteArray>({enc(u"Только вопрос"_s), enc(u"ответ"_s), {}, {}, {}}).join(S));
    QABase shortLine;
    shortLine.Question = u"Только вопрос"_s;
    shortLine.Answers[1] = u"ответ"_s;
    shortLine.TopicIndex = 3;
    EXPECT_EQ(pool.At(2), shortLine);
    pool.Squeeze();
    EXPECT_EQ(pool.At(1), q);
    EXPECT_EQ(pool.At(3), QABase{}); // beyond the pool: an empty question
}

TEST(QuestionPool, AnUnstorableTextIsKeptAsGivenAndNeverWritten)
{
    const struct { const char *what; QString text; } cases[] = {
        {"outside Windows-1251", u"café"_s},
        {"a control character that would encode to a separator", u"до\x0c после"_s},
        {"a control character that would encode to a line end", u"до\x15 после"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QuestionPool pool;
        QABase bad = MakeQuestion(u"Вопрос"_s);
        bad.Answers[3] = c.text;
        pool.Append(MakeQuestion(u"Первый"_s));
        pool.Append(bad);
        EXPECT_EQ(pool.At(2), bad);
        EXPECT_FALSE(pool.EncodedAt(2));
        EXPECT_TRUE(pool.EncodedAt(1));
        EXPECT_EQ(pool.Find(bad, 2), 2);
        bad.AuthorIndex = 2; // the numbers count too
        EXPECT_EQ(pool.Find(bad, 2), 0);
        EXPECT_EQ(pool.Find(MakeQuestion(u"Первый"_s), 2), 1);
        EXPECT_EQ(pool.Find(MakeQuestion(u"Первый"_s), 0), 0); // only among the first count
    }
}
