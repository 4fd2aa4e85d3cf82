// SPDX-License-Identifier: GPL-3.0-or-later
#include "working_folder.h"

#include "base_header.h"
#include "safe_file.h"
#include "shipped_bases.h"

#include <QDir>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace WorkingFolder {

QString DefaultPath()
{
    // The path depends on the application and organisation names set on the application; it is not
    // created here.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QStringList ListBases(const QString &qaFolder)
{
    QDir dir(qaFolder);
    // Hidden and System are included so that every entry is seen. The regular-file check below
    // decides what counts.
    dir.setFilter(QDir::Files | QDir::Hidden | QDir::System);
    dir.setSorting(QDir::Unsorted);
    // Only regular files (after following links) are bases: a FIFO, socket or
    // device would block the game or feed it without end.
    QStringList bases;
    for (const QString &name : dir.entryList()) {
        if (IsBaseFileName(name) && SafeFile::IsRegularFile(dir.filePath(name)))
            bases.append(name);
    }
    return bases;
}

bool Prepare(const QString &folder, const QStringList &shippedFolders, QString &error)
{
    QDir dir(folder);
    // mkpath creates the folder and QA in one call, and succeeds when both already exist.
    if (!dir.mkpath(u"QA"_s)) {
        error = u"Не удалось создать рабочую папку игры %1."_s.arg(QDir::toNativeSeparators(dir.filePath(u"QA"_s)));
        return false;
    }
    // Shipped bases that cannot be copied are only logged, and preparation goes on.
    const ShippedBases::SyncResult synced = ShippedBases::Sync(shippedFolders, dir.filePath(u"QA"_s));
    for (const QString &problem : synced.Problems)
        qWarning("shipped base not copied: %s", qPrintable(problem));
    // Done last, after QA is synced. From here on, relative paths in the process resolve against
    // folder.
    if (!QDir::setCurrent(folder)) {
        error = u"Не удалось перейти в рабочую папку игры %1."_s.arg(QDir::toNativeSeparators(folder));
        return false;
    }
    return true;
}

} // namespace WorkingFolder
