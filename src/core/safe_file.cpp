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

FileResult OpenFailed(const QString &path, const QString &why)
{
    return FileResult::SystemFailed(FileFailure::Open, u"cannot open %1: %2"_s.arg(path, why), why);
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
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return OpenFailed(path, SystemError(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return FileResult::Failed(FileFailure::NotRegular, u"%1 is not a regular file"_s.arg(path));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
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
    const qint64 first = std::min(size + 1, limit);
    bytes = file.read(first);
    if (file.error() == QFileDevice::NoError && bytes.size() == first && first < limit)
        bytes += file.read(limit - first);
    if (file.error() != QFileDevice::NoError) {
        bytes.clear();
        return ReadFailed(path, file.errorString());
    }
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
    return {};
}

FileResult WriteWhole(const QString &path, QByteArrayView bytes)
{
    AtomicWriter file;
    if (!file.Open(path) || !file.Write(bytes) || !file.Commit())
        return FileResult::SystemFailed(FileFailure::Write, u"cannot write %1: %2"_s.arg(path, file.ErrorString()),
                                        file.ErrorString());
    return {};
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
