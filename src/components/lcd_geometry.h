// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The arithmetic of the seven-segment display: which segments a character
// lights, how a text is split into cells, and where every segment, colon and
// decimal point of a cell lies. Plain functions on QtCore; the paint code
// draws exactly what they return.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>

// Segments of a cell are numbered 1..8: top, upper left, upper right, middle,
// lower left, lower right, bottom, colon. Bit n-1 of a mask stands for segment n.
inline constexpr int LcdSegmentCount = 8;
inline constexpr int LcdColonSegment = 8;

std::uint8_t LcdSegmentMask(QChar c); // 0 (all unlit) for a blank or an unknown character
inline bool LcdSegmentLit(std::uint8_t mask, int segment)
{
    return (mask >> (segment - 1)) & 1U;
}

// Value acceptance after the equality check: a to z become capitals; a text
// with any character outside 0-9, A-Z, "-", " ", "." and ":" becomes empty; one
// trailing point is dropped.
QString NormalizeLcdValue(const QString &text);

struct LcdCell
{
    QChar Char = u' ';
    bool Point = false; // a decimal point in the gap to the cell's left

    bool operator==(const LcdCell &) const = default;
};

// Splits a text into exactly `digitNum` cells, right-aligned: a point belongs to
// the gap before the next cell, a point right after a point gets a blank cell of
// its own, and a text with more cells shows its first ones.
QList<LcdCell> SplitLcdCells(const QString &text, int digitNum);

// Cell layout of the whole control. Coordinates are the control's pixels.
struct LcdGeometry
{
    bool DotMode = false;
    int CellCount = 0;  // DigitNum, at least 1
    int Segment = 0;    // S: bar thickness, or dot diameter
    int GapX = 0;       // gx (0 in dot mode)
    int GapY = 0;       // gy (0 in dot mode)
    int Spacing = 0;    // sp
    int CellWidth = 0;  // w
    int CellHeight = 0; // h
    int BarLength = 0;  // L, horizontal bars
    int BarHeight = 0;  // V, vertical bars
    int Pitch = 0;      // p = S + DotSpacing, dot mode only

    // False when the cells do not fit (a cell narrower than one pixel, or no dot
    // pitch); the control then shows only its background.
    bool Drawable() const;
    int CellLeft(int cell) const; // x0 of cell 1..CellCount
};

LcdGeometry LcdBarGeometry(QSize control, int digitNum, int digitSpacing, int segmentSize, int gapX, int gapY);
LcdGeometry LcdDotGeometry(QSize control, int digitNum, int digitSpacing, int dotSpacing, int segmentSize);

// Bar mode: the hexagon of bar segment 1..7 of a cell, in the order its corners
// are joined.
using LcdHexagon = std::array<QPoint, 6>;
LcdHexagon LcdBarHexagon(const LcdGeometry &g, int cell, int segment);

// The boxes (right and bottom edges excluded) of the colon's two dots.
std::array<QRect, 2> LcdColonBoxes(const LcdGeometry &g, int cell);
// The box of the decimal point before a cell; empty when it has no room.
QRect LcdPointBox(const LcdGeometry &g, int cell);

// Dot mode: the boxes of the circles of bar segment 1..7 of a cell. An unlit bar
// leaves out an end circle it shares with a lit neighbour, so `litMask` is the
// cell's whole mask.
QList<QRect> LcdDotBoxes(const LcdGeometry &g, int cell, int segment, std::uint8_t litMask);

// A filled ellipse in a box, as one run of pixels per row: the pixels whose
// centres lie inside the ellipse inscribed in the box. Small boxes come out
// whole (a 2 x 2 box is four pixels).
QList<QRect> LcdDiscRows(const QRect &box);

// Rounds num/den to the nearest integer, halves to the even neighbour (den > 0).
int RoundHalfEven(int num, int den);
