// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// How the about box names the system the game runs on: the kernel as its
// makers write it and the window system, "(Linux, X11)". kernelType is
// QSysInfo::kernelType(), platform Qt's platform plugin name ("xcb",
// "wayland"); a platform without a window system of its own (offscreen) is
// left out.
QString SystemName(const QString &kernelType, const QString &platform);
