// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Small helpers shared by the test executables: bases made in code, files in a
// temporary folder, and random sources with known output.

#include "question_base.h"
#include "random_source.h"
#include "text_codec.h"

#include <QByteArray>
#include <QEvent>
#include <QObject>
#include <QFile>
#include <QString>

#include <deque>
#include <ostream>
#include <stdexcept>

// Returns the values it was given, in order; Randomize() does nothing.
class ScriptedRandomSource : public RandomSource
{
public:
    ScriptedRandomSource(std::initializer_list<int> values) : m_values(values) {}
    void Push(int value) { m_values.push_back(value); }
    void Randomize() override { ++Reseeds; }
    int Random(int n) override
    {
        if (m_values.empty())
            throw std::logic_error("scripted random source ran out of values");
        const int v = m_values.front();
        m_values.pop_front();
        if (v < 0 || v >= n)
            throw std::logic_error("scripted value out of range");
        LastRanges.push_back(n);
        return v;
    }
    int Reseeds = 0;
    std::deque<int> LastRanges;

private:
    std::deque<int> m_values;
};

inline QABase MakeQuestion(const QString &text, qint32 author = 1, qint32 topic = 1)
{
    QABase q;
    q.Question = text;
    q.Answers = {QString(), text + QStringLiteral(" (верно)"), text + QStringLiteral(" (нет 1)"),
                 text + QStringLiteral(" (нет 2)"), text + QStringLiteral(" (нет 3)")};
    q.AuthorIndex = author;
    q.TopicIndex = topic;
    return q;
}

// A question as a failed comparison shows it.
inline void PrintTo(const QABase &q, std::ostream *out)
{
    *out << '{' << q.Question.toStdString();
    for (int a = 1; a <= 4; ++a)
        *out << " | " << q.Answers[a].toStdString();
    *out << " | author " << q.AuthorIndex << ", topic " << q.TopicIndex << '}';
}

// Changes question k of level as an editor would: the question read, changed, put back.
template <typename Change>
void ChangeQuestion(QuestionBase &base, int level, qint32 k, Change change)
{
    QABase question = base.LevelPools[level].At(k);
    change(question);
    base.LevelPools[level].Replace(k, question);
}

// A base whose level L holds perLevel[L-1] questions named "Lx Qk".
inline QuestionBase MakeBase(const std::array<int, LevelCount> &perLevel)
{
    QuestionBase base;
    base.TitleLine = TextCodec::EncodeText(QStringLiteral("Проверочная база")).value();
    base.AuthorCount = 2;
    base.AuthorNames = {QString(), QStringLiteral("Редакция"), QStringLiteral("Гость")};
    base.TopicCount = 1;
    base.TopicNames = {QString(), QStringLiteral("География")};
    for (int level = 1; level <= LevelCount; ++level) {
        base.LevelQuestionCount[level] = perLevel[level - 1];
        for (int k = 1; k <= perLevel[level - 1]; ++k)
            base.LevelPools[level].Append(
                MakeQuestion(QStringLiteral("L%1 Q%2").arg(level).arg(k), 1 + k % 2, k % 2));
    }
    return base;
}

inline QByteArray Serialized(const QuestionBase &base)
{
    QByteArray bytes;
    if (!SerializeQuestionBase(base.TitleLine, base.LeaderLine, base, bytes))
        throw std::logic_error("cannot serialise test base");
    return bytes;
}

inline void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write test file");
}

inline QByteArray ReadFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Plain digits or text through the codec, for hand-made lines.
inline QByteArray Enc(const char *latin1)
{
    return TextCodec::CodeBytes(QByteArrayView(latin1));
}

// Counts the paint events of the object it is installed on.
struct PaintCounter : QObject
{
    int Count = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++Count;
        return false;
    }
};
