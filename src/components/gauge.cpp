// SPDX-License-Identifier: GPL-3.0-or-later
#include "gauge.h"

#include "gauge_geometry.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;

namespace {

constexpr QSize SizeAtCreation(100, 100);

// Combines `src` into `dst` by exclusive or of the colour values.
void XorInto(QImage &dst, const QImage &src)
{
    for (int y = 0; y < dst.height(); ++y) {
        auto *d = reinterpret_cast<QRgb *>(dst.scanLine(y));
        const auto *s = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        for (int x = 0; x < dst.width(); ++x)
            d[x] ^= s[x] & RGB_MASK;
    }
}

QString RangeRefusal(qint64 low, qint64 high)
{
    return u"Value must be between %1 and %2"_s.arg(low).arg(high);
}

} // namespace

void GaugeBitmap::MakeLike(const QImage &other)
{
    QImage::operator=(QImage(other.size(), QImage::Format_RGB32));
    fill(Qt::black);
}

Gauge::Gauge(QWidget *parent) : QWidget(parent), m_color(palette().color(QPalette::Window))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(SizeAtCreation);
}

template <typename T>
void Gauge::Store(T &field, const T &value)
{
    if (field == value)
        return;
    field = value;
    update();
}

void Gauge::SetKind(GaugeKind kind) { Store(m_kind, kind); }
void Gauge::SetShowText(bool show) { Store(m_showText, show); }
void Gauge::SetBorderStyle(GaugeBorderStyle style) { Store(m_borderStyle, style); }
void Gauge::SetForeColor(const QColor &color) { Store(m_foreColor, color); }
void Gauge::SetBackColor(const QColor &color) { Store(m_backColor, color); }
void Gauge::SetColor(const QColor &color) { Store(m_color, color); }

bool Gauge::SetMinValue(qint32 value, QString *error)
{
    if (value == m_minValue)
        return true;
    if (value > m_maxValue) {
        if (error)
            *error = RangeRefusal(-2147483647, qint64(m_maxValue) - 1);
        return false;
    }
    m_minValue = value;
    m_progress = std::max(m_progress, value);
    update();
    return true;
}

bool Gauge::SetMaxValue(qint32 value, QString *error)
{
    if (value == m_maxValue)
        return true;
    if (value < m_minValue) {
        if (error)
            *error = RangeRefusal(qint64(m_minValue) + 1, 2147483647);
        return false;
    }
    m_maxValue = value;
    m_progress = std::min(m_progress, value);
    update();
    return true;
}

void Gauge::SetProgress(qint32 value)
{
    value = std::clamp(value, m_minValue, m_maxValue);
    if (value == m_progress)
        return;
    const int shown = PercentDone();
    m_progress = value;
    if (PercentDone() != shown)
        update();
}

int Gauge::PercentDone() const
{
    return GaugePercentage(m_minValue, m_maxValue, m_progress);
}

void Gauge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Drawn in design pixels, the picture is scaled with the window.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(0, 0, Render());
}

QImage Gauge::Render() const
{
    // The frame is what stays of the black picture around the inner rectangle.
    QImage picture(size(), QImage::Format_RGB32);
    picture.fill(Qt::black);
    const QRect inner = GaugeInnerRect(size(), m_borderStyle == bsSingle);

    GaugeBitmap kind;
    kind.MakeLike(picture);
    DrawKind(kind, inner);
    XorInto(picture, kind);

    if (m_showText) {
        // White text on black, combined by exclusive or: it shows in the inverse
        // of whatever lies beneath it.
        GaugeBitmap text;
        text.MakeLike(picture);
        DrawText(text, inner);
        XorInto(picture, text);
    }
    return picture;
}

void Gauge::DrawKind(QImage &picture, const QRect &inner) const
{
    QPainter painter(&picture);
    switch (m_kind) {
    case gkText:
        painter.fillRect(inner, m_backColor);
        break;
    case gkHorizontalBar:
        painter.fillRect(inner, m_backColor);
        painter.fillRect(GaugeHorizontalFill(inner, PercentDone()), m_foreColor);
        break;
    case gkVerticalBar:
        painter.fillRect(inner, m_backColor);
        painter.fillRect(GaugeVerticalFill(inner, PercentDone()), m_foreColor);
        break;
    case gkPie:
        painter.end();
        DrawPie(picture, inner);
        break;
    case gkNeedle:
        painter.end();
        DrawNeedle(picture, inner);
        break;
    }
}

// A round dial in BackColor, filled clockwise from twelve o'clock in ForeColor.
void Gauge::DrawPie(QImage &picture, const QRect &inner) const
{
    QPainter painter(&picture);
    painter.fillRect(inner, m_color);
    painter.setClipRect(inner);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min(inner.width(), inner.height()) - 4;
    if (side <= 0)
        return;
    const QPointF centre = QRectF(inner).center();
    const QRectF dial(centre.x() - side / 2, centre.y() - side / 2, side, side);
    painter.setPen(QPen(m_foreColor, 1));
    painter.setBrush(m_backColor);
    painter.drawEllipse(dial);
    const int percent = PercentDone();
    if (percent > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_foreColor);
        painter.drawPie(dial, 90 * 16, -percent * 360 * 16 / 100);
    }
}

// A half dial in BackColor with a tick every tenth; the needle turns from the
// left end (0 %) to the right end (100 %).
void Gauge::DrawNeedle(QImage &picture, const QRect &inner) const
{
    QPainter painter(&picture);
    painter.fillRect(inner, m_color);
    painter.setClipRect(inner);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF hub(QRectF(inner).center().x(), inner.top() + inner.height() - 2.5);
    qreal radius = std::min(inner.width() / 2.0, qreal(inner.height())) - 3;
    if (m_showText) {
        // Keep the dial below the percentage when there is room for a fair-sized one.
        const qreal belowText = hub.y() - TextRect(picture, inner).bottom() - 3;
        if (belowText >= std::max(8.0, radius / 2))
            radius = std::min(radius, belowText);
    }
    if (radius <= 2)
        return;
    const QRectF dial(hub.x() - radius, hub.y() - radius, 2 * radius, 2 * radius);
    painter.setPen(QPen(m_foreColor, 1));
    painter.setBrush(m_backColor);
    painter.drawPie(dial, 0, 180 * 16);

    const auto at = [&hub](qreal angle, qreal r) {
        return QPointF(hub.x() + r * std::cos(angle), hub.y() - r * std::sin(angle));
    };
    for (int tick = 0; tick <= 10; ++tick) {
        const qreal angle = std::numbers::pi * (10 - tick) / 10;
        painter.drawLine(at(angle, radius * (tick % 5 == 0 ? 0.75 : 0.85)), at(angle, radius));
    }
    const qreal angle = std::numbers::pi * (100 - PercentDone()) / 100;
    painter.setPen(QPen(m_foreColor, std::max(1.0, radius / 20), Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(hub, at(angle, radius - 3));
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_foreColor);
    painter.drawEllipse(hub, 2.5, 2.5);
}

QFont Gauge::TextFont() const
{
    // Without smoothing, so every text pixel is exactly the inverse colour.
    QFont textFont = font();
    textFont.setStyleStrategy(QFont::NoAntialias);
    return textFont;
}

QString Gauge::Text() const
{
    return u"%1%"_s.arg(PercentDone());
}

QRect Gauge::TextRect(QImage &picture, const QRect &inner) const
{
    const QFontMetrics metrics(TextFont(), &picture);
    const QSize size(metrics.horizontalAdvance(Text()), metrics.height());
    return QRect(GaugeTextOrigin(inner, size), size);
}

void Gauge::DrawText(QImage &picture, const QRect &inner) const
{
    const QFont textFont = TextFont();
    const QFontMetrics metrics(textFont, &picture);
    const QRect box = TextRect(picture, inner);
    QPainter painter(&picture);
    painter.setFont(textFont);
    painter.setClipRect(inner);
    painter.setPen(Qt::white);
    painter.drawText(box.topLeft() + QPoint(0, metrics.ascent()), Text());
}
