// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard map and the remembered window mode: every action's key, the
// Russian layout's letters at the places of A..D, modifiers that make a key
// something else, and a window mode file that reads back what was written and
// falls back to full screen on anything damaged.
#include "game_keys.h"
#include "window_mode.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace GameKeys;

TEST(GameKeys, MainWindowActions)
{
    const struct { int key; Qt::KeyboardModifiers mods; Action what; int position; } cases[] = {
        {Qt::Key_A, Qt::NoModifier, Action::Answer, 1},
        {Qt::Key_1, Qt::KeypadModifier, Action::Answer, 1},
        {0x0424, Qt::NoModifier, Action::Answer, 1}, // Ф
        {0x0444, Qt::NoModifier, Action::Answer, 1}, // ф
        {Qt::Key_B, Qt::ShiftModifier, Action::Answer, 2},
        {0x0418, Qt::NoModifier, Action::Answer, 2}, // И
        {Qt::Key_3, Qt::NoModifier, Action::Answer, 3},
        {0x0421, Qt::NoModifier, Action::Answer, 3}, // С
        {Qt::Key_D, Qt::NoModifier, Action::Answer, 4},
        {0x0412, Qt::NoModifier, Action::Answer, 4}, // В
        {Qt::Key_F1, Qt::NoModifier, Action::Help, 0},
        {Qt::Key_F2, Qt::NoModifier, Action::NewGameOrTakeMoney, 0},
        {Qt::Key_F3, Qt::NoModifier, Action::ChangePlayer, 0},
        {Qt::Key_F5, Qt::NoModifier, Action::FiftyFifty, 0},
        {Qt::Key_F6, Qt::NoModifier, Action::Phone, 0},
        {Qt::Key_F7, Qt::NoModifier, Action::Audience, 0},
        {Qt::Key_F11, Qt::NoModifier, Action::ToggleFullScreen, 0},
        {Qt::Key_Q, Qt::ControlModifier, Action::Close, 0},
        {Qt::Key_F4, Qt::AltModifier, Action::Close, 0},
        // Not actions: a modifier makes them other keys.
        {Qt::Key_Q, Qt::NoModifier, Action::None, 0},
        {Qt::Key_A, Qt::ControlModifier, Action::None, 0},
        {Qt::Key_F4, Qt::NoModifier, Action::None, 0},
        {Qt::Key_5, Qt::NoModifier, Action::None, 0},
        {Qt::Key_E, Qt::NoModifier, Action::None, 0},
    };
    for (const auto &c : cases) {
        const MainKey key = ForMainWindow(c.key, c.mods);
        EXPECT_EQ(key.What, c.what) << std::hex << c.key;
        EXPECT_EQ(key.Position, c.position) << std::hex << c.key;
    }
}

TEST(GameKeys, ThePlayersGuideListsEveryKeyOfTheTable)
{
    // One table feeds the window's actions, their tooltips and the key table
    // of the player's guide (the help and the README): every action's keys
    // stand in a row of the main window.
    QFile guide(QStringLiteral(KVIZARION_PLAYERS_GUIDE));
    ASSERT_TRUE(guide.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(guide.readAll());
    for (const Binding &binding : MainBindings()) {
        if (binding.Keys.isEmpty())
            continue;
        QStringList names;
        for (const QKeyCombination key : binding.Keys) {
            // Lower-case Cyrillic codes are the same keys as their capitals.
            if (key.key() >= 0x0430 && key.key() <= 0x044F)
                continue;
            QString name = key.keyboardModifiers() & Qt::ControlModifier ? QStringLiteral("Ctrl+")
                           : key.keyboardModifiers() & Qt::AltModifier  ? QStringLiteral("Alt+")
                                                                         : QString();
            const int code = key.key();
            name += code >= Qt::Key_F1 && code <= Qt::Key_F35 ? QStringLiteral("F%1").arg(code - Qt::Key_F1 + 1)
                                                              : QString(QChar(code));
            names.append(name);
        }
        const QString row = QStringLiteral("| главное | ") + names.join(QStringLiteral(", ")) + QStringLiteral(" |");
        EXPECT_TRUE(text.contains(row)) << row.toStdString();
    }
}

TEST(GameKeys, DialogKeys)
{
    EXPECT_EQ(ForPhone(Qt::Key_0), 0);
    EXPECT_EQ(ForPhone(Qt::Key_7), 7);
    EXPECT_EQ(ForPhone(Qt::Key_Asterisk), PhoneCall);
    EXPECT_EQ(ForPhone(Qt::Key_Enter), PhoneCall);
    EXPECT_EQ(ForPhone(Qt::Key_NumberSign), PhoneReset);
    EXPECT_EQ(ForPhone(Qt::Key_A), -1);
    EXPECT_TRUE(IsCloseOrConfirm(Qt::Key_Escape));
    EXPECT_TRUE(IsCloseOrConfirm(Qt::Key_Return));
    EXPECT_FALSE(IsConfirm(Qt::Key_Escape));
    EXPECT_EQ(ForNameDialog(Qt::Key_Up), Browse::NameUp);
    EXPECT_EQ(ForNameDialog(Qt::Key_Down), Browse::NameDown);
    EXPECT_EQ(ForNameDialog(Qt::Key_PageUp), Browse::BaseUp);
    EXPECT_EQ(ForNameDialog(Qt::Key_PageDown), Browse::BaseDown);
    EXPECT_EQ(ForNameDialog(Qt::Key_Left), Browse::None);
    EXPECT_EQ(ToolTip(Action::Answer, 3), QStringLiteral("Ответ C (клавиши C, 3)"));
    EXPECT_EQ(ToolTip(Action::Close), QStringLiteral("Выход (Ctrl+Q, Alt+F4)"));
    EXPECT_EQ(ToolTip(Action::NewGameOrTakeMoney), QStringLiteral("Новая игра или забрать деньги (F2)"));
    EXPECT_EQ(ToolTip(Action::Help), QStringLiteral("Справка (F1)"));
    EXPECT_EQ(ToolTip(Action::About), QStringLiteral("О программе")); // the menu's "?" has no key
}

TEST(WindowMode, ReadsBackWhatWasWrittenAndDefaultsOnDamage)
{
    const WindowMode::Mode windowed{false, QSize(1024, 700)};
    EXPECT_EQ(WindowMode::Parse(WindowMode::Serialize(windowed)), windowed);
    const WindowMode::Mode mutedWindow{false, QSize(1024, 700), true};
    EXPECT_EQ(WindowMode::Parse(WindowMode::Serialize(mutedWindow)), mutedWindow);
    EXPECT_EQ(WindowMode::Parse(""), WindowMode::Mode{});
    const struct { const char *bytes; WindowMode::Mode mode; } cases[] = {
        {"[FullScreen]=0\n", {false, WindowMode::DefaultWindow}},
        {"[FullScreen]=yes\r\n[Window]=1024x700\r\n", {true, QSize(1024, 700)}},
        {"[FullScreen]=0\r\n[Window]=100x100\r\n", {false, WindowMode::DefaultWindow}},      // too small
        {"[FullScreen]=0\r\n[Window]=99999x700\r\n", {false, WindowMode::DefaultWindow}},    // too large
        {"[FullScreen]=0\r\n[Window]=-800x600\r\n", {false, WindowMode::DefaultWindow}},     // not a size
        {"[Window]=1024x\r\n", {true, WindowMode::DefaultWindow}},
        {"[FullScreen]=1\r\n[Mute]=1\r\n", {true, WindowMode::DefaultWindow, true}},
        {"[Mute]=yes\r\n", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WindowMode::Parse(c.bytes), c.mode) << c.bytes;
}

TEST(WindowMode, TheSoundsStateIsStoredBesideTheScreensWithoutLosingIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(WindowMode::FileName);
    ASSERT_TRUE(WindowMode::Write(path, {false, QSize(1024, 700)}));
    ASSERT_TRUE(WindowMode::WriteMuted(path, true));
    EXPECT_EQ(WindowMode::Read(path), (WindowMode::Mode{false, QSize(1024, 700), true}));
    ASSERT_TRUE(WindowMode::WriteMuted(path, false));
    EXPECT_EQ(WindowMode::Read(path), (WindowMode::Mode{false, QSize(1024, 700), false}));
}
