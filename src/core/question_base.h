// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base_header.h"
#include "file_result.h"
#include "question_pool.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

// What a base may cost. No real base comes near these (a base of 1 700
// questions is about 200 KB: the limits are over a hundred times that); a
// larger file is refused before it is read. Within them a whole game, its
// record included, stays under 200 MiB of memory (see bench_question_base).
inline constexpr qint64 MaxBaseBytes = 32 * 1024 * 1024;
inline constexpr qint64 MaxBaseQuestions = 200'000;

// A whole question base as read from its file: its header, then the
// questions of the fifteen levels.
struct QuestionBase : BaseHeader
{
    std::array<QuestionPool, LevelCount + 1> LevelPools; // [1..15]
    // What the file holds after the questions its counts promise, exactly as
    // read: the game does not play these lines, but a rewrite keeps them.
    QByteArray UnreadLines;

    void Clear();
    // The first level without a question (a game could not get past it), or 0.
    int FirstEmptyLevel() const;
};

// Called after each question line read or written with (done, total).
using BaseProgress = std::function<void(qint64 done, qint64 total)>;

// Position of the progress gauge after done of total questions. The gauge itself
// limits the value to 0..100.
int ProgressPosition(qint64 done, qint64 total);

// Reads a base into base, replacing what was there. On failure the model holds
// what was read up to the failing line. Lines past the promised questions are
// kept unread in UnreadLines. Only a regular file of at most
// MaxBaseBytes holding at most MaxBaseQuestions questions is read.
// When digest is given it receives BaseDigest of the bytes read (what a record
// compares the file with at the end of the game).
FileResult LoadQuestionBase(const QString &path, QuestionBase &base, const BaseProgress &progress = {},
                            QByteArray *digest = nullptr);
FileResult ParseQuestionBase(const QByteArray &bytes, QuestionBase &base, const BaseProgress &progress = {});
// The whole file of a base, within the same limits.
FileResult ReadBaseFile(const QString &path, QByteArray &bytes);

// Writes the base to path with the given first two lines. The file is replaced
// only when the whole base has been written: a failure leaves the previous file
// whole and reports why. A link at path is replaced, never written through.
FileResult RewriteQuestionBase(const QString &path, const QByteArray &titleLine, const QByteArray &leaderLine,
                               const QuestionBase &base, const BaseProgress &progress = {});
// Identifies the exact bytes of a base file, to tell whether it changed.
QByteArray BaseDigest(QByteArrayView bytes);

// The same bytes as RewriteQuestionBase would write, or a failure.
FileResult SerializeQuestionBase(const QByteArray &titleLine, const QByteArray &leaderLine,
                                 const QuestionBase &base, QByteArray &out);
