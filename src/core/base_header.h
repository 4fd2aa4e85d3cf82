// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "question_base.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <array>

// What the player-name dialog shows of a question base without loading it:
// the title from line 1 and the fifteen question counts from line 5.
struct BaseHeader
{
    QString Title;
    std::array<qint32, LevelCount + 1> LevelQuestionCount{}; // [1..15]

    qint64 TotalQuestions() const;
};

struct BaseHeaderResult
{
    bool Ok = true;
    BaseHeader Header;
    QString Reason; // in Russian, for the player, when !Ok

    explicit operator bool() const { return Ok; }
};

// Line 1: the title is the part before the first separator, through the text
// codec. Line 5: counts in plain digits, level 1 first, separated by the
// separator byte; levels the line does not reach count 0. A counts line with
// more than fifteen numbers, a character that is not a digit or a number
// beyond the 32-bit range is refused, as the game's loader refuses it.
BaseHeaderResult ParseBaseHeader(const QList<QByteArray> &firstFiveLines);
BaseHeaderResult ReadBaseHeader(const QString &path);
