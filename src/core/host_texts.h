// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Everything the host says in the main window's speech area. Each text is one
// line made of fixed pieces, the player's name and plain decimal numbers.
namespace HostTexts {

// The text after the k-th right answer: level 1 opens a game, 2..15 introduce
// the next question, 16 is the million. Empty for any other level.
QString ForLevel(int level, const QString &player);

QString WrongAnswer(const QString &player, int level, const QString &chosen, const QString &right, qint32 winnings);
QString TakeMoney(const QString &player, int level, const QString &right, qint32 winnings);
QString TimeOut(const QString &player, const QString &right, qint32 winnings);
QString TwentySecondsLeft(const QString &player);
QString FiftyFifty(const QString &player);
QString BaseLoadFailed(const QString &player);
QString EmptyLevel(const QString &player, int level);
// The welcome once the player has given a name.
QString Greeting(const QString &player);

} // namespace HostTexts
