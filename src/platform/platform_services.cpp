// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform_services.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>
#include <QWidget>
#include <QWindow>

void PlatformServices::Beep()
{
    QApplication::beep();
}

// Only web and mail addresses get as far as the desktop. Anything else, and any address QUrl
// cannot parse, returns false without opening anything. Otherwise the result is whatever
// QDesktopServices::openUrl reports.
bool PlatformServices::OpenLink(const QString &address)
{
    const QUrl url(address);
    // Only the kinds of address the game itself shows are opened.
    if (!url.isValid() || !(url.scheme() == u"https" || url.scheme() == u"http" || url.scheme() == u"mailto"))
        return false;
    return QDesktopServices::openUrl(url);
}

QPoint PlatformServices::PointerPosition()
{
    return QCursor::pos();
}

void PlatformServices::StartWindowMove(QWidget *window)
{
    // window() climbs to the top-level widget. Its windowHandle() is null until a native window
    // exists, and in that case, or for a null widget, nothing happens.
    if (window && window->window()->windowHandle())
        window->window()->windowHandle()->startSystemMove();
}

void PlatformServices::SetSystemKeysLocked(bool locked)
{
    // Only records the request, so that SystemKeysLocked reports back whatever was last set.
    m_keysLocked = locked;
}

void PlatformServices::ShowMessage(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok, parent);
    // exec() runs a nested event loop, so this call blocks until the box is closed.
    box.exec();
}
