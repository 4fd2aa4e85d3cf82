// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>

// Decodes a PNG straight to factor (at most 1) times its size, each side
// rounded to whole pixels and at least one, one row of the file at a time:
// each pixel of the result is the average of the pixels of the file it covers
// (alpha-weighted), and no image of the file's full size is ever held.
// The result is premultiplied ARGB32, or RGB32 when every pixel is opaque.
// A null image when the bytes are not a PNG this reads (interlaced, damaged,
// truncated) or factor is not within (0, 1].
QImage DecodePngScaled(const QByteArray &png, qreal factor);

// The image in the format the screen takes without converting it on every
// paint: RGB32 when every pixel is opaque, premultiplied ARGB32 otherwise.
QImage ForPainting(QImage image);
