// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_keys.h"

using namespace Qt::StringLiterals;

namespace GameKeys {

namespace {

// Latin letter, digit and the Russian letter on the same key, for A..D.
struct AnswerKeys
{
    int latin;
    int digit;
    int cyrillic;
};
constexpr AnswerKeys Answers[5] = {
    {},
    {Qt::Key_A, Qt::Key_1, 0x0424}, // Ф
    {Qt::Key_B, Qt::Key_2, 0x0418}, // И
    {Qt::Key_C, Qt::Key_3, 0x0421}, // С
    {Qt::Key_D, Qt::Key_4, 0x0412}, // В
};

} // namespace

MainKey ForMainWindow(int key, Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers significant = modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (key == Qt::Key_Q && significant == Qt::ControlModifier)
        return {Action::Close};
    if (key == Qt::Key_F4 && significant == Qt::AltModifier)
        return {Action::Close};
    if (significant != Qt::NoModifier)
        return {};
    for (int p = 1; p <= 4; ++p) {
        // Lower-case Cyrillic codes arrive on some systems: fold them.
        const int folded = key >= 0x0430 && key <= 0x044F ? key - 0x20 : key;
        if (folded == Answers[p].latin || folded == Answers[p].digit || folded == Answers[p].cyrillic)
            return {Action::Answer, p};
    }
    switch (key) {
    case Qt::Key_F1:
        return {Action::About};
    case Qt::Key_F2:
        return {Action::NewGameOrTakeMoney};
    case Qt::Key_F3:
        return {Action::ChangePlayer};
    case Qt::Key_F5:
        return {Action::FiftyFifty};
    case Qt::Key_F6:
        return {Action::Phone};
    case Qt::Key_F7:
        return {Action::Audience};
    case Qt::Key_F11:
        return {Action::ToggleFullScreen};
    default:
        return {};
    }
}

bool IsConfirm(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool IsCloseOrConfirm(int key)
{
    return IsConfirm(key) || key == Qt::Key_Escape;
}

int ForPhone(int key)
{
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return key - Qt::Key_0;
    if (key == Qt::Key_Asterisk || IsConfirm(key))
        return PhoneCall;
    if (key == Qt::Key_NumberSign)
        return PhoneReset;
    return -1;
}

Browse ForNameDialog(int key)
{
    switch (key) {
    case Qt::Key_Up:
        return Browse::PreviousName;
    case Qt::Key_Down:
        return Browse::NextName;
    case Qt::Key_PageUp:
        return Browse::PreviousBase;
    case Qt::Key_PageDown:
        return Browse::NextBase;
    default:
        return Browse::None;
    }
}

QString Hint(Action action, int position)
{
    switch (action) {
    case Action::Answer:
        if (position >= 1 && position <= 4)
            return u" (клавиши %1, %2)"_s.arg(QChar(u'A' + position - 1)).arg(position);
        return {};
    case Action::NewGameOrTakeMoney:
        return u" (F2)"_s;
    case Action::ChangePlayer:
        return u" (F3)"_s;
    case Action::FiftyFifty:
        return u" (F5)"_s;
    case Action::Phone:
        return u" (F6)"_s;
    case Action::Audience:
        return u" (F7)"_s;
    case Action::About:
        return u" (F1)"_s;
    case Action::Close:
        return u" (Ctrl+Q, Alt+F4)"_s;
    case Action::ToggleFullScreen:
        return u" (F11)"_s;
    case Action::None:
        break;
    }
    return {};
}

} // namespace GameKeys
