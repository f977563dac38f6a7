#pragma once
#include <QByteArray>
#include <QImage>
#include <QSize>

class QImageReader;

namespace PictureReading {

// Reads the reader's picture at `size` (in the picture's stored orientation,
// as QImageReader::setScaledSize takes it; an invalid size reads it whole).
// Every reduced picture is read through here: Qt reduces a one-bit picture
// (a two-colour PNG, a scanned page) by dithering it to black and white,
// whatever its two colours were, so such a picture is read whole (an eighth
// of a byte a pixel), reduced to twice the size by nearest pixels, and
// finished smoothly in full colour.
QImage read(QImageReader &reader, QSize size = QSize());

// Has the reader use the one decoder its picture's first bytes name, where
// they are a PNG's, a JPEG's, a GIF's or a WebP's (called before anything
// else is asked of it). Left to find the format, or told one alone, Qt loads
// every image plugin it has, with their libraries, to ask each of them.
// Other pictures are still recognised as Qt would.
void useFormatOfContent(QImageReader &reader);

// A picture from bytes (a server's answer), read as above.
QImage fromBytes(const QByteArray &bytes);

} // namespace PictureReading
