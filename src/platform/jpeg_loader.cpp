// SPDX-License-Identifier: GPL-3.0-or-later
#include "jpeg_loader.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

namespace {

struct ErrorManager
{
    jpeg_error_mgr Base; // first, so that libjpeg's pointer is also ours
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
};

// libjpeg must not return to its caller after a fatal error; we leave through
// longjmp back into RunDecode.
void FailDecode(j_common_ptr info)
{
    auto *errors = reinterpret_cast<ErrorManager *>(info->err);
    errors->Base.format_message(info, errors->Message);
    std::longjmp(errors->Jump, 1);
}

// Warnings (negative levels) are how libjpeg reports a truncated or corrupt
// stream it can still "finish" with grey; for a picture of ours that is a failure.
// Trace messages (levels 0 and up) are dropped.
void OnMessage(j_common_ptr info, int level)
{
    if (level < 0)
        FailDecode(info);
}

struct DecodeJob
{
    jpeg_decompress_struct Info;
    ErrorManager Errors;
    const unsigned char *Data = nullptr;
    unsigned long Size = 0;
    QImage Image;
};

// The libjpeg calls. A failure inside them comes back here through longjmp, so
// this frame keeps nothing with a destructor and changes no local after setjmp:
// all state lives in *job.
bool RunDecode(DecodeJob *job)
{
    if (setjmp(job->Errors.Jump))
        return false;
    jpeg_create_decompress(&job->Info);
    jpeg_mem_src(&job->Info, job->Data, job->Size);
    jpeg_read_header(&job->Info, TRUE);
    job->Info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&job->Info);
    job->Image = QImage(int(job->Info.output_width), int(job->Info.output_height), QImage::Format_RGB888);
    if (job->Image.isNull()) {
        std::snprintf(job->Errors.Message, sizeof job->Errors.Message, "not enough memory for %u x %u pixels",
                      job->Info.output_width, job->Info.output_height);
        return false;
    }
    while (job->Info.output_scanline < job->Info.output_height) {
        JSAMPROW row = job->Image.scanLine(int(job->Info.output_scanline));
        jpeg_read_scanlines(&job->Info, &row, 1);
    }
    jpeg_finish_decompress(&job->Info);
    return true;
}

PictureResult Failure(const QString &name, const QString &reason)
{
    return {QImage(), QStringLiteral("cannot decode picture '%1': %2").arg(name, reason)};
}

} // namespace

PictureResult DecodeJpeg(QByteArrayView bytes, const QString &name)
{
    DecodeJob job;
    std::memset(&job.Info, 0, sizeof job.Info);
    std::memset(&job.Errors, 0, sizeof job.Errors);
    job.Info.err = jpeg_std_error(&job.Errors.Base);
    job.Errors.Base.error_exit = FailDecode;
    job.Errors.Base.emit_message = OnMessage;
    job.Data = reinterpret_cast<const unsigned char *>(bytes.data());
    job.Size = static_cast<unsigned long>(bytes.size());

    const bool ok = RunDecode(&job);
    jpeg_destroy_decompress(&job.Info);
    if (!ok)
        return Failure(name, QString::fromLatin1(job.Errors.Message));
    return {job.Image.convertToFormat(QImage::Format_RGB32), QString()};
}

namespace {
QString FileOf(const QString &name)
{
    return QFileInfo(name).suffix().isEmpty() ? name + QStringLiteral(".bmp") : name;
}
PictureResult ScaledPicture(const QString &file, qreal scale);
} // namespace

PictureResult LoadPicture(const QString &name, qreal scale)
{
    // Pictures several elements show (the phone's keys, the ladder marks) are
    // made once per scale; only the latest scale is kept.
    static qreal cachedScale = 0;
    static QHash<QString, QImage> cache;
    if (scale != cachedScale) {
        cache.clear();
        cachedScale = scale;
    }
    const QString file = FileOf(name);
    if (const auto it = cache.constFind(file); it != cache.constEnd())
        return {*it, QString()};

    // Up to the design size the stored pictures serve; above it they are
    // painted for the scale by the same code that drew the stored ones.
    PictureResult result = scale <= 1 ? LoadPicture(name) : ScaledPicture(file, scale);
    if (result)
        cache.insert(file, result.Image);
    return result;
}

namespace {
// The stored sets: the design size and 2, 3 and 4 times it.
constexpr int LargestStoredScale = 4;

PictureResult StoredPicture(const QString &file, int set)
{
    const QString path = set == 1 ? QStringLiteral(":/pictures/") + file
                                  : QStringLiteral(":/pictures@%1x/").arg(set) + file;
    QFile resource(path);
    if (!resource.open(QIODevice::ReadOnly))
        return {QImage(), QStringLiteral("picture '%1' is not among the game's pictures").arg(file)};
    const QByteArray bytes = resource.readAll();
    if (file.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive))
        return DecodeJpeg(bytes, file);
    QImage image;
    if (!image.loadFromData(bytes, "BMP"))
        return Failure(file, QStringLiteral("not a readable bitmap"));
    return {image, QString()};
}

// The picture from the smallest stored set at least as large as scale, brought
// down to scale (it then meets the screen pixel for pixel and holds no more
// memory than it shows), with scale as its device pixel ratio.
PictureResult ScaledPicture(const QString &file, qreal scale)
{
    const int set = std::min(LargestStoredScale, int(std::ceil(scale - 0.01)));
    PictureResult result = StoredPicture(file, set);
    if (!result)
        return result;
    QImage &image = result.Image;
    const qreal factor = scale / set;
    if (factor < 0.99) {
        const QSize size(std::max(1, qRound(image.width() * factor)), std::max(1, qRound(image.height() * factor)));
        // Bitmaps keep their see-through colour exact: no blending of it.
        const Qt::TransformationMode mode =
            file.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive) ? Qt::FastTransformation : Qt::SmoothTransformation;
        image = image.scaled(size, Qt::IgnoreAspectRatio, mode);
        image.setDevicePixelRatio(scale);
    } else {
        image.setDevicePixelRatio(set);
    }
    return result;
}
} // namespace

PictureResult LoadPicture(const QString &name)
{
    return StoredPicture(FileOf(name), 1);
}
