// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture_loader.h"

#include "png_scaler.h"

#include <QFile>
#include <QHash>
#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace {

// The stored sets: the design size and 2, 3 and 4 times it.
constexpr int LargestStoredScale = 4;

QString StoredPath(const QString &name, int set)
{
    return (set == 1 ? QStringLiteral(":/pictures/") : QStringLiteral(":/pictures@%1x/").arg(set)) + name +
           QStringLiteral(".png");
}

PictureResult NotLoaded(const QString &name, const QString &why)
{
    return {QImage(), QStringLiteral("cannot load picture '%1': %2").arg(name, why)};
}

PictureResult StoredPicture(const QString &name, int set)
{
    QImageReader reader(StoredPath(name, set), "png");
    QImage image = reader.read();
    if (image.isNull()) {
        return NotLoaded(name, reader.error() == QImageReader::FileNotFoundError
                                   ? QStringLiteral("it is not among the game's pictures")
                                   : reader.errorString());
    }
    return {ForPainting(std::move(image)), QString()};
}

// The picture from the smallest stored set at least as large as scale, decoded
// straight down to scale (it then holds no more memory than it shows, and
// nothing larger is ever held), with scale as its device pixel ratio.
PictureResult ScaledPicture(const QString &name, qreal scale)
{
    const int set = std::min(LargestStoredScale, int(std::ceil(scale - 0.01)));
    const qreal factor = scale / set;
    if (factor >= 0.99) {
        PictureResult result = StoredPicture(name, set);
        result.Image.setDevicePixelRatio(set);
        return result;
    }
    QFile file(StoredPath(name, set));
    if (!file.open(QIODevice::ReadOnly))
        return NotLoaded(name, QStringLiteral("it is not among the game's pictures"));
    QImage image = DecodePngScaled(file.readAll(), factor);
    if (image.isNull())
        return NotLoaded(name, QStringLiteral("it is damaged"));
    image.setDevicePixelRatio(scale);
    return {image, QString()};
}

} // namespace

PictureResult LoadPicture(const QString &name)
{
    return StoredPicture(name, 1);
}

namespace {
// Pictures several elements show (the phone's keys, the ladder marks) are made
// once per scale and shared while an element shows them; only the latest scale
// is kept.
struct PictureCache
{
    qreal Scale = 0;
    QHash<QString, QImage> Pictures;
};

PictureCache &Cache()
{
    static PictureCache cache;
    return cache;
}
} // namespace

PictureResult LoadPicture(const QString &name, qreal scale)
{
    PictureCache &cache = Cache();
    if (scale != cache.Scale) {
        cache.Pictures.clear();
        cache.Scale = scale;
    }
    if (const auto it = cache.Pictures.constFind(name); it != cache.Pictures.constEnd())
        return {*it, QString()};
    PictureResult result = scale <= 1 ? LoadPicture(name) : ScaledPicture(name, scale);
    if (result)
        cache.Pictures.insert(name, result.Image);
    return result;
}

void ReleaseUnusedPictures()
{
    // A picture nobody else holds is the cache's copy alone.
    Cache().Pictures.removeIf([](const QHash<QString, QImage>::iterator &it) { return it.value().isDetached(); });
}
