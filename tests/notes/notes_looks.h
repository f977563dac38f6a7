#pragma once
// What the notes screens draw, read from their pixels: a message bar's
// ground and its mark before the words, a mark's ink.
#include "app_harness.h"
#include "business_kind_metatype.h"

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QTest>

namespace NotesLooks {

// A table of kinds, `column` true for the library alone: what it draws its
// own way against the others, which keep theirs.
inline void libraryAlone(const char *column, std::initializer_list<BusinessKind> others = {BusinessKind::Gym})
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<bool>(column);
    QTest::newRow("library") << BusinessKind::Library << true;
    for (BusinessKind kind : others)
        QTest::newRow(qPrintable(BusinessKinds::category(kind))) << kind << false;
}

inline bool near(const QColor &a, const QColor &b, int by = 24)
{
    return qAbs(a.red() - b.red()) < by && qAbs(a.green() - b.green()) < by && qAbs(a.blue() - b.blue()) < by;
}

// Whether the picture holds a pixel of about this colour.
inline bool hasInk(const QImage &picture, const QColor &ink, QRect within = {})
{
    const QRect area = within.isNull() ? picture.rect() : within.intersected(picture.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (near(picture.pixelColor(x, y), ink))
                return true;
    return false;
}

// The darkest grey a picture holds over white (0 black, 255 white).
inline int darkestGrey(const QImage &picture)
{
    int darkest = 255;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            darkest = qMin(darkest, (qGray(p) * qAlpha(p) + 255 * (255 - qAlpha(p))) / 255);
        }
    return darkest;
}

// The message bar with this text on show in the harness's window, drawn.
inline QImage snackPicture(const AppHarness &app, const QString &text)
{
    for (QLabel *bar : app.window()->findChildren<QLabel *>(QStringLiteral("snackBar"), Qt::FindDirectChildrenOnly))
        if (bar->isVisible() && bar->text() == text)
            return bar->grab().toImage();
    return {};
}

// The bar's ground, beside its words at the right end.
inline QColor snackGround(const QImage &bar)
{
    return bar.pixelColor(bar.width() - 6, bar.height() / 2);
}

// Whether a white drawing (words or a mark) touches this part of the bar:
// a pixel well lighter than the bar's ground.
inline bool drawnOn(const QImage &bar, const QRect &part)
{
    const int ground = qGray(snackGround(bar).rgb());
    const QRect area = part.intersected(bar.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(bar.pixel(x, y)) > ground + 50)
                return true;
    return false;
}

// A mark stands at the bar's start with a clear gap before the words
// (words alone start where the mark would be and run on through the gap).
inline bool snackHasMark(const QImage &bar)
{
    const int middle = bar.height() / 2;
    return drawnOn(bar, QRect(18, middle - 10, 20, 20)) && !drawnOn(bar, QRect(39, 2, 8, bar.height() - 4));
}

} // namespace NotesLooks
