#include "working_folder.h"

#include "safe_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace WorkingFolder {

QString DefaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QStringList ListBases(const QString &qaFolder)
{
    QDir dir(qaFolder);
    dir.setNameFilters({u"*.QA"_s});
    dir.setFilter(QDir::Files | QDir::Hidden | QDir::System);
    dir.setSorting(QDir::Unsorted);
    // Name filters match without regard to case by default. Only regular files
    // (after following links) are bases: a FIFO, socket or device would block
    // the game or feed it without end.
    QStringList bases;
    for (const QString &name : dir.entryList()) {
        if (SafeFile::IsRegularFile(dir.filePath(name)))
            bases.append(name);
    }
    return bases;
}

bool Prepare(const QString &folder, const QString &seedBase, QString &error)
{
    QDir dir(folder);
    if (!dir.mkpath(u"QA"_s)) {
        error = u"Не удалось создать рабочую папку игры %1."_s.arg(QDir::toNativeSeparators(dir.filePath(u"QA"_s)));
        return false;
    }
    const QString qa = dir.filePath(u"QA"_s);
    if (ListBases(qa).isEmpty() && !seedBase.isEmpty()) {
        QFile source(seedBase);
        if (!source.open(QIODevice::ReadOnly)) {
            error = u"Встроенная вопросная база не найдена."_s;
            return false;
        }
        // Written anew rather than copied, so the player's copy is writable.
        QSaveFile target(QDir(qa).filePath(QFileInfo(seedBase).fileName()));
        const QByteArray bytes = source.readAll();
        if (!target.open(QIODevice::WriteOnly) || target.write(bytes) != bytes.size() || !target.commit()) {
            error = u"Не удалось записать вопросную базу в %1: %2"_s.arg(QDir::toNativeSeparators(qa),
                                                                         target.errorString());
            return false;
        }
    }
    if (!QDir::setCurrent(folder)) {
        error = u"Не удалось перейти в рабочую папку игры %1."_s.arg(QDir::toNativeSeparators(folder));
        return false;
    }
    return true;
}

} // namespace WorkingFolder
