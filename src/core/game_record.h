// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "leader_table.h"
#include "question_base.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

// Recording a finished game in the base it was played on. The file may have
// changed since the game read it (its author rebuilt it, another copy of the
// game ended a game on it): then only this game's changes are applied to what
// is there now, never the stale copy the game holds.

// A question the game asked, in the order asked.
struct AskedQuestion
{
    int Level = 0;
    QABase Question;
};

struct PlayedGame
{
    QByteArray LoadedDigest;    // BaseDigest of the bytes the game was loaded from
    QList<AskedQuestion> Asked; // already moved to the back in the game's copy
    BestTable Result;
};

// What a record wrote.
struct RecordedGame
{
    bool Merged = false; // the file had changed: this game's changes went onto the file as it is now
    LeaderTable Leaders; // the table as written
};

// How long the record of a game waits for another copy of the game that is
// writing the same base (a record takes milliseconds; a base at the size
// limit, a few seconds). The window stays live meanwhile.
inline constexpr int BaseLockTimeoutMs = 12000;

// Moves each asked question to the back of its level where it is still found.
void ApplyAskedQuestions(QuestionBase &base, const QList<AskedQuestion> &asked);

// Records game in the base at path under the base's lock (FileLock): re-reads
// the file; when it is byte for byte what was loaded, writes played (the game's
// copy with its moves), otherwise reads the file as it is now into played
// (replacing the game's copy, so that a base is never held twice) and applies
// the game's moves to it. Lines past the promised questions are written back as
// they are. The leader table is the file's current line 2 with the game's row
// inserted and one more game played; leadersReady sees it before the file is
// written. The file is written whole or not at all; an unreadable file is left
// as it is. whileWaiting runs while another copy holds the lock. recorded says
// what was written, when the result is Ok.
FileResult RecordGame(const QString &path, QuestionBase &played, const PlayedGame &game, RecordedGame &recorded,
                      const std::function<void(const LeaderTable &)> &leadersReady = {},
                      const BaseProgress &progress = {}, const std::function<void()> &whileWaiting = {});
