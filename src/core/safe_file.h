// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "file_result.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>


// Reading and writing the game's files so that no file can trap or exhaust the
// game: only regular files are opened (a FIFO, socket or device named like a
// base would block the game or feed it without end), every read is bounded,
// and a rewrite replaces the file whole or not at all.
namespace SafeFile {

// Whether path is a regular file, after following links.
bool IsRegularFile(const QString &path);

enum class Oversize
{
    Refuse, // a larger file fails with TooLarge
    Cut,    // a larger file gives its first maxBytes bytes
};

// The whole file into bytes, when it is a regular file of at most maxBytes
// bytes; bytes is empty on a failure (Open, NotRegular, TooLarge, Read). Never
// blocks on a FIFO or a device.
FileResult ReadRegularFile(const QString &path, qint64 maxBytes, QByteArray &bytes,
                           Oversize oversize = Oversize::Refuse);

// The first count lines of a regular file (ends: CR LF, LF or a lone CR), each
// cut to maxLineBytes, reading no more than maxBytes of the file. Fewer lines
// when the file ends before them.
FileResult ReadHeadLines(const QString &path, int count, qsizetype maxLineBytes, qint64 maxBytes,
                         QList<QByteArray> &lines);

// Whether the file at path is one the game must leave as it is: a regular file
// without write permission (for anyone, or for this user).
bool IsReadOnly(const QString &path);

// Why nothing can be created in the folder that holds path, when a write there
// failed without the system saying why (a lock file that could not be made):
// a system error number (no permission, a read-only or full file system), 0
// when no cause is seen.
int FolderWriteError(const QString &path);

// Writes bytes to path whole or not at all, through an AtomicWriter.
FileResult WriteWhole(const QString &path, QByteArrayView bytes);

// Writes a file whole or not at all: into a temporary file beside it, every
// byte checked to have reached the disk (write, sync and close), then renamed
// over the path. The path's own directory entry is replaced: a link there is
// replaced by the new file, never written through, so nothing outside the
// folder is touched. Anything else in the path's place that is not a regular
// file (a folder, a FIFO, a device) and a file without write permission are
// left as they are and the write fails. The new file keeps the old one's
// permissions.
class AtomicWriter
{
public:
    AtomicWriter();
    ~AtomicWriter(); // an uncommitted write is thrown away
    AtomicWriter(const AtomicWriter &) = delete;
    AtomicWriter &operator=(const AtomicWriter &) = delete;

    bool Open(const QString &path);
    bool Write(QByteArrayView bytes);
    bool Commit();
    void Cancel();
    QString ErrorString() const { return m_error; }
    // The system's error number of the failure, 0 when it was none of the system's.
    int SystemError() const { return m_errno; }
    // The failure as a FileResult: ReadOnly, NotRegular or Write.
    FileResult Failure() const;

private:
    bool fail(int error, const QString &text = QString());
    bool writeOut(QByteArrayView bytes);

    QString m_path;
    QString m_tempPath;
    int m_fd = -1;
    QByteArray m_buffer;
    QString m_error;
    int m_errno = 0;
    FileFailure m_failure = FileFailure::Write;
};

// Tests make the next writer fail at one step with a system error number, as a
// full disk or a failing device would.
enum class WriteStep
{
    Create,
    Write,
    Sync,
    Close,
    Rename,
};
void FailNextWriteForTests(WriteStep step, int error);

} // namespace SafeFile
