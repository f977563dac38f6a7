#pragma once
#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QImageWriter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

// Pictures in the shapes files come in, for the readers' tests.
namespace TestPictures {

enum class Depth {
    OneBit,    // two colours in one bit a pixel, as PNG tools save a two-colour picture
    Palette,   // eight-bit palette
    FullColour // 32 bits
};

// `left` on the left half, `right` on the right half.
inline QImage halves(QSize size, QColor left, QColor right, Depth depth)
{
    QImage image(size, depth == Depth::FullColour ? QImage::Format_RGB32
                       : depth == Depth::Palette  ? QImage::Format_Indexed8
                                                  : QImage::Format_Mono);
    if (depth == Depth::FullColour) {
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                image.setPixel(x, y, (x < size.width() / 2 ? left : right).rgb());
        return image;
    }
    image.setColorTable({left.rgb(), right.rgb()});
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, x < size.width() / 2 ? 0 : 1);
    return image;
}

// The picture as a file of that format holds it ("png", "jpeg" ...).
inline QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(image);
    return bytes;
}

inline QByteArray png(const QImage &image)
{
    return encoded(image, "png");
}

// Within a few steps of the colour, as smooth scaling leaves it.
inline bool near(QRgb seen, QColor wanted, int steps = 8)
{
    return qAbs(qRed(seen) - wanted.red()) <= steps && qAbs(qGreen(seen) - wanted.green()) <= steps
        && qAbs(qBlue(seen) - wanted.blue()) <= steps;
}

// What the window shows now (its backing store, painted piece by piece as
// things changed), against a whole new render of it: how many pixels differ,
// or -1 when there is no picture to compare.
inline int pixelsUnlikeANewRender(QWidget &window)
{
    QCoreApplication::processEvents();
    const QImage onScreen = QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage rendered = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (onScreen.size() != rendered.size() || onScreen.isNull())
        return -1;
    int differing = 0;
    for (int y = 0; y < onScreen.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(onScreen.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(rendered.constScanLine(y));
        for (int x = 0; x < onScreen.width(); ++x)
            differing += a[x] != b[x];
    }
    return differing;
}

} // namespace TestPictures
