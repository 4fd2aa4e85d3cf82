// SPDX-License-Identifier: GPL-3.0-or-later
// The game's pictures: each is a PNG in the resources at the size its window
// expects, sprites are see-through around their shape through their alpha,
// every pressed look or highlight lines up with the picture beneath it, larger
// sets are brought down to the exact scale, and a missing picture is reported
// by name. Decoding straight to a smaller scale gives what smooth scaling the
// whole picture would.

#include "picture_loader.h"
#include "png_scaler.h"
#include "ladder_text.h"
#include "pictures.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QPoint>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

struct Expected
{
    const char *file;
    int width;
    int height;
};

// Sizes as the windows lay the pictures out.
constexpr Expected Pictures[] = {
    {"Main", 800, 600},
    {"HighlightA", 368, 48}, {"HighlightB", 368, 48}, {"HighlightC", 368, 48}, {"HighlightD", 368, 48},
    {"Menu", 255, 600},
    {"NewGameDown", 209, 25}, {"NewNameDown", 209, 25},
    {"AboutDown", 33, 25}, {"CloseDown", 33, 25},
    {"NONE", 1, 1}, {"YELLOW", 17, 23}, {"GREEN", 17, 23}, {"RED", 17, 23},
    {"NOCLICK", 56, 39},
    {"Telephone", 576, 228}, {"Key", 51, 35},
    {"Audience", 205, 280},
    {"NewName", 459, 183}, {"NameUp", 25, 35}, {"NameDown", 25, 35},
    {"BaseUp", 30, 12}, {"BaseDown", 30, 12}, {"NewNameOk", 51, 35},
    {"Top5", 442, 235}, {"Top5Ok", 51, 35},
    {"About", 290, 223}, {"AboutOk", 36, 19}, {"AboutPages", 246, 375},
};

QImage Load(const char *file)
{
    const PictureResult result = LoadPicture(QString::fromLatin1(file));
    EXPECT_TRUE(result) << qPrintable(result.Error);
    return result.Image;
}

int Distance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

QByteArray ResourceBytes(const char *file)
{
    QFile f(QStringLiteral(":/pictures/") + QString::fromLatin1(file) + QStringLiteral(".png"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

TEST(Pictures, EveryPictureLoadsAtItsSize)
{
    for (const Expected &picture : Pictures) {
        SCOPED_TRACE(picture.file);
        const QImage image = Load(picture.file);
        EXPECT_EQ(image.size(), QSize(picture.width, picture.height));
    }
}

TEST(Pictures, StoredAsPngWithAlphaWhereSeeThrough)
{
    // Every set holds every picture as PNG; sprites keep their alpha, the rest
    // are opaque.
    const QStringList sprites{u"NONE"_s, u"YELLOW"_s, u"GREEN"_s, u"RED"_s, u"NOCLICK"_s};
    for (const Expected &picture : Pictures) {
        SCOPED_TRACE(picture.file);
        EXPECT_TRUE(ResourceBytes(picture.file).startsWith("\x89PNG\r\n\x1a\n"));
        for (int set = 2; set <= 4; ++set) {
            QFile scaled(u":/pictures@%1x/"_s.arg(set) + QString::fromLatin1(picture.file) + u".png"_s);
            EXPECT_TRUE(scaled.exists()) << set;
        }
        EXPECT_EQ(Load(picture.file).hasAlphaChannel(), sprites.contains(QString::fromLatin1(picture.file)));
    }
}

TEST(Pictures, AnUnknownNameIsReportedByName)
{
    const PictureResult result = LoadPicture(QStringLiteral("Nowhere"));
    EXPECT_FALSE(result);
    EXPECT_TRUE(result.Image.isNull());
    EXPECT_TRUE(result.Error.contains(QStringLiteral("'Nowhere'"))) << qPrintable(result.Error);
}

TEST(Pictures, ALargerSetIsBroughtDownToTheExactScale)
{
    const struct { qreal scale; QSize size; } cases[] = {
        {1.0, {800, 600}}, {1.3, {1040, 780}}, {2.0, {1600, 1200}}, {2.7, {2160, 1620}}, {5.0, {3200, 2400}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.scale);
        const PictureResult result = LoadPicture(QStringLiteral("Main"), c.scale);
        ASSERT_TRUE(result) << qPrintable(result.Error);
        EXPECT_EQ(result.Image.size(), c.size);
    }
}

QByteArray Png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "PNG"));
    return bytes;
}

// The largest difference of any channel (alpha included) between two images
// of one size, compared premultiplied.
int LargestDifference(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int largest = 0;
    for (int r = 0; r < x.height(); ++r) {
        for (int c = 0; c < x.width(); ++c) {
            const QRgb p = x.pixel(c, r), q = y.pixel(c, r);
            largest = std::max({largest, Distance(p, q), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return largest;
}

TEST(Pictures, DecodedStraightToScaleAsSmoothScalingWouldGive)
{
    // A see-through corner, hard edges and a gradient: what averaging gets wrong
    // shows at their borders.
    QImage fixture(61, 47, QImage::Format_ARGB32);
    for (int y = 0; y < fixture.height(); ++y) {
        for (int x = 0; x < fixture.width(); ++x) {
            const int alpha = x < 12 && y < 9 ? 0 : x < 20 ? 128 : 255;
            fixture.setPixel(x, y, qRgba((x * 4) % 256, (x / 7 + y / 5) % 2 ? 250 : 10, y * 5, alpha));
        }
    }
    const QByteArray png = Png(fixture);
    for (const qreal factor : {1.0, 0.9, 0.75, 0.6, 0.5, 0.33}) {
        SCOPED_TRACE(factor);
        const QImage decoded = DecodePngScaled(png, factor);
        const QSize size(qRound(61 * factor), qRound(47 * factor));
        ASSERT_EQ(decoded.size(), size);
        EXPECT_EQ(decoded.format(), QImage::Format_ARGB32_Premultiplied);
        const QImage smooth = fixture.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                  .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        EXPECT_LE(LargestDifference(decoded, smooth), factor == 1.0 ? 1 : 40);
        // The see-through corner stays see-through.
        EXPECT_EQ(qAlpha(decoded.pixel(0, 0)), 0);
    }
    // The game's own backdrop as the screen of a 1024 x 768 display shows it.
    const QImage stored(u":/pictures@2x/Main.png"_s);
    QFile file(u":/pictures@2x/Main.png"_s);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QImage decoded = DecodePngScaled(file.readAll(), 1.2733 / 2);
    ASSERT_EQ(decoded.size(), QSize(1019, 764));
    EXPECT_EQ(decoded.format(), QImage::Format_RGB32); // opaque: copied to the screen as it is
    EXPECT_LE(LargestDifference(decoded, stored.scaled(decoded.size(), Qt::IgnoreAspectRatio,
                                                        Qt::SmoothTransformation)),
              40);
}

TEST(Pictures, WhatIsNoPngItReadsIsRefused)
{
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    const QByteArray png = Png(image);
    EXPECT_EQ(DecodePngScaled(png, 0.5).pixel(3, 3), QColor(Qt::darkBlue).rgb());
    for (const QByteArray &bytes : {QByteArray(), QByteArray("not a picture"), png.left(png.size() / 2)})
        EXPECT_TRUE(DecodePngScaled(bytes, 0.5).isNull());
    for (const qreal factor : {0.0, -1.0, 1.5})
        EXPECT_TRUE(DecodePngScaled(png, factor).isNull()) << factor;
}

// Sprites are see-through around their shape and solid in its middle.
TEST(Pictures, SpritesAreSeeThroughAroundTheirShape)
{
    const QImage none = Load("NONE");
    ASSERT_EQ(none.size(), QSize(1, 1));
    EXPECT_EQ(qAlpha(none.pixel(0, 0)), 0);

    for (const char *file : {"YELLOW", "GREEN", "RED", "NOCLICK"}) {
        SCOPED_TRACE(file);
        const QImage sprite = Load(file);
        const int w = sprite.width(), h = sprite.height();
        for (const QPoint corner : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)})
            EXPECT_EQ(qAlpha(sprite.pixel(corner)), 0) << corner.x() << "," << corner.y();
        EXPECT_EQ(qAlpha(sprite.pixel(w / 2, h / 2)), 255);
    }
}

// A picture shown over (or hidden from) a background to give a pressed look or a
// highlight must continue the background at its corners, or a seam shows; and
// its middle must differ, or the press shows nothing.
struct Overlay
{
    const char *picture;
    const char *background;
    QPoint at;
};

constexpr Overlay Overlays[] = {
    {"HighlightA", "Main", {31, 465}}, {"HighlightB", "Main", {401, 465}},
    {"HighlightC", "Main", {31, 517}}, {"HighlightD", "Main", {401, 517}},
    {"NewGameDown", "Menu", {24, 51}}, {"NewNameDown", "Menu", {24, 87}},
    {"AboutDown", "Menu", {183, 2}},   {"CloseDown", "Menu", {216, 2}},
    {"Key", "Telephone", {10, 42}},    {"Key", "Telephone", {64, 42}},
    {"Key", "Telephone", {118, 42}},   {"Key", "Telephone", {10, 79}},
    {"Key", "Telephone", {64, 79}},    {"Key", "Telephone", {118, 79}},
    {"Key", "Telephone", {10, 116}},   {"Key", "Telephone", {64, 116}},
    {"Key", "Telephone", {118, 116}},  {"Key", "Telephone", {10, 153}},
    {"Key", "Telephone", {64, 153}},   {"Key", "Telephone", {118, 153}},
    {"NameUp", "NewName", {348, 56}},  {"NameDown", "NewName", {348, 93}},
    {"BaseUp", "NewName", {277, 142}}, {"BaseDown", "NewName", {277, 155}},
    {"NewNameOk", "NewName", {351, 137}},
    {"Top5Ok", "Top5", {196, 192}},
    {"AboutOk", "About", {130, 195}},
};

TEST(Pictures, PressedLooksLineUpWithTheirBackground)
{
    // Lossless pictures: a misplaced or mismatched crop is off by far more than
    // the few levels antialiasing may move a pixel.
    constexpr int SameTolerance = 16;
    constexpr int DifferentAtLeast = 40;
    for (const Overlay &overlay : Overlays) {
        SCOPED_TRACE(std::string(overlay.picture) + " at " + std::to_string(overlay.at.x()) + "," +
                     std::to_string(overlay.at.y()));
        const QImage picture = Load(overlay.picture);
        const QImage background = Load(overlay.background);
        ASSERT_FALSE(picture.isNull());
        const int w = picture.width(), h = picture.height();
        for (const QPoint corner : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)})
            EXPECT_LE(Distance(picture.pixel(corner), background.pixel(overlay.at + corner)), SameTolerance)
                << "corner " << corner.x() << "," << corner.y();
        const QPoint middle(w / 2, h / 2);
        EXPECT_GE(Distance(picture.pixel(middle), background.pixel(overlay.at + middle)), DifferentAtLeast);
    }
}

TEST(LadderText, ValuesAreWrittenWithCommaSeparators)
{
    const char *expected[] = {"100",    "200",    "300",     "500",     "1,000",   "2,000",   "4,000",    "8,000",
                              "16,000", "32,000", "64,000", "125,000", "250,000", "500,000", "1,000,000"};
    for (int question = 1; question <= 15; ++question) {
        SCOPED_TRACE(question);
        EXPECT_EQ(LadderValueText(question), QString::fromLatin1(expected[question - 1]));
    }
    EXPECT_EQ(LadderValueText(0), QString());
    EXPECT_EQ(LadderValueText(16), QString());
}

TEST(LadderText, GroupsEveryThreeDigitsFromTheRight)
{
    const struct
    {
        quint64 value;
        const char *text;
    } cases[] = {{0, "0"}, {999, "999"}, {1000, "1,000"}, {12345, "12,345"}, {100000, "100,000"}, {1234567, "1,234,567"}};
    for (const auto &c : cases)
        EXPECT_EQ(GroupedThousands(c.value), QString::fromLatin1(c.text)) << c.value;
}

} // namespace

TEST(Icon, OneDrawingOfPathsForTheSvgAndEveryPng)
{
    // The SVG holds shapes only: no text that a missing font would change.
    QXmlStreamReader svg(IconSvg());
    QStringList elements;
    while (!svg.atEnd()) {
        if (svg.readNext() == QXmlStreamReader::StartElement)
            elements.append(svg.name().toString());
    }
    ASSERT_FALSE(svg.hasError()) << svg.errorString().toStdString();
    elements.removeDuplicates();
    EXPECT_EQ(elements, (QStringList{u"svg"_s, u"defs"_s, u"radialGradient"_s, u"stop"_s, u"linearGradient"_s,
                                     u"path"_s}));
    EXPECT_EQ(IconSvg().count(u"<path "_s), 3);

    // Every size shows the same places: see-through corners, the gold ring, the
    // gold dot of the mark, and night between mark and ring (points in 128ths).
    const auto gold = [](QColor c) { return c.red() > 150 && c.green() > 100 && c.blue() < 140; };
    const auto night = [](QColor c) { return c.blue() > c.red() && c.red() < 90 && c.alpha() == 255; };
    for (const int size : IconSizes) {
        SCOPED_TRACE(size);
        const QImage icon = PaintIcon(size);
        const auto at = [&](qreal x, qreal y) { return icon.pixelColor(int(x * size / 128), int(y * size / 128)); };
        EXPECT_EQ(at(0.5, 0.5).alpha(), 0);
        EXPECT_TRUE(gold(at(64, 20.5)));  // the ring, top
        EXPECT_TRUE(gold(at(64, 91)));    // the dot
        EXPECT_TRUE(night(at(34, 80)));   // left of the mark, inside the ring
    }
}
