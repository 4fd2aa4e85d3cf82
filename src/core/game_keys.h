// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeyCombination>
#include <QList>
#include <QString>
#include <Qt>

// The keyboard: every action of the game has a key, and a key press does
// exactly what a click on the matching element does. Keys are read as Qt key
// codes, so the Russian layout's letters at the places of A, B, C, D (Ф, И, С,
// В) answer too.
namespace GameKeys {

enum class Action
{
    None,
    Answer,           // with Position 1..4 (A..D)
    NewGameOrTakeMoney,
    ChangePlayer,
    FiftyFifty,
    Phone,
    Audience,
    About,            // the menu's "?" only: F1 is help
    Close,            // as the "X" entry: a running game is recorded
    ToggleFullScreen,
    Help,             // the player's guide
    ToggleMute,       // sound off and on again
};

struct MainKey
{
    Action What = Action::None;
    int Position = 0; // the answer position for Action::Answer
};

// One action of the main window: what it is called in its tooltip and its keys,
// the first NamedKeys of them named there (the others are the same keys on
// the Russian layout, or a second way to the same action).
struct Binding
{
    Action What = Action::None;
    int Position = 0;
    QString Tip;
    QList<QKeyCombination> Keys;
    int NamedKeys = 1;
};

// Every action of the main window with its keys: the one table the window's
// actions, their tooltips and the README's key table are made from.
const QList<Binding> &MainBindings();

// The main window's action for a key. Shift and the keypad do not change a key;
// Ctrl, Alt and Meta make it another one.
MainKey ForMainWindow(int key, Qt::KeyboardModifiers modifiers);

// The tooltip of an action: its name and how its keys are named (" (F2)",
// " (клавиши A, 1)"); an action without a key is named alone.
QString ToolTip(Action action, int position = 0);

// Keys that close the Top 5 and the about box, and that confirm the name dialog.
bool IsConfirm(int key);
bool IsCloseOrConfirm(int key);
// The key of the player's guide in every window (the main window's Help keys).
bool IsHelp(int key);

// The phone's keypad: 0..9, or the call key "*" (also Return), or the reset key "#".
inline constexpr int PhoneCall = 10;
inline constexpr int PhoneReset = 11;
int ForPhone(int key); // -1 for any other key

// The name dialog's browse keys: Up and Down go through the remembered names,
// Page Up and Page Down through the bases.
enum class Browse
{
    None,
    NameUp,
    NameDown,
    BaseUp,
    BaseDown,
};
Browse ForNameDialog(int key);

// How a tooltip names the key of an action: " (F2)", " (A, 1)".
QString Hint(Action action, int position = 0);

} // namespace GameKeys
