// SPDX-License-Identifier: GPL-3.0-or-later
#include "png_scaler.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// The whole file in memory, handed to libpng as its read source; Position is the next byte not yet
// read.
struct ByteSource
{
    const uchar *Data;
    size_t Size;
    size_t Position = 0;
};

void ReadBytes(png_structp png, png_bytep out, png_size_t count)
{
    auto *source = static_cast<ByteSource *>(png_get_io_ptr(png));
    // Compared against what is left, rather than adding count to Position, so the sum cannot wrap.
    // png_error goes through Fail and never returns.
    if (count > source->Size - source->Position)
        png_error(png, "truncated");
    std::memcpy(out, source->Data + source->Position, count);
    source->Position += count;
}

// libpng warnings are dropped; only errors end a decode.
void Ignore(png_structp, png_const_charp) {}

// A damaged file ends the decode quietly: the caller reports it.
[[noreturn]] void Fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// What each output pixel takes from the input along one axis: the input
// pixels it covers, each with the part of it covered (in 1/256ths).
struct Span
{
    int First = 0;
    std::vector<uint32_t> Weights;
    uint32_t Sum = 0;
};

// Example: input 5, output 2 gives step 2.5. Output 0 covers pixels 0, 1 and half of 2, with
// weights 256, 256, 128 and Sum 640. Output 1 covers half of 2, then 3 and 4, with weights 128,
// 256, 256. Weights are rounded, so Sum can differ from one output pixel to the next; Emit divides
// by each pixel's own Sum.
std::vector<Span> Spans(int input, int output)
{
    std::vector<Span> spans(output);
    const double step = double(input) / output;
    for (int o = 0; o < output; ++o) {
        const double from = o * step, to = std::min(double(input), (o + 1) * step);
        Span &span = spans[o];
        span.First = int(std::floor(from));
        for (int i = span.First; i < to; ++i) {
            const double covered = std::min(to, i + 1.0) - std::max(from, double(i));
            const auto weight = uint32_t(std::lround(covered * 256));
            span.Weights.push_back(weight);
            span.Sum += weight;
        }
    }
    return spans;
}

// The state of one decode, on the heap: the error return of the PNG library
// jumps over the frames between it and the decode, never over this.
struct Decode
{
    std::vector<uchar> Row;           // one row of the file, BGRA
    std::vector<uint32_t> Across;     // that row brought to the output width
    // Sums[0] collects output row y and Sums[1] the start of y + 1, because an input row can
    // straddle the border between them. RowWeight holds each one's total vertical weight.
    std::vector<uint32_t> Sums[2];    // the output row being summed and the next
    uint32_t RowWeight[2] = {0, 0};
    std::vector<Span> Columns;
    QImage Result;
    // Cleared by Emit as soon as any written pixel has alpha below 255.
    bool Opaque = true;
};

// Rounds c × a / 255 without a division. For c 255 and a 128, (32640 + 128) × 257 >> 16 gives 128;
// for c and a both 255 it gives 255.
inline uint32_t Premultiplied(uint32_t c, uint32_t a)
{
    return ((c * a + 128) * 257) >> 16;
}

// Writes the finished output row y from its sums.
void Emit(Decode &d, const std::vector<uint32_t> &sums, uint32_t rowWeight, int y)
{
    auto *out = reinterpret_cast<uint32_t *>(d.Result.scanLine(y));
    const int width = d.Result.width();
    for (int x = 0; x < width; ++x) {
        // Each sum carries both a column weight and a row weight, so dividing by their product
        // gives back a 0–255 average.
        const float scale = 1.0f / (float(d.Columns[x].Sum) * float(rowWeight));
        const uint32_t *s = &sums[size_t(x) * 4];
        const auto channel = [scale](uint32_t v) { return std::min(255u, uint32_t(float(v) * scale + 0.5f)); };
        const uint32_t b = channel(s[0]), g = channel(s[1]), r = channel(s[2]), a = channel(s[3]);
        // Rounding can leave a colour channel a step above alpha. Raising alpha to the largest
        // channel keeps the premultiplied rule that Qt's painting relies on.
        const uint32_t clampedA = std::max({a, r, g, b}); // premultiplied colour never exceeds alpha
        if (clampedA != 255)
            d.Opaque = false;
        out[x] = (clampedA << 24) | (r << 16) | (g << 8) | b;
    }
}

} // namespace

QImage DecodePngScaled(const QByteArray &bytes, qreal factor)
{
    // Written so that NaN fails as well.
    if (!(factor > 0 && factor <= 1))
        return {};
    // Fail turns every libpng error into a jump back to the setjmp below.
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Ignore);
    if (!png)
        return {};
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return {};
    }
    ByteSource source{reinterpret_cast<const uchar *>(bytes.constData()), size_t(bytes.size())};
    // Made before setjmp, in this frame, so the early return after a jump still destroys it.
    const auto state = std::make_unique<Decode>();
    // Non-zero only when Fail has jumped back. Every read error after this point ends here and
    // frees libpng's structures.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return {};
    }
    Decode &d = *state;
    png_set_read_fn(png, &source, ReadBytes);
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
    // Width 300 at factor 0.5 gives 150. Width 1 at factor 0.3 rounds to 0 and is raised to 1.
    const QSize size(std::max(1, int(std::lround(width * factor))), std::max(1, int(std::lround(height * factor))));
    // png_read_row of an interlaced file delivers passes, not final rows, so such files are
    // refused. An output larger than the input is refused too.
    if (interlace != PNG_INTERLACE_NONE || png_uint_32(size.width()) > width || png_uint_32(size.height()) > height) {
        png_destroy_read_struct(&png, &info, nullptr);
        return {};
    }
    // Whatever the file holds, rows of 8-bit blue, green, red, alpha.
    if (colour == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colour == PNG_COLOR_TYPE_GRAY && depth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (depth == 16)
        png_set_strip_16(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    // After these transforms every pixel is four bytes: blue, green, red, then alpha, with 0xff
    // filled in when the file has no alpha.
    png_set_bgr(png);
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    // A row that is not exactly four bytes a pixel means some layout was not normalised; it is
    // refused rather than misread.
    if (png_get_rowbytes(png, info) != size_t(width) * 4) {
        png_destroy_read_struct(&png, &info, nullptr);
        return {};
    }

    const int outWidth = size.width(), outHeight = size.height();
    // A null QImage here means its memory could not be allocated.
    d.Result = QImage(size, QImage::Format_ARGB32_Premultiplied);
    if (d.Result.isNull()) {
        png_destroy_read_struct(&png, &info, nullptr);
        return {};
    }
    d.Row.resize(size_t(width) * 4);
    d.Across.resize(size_t(outWidth) * 4);
    d.Sums[0].assign(size_t(outWidth) * 4, 0);
    d.Sums[1].assign(size_t(outWidth) * 4, 0);
    d.Columns = Spans(int(width), outWidth);

    const double rowStep = double(height) / outHeight;
    int y = 0; // the output row being summed
    for (png_uint_32 row = 0; row < height; ++row) {
        png_read_row(png, d.Row.data(), nullptr);
        // The row, premultiplied, brought across to the output width.
        const uchar *in = d.Row.data();
        // Horizontal pass: each output column sums its weighted input pixels. Colour is
        // premultiplied first so that transparent pixels add no colour.
        for (int x = 0; x < outWidth; ++x) {
            const Span &span = d.Columns[x];
            uint32_t b = 0, g = 0, r = 0, a = 0;
            const uchar *p = in + size_t(span.First) * 4;
            for (const uint32_t w : span.Weights) {
                const uint32_t alpha = p[3];
                // For opaque pixels premultiplying returns the value unchanged, so the call is
                // skipped.
                if (alpha == 255) {
                    b += p[0] * w, g += p[1] * w, r += p[2] * w;
                } else {
                    b += Premultiplied(p[0], alpha) * w, g += Premultiplied(p[1], alpha) * w,
                        r += Premultiplied(p[2], alpha) * w;
                }
                a += alpha * w;
                p += 4;
            }
            uint32_t *across = &d.Across[size_t(x) * 4];
            across[0] = b, across[1] = g, across[2] = r, across[3] = a;
        }
        // The part of this row in output row y, and the rest in the next.
        const double top = row, bottom = row + 1.0;
        // Example: height 5 into 2 rows gives rowStep 2.5. Rows 0 and 1 add 256 each to output row
        // 0. Row 2 adds 128 to row 0 and 128 to row 1, then row 0 is emitted with weight 640. Rows
        // 3 and 4 complete row 1 at bottom 5.
        const double end = std::min(double(height), (y + 1) * rowStep);
        const double inThis = std::min(bottom, end) - top;
        const auto thisWeight = uint32_t(std::lround(std::max(0.0, inThis) * 256));
        const auto nextWeight = uint32_t(std::lround(std::max(0.0, bottom - end) * 256));
        for (int k = 0; k < 2; ++k) {
            const uint32_t w = k == 0 ? thisWeight : nextWeight;
            if (w == 0)
                continue;
            std::vector<uint32_t> &sums = d.Sums[k];
            for (size_t i = 0; i < sums.size(); ++i)
                sums[i] += d.Across[i] * w;
            d.RowWeight[k] += w;
        }
        // The tolerance absorbs floating error in end. The y guard stops an emit beyond the last
        // output row.
        if (bottom >= end - 1e-9 && y < outHeight) {
            // The max avoids a division by zero in Emit.
            Emit(d, d.Sums[0], std::max(1u, d.RowWeight[0]), y);
            ++y;
            // The part of the next row already summed becomes the current one, and the spare
            // buffer is emptied for the row after it.
            std::swap(d.Sums[0], d.Sums[1]);
            std::fill(d.Sums[1].begin(), d.Sums[1].end(), 0);
            d.RowWeight[0] = d.RowWeight[1];
            d.RowWeight[1] = 0;
        }
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    // If fewer rows were emitted than planned, the image is incomplete and nothing is returned.
    if (y < outHeight)
        return {};
    if (d.Opaque)
        d.Result.reinterpretAsFormat(QImage::Format_RGB32);
    return std::move(d.Result);
}

QImage ForPainting(QImage image)
{
    // A null image or one already RGB32 needs nothing.
    if (image.isNull() || image.format() == QImage::Format_RGB32)
        return image;
    if (!image.hasAlphaChannel()) {
        image.convertTo(QImage::Format_RGB32);
        return image;
    }
    // The pixels are scanned after conversion. The first one that is not fully opaque ends the
    // scan and keeps the premultiplied format.
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const uint32_t *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] >> 24) != 255)
                return image;
        }
    }
    // Opaque premultiplied pixels are the same bits as RGB32 ones.
    image.reinterpretAsFormat(QImage::Format_RGB32);
    return image;
}
