// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures.h"

#include "art_kit.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <QRegularExpression>

#include <algorithm>
#include <QRadialGradient>

QImage PaintPicture(const QString &file, qreal scale)
{
    const Art::ScaleScope scope(scale);
    const auto only = [&file](const QString &name) { return name == file; };
    std::vector<Picture> painted = PaintStagePictures(only);
    if (painted.empty())
        painted = PaintDialogPictures(only);
    return painted.empty() ? QImage() : painted.front().Image;
}

namespace {

// The icon is designed on a 128-unit square. Every shape is a path, so the
// PNGs and the SVG are the same drawing.
constexpr qreal IconUnits = 128;
constexpr QRgb MarkGold = qRgb(255, 214, 64);

QPainterPath IconPlate()
{
    QPainterPath plate;
    plate.addRoundedRect(QRectF(4, 4, 120, 120), 25.6, 25.6);
    return plate;
}

// A gold ring: the band between two circles.
QPainterPath IconRing()
{
    QPainterPath ring;
    ring.setFillRule(Qt::OddEvenFill);
    ring.addEllipse(QPointF(64, 64), 47.5, 47.5);
    ring.addEllipse(QPointF(64, 64), 39, 39);
    return ring;
}

// The question mark: a hook drawn with a round pen, turned into its outline,
// and the dot below it.
QPainterPath IconMark()
{
    QPainterPath hook;
    hook.moveTo(47, 46);
    hook.cubicTo(47, 28, 81, 28, 81, 46);
    hook.cubicTo(81, 58, 64, 58, 64, 72);
    hook.lineTo(64, 76);
    QPainterPathStroker pen;
    pen.setWidth(11);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    QPainterPath mark = pen.createStroke(hook);
    QPainterPath dot;
    dot.addEllipse(QPointF(64, 91), 7, 7);
    return mark.united(dot).simplified();
}

QRadialGradient IconNight()
{
    QRadialGradient night(QPointF(64, 51.2), 76.8);
    night.setColorAt(0, QColor(58, 42, 138));
    night.setColorAt(1, QColor(Art::WindowNight));
    return night;
}

QLinearGradient IconGold()
{
    return Art::GoldGradient(QPointF(16.5, 16.5), QPointF(111.5, 111.5));
}

QString Number(qreal value)
{
    return QString::number(value, 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

QString SvgPathData(const QPainterPath &path)
{
    QStringList data;
    for (int k = 0; k < path.elementCount(); ++k) {
        const QPainterPath::Element e = path.elementAt(k);
        const QString point = Number(e.x) + QLatin1Char(' ') + Number(e.y);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            if (!data.isEmpty())
                data.append(QStringLiteral("Z"));
            data.append(QStringLiteral("M ") + point);
            break;
        case QPainterPath::LineToElement:
            data.append(QStringLiteral("L ") + point);
            break;
        case QPainterPath::CurveToElement:
            data.append(QStringLiteral("C ") + point);
            break;
        case QPainterPath::CurveToDataElement:
            data.append(point);
            break;
        }
    }
    data.append(QStringLiteral("Z"));
    return data.join(QLatin1Char(' '));
}

QString SvgStops(const QGradient &gradient)
{
    QString stops;
    for (const QGradientStop &stop : gradient.stops())
        stops += QStringLiteral("      <stop offset=\"%1\" stop-color=\"%2\"/>\n")
                     .arg(Number(stop.first), stop.second.name());
    return stops;
}

} // namespace

QImage PaintIcon(int size)
{
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / IconUnits, size / IconUnits);
    p.setPen(Qt::NoPen);
    p.setBrush(IconNight());
    p.drawPath(IconPlate());
    p.setBrush(IconGold());
    p.drawPath(IconRing());
    p.setBrush(QColor(MarkGold));
    p.drawPath(IconMark());
    return icon;
}

QString IconSvg()
{
    const QRadialGradient night = IconNight();
    const QLinearGradient gold = IconGold();
    QString svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"128\" height=\"128\" "
                                 "viewBox=\"0 0 128 128\">\n  <defs>\n");
    svg += QStringLiteral("    <radialGradient id=\"night\" gradientUnits=\"userSpaceOnUse\" cx=\"%1\" cy=\"%2\" r=\"%3\">\n")
               .arg(Number(night.center().x()), Number(night.center().y()), Number(night.radius()));
    svg += SvgStops(night) + QStringLiteral("    </radialGradient>\n");
    svg += QStringLiteral("    <linearGradient id=\"gold\" gradientUnits=\"userSpaceOnUse\" x1=\"%1\" y1=\"%2\" "
                          "x2=\"%3\" y2=\"%4\">\n")
               .arg(Number(gold.start().x()), Number(gold.start().y()), Number(gold.finalStop().x()),
                    Number(gold.finalStop().y()));
    svg += SvgStops(gold) + QStringLiteral("    </linearGradient>\n  </defs>\n");
    svg += QStringLiteral("  <path fill=\"url(#night)\" d=\"%1\"/>\n").arg(SvgPathData(IconPlate()));
    svg += QStringLiteral("  <path fill=\"url(#gold)\" fill-rule=\"evenodd\" d=\"%1\"/>\n").arg(SvgPathData(IconRing()));
    svg += QStringLiteral("  <path fill=\"%1\" d=\"%2\"/>\n</svg>\n").arg(QColor(MarkGold).name(), SvgPathData(IconMark()));
    return svg;
}

std::vector<Picture> PaintAllPictures()
{
    std::vector<Picture> pictures = PaintStagePictures();
    for (Picture &picture : PaintDialogPictures())
        pictures.push_back(std::move(picture));
    return pictures;
}

namespace {

bool SeeThroughAnywhere(const QImage &image)
{
    if (!image.hasAlphaChannel())
        return false;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        if (std::any_of(line, line + argb.width(), [](QRgb pixel) { return qAlpha(pixel) < 255; }))
            return true;
    }
    return false;
}

} // namespace

bool SavePicture(const Picture &picture, const QString &path)
{
    // Pictures without see-through parts are stored without an alpha channel.
    const QImage &image = picture.Image;
    // Quality 0 asks for the strongest compression: smaller files, same pixels.
    return (SeeThroughAnywhere(image) ? image : image.convertToFormat(QImage::Format_RGB32)).save(path, "PNG", 0);
}
