// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

// A picture of the game, or why it could not be had.
struct PictureResult
{
    QImage Image;
    QString Error; // readable, names the picture; empty on success

    explicit operator bool() const { return Error.isEmpty(); }
};

// Loads one of the game's pictures by name ("Main", "NONE") from the resources:
// PNG files with alpha under ":/pictures/", read by Qt's image reader.
PictureResult LoadPicture(const QString &name);
// The picture for a stage shown at scale: above 1 from the smallest stored set
// (2, 3 or 4 times the design size) at least that large, brought down to the
// exact scale and carrying it as its device pixel ratio, so that it meets the
// screen pixel for pixel and is as sharp as the text over it; up to 1 the
// design-size picture.
PictureResult LoadPicture(const QString &name, qreal scale);
// Frees the pictures no element shows any more (they are loaded again when
// one does): for a window that gives back its pictures while hidden.
void ReleaseUnusedPictures();
