// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QString>

// A decoded picture, or why it could not be had.
struct PictureResult
{
    QImage Image;
    QString Error; // readable, names the picture; empty on success

    explicit operator bool() const { return Error.isEmpty(); }
};

// Decodes JPEG bytes with libjpeg into an RGB32 image. A damaged stream (also one
// that libjpeg would only warn about, such as a file cut short) is a failure; name
// is used in the message only.
PictureResult DecodeJpeg(QByteArrayView bytes, const QString &name);

// Loads one of the game's pictures from the resources under ":/pictures/".
// "Main.jpg" is decoded with libjpeg, "NOCLICK.bmp" read as a bitmap; a name
// without an extension is one of the named bitmaps ("NONE" is "NONE.bmp").
PictureResult LoadPicture(const QString &name);
// The picture for a stage shown at scale: above 1 from the smallest stored set
// (2, 3 or 4 times the design size) at least that large, with the set's scale
// as its device pixel ratio, so that it is as sharp as the text over it; up to
// 1 the design-size picture.
PictureResult LoadPicture(const QString &name, qreal scale);
