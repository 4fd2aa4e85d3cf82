// SPDX-License-Identifier: GPL-3.0-or-later
// Files that must not trap or exhaust the game: a FIFO, a device or a folder
// named like a base is neither listed nor opened (opening a FIFO would block the
// game for good; /dev/zero would feed it without end); a base larger than any
// real one is refused before it is read; over-long texts are cut before they can
// reach a label; a rewrite replaces a link in QA/ instead of writing through it.
#include "base_header.h"
#include "game_counter.h"
#include "question_base.h"
#include "safe_file.h"
#include "settings_file.h"
#include "shown_text.h"
#include "test_support.h"
#include "working_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

class HostileFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QDir(m_dir.path()).mkpath(u"QA"_s);
    }
    QString Qa(const QString &name) const { return m_dir.filePath(u"QA/"_s + name); }
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(HostileFiles, OnlyRegularFilesAreListedOrOpened)
{
    WriteFile(Qa(u"Good.QA"_s), Serialized(MakeBase({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1})));
    ASSERT_EQ(::mkfifo(QFile::encodeName(Qa(u"Fifo.QA"_s)).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(u"/dev/zero"_s, Qa(u"Zero.QA"_s)));
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(u"QA/Folder.QA"_s));
    ASSERT_TRUE(QFile::link(Qa(u"Good.QA"_s), Qa(u"Linked.QA"_s)));
    ASSERT_TRUE(QFile::link(Qa(u"missing"_s), Qa(u"Dangling.QA"_s)));

    QStringList listed = WorkingFolder::ListBases(m_dir.filePath(u"QA"_s));
    listed.sort();
    EXPECT_EQ(listed, (QStringList{u"Good.QA"_s, u"Linked.QA"_s}));

    for (const QString &name : {u"Fifo.QA"_s, u"Zero.QA"_s, u"Folder.QA"_s}) {
        SCOPED_TRACE(name.toStdString());
        QuestionBase base;
        const FileResult loaded = LoadQuestionBase(Qa(name), base);
        EXPECT_EQ(loaded.Failure, FileFailure::NotRegular);
        EXPECT_TRUE(loaded.Reason.contains(u"not a regular file"_s)) << loaded.Reason.toStdString();
        BaseHeader header;
        EXPECT_EQ(ReadBaseHeader(Qa(name), header).Failure, FileFailure::NotRegular);
    }
    // The other files the game reads, named by a FIFO: refused, never waited on.
    const QString fifo = Qa(u"Fifo.QA"_s);
    SettingsFile::Settings settings;
    EXPECT_EQ(SettingsFile::Read(fifo, settings).Failure, FileFailure::NotRegular);
    EXPECT_EQ(GameCounter::Read(fifo), 0);
    QuestionBase linked;
    EXPECT_TRUE(LoadQuestionBase(Qa(u"Linked.QA"_s), linked));
}

TEST_F(HostileFiles, ABaseBeyondTheLimitsIsRefusedBeforeItIsRead)
{
    // A sparse file: no disk is spent on it.
    QFile big(Qa(u"Big.QA"_s));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(MaxBaseBytes + 1));
    big.close();
    QuestionBase base;
    FileResult loaded = LoadQuestionBase(Qa(u"Big.QA"_s), base);
    EXPECT_EQ(loaded.Failure, FileFailure::TooLarge);
    EXPECT_TRUE(loaded.Reason.contains(u"larger than %1 bytes"_s.arg(MaxBaseBytes))) << loaded.Reason.toStdString();

    // Counts that promise more questions than a base may hold.
    QByteArray counts = QByteArray::number(MaxBaseQuestions);
    for (int level = 2; level <= LevelCount; ++level)
        counts += TextCodec::Separator + QByteArray("0");
    const QByteArray head = Enc("T") + "\r\n\r\n" + Enc("0") + "\r\n" + Enc("0") + "\r\n";
    WriteFile(Qa(u"Many.QA"_s), head + counts + "\r\n" + QByteArray(MaxBaseQuestions, '\n'));
    EXPECT_TRUE(LoadQuestionBase(Qa(u"Many.QA"_s), base)); // a million empty lines still load
    EXPECT_EQ(base.TotalQuestions(), MaxBaseQuestions);
    counts.replace(0, counts.indexOf(TextCodec::Separator), QByteArray::number(MaxBaseQuestions + 1));
    WriteFile(Qa(u"Many.QA"_s), head + counts + "\r\n");
    loaded = LoadQuestionBase(Qa(u"Many.QA"_s), base);
    EXPECT_EQ(loaded.Failure, FileFailure::TooLarge);
    EXPECT_EQ(loaded.Line, 5);
}

TEST_F(HostileFiles, OverLongTextsAreCutBeforeTheyReachALabel)
{
    // A 10 MB title: the header keeps what a label can ever show.
    const QByteArray title = TextCodec::EncodeText(QString(10'000'000, u'Ж')).value();
    WriteFile(Qa(u"Title.QA"_s), title + "\r\n\r\n" + Enc("0") + "\r\n" + Enc("0") + "\r\n1\r\n" + Enc("Q") + "\r\n");
    BaseHeader header;
    const FileResult read = ReadBaseHeader(Qa(u"Title.QA"_s), header);
    ASSERT_TRUE(read) << read.Reason.toStdString();
    EXPECT_EQ(header.ShownTitle().size(), ShownText::NameLength);
    EXPECT_TRUE(header.ShownTitle().endsWith(QChar(0x2026)));
    EXPECT_EQ(header.LevelQuestionCount[1], 1);

    EXPECT_EQ(ShownText::Cut(u"короткий"_s, 8), u"короткий"_s);
    EXPECT_EQ(ShownText::Cut(u"длинный"_s, 4), u"дли…"_s);
}

TEST_F(HostileFiles, SettingsBoundTheBaseNameAndTheRememberedNames)
{
    SettingsFile::Settings read;
    const auto settings = [&read](const QByteArray &base, const QByteArray &name) {
        return SettingsFile::Parse(QByteArray("[Base]=" + base + "\r\n[Names]=1\r\n" + name + "\r\n"), read);
    };
    EXPECT_TRUE(settings(QByteArray(255, 'b'), "A"));
    EXPECT_EQ(settings(QByteArray(256, 'b'), "A").Failure, FileFailure::TooLarge);
    EXPECT_EQ(read, (SettingsFile::Settings{SettingsFile::DefaultBase, {u"A"_s}})); // the names are kept
    EXPECT_FALSE(settings(QByteArray(1'000'000, 'b'), "A"));

    ASSERT_TRUE(settings("Base.QA", QByteArray(128 * 1024, 'n')));
    EXPECT_EQ(read.Names.first(), QString(SettingsFile::MaxRememberedNameLength, u'n'));
    ASSERT_TRUE(settings("Base.QA", QByteArray(30, 'n')));
    EXPECT_EQ(read.Names.first().size(), 30); // shown whole
}

TEST_F(HostileFiles, ARewriteReplacesALinkInsteadOfWritingThroughIt)
{
    const QString outside = m_dir.filePath(u"outside.txt"_s);
    WriteFile(outside, "not a base, not the game's\r\n");
    ASSERT_TRUE(QFile::link(outside, Qa(u"Base.QA"_s)));
    const QuestionBase base = MakeBase({2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    ASSERT_TRUE(RewriteQuestionBase(Qa(u"Base.QA"_s), base.TitleLine, base.LeaderLine, base));
    EXPECT_EQ(ReadFile(outside), QByteArray("not a base, not the game's\r\n"));
    EXPECT_FALSE(QFileInfo(Qa(u"Base.QA"_s)).isSymLink());
    EXPECT_EQ(ReadFile(Qa(u"Base.QA"_s)), Serialized(base));
    // No temporary file is left behind, and the folder lists one base.
    EXPECT_EQ(QDir(m_dir.filePath(u"QA"_s)).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 1);
}

TEST_F(HostileFiles, ARewriteKeepsTheFilePermissions)
{
    const QuestionBase base = MakeBase({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    WriteFile(Qa(u"Base.QA"_s), Serialized(base));
    const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup;
    ASSERT_TRUE(QFile::setPermissions(Qa(u"Base.QA"_s), mode));
    ASSERT_TRUE(RewriteQuestionBase(Qa(u"Base.QA"_s), base.TitleLine, base.LeaderLine, base));
    EXPECT_EQ(QFile::permissions(Qa(u"Base.QA"_s)) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), mode);
}
