// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Driving the game's windows as a player does: elements are found by their
// object name, buttons are pressed with the mouse and keys typed.

#include "stage_window.h"
#include "stage_picture.h"
#include "stage_label.h"

#include <QTest>

#include <stdexcept>

// The element of window called name; a test that names a missing one fails.
template <typename T = StageLabel>
T *Find(const StageWindow &window, const QString &name)
{
    const QList<T *> found = window.Elements<T>(name);
    if (found.isEmpty())
        throw std::logic_error("no element " + name.toStdString() + " in " + window.objectName().toStdString());
    return found.first();
}

inline QString TextOf(const StageWindow &window, const QString &name)
{
    return Find<StageLabel>(window, name)->text();
}

// A press and release with a mouse button, as a click.
inline void Press(StageLabel *label, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mousePress(label, button, {}, QPoint(2, 2));
    QTest::mouseRelease(label, button, {}, QPoint(2, 2));
}

inline void Press(const StageWindow &window, const QString &name, Qt::MouseButton button = Qt::LeftButton)
{
    Press(Find<StageLabel>(window, name), button);
}

// Types text as key presses; QTest's own helper only knows ASCII keys.
inline void Type(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}
