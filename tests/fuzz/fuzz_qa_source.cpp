// SPDX-License-Identifier: GPL-3.0-or-later
// The base tool's source reader: any base.txt and question file are read or
// refused with file and line, never a crash; a source that reads is written as
// source again and reads back as the same base. The input is base.txt, a NUL
// byte, then the question file (no NUL byte: the question file alone, with a
// fixed base.txt).
#include "base_source.h"
#include "fuzz_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

const QByteArray FixedHeader = "title: Проба\nauthor: Редакция\ntopic: География\ntopic: Кино\n";

void Write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    FUZZ_CHECK(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QByteArray bytes = FuzzBytes(data, size);
    const qsizetype nul = bytes.indexOf('\0');
    const QString source = dir.filePath(QStringLiteral("source"));
    QDir(source).removeRecursively();
    FUZZ_CHECK(QDir().mkpath(source + QStringLiteral("/questions")));
    Write(source + QStringLiteral("/base.txt"), nul < 0 ? FixedHeader : bytes.first(nul));
    Write(source + QStringLiteral("/questions/a.txt"), nul < 0 ? bytes : bytes.sliced(nul + 1));

    QuestionBase base;
    QList<SourceDiagnostic> errors;
    if (!ReadBaseSource(source, base, errors)) {
        FUZZ_CHECK(!errors.isEmpty());
        return 0;
    }
    const QString dumped = dir.filePath(QStringLiteral("dumped"));
    QDir(dumped).removeRecursively();
    FUZZ_CHECK(WriteBaseSource(dumped, base));
    QuestionBase again;
    FUZZ_CHECK(ReadBaseSource(dumped, again, errors));
    FUZZ_CHECK(again.TitleLine == base.TitleLine && again.LeaderLine == base.LeaderLine);
    FUZZ_CHECK(again.AuthorNames == base.AuthorNames && again.TopicNames == base.TopicNames);
    FUZZ_CHECK(again.LevelQuestionCount == base.LevelQuestionCount);
    for (int level = 1; level <= LevelCount; ++level)
        FUZZ_CHECK(again.LevelPools[level] == base.LevelPools[level]);
    return 0;
}
