// SPDX-License-Identifier: GPL-3.0-or-later
#include "shipped_bases.h"

#include "file_lock.h"
#include "game_record.h"
#include "line_reader.h"
#include "question_base.h"
#include "safe_file.h"
#include "text_codec.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace ShippedBases {

namespace {

constexpr QByteArrayView EditionKey = "edition=";
// How long the start waits for another copy writing a base it would install.
constexpr int StartLockTimeoutMs = 2000;

// Line 1 and the rest of a file's bytes.
QByteArrayView FirstLine(const QByteArray &bytes)
{
    LineReader reader(bytes);
    return reader.Next().value_or(QByteArrayView());
}

// A shipped file: from a system folder (a regular file only) or from the
// game's own resources.
FileResult ReadShipped(const QString &path, QByteArray &bytes)
{
    if (!path.startsWith(u':'))
        return SafeFile::ReadRegularFile(path, MaxBaseBytes, bytes);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FileResult::SystemFailed(FileFailure::Open, u"cannot open %1: %2"_s.arg(path, file.errorString()),
                                        file.errorString());
    if (file.size() > MaxBaseBytes)
        return FileResult::Failed(FileFailure::TooLarge, u"%1 is larger than %2 bytes"_s.arg(path).arg(MaxBaseBytes));
    bytes = file.readAll();
    return {};
}

} // namespace

qint64 Edition(QByteArrayView titleLine)
{
    const qsizetype sep = titleLine.indexOf(TextCodec::Separator);
    if (sep < 0)
        return 0;
    const QByteArrayView tail = titleLine.sliced(sep + 1);
    if (!tail.startsWith(EditionKey))
        return 0;
    const QByteArrayView digits = tail.sliced(EditionKey.size());
    if (digits.isEmpty() || digits.size() > 15)
        return 0;
    qint64 edition = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return 0;
        edition = edition * 10 + (c - '0');
    }
    return edition;
}

QByteArray EditionTail(qint64 edition)
{
    return TextCodec::Separator + EditionKey.toByteArray() + QByteArray::number(edition);
}

Action Decide(const QByteArray &shippedBytes, const QByteArray &playerBytes, bool playerHasFile)
{
    if (!playerHasFile)
        return Action::Copy;
    const QByteArrayView shipped = FirstLine(shippedBytes);
    const QByteArrayView player = FirstLine(playerBytes);
    // Only a copy of the same base (the same title) is ours to upgrade; an own
    // base that happens to have the same file name is left alone.
    if (TitleOfLine(shipped) != TitleOfLine(player))
        return Action::Keep;
    return Edition(shipped) > Edition(player) ? Action::Upgrade : Action::Keep;
}

QByteArray Upgraded(const QByteArray &shippedBytes, const QByteArray &playerBytes)
{
    LineReader shipped(shippedBytes);
    LineReader player(playerBytes);
    const QByteArrayView title = shipped.Next().value_or(QByteArrayView());
    shipped.Next(); // the shipped base's own (empty) leader table
    player.Next();
    const QByteArrayView leaders = player.Next().value_or(QByteArrayView());
    // Everything from line 3 on, as shipped.
    const qsizetype headBytes = [&] {
        LineReader again(shippedBytes);
        again.Next();
        const auto second = again.Next();
        return second ? (second->data() - shippedBytes.constData()) + second->size() : shippedBytes.size();
    }();
    QByteArray rest = shippedBytes.sliced(headBytes);
    // The line end of line 2 stays with the rest.
    return title.toByteArray() + "\r\n" + leaders.toByteArray() + rest;
}

SyncResult Sync(const QStringList &shippedFolders, const QString &playerQa)
{
    SyncResult result;
    QStringList seen;
    for (const QString &folder : shippedFolders) {
        QDir dir(folder);
        dir.setFilter(QDir::Files);
        for (const QString &name : dir.entryList()) {
            if (!IsBaseFileName(name) || seen.contains(name, Qt::CaseInsensitive))
                continue;
            seen.append(name);
            QByteArray shipped;
            if (const FileResult read = ReadShipped(dir.filePath(name), shipped); !read) {
                result.Problems.append(read.Reason);
                continue;
            }
            const QString target = QDir(playerQa).filePath(name);
            // A second copy of the game starting, or recording a game, waits a
            // little; no window shows yet, so a copy that holds the lock longer
            // leaves this base to be looked at again at the next start.
            FileLock lock(target);
            if (const FileResult taken = lock.Lock(StartLockTimeoutMs); !taken) {
                result.Problems.append(taken.Reason);
                continue;
            }
            const bool exists = QFileInfo::exists(target) || QFileInfo(target).isSymLink();
            QByteArray player;
            if (exists && !SafeFile::ReadRegularFile(target, MaxBaseBytes, player))
                continue; // not ours to judge: left as it is
            FileResult written;
            switch (Decide(shipped, player, exists)) {
            case Action::Keep:
                break;
            case Action::Copy:
                written = SafeFile::WriteWhole(target, shipped);
                if (written)
                    result.Copied.append(name);
                break;
            case Action::Upgrade:
                written = SafeFile::WriteWhole(target, Upgraded(shipped, player));
                if (written)
                    result.Upgraded.append(name);
                break;
            }
            if (!written)
                result.Problems.append(written.Reason);
        }
    }
    return result;
}

QStringList SystemFolders()
{
    QStringList folders;
    for (const QString &data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        if (data == QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
            continue; // the player's own data folder is not a system one
        folders.append(QDir(data).filePath(u"kvizarion/QA"_s));
    }
    return folders;
}

} // namespace ShippedBases
