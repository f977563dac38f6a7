#pragma once
// Two grabs of a window compared row by row: where a message painted over
// the page, and what lies there.
#include <QImage>
#include <QString>
#include <QWidget>
#include <cstring>

namespace PaintedRows {

// The first pixel row from `top` up to `bottom` that differs, or -1.
inline int firstChange(const QImage &a, const QImage &b, int top, int bottom)
{
    for (int y = qMax(top, 0); y < qMin(bottom, qMin(a.height(), b.height())); ++y)
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), size_t(a.bytesPerLine())) != 0)
            return y;
    return -1;
}

// The first named widget met along row `y` of the window, for a failure's words.
inline QString namedAt(QWidget *window, int y)
{
    for (int x = 0; x < window->width(); x += 8)
        if (QWidget *w = window->childAt(x, y); w && !w->objectName().isEmpty())
            return w->objectName() + QStringLiteral(" (") + QLatin1String(w->metaObject()->className()) + QLatin1Char(')');
    return QStringLiteral("nothing named");
}

} // namespace PaintedRows
