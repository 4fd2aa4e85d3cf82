// SPDX-License-Identifier: GPL-3.0-or-later
// The player-name dialog: it lists the bases, reads and keeps the settings
// file, browses names and bases with wrapping arrows, and on OK greets the
// player, clears the main window for a new game and remembers the choice for
// the next run. The labels are pressed as the player presses them.
#include "Image.h"
#include "Kvizarion_.h"
#include "Label.h"
#include "Lcd99.h"
#include "NewGame_.h"
#include "fake_platform.h"
#include "test_support.h"

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The bytes the dialog writes when it has no usable settings file: the default base and an empty
// name list, each line ending in CR LF. The first-start and out-of-folder tests compare the file
// against this byte for byte.
const QByteArray DefaultSettings = "[Base]=Base.QA\r\n[Names]=0\r\n";

// Tests compare the settings file with these bytes, because they expect the dialog to store names
// in CP1251 and not UTF-8; every text passed here is plain Cyrillic or ASCII.
QByteArray Cp1251(const QString &text)
{
    return TextCodec::ToCp1251(text).value();
}

// Types text as key presses; QTest's own helper only knows ASCII keys.
void Type(QWidget *widget, const QString &text)
{
    // Each character goes out with Qt::Key_unknown and its own text, so the line edit inserts it
    // from the event text. A character the entry refuses is simply dropped, which the
    // storable-characters test relies on.
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// A left press and release near the top-left corner, inside even the smallest arrow label. The
// labels act on the whole click, so tests that only need the action use this instead of separate
// press and release calls.
void Press(TLabel *label)
{
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(2, 2));
}

// One run of the program: the main window and the dialog over a working folder.
struct GameRun
{
    // Members are built in declaration order, so state, random and platform exist before the main
    // window takes them. The dialog comes last, over the main window with it as parent; members
    // are destroyed in reverse, so the dialog goes before the window.
    explicit GameRun(const QString &folder) : main(state, random, platform), dialog(main, platform, folder, &main) {}
    // Hidden, not closed: the closing test shows that a close also closes the main window.
    ~GameRun() { dialog.hide(); }

    // Showing is what reads the settings file, lists the bases and disables the main window; each
    // test calls it before checking any of these.
    void Show() { dialog.ShowCentred(); }
    QString Entry() const { return dialog.EditNewNameGamer->text(); }

    GameState state;
    // A fixed seed keeps every run of a test identical.
    SeededRandomSource random{7};
    RecordingPlatform platform;
    TFormMain main;
    TFormNewNameGamer dialog;
};

// Each test gets a fresh temporary folder with an empty QA subfolder for bases; the settings file
// sits in the folder itself, beside QA.
class NewNameDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Bases are written into QA, so without it every AddBase would fail and the tests would
        // report the wrong cause.
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(u"QA"_s));
    }

    QString Folder() const { return m_dir.path(); }
    QString SettingsPath() const { return m_dir.filePath(u"Kvizarion.ini"_s); }
    QByteArray SettingsBytes() const { return ReadFile(SettingsPath()); }
    // The text is encoded to CP1251 first, so hand-written settings look exactly like ones the
    // dialog saved.
    void WriteSettings(const QString &text) const { WriteFile(SettingsPath(), Cp1251(text)); }

    // A whole base with the given title and questions per level.
    void AddBase(const QString &file, const QString &title, const std::array<int, LevelCount> &perLevel) const
    {
        // MakeBase fills each level with the given number of questions, so the Ten array gives a
        // total of 10, which the greeting test then sees in the main window's caption. Only the
        // title part before the separator is shown, followed by the file name in brackets.
        QuestionBase base = MakeBase(perLevel);
        base.TitleLine = TextCodec::EncodeText(title).value() + TextCodec::Separator + Enc("tail");
        WriteFile(m_dir.filePath(u"QA/"_s + file), Serialized(base));
    }
    // Only the header lines, with a counts line as given.
    void AddHeader(const QString &file, const QString &title, const QByteArray &counts) const
    {
        // Only a title line, three "0" lines and the counts line as given, with nothing after it,
        // so a test can supply a short or broken counts line. For example, counts 3, 5 and 12 give
        // levels 1 to 3 and a total of 20.
        WriteFile(m_dir.filePath(u"QA/"_s + file),
                  TextCodec::EncodeText(title).value() + "\r\n" + Enc("0") + "\r\n" + Enc("0") + "\r\n" + Enc("0") +
                      "\r\n" + counts + "\r\n");
    }

    // QObjects can be neither copied nor moved, so the run is returned by pointer. Each call
    // builds a new run over the same folder, so a later run reads what an earlier one wrote.
    std::unique_ptr<GameRun> Start() const { return std::make_unique<GameRun>(Folder()); }

private:
    // Removed with everything in it when the fixture is destroyed, so no test sees another's
    // files.
    QTemporaryDir m_dir;
};

// Ten questions over the first ten levels; the remaining levels are empty.
constexpr std::array<int, LevelCount> Ten{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0};
constexpr std::array<int, LevelCount> Twenty{2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0, 0, 0, 0, 0};

} // namespace

TEST_F(NewNameDialog, FirstStartThenOkGreetsAndRemembers)
{
    AddBase(u"Base.QA"_s, u"Вопросы редакции"_s, Ten);
    auto run = Start();
    TFormMain &main = run->main;
    // The main window is filled with a score, timer, clock and a lit position first, so the checks
    // after OK can see that a new game clears them.
    main.LabelScore->setText(u"32000"_s);
    main.LabelTimer->setText(u"17"_s);
    main.LCD99->SetValue(u"3:05.1"_s);
    TFormMain::LoadPicture(main.ImagePos[4], u"RED"_s);

    run->Show();
    EXPECT_EQ(SettingsBytes(), DefaultSettings);
    EXPECT_FALSE(main.FormEnabled());
    EXPECT_TRUE(run->dialog.isEnabled()); // it belongs to the main window, yet takes input
    EXPECT_EQ(run->dialog.LabelNBase->text(), u"Вопросы редакции (Base.QA)"_s);
    EXPECT_EQ(run->dialog.BaseFileList(), QStringList{u"Base.QA"_s});
    // Counts are loaded when the dialog shows, indexed from 1.
    EXPECT_EQ(run->state.LevelQuestionCount[1], 1);
    EXPECT_TRUE(run->platform.Messages.isEmpty());

    Type(run->dialog.EditNewNameGamer, u"Анна"_s);
    ASSERT_EQ(run->Entry(), u"Анна"_s);
    // A right button works as well. The pressed look shows while the button is held, and the
    // greeting is only checked after the release.
    QTest::mousePress(run->dialog.LabelBtnOk, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_TRUE(run->dialog.ImageBtnOk->isHidden());
    QTest::mouseRelease(run->dialog.LabelBtnOk, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_FALSE(run->dialog.ImageBtnOk->isHidden());

    EXPECT_EQ(run->state.PlayerName, u"Анна"_s);
    EXPECT_EQ(main.LabelDialog->text(), u"Приветствую вас, Анна, на всемиизвестной, а также любимой телеигре "
                                        "\"Квизарион!\"! Теперь мы можем начать игру!"_s);
    EXPECT_EQ(main.LblNmQA->text(), u"Вопросы редакции (Base.QA). Всего вопросов: 10."_s);
    EXPECT_TRUE(main.LabelScore->text().isEmpty());
    EXPECT_TRUE(main.LabelTimer->text().isEmpty());
    EXPECT_TRUE(main.LCD99->Value().isEmpty());
    for (int k = 1; k <= LevelCount; ++k)
        EXPECT_EQ(main.ImagePos[k]->PictureName(), u"NONE"_s) << k;
    // The name is written after the base line and the count, one name per line.
    EXPECT_EQ(SettingsBytes(), Cp1251(u"[Base]=Base.QA\r\n[Names]=1\r\nАнна\r\n"_s));
    EXPECT_FALSE(run->dialog.isVisible());
    EXPECT_TRUE(main.FormEnabled());
    EXPECT_EQ(main.LabelNameGamer->text(), u"Играет Анна"_s);
}

TEST_F(NewNameDialog, NameAndBaseAreRememberedAcrossRuns)
{
    AddBase(u"Base.QA"_s, u"Первая"_s, Ten);
    AddBase(u"Second.qa"_s, u"Вторая"_s, Twenty);
    {
        auto run = Start();
        run->Show();
        // Press the lower base arrow until the second base is chosen.
        for (int press = 0; press < 2 && run->state.BaseFileName != u"Second.qa"_s; ++press)
            Press(run->dialog.LabelNxtB);
        ASSERT_EQ(run->state.BaseFileName, u"Second.qa"_s);
        EXPECT_EQ(run->dialog.LabelNBase->text(), u"Вторая (Second.qa)"_s);
        Type(run->dialog.EditNewNameGamer, u"Борис"_s);
        Press(run->dialog.LabelBtnOk);
        ASSERT_FALSE(run->dialog.isVisible());
        EXPECT_EQ(run->main.LblNmQA->text(), u"Вторая (Second.qa). Всего вопросов: 20."_s);
    }
    // The first run is destroyed by now, so this is a fresh start over the files it left behind.
    auto next = Start();
    next->Show();
    EXPECT_EQ(next->state.BaseFileName, u"Second.qa"_s);
    EXPECT_EQ(next->dialog.LabelNBase->text(), u"Вторая (Second.qa)"_s);
    EXPECT_EQ(next->state.LevelQuestionCount[1], 2);
    EXPECT_EQ(next->dialog.NameList(), QStringList{u"Борис"_s});
    // A stored name is only offered through the arrows; the entry starts empty.
    EXPECT_TRUE(next->Entry().isEmpty());
    Press(next->dialog.LabelNextN2);
    EXPECT_EQ(next->Entry(), u"Борис"_s);
    // Choosing the remembered name stores it once, in its place.
    Press(next->dialog.LabelBtnOk);
    EXPECT_EQ(SettingsBytes(), Cp1251(u"[Base]=Second.qa\r\n[Names]=1\r\nБорис\r\n"_s));
}

TEST_F(NewNameDialog, EntriesAgainstThreeStoredNames)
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
        // The settings are rewritten before each case, so every case starts from the same three
        // names.
        WriteSettings(u"[Base]=Base.QA\r\n[Names]=3\r\nАнна\r\nБорис\r\nВера\r\n"_s);
        auto run = Start();
        run->Show();
        Type(run->dialog.EditNewNameGamer, c.typed);
        Press(run->dialog.LabelBtnOk);
        EXPECT_EQ(run->state.PlayerName, c.player);
        EXPECT_EQ(run->main.LabelNameGamer->text(), u"Играет "_s + c.player);
        EXPECT_EQ(SettingsBytes(), Cp1251(u"[Base]=Base.QA\r\n"_s + c.stored));
    }
}

TEST_F(NewNameDialog, NameArrowsWrapAndALongNameIsShownWhole)
{
    AddBase(u"Base.QA"_s, u"База"_s, Ten);
    const QString long25 = u"Константин Константинович"_s;
    ASSERT_EQ(long25.size(), 25);
    WriteSettings(u"[Base]=Base.QA\r\n[Names]=3\r\nАнна\r\n"_s + long25 + u"\r\nВера\r\n"_s);
    auto run = Start();
    run->Show();
    TFormNewNameGamer &d = run->dialog;

    // The three names are at indexes 0 to 2, so the upper arrow goes from 0 to 2 and the lower
    // arrow from 2 back to 0.
    Press(d.LabelNextN1); // upper arrow from the first position wraps to the last
    EXPECT_EQ(run->Entry(), u"Вера"_s);
    EXPECT_EQ(d.NameIndex(), 2);
    Press(d.LabelNextN2); // lower arrow from the last wraps to the first
    EXPECT_EQ(run->Entry(), u"Анна"_s);
    Press(d.LabelNextN2);
    EXPECT_EQ(run->Entry(), long25);
    EXPECT_TRUE(d.ImageNextN2->isHidden());

    // Typing never lengthens it; it can be shortened.
    QTest::keyClick(d.EditNewNameGamer, Qt::Key_X);
    EXPECT_EQ(run->Entry(), long25);
    QTest::keyClick(d.EditNewNameGamer, Qt::Key_Backspace);
    QTest::keyClick(d.EditNewNameGamer, Qt::Key_X);
    // At 24 characters the entry is still over the limit of 20, so the X is refused again; the
    // stored name can only get shorter.
    EXPECT_EQ(run->Entry(), long25.chopped(1));

    // Moving away and back restores the full 25 characters.
    Press(d.LabelNextN1);
    Press(d.LabelNextN2);
    ASSERT_EQ(run->Entry(), long25);
    const QByteArray before = SettingsBytes();
    Press(d.LabelBtnOk);
    // The player gets the first 20 characters. The file is unchanged because the entry matched a
    // stored name, so nothing is added and nothing moves.
    EXPECT_EQ(run->state.PlayerName, long25.left(20));
    EXPECT_EQ(SettingsBytes(), before);
}

TEST_F(NewNameDialog, EntryTakesTwentyStorableCharacters)
{
    AddBase(u"Base.QA"_s, u"База"_s, Ten);
    auto run = Start();
    run->Show();
    Type(run->dialog.EditNewNameGamer, u"abcdefghijklmnopqrstuvwxy"_s);
    // Only 20 of the 25 typed characters are kept.
    EXPECT_EQ(run->Entry(), u"abcdefghijklmnopqrst"_s);
    run->dialog.EditNewNameGamer->clear();
    Type(run->dialog.EditNewNameGamer, u"Ё日ж"_s);
    // The middle character is dropped because it cannot be stored; the two on either side are
    // kept.
    EXPECT_EQ(run->Entry(), u"Ёж"_s);
    // Pasted text is checked the same way.
    run->dialog.EditNewNameGamer->insert(u"\x13x"_s);
    // The pasted text holds a refused character, so all of it is refused, including the x.
    EXPECT_EQ(run->Entry(), u"Ёж"_s);
    // Return confirms as OK does.
    QTest::keyClick(run->dialog.EditNewNameGamer, Qt::Key_Return);
    EXPECT_FALSE(run->dialog.isVisible());
    EXPECT_EQ(run->state.PlayerName, u"Ёж"_s);
}

TEST_F(NewNameDialog, NoNamesAndOneBase)
{
    AddBase(u"Only.QA"_s, u"Единственная"_s, Ten);
    WriteSettings(u"[Base]=Only.QA\r\n[Names]=0\r\n"_s);
    auto run = Start();
    run->Show();
    Type(run->dialog.EditNewNameGamer, u"Гость"_s);
    for (TLabel *arrow : {run->dialog.LabelNextN1, run->dialog.LabelNextN2}) {
        // With no stored names the name arrows leave whatever was typed alone.
        Press(arrow);
        EXPECT_EQ(run->Entry(), u"Гость"_s);
    }
    // With one base, both base arrows stay at index 0 and show no message.
    for (TLabel *arrow : {run->dialog.LabelBckB, run->dialog.LabelNxtB, run->dialog.LabelBckB}) {
        Press(arrow);
        EXPECT_EQ(run->state.BaseFileName, u"Only.QA"_s);
        EXPECT_EQ(run->dialog.LabelNBase->text(), u"Единственная (Only.QA)"_s);
        EXPECT_EQ(run->dialog.BaseIndex(), 0);
    }
    EXPECT_TRUE(run->platform.Messages.isEmpty());
}

TEST_F(NewNameDialog, BaseArrowsWrapAndSurviveAShorterList)
{
    for (const char *name : {"A.QA", "B.QA", "C.QA"})
        AddBase(QString::fromLatin1(name), u"База "_s + QString::fromLatin1(name).left(1), Ten);
    WriteSettings(u"[Base]=B.QA\r\n[Names]=0\r\n"_s);
    auto run = Start();
    run->Show();
    const QStringList listed = run->dialog.BaseFileList();
    ASSERT_EQ(listed.size(), 3);

    // The upper arrow first selects the second listed file, whatever was current.
    Press(run->dialog.LabelBckB);
    EXPECT_EQ(run->state.BaseFileName, listed[1]);
    Press(run->dialog.LabelBckB);
    EXPECT_EQ(run->state.BaseFileName, listed[2]);
    Press(run->dialog.LabelBckB);
    EXPECT_EQ(run->state.BaseFileName, listed[0]);
    // From index 0 the lower arrow wraps back to 2. The upper arrow went 1, 2, 0, so the two
    // arrows step through the list in opposite directions.
    Press(run->dialog.LabelNxtB);
    EXPECT_EQ(run->state.BaseFileName, listed[2]);
    EXPECT_EQ(run->dialog.BaseIndex(), 2);
    EXPECT_EQ(run->dialog.LabelNBase->text(), u"База "_s + listed[2].left(1) + u" ("_s + listed[2] + u')');
    // OK remembers the third listed base, which is then deleted.
    Press(run->dialog.LabelBtnOk);

    // Two bases go away; the browse position is brought back into the list.
    ASSERT_TRUE(QFile::remove(QDir(Folder()).filePath(u"QA/"_s + listed[2])));
    ASSERT_TRUE(QFile::remove(QDir(Folder()).filePath(u"QA/"_s + listed[1])));
    run->Show();
    EXPECT_EQ(run->platform.Messages.size(), 1); // the remembered base is gone
    // The remembered position was 2, but only one base is left, so the next step lands on index 0.
    Press(run->dialog.LabelBckB);
    EXPECT_EQ(run->dialog.BaseIndex(), 0);
    EXPECT_EQ(run->state.BaseFileName, listed[0]);
    EXPECT_EQ(run->dialog.LabelNBase->text(), u"База "_s + listed[0].left(1) + u" ("_s + listed[0] + u')');
}

TEST_F(NewNameDialog, NoBaseAtAll)
{
    auto run = Start();
    run->Show();
    // An empty QA folder is shown in the title label and is not reported in a message box.
    EXPECT_EQ(run->dialog.LabelNBase->text(), u"В папке QA нет ни одного вопросника"_s);
    for (TLabel *arrow : {run->dialog.LabelBckB, run->dialog.LabelNxtB}) {
        Press(arrow);
        // With nothing listed, the arrows leave the default base name as it was.
        EXPECT_EQ(run->state.BaseFileName, u"Base.QA"_s);
        EXPECT_EQ(run->dialog.LabelNBase->text(), u"В папке QA нет ни одного вопросника"_s);
    }
    EXPECT_TRUE(run->platform.Messages.isEmpty());
    // A name can still be given.
    Press(run->dialog.LabelBtnOk);
    EXPECT_FALSE(run->dialog.isVisible());
    EXPECT_EQ(run->state.PlayerName, u"Анонимный игрок"_s);
}

TEST_F(NewNameDialog, HostileBaseLineFallsBackToTheDefault)
{
    AddBase(u"Base.QA"_s, u"База"_s, Ten);
    WriteFile(QDir(Folder()).filePath(u"victim.txt"_s), "keep me");
    // A base line that leads out of the QA folder makes the whole settings file unusable. The
    // stored name is dropped too, the defaults are written, and the file outside QA is left as it
    // was.
    WriteSettings(u"[Base]=../victim.txt\r\n[Names]=1\r\nАнна\r\n"_s);
    auto run = Start();
    run->Show();
    EXPECT_EQ(run->state.BaseFileName, u"Base.QA"_s);
    EXPECT_TRUE(run->dialog.NameList().isEmpty());
    EXPECT_EQ(SettingsBytes(), DefaultSettings);
    EXPECT_EQ(run->dialog.LabelNBase->text(), u"База (Base.QA)"_s);
    EXPECT_EQ(ReadFile(QDir(Folder()).filePath(u"victim.txt"_s)), QByteArray("keep me"));
}

TEST_F(NewNameDialog, UnreadableBaseIsReportedAndAnotherCanBeChosen)
{
    AddBase(u"Good.QA"_s, u"Хорошая"_s, Ten);
    WriteSettings(u"[Base]=Missing.QA\r\n[Names]=0\r\n"_s);
    auto run = Start();
    run->Show();
    // A remembered base that cannot be opened gives exactly one message naming the file, and the
    // dialog stays open.
    ASSERT_EQ(run->platform.Messages.size(), 1);
    EXPECT_TRUE(run->platform.Messages[0].contains(u"Missing.QA"_s));
    EXPECT_TRUE(run->platform.Messages[0].contains(u"не открывается"_s));
    EXPECT_EQ(run->dialog.LabelNBase->text(), u"Вопросник не прочитан (Missing.QA)"_s);
    EXPECT_TRUE(run->dialog.isVisible());

    Press(run->dialog.LabelBckB);
    EXPECT_EQ(run->state.BaseFileName, u"Good.QA"_s);
    EXPECT_EQ(run->dialog.LabelNBase->text(), u"Хорошая (Good.QA)"_s);

    // A base whose counts line is broken: reported, and the total is not
    // taken from the base shown before.
    AddHeader(u"Broken.QA"_s, u"Сломанная"_s, "1\x13x");
    // Hidden and shown again so the newly written file is listed.
    run->dialog.hide();
    run->Show();
    // The listing order of the two files is not fixed, so a second press may be needed.
    Press(run->dialog.LabelBckB);
    if (run->state.BaseFileName != u"Broken.QA"_s)
        Press(run->dialog.LabelBckB);
    ASSERT_EQ(run->state.BaseFileName, u"Broken.QA"_s);
    EXPECT_TRUE(run->platform.Messages.last().contains(u"Broken.QA"_s));
    EXPECT_EQ(run->dialog.LabelNBase->text(), u"Вопросник не прочитан (Broken.QA)"_s);
    Press(run->dialog.LabelBtnOk);
    // The total is 0, not the 10 of the base shown before it.
    EXPECT_EQ(run->main.LblNmQA->text(), u"Вопросник не прочитан (Broken.QA). Всего вопросов: 0."_s);
}

TEST_F(NewNameDialog, FewerThanFifteenCountsAddUp)
{
    AddHeader(u"Base.QA"_s, u"Неполная"_s, "3\x13" "5\x13" "12");
    auto run = Start();
    run->Show();
    Press(run->dialog.LabelBtnOk);
    EXPECT_EQ(run->main.LblNmQA->text(), u"Неполная (Base.QA). Всего вопросов: 20."_s);
    // Levels after the last given count are 0.
    EXPECT_EQ(run->state.LevelQuestionCount[3], 12);
    EXPECT_EQ(run->state.LevelQuestionCount[4], 0);
}

TEST_F(NewNameDialog, FailedSettingsWriteKeepsTheDialogOpen)
{
    AddBase(u"Base.QA"_s, u"База"_s, Ten);
    // A folder where the settings file should be: it can be neither read nor written.
    ASSERT_TRUE(QDir(Folder()).mkpath(u"Kvizarion.ini"_s));
    auto run = Start();
    run->Show();
    EXPECT_TRUE(run->platform.Messages.isEmpty()); // an unreadable file is replaced silently
    Type(run->dialog.EditNewNameGamer, u"Анна"_s);
    // The failed write gives one message naming the file; the dialog stays open and the main
    // window stays disabled, so OK can be pressed again.
    Press(run->dialog.LabelBtnOk);
    ASSERT_EQ(run->platform.Messages.size(), 1);
    EXPECT_TRUE(run->platform.Messages[0].contains(u"Kvizarion.ini"_s));
    EXPECT_TRUE(run->dialog.isVisible());
    EXPECT_FALSE(run->main.FormEnabled());

    ASSERT_TRUE(QDir(Folder()).rmdir(u"Kvizarion.ini"_s));
    // With the folder gone, the same OK writes the file and closes the dialog.
    Press(run->dialog.LabelBtnOk);
    EXPECT_FALSE(run->dialog.isVisible());
    EXPECT_EQ(SettingsBytes(), Cp1251(u"[Base]=Base.QA\r\n[Names]=1\r\nАнна\r\n"_s));
}

TEST_F(NewNameDialog, ClosingTheDialogClosesTheMainWindow)
{
    AddBase(u"Base.QA"_s, u"База"_s, Ten);
    auto run = Start();
    run->main.show();
    run->Show();
    // Showing the dialog locks the system keys through the platform; closing must release them as
    // well as close the main window.
    ASSERT_TRUE(run->platform.SystemKeysLocked());
    run->dialog.close();
    EXPECT_FALSE(run->main.isVisible());
    EXPECT_FALSE(run->platform.SystemKeysLocked());
}

TEST_F(NewNameDialog, UpDownAndReturnWorkAsTheArrowsAndOk)
{
    AddBase(u"Base.QA"_s, u"База"_s, Ten);
    AddBase(u"Other.QA"_s, u"Другая"_s, Ten);
    WriteSettings(u"[Base]=Base.QA\r\n[Names]=2\r\nАнна\r\nБорис\r\n"_s);
    auto run = Start();
    run->Show();
    TFormNewNameGamer &d = run->dialog;
    // Down works as the lower name arrow, going from index 0 to 1; Up goes back.
    QTest::keyClick(&d, Qt::Key_Down);
    EXPECT_EQ(run->Entry(), u"Борис"_s);
    QTest::keyClick(&d, Qt::Key_Up);
    EXPECT_EQ(run->Entry(), u"Анна"_s);
    // Two bases: each arrow goes to the other one, as a click on it does.
    QTest::keyClick(&d, Qt::Key_PageDown);
    const QString first = run->state.BaseFileName;
    QTest::keyClick(&d, Qt::Key_PageDown);
    EXPECT_NE(run->state.BaseFileName, first);
    QTest::keyClick(&d, Qt::Key_PageUp);
    EXPECT_EQ(run->state.BaseFileName, first);
    // Other keys still type into the entry.
    QTest::keyClick(&d, Qt::Key_Backspace);
    EXPECT_EQ(run->Entry(), u"Анн"_s);
    QTest::keyClick(&d, Qt::Key_Return);
    EXPECT_EQ(run->state.PlayerName, u"Анн"_s);
    EXPECT_FALSE(d.isVisible());
}

TEST_F(NewNameDialog, ALongTitleStaysClearOfTheBaseArrows)
{
    AddBase(u"Base.QA"_s, QString(200, u'Ш'), Ten);
    auto run = Start();
    run->Show();
    const TLabel *title = run->dialog.LabelNBase;
    EXPECT_TRUE(title->Elided());
    EXPECT_TRUE(title->toolTip().startsWith(QString(200, u'Ш')));
    // The text's area ends left of the arrows.
    EXPECT_LT(title->mapToParent(title->contentsRect().topRight()).x(), run->dialog.LabelBckB->x());
}
