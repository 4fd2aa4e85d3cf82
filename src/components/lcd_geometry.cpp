// SPDX-License-Identifier: GPL-3.0-or-later
#include "lcd_geometry.h"

#include <algorithm>

namespace {

template <int... Segments>
constexpr std::uint8_t Lit = static_cast<std::uint8_t>(((1U << (Segments - 1)) | ... | 0U));

struct Glyph
{
    char Char;
    std::uint8_t Mask;
};

// Which segments each character lights; a blank lights nothing.
constexpr Glyph Glyphs[] = {
    {'0', Lit<1, 2, 3, 5, 6, 7>}, {'1', Lit<3, 6>},          {'2', Lit<1, 3, 4, 5, 7>},
    {'3', Lit<1, 3, 4, 6, 7>},    {'4', Lit<2, 3, 4, 6>},    {'5', Lit<1, 2, 4, 6, 7>},
    {'6', Lit<1, 2, 4, 5, 6, 7>}, {'7', Lit<1, 3, 6>},       {'8', Lit<1, 2, 3, 4, 5, 6, 7>},
    {'9', Lit<1, 2, 3, 4, 6, 7>}, {'-', Lit<4>},             {':', Lit<8>},
    {'A', Lit<1, 2, 3, 4, 5, 6>}, {'B', Lit<2, 4, 5, 6, 7>}, {'C', Lit<1, 2, 5, 7>},
    {'D', Lit<3, 4, 5, 6, 7>},    {'E', Lit<1, 2, 4, 5, 7>}, {'F', Lit<1, 2, 4, 5>},
    {'G', Lit<1, 2, 4, 5, 6, 7>}, {'H', Lit<2, 4, 5, 6>},    {'I', Lit<3, 6>},
    {'J', Lit<3, 6, 7>},          {'K', Lit<2, 3, 4, 5, 6>}, {'L', Lit<2, 5, 7>},
    {'M', Lit<4, 5, 6>},          {'N', Lit<4, 5, 6>},       {'O', Lit<4, 5, 6, 7>},
    {'P', Lit<1, 2, 3, 4, 5>},    {'Q', Lit<1, 2, 3, 4, 6>}, {'R', Lit<4, 5>},
    {'S', Lit<1, 2, 4, 6, 7>},    {'T', Lit<2, 4, 5>},       {'U', Lit<2, 3, 5, 6, 7>},
    {'V', Lit<2, 3, 5, 6, 7>},    {'W', Lit<2, 3, 5, 6, 7>}, {'X', Lit<2, 3, 4, 5, 6>},
    {'Y', Lit<2, 3, 4, 6>},       {'Z', Lit<1, 3, 4, 5, 7>},
};

bool Accepted(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || u == u'-' || u == u' ' || u == u'.' ||
           u == u':';
}

constexpr int Top = 1, UpperLeft = 2, UpperRight = 3, Middle = 4, LowerLeft = 5, LowerRight = 6, Bottom = 7;

bool IsHorizontal(int segment)
{
    return segment == Top || segment == Middle || segment == Bottom;
}

} // namespace

std::uint8_t LcdSegmentMask(QChar c)
{
    for (const Glyph &g : Glyphs)
        if (c == QLatin1Char(g.Char))
            return g.Mask;
    return 0;
}

QString NormalizeLcdValue(const QString &text)
{
    QString value = text;
    for (QChar &c : value)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    if (!std::all_of(value.cbegin(), value.cend(), Accepted))
        return QString();
    if (value.endsWith(u'.'))
        value.chop(1);
    return value;
}

QList<LcdCell> SplitLcdCells(const QString &text, int digitNum)
{
    const qsizetype count = std::max(1, digitNum);
    QList<LcdCell> cells;
    bool pointPending = false;
    bool afterPoint = false;
    for (const QChar c : text) {
        if (c == u'.') {
            if (afterPoint)
                cells.append(LcdCell{u' ', true}); // the first point gets a blank cell of its own
            pointPending = true;
            afterPoint = true;
        } else {
            cells.append(LcdCell{c, pointPending});
            pointPending = false;
            afterPoint = false;
        }
    }
    if (cells.size() > count)
        cells.resize(count);
    else if (cells.size() < count)
        cells.insert(0, count - cells.size(), LcdCell{});
    return cells;
}

QList<QRect> LcdDiscRows(const QRect &box)
{
    QList<QRect> rows;
    if (box.isEmpty())
        return rows;
    const double rx = box.width() / 2.0;
    const double ry = box.height() / 2.0;
    const double cx = box.left() + rx;
    const double cy = box.top() + ry;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        const double dy = (y + 0.5 - cy) / ry;
        int first = -1;
        int last = -1;
        for (int x = box.left(); x <= box.right(); ++x) {
            const double dx = (x + 0.5 - cx) / rx;
            if (dx * dx + dy * dy <= 1.0) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        if (first >= 0)
            rows.append(QRect(first, y, last - first + 1, 1));
    }
    return rows;
}

int RoundHalfEven(int num, int den)
{
    int q = num / den;
    int r = num % den;
    if (r < 0) { // make it floor division: num = q * den + r with 0 <= r < den
        q -= 1;
        r += den;
    }
    if (2 * r > den || (2 * r == den && (q & 1)))
        ++q;
    return q;
}

bool LcdGeometry::Drawable() const
{
    if (CellWidth < 1 || CellHeight < 1)
        return false;
    return !DotMode || (Segment >= 1 && Pitch >= 1);
}

int LcdGeometry::CellLeft(int cell) const
{
    return (cell - 1) * (Spacing + CellWidth) + Spacing;
}

LcdGeometry LcdBarGeometry(QSize control, int digitNum, int digitSpacing, int segmentSize, int gapX, int gapY)
{
    LcdGeometry g;
    g.CellCount = std::max(1, digitNum);
    g.Segment = segmentSize;
    g.GapX = gapX;
    g.GapY = gapY;
    g.Spacing = digitSpacing + 1;
    g.CellHeight = control.height() - 1;
    g.CellWidth = (control.width() - 1 - (g.CellCount + 1) * g.Spacing) / g.CellCount;
    g.BarLength = g.CellWidth - 2 * gapX;
    g.BarHeight = g.CellHeight / 2 - 2 * gapY;
    return g;
}

LcdGeometry LcdDotGeometry(QSize control, int digitNum, int digitSpacing, int dotSpacing, int segmentSize)
{
    LcdGeometry g;
    g.DotMode = true;
    g.CellCount = std::max(1, digitNum);
    g.Segment = segmentSize;
    g.Spacing = digitSpacing;
    g.Pitch = segmentSize + dotSpacing;
    if (segmentSize < 1 || g.Pitch < 1)
        return g; // no dots to place; not drawable
    const int across = ((control.width() - 1) / g.CellCount - g.Spacing + dotSpacing) / g.Pitch;
    g.CellWidth = across * g.Pitch - dotSpacing;
    const int down = ((control.height() - 1 - segmentSize) / 2) / g.Pitch;
    g.CellHeight = down < 0 ? 0 : 2 * down * g.Pitch + segmentSize;
    g.BarLength = g.CellWidth;
    g.BarHeight = g.CellHeight / 2;
    return g;
}

LcdHexagon LcdBarHexagon(const LcdGeometry &g, int cell, int segment)
{
    const int x0 = g.CellLeft(cell);
    const int S = g.Segment;
    const int L = g.BarLength;
    const int V = g.BarHeight;
    const int h = g.CellHeight;

    if (segment == Middle) {
        const int x = x0 + g.GapX;
        const int y = h / 2 - S / 2;
        const int m = RoundHalfEven(S, 2);
        return {QPoint(x, y + m), QPoint(x + S, y), QPoint(x + L - S, y),
                QPoint(x + L, y + m), QPoint(x + L - S, y + S), QPoint(x + S, y + S)};
    }
    if (segment == Top || segment == Bottom) {
        const int x = x0 + g.GapX;
        const int y = segment == Top ? 0 : h;
        const int t = segment == Top ? S : -S; // the bottom bar grows upwards
        const int r = RoundHalfEven(t, 4);
        return {QPoint(x, y + r), QPoint(x + S / 2, y), QPoint(x + L - S / 2, y),
                QPoint(x + L, y + r), QPoint(x + L - S, y + t), QPoint(x + S, y + t)};
    }
    const bool left = segment == UpperLeft || segment == LowerLeft;
    const bool upper = segment == UpperLeft || segment == UpperRight;
    const int x = left ? x0 : x0 + g.CellWidth;
    const int y = upper ? g.GapY : h / 2 + g.GapY;
    const int t = left ? S : -S; // the right bars grow to the left
    const int r = RoundHalfEven(t, 4);
    return {QPoint(x + r, y), QPoint(x, y + S / 2), QPoint(x, y + V - S / 2),
            QPoint(x + r, y + V), QPoint(x + t, y + V - S), QPoint(x + t, y + S)};
}

std::array<QRect, 2> LcdColonBoxes(const LcdGeometry &g, int cell)
{
    const int width = g.BarLength / 3;
    const int height = g.BarHeight / 3;
    const int left = g.CellLeft(cell) + (g.CellWidth - width) / 2;
    const int half = g.CellHeight / 2;
    return {QRect(left, half - 2 * height, width, height), QRect(left, half + height, width, height)};
}

QRect LcdPointBox(const LcdGeometry &g, int cell)
{
    const int d = std::min(g.Spacing - 2, g.Segment);
    if (d < 1)
        return QRect();
    const int left = g.CellLeft(cell) - (g.Spacing + d) / 2;
    return QRect(left, g.CellHeight - d, d, d);
}

QList<QRect> LcdDotBoxes(const LcdGeometry &g, int cell, int segment, std::uint8_t litMask)
{
    const int x0 = g.CellLeft(cell);
    const int S = g.Segment;
    const int p = g.Pitch;
    const int h = g.CellHeight;
    const auto lit = [litMask](int s) { return LcdSegmentLit(litMask, s); };

    // An unlit bar leaves out an end circle that a lit neighbour shares.
    bool dropFirst = false;
    bool dropLast = false;
    if (!lit(segment)) {
        switch (segment) {
        case Top: dropFirst = lit(UpperLeft); dropLast = lit(UpperRight); break;
        case Bottom: dropFirst = lit(LowerLeft); dropLast = lit(LowerRight); break;
        case Middle:
            dropFirst = lit(UpperLeft) || lit(LowerLeft);
            dropLast = lit(UpperRight) || lit(LowerRight);
            break;
        case UpperLeft: dropFirst = lit(Top); dropLast = lit(Middle) || lit(LowerLeft); break;
        case UpperRight: dropFirst = lit(Top); dropLast = lit(Middle) || lit(LowerRight); break;
        case LowerLeft: dropFirst = lit(UpperLeft) || lit(Middle); dropLast = lit(Bottom); break;
        case LowerRight: dropFirst = lit(UpperRight) || lit(Middle); dropLast = lit(Bottom); break;
        default: break;
        }
    }

    QList<QRect> boxes;
    if (IsHorizontal(segment)) {
        const int y = segment == Top ? 0 : segment == Middle ? h / 2 - S / 2 : h - S;
        for (int k = 0; k * p < g.BarLength; ++k)
            boxes.append(QRect(x0 + k * p, y, S, S));
    } else {
        const bool left = segment == UpperLeft || segment == LowerLeft;
        const bool upper = segment == UpperLeft || segment == UpperRight;
        const int x = left ? x0 : x0 + g.CellWidth - S;
        const int y = upper ? 0 : h / 2 - S / 2;
        for (int k = 0; k * p < g.BarHeight; ++k)
            boxes.append(QRect(x, y + k * p, S, S));
    }
    if (dropLast && !boxes.isEmpty())
        boxes.removeLast();
    if (dropFirst && !boxes.isEmpty())
        boxes.removeFirst();
    return boxes;
}
