// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file keeps the chosen base and the remembered names: two key
// lines read exactly, anything unreadable replaced by the default file, a base
// that is not a bare file name inside QA/ refused, names stored newest first
// and never in a form that would break the file.
#include "settings_file.h"
#include "test_support.h"

#include <QDir>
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
        const SettingsFile::ReadResult read = SettingsFile::Parse(c.bytes, u"Current.QA"_s);
        ASSERT_TRUE(read.Ok) << read.Reason.toStdString();
        EXPECT_EQ(read.Values.BaseFileName, c.base);
        EXPECT_EQ(read.Values.Names, c.names);
    }
}

TEST(SettingsFile, RefusesWhatItCannotRead)
{
    const struct
    {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"empty file", ""},
        {"one line only", "[Base]=B.QA\r\n"},
        {"a line without =", "[Base]=B.QA\r\nNames 0\r\n"},
        {"count not a number", "[Base]=B.QA\r\n[Names]=two\r\n"},
        {"empty count", "[Base]=B.QA\r\n[Names]=\r\n"},
        {"count with a space", "[Base]=B.QA\r\n[Names]= 1\r\nA\r\n"},
        {"count beyond any integer", "[Base]=B.QA\r\n[Names]=99999999999999999999999\r\n"},
        {"huge count", "[Base]=B.QA\r\n[Names]=2147483647\r\nA\r\n"},
        {"count just above the limit", "[Base]=B.QA\r\n[Names]=100001\r\n"},
        // The base is a file the game rewrites after every game: only a bare
        // file name inside QA/ is taken.
        {"base in the parent folder", "[Base]=../Kvizarion.ini\r\n[Names]=0\r\n"},
        {"base as an absolute path", "[Base]=/etc/passwd\r\n[Names]=0\r\n"},
        {"base in a subfolder", "[Base]=sub/Base.QA\r\n[Names]=0\r\n"},
        {"base as a Windows path", "[Base]=..\\Base.QA\r\n[Names]=0\r\n"},
        {"base ..", "[Base]=..\r\n[Names]=0\r\n"},
        {"base .", "[Base]=.\r\n[Names]=0\r\n"},
        {"empty base", "[Base]=\r\n[Names]=0\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const SettingsFile::ReadResult read = SettingsFile::Parse(c.bytes, u"Current.QA"_s);
        EXPECT_FALSE(read.Ok);
        EXPECT_EQ(read.Values, SettingsFile::Settings{});
        EXPECT_FALSE(read.Reason.isEmpty());
    }

    // A negative count is a number that asks for no names.
    const SettingsFile::ReadResult negative = SettingsFile::Parse("[Base]=B.QA\r\n[Names]=-1\r\nA\r\n");
    ASSERT_TRUE(negative.Ok);
    EXPECT_EQ(negative.Values.BaseFileName, u"B.QA"_s);
    EXPECT_TRUE(negative.Values.Names.isEmpty());

    // The limit itself is still a list of names, read without trouble.
    const SettingsFile::ReadResult atLimit = SettingsFile::Parse("[Base]=B.QA\r\n[Names]=100000\r\nA\r\n");
    ASSERT_TRUE(atLimit.Ok);
    EXPECT_EQ(atLimit.Values.Names.size(), SettingsFile::MaxNames);
    EXPECT_EQ(atLimit.Values.Names.front(), u"A"_s);
}

TEST(SettingsFile, UnreadableFileIsReplacedByTheDefault)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(SettingsFile::FileName);
    const QByteArray defaultFile = "[Base]=Base.QA\r\n[Names]=0\r\n";

    // First start: no file.
    SettingsFile::LoadResult load = SettingsFile::Load(path, u"Other.QA"_s);
    EXPECT_TRUE(load.UsedDefault);
    EXPECT_TRUE(load.DefaultWritten);
    EXPECT_EQ(load.Values, SettingsFile::Settings{});
    EXPECT_EQ(ReadFile(path), defaultFile);

    // A hostile base line.
    WriteFile(path, "[Base]=../../.bashrc\r\n[Names]=1\r\nA\r\n");
    load = SettingsFile::Load(path);
    EXPECT_TRUE(load.UsedDefault);
    EXPECT_EQ(load.Values.BaseFileName, u"Base.QA"_s);
    EXPECT_EQ(ReadFile(path), defaultFile);

    // A readable file is left as it is.
    const QByteArray good = Cp1251(u"[Base]=Мой.QA\r\n[Names]=1\r\nЁжик\r\n"_s);
    WriteFile(path, good);
    load = SettingsFile::Load(path);
    EXPECT_FALSE(load.UsedDefault);
    EXPECT_EQ(load.Values.BaseFileName, u"Мой.QA"_s);
    EXPECT_EQ(load.Values.Names, QStringList{u"Ёжик"_s});
    EXPECT_EQ(ReadFile(path), good);
}

TEST(SettingsFile, WritesWhatItReadsAndNothingThatBreaksTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(SettingsFile::FileName);
    const SettingsFile::Settings settings{u"Большая база.QA"_s, {u"Дмитрий"_s, u"Anna"_s, QString(), u"№ 5 «Ё»"_s}};
    ASSERT_TRUE(SettingsFile::Write(path, settings));
    EXPECT_EQ(ReadFile(path), Cp1251(u"[Base]=Большая база.QA\r\n[Names]=4\r\nДмитрий\r\nAnna\r\n\r\n№ 5 «Ё»\r\n"_s));
    const SettingsFile::ReadResult back = SettingsFile::Read(path);
    ASSERT_TRUE(back.Ok);
    EXPECT_EQ(back.Values, settings);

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
        const SettingsFile::WriteResult w = SettingsFile::Write(path, s);
        EXPECT_FALSE(w.Ok);
        EXPECT_FALSE(w.Reason.isEmpty());
    }
    EXPECT_EQ(ReadFile(path), before);

    // A file that cannot be replaced is reported.
    const QString folder = dir.filePath(u"folder.ini"_s);
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_FALSE(SettingsFile::Write(folder, settings).Ok);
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
