// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_record.h"

#include "line_reader.h"
#include "question_draw.h"

#include <QCryptographicHash>
#include <QLockFile>

#include <limits>

using namespace Qt::StringLiterals;

QString LockFailure(const QString &path, const QLockFile &lock)
{
    if (lock.error() == QLockFile::LockFailedError)
        return u"%1 is locked by another copy of the game"_s.arg(path);
    return u"cannot create the lock file of %1"_s.arg(path);
}

QByteArray BaseDigest(QByteArrayView bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

void ApplyAskedQuestions(QuestionBase &base, const QList<AskedQuestion> &asked)
{
    for (const AskedQuestion &a : asked) {
        if (a.Level < 1 || a.Level > LevelCount)
            continue;
        QList<QABase> &items = base.LevelPools[a.Level].Items;
        const qint32 count = base.LevelQuestionCount[a.Level];
        for (qint32 k = 1; k <= count; ++k) {
            if (items.at(k) == a.Question) {
                MoveToBack(items, count, k);
                break;
            }
        }
    }
}

RecordResult RecordGame(const QString &path, const QuestionBase &played, const PlayedGame &game,
                        const std::function<void(const LeaderTable &)> &leadersReady, const BaseProgress &progress)
{
    RecordResult result;
    const auto fail = [&result](QString reason) {
        result.Ok = false;
        result.Reason = std::move(reason);
        return result;
    };

    // Two copies of the game never interleave their read-modify-write of one base.
    QLockFile lock(path + u".lock"_s);
    lock.setStaleLockTime(BaseStaleLockMs);
    if (!lock.tryLock(BaseLockTimeoutMs))
        return fail(LockFailure(path, lock));

    QByteArray current;
    if (const BaseIoResult read = ReadBaseFile(path, current); !read)
        return fail(read.Reason);
    LineReader reader(current);
    const auto titleLine = reader.Next();
    const auto leaderLine = reader.Next();
    if (!titleLine || !leaderLine)
        return fail(u"%1 ends before its leader-table line"_s.arg(path));

    QuestionBase merged;
    const QuestionBase *toWrite = &played;
    if (BaseDigest(current) != game.LoadedDigest) {
        if (const BaseIoResult parsed = ParseQuestionBase(current, merged); !parsed)
            return fail(u"%1 changed during the game and cannot be read now (line %2: %3); it is left as it is"_s.arg(
                path).arg(parsed.Line).arg(parsed.Reason));
        ApplyAskedQuestions(merged, game.Asked);
        toWrite = &merged;
        result.Merged = true;
    }

    result.Leaders = ParseLeaderLine(*leaderLine).Table;
    result.Leaders.InsertAndSort(game.Result);
    if (result.Leaders.GamesPlayed < std::numeric_limits<qint32>::max())
        ++result.Leaders.GamesPlayed;
    if (leadersReady)
        leadersReady(result.Leaders);

    const BaseIoResult written =
        RewriteQuestionBase(path, titleLine->toByteArray(), LeaderLine(result.Leaders), *toWrite, progress);
    if (!written)
        return fail(written.Reason);
    return result;
}
