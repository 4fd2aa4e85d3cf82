#pragma once

#include <QImage>
#include <QString>

#include <vector>

// One picture of the game: its file name (".jpg" is written as JPEG, ".bmp" as a
// bitmap) and its pixels.
struct Picture
{
    QString File;
    QImage Image;
};

// The main window: backdrop, answer highlights, menu panel, pressed looks,
// ladder marks and the used-lifeline mark.
std::vector<Picture> PaintStagePictures();
// The phone, audience, player-name, Top 5 and about windows.
std::vector<Picture> PaintDialogPictures();
std::vector<Picture> PaintAllPictures();

// The picture as the game will see it: JPEG files pass through the encoder.
QImage AsStored(const Picture &picture);
bool SavePicture(const Picture &picture, const QString &path);

// Review aids: every picture on one sheet, and the windows with sample texts laid
// into their label boxes. Names end in ".png".
QImage ContactSheet(const std::vector<Picture> &pictures);
std::vector<Picture> WindowMocks(const std::vector<Picture> &pictures);
