// SPDX-License-Identifier: GPL-3.0-or-later
// The player-name dialog in the program's own set of windows: it lists the
// bases, reads and keeps the settings file, browses names and bases with
// wrapping arrows, and on OK stores the choice first and only then announces
// it: the game takes the player, the main window greets and clears its board.
// The elements are pressed and typed into as the player does.
#include "stage_picture.h"
#include "stage_label.h"
#include "seven_segment_display.h"
#include "fake_platform.h"
#include "game_windows.h"
#include "picture_button.h"
#include "settings_file.h"
#include "test_support.h"
#include "window_driver.h"
#include "working_folder.h"

#include <QDir>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QByteArray DefaultSettings = "[Base]=Base.QA\r\n[Names]=0\r\n";

QByteArray Cp1251(const QString &text)
{
    return TextCodec::ToCp1251(text).value();
}

// One run of the program over a working folder: the game and its windows,
// and what the player dialog announced.
struct GameRun
{
    explicit GameRun(const QString &folder) : windows(random, platform, folder) {}
    ~GameRun() { windows.player.hide(); }

    PlayerDialog &Dialog() { return windows.player; }
    void Show() { windows.player.ShowCentred(); }
    QLineEdit *Entry() const { return Find<QLineEdit>(windows.player, u"nameEntry"_s); }
    QString EntryText() const { return Entry()->text(); }
    QString BaseTitle() const { return TextOf(windows.player, u"baseTitle"_s); }
    void PressOn(const QString &name) const { Press(windows.player, name); }
    // A text on the main window.
    QString Shown(const QString &name) const { return TextOf(windows.main, name); }
    // The name, base file and summary of the last confirmation.
    QStringList LastChosen() const
    {
        QStringList values;
        for (const QVariant &value : chosen.last())
            values.append(value.toString());
        return values;
    }

    SeededRandomSource random{7};
    RecordingPlatform platform;
    GameWindows windows;
    QSignalSpy chosen{&windows.player, &PlayerDialog::playerChosen};
};

class PlayerDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(u"QA"_s));
        // The program is handed its folder; the current directory is another
        // one, so that nothing is found there by chance and the window mode
        // the main window keeps on closing lands outside the build tree.
        ASSERT_TRUE(m_elsewhere.isValid());
        m_previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(m_elsewhere.path()));
    }
    void TearDown() override { QDir::setCurrent(m_previous); }

    QString Folder() const { return m_dir.path(); }
    QString SettingsPath() const { return m_dir.filePath(u"Kvizarion.ini"_s); }
    QByteArray SettingsBytes() const { return ReadFile(SettingsPath()); }
    void WriteSettings(const QString &text) const { WriteFile(SettingsPath(), Cp1251(text)); }

    // A whole base with the given title and questions per level.
    void AddBase(const QString &file, const QString &title, const std::array<int, LevelCount> &perLevel) const
    {
        QuestionBase base = MakeBase(perLevel);
        base.TitleLine = TextCodec::EncodeText(title).value() + TextCodec::Separator + Enc("tail");
        WriteFile(m_dir.filePath(u"QA/"_s + file), Serialized(base));
    }
    // Only the header lines, with a counts line as given.
    void AddHeader(const QString &file, const QString &title, const QByteArray &counts) const
    {
        WriteFile(m_dir.filePath(u"QA/"_s + file),
                  TextCodec::EncodeText(title).value() + "\r\n" + Enc("0") + "\r\n" + Enc("0") + "\r\n" + Enc("0") +
                      "\r\n" + counts + "\r\n");
    }

    std::unique_ptr<GameRun> Start() const { return std::make_unique<GameRun>(Folder()); }

private:
    QTemporaryDir m_dir;
    QTemporaryDir m_elsewhere;
    QString m_previous;
};

constexpr std::array<int, LevelCount> Ten{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0};
constexpr std::array<int, LevelCount> Twenty{2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0, 0, 0, 0, 0};

const QString Greeting = u"Приветствую вас, Анна, на всемирно известной, а также любимой телеигре "
                         "\"Квизарион!\"! Теперь мы можем начать игру!"_s;

} // namespace

TEST_F(PlayerDialogTest, FirstStartThenOkGreetsAndRemembers)
{
    AddBase(u"Base.QA"_s, u"Вопросы редакции"_s, Ten);
    auto run = Start();
    MainWindow &main = run->windows.main;
    // What an earlier game left on the board, as the game announced it.
    Game &game = run->windows.game;
    Q_EMIT game.winningsChanged(32000);
    Q_EMIT game.countdownChanged(17, GameClock::Colour::Yellow);
    Q_EMIT game.clockChanged(u"3:05.1"_s);
    Q_EMIT game.ladderMarked(4, Game::Mark::Lost);
    ASSERT_EQ(run->Shown(u"winnings"_s), u"32000"_s);
    ASSERT_EQ(Find<StagePicture>(main, u"ladderMark4"_s)->PictureName(), u"RED"_s);

    run->Show();
    EXPECT_EQ(SettingsBytes(), DefaultSettings);
    EXPECT_FALSE(main.FormEnabled());
    EXPECT_TRUE(run->Dialog().isEnabled()); // it belongs to the main window, yet takes input
    EXPECT_EQ(run->BaseTitle(), u"Вопросы редакции (Base.QA)"_s);
    EXPECT_EQ(run->Dialog().baseFileName(), u"Base.QA"_s);
    EXPECT_TRUE(run->platform.Messages.isEmpty());

    Type(run->Entry(), u"Анна"_s);
    ASSERT_EQ(run->EntryText(), u"Анна"_s);
    // Any mouse button: OK looks pressed while held and confirms on release.
    auto *ok = Find<PictureButton>(run->Dialog(), u"okButton"_s);
    QTest::mousePress(ok, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_TRUE(ok->Picture()->isHidden());
    EXPECT_EQ(run->chosen.count(), 0);
    QTest::mouseRelease(ok, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_FALSE(ok->Picture()->isHidden());

    ASSERT_EQ(run->chosen.count(), 1);
    EXPECT_EQ(run->LastChosen(), (QStringList{u"Анна"_s, u"Base.QA"_s,
                                              u"Вопросы редакции (Base.QA). Всего вопросов: 10."_s}));
    EXPECT_EQ(run->windows.game.playerName(), u"Анна"_s);
    EXPECT_EQ(run->windows.game.baseFileName(), u"Base.QA"_s);
    EXPECT_EQ(run->Shown(u"hostText"_s), Greeting);
    EXPECT_EQ(run->Shown(u"baseSummary"_s), u"Вопросы редакции (Base.QA). Всего вопросов: 10."_s);
    EXPECT_TRUE(run->Shown(u"winnings"_s).isEmpty());
    EXPECT_TRUE(run->Shown(u"countdown"_s).isEmpty());
    EXPECT_TRUE(Find<SevenSegmentDisplay>(main, u"gameClock"_s)->Value().isEmpty());
    for (int k = 1; k <= LevelCount; ++k)
        EXPECT_EQ(Find<StagePicture>(main, u"ladderMark%1"_s.arg(k))->PictureName(), u"NONE"_s) << k;
    EXPECT_EQ(SettingsBytes(), Cp1251(u"[Base]=Base.QA\r\n[Names]=1\r\nАнна\r\n"_s));
    EXPECT_FALSE(run->Dialog().isVisible());
    EXPECT_TRUE(main.FormEnabled());
    EXPECT_EQ(run->Shown(u"playerName"_s), u"Играет Анна"_s);
}

TEST_F(PlayerDialogTest, NameAndBaseAreRememberedAcrossRuns)
{
    AddBase(u"Base.QA"_s, u"Первая"_s, Ten);
    AddBase(u"Second.qa"_s, u"Вторая"_s, Twenty);
    {
        auto run = Start();
        run->Show();
        // Press the lower base arrow until the second base is chosen.
        for (int press = 0; press < 2 && run->Dialog().baseFileName() != u"Second.qa"_s; ++press)
            run->PressOn(u"baseDown"_s);
        ASSERT_EQ(run->Dialog().baseFileName(), u"Second.qa"_s);
        EXPECT_EQ(run->BaseTitle(), u"Вторая (Second.qa)"_s);
        Type(run->Entry(), u"Борис"_s);
        run->PressOn(u"okButton"_s);
        ASSERT_FALSE(run->Dialog().isVisible());
        EXPECT_EQ(run->windows.game.baseFileName(), u"Second.qa"_s);
        EXPECT_EQ(run->Shown(u"baseSummary"_s), u"Вторая (Second.qa). Всего вопросов: 20."_s);
    }
    auto next = Start();
    next->Show();
    EXPECT_EQ(next->Dialog().baseFileName(), u"Second.qa"_s);
    EXPECT_EQ(next->BaseTitle(), u"Вторая (Second.qa)"_s);
    EXPECT_TRUE(next->EntryText().isEmpty());
    // The one remembered name, whichever way the arrows go.
    for (const QString &arrow : {u"nameDown"_s, u"nameDown"_s, u"nameUp"_s}) {
        next->PressOn(arrow);
        EXPECT_EQ(next->EntryText(), u"Борис"_s) << arrow.toStdString();
    }
    // Choosing the remembered name stores it once, in its place.
    next->PressOn(u"okButton"_s);
    EXPECT_EQ(SettingsBytes(), Cp1251(u"[Base]=Second.qa\r\n[Names]=1\r\nБорис\r\n"_s));
    EXPECT_EQ(next->Shown(u"baseSummary"_s), u"Вторая (Second.qa). Всего вопросов: 20."_s);
}

TEST_F(PlayerDialogTest, EntriesAgainstThreeStoredNames)
{
    AddBase(u"Base.QA"_s, u"База"_s, Ten);
    const struct
    {
        const char *what;
        QString typed;
        QString player;
        QString stored;
    } cases[] = {
        {"a new name goes first", u"Дина"_s, u"Дина"_s, u"[Names]=4\r\nДина\r\nАнна\r\nБорис\r\nВера\r\n"_s},
        {"typed as a stored one", u"Борис"_s, u"Борис"_s, u"[Names]=3\r\nАнна\r\nБорис\r\nВера\r\n"_s},
        {"a case variant is new", u"борис"_s, u"борис"_s, u"[Names]=4\r\nборис\r\nАнна\r\nБорис\r\nВера\r\n"_s},
        {"an empty entry", QString(), u"Анонимный игрок"_s, u"[Names]=3\r\nАнна\r\nБорис\r\nВера\r\n"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        WriteSettings(u"[Base]=Base.QA\r\n[Names]=3\r\nАнна\r\nБорис\r\nВера\r\n"_s);
        auto run = Start();
        run->Show();
        Type(run->Entry(), c.typed);
        run->PressOn(u"okButton"_s);
        ASSERT_EQ(run->chosen.count(), 1);
        EXPECT_EQ(run->LastChosen().value(0), c.player);
        EXPECT_EQ(run->windows.game.playerName(), c.player);
        EXPECT_EQ(run->Shown(u"playerName"_s), u"Играет "_s + c.player);
        EXPECT_EQ(SettingsBytes(), Cp1251(u"[Base]=Base.QA\r\n"_s + c.stored));
    }
}

TEST_F(PlayerDialogTest, NameArrowsWrapAndALongNameIsShownWhole)
{
    AddBase(u"Base.QA"_s, u"База"_s, Ten);
    const QString long25 = u"Константин Константинович"_s;
    ASSERT_EQ(long25.size(), 25);
    WriteSettings(u"[Base]=Base.QA\r\n[Names]=3\r\nАнна\r\n"_s + long25 + u"\r\nВера\r\n"_s);
    auto run = Start();
    run->Show();
    QLineEdit *entry = run->Entry();

    run->PressOn(u"nameUp"_s); // the upper arrow from the first position wraps to the last
    EXPECT_EQ(run->EntryText(), u"Вера"_s);
    run->PressOn(u"nameDown"_s); // the lower arrow from the last wraps to the first
    EXPECT_EQ(run->EntryText(), u"Анна"_s);
    run->PressOn(u"nameDown"_s);
    EXPECT_EQ(run->EntryText(), long25);
    // An arrow shows its pressed picture only while held.
    EXPECT_TRUE(Find<PictureButton>(run->Dialog(), u"nameDown"_s)->Picture()->isHidden());

    // Typing never lengthens it; it can be shortened.
    QTest::keyClick(entry, Qt::Key_X);
    EXPECT_EQ(run->EntryText(), long25);
    QTest::keyClick(entry, Qt::Key_Backspace);
    QTest::keyClick(entry, Qt::Key_X);
    EXPECT_EQ(run->EntryText(), long25.chopped(1));

    run->PressOn(u"nameUp"_s);
    run->PressOn(u"nameDown"_s);
    ASSERT_EQ(run->EntryText(), long25);
    const QByteArray before = SettingsBytes();
    run->PressOn(u"okButton"_s);
    EXPECT_EQ(run->windows.game.playerName(), long25.left(20));
    EXPECT_EQ(SettingsBytes(), before);
}

TEST_F(PlayerDialogTest, EntryTakesTwentyStorableCharacters)
{
    AddBase(u"Base.QA"_s, u"База"_s, Ten);
    auto run = Start();
    run->Show();
    QLineEdit *entry = run->Entry();
    Type(entry, u"abcdefghijklmnopqrstuvwxy"_s);
    EXPECT_EQ(run->EntryText(), u"abcdefghijklmnopqrst"_s);
    entry->clear();
    Type(entry, u"Ё日ж"_s);
    EXPECT_EQ(run->EntryText(), u"Ёж"_s);
    // Pasted text is checked the same way.
    entry->insert(u"\x13x"_s);
    EXPECT_EQ(run->EntryText(), u"Ёж"_s);
    // Return confirms as OK does.
    QTest::keyClick(entry, Qt::Key_Return);
    EXPECT_FALSE(run->Dialog().isVisible());
    EXPECT_EQ(run->windows.game.playerName(), u"Ёж"_s);
}

TEST_F(PlayerDialogTest, NoNamesAndOneBase)
{
    AddBase(u"Only.QA"_s, u"Единственная"_s, Ten);
    WriteSettings(u"[Base]=Only.QA\r\n[Names]=0\r\n"_s);
    auto run = Start();
    run->Show();
    Type(run->Entry(), u"Гость"_s);
    for (const QString &arrow : {u"nameUp"_s, u"nameDown"_s}) {
        run->PressOn(arrow);
        EXPECT_EQ(run->EntryText(), u"Гость"_s) << arrow.toStdString();
    }
    for (const QString &arrow : {u"baseUp"_s, u"baseDown"_s, u"baseUp"_s}) {
        run->PressOn(arrow);
        EXPECT_EQ(run->Dialog().baseFileName(), u"Only.QA"_s) << arrow.toStdString();
        EXPECT_EQ(run->BaseTitle(), u"Единственная (Only.QA)"_s);
    }
    EXPECT_TRUE(run->platform.Messages.isEmpty());
}

TEST_F(PlayerDialogTest, BaseArrowsWrapAndSurviveAShorterList)
{
    for (const char *name : {"A.QA", "B.QA", "C.QA"})
        AddBase(QString::fromLatin1(name), u"База "_s + QString::fromLatin1(name).left(1), Ten);
    WriteSettings(u"[Base]=B.QA\r\n[Names]=0\r\n"_s);
    auto run = Start();
    run->Show();
    // The order the folder lists them in, as the dialog browses them.
    const QStringList listed = WorkingFolder::ListBases(QDir(Folder()).filePath(u"QA"_s));
    ASSERT_EQ(listed.size(), 3);
    const auto titleOf = [](const QString &file) -> QString {
        return u"База "_s + file.left(1) + u" ("_s + file + u')';
    };

    // The upper arrow first selects the second listed file, whatever was current.
    const struct
    {
        const char *arrow;
        int listedIndex;
    } presses[] = {{"baseUp", 1}, {"baseUp", 2}, {"baseUp", 0}, {"baseDown", 2}};
    for (const auto &p : presses) {
        run->PressOn(QString::fromLatin1(p.arrow));
        EXPECT_EQ(run->Dialog().baseFileName(), listed[p.listedIndex]) << p.arrow;
        EXPECT_EQ(run->BaseTitle(), titleOf(listed[p.listedIndex])) << p.arrow;
    }
    run->PressOn(u"okButton"_s);
    ASSERT_FALSE(run->Dialog().isVisible());

    // Two bases go away; the browse position is brought back into the list.
    ASSERT_TRUE(QFile::remove(QDir(Folder()).filePath(u"QA/"_s + listed[2])));
    ASSERT_TRUE(QFile::remove(QDir(Folder()).filePath(u"QA/"_s + listed[1])));
    Press(run->windows.main, u"changePlayerButton"_s);
    ASSERT_TRUE(run->Dialog().isVisible());
    EXPECT_EQ(run->platform.Messages.size(), 1); // the remembered base is gone
    run->PressOn(u"baseUp"_s);
    EXPECT_EQ(run->Dialog().baseFileName(), listed[0]);
    EXPECT_EQ(run->BaseTitle(), titleOf(listed[0]));
}

TEST_F(PlayerDialogTest, NoBaseAtAll)
{
    auto run = Start();
    run->Show();
    EXPECT_EQ(run->BaseTitle(), u"В папке QA нет ни одного вопросника"_s);
    for (const QString &arrow : {u"baseUp"_s, u"baseDown"_s}) {
        run->PressOn(arrow);
        EXPECT_EQ(run->Dialog().baseFileName(), u"Base.QA"_s) << arrow.toStdString();
        EXPECT_EQ(run->BaseTitle(), u"В папке QA нет ни одного вопросника"_s);
    }
    EXPECT_TRUE(run->platform.Messages.isEmpty());
    // A name can still be given.
    run->PressOn(u"okButton"_s);
    EXPECT_FALSE(run->Dialog().isVisible());
    EXPECT_EQ(run->windows.game.playerName(), u"Анонимный игрок"_s);
    EXPECT_EQ(run->windows.game.baseFileName(), u"Base.QA"_s);
}

TEST_F(PlayerDialogTest, HostileBaseLineKeepsTheNamesAndACopyOfTheFile)
{
    AddBase(u"Base.QA"_s, u"База"_s, Ten);
    WriteFile(QDir(Folder()).filePath(u"victim.txt"_s), "keep me");
    const QString hostile = u"[Base]=../victim.txt\r\n[Names]=1\r\nАнна\r\n"_s;
    WriteSettings(hostile);
    auto run = Start();
    run->Show();
    EXPECT_EQ(run->Dialog().baseFileName(), u"Base.QA"_s);
    EXPECT_EQ(run->BaseTitle(), u"База (Base.QA)"_s);
    // The names are kept, the damaged file is copied aside, and the player
    // is told where it went.
    run->PressOn(u"nameDown"_s);
    EXPECT_EQ(run->EntryText(), u"Анна"_s);
    EXPECT_EQ(SettingsBytes(), Cp1251(u"[Base]=Base.QA\r\n[Names]=1\r\nАнна\r\n"_s));
    EXPECT_EQ(ReadFile(SettingsPath() + u".bad"_s), Cp1251(hostile));
    ASSERT_EQ(run->platform.Messages.size(), 1);
    EXPECT_TRUE(run->platform.Messages[0].contains(u"Kvizarion.ini.bad"_s)) << qPrintable(run->platform.Messages[0]);
    EXPECT_EQ(ReadFile(QDir(Folder()).filePath(u"victim.txt"_s)), QByteArray("keep me"));
}

TEST_F(PlayerDialogTest, UnreadableBaseIsReportedAndAnotherCanBeChosen)
{
    AddBase(u"Good.QA"_s, u"Хорошая"_s, Ten);
    WriteSettings(u"[Base]=Missing.QA\r\n[Names]=0\r\n"_s);
    auto run = Start();
    run->Show();
    ASSERT_EQ(run->platform.Messages.size(), 1);
    EXPECT_TRUE(run->platform.Messages[0].contains(u"Missing.QA"_s));
    EXPECT_TRUE(run->platform.Messages[0].contains(u"не открывается"_s));
    EXPECT_EQ(run->BaseTitle(), u"Вопросник не прочитан (Missing.QA)"_s);
    EXPECT_TRUE(run->Dialog().isVisible());

    run->PressOn(u"baseUp"_s);
    EXPECT_EQ(run->Dialog().baseFileName(), u"Good.QA"_s);
    EXPECT_EQ(run->BaseTitle(), u"Хорошая (Good.QA)"_s);

    // A base whose counts line is broken: reported, and the total is not
    // taken from the base shown before.
    AddHeader(u"Broken.QA"_s, u"Сломанная"_s, "1\x13x");
    run->Dialog().hide();
    run->Show();
    run->PressOn(u"baseUp"_s);
    if (run->Dialog().baseFileName() != u"Broken.QA"_s)
        run->PressOn(u"baseUp"_s);
    ASSERT_EQ(run->Dialog().baseFileName(), u"Broken.QA"_s);
    EXPECT_TRUE(run->platform.Messages.last().contains(u"Broken.QA"_s));
    EXPECT_EQ(run->BaseTitle(), u"Вопросник не прочитан (Broken.QA)"_s);
    run->PressOn(u"okButton"_s);
    EXPECT_EQ(run->Shown(u"baseSummary"_s), u"Вопросник не прочитан (Broken.QA). Всего вопросов: 0."_s);
    EXPECT_EQ(run->windows.game.baseFileName(), u"Broken.QA"_s);
}

TEST_F(PlayerDialogTest, EachUnreadableHeaderIsExplainedInTheMessage)
{
    // The remembered base is the broken one, so the message comes at the show.
    const struct
    {
        const char *what;
        QByteArray counts;
        QString says;
    } cases[] = {
        {"sixteen counts", QByteArray("1\x13").repeated(15) + "1", u"в строке 5 больше 15 чисел вопросов"_s},
        {"a letter at level 3", "1\x13" "2\x13x", u"в строке 5 число вопросов уровня 3 записано неверно"_s},
        {"a count beyond 32 bits", "99999999999", u"в строке 5 число вопросов уровня 1 записано неверно"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        AddHeader(u"Base.QA"_s, u"Сломанная"_s, c.counts);
        auto run = Start();
        run->Show();
        ASSERT_EQ(run->platform.Messages.size(), 1);
        EXPECT_TRUE(run->platform.Messages[0].contains(c.says)) << qPrintable(run->platform.Messages[0]);
    }
    // A file that ends before its counts line.
    WriteFile(QDir(Folder()).filePath(u"QA/Base.QA"_s), "title\r\n");
    auto run = Start();
    run->Show();
    ASSERT_EQ(run->platform.Messages.size(), 1);
    EXPECT_TRUE(run->platform.Messages[0].contains(u"файл кончается раньше строки 5, в которой записано число вопросов"_s));
}

TEST_F(PlayerDialogTest, FewerThanFifteenCountsAddUp)
{
    AddHeader(u"Base.QA"_s, u"Неполная"_s, "3\x13" "5\x13" "12");
    auto run = Start();
    run->Show();
    run->PressOn(u"okButton"_s);
    EXPECT_EQ(run->Shown(u"baseSummary"_s), u"Неполная (Base.QA). Всего вопросов: 20."_s);
}

// Settings that cannot be saved never stop the game: it is played with them
// kept in memory, and the player is told once.
TEST_F(PlayerDialogTest, SettingsThatCannotBeSavedDoNotStopTheGame)
{
    const struct
    {
        const char *what;
        std::function<void(const QString &)> make;
        QString says;
    } cases[] = {
        {"a folder in its place", [](const QString &path) { ASSERT_TRUE(QDir().mkpath(path)); },
         u"не обычный файл"_s},
        {"a file without write permission",
         [](const QString &path) {
             WriteFile(path, DefaultSettings);
             ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
         },
         u"защищён от записи"_s},
    };
    AddBase(u"Base.QA"_s, u"База"_s, Ten);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.make(SettingsPath());
        auto run = Start();
        run->Show();
        EXPECT_TRUE(run->platform.Messages.isEmpty());
        Type(run->Entry(), u"Анна"_s);
        run->PressOn(u"okButton"_s);
        ASSERT_EQ(run->platform.Messages.size(), 1);
        EXPECT_TRUE(run->platform.Messages[0].contains(u"Kvizarion.ini"_s));
        EXPECT_TRUE(run->platform.Messages[0].contains(c.says)) << qPrintable(run->platform.Messages[0]);
        EXPECT_FALSE(run->Dialog().isVisible());
        EXPECT_EQ(run->chosen.count(), 1);
        EXPECT_EQ(run->Shown(u"playerName"_s), u"Играет Анна"_s);

        // The next time the name is still there, and nothing more is said.
        run->Show();
        run->PressOn(u"nameDown"_s);
        EXPECT_EQ(run->EntryText(), u"Анна"_s);
        run->Entry()->clear();
        Type(run->Entry(), u"Борис"_s);
        run->PressOn(u"okButton"_s);
        EXPECT_EQ(run->platform.Messages.size(), 1);
        EXPECT_EQ(run->chosen.count(), 2);

        // Once the file can be written, both names are stored.
        QFile::setPermissions(SettingsPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QDir(Folder()).rmdir(u"Kvizarion.ini"_s);
        run->Show();
        run->PressOn(u"okButton"_s);
        SettingsFile::Settings stored;
        ASSERT_TRUE(SettingsFile::Read(SettingsPath(), stored));
        EXPECT_TRUE(stored.Names.contains(u"Анна"_s) && stored.Names.contains(u"Борис"_s))
            << qPrintable(stored.Names.join(u','));
        QFile::remove(SettingsPath());
    }
}

TEST_F(PlayerDialogTest, ClosingTheDialogClosesTheMainWindow)
{
    AddBase(u"Base.QA"_s, u"База"_s, Ten);
    auto run = Start();
    run->windows.main.show();
    run->Show();
    ASSERT_TRUE(run->platform.SystemKeysLocked());
    run->Dialog().close();
    EXPECT_FALSE(run->Dialog().isVisible());
    EXPECT_FALSE(run->windows.main.isVisible());
    EXPECT_FALSE(run->platform.SystemKeysLocked());
    EXPECT_EQ(run->chosen.count(), 0);
}

TEST_F(PlayerDialogTest, UpDownAndReturnWorkAsTheArrowsAndOk)
{
    AddBase(u"Base.QA"_s, u"База"_s, Ten);
    AddBase(u"Other.QA"_s, u"Другая"_s, Ten);
    WriteSettings(u"[Base]=Base.QA\r\n[Names]=2\r\nАнна\r\nБорис\r\n"_s);
    auto run = Start();
    run->Show();
    PlayerDialog &d = run->Dialog();
    QTest::keyClick(&d, Qt::Key_Down);
    EXPECT_EQ(run->EntryText(), u"Борис"_s);
    QTest::keyClick(&d, Qt::Key_Up);
    EXPECT_EQ(run->EntryText(), u"Анна"_s);
    // Two bases: each key goes to the other one, as a click on an arrow does.
    QTest::keyClick(&d, Qt::Key_PageDown);
    const QString first = d.baseFileName();
    QTest::keyClick(&d, Qt::Key_PageDown);
    EXPECT_NE(d.baseFileName(), first);
    QTest::keyClick(&d, Qt::Key_PageUp);
    EXPECT_EQ(d.baseFileName(), first);
    // Other keys still type into the entry.
    QTest::keyClick(&d, Qt::Key_Backspace);
    EXPECT_EQ(run->EntryText(), u"Анн"_s);
    QTest::keyClick(&d, Qt::Key_Return);
    EXPECT_EQ(run->windows.game.playerName(), u"Анн"_s);
    EXPECT_EQ(run->windows.game.baseFileName(), first);
    EXPECT_FALSE(d.isVisible());
}

TEST_F(PlayerDialogTest, ALongTitleStaysClearOfTheBaseArrows)
{
    AddBase(u"Base.QA"_s, QString(200, u'Ш'), Ten);
    auto run = Start();
    run->Show();
    const StageLabel *title = Find<StageLabel>(run->Dialog(), u"baseTitle"_s);
    EXPECT_TRUE(title->Elided());
    QString tip = title->toolTip();
    tip.remove(QChar(0x200B)); // the places a long word may break
    EXPECT_TRUE(tip.contains(QString(200, u'Ш')));
    // The text's area ends left of the arrows.
    for (const QString &arrow : {u"baseUp"_s, u"baseDown"_s})
        EXPECT_LT(title->mapToParent(title->contentsRect().topRight()).x(),
                  Find<PictureButton>(run->Dialog(), arrow)->x())
            << arrow.toStdString();
}
