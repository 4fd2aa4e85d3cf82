// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <array>
#include <optional>

// One question. Answers are numbered 1..4 and Answers[1] is always the right one;
// Answers[0] is unused so that answer numbers index the array directly.
struct QABase
{
    QString Question;
    std::array<QString, 5> Answers;
    qint32 TopicIndex = 0;  // 0 = no topic
    qint32 AuthorIndex = 0; // 0 = unknown author

    bool operator==(const QABase &) const = default;
};

// The questions of one prize level, numbered 1..Size() in file order (the
// numbers the level's count counts).
//
// The texts are kept as a base file stores them, encoded Windows-1251 with the
// five texts of a question joined by the separator, all in one buffer: a
// question costs little more than its line in the file, and is decoded into a
// QABase only when it is asked for. A question with a text a base file cannot
// store (only ever made in memory: files and the base tool's sources refuse
// such texts) is kept as it was given, so that nothing is lost; writing it
// fails.
class QuestionPool
{
public:
    qint32 Size() const { return qint32(m_entries.size()); }
    bool IsEmpty() const { return m_entries.isEmpty(); }

    // Question number (1..Size()), decoded; an empty question for another number.
    QABase At(qint32 number) const;
    // The number of the first of questions 1..count equal to question, or 0.
    qint32 Find(const QABase &question, qint32 count) const;

    void Append(const QABase &question);
    // Places question at number (1..Size() + 1); the ones from there move down one.
    void Insert(qint32 number, const QABase &question);
    void Replace(qint32 number, const QABase &question);
    void Remove(qint32 number);
    // Moves question number to the place of question count (number..count in
    // 1..Size()); the ones between move up one.
    void MoveToBack(qint32 number, qint32 count);
    // Empties the pool and gives back its memory.
    void Clear();

    // A question as a base file line holds it.
    struct Encoded
    {
        QByteArrayView Texts; // the five encoded texts, joined by the separator
        qint32 AuthorIndex = 0;
        qint32 TopicIndex = 0;
    };
    // Room for that many more questions, for a reader that knows how many follow.
    void Reserve(qint32 questions);
    // Appends the encoded texts of a file line (fewer than five fields are
    // completed with empty ones) with the question's numbers.
    void AppendEncoded(QByteArrayView texts, qint32 authorIndex, qint32 topicIndex);
    // Question number as a file line holds it; empty when a base file cannot
    // store one of its texts.
    std::optional<Encoded> EncodedAt(qint32 number) const;
    // Gives back the room reserved beyond what the questions use.
    void Squeeze();

    // The same questions in the same order.
    bool operator==(const QuestionPool &other) const;

private:
    struct Entry
    {
        qsizetype Offset = 0; // into m_texts, or into m_unstorable when Length is Unstorable
        qsizetype Length = 0;
        qint32 AuthorIndex = 0;
        qint32 TopicIndex = 0;
    };
    static constexpr qsizetype Unstorable = -1;

    bool Holds(qint32 number) const { return number >= 1 && number <= Size(); }
    // The encoded texts of an entry that holds them.
    QByteArrayView TextsOf(const Entry &entry) const { return QByteArrayView(m_texts).sliced(entry.Offset, entry.Length); }
    Entry Store(const QABase &question);
    void Release(const Entry &entry);
    void CompactWhenWasteful();

    QList<Entry> m_entries;
    QByteArray m_texts;
    QList<QABase> m_unstorable;
    // What replaced and removed questions left behind, given back by a compaction.
    qsizetype m_unusedBytes = 0;
    qsizetype m_unusedUnstorable = 0;
};
