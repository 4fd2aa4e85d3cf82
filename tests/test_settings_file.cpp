// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file keeps the chosen base and the remembered names: two key
// lines read exactly, what can be read of a damaged file kept and the file
// copied aside before it is replaced, a base that is not a bare file name
// inside QA/ refused, names stored newest first and never in a form that would
// break the file, names another copy of the game stored meanwhile kept.
#include "settings_file.h"
#include "test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray Cp1251(const QString &text)
{
    return TextCodec::ToCp1251(text).value();
}

} // namespace

TEST(SettingsFile, ReadsTheTwoKeyLines)
{
    const QString name25 = u"Абвгдеёжзийклмнопрстуфхц"_s + u'ч';
    ASSERT_EQ(name25.size(), 25);
    const struct
    {
        const char *what;
        QByteArray bytes;
        QString base;
        QStringList names;
    } cases[] = {
        {"as written", Cp1251(u"[Base]=Other.QA\r\n[Names]=3\r\nАнна\r\nБорис\r\nВера\r\n"_s), u"Other.QA"_s,
         {u"Анна"_s, u"Борис"_s, u"Вера"_s}},
        {"names first", Cp1251(u"[Names]=1\r\nАнна\r\n[Base]=X.QA\r\n"_s), u"X.QA"_s, {u"Анна"_s}},
        {"lines missing at the end read as empty names", "[Base]=B.QA\r\n[Names]=3\r\nA\r\n", u"B.QA"_s,
         {u"A"_s, QString(), QString()}},
        {"LF line ends", "[Base]=B.QA\n[Names]=2\nA\nB", u"B.QA"_s, {u"A"_s, u"B"_s}},
        {"values are not trimmed", "[Base]= B.QA\r\n[Names]=1\r\n  A \r\n", u" B.QA"_s, {u"  A "_s}},
        {"a long name is kept whole", Cp1251(u"[Base]=B.QA\r\n[Names]=1\r\n"_s + name25 + u"\r\n"_s), u"B.QA"_s,
         {name25}},
        // Unknown keys still count as one of the two lines; keys match exactly.
        {"unknown and miscased keys", "[Foo]=1\r\n[names]=2\r\n[Base]=Z.QA\r\n", u"Current.QA"_s, {}},
        {"a line after the two is never read", "[Names]=0\r\n[Foo]=\r\n[Base]=Z.QA\r\n", u"Current.QA"_s, {}},
        {"a count with a plus sign", "[Base]=B.QA\r\n[Names]=+1\r\nA\r\n", u"B.QA"_s, {u"A"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        SettingsFile::Settings settings;
        const FileResult read = SettingsFile::Parse(c.bytes, settings, u"Current.QA"_s);
        ASSERT_TRUE(read) << read.Reason.toStdString();
        EXPECT_EQ(settings.BaseFileName, c.base);
        EXPECT_EQ(settings.Names, c.names);
    }
}

TEST(SettingsFile, ADamagedFileFailsButKeepsWhatCanBeRead)
{
    const QString current = u"Current.QA"_s;
    const struct
    {
        const char *what;
        QByteArray bytes;
        int line; // the line the failure names
        QString base;
        QStringList names;
    } cases[] = {
        {"empty file", "", 1, current, {}},
        {"one line only", "[Base]=B.QA\r\n", 2, u"B.QA"_s, {}},
        {"a line without =", "[Base]=B.QA\r\nNames 0\r\n", 2, u"B.QA"_s, {}},
        {"a key line without = before the names", "Base\r\n[Names]=1\r\nA\r\n", 1, current, {u"A"_s}},
        {"count not a number", "[Base]=B.QA\r\n[Names]=two\r\nA\r\n\r\nB\r\n", 2, u"B.QA"_s, {u"A"_s, u"B"_s}},
        {"empty count", "[Base]=B.QA\r\n[Names]=\r\n", 2, u"B.QA"_s, {}},
        {"count with a space", "[Base]=B.QA\r\n[Names]= 1\r\nA\r\n", 2, u"B.QA"_s, {u"A"_s}},
        {"count beyond any integer", "[Base]=B.QA\r\n[Names]=99999999999999999999999\r\n", 2, u"B.QA"_s, {}},
        {"huge count", "[Base]=B.QA\r\n[Names]=2147483647\r\nA\r\n", 2, u"B.QA"_s, {u"A"_s}},
        {"count just above the limit", "[Base]=B.QA\r\n[Names]=100001\r\n", 2, u"B.QA"_s, {}},
        // The base is a file the game rewrites after every game: only a bare
        // file name inside QA/ is taken; the names after it are still read.
        {"base in the parent folder", "[Base]=../Kvizarion.ini\r\n[Names]=0\r\n", 1, current, {}},
        {"base as an absolute path", Cp1251(u"[Base]=/etc/passwd\r\n[Names]=2\r\nАнна\r\nБорис\r\n"_s), 1, current,
         {u"Анна"_s, u"Борис"_s}},
        {"base in a subfolder", "[Base]=sub/Base.QA\r\n[Names]=0\r\n", 1, current, {}},
        {"base as a Windows path", "[Base]=..\\Base.QA\r\n[Names]=0\r\n", 1, current, {}},
        {"base ..", "[Base]=..\r\n[Names]=0\r\n", 1, current, {}},
        {"base .", "[Base]=.\r\n[Names]=0\r\n", 1, current, {}},
        {"empty base", "[Base]=\r\n[Names]=0\r\n", 1, current, {}},
        {"base after the names", "[Names]=2\r\nA\r\nB\r\n[Base]=../x\r\n", 4, current, {u"A"_s, u"B"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        SettingsFile::Settings settings{u"Other.QA"_s, {u"Z"_s}};
        const FileResult read = SettingsFile::Parse(c.bytes, settings, current);
        EXPECT_FALSE(read);
        EXPECT_FALSE(read.Reason.isEmpty());
        EXPECT_EQ(read.Line, c.line);
        EXPECT_EQ(settings.BaseFileName, c.base);
        EXPECT_EQ(settings.Names, c.names);
    }

    // A negative count is a number that asks for no names.
    SettingsFile::Settings negative;
    ASSERT_TRUE(SettingsFile::Parse("[Base]=B.QA\r\n[Names]=-1\r\nA\r\n", negative));
    EXPECT_EQ(negative.BaseFileName, u"B.QA"_s);
    EXPECT_TRUE(negative.Names.isEmpty());

    // The limit itself is still a list of names, read without trouble.
    SettingsFile::Settings atLimit;
    ASSERT_TRUE(SettingsFile::Parse("[Base]=B.QA\r\n[Names]=100000\r\nA\r\n", atLimit));
    EXPECT_EQ(atLimit.Names.size(), SettingsFile::MaxNames);
    EXPECT_EQ(atLimit.Names.front(), u"A"_s);
}

TEST(SettingsFile, ADamagedFileIsCopiedAsideBeforeItIsReplaced)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(SettingsFile::FileName);
    const QString bad = path + SettingsFile::BadSuffix;
    const QByteArray defaultFile = "[Base]=Base.QA\r\n[Names]=0\r\n";

    // First start: no file, no copy.
    SettingsFile::Settings settings;
    bool copyKept = true;
    FileResult load = SettingsFile::Load(path, settings, u"Other.QA"_s, &copyKept);
    EXPECT_EQ(load.Failure, FileFailure::Open);
    EXPECT_FALSE(copyKept);
    EXPECT_EQ(settings, SettingsFile::Settings{});
    EXPECT_EQ(ReadFile(path), defaultFile);
    EXPECT_FALSE(QFile::exists(bad));

    // A hostile base line: the names stay, the file as it was is kept beside.
    const QByteArray hostile = Cp1251(u"[Base]=../../.bashrc\r\n[Names]=2\r\nАнна\r\nБорис\r\n"_s);
    WriteFile(path, hostile);
    load = SettingsFile::Load(path, settings, u"Base.QA"_s, &copyKept);
    EXPECT_EQ(load.Failure, FileFailure::Malformed);
    EXPECT_TRUE(copyKept);
    EXPECT_EQ(settings, (SettingsFile::Settings{u"Base.QA"_s, {u"Анна"_s, u"Борис"_s}}));
    EXPECT_EQ(ReadFile(bad), hostile);
    EXPECT_EQ(ReadFile(path), *SettingsFile::Serialize(settings));

    // A readable file is left as it is, and so is the copy.
    const QByteArray good = Cp1251(u"[Base]=Мой.QA\r\n[Names]=1\r\nЁжик\r\n"_s);
    WriteFile(path, good);
    load = SettingsFile::Load(path, settings, u"Base.QA"_s, &copyKept);
    EXPECT_TRUE(load);
    EXPECT_FALSE(copyKept);
    EXPECT_EQ(settings.BaseFileName, u"Мой.QA"_s);
    EXPECT_EQ(settings.Names, QStringList{u"Ёжик"_s});
    EXPECT_EQ(ReadFile(path), good);
    EXPECT_EQ(ReadFile(bad), hostile);

    // A link loop: the link itself is the copy, a regular file takes its place.
    QFile::remove(path);
    ASSERT_TRUE(QFile::link(path, path));
    load = SettingsFile::Load(path, settings, u"Base.QA"_s, &copyKept);
    EXPECT_EQ(load.Failure, FileFailure::Open);
    EXPECT_TRUE(copyKept);
    EXPECT_EQ(QFileInfo(bad).symLinkTarget(), path);
    EXPECT_EQ(ReadFile(path), defaultFile);

    // A file that cannot be copied (a damaged copy could not be saved either)
    // is never replaced.
    const QByteArray unreadable = "[Base]=../x\r\n[Names]=1\r\nA\r\n";
    WriteFile(path, unreadable);
    QFile::remove(bad);
    ASSERT_TRUE(QDir().mkpath(bad));
    load = SettingsFile::Load(path, settings, u"Base.QA"_s, &copyKept);
    EXPECT_FALSE(copyKept);
    EXPECT_EQ(settings.Names, QStringList{u"A"_s});
    EXPECT_TRUE(load.Reason.contains(u"left as it is"_s)) << load.Reason.toStdString();
    EXPECT_EQ(ReadFile(path), unreadable);

    // A folder in its place can be neither read nor replaced: the defaults,
    // and the reason says both.
    const QString folder = dir.filePath(u"folder.ini"_s);
    ASSERT_TRUE(QDir().mkpath(folder));
    load = SettingsFile::Load(folder, settings);
    EXPECT_EQ(load.Failure, FileFailure::NotRegular);
    EXPECT_TRUE(load.Reason.contains(u"could not be written"_s)) << load.Reason.toStdString();
    EXPECT_EQ(settings, SettingsFile::Settings{});
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST(SettingsFile, StoringKeepsTheNamesAnotherCopyRemembered)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(SettingsFile::FileName);
    // Two copies read the same file; the second stores its player first.
    ASSERT_TRUE(SettingsFile::Write(path, {u"Base.QA"_s, {u"Анна"_s}}));
    SettingsFile::Settings first, second, stored;
    ASSERT_TRUE(SettingsFile::Read(path, first));
    ASSERT_TRUE(SettingsFile::Read(path, second));
    ASSERT_TRUE(SettingsFile::Store(path, second, u"Борис"_s, stored));
    EXPECT_EQ(stored.Names, (QStringList{u"Борис"_s, u"Анна"_s}));
    ASSERT_TRUE(SettingsFile::Store(path, {u"Other.QA"_s, first.Names}, u"Вера"_s, stored));
    const SettingsFile::Settings all{u"Other.QA"_s, {u"Вера"_s, u"Анна"_s, u"Борис"_s}};
    EXPECT_EQ(stored, all);
    SettingsFile::Settings back;
    ASSERT_TRUE(SettingsFile::Read(path, back));
    EXPECT_EQ(back, all);

    // A damaged file is copied aside before it is stored over.
    const QByteArray damaged = Cp1251(u"[Base]=/x\r\n[Names]=1\r\nГена\r\n"_s);
    WriteFile(path, damaged);
    ASSERT_TRUE(SettingsFile::Store(path, {u"Base.QA"_s, {}}, u"Дина"_s, stored));
    EXPECT_EQ(ReadFile(path + SettingsFile::BadSuffix), damaged);
    EXPECT_EQ(stored.Names, (QStringList{u"Дина"_s, u"Гена"_s}));

    // What cannot be stored is still what the game goes on with.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner));
    const FileResult refused = SettingsFile::Store(path, stored, u"Ефим"_s, stored);
    EXPECT_EQ(refused.Failure, FileFailure::ReadOnly);
    EXPECT_EQ(stored.Names.first(), u"Ефим"_s);
}

TEST(SettingsFile, WritesWhatItReadsAndNothingThatBreaksTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(SettingsFile::FileName);
    const SettingsFile::Settings settings{u"Большая база.QA"_s, {u"Дмитрий"_s, u"Anna"_s, QString(), u"№ 5 «Ё»"_s}};
    ASSERT_TRUE(SettingsFile::Write(path, settings));
    EXPECT_EQ(ReadFile(path), Cp1251(u"[Base]=Большая база.QA\r\n[Names]=4\r\nДмитрий\r\nAnna\r\n\r\n№ 5 «Ё»\r\n"_s));
    SettingsFile::Settings back;
    ASSERT_TRUE(SettingsFile::Read(path, back));
    EXPECT_EQ(back, settings);

    // Nothing is written that would add lines or lose characters; the
    // previous file stays whole.
    const QByteArray before = ReadFile(path);
    const SettingsFile::Settings refused[] = {
        {u"Base.QA"_s, {u"two\r\nlines"_s}},
        {u"Base.QA"_s, {u"line\nbreak"_s}},
        {u"a\nb.QA"_s, {}},
        {u"../Base.QA"_s, {}},
        {u"日本.QA"_s, {}},
        {u"Base.QA"_s, {u"名前"_s}},
    };
    for (const auto &s : refused) {
        EXPECT_FALSE(SettingsFile::Serialize(s).has_value());
        const FileResult w = SettingsFile::Write(path, s);
        EXPECT_EQ(w.Failure, FileFailure::Unstorable);
        EXPECT_FALSE(w.Reason.isEmpty());
    }
    EXPECT_EQ(ReadFile(path), before);

    // A folder in the file's place is left alone, and reported.
    const QString folder = dir.filePath(u"folder.ini"_s);
    ASSERT_TRUE(QDir().mkpath(folder));
    const FileResult written = SettingsFile::Write(folder, settings);
    EXPECT_EQ(written.Failure, FileFailure::NotRegular);
    EXPECT_FALSE(written.SystemText.isEmpty());
}

TEST(SettingsFile, NamesToStoreAfterConfirmation)
{
    const QStringList abc{u"A"_s, u"B"_s, u"C"_s};
    const struct
    {
        const char *what;
        QStringList names;
        QString entry;
        QStringList stored;
    } cases[] = {
        {"a new name goes first", abc, u"D"_s, {u"D"_s, u"A"_s, u"B"_s, u"C"_s}},
        {"typed as a stored one", abc, u"B"_s, abc},
        {"a case variant is new", abc, u"b"_s, {u"b"_s, u"A"_s, u"B"_s, u"C"_s}},
        {"an empty entry stores nothing", abc, QString(), abc},
        {"the first name ever", {}, u"Анна"_s, {u"Анна"_s}},
        {"a space makes it new", abc, u"A "_s, {u"A "_s, u"A"_s, u"B"_s, u"C"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SettingsFile::NamesAfterEntry(c.names, c.entry), c.stored);
    }

    // The list never grows past what the file may hold: the oldest name goes.
    QStringList full;
    for (qint64 k = 0; k < SettingsFile::MaxNames; ++k)
        full.append(QString::number(k));
    const QStringList stored = SettingsFile::NamesAfterEntry(full, u"new"_s);
    EXPECT_EQ(stored.size(), SettingsFile::MaxNames);
    EXPECT_EQ(stored.front(), u"new"_s);
    EXPECT_EQ(stored.back(), QString::number(SettingsFile::MaxNames - 2));
}

TEST(SettingsFile, PlayerNameAndTypedCharacters)
{
    EXPECT_EQ(SettingsFile::PlayerNameFromEntry(QString()), u"Анонимный игрок"_s);
    EXPECT_EQ(SettingsFile::PlayerNameFromEntry(u"Анна"_s), u"Анна"_s);
    EXPECT_EQ(SettingsFile::PlayerNameFromEntry(u"Абвгдеёжзийклмнопрстуфхцч"_s), u"Абвгдеёжзийклмнопрст"_s);

    for (const QChar c : u"AzЯяЁё 09!\"№«»€–—…©"_s)
        EXPECT_TRUE(SettingsFile::IsStorableNameCharacter(c)) << int(c.unicode());
    const char16_t refused[] = {u'\t', u'\r', u'\n', 0x13, 0x7F, 0x98, 0xFFFD, u'日', u'ß', 0xD83D};
    for (const char16_t c : refused)
        EXPECT_FALSE(SettingsFile::IsStorableNameCharacter(QChar(c))) << int(c);
    EXPECT_TRUE(SettingsFile::IsStorableName(u"Пётр I"_s));
    EXPECT_FALSE(SettingsFile::IsStorableName(u"Пётр\x13I"_s));
}
