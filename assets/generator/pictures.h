// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <vector>

// One picture of the game: its file name ("Main.png", written as PNG with alpha
// where it has see-through parts) and its pixels.
struct Picture
{
    QString File;
    QImage Image;
};

// Which pictures to paint, by file name.
using PictureFilter = std::function<bool(const QString &file)>;
inline const PictureFilter AllPictures = [](const QString &) { return true; };

// The main window: backdrop, answer highlights, menu panel, pressed looks,
// ladder marks and the used-lifeline mark.
std::vector<Picture> PaintStagePictures(const PictureFilter &want = AllPictures);
// The phone, audience, player-name, Top 5 and about windows.
std::vector<Picture> PaintDialogPictures(const PictureFilter &want = AllPictures);
std::vector<Picture> PaintAllPictures();

// One picture (by file name, "Main.png") painted at scale times its design
// size, with that device pixel ratio: what the game shows on a stage scaled by
// scale, as sharp as its text. Null for an unknown name.
QImage PaintPicture(const QString &file, qreal scale);

bool SavePicture(const Picture &picture, const QString &path);

// The game's icon, size x size pixels: a gold question mark in a gold ring on
// a plate of night blue.
QImage PaintIcon(int size);
// The same icon as SVG: the same paths and gradients, no text.
QString IconSvg();
// The sizes the icon is installed at.
inline constexpr int IconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// Review aids: every picture on one sheet, and the windows with sample texts laid
// into their label boxes. Names end in ".png".
QImage ContactSheet(const std::vector<Picture> &pictures);
std::vector<Picture> WindowMocks(const std::vector<Picture> &pictures);
