#pragma once
#include <QByteArray>

class QImage;

// A picture as PNG bytes, written with no row filter and fast compression:
// what Qt's writer makes costs several times more, nearly all of it trying
// every filter on every row. The same pixels either way.
namespace PngWriter {
// Empty when the picture cannot be written.
QByteArray encode(const QImage &image);
} // namespace PngWriter
