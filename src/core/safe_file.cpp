// SPDX-License-Identifier: GPL-3.0-or-later
#include "safe_file.h"

#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace SafeFile {

namespace {

QString SystemText(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

FileResult OpenFailed(const QString &path, const QString &why, int error = 0)
{
    // error stays 0 when the reason is not a system error code, such as a QFile message.
    return FileResult::SystemFailed(FileFailure::Open, u"cannot open %1: %2"_s.arg(path, why), why, error);
}

FileResult ReadFailed(const QString &path, const QString &why)
{
    return FileResult::SystemFailed(FileFailure::Read, u"cannot read %1: %2"_s.arg(path, why), why);
}

FileResult TooLarge(const QString &path, qint64 limit)
{
    return FileResult::Failed(FileFailure::TooLarge, u"%1 is larger than %2 bytes"_s.arg(path).arg(limit));
}

// Opens a regular file for reading without blocking on anything else. The file
// is handed to file, which closes it.
FileResult OpenRegular(const QString &path, QFile &file, qint64 &size)
{
    // O_NONBLOCK keeps the open from waiting for a writer on a FIFO; fstat then checks the
    // descriptor itself, so the file checked is the file opened.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        return OpenFailed(path, SystemText(error), error);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return FileResult::Failed(FileFailure::NotRegular, u"%1 is not a regular file"_s.arg(path));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // With AutoCloseHandle the QFile owns fd from here on; only a failed open leaves it to be
    // closed here.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return OpenFailed(path, file.errorString());
    }
    size = st.st_size;
    return {};
}

} // namespace

bool IsRegularFile(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

FileResult ReadRegularFile(const QString &path, qint64 maxBytes, QByteArray &bytes, Oversize oversize)
{
    bytes.clear();
    QFile file;
    qint64 size = 0;
    if (FileResult opened = OpenRegular(path, file, size); !opened)
        return opened;
    if (oversize == Oversize::Refuse && size > maxBytes)
        return TooLarge(path, maxBytes);
    // A buffer sized to the file (one byte more shows that it grew meanwhile);
    // the size can change while the file is read: never take more than the limit.
    const qint64 limit = oversize == Oversize::Cut ? maxBytes : maxBytes + 1;
    // Example with Refuse and maxBytes 100: a 50-byte file gives first 51. Getting all 51 means it
    // grew, so up to 50 more are read, and over 100 in all fails below. With Cut, a 500-byte file
    // yields its first 100 bytes.
    const qint64 first = std::min(size + 1, limit);
    bytes = file.read(first);
    if (file.error() == QFileDevice::NoError && bytes.size() == first && first < limit)
        bytes += file.read(limit - first);
    if (file.error() != QFileDevice::NoError) {
        bytes.clear();
        return ReadFailed(path, file.errorString());
    }
    // Reached only with Refuse: Cut never reads past maxBytes.
    if (bytes.size() > maxBytes) {
        bytes.clear();
        return TooLarge(path, maxBytes);
    }
    return {};
}

FileResult ReadHeadLines(const QString &path, int count, qsizetype maxLineBytes, qint64 maxBytes,
                         QList<QByteArray> &lines)
{
    lines.clear();
    QFile file;
    qint64 size = 0;
    if (FileResult opened = OpenRegular(path, file, size); !opened)
        return opened;
    constexpr qint64 Chunk = 64 * 1024;
    QByteArray current;
    // Lines end at CR, LF or CR LF; pendingCr lasts across chunks, so a CR LF split between two
    // chunks still ends one line.
    bool pendingCr = false;
    bool inLine = false;
    qint64 consumed = 0;
    while (lines.size() < count && consumed < maxBytes) {
        const QByteArray chunk = file.read(std::min(Chunk, maxBytes - consumed));
        if (file.error() != QFileDevice::NoError)
            return ReadFailed(path, file.errorString());
        if (chunk.isEmpty())
            break;
        consumed += chunk.size();
        for (const char c : chunk) {
            if (pendingCr) {
                pendingCr = false;
                if (c == '\n')
                    continue;
            }
            if (c == '\r' || c == '\n') {
                lines.append(std::exchange(current, {}));
                inLine = false;
                pendingCr = c == '\r';
                // This only leaves the byte loop; the outer loop's count check ends the reading.
                if (lines.size() == count)
                    break;
                continue;
            }
            inLine = true;
            // Bytes past maxLineBytes are dropped, so a long line keeps only its start.
            if (current.size() < maxLineBytes)
                current.append(c);
        }
    }
    // An unterminated last line counts only if it holds a byte, so a final line break adds no
    // empty line.
    if (lines.size() < count && inLine)
        lines.append(current);
    return {};
}

bool IsReadOnly(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    // lstat does not follow links, so a link is never reported read-only.
    if (::lstat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    // The mode bits count even for a user the system lets write anything.
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(name.constData(), W_OK) != 0;
}

int FolderWriteError(const QString &path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    // The writer creates its temporary file in this folder, so write access to the folder is what
    // counts.
    if (::access(folder.constData(), W_OK) != 0)
        return errno;
    struct statvfs fs {};
    // No free blocks or inodes for unprivileged users counts as a full disk; a failing statvfs
    // reports nothing.
    if (::statvfs(folder.constData(), &fs) == 0 && (fs.f_bavail == 0 || fs.f_favail == 0))
        return ENOSPC;
    return 0;
}

FileResult WriteWhole(const QString &path, QByteArrayView bytes)
{
    AtomicWriter file;
    // The steps stop at the first failure; the writer's destructor then removes the temporary
    // file.
    if (!file.Open(path) || !file.Write(bytes) || !file.Commit())
        return file.Failure();
    return {};
}

namespace {

struct Injected
{
    WriteStep Step;
    int Error = 0;
};
// One pending failure shared by every writer, taken by the first step that matches it.
std::optional<Injected> injected;

// The injected failure of this step, once; 0 when none.
int InjectedError(WriteStep step)
{
    if (!injected || injected->Step != step)
        return 0;
    return std::exchange(injected, std::nullopt)->Error;
}

} // namespace

void FailNextWriteForTests(WriteStep step, int error)
{
    injected = Injected{step, error};
}

AtomicWriter::AtomicWriter() = default;

AtomicWriter::~AtomicWriter()
{
    Cancel();
}

bool AtomicWriter::fail(int error, const QString &text)
{
    m_errno = error;
    // Returns false so a step can end with return fail(...); an empty text takes the system's
    // message for error.
    m_error = text.isEmpty() ? SystemText(error) : text;
    Cancel();
    return false;
}

FileResult AtomicWriter::Failure() const
{
    return FileResult::SystemFailed(m_failure, u"cannot write %1: %2"_s.arg(m_path, m_error), m_error, m_errno);
}

bool AtomicWriter::Open(const QString &path)
{
    Cancel();
    m_path = path;
    m_error.clear();
    m_errno = 0;
    m_failure = FileFailure::Write;
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    // lstat sees a link itself: a link is accepted and later replaced by the rename, and its
    // target is never checked.
    const bool exists = ::lstat(name.constData(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
        m_failure = FileFailure::NotRegular;
        return fail(0, u"it is not a regular file"_s);
    }
    if (exists && S_ISREG(st.st_mode) && IsReadOnly(path)) {
        m_failure = FileFailure::ReadOnly;
        return fail(EACCES, u"the file is read-only"_s);
    }
    const QFileInfo info(path);
    // A hidden sibling such as /data/.q.txt.XXXXXX for /data/q.txt keeps the rename on one file
    // system.
    QByteArray temp = QFile::encodeName(info.absolutePath() + u"/."_s + info.fileName() + u".XXXXXX"_s);
    if (const int error = InjectedError(WriteStep::Create))
        return fail(error);
    // mkostemp fills in the X's in temp itself and creates the file with mode 0600, which fchmod
    // below resets. & 07777 keeps the permission and special bits without the type, and a path
    // holding a link gets 0644.
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return fail(errno);
    m_fd = fd;
    m_tempPath = QFile::decodeName(temp);
    // The new file keeps the old one's permissions; a new file gets the usual ones.
    const mode_t mode = exists && S_ISREG(st.st_mode) ? (st.st_mode & 07777) : 0644;
    ::fchmod(m_fd, mode);
    return true;
}

bool AtomicWriter::Write(QByteArrayView bytes)
{
    if (m_fd < 0)
        return false;
    // Many short lines go to the disk in large blocks.
    constexpr qsizetype Block = 256 * 1024;
    // Example: with 200 KiB buffered, 100 KiB more flushes the 200 and buffers the 100; 300 KiB
    // more flushes the buffer and is written directly.
    if (m_buffer.size() + bytes.size() <= Block) {
        m_buffer.append(bytes);
        return true;
    }
    return writeOut(m_buffer) && (bytes.size() > Block ? writeOut(bytes) : (m_buffer.append(bytes), true));
}

bool AtomicWriter::writeOut(QByteArrayView bytes)
{
    const char *data = bytes.data();
    qsizetype left = bytes.size();
    // write may take only part of the bytes, so the rest is written again; EINTR retries the same
    // bytes.
    while (left > 0) {
        if (const int error = InjectedError(WriteStep::Write))
            return fail(error);
        const ssize_t written = ::write(m_fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        data += written;
        left -= written;
    }
    if (bytes.data() == m_buffer.constData())
        m_buffer.clear();
    return true;
}

bool AtomicWriter::Commit()
{
    // Data is flushed, synced and closed before the rename, so the new name appears only for
    // complete contents.
    if (m_fd < 0 || !writeOut(m_buffer))
        return false;
    // Space a file system only reserves at the sync or the close shows there.
    int error = InjectedError(WriteStep::Sync);
    if (error == 0 && ::fsync(m_fd) != 0)
        error = errno;
    if (error != 0)
        return fail(error);
    error = InjectedError(WriteStep::Close);
    // m_fd is cleared before the result is checked, so fail's Cancel cannot close it twice; an
    // injected close failure still closes it.
    if (::close(std::exchange(m_fd, -1)) != 0 && error == 0)
        error = errno;
    if (error != 0)
        return fail(error);
    // rename() replaces the directory entry itself, a link included.
    error = InjectedError(WriteStep::Rename);
    if (error == 0 && ::rename(QFile::encodeName(m_tempPath).constData(), QFile::encodeName(m_path).constData()) != 0)
        error = errno;
    if (error != 0)
        return fail(error);
    m_tempPath.clear();
    // The new name reaches the disk too.
    const int dir = ::open(QFile::encodeName(QFileInfo(m_path).absolutePath()).constData(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A directory that cannot be opened or synced does not fail the commit; the file is already in
    // place.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

void AtomicWriter::Cancel()
{
    // Each part clears what it releases, so Cancel can run any number of times.
    m_buffer.clear();
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1));
    if (!m_tempPath.isEmpty())
        ::unlink(QFile::encodeName(std::exchange(m_tempPath, QString())).constData());
}

} // namespace SafeFile
