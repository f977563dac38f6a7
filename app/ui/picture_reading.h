#pragma once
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

} // namespace PictureReading
