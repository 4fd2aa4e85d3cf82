// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_mode.h"

#include "line_reader.h"
#include "safe_file.h"

using namespace Qt::StringLiterals;

namespace WindowMode {

namespace {

constexpr QByteArrayView FullScreenKey = "[FullScreen]=";
constexpr QByteArrayView WindowKey = "[Window]=";
constexpr QByteArrayView MuteKey = "[Mute]=";
constexpr qint64 MaxFileBytes = 4096;

bool ParseSide(QByteArrayView text, int &side)
{
    if (text.isEmpty() || text.size() > 5)
        return false;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    side = value;
    return true;
}

} // namespace

Mode Parse(QByteArrayView bytes)
{
    Mode mode;
    LineReader reader(bytes);
    while (const auto line = reader.Next()) {
        if (line->startsWith(FullScreenKey)) {
            const QByteArrayView value = line->sliced(FullScreenKey.size());
            if (value == "0" || value == "1")
                mode.FullScreen = value == "1";
        } else if (line->startsWith(WindowKey)) {
            const QByteArrayView value = line->sliced(WindowKey.size());
            const qsizetype x = value.indexOf('x');
            int width = 0, height = 0;
            if (x > 0 && ParseSide(value.first(x), width) && ParseSide(value.sliced(x + 1), height) &&
                width >= MinimumWindow.width() && height >= MinimumWindow.height() && width <= MaximumSide &&
                height <= MaximumSide)
                mode.Window = QSize(width, height);
        } else if (line->startsWith(MuteKey)) {
            const QByteArrayView value = line->sliced(MuteKey.size());
            if (value == "0" || value == "1")
                mode.Muted = value == "1";
        }
    }
    return mode;
}

QByteArray Serialize(const Mode &mode)
{
    return FullScreenKey.toByteArray() + (mode.FullScreen ? "1" : "0") + "\r\n" + WindowKey.toByteArray() +
           QByteArray::number(mode.Window.width()) + 'x' + QByteArray::number(mode.Window.height()) + "\r\n" +
           MuteKey.toByteArray() + (mode.Muted ? "1" : "0") + "\r\n";
}

Mode Read(const QString &path)
{
    QByteArray bytes;
    return SafeFile::ReadRegularFile(path, MaxFileBytes, bytes) ? Parse(bytes) : Mode{};
}

FileResult Write(const QString &path, const Mode &mode)
{
    return SafeFile::WriteWhole(path, Serialize(mode));
}

FileResult WriteMuted(const QString &path, bool muted)
{
    Mode mode = Read(path);
    mode.Muted = muted;
    return Write(path, mode);
}

} // namespace WindowMode
