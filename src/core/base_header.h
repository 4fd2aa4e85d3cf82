// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "file_result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

inline constexpr int LevelCount = 15;
// A base opens with five header lines; the last of them holds the question counts.
inline constexpr int CountsLine = 5;

// The first five lines of a base: what the game knows of a base before its
// questions, and all the player-name dialog reads of one.
struct BaseHeader
{
    QByteArray TitleLine;  // line 1, raw bytes, written back unchanged
    QByteArray LeaderLine; // line 2, raw bytes (the leader table)
    qint32 AuthorCount = 0;
    QStringList AuthorNames; // [0] empty, [1..AuthorCount]; empty when passed over
    qint32 TopicCount = 0;
    QStringList TopicNames; // [0] empty, [1..TopicCount]; empty when passed over
    std::array<qint32, LevelCount + 1> LevelQuestionCount{}; // [1..15]

    qint64 TotalQuestions() const;
    // The decoded title: line 1 up to its first separator.
    QString Title() const;
    // The title as a label shows it: cut to ShownText::NameLength.
    QString ShownTitle() const;
};

// The title a line 1 holds: the part before its first separator, decoded.
QString TitleOfLine(QByteArrayView titleLine);

// Whether the author and topic lines (3 and 4) are read or only passed over.
enum class NameLines
{
    Parse,
    PassOver,
};

// Reads the five lines of a header into header, which holds what was read up
// to a failure. Lines 3 and 4: an encoded count, then that many separated
// names. Line 5: counts in plain digits, level 1 first, separated by the
// separator byte; levels the line does not reach count 0. Refused: fewer than
// five lines, a counts line with more than fifteen numbers, a character that
// is not a digit or a number beyond the 32-bit range in a number field.
FileResult ParseBaseHeader(const QList<QByteArray> &lines, BaseHeader &header, NameLines names = NameLines::Parse);

// Reads only the header of the base at path, for showing a base without
// loading it: the title and the counts; the author and topic lines are passed
// over. Each line is read up to a length no real base nears.
FileResult ReadBaseHeader(const QString &path, BaseHeader &header);

// Why a number field of a base was refused, given the character that stopped
// it (after decoding, for an encoded field).
QString NotADigitReason(char decoded);

// Whether a file is a question base by its name: ending in .QA in any case.
// (Matched by hand: a folder's name filter would compile a regular
// expression for it.)
bool IsBaseFileName(QStringView name);
