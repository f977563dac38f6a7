#include "background_work.h"
#include "test_main.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QSemaphore>
#include <QTest>
#include <QtConcurrent>

#include <atomic>
#include <thread>

// A long file read in the background never holds up painting: the program's
// own work has a pool of its own, and Qt's raster engine hands its large
// fills to the global pool, which the program keeps to one thread.
class TestBackgroundWork : public QObject
{
    Q_OBJECT

private slots:
    void paintingGoesOnWhileAReadWaits()
    {
        BackgroundWork::keepPaintHelpersToOneThread();
        QSemaphore started, readMayEnd, painted;
        QFuture<void> read = QtConcurrent::run(BackgroundWork::pool(), [&] {
            started.release();
            readMayEnd.acquire();
        });
        started.acquire();
        // Ends the read when painting stalls, so a stall fails the test
        // instead of hanging it.
        std::atomic<bool> rescued{false};
        std::thread watchdog([&] {
            if (!painted.tryAcquire(1, 10000)) {
                rescued = true;
                readMayEnd.release();
            }
        });
        QImage page(1600, 1600, QImage::Format_ARGB32_Premultiplied);
        page.fill(Qt::white);
        {
            QPainter p(&page);
            QLinearGradient wash(0, 0, 1600, 1600);
            wash.setColorAt(0, QColor(20, 90, 200));
            wash.setColorAt(1, QColor(250, 120, 10));
            p.fillRect(page.rect(), wash);
            p.setRenderHint(QPainter::Antialiasing);
            p.setBrush(QColor(255, 255, 255, 128));
            p.drawEllipse(page.rect());
        }
        painted.release();
        watchdog.join();
        if (!rescued)
            readMayEnd.release();
        read.waitForFinished();
        QVERIFY2(!rescued, "painting waited for the background read");
        QCOMPARE(page.pixelColor(0, 0), QColor(20, 90, 200));
        QVERIFY(page.pixelColor(800, 800) != QColor(Qt::white));
    }
};

TESSA_TEST_MAIN(TestBackgroundWork)
#include "test_background_work.moc"
