// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <array>

// One entry of a base's table of the five best games.
struct BestTable
{
    QString Name;
    qint32 Score = 0; // ladder position reached, 0..15
    qint32 Time = 0;  // game duration in tenths of a second

    bool operator==(const BestTable &) const = default;
};

// The table as kept on line 2 of a base: entries 1..5 are the table, entry 6
// takes the finished game before sorting. [0] is unused.
struct LeaderTable
{
    std::array<BestTable, 7> Entries;
    qint32 GamesPlayed = 0;

    // Puts result into entry 6 and sorts entries 1..6: score descending, then
    // time ascending; an equal older result stays in front of the new one.
    void InsertAndSort(const BestTable &result);
};

struct LeaderLineParse
{
    LeaderTable Table;
    // Number fields that held something other than digits or a value beyond the
    // signed 32-bit range; such a field reads as 0.
    QStringList Problems;
};

LeaderLineParse ParseLeaderLine(QByteArrayView line);
// Line 2 from entries 1..5 and the games count, every field encoded. Names the
// file cannot store have those characters replaced by '?'.
QByteArray LeaderLine(const LeaderTable &table);
