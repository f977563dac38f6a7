#pragma once
// What the screen shows of a window's parts, read back from the screen itself
// (QScreen::grabWindow: the offscreen platform's backing store, or the X
// server's pixels under a display), not from the widgets' state: a part is
// judged as drawn as a person sees it.
#include <QAbstractScrollArea>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <array>
#include <optional>

namespace BenchScreen {

// How many of a part's pixels have each luminance (0 to 255).
using Shades = std::array<int, 256>;

// The part `inWindow` of `window` as the screen shows it now; none when the
// window has no screen or the part is empty.
inline std::optional<QImage> shown(QWidget *window, const QRect &inWindow)
{
    QWindow *handle = window->windowHandle();
    if (!handle || !handle->screen() || inWindow.isEmpty())
        return std::nullopt;
    const QPixmap grabbed = handle->screen()->grabWindow(window->winId(), inWindow.x(), inWindow.y(), inWindow.width(),
                                                         inWindow.height());
    if (grabbed.isNull())
        return std::nullopt;
    return grabbed.toImage().convertToFormat(QImage::Format_RGB32);
}

// A part as shown, in grey, at half its size (each pixel the mean of four).
inline std::optional<QImage> greyOf(QWidget *window, const QRect &inWindow)
{
    const std::optional<QImage> image = shown(window, inWindow);
    if (!image || image->width() < 2 || image->height() < 2)
        return std::nullopt;
    QImage grey(image->width() / 2, image->height() / 2, QImage::Format_Grayscale8);
    for (int y = 0; y < grey.height(); ++y) {
        const QRgb *a = reinterpret_cast<const QRgb *>(image->constScanLine(2 * y));
        const QRgb *b = reinterpret_cast<const QRgb *>(image->constScanLine(2 * y + 1));
        uchar *out = grey.scanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            out[x] = uchar((qGray(a[2 * x]) + qGray(a[2 * x + 1]) + qGray(b[2 * x]) + qGray(b[2 * x + 1]) + 2) / 4);
    }
    return grey;
}

// How many pixels of a grey part have each shade.
inline Shades shadesOf(const QImage &grey)
{
    Shades shades{};
    for (int y = 0; y < grey.height(); ++y) {
        const uchar *line = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            ++shades[line[x]];
    }
    return shades;
}

// Where `part` of `widget` is in its window, when the widget is shown and
// the part lies wholly within what `scroll` shows (none: not on screen).
inline std::optional<QRect> inView(QWidget *widget, const QRect &part, QAbstractScrollArea *scroll)
{
    if (!widget->isVisible() || !scroll || !scroll->isVisible())
        return std::nullopt;
    QWidget *window = widget->window();
    const QRect at(widget->mapTo(window, part.topLeft()), part.size());
    const QRect view(scroll->viewport()->mapTo(window, QPoint(0, 0)), scroll->viewport()->size());
    if (!view.contains(at))
        return std::nullopt;
    return at;
}

// The ink of a part once settled: the luminance half way between its
// background (its commonest shade) and its darkest text (the shade below
// which one pixel in a hundred lies), and how many pixels are darker.
struct Ink
{
    int threshold = 0;
    int pixels = 0;
};
inline Ink inkOf(const Shades &settled)
{
    int total = 0, commonest = 0;
    for (int i = 0; i < 256; ++i) {
        total += settled[i];
        if (settled[i] > settled[commonest])
            commonest = i;
    }
    int darkest = 0;
    for (int seen = 0; darkest < 255 && (seen += settled[darkest]) < total / 100;)
        ++darkest;
    Ink ink;
    ink.threshold = (commonest + darkest) / 2;
    for (int i = 0; i < ink.threshold; ++i)
        ink.pixels += settled[i];
    return ink;
}

// Pixels darker than `threshold`.
inline int darkerThan(const Shades &shades, int threshold)
{
    int n = 0;
    for (int i = 0; i < threshold; ++i)
        n += shades[i];
    return n;
}

} // namespace BenchScreen
