// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "file_result.h"

#include <QString>

#include <functional>

// The lock that keeps two copies of the game from interleaving their writes of
// one file: a lock file beside it (path + ".lock"), held with an advisory lock
// of the system. The system lets the lock go when its holder ends however it
// ends, so a lock file left behind, empty or written by a copy on another host
// never blocks anyone; only a copy that is alive and holds it does. The lock
// file itself stays in place: removing it could let two copies hold two files
// of the same name.
class FileLock
{
public:
    // How often a wait looks at the lock again.
    static constexpr int RetryMs = 25;

    explicit FileLock(const QString &lockedPath);
    ~FileLock(); // lets the lock go
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    QString LockPath() const { return m_lockPath; }
    bool IsLocked() const { return m_fd >= 0; }

    // One attempt. Ok: held now. Locked: another copy holds it. NotRegular:
    // the lock file is a folder, a link or anything but a regular file, and
    // no copy can take it until someone removes it. Write: it cannot be created
    // or opened (a read-only folder, no permission). Each reason names the path.
    FileResult TryLock();
    // Attempts until the lock is held, it cannot be taken, or timeoutMs passed.
    // whileWaiting runs between attempts, each RetryMs apart (a window uses it
    // to stay live and to say that it waits for another copy).
    FileResult Lock(int timeoutMs, const std::function<void()> &whileWaiting = {});
    void Unlock();

    // Whether the lock file of lockedPath exists in a form no copy can take.
    static bool IsUnusable(const QString &lockedPath);

private:
    QString m_lockPath;
    int m_fd = -1;
};
