// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "file_result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QSize>
#include <QString>

// How the main window was shown last time, kept in a file of its own beside the
// settings file, "Kvizarion.win": full screen or a window of a given size, and
// whether the sound was off.
//   [FullScreen]=1
//   [Window]=1024x768
//   [Mute]=0
namespace WindowMode {

inline const QString FileName = QStringLiteral("Kvizarion.win");
inline constexpr QSize DefaultWindow{800, 600};
// A remembered window smaller than this, or larger than any screen, is not used.
inline constexpr QSize MinimumWindow{320, 240};
inline constexpr int MaximumSide = 16384;

struct Mode
{
    bool FullScreen = true;
    QSize Window = DefaultWindow;
    bool Muted = false;

    bool operator==(const Mode &) const = default;
};

// The mode a file holds; what is missing or damaged reads as the default.
Mode Parse(QByteArrayView bytes);
QByteArray Serialize(const Mode &mode);
// The mode the file holds; a file that cannot be read reads as the default.
Mode Read(const QString &path);
FileResult Write(const QString &path, const Mode &mode);
// Stores the sound's state and keeps the rest of the file as it is.
FileResult WriteMuted(const QString &path, bool muted);

} // namespace WindowMode
