// The demo's drawn files: a PNG keeps every pixel of its picture, whether
// it is written with a palette or not, and a file made for a key is made
// once in the process and handed out again after.

#include "demo/demo_rows.h"
#include "test_main.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <QUuid>

using namespace tessa::backend;

namespace {

QImage fewColours()
{
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(QColor(0xF5, 0xF7, 0xFA));
    QPainter p(&image);
    p.fillRect(QRect(0, 0, 120, 20), QColor(0x1A, 0x2A, 0x3A));
    p.setPen(QColor(0xB9, 0x1C, 0x1C));
    p.drawText(QRect(4, 24, 112, 50), Qt::AlignCenter, QStringLiteral("Receipt 12"));
    return image;
}

// Every pixel its own colour: far past what a palette holds.
QImage manyColours()
{
    QImage image(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            image.setPixel(x, y, qRgb(x * 4, y * 4, (x + y) % 256));
    return image;
}

QImage opaqueWithAlphaChannel()
{
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x43, 0xA0, 0x47));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(4, 4, 32, 32));
    return image;
}

QImage seeThrough()
{
    QImage image(30, 30, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.fillRect(QRect(5, 5, 20, 20), QColor(255, 0, 0, 128));
    return image;
}

}  // namespace

class DemoFilesTest : public QObject {
    Q_OBJECT
private slots:
    void pngKeepsEveryPixel_data()
    {
        QTest::addColumn<QImage>("image");
        QTest::addColumn<bool>("palette");
        QTest::newRow("few colours") << fewColours() << true;
        QTest::newRow("many colours") << manyColours() << false;
        QTest::newRow("opaque, with an alpha channel") << opaqueWithAlphaChannel() << true;
        QTest::newRow("see-through") << seeThrough() << false;
    }
    void pngKeepsEveryPixel()
    {
        QFETCH(QImage, image);
        QFETCH(bool, palette);
        const QByteArray png = DemoRows::pngOf(image);
        QVERIFY(png.startsWith("\x89PNG\r\n\x1A\n"));
        const QImage back = QImage::fromData(png, "PNG");
        QVERIFY(!back.isNull());
        QCOMPARE(back.size(), image.size());
        QCOMPARE(back.format() == QImage::Format_Indexed8, palette);
        QCOMPARE(back.convertToFormat(QImage::Format_ARGB32), image.convertToFormat(QImage::Format_ARGB32));
    }

    void madeOnceForItsKey()
    {
        const QString key = QUuid::createUuid().toString();
        int made = 0;
        const auto make = [&made] {
            ++made;
            return DemoRows::pngOf(fewColours());
        };
        const QByteArray first = DemoRows::madeOnce({QStringLiteral("test"), key}, make);
        QVERIFY(!first.isEmpty());
        QCOMPARE(DemoRows::madeOnce({QStringLiteral("test"), key}, make), first);
        QCOMPARE(made, 1);
        // Another key, or the same words split another way, is another file.
        DemoRows::madeOnce({QStringLiteral("test"), key, QStringLiteral("2")}, make);
        DemoRows::madeOnce({QStringLiteral("test") + key}, make);
        QCOMPARE(made, 3);
    }
};

TESSA_TEST_CLASS(DemoFilesTest, Gui, nullptr)
#include "test_demo_files.moc"
