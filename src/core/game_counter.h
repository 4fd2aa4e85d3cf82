// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "file_result.h"

#include <QByteArrayView>
#include <QString>

#include <functional>

// The count of new games started on this installation, kept in a file of
// exactly seven encoded bytes: the decimal digits, then a zero character, then
// filler.
namespace GameCounter {

inline constexpr int FileSize = 7;
// Seven digits is all the file holds; the count stays there once reached.
inline constexpr qint32 Maximum = 9999999;
inline constexpr int CounterLockTimeoutMs = 4000;

// The count the file holds, or 0 when it is missing, short or not a number.
qint32 Read(const QString &path);
// The same for the file's bytes (only the first FileSize count).
qint32 Parse(QByteArrayView bytes);
// The seven bytes that store a count.
QByteArray Bytes(qint32 count);
// Reads the count, adds one and writes it back, under the counter's lock file.
// The file is replaced only by a complete new one. count is the new count,
// to show even when it could not be stored (Locked, Write). While another copy
// holds the lock, whileWaiting runs between attempts (a window stays live).
FileResult Increment(const QString &path, qint32 &count, const std::function<void()> &whileWaiting = {});

} // namespace GameCounter
