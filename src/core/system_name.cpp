// SPDX-License-Identifier: GPL-3.0-or-later
#include "system_name.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

struct Name
{
    const char16_t *Key;
    const char16_t *Shown;
};

constexpr Name Kernels[] = {
    {u"linux", u"Linux"}, {u"freebsd", u"FreeBSD"}, {u"netbsd", u"NetBSD"},
    {u"openbsd", u"OpenBSD"}, {u"darwin", u"macOS"}, {u"winnt", u"Windows"},
};

constexpr Name WindowSystems[] = {
    {u"xcb", u"X11"}, {u"wayland", u"Wayland"}, {u"wayland-egl", u"Wayland"},
    {u"offscreen", nullptr}, {u"minimal", nullptr}, {u"vnc", u"VNC"}, {u"eglfs", u"EGLFS"},
    {u"linuxfb", u"framebuffer"}, {u"cocoa", nullptr}, {u"windows", nullptr},
};

// The shown name for a key of the table; the key itself when the table does
// not know it; empty for an entry without a name of its own.
QString Lookup(const auto &table, const QString &key)
{
    for (const Name &name : table) {
        if (key.compare(QString::fromUtf16(name.Key), Qt::CaseInsensitive) == 0)
            return name.Shown ? QString::fromUtf16(name.Shown) : QString();
    }
    return key;
}

} // namespace

QString SystemName(const QString &kernelType, const QString &platform)
{
    QStringList parts;
    for (const QString &part : {Lookup(Kernels, kernelType), Lookup(WindowSystems, platform)}) {
        if (!part.isEmpty() && !parts.contains(part))
            parts.append(part);
    }
    return parts.isEmpty() ? QString() : u"("_s + parts.join(u", "_s) + u")"_s;
}
