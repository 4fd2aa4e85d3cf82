// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_counter.h"

#include "file_lock.h"
#include "safe_file.h"
#include "text_codec.h"


using namespace Qt::StringLiterals;

namespace GameCounter {

qint32 Parse(QByteArrayView bytes)
{
    if (bytes.size() < FileSize)
        return 0;
    const QByteArray text = TextCodec::CodeBytes(bytes.first(FileSize));
    const qsizetype end = text.indexOf('\0');
    const QByteArray digits = text.first(end < 0 ? text.size() : end);
    if (digits.isEmpty())
        return 0;
    qint32 count = 0;
    for (const char d : digits) {
        if (!TextCodec::AppendDigit(count, d))
            return 0;
    }
    return count;
}

qint32 Read(const QString &path)
{
    QByteArray bytes;
    return SafeFile::ReadRegularFile(path, FileSize, bytes, SafeFile::Oversize::Cut) ? Parse(bytes) : 0;
}

QByteArray Bytes(qint32 count)
{
    QByteArray text = QByteArray::number(std::clamp(count, 0, Maximum));
    text.append('\0');
    text = text.leftJustified(FileSize, '\0', true);
    return TextCodec::CodeBytes(text);
}

FileResult Increment(const QString &path, qint32 &count, const std::function<void()> &whileWaiting)
{
    // Two copies of the game starting games at once both count.
    const auto next = [](qint32 previous) { return previous >= Maximum ? Maximum : previous + 1; };
    FileLock lock(path);
    if (FileResult taken = lock.Lock(CounterLockTimeoutMs, whileWaiting); !taken) {
        count = next(Read(path));
        if (taken.Failure != FileFailure::Locked && taken.SystemError == 0)
            taken.SystemError = SafeFile::FolderWriteError(path);
        return taken;
    }
    count = next(Read(path));
    return SafeFile::WriteWhole(path, Bytes(count));
}

} // namespace GameCounter
