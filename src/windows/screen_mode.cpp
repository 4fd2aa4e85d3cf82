// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen_mode.h"

#include "platform_services.h"
#include "stage_layout.h"
#include "window_mode.h"

#include <QLoggingCategory>
#include <QScreen>
#include <QWidget>

using namespace Qt::StringLiterals;

Q_LOGGING_CATEGORY(lcScreen, "kvizarion.screen", QtWarningMsg)

ScreenMode::ScreenMode(QWidget *window, PlatformServices &platform, std::unique_ptr<ScreenModeBackend> backend)
    : QObject(window), m_window(window), m_platform(platform),
      m_switch(backend ? new ScreenModeSwitch(this, std::move(backend)) : new ScreenModeSwitch(window))
{
    m_switch->SetWidth(StageLayout::Stage.width());
    m_switch->SetHeight(StageLayout::Stage.height());
    m_switch->SetBitsCount(16);
    m_switch->SetOnErrorSwitch([this](ScreenModeSwitch *, quint16) {
        m_platform.ShowMessage(m_window, u"Ошибка! Невозможно перейти в полноэкранный режим!"_s);
    });
}

void ScreenMode::start(bool inWindow)
{
    const WindowMode::Mode mode = WindowMode::Read(WindowMode::FileName);
    m_windowSize = mode.Window;
    if (inWindow || !mode.FullScreen)
        showInWindow();
    else
        showFullScreen();
}

void ScreenMode::showFullScreen()
{
    if (!m_fullScreen && m_window->isVisible()) {
        m_windowSize = m_window->size();
        m_windowPosition = m_window->pos();
    }
    m_fullScreen = true;
    m_window->setWindowFlag(Qt::FramelessWindowHint, true);
    // The switch puts the window into full-screen state; showing it applies it.
    m_switch->SetActive(true);
    if (m_switch->Active())
        m_window->show();
    else
        m_window->showMaximized();
}

void ScreenMode::showInWindow()
{
    m_fullScreen = false;
    m_switch->SetActive(false);
    // A window the player can move and resize: the window manager's frame.
    m_window->setWindowFlag(Qt::FramelessWindowHint, false);
    m_window->setWindowState(m_window->windowState() & ~(Qt::WindowFullScreen | Qt::WindowMaximized));
    m_window->resize(m_windowSize);
    // Back where the player left it; the first time, centred on the screen.
    if (m_windowPosition)
        m_window->move(*m_windowPosition);
    else if (const QScreen *screen = m_window->screen())
        m_window->move(screen->availableGeometry().center() - QPoint(m_windowSize.width() / 2, m_windowSize.height() / 2));
    m_window->show();
}

void ScreenMode::toggle()
{
    if (m_fullScreen)
        showInWindow();
    else
        showFullScreen();
    remember();
}

void ScreenMode::remember()
{
    // The file holds the sound's state too: only the screen's part changes.
    WindowMode::Mode mode = WindowMode::Read(WindowMode::FileName);
    mode.FullScreen = m_fullScreen;
    mode.Window = m_fullScreen ? m_windowSize : m_window->size();
    if (const FileResult written = WindowMode::Write(WindowMode::FileName, mode); !written)
        qCWarning(lcScreen) << written.Reason;
}
