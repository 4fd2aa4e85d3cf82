// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The arithmetic of the percentage gauge: the percentage shown, the filled
// length of a bar and the rectangles the paint code fills. Plain functions on
// QtCore.

#include <QPoint>
#include <QRect>
#include <QSize>

// (progress - min) * 100 / (max - min), fraction dropped; 0 when max <= min.
int GaugePercentage(qint32 minValue, qint32 maxValue, qint32 progress);

// size * (percent * 0.01), fraction dropped, computed the way an x87 extended
// float does it: 0.01 held with a 64-bit mantissa (a little below one
// hundredth) and each product rounded to 64 bits. So 99 % of 100 is 98, while
// 100 % of any size is the whole size. 0 for a size or percentage below 1.
int GaugeFilledLength(int size, int percent);

// The area inside the frame (one pixel on every side when framed).
QRect GaugeInnerRect(QSize control, bool framed);

// The filled parts of the bars, in the control's coordinates; empty when
// nothing is filled. Both measure the bar as W = inner width + 1 by
// H = inner height + 1, counted from the control's top left corner.
QRect GaugeHorizontalFill(const QRect &inner, int percent);
QRect GaugeVerticalFill(const QRect &inner, int percent);

// Top left corner of the percentage text of the given size.
QPoint GaugeTextOrigin(const QRect &inner, QSize text);
