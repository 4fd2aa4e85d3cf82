// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_record.h"

#include "file_lock.h"
#include "line_reader.h"

#include <limits>

using namespace Qt::StringLiterals;

// Each asked question is looked up only among the first count questions of its level, and moved
// back when Find returns a position above 0; a question the file no longer holds, or one whose
// level lies outside 1..LevelCount, is skipped.
void ApplyAskedQuestions(QuestionBase &base, const QList<AskedQuestion> &asked)
{
    for (const AskedQuestion &a : asked) {
        if (a.Level < 1 || a.Level > LevelCount)
            continue;
        QuestionPool &pool = base.LevelPools[a.Level];
        const qint32 count = base.LevelQuestionCount[a.Level];
        if (const qint32 k = pool.Find(a.Question, count); k > 0)
            pool.MoveToBack(k, count);
    }
}

FileResult RecordGame(const QString &path, QuestionBase &played, const PlayedGame &game, RecordedGame &recorded,
                      const std::function<void(const LeaderTable &)> &leadersReady, const BaseProgress &progress,
                      const std::function<void()> &whileWaiting)
{
    // Reset first, so every early return leaves recorded at its defaults.
    recorded = RecordedGame{};
    // Two copies of the game never interleave their read-modify-write of one base.
    FileLock lock(path);
    if (FileResult taken = lock.Lock(BaseLockTimeoutMs, whileWaiting); !taken)
        return taken;

    QByteArray current;
    if (FileResult read = ReadBaseFile(path, current); !read)
        return read;
    LineReader reader(current);
    const auto titleLine = reader.Next();
    const auto leaderLine = reader.Next();
    if (!titleLine || !leaderLine)
        return FileResult::Failed(FileFailure::EndsEarly, u"%1 ends before its leader-table line"_s.arg(path),
                                  reader.LineNumber() + 1);
    const QByteArray title = titleLine->toByteArray();
    // The table comes from the file as it is now, so rows another copy of the game wrote are kept;
    // the parse's Problems list is not used here.
    recorded.Leaders = ParseLeaderLine(*leaderLine).Table;

    if (BaseDigest(current) != game.LoadedDigest) {
        // The game's copy is stale: the file as it is now takes its place.
        if (FileResult parsed = ParseQuestionBase(current, played); !parsed) {
            parsed.Reason = u"%1 changed during the game and cannot be read now (line %2: %3); it is left as it is"_s
                                .arg(path, QString::number(parsed.Line), parsed.Reason);
            return parsed;
        }
        ApplyAskedQuestions(played, game.Asked);
        recorded.Merged = true;
    }
    current = QByteArray(); // only one copy of the base is held while it is written

    recorded.Leaders.InsertAndSort(game.Result);
    // The count stops at the largest qint32 instead of wrapping.
    if (recorded.Leaders.GamesPlayed < std::numeric_limits<qint32>::max())
        ++recorded.Leaders.GamesPlayed;
    // The caller sees the table before the rewrite starts, and sees it even if the rewrite then
    // fails.
    if (leadersReady)
        leadersReady(recorded.Leaders);

    return RewriteQuestionBase(path, title, LeaderLine(recorded.Leaders), played, progress);
}
