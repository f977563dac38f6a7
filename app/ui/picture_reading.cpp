/*
 * Reads pictures through a QImageReader, with a longer path for one-bit pictures that are to be
 * reduced. fromBytes() wraps the bytes in a buffer, lets useFormatOfContent() choose the decoder,
 * then reads at full size.
 */
#include "picture_reading.h"

#include "documents/picture_content.h"

#include <QBuffer>
#include <QImageReader>

namespace PictureReading {

QImage read(QImageReader &reader, QSize size)
{
    const QImage::Format stored = reader.imageFormat();
    if (!size.isValid() || (stored != QImage::Format_Mono && stored != QImage::Format_MonoLSB)) {
        if (size.isValid())
            reader.setScaledSize(size);
        return reader.read();
    }
    // The reader turns the picture after decoding, while `size` is for the unturned one. For a
    // quarter turn, 100 x 200 therefore becomes a target of 200 x 100.
    const bool turned = reader.autoTransform() && (reader.transformation() & QImageIOHandler::TransformationRotate90);
    QImage image = reader.read();
    if (image.isNull())
        return image;
    // A size with a zero side still counts as valid, so each side is raised to one pixel.
    const QSize target = (turned ? size.transposed() : size).expandedTo({1, 1});
    // For a 300 x 400 target, a 3000 x 4000 scan drops to 600 x 800 before it grows to four bytes
    // a pixel: about 2 MB instead of 48.
    if (image.width() > 2 * target.width() || image.height() > 2 * target.height())
        image = image.scaled(std::min(image.width(), 2 * target.width()), std::min(image.height(), 2 * target.height()),
                             Qt::IgnoreAspectRatio, Qt::FastTransformation);
    image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    return image.size() == target ? image : image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void useFormatOfContent(QImageReader &reader)
{
    QIODevice *device = reader.device();
    if (!device || (!device->isOpen() && !device->open(QIODevice::ReadOnly)))
        return;
    // Peeking leaves the device's position alone, so the decoder still starts at the first byte.
    const QByteArray format = PictureContent::readerFormatOf(PictureContent::kindOf(device->peek(12)));
    if (format.isEmpty())
        return;
    reader.setFormat(format);
    reader.setAutoDetectImageFormat(false);
}

QImage fromBytes(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    useFormatOfContent(reader);
    return reader.read();
}

} // namespace PictureReading
