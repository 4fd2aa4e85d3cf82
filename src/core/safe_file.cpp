// SPDX-License-Identifier: GPL-3.0-or-later
#include "safe_file.h"

#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace SafeFile {

namespace {

QString SystemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// Opens a regular file for reading without blocking on anything else. The file
// is handed to file, which closes it.
ReadResult OpenRegular(const QString &path, QFile &file, qint64 &size)
{
    ReadResult result;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        result.Failure = Error::Open;
        result.SystemText = SystemError(errno);
        return result;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        result.Failure = Error::NotRegular;
        return result;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        result.Failure = Error::Open;
        result.SystemText = file.errorString();
        return result;
    }
    size = st.st_size;
    return result;
}

} // namespace

QString ReadResult::Describe(const QString &path, qint64 limit) const
{
    switch (Failure) {
    case Error::None:
        return QString();
    case Error::Open:
        return u"cannot open %1: %2"_s.arg(path, SystemText);
    case Error::NotRegular:
        return u"%1 is not a regular file"_s.arg(path);
    case Error::TooLarge:
        return u"%1 is larger than %2 bytes"_s.arg(path).arg(limit);
    case Error::Read:
        return u"cannot read %1: %2"_s.arg(path, SystemText);
    }
    return QString();
}

bool IsRegularFile(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

ReadResult ReadRegularFile(const QString &path, qint64 maxBytes, Oversize oversize)
{
    QFile file;
    qint64 size = 0;
    ReadResult result = OpenRegular(path, file, size);
    if (!result)
        return result;
    if (oversize == Oversize::Cut) {
        result.Bytes = file.read(maxBytes);
        if (file.error() != QFileDevice::NoError) {
            result.Failure = Error::Read;
            result.SystemText = file.errorString();
            result.Bytes.clear();
        }
        return result;
    }
    if (size > maxBytes) {
        result.Failure = Error::TooLarge;
        return result;
    }
    // The size can change while the file is read: never take more than the limit.
    result.Bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        result.Failure = Error::Read;
        result.SystemText = file.errorString();
        result.Bytes.clear();
    } else if (result.Bytes.size() > maxBytes) {
        result.Failure = Error::TooLarge;
        result.Bytes.clear();
    }
    return result;
}

ReadResult ReadHeadLines(const QString &path, int count, qsizetype maxLineBytes, qint64 maxBytes,
                         QList<QByteArray> &lines)
{
    lines.clear();
    QFile file;
    qint64 size = 0;
    ReadResult result = OpenRegular(path, file, size);
    if (!result)
        return result;
    constexpr qint64 Chunk = 64 * 1024;
    QByteArray current;
    bool pendingCr = false;
    bool inLine = false;
    qint64 consumed = 0;
    while (lines.size() < count && consumed < maxBytes) {
        const QByteArray chunk = file.read(std::min(Chunk, maxBytes - consumed));
        if (file.error() != QFileDevice::NoError) {
            result.Failure = Error::Read;
            result.SystemText = file.errorString();
            return result;
        }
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
                if (lines.size() == count)
                    break;
                continue;
            }
            inLine = true;
            if (current.size() < maxLineBytes)
                current.append(c);
        }
    }
    if (lines.size() < count && inLine)
        lines.append(current);
    return result;
}

AtomicWriter::AtomicWriter() = default;

AtomicWriter::~AtomicWriter()
{
    Cancel();
}

bool AtomicWriter::Open(const QString &path)
{
    Cancel();
    m_path = path;
    const QFileInfo info(path);
    m_temp = std::make_unique<QTemporaryFile>(info.absolutePath() + u"/."_s + info.fileName() + u".XXXXXX"_s);
    if (!m_temp->open()) {
        m_error = m_temp->errorString();
        m_temp.reset();
        return false;
    }
    // The new file keeps the old one's permissions; a new file gets the usual ones.
    const QFileDevice::Permissions usual = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ReadGroup | QFileDevice::ReadOther;
    m_temp->setPermissions(IsRegularFile(path) ? QFile::permissions(path) : usual);
    return true;
}

bool AtomicWriter::Write(QByteArrayView bytes)
{
    if (!m_temp)
        return false;
    if (m_temp->write(bytes.data(), bytes.size()) != bytes.size()) {
        m_error = m_temp->errorString();
        return false;
    }
    return true;
}

bool AtomicWriter::Commit()
{
    if (!m_temp)
        return false;
    if (!m_temp->flush() || ::fsync(m_temp->handle()) != 0) {
        m_error = m_temp->errorString().isEmpty() ? SystemError(errno) : m_temp->errorString();
        Cancel();
        return false;
    }
    // rename() replaces the directory entry itself, a link included.
    if (::rename(QFile::encodeName(m_temp->fileName()).constData(), QFile::encodeName(m_path).constData()) != 0) {
        m_error = SystemError(errno);
        Cancel();
        return false;
    }
    m_temp->setAutoRemove(false);
    m_temp.reset();
    return true;
}

void AtomicWriter::Cancel()
{
    m_temp.reset(); // removes the temporary file
}

} // namespace SafeFile
