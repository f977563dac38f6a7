#include "tour.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QWidget>
#include <QTest>

void tourSnapshot(QWidget &widget, const QString &name)
{
    const QString build = qEnvironmentVariable("TESSA_BUILD_DIR", QDir::currentPath());
    const QString dir = build + QStringLiteral("/screen-tour");
    QDir().mkpath(dir);
    QCoreApplication::processEvents();
    const QImage image = widget.grab().toImage();
    QVERIFY2(!image.isNull(), qPrintable(name));
    int differing = 0;
    const QRgb corner = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            differing += image.pixel(x, y) != corner;
    QVERIFY2(differing > 50, qPrintable(name + QStringLiteral(" looks blank")));
    const QString file = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    // zlib's fastest level: the default one took most of a tour's time for
    // files a fifth smaller.
    QImageWriter writer(file, "png");
    writer.setCompression(11);
    QVERIFY2(writer.write(image), qPrintable(file + QStringLiteral(": ") + writer.errorString()));
}
