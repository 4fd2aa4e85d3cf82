// SPDX-License-Identifier: GPL-3.0-or-later
#include "shipped_bases.h"

#include "game_record.h"
#include "line_reader.h"
#include "question_base.h"
#include "safe_file.h"
#include "text_codec.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace ShippedBases {

namespace {

constexpr QByteArrayView EditionKey = "edition=";

// Line 1 and the rest of a file's bytes.
QByteArrayView FirstLine(const QByteArray &bytes)
{
    LineReader reader(bytes);
    return reader.Next().value_or(QByteArrayView());
}

// A shipped file: from a system folder (a regular file only) or from the
// game's own resources.
bool ReadShipped(const QString &path, QByteArray &bytes)
{
    if (path.startsWith(u':')) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || file.size() > MaxBaseBytes)
            return false;
        bytes = file.readAll();
        return true;
    }
    SafeFile::ReadResult read = SafeFile::ReadRegularFile(path, MaxBaseBytes);
    bytes = std::move(read.Bytes);
    return bool(read);
}

bool WriteWhole(const QString &path, const QByteArray &bytes, QString &error)
{
    SafeFile::AtomicWriter file;
    if (!file.Open(path) || !file.Write(bytes) || !file.Commit()) {
        error = file.ErrorString();
        return false;
    }
    return true;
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
        dir.setNameFilters({u"*.QA"_s});
        dir.setFilter(QDir::Files);
        for (const QString &name : dir.entryList()) {
            if (seen.contains(name, Qt::CaseInsensitive))
                continue;
            seen.append(name);
            QByteArray shipped;
            if (!ReadShipped(dir.filePath(name), shipped)) {
                result.Problems.append(u"%1: cannot be read"_s.arg(dir.filePath(name)));
                continue;
            }
            const QString target = QDir(playerQa).filePath(name);
            // A second copy of the game starting, or recording a game, waits.
            QLockFile lock(target + u".lock"_s);
            lock.setStaleLockTime(BaseStaleLockMs);
            if (!lock.tryLock(BaseLockTimeoutMs)) {
                result.Problems.append(u"%1: locked by another copy of the game"_s.arg(target));
                continue;
            }
            const bool exists = QFileInfo::exists(target) || QFileInfo(target).isSymLink();
            QByteArray player;
            if (exists) {
                SafeFile::ReadResult read = SafeFile::ReadRegularFile(target, MaxBaseBytes);
                if (!read)
                    continue; // not ours to judge: left as it is
                player = std::move(read.Bytes);
            }
            QString error;
            switch (Decide(shipped, player, exists)) {
            case Action::Keep:
                break;
            case Action::Copy:
                if (WriteWhole(target, shipped, error))
                    result.Copied.append(name);
                else
                    result.Problems.append(u"%1: %2"_s.arg(target, error));
                break;
            case Action::Upgrade:
                if (WriteWhole(target, Upgraded(shipped, player), error))
                    result.Upgraded.append(name);
                else
                    result.Problems.append(u"%1: %2"_s.arg(target, error));
                break;
            }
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
