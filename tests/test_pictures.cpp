// SPDX-License-Identifier: GPL-3.0-or-later
// The game's pictures: each is in the resources at the size its window expects,
// sprites are see-through around their shape, every pressed look or highlight
// lines up with the picture beneath it, and a damaged JPEG ends in a readable
// error instead of a crash or a grey picture.

#include "jpeg_loader.h"
#include "ladder_text.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QPoint>

#include <algorithm>
#include <cstdlib>

namespace {

struct Expected
{
    const char *file;
    int width;
    int height;
};

// Sizes as the windows lay the pictures out.
constexpr Expected Pictures[] = {
    {"Main.jpg", 800, 600},
    {"HighlightA.jpg", 368, 48}, {"HighlightB.jpg", 368, 48}, {"HighlightC.jpg", 368, 48}, {"HighlightD.jpg", 368, 48},
    {"RightA.jpg", 368, 48}, {"RightB.jpg", 368, 48}, {"RightC.jpg", 368, 48}, {"RightD.jpg", 368, 48},
    {"Menu.jpg", 255, 600},
    {"NewGameDown.jpg", 209, 25}, {"NewNameDown.jpg", 209, 25},
    {"AboutDown.bmp", 33, 25}, {"CloseDown.bmp", 33, 25},
    {"NONE.bmp", 1, 1}, {"YELLOW.bmp", 17, 23}, {"GREEN.bmp", 17, 23}, {"RED.bmp", 17, 23},
    {"NOCLICK.bmp", 56, 39},
    {"Telephone.jpg", 576, 228}, {"Key.jpg", 51, 35},
    {"Audience.jpg", 205, 280},
    {"NewName.jpg", 459, 183}, {"NameUp.bmp", 25, 35}, {"NameDown.bmp", 25, 35},
    {"BaseUp.bmp", 30, 12}, {"BaseDown.bmp", 30, 12}, {"NewNameOk.jpg", 51, 35},
    {"Top5.jpg", 442, 235}, {"Top5Ok.jpg", 51, 35},
    {"About.jpg", 290, 223}, {"AboutOk.jpg", 36, 19}, {"AboutPages.jpg", 246, 375},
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
    QFile f(QStringLiteral(":/pictures/") + QString::fromLatin1(file));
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

TEST(Pictures, JpegFilesAreRealJpegs)
{
    // The windows decode ".jpg" with libjpeg only; a file written in another
    // format under that name would fail at run time.
    for (const Expected &picture : Pictures) {
        if (!QByteArray(picture.file).endsWith(".jpg"))
            continue;
        SCOPED_TRACE(picture.file);
        EXPECT_TRUE(ResourceBytes(picture.file).startsWith("\xFF\xD8\xFF"));
    }
}

TEST(Pictures, ABareNameIsTheNamedBitmap)
{
    const PictureResult bare = LoadPicture(QStringLiteral("YELLOW"));
    ASSERT_TRUE(bare) << qPrintable(bare.Error);
    EXPECT_EQ(bare.Image, LoadPicture(QStringLiteral("YELLOW.bmp")).Image);
}

TEST(Pictures, AnUnknownNameIsReportedByName)
{
    const PictureResult result = LoadPicture(QStringLiteral("Nowhere.jpg"));
    EXPECT_FALSE(result);
    EXPECT_TRUE(result.Image.isNull());
    EXPECT_TRUE(result.Error.contains(QStringLiteral("'Nowhere.jpg'"))) << qPrintable(result.Error);
}

// Sprites are drawn transparently: the bottom-left pixel's colour is see-through.
TEST(Pictures, SpritesAreSeeThroughAroundTheirShape)
{
    const QImage none = Load("NONE.bmp");
    ASSERT_EQ(none.size(), QSize(1, 1));

    for (const char *file : {"YELLOW.bmp", "GREEN.bmp", "RED.bmp", "NOCLICK.bmp"}) {
        SCOPED_TRACE(file);
        const QImage sprite = Load(file);
        const QRgb key = sprite.pixel(0, sprite.height() - 1);
        EXPECT_EQ(sprite.pixel(0, 0), key);
        EXPECT_EQ(sprite.pixel(sprite.width() - 1, 0), key);
        EXPECT_EQ(sprite.pixel(sprite.width() - 1, sprite.height() - 1), key);
        EXPECT_NE(sprite.pixel(sprite.width() / 2, sprite.height() / 2), key);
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
    {"HighlightA.jpg", "Main.jpg", {31, 465}}, {"HighlightB.jpg", "Main.jpg", {401, 465}},
    {"HighlightC.jpg", "Main.jpg", {31, 517}}, {"HighlightD.jpg", "Main.jpg", {401, 517}},
    {"RightA.jpg", "Main.jpg", {31, 465}},     {"RightB.jpg", "Main.jpg", {401, 465}},
    {"RightC.jpg", "Main.jpg", {31, 517}},     {"RightD.jpg", "Main.jpg", {401, 517}},
    {"NewGameDown.jpg", "Menu.jpg", {24, 51}}, {"NewNameDown.jpg", "Menu.jpg", {24, 87}},
    {"AboutDown.bmp", "Menu.jpg", {183, 2}},   {"CloseDown.bmp", "Menu.jpg", {216, 2}},
    {"Key.jpg", "Telephone.jpg", {10, 42}},    {"Key.jpg", "Telephone.jpg", {64, 42}},
    {"Key.jpg", "Telephone.jpg", {118, 42}},   {"Key.jpg", "Telephone.jpg", {10, 79}},
    {"Key.jpg", "Telephone.jpg", {64, 79}},    {"Key.jpg", "Telephone.jpg", {118, 79}},
    {"Key.jpg", "Telephone.jpg", {10, 116}},   {"Key.jpg", "Telephone.jpg", {64, 116}},
    {"Key.jpg", "Telephone.jpg", {118, 116}},  {"Key.jpg", "Telephone.jpg", {10, 153}},
    {"Key.jpg", "Telephone.jpg", {64, 153}},   {"Key.jpg", "Telephone.jpg", {118, 153}},
    {"NameUp.bmp", "NewName.jpg", {348, 56}},  {"NameDown.bmp", "NewName.jpg", {348, 93}},
    {"BaseUp.bmp", "NewName.jpg", {277, 142}}, {"BaseDown.bmp", "NewName.jpg", {277, 155}},
    {"NewNameOk.jpg", "NewName.jpg", {351, 137}},
    {"Top5Ok.jpg", "Top5.jpg", {196, 192}},
    {"AboutOk.jpg", "About.jpg", {130, 195}},
};

TEST(Pictures, PressedLooksLineUpWithTheirBackground)
{
    // JPEG coding moves a pixel by a few levels; a misplaced or mismatched crop
    // is off by far more.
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

TEST(JpegLoader, DecodesColoursInTheirChannels)
{
    QImage original(64, 32, QImage::Format_RGB32);
    original.fill(QColor(220, 30, 40));
    for (int y = 0; y < 32; ++y)
        for (int x = 32; x < 64; ++x)
            original.setPixel(x, y, qRgb(20, 40, 230));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(original.save(&buffer, "JPG", 95));

    const PictureResult result = DecodeJpeg(bytes, QStringLiteral("Sample.jpg"));
    ASSERT_TRUE(result) << qPrintable(result.Error);
    EXPECT_EQ(result.Image.size(), QSize(64, 32));
    EXPECT_LE(Distance(result.Image.pixel(8, 16), qRgb(220, 30, 40)), 8);
    EXPECT_LE(Distance(result.Image.pixel(56, 16), qRgb(20, 40, 230)), 8);
}

TEST(JpegLoader, DamagedDataGivesAReadableErrorNamingThePicture)
{
    const QByteArray whole = ResourceBytes("Main.jpg");
    ASSERT_GT(whole.size(), 1000);
    const struct
    {
        const char *what;
        QByteArray bytes;
        const char *reason; // part of libjpeg's own words
    } cases[] = {
        {"no bytes", QByteArray(), "Empty input file"},
        {"a PNG file", QByteArray::fromHex("89504e470d0a1a0a0000000d49484452"), "Not a JPEG file: starts with 0x89 0x50"},
        {"cut in the header", whole.left(40), "Premature end of JPEG file"},
        {"cut in the picture data", whole.left(whole.size() / 2), "Premature end of JPEG file"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const PictureResult result = DecodeJpeg(c.bytes, QStringLiteral("Main.jpg"));
        EXPECT_FALSE(result);
        EXPECT_TRUE(result.Image.isNull());
        EXPECT_TRUE(result.Error.startsWith(QStringLiteral("cannot decode picture 'Main.jpg': "))) << qPrintable(result.Error);
        EXPECT_TRUE(result.Error.contains(QString::fromLatin1(c.reason))) << qPrintable(result.Error);
    }
}

TEST(JpegLoader, RecoversForTheNextPictureAfterAFailure)
{
    EXPECT_FALSE(DecodeJpeg(QByteArray("not a picture"), QStringLiteral("Broken.jpg")));
    const PictureResult good = DecodeJpeg(ResourceBytes("Key.jpg"), QStringLiteral("Key.jpg"));
    EXPECT_TRUE(good) << qPrintable(good.Error);
    EXPECT_EQ(good.Image.size(), QSize(51, 35));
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
