// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QString>

class QWidget;

// The services the game needs from the desktop. Windows get one through their
// constructor; tests hand in a fake that records what was asked.
class PlatformServices
{
public:
    virtual ~PlatformServices() = default;

    virtual void Beep();
    // Opens a web or mail address with the desktop's default program.
    virtual bool OpenLink(const QString &address);
    // The pointer's position in screen coordinates.
    virtual QPoint PointerPosition();
    // Lets the window system move the window with the mouse (title-label drag).
    virtual void StartWindowMove(QWidget *window);
    // The task-switching keys cannot be locked by an application on this
    // desktop; the calls stay where the game locks and releases them.
    virtual void SetSystemKeysLocked(bool locked);
    virtual bool SystemKeysLocked() const { return m_keysLocked; }
    // A message box with one OK button; returns when the player has closed it.
    virtual void ShowMessage(QWidget *parent, const QString &text);

private:
    bool m_keysLocked = false;
};
