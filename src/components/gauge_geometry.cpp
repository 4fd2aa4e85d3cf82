// SPDX-License-Identifier: GPL-3.0-or-later
#include "gauge_geometry.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace {

// A positive binary floating-point number m * 2^e with a 64-bit mantissa.
struct Extended
{
    std::uint64_t Mantissa = 0;
    int Exponent = 0;
};

using Wide = unsigned __int128;

int BitLength(Wide value)
{
    const auto high = static_cast<std::uint64_t>(value >> 64);
    if (high != 0)
        return 128 - std::countl_zero(high);
    return 64 - std::countl_zero(static_cast<std::uint64_t>(value));
}

// x * k rounded to a 64-bit mantissa, halves to even.
Extended Multiply(Extended x, std::uint64_t k)
{
    const Wide product = Wide(x.Mantissa) * k;
    if (product == 0)
        return {};
    int shift = BitLength(product) - 64;
    if (shift <= 0)
        return {static_cast<std::uint64_t>(product << -shift), x.Exponent + shift};
    Wide kept = product >> shift;
    const Wide rest = product & ((Wide(1) << shift) - 1);
    const Wide half = Wide(1) << (shift - 1);
    if (rest > half || (rest == half && (kept & 1))) {
        ++kept;
        if (kept >> 64) {
            kept >>= 1;
            ++shift;
        }
    }
    return {static_cast<std::uint64_t>(kept), x.Exponent + shift};
}

std::int64_t Truncate(Extended x)
{
    if (x.Exponent >= 0)
        return static_cast<std::int64_t>(x.Mantissa << x.Exponent); // not reached for gauge sizes
    if (x.Exponent <= -64)
        return 0;
    return static_cast<std::int64_t>(x.Mantissa >> -x.Exponent);
}

// 0.01 rounded to a 64-bit mantissa: 11805916207174113034 * 2^-70.
constexpr Extended OneHundredth{11805916207174113034ULL, -70};

} // namespace

int GaugePercentage(qint32 minValue, qint32 maxValue, qint32 progress)
{
    if (maxValue <= minValue)
        return 0;
    return static_cast<int>((qint64(progress) - minValue) * 100 / (qint64(maxValue) - minValue));
}

int GaugeFilledLength(int size, int percent)
{
    if (size < 1 || percent < 1)
        return 0;
    const Extended fraction = Multiply(OneHundredth, static_cast<std::uint64_t>(percent));
    return static_cast<int>(Truncate(Multiply(fraction, static_cast<std::uint64_t>(size))));
}

QRect GaugeInnerRect(QSize control, bool framed)
{
    const QRect whole(QPoint(0, 0), control);
    return framed ? whole.adjusted(1, 1, -1, -1) : whole;
}

QRect GaugeHorizontalFill(const QRect &inner, int percent)
{
    const int W = inner.width() + 1;
    const int H = inner.height() + 1;
    const int fill = std::min(GaugeFilledLength(W, percent), W);
    const QRect filled(QPoint(inner.left(), inner.top()), QPoint(fill - 1, H - 1));
    return filled.isEmpty() ? QRect() : filled;
}

QRect GaugeVerticalFill(const QRect &inner, int percent)
{
    const int W = inner.width() + 1;
    const int H = inner.height() + 1;
    int fill = GaugeFilledLength(H, percent);
    if (fill >= H)
        fill = H - 1;
    const QRect filled(QPoint(inner.left(), H - fill), QPoint(W - 1, H - 1));
    return filled.isEmpty() ? QRect() : filled;
}

QPoint GaugeTextOrigin(const QRect &inner, QSize text)
{
    return QPoint((inner.width() + 1 - text.width()) / 2, (inner.height() + 1 - text.height()) / 2);
}
