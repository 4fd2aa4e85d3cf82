// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_keys.h"

using namespace Qt::StringLiterals;

namespace GameKeys {

namespace {

// A key as a tooltip names it.
QString KeyName(QKeyCombination key)
{
    QString name;
    if (key.keyboardModifiers() & Qt::ControlModifier)
        name += u"Ctrl+"_s;
    if (key.keyboardModifiers() & Qt::AltModifier)
        name += u"Alt+"_s;
    const int code = key.key();
    if (code >= Qt::Key_F1 && code <= Qt::Key_F35)
        return name + u'F' + QString::number(code - Qt::Key_F1 + 1);
    return name + QChar(code);
}

QList<Binding> MakeBindings()
{
    // Latin letter, digit and the Russian letter on the same key, for A..D;
    // lower-case Cyrillic codes arrive on some systems too.
    const int cyrillic[] = {0, 0x0424, 0x0418, 0x0421, 0x0412}; // Ф И С В
    QList<Binding> bindings;
    for (int p = 1; p <= 4; ++p) {
        const QChar letter(u'A' + p - 1);
        bindings.append({Action::Answer, p, u"Ответ "_s + letter,
                         {Qt::Key(Qt::Key_A + p - 1), Qt::Key(Qt::Key_0 + p), Qt::Key(cyrillic[p]),
                          Qt::Key(cyrillic[p] + 0x20)},
                         2});
    }
    bindings.append({Action::Help, 0, u"Справка"_s, {Qt::Key_F1}});
    bindings.append({Action::About, 0, u"О программе"_s, {}});
    bindings.append({Action::NewGameOrTakeMoney, 0, u"Новая игра или забрать деньги"_s, {Qt::Key_F2}});
    bindings.append({Action::ChangePlayer, 0, u"Изменить имя игрока"_s, {Qt::Key_F3}});
    bindings.append({Action::FiftyFifty, 0, u"50 на 50"_s, {Qt::Key_F5}});
    bindings.append({Action::Phone, 0, u"Звонок другу"_s, {Qt::Key_F6}});
    bindings.append({Action::Audience, 0, u"Помощь зала"_s, {Qt::Key_F7}});
    bindings.append({Action::ToggleFullScreen, 0, u"Полный экран или окно"_s, {Qt::Key_F11}});
    // M, and Ь at its place on the Russian layout.
    bindings.append({Action::ToggleMute, 0, u"Выключить или включить звук"_s,
                     {Qt::Key_M, Qt::Key(0x042C), Qt::Key(0x044C)}});
    bindings.append({Action::Close, 0, u"Выход"_s,
                     {Qt::ControlModifier | Qt::Key_Q, Qt::AltModifier | Qt::Key_F4}, 2});
    return bindings;
}

} // namespace

const QList<Binding> &MainBindings()
{
    static const QList<Binding> bindings = MakeBindings();
    return bindings;
}

MainKey ForMainWindow(int key, Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers significant = modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    for (const Binding &binding : MainBindings()) {
        for (const QKeyCombination combination : binding.Keys) {
            if (combination.key() == key && combination.keyboardModifiers() == significant)
                return {binding.What, binding.Position};
        }
    }
    return {};
}

QString ToolTip(Action action, int position)
{
    for (const Binding &binding : MainBindings()) {
        if (binding.What != action || binding.Position != position)
            continue;
        QStringList names;
        for (int k = 0; k < binding.NamedKeys && k < binding.Keys.size(); ++k)
            names.append(KeyName(binding.Keys[k]));
        const QString keys = names.join(u", "_s);
        if (keys.isEmpty())
            return binding.Tip;
        return binding.Tip + u" ("_s + (action == Action::Answer ? u"клавиши "_s + keys : keys) + u')';
    }
    return {};
}

bool IsConfirm(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool IsCloseOrConfirm(int key)
{
    return IsConfirm(key) || key == Qt::Key_Escape;
}

bool IsHelp(int key)
{
    for (const Binding &binding : MainBindings()) {
        if (binding.What == Action::Help)
            return binding.Keys.contains(QKeyCombination(Qt::Key(key)));
    }
    return false;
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
        return Browse::NameUp;
    case Qt::Key_Down:
        return Browse::NameDown;
    case Qt::Key_PageUp:
        return Browse::BaseUp;
    case Qt::Key_PageDown:
        return Browse::BaseDown;
    default:
        return Browse::None;
    }
}

} // namespace GameKeys
