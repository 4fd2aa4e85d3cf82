// SPDX-License-Identifier: GPL-3.0-or-later
// kvizarion-artgen: paints the game's pictures.
//
//   kvizarion-artgen [--scale N] OUTDIR NAME...
//                                       writes the named pictures into OUTDIR, N times
//                                       their design size (default 1); the names
//                                       must be exactly the pictures painted
//   kvizarion-artgen --preview OUTDIR   writes a contact sheet and the windows with
//                                       sample texts, as PNG, for review
//   kvizarion-artgen --icons OUTDIR     writes the icon at every installed size as
//                                       kvizarion-<size>.png, and as kvizarion.svg

#include "art_kit.h"
#include "pictures.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSet>

#include <cstdio>

namespace {

void Complain(const QString &text)
{
    std::fprintf(stderr, "kvizarion-artgen: %s\n", qPrintable(text));
}

int WritePictures(const QString &folder, const QStringList &wanted, int scale)
{
    const Art::ScaleScope scope(scale);
    const std::vector<Picture> pictures = PaintAllPictures();
    QSet<QString> painted;
    for (const Picture &picture : pictures)
        painted.insert(picture.File);
    const QSet<QString> listed(wanted.begin(), wanted.end());
    bool agree = true;
    for (const QString &name : listed - painted) {
        Complain(QStringLiteral("no painter for '%1'").arg(name));
        agree = false;
    }
    for (const QString &name : painted - listed) {
        Complain(QStringLiteral("'%1' is painted but not in the list of pictures").arg(name));
        agree = false;
    }
    if (!agree)
        return 1;

    for (const Picture &picture : pictures) {
        const QString path = QDir(folder).filePath(picture.File);
        if (!SavePicture(picture, path)) {
            Complain(QStringLiteral("cannot write %1").arg(path));
            return 1;
        }
    }
    return 0;
}

int WritePreview(const QString &folder)
{
    const std::vector<Picture> pictures = PaintAllPictures();
    std::vector<Picture> sheets = WindowMocks(pictures);
    sheets.push_back({QStringLiteral("contact-sheet.png"), ContactSheet(pictures)});
    for (const Picture &sheet : sheets) {
        const QString path = QDir(folder).filePath(sheet.File);
        if (!sheet.Image.save(path, "PNG")) {
            Complain(QStringLiteral("cannot write %1").arg(path));
            return 1;
        }
    }
    return 0;
}

int WriteIcons(const QString &folder)
{
    for (const int size : IconSizes) {
        const QString path = QDir(folder).filePath(QStringLiteral("kvizarion-%1.png").arg(size));
        if (!PaintIcon(size).save(path, "PNG")) {
            Complain(QStringLiteral("cannot write %1").arg(path));
            return 1;
        }
    }
    QFile svg(QDir(folder).filePath(QStringLiteral("kvizarion.svg")));
    if (!svg.open(QIODevice::WriteOnly | QIODevice::Truncate) || svg.write(IconSvg().toUtf8()) < 0 || !svg.flush()) {
        Complain(QStringLiteral("cannot write %1").arg(svg.fileName()));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QStringList args = QGuiApplication::arguments().mid(1);
    const bool icons = !args.isEmpty() && args.first() == QStringLiteral("--icons");
    if (icons) {
        args.removeFirst();
        if (args.size() != 1 || !QDir().mkpath(args.first())) {
            Complain(QStringLiteral("usage: kvizarion-artgen --icons OUTDIR"));
            return 2;
        }
        return WriteIcons(args.first());
    }
    int scale = 1;
    if (args.size() >= 2 && args.first() == QStringLiteral("--scale")) {
        scale = args.at(1).toInt();
        args.remove(0, 2);
        if (scale < 1 || scale > 8) {
            Complain(QStringLiteral("--scale takes a whole number from 1 to 8"));
            return 2;
        }
    }
    const bool preview = !args.isEmpty() && args.first() == QStringLiteral("--preview");
    if (preview)
        args.removeFirst();
    if (args.isEmpty() || (!preview && args.size() < 2)) {
        Complain(QStringLiteral("usage: kvizarion-artgen OUTDIR NAME... | --preview OUTDIR"));
        return 2;
    }
    const QString missing = Art::MissingFontFamily();
    if (!missing.isEmpty()) {
        Complain(QStringLiteral("the font family '%1' is not installed (scripts/install-deps installs it)").arg(missing));
        return 1;
    }
    const QString folder = args.takeFirst();
    if (!QDir().mkpath(folder)) {
        Complain(QStringLiteral("cannot create %1").arg(folder));
        return 1;
    }
    return preview ? WritePreview(folder) : WritePictures(folder, args, scale);
}
