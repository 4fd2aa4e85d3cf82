// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// What went wrong with a file, for callers that answer causes differently (the
// player-name dialog words each of them for the player).
enum class FileFailure
{
    None,
    Open,          // the file cannot be opened: missing, no permission, ...
    NotRegular,    // a FIFO, socket, device or folder, after following links
    TooLarge,      // more than the file may hold: bytes, questions, names
    Read,          // reading failed part-way
    Write,         // the file or its replacement could not be written
    ReadOnly,      // the file has no write permission: it is left as it is
    Locked,        // another copy of the game holds the file's lock
    Unstorable,    // a text holds a character the file cannot store
    EndsEarly,     // the file ends before a line it must have
    TooManyFields, // a line holds more fields than it may
    BadNumber,     // a number field holds a non-digit or a value beyond 32 bits
    Malformed,     // any other content the file may not hold
};

// How an operation on one of the game's files ended: reading, parsing or
// writing a base, the settings, the counter, the window mode, a CSV or a
// source folder. The reason is English, for the log and the base tool; a
// window chooses its own words for the player from the failure kind.
struct FileResult
{
    FileFailure Failure = FileFailure::None;
    QString Reason;     // what failed and why, when failed
    int Line = 0;       // 1-based line of the file where it applies, 0 when none
    int Field = 0;      // 1-based field of that line (the level on the counts line), 0 when none
    QString SystemText; // the system's own words for an Open, Read or Write failure
    int SystemError = 0; // the system's error number behind SystemText, 0 when none

    bool Ok() const { return Failure == FileFailure::None; }
    explicit operator bool() const { return Ok(); }

    static FileResult Failed(FileFailure failure, QString reason, int line = 0, int field = 0)
    {
        return {failure, std::move(reason), line, field, QString(), 0};
    }
    // An Open, Read or Write failure in the system's own words.
    static FileResult SystemFailed(FileFailure failure, QString reason, QString systemText, int systemError = 0)
    {
        return {failure, std::move(reason), 0, 0, std::move(systemText), systemError};
    }
};
