// SPDX-License-Identifier: GPL-3.0-or-later
// Nothing the game writes is lost or written where it must not be: every file
// (settings, counter, window mode, base) is replaced only by a complete new
// file, a failure at any step (a full disk shows at the write, the sync or the
// close) keeps the old file and says why, a link is replaced and never written
// through, anything that is not a regular file and a file without write
// permission are left alone.
#include "failure_words.h"
#include "game_counter.h"
#include "question_base.h"
#include "safe_file.h"
#include "settings_file.h"
#include "test_support.h"
#include "window_mode.h"

#include <QDir>
#include <QScopeGuard>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

class FileWrites : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString Path(const QString &name) const { return m_dir.filePath(name); }
    // Every entry of the folder, hidden ones included: no temporary file is left.
    QStringList Entries() const
    {
        return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                            QDir::Name);
    }
    QTemporaryDir m_dir;
};

// Each of the game's writers, with the bytes it writes for a changed content.
struct Writer
{
    const char *what;
    QString name;
    QByteArray before;
    std::function<FileResult(const QString &)> write;
    QByteArray after;
};

QList<Writer> Writers()
{
    const QuestionBase base = MakeBase({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    const SettingsFile::Settings settings{u"Base.QA"_s, {u"Анна"_s, u"Борис"_s}};
    return {
        {"settings", u"Kvizarion.ini"_s, "[Base]=Base.QA\r\n[Names]=1\r\nA\r\n",
         [settings](const QString &path) { return SettingsFile::Write(path, settings); },
         *SettingsFile::Serialize(settings)},
        {"counter", u"Kvizarion.cou"_s, GameCounter::Bytes(41),
         [](const QString &path) {
             qint32 count = 0;
             return GameCounter::Increment(path, count);
         },
         GameCounter::Bytes(42)},
        {"window mode", u"Kvizarion.win"_s, WindowMode::Serialize({true, {800, 600}}),
         [](const QString &path) { return WindowMode::Write(path, {false, {1024, 768}}); },
         WindowMode::Serialize({false, {1024, 768}})},
        {"base", u"Base.QA"_s, "old base\r\n",
         [base](const QString &path) {
             return RewriteQuestionBase(path, base.TitleLine, base.LeaderLine, base);
         },
         Serialized(base)},
    };
}

} // namespace

TEST_F(FileWrites, AFailureAtAnyStepKeepsTheOldFileAndSaysWhy)
{
    const SafeFile::WriteStep steps[] = {SafeFile::WriteStep::Create, SafeFile::WriteStep::Write,
                                         SafeFile::WriteStep::Sync, SafeFile::WriteStep::Close,
                                         SafeFile::WriteStep::Rename};
    for (const Writer &w : Writers()) {
        const QString path = Path(w.name);
        for (const SafeFile::WriteStep step : steps) {
            SCOPED_TRACE(::testing::Message() << w.what << ", step " << int(step));
            WriteFile(path, w.before);
            SafeFile::FailNextWriteForTests(step, ENOSPC);
            const FileResult written = w.write(path);
            ASSERT_FALSE(written);
            EXPECT_EQ(written.SystemError, ENOSPC);
            EXPECT_EQ(FailureWords::Cause(written), u"на диске не осталось места"_s);
            EXPECT_EQ(ReadFile(path), w.before);
            for (const QString &entry : Entries())
                EXPECT_TRUE(entry == w.name || entry == w.name + u".lock"_s) << entry.toStdString();
        }
        // Without a failure the new content is written whole.
        ASSERT_TRUE(w.write(path)) << w.what;
        EXPECT_EQ(ReadFile(path), w.after) << w.what;
        QFile::remove(path);
        QFile::remove(path + u".lock"_s);
        EXPECT_TRUE(Entries().isEmpty()) << w.what << ": " << Entries().join(u' ').toStdString();
    }
}

TEST_F(FileWrites, AFullDiskKeepsEveryOldFile)
{
    // A real full file system: a small tmpfs, which only root can mount.
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a small file system needs root";
    const QString mountPoint = Path(u"small"_s);
    ASSERT_TRUE(QDir().mkpath(mountPoint));
    if (::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "tmpfs cannot be mounted here";
    const auto unmount = qScopeGuard([&mountPoint] { ::umount(QFile::encodeName(mountPoint).constData()); });
    const QList<Writer> writers = Writers();
    for (const Writer &w : writers)
        WriteFile(mountPoint + u'/' + w.name, w.before);
    QFile filler(mountPoint + u"/filler"_s);
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(1024, 'x');
    while (filler.write(block) == block.size()) {
    }
    filler.close();
    for (const Writer &w : writers) {
        SCOPED_TRACE(w.what);
        const QString path = mountPoint + u'/' + w.name;
        const FileResult written = w.write(path);
        EXPECT_FALSE(written);
        // The counter's lock file cannot be made either: the full disk is still named.
        EXPECT_EQ(FailureWords::Cause(written).toStdString(), "на диске не осталось места")
            << written.Reason.toStdString();
        EXPECT_EQ(ReadFile(path), w.before);
    }
}

TEST_F(FileWrites, ALinkIsReplacedAndWhatIsNotARegularFileIsLeftAlone)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString outside = elsewhere.filePath(u"outside.txt"_s);
    for (const Writer &w : Writers()) {
        SCOPED_TRACE(w.what);
        const QString path = Path(w.name);
        WriteFile(outside, w.before);
        ASSERT_TRUE(QFile::link(outside, path));
        ASSERT_TRUE(w.write(path));
        EXPECT_EQ(ReadFile(outside), w.before);
        EXPECT_FALSE(QFileInfo(path).isSymLink());
        EXPECT_EQ(ReadFile(path), w.after);
        QFile::remove(path);

        // A FIFO (and a device or folder alike) is never replaced.
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        const FileResult fifo = w.write(path);
        EXPECT_EQ(fifo.Failure, FileFailure::NotRegular);
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode));
        QFile::remove(path);
    }
}

TEST_F(FileWrites, AFileWithoutWritePermissionIsLeftAsItIs)
{
    // The permission bits count even for a user the system lets write anything.
    for (const Writer &w : Writers()) {
        SCOPED_TRACE(w.what);
        const QString path = Path(w.name);
        WriteFile(path, w.before);
        ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        EXPECT_TRUE(SafeFile::IsReadOnly(path));
        const FileResult written = w.write(path);
        EXPECT_EQ(written.Failure, FileFailure::ReadOnly);
        EXPECT_EQ(FailureWords::Cause(written), u"файл защищён от записи"_s);
        EXPECT_EQ(ReadFile(path), w.before);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        EXPECT_FALSE(SafeFile::IsReadOnly(path));
    }
}

TEST(FailureWords, NameTheCause)
{
    const struct
    {
        FileResult result;
        QString words;
    } cases[] = {
        {FileResult::SystemFailed(FileFailure::Write, u"x"_s, u"No space left on device"_s, ENOSPC),
         u"на диске не осталось места"_s},
        {FileResult::SystemFailed(FileFailure::Write, u"x"_s, u"Disk quota exceeded"_s, EDQUOT),
         u"на диске не осталось места"_s},
        {FileResult::SystemFailed(FileFailure::Write, u"x"_s, u"Permission denied"_s, EACCES),
         u"папка игры защищена от записи"_s},
        {FileResult::SystemFailed(FileFailure::Write, u"x"_s, u"Read-only file system"_s, EROFS),
         u"диск доступен только для чтения"_s},
        {FileResult::Failed(FileFailure::Locked, u"x"_s), u"файл занят другой запущенной копией игры"_s},
        {FileResult::Failed(FileFailure::ReadOnly, u"x"_s), u"файл защищён от записи"_s},
        {FileResult::SystemFailed(FileFailure::Write, u"x"_s, u"Input/output error"_s, EIO),
         u"файл не записывается (Input/output error)"_s},
        {FileResult::Failed(FileFailure::Write, u"cannot create the lock file"_s), u"файл не записывается"_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FailureWords::Cause(c.result), c.words) << c.words.toStdString();
}
