#include "png_writer.h"

#include <QImage>

#include <png.h>

#include <vector>

namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<QByteArray *>(png_get_io_ptr(png))->append(reinterpret_cast<const char *>(data), qsizetype(length));
}

void flushNothing(png_structp) {}

// libpng reports errors by jumping back here: nothing with a destructor
// lives in this frame.
bool writeRows(png_structp png, png_infop info, QByteArray *out, const QImage &picture, png_bytep *rows)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, out, appendBytes, flushNothing);
    const bool alpha = picture.hasAlphaChannel();
    png_set_IHDR(png, info, png_uint_32(picture.width()), png_uint_32(picture.height()), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (picture.dotsPerMeterX() > 0 && picture.dotsPerMeterY() > 0)
        png_set_pHYs(png, info, png_uint_32(picture.dotsPerMeterX()), png_uint_32(picture.dotsPerMeterY()), PNG_RESOLUTION_METER);
    // Rows as they are: flat paper and screens are long runs that zlib's fast
    // level finds by itself; filtering against the row above made the files
    // larger and cost a pass over every row.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    return true;
}

} // namespace

QByteArray PngWriter::encode(const QImage &image)
{
    if (image.isNull())
        return {};
    // Rows in the file's own layout: Qt's conversion to three bytes a pixel
    // is quicker than libpng dropping a filler byte from each.
    const QImage picture =
        image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    std::vector<png_bytep> rows(size_t(picture.height()));
    for (int y = 0; y < picture.height(); ++y)
        rows[size_t(y)] = const_cast<png_bytep>(picture.constScanLine(y));
    QByteArray out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool written = info && writeRows(png, info, &out, picture, rows.data());
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return written ? out : QByteArray();
}
