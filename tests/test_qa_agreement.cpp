// SPDX-License-Identifier: GPL-3.0-or-later
// kvizarion-qa build and check judge a base alike: what check calls a problem
// build refuses, what check warns of build warns of, and both exit as their
// help says, with and without --strict. The program itself is run.
#include "base_source.h"
#include "question_base.h"
#include "test_support.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

struct Ran
{
    int Status = -1;
    QString Output; // standard output and standard error
};

Ran RunQa(const QStringList &args)
{
    QProcess qa;
    qa.setProcessChannelMode(QProcess::MergedChannels);
    qa.start(QString::fromUtf8(KVIZARION_QA), args);
    qa.waitForFinished(60000);
    return {qa.exitStatus() == QProcess::NormalExit ? qa.exitCode() : -1, QString::fromUtf8(qa.readAll())};
}

// The messages of the lines "PLACE: warning: MESSAGE" (or "PLACE: MESSAGE" for
// the problems check lists and the errors build gives).
QSet<QString> Messages(const QString &output, const QString &kind)
{
    QSet<QString> messages;
    const QRegularExpression line(u"^\\S+?(?::\\d+)?: "_s + kind + u"(.+)$"_s, QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(output); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (!match.captured(0).startsWith(u"kvizarion-qa:"_s)) // the closing count
            messages.insert(match.captured(1));
    }
    return messages;
}

// A source whose level L holds counts[L-1] plain questions; edit() may change
// the text of the question file before it is written.
QString WriteSource(const QString &folder, const std::array<int, LevelCount> &counts,
                    const std::function<void(QString &)> &edit)
{
    QDir(folder).mkpath(u"questions"_s);
    WriteFile(folder + u"/base.txt"_s, "title: Проба\nauthor: Редакция\ntopic: Разное\n");
    QString text;
    for (int level = 1; level <= LevelCount; ++level) {
        for (int k = 1; k <= counts[level - 1]; ++k)
            text += u"level: %1\ntopic: Разное\nauthor: Редакция\nq: Вопрос %1 %2?\n+ верно %1 %2\n- нет %1 %2\n"
                    u"- мимо %1 %2\n- никак %1 %2\n\n"_s.arg(level).arg(k);
    }
    edit(text);
    const QString file = folder + u"/questions/all.txt"_s;
    WriteFile(file, text.toUtf8());
    return file;
}

std::array<int, LevelCount> Full()
{
    std::array<int, LevelCount> counts{};
    counts.fill(10);
    return counts;
}

} // namespace

TEST(QaBuildAndCheck, AgreeOnEveryBase)
{
    const QString giveAway = u"level: 3\ntopic: Разное\nauthor: Редакция\nq: Что делают из коры пробкового дуба?\n"
                             u"+ Пробки\n- Бумагу\n- Клей\n- Краску\n\n"_s;
    struct Case
    {
        const char *name;
        std::array<int, LevelCount> counts;
        std::function<void(QString &)> edit;
        int build, buildStrict, check, checkStrict;
        const char *says; // in the warnings or errors of both
    };
    auto shortLevel = Full();
    shortLevel[6] = 4;
    const Case cases[] = {
        {"a full base", Full(), [](QString &) {}, 0, 0, 0, 0, nullptr},
        {"a short level", shortLevel, [](QString &) {}, 0, 1, 0, 1, "level 7 holds 4 questions"},
        {"two equal answers", Full(), [](QString &t) { t.replace(u"- нет 5 2\n"_s, u"- верно 5 2\n"_s); }, 1, 1, 1, 1,
         "answers 1 and 2 are equal"},
        {"the same question twice", Full(), [](QString &t) { t.replace(u"q: Вопрос 9 9?"_s, u"q: Вопрос 2 2?"_s); }, 1, 1,
         1, 1, "the same question as on line"},
        // A hint its authors accepted is build's business: check does not
        // count it, and lists it only with --hints.
        {"an accepted hint", Full(), [&](QString &t) { t += u"# ok: a cork is the right word here\n"_s + giveAway; },
         0, 0, 0, 0, nullptr},
        {"a hint", Full(), [&](QString &t) { t += giveAway; }, 0, 1, 0, 0, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString source = dir.filePath(u"src"_s);
        const QString sourceFile = WriteSource(source, c.counts, c.edit);
        const QString built = dir.filePath(u"Built.QA"_s);

        const Ran strict = RunQa({u"build"_s, source, u"-o"_s, built, u"--strict"_s});
        EXPECT_EQ(strict.Status, c.buildStrict) << strict.Output.toStdString();
        EXPECT_EQ(QFile::exists(built), c.buildStrict == 0);
        const Ran build = RunQa({u"build"_s, source, u"-o"_s, built});
        EXPECT_EQ(build.Status, c.build) << build.Output.toStdString();

        // A base build refuses is written as it stands, for check to judge.
        if (c.build != 0) {
            EXPECT_FALSE(QFile::exists(built));
            EXPECT_TRUE(build.Output.contains(sourceFile + u':')) << "errors name the question's source";
            QuestionBase base;
            QList<SourceDiagnostic> errors;
            ASSERT_TRUE(ReadBaseSource(source, base, errors));
            ASSERT_TRUE(bool(RewriteQuestionBase(built, base.TitleLine, base.LeaderLine, base)));
        }
        const Ran check = RunQa({u"check"_s, built});
        EXPECT_EQ(check.Status, c.check) << check.Output.toStdString();
        EXPECT_EQ(RunQa({u"check"_s, built, u"--strict"_s}).Status, c.checkStrict);

        // The same findings, word for word.
        const QSet<QString> checkWarnings = Messages(check.Output, u"warning: "_s);
        if (c.build == 0) {
            const QSet<QString> buildWarnings = Messages(build.Output, u"warning: "_s);
            EXPECT_TRUE(buildWarnings.contains(checkWarnings)) << build.Output.toStdString() << check.Output.toStdString();
        } else {
            const QSet<QString> buildErrors = Messages(build.Output, QString());
            const QSet<QString> checkProblems = Messages(check.Output, QString());
            EXPECT_TRUE(checkProblems.contains(buildErrors) && buildErrors.contains(checkProblems))
                << build.Output.toStdString() << check.Output.toStdString();
        }
        if (c.says) {
            EXPECT_TRUE(build.Output.contains(QString::fromUtf8(c.says))) << build.Output.toStdString();
            EXPECT_TRUE(check.Output.contains(QString::fromUtf8(c.says))) << check.Output.toStdString();
        }
        EXPECT_FALSE(check.Output.contains(u"hint"_s)) << check.Output.toStdString();
    }
}

TEST(QaBuildAndCheck, CheckListsTheHintsWhenAsked)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(u"src"_s);
    WriteSource(source, Full(), [](QString &t) {
        t += u"# ok: a cork is the right word here\nlevel: 3\ntopic: Разное\nauthor: Редакция\n"
             u"q: Что делают из коры пробкового дуба?\n+ Пробки\n- Бумагу\n- Клей\n- Краску\n"_s;
    });
    const QString built = dir.filePath(u"Built.QA"_s);
    ASSERT_EQ(RunQa({u"build"_s, source, u"-o"_s, built, u"--strict"_s}).Status, 0);
    for (const QString &strict : {QString(), u"--strict"_s}) {
        QStringList args{u"check"_s, built, u"--hints"_s};
        if (!strict.isEmpty())
            args << strict;
        const Ran check = RunQa(args);
        EXPECT_EQ(check.Status, 0) << check.Output.toStdString();
        EXPECT_TRUE(check.Output.contains(u"1 hint(s):"_s)) << check.Output.toStdString();
        EXPECT_TRUE(check.Output.contains(u"hint: the question's word «пробкового»"_s)) << check.Output.toStdString();
    }
}
