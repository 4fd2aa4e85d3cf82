#include "pictures.h"

#include "art_kit.h"

#include <QBuffer>

QImage PaintPicture(const QString &file, qreal scale)
{
    const Art::ScaleScope scope(scale);
    const auto only = [&file](const QString &name) { return name == file; };
    std::vector<Picture> painted = PaintStagePictures(only);
    if (painted.empty())
        painted = PaintDialogPictures(only);
    return painted.empty() ? QImage() : painted.front().Image;
}

std::vector<Picture> PaintAllPictures()
{
    std::vector<Picture> pictures = PaintStagePictures();
    for (Picture &picture : PaintDialogPictures())
        pictures.push_back(std::move(picture));
    return pictures;
}

namespace {

bool IsJpeg(const Picture &picture)
{
    return picture.File.endsWith(QStringLiteral(".jpg"));
}

// Quality 92 keeps the thin gold lines and the dark gradients free of visible
// blocks at a few tens of kilobytes for the backdrop.
constexpr int JpegQuality = 92;

} // namespace

QImage AsStored(const Picture &picture)
{
    const QImage opaque = picture.Image.convertToFormat(QImage::Format_RGB32);
    if (!IsJpeg(picture))
        return opaque;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    opaque.save(&buffer, "JPG", JpegQuality);
    return QImage::fromData(bytes, "JPG").convertToFormat(QImage::Format_RGB32);
}

bool SavePicture(const Picture &picture, const QString &path)
{
    const QImage opaque = picture.Image.convertToFormat(QImage::Format_RGB32);
    return IsJpeg(picture) ? opaque.save(path, "JPG", JpegQuality) : opaque.save(path, "BMP");
}
