/*
 * Pictures a widget for the screen tour and saves it as a PNG, failing the running test if the
 * picture is null, nearly uniform or cannot be written. The image is checked before the file is
 * opened, so a blank one leaves an earlier picture untouched. The width lookup shares no state
 * with this.
 */
#include "tour.h"

#include "documents/png_writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QTest>

namespace {
QImage picture(QWidget &widget, TourPicture how)
{
    if (how == TourPicture::Shown && widget.isWindow() && widget.isVisible() && widget.windowHandle() && widget.screen()) {
        const QImage shown = widget.screen()->grabWindow(widget.winId()).toImage();
        // A null or wrongly sized grab falls through to rendering: at ratio 2, a 600x400 widget
        // must give 1200x800.
        if (!shown.isNull() && shown.size() == widget.size() * widget.devicePixelRatio())
            return shown;
    }
    return widget.grab().toImage();
}
} // namespace

void tourSnapshot(QWidget &widget, const QString &name, TourPicture how)
{
    const QString build = qEnvironmentVariable("TESSA_BUILD_DIR", QDir::currentPath());
    const QString dir = build + QStringLiteral("/screen-tour");
    QDir().mkpath(dir);
    QCoreApplication::processEvents();
    const QImage image = picture(widget, how);
    // A failed check returns from this function only; the calling test runs on.
    QVERIFY2(!image.isNull(), qPrintable(name));
    int differing = 0;
    const QRgb corner = image.pixel(0, 0);
    // Samples every seventh pixel each way: 70x70 gives 100 samples, 49x49 only 49, too few to
    // pass.
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            differing += image.pixel(x, y) != corner;
    QVERIFY2(differing > 50, qPrintable(name + QStringLiteral(" looks blank")));
    const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path + QStringLiteral(": ") + file.errorString()));
    const QByteArray png = PngWriter::encode(image);
    QVERIFY2(!png.isEmpty(), qPrintable(path));
    QVERIFY2(file.write(png) == png.size() && file.flush(), qPrintable(path + QStringLiteral(": ") + file.errorString()));
}

QString widerPageNotYetMended(const QString &screen, int width)
{
    // Screen (or route) names with the narrowest width each still widens.
    struct Wide
    {
        const char *screen;
        int upTo;
        const char *why;
    };
    // None now: every page keeps the width asked.
    static const QList<Wide> pages;
    // The limit is inclusive: with upTo 420, width 420 gives the reason, 421 an empty string.
    for (const Wide &w : pages)
        if (screen == QLatin1String(w.screen) && width <= w.upTo)
            return QString::fromLatin1(w.why);
    return {};
}
