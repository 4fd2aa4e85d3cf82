// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_lock.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

FileLock::FileLock(const QString &lockedPath) : m_lockPath(lockedPath + u".lock"_s) {}

FileLock::~FileLock()
{
    Unlock();
}

void FileLock::Unlock()
{
    if (m_fd >= 0) {
        ::flock(m_fd, LOCK_UN);
        ::close(m_fd);
        m_fd = -1;
    }
}

FileResult FileLock::TryLock()
{
    if (IsLocked())
        return {};
    const QByteArray name = QFile::encodeName(m_lockPath);
    const auto unusable = [this](const QString &what) {
        return FileResult::Failed(FileFailure::NotRegular,
                                  u"the lock file %1 is %2, not a lock file; remove it to go on"_s.arg(m_lockPath, what));
    };
    // Never follows a link and never blocks on a FIFO or a device.
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int error = errno;
        if (error == EISDIR)
            return unusable(u"a folder"_s);
        if (error == ELOOP)
            return unusable(u"a link"_s);
        const QString why = QString::fromLocal8Bit(std::strerror(error));
        return FileResult::SystemFailed(FileFailure::Write, u"cannot create the lock file %1: %2"_s.arg(m_lockPath, why),
                                        why);
    }
    struct stat held {};
    if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
        ::close(fd);
        return unusable(u"a special file"_s);
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK || error == EINTR)
            return FileResult::Failed(FileFailure::Locked,
                                      u"%1 is held by another copy of the game"_s.arg(m_lockPath));
        const QString why = QString::fromLocal8Bit(std::strerror(error));
        return FileResult::SystemFailed(FileFailure::Open, u"cannot lock %1: %2"_s.arg(m_lockPath, why), why);
    }
    // The file locked must still be the one of that name (not replaced
    // meanwhile by someone who removed the old one); otherwise try again.
    struct stat named {};
    if (::lstat(name.constData(), &named) != 0 || named.st_dev != held.st_dev || named.st_ino != held.st_ino) {
        ::close(fd);
        return FileResult::Failed(FileFailure::Locked, u"%1 was replaced while it was taken"_s.arg(m_lockPath));
    }
    m_fd = fd;
    return {};
}

FileResult FileLock::Lock(int timeoutMs, const std::function<void()> &whileWaiting)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        FileResult taken = TryLock();
        if (taken.Failure != FileFailure::Locked || waited.elapsed() >= timeoutMs)
            return taken;
        if (whileWaiting)
            whileWaiting();
        QThread::msleep(RetryMs);
    }
}

bool FileLock::IsUnusable(const QString &lockedPath)
{
    struct stat st {};
    const QByteArray name = QFile::encodeName(lockedPath + u".lock"_s);
    return ::lstat(name.constData(), &st) == 0 && !S_ISREG(st.st_mode);
}
