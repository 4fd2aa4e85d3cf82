// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

inline constexpr int LevelCount = 15;
// What a base may cost. No real base comes near these (a base of 1 700
// questions is about 200 KB); a larger file is refused before it is read.
inline constexpr qint64 MaxBaseBytes = 64 * 1024 * 1024;
inline constexpr qint64 MaxBaseQuestions = 1'000'000;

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

// The pool of one prize level. Items[1..count] hold the questions in file order;
// Items[0] is scratch space.
struct QABaseNum
{
    QList<QABase> Items;
};

// A whole question base as read from its file.
struct QuestionBase
{
    QByteArray TitleLine;  // line 1, raw bytes, written back unchanged
    QByteArray LeaderLine; // line 2, raw bytes (the leader table)
    qint32 AuthorCount = 0;
    QStringList AuthorNames; // [0] empty, [1..AuthorCount]
    qint32 TopicCount = 0;
    QStringList TopicNames; // [0] empty, [1..TopicCount]
    std::array<qint32, LevelCount + 1> LevelQuestionCount{}; // [1..15]
    std::array<QABaseNum, LevelCount + 1> LevelPools;        // [1..15]

    void Clear();
    qint64 TotalQuestions() const;
    // The first level without a question (a game could not get past it), or 0.
    int FirstEmptyLevel() const;
    // The decoded title: line 1 up to its first separator.
    QString Title() const;
};

// The title a line 1 holds: the part before its first separator, decoded.
QString TitleOfLine(QByteArrayView titleLine);

struct BaseIoResult
{
    bool Ok = true;
    QString Reason; // readable cause when !Ok, with the line where it applies
    int Line = 0;   // 1-based line of the file, 0 when not about one line

    explicit operator bool() const { return Ok; }
    static BaseIoResult Failure(QString reason, int line = 0) { return {false, std::move(reason), line}; }
};

// Called after each question line read or written with (done, total).
using BaseProgress = std::function<void(qint64 done, qint64 total)>;

// Position of the progress gauge after done of total questions. The gauge itself
// limits the value to 0..100.
int ProgressPosition(qint64 done, qint64 total);

// Reads a base into base, replacing what was there. On failure the model holds
// what was read up to the failing line. Only a regular file of at most
// MaxBaseBytes holding at most MaxBaseQuestions questions is read.
BaseIoResult LoadQuestionBase(const QString &path, QuestionBase &base, const BaseProgress &progress = {});
BaseIoResult ParseQuestionBase(const QByteArray &bytes, QuestionBase &base, const BaseProgress &progress = {});
// The whole file of a base, within the same limits.
BaseIoResult ReadBaseFile(const QString &path, QByteArray &bytes);

// Writes the base to path with the given first two lines. The file is replaced
// only when the whole base has been written: a failure leaves the previous file
// whole and reports why. A link at path is replaced, never written through.
BaseIoResult RewriteQuestionBase(const QString &path, const QByteArray &titleLine, const QByteArray &leaderLine,
                                 const QuestionBase &base, const BaseProgress &progress = {});
// The same bytes as RewriteQuestionBase would write, or a failure.
BaseIoResult SerializeQuestionBase(const QByteArray &titleLine, const QByteArray &leaderLine,
                                   const QuestionBase &base, QByteArray &out);
