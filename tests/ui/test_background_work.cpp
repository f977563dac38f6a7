#include "background_work.h"
#include "hand_off.h"
#include "test_main.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QSemaphore>
#include <QTest>
#include <QThreadPool>
#include <QtConcurrent>

#include <atomic>
#include <functional>
#include <thread>

// A long file read in the background never holds up painting: the program's
// own work has a pool of its own, apart from Qt's global pool, which the
// raster engine hands the pieces of its large fills to.
class TestBackgroundWork : public QObject
{
    Q_OBJECT

    // A page large enough that the raster engine splits its fills.
    static QImage paintPage()
    {
        QImage page(1600, 1600, QImage::Format_ARGB32_Premultiplied);
        page.fill(Qt::white);
        QPainter p(&page);
        QLinearGradient wash(0, 0, 1600, 1600);
        wash.setColorAt(0, QColor(20, 90, 200));
        wash.setColorAt(1, QColor(250, 120, 10));
        p.fillRect(page.rect(), wash);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(255, 255, 255, 128));
        p.drawEllipse(page.rect());
        p.end();
        return page;
    }

    // Holds one thread of `busy` until the page is painted (or ten seconds
    // pass, so a stall fails the test instead of hanging it); gives whether
    // painting had to be rescued.
    static bool paintWhileBusy(QThreadPool *busy, QImage *page)
    {
        QSemaphore started, mayEnd, painted;
        QFuture<void> hold = QtConcurrent::run(busy, [&] {
            started.release();
            mayEnd.acquire();
        });
        started.acquire();
        std::atomic<bool> rescued{false};
        std::thread watchdog([&] {
            if (!painted.tryAcquire(1, 10000)) {
                rescued = true;
                mayEnd.release();
            }
        });
        *page = paintPage();
        painted.release();
        watchdog.join();
        if (!rescued)
            mayEnd.release();
        hold.waitForFinished();
        return rescued;
    }

    static void checkPage(const QImage &page)
    {
        QCOMPARE(page.pixelColor(0, 0), QColor(20, 90, 200));
        QVERIFY(page.pixelColor(800, 800) != QColor(Qt::white));
    }

private slots:
    void initTestCase()
    {
        BackgroundWork::keepQtPoolToOneThread();
        QCOMPARE(QThreadPool::globalInstance()->maxThreadCount(), 1);
    }

    void paintingGoesOnWhileAReadWaits()
    {
        QImage page;
        QVERIFY2(!paintWhileBusy(BackgroundWork::pool(), &page), "painting waited for the background read");
        checkPage(page);
    }

    // Every thread paints the same pixels: one that is not the pool's hands
    // its pieces to the pool, and the pool's own thread paints them itself
    // (asking the pool to wait for itself would never end).
    void otherThreadsStillPaint_data()
    {
        QTest::addColumn<bool>("onQtsPool");
        QTest::newRow("a thread of its own") << false;
        QTest::newRow("Qt's pool thread") << true;
    }

    void otherThreadsStillPaint()
    {
        QFETCH(bool, onQtsPool);
        QVERIFY(!QThreadPool::globalInstance()->contains(nullptr));
        QImage page;
        QSemaphore done;
        std::function<void()> work = [&] {
            page = paintPage();
            done.release();
        };
        std::thread own;
        if (onQtsPool)
            QThreadPool::globalInstance()->start(work);
        else
            own = std::thread(work);
        QVERIFY2(done.tryAcquire(1, 10000), "painting off the screen's thread never ended");
        if (own.joinable())
            own.join();
        checkPage(page);
        QCOMPARE(page, paintPage());
    }
};

TESSA_TEST_MAIN(TestBackgroundWork)

// Items handed from one thread to another: in order, never more waiting than
// the room, the giver turned away once the taker stops, the rest taken after
// the giver ends.
class TestHandOff : public QObject
{
    Q_OBJECT
private slots:
    void itemsArriveInOrderThroughSmallRoom()
    {
        HandOff<int> handOff(3);
        std::thread giver([&] {
            for (int i = 0; i < 20000; ++i)
                QVERIFY(handOff.give(int(i)));
            handOff.end();
        });
        QList<int> taken;
        while (const std::optional<int> item = handOff.take())
            taken.append(*item);
        giver.join();
        QCOMPARE(taken.size(), 20000);
        for (int i = 0; i < taken.size(); ++i)
            QCOMPARE(taken.at(i), i);
        QVERIFY(handOff.drained());
        QVERIFY(!handOff.tryTake());
    }

    void stopTurnsAWaitingGiverAway()
    {
        HandOff<int> handOff(1);
        QVERIFY(handOff.give(1));
        std::atomic<bool> giving{false};
        std::atomic<int> second{-1};
        std::thread giver([&] {
            giving = true;
            second = handOff.give(2) ? 1 : 0; // waits: the room is full
        });
        while (!giving)
            std::this_thread::yield();
        handOff.stop();
        giver.join();
        QCOMPARE(second.load(), 0);
        QVERIFY(!handOff.take());
        QVERIFY(!handOff.give(3));
    }

    void endLeavesTheRestToTake()
    {
        HandOff<QString> handOff(4);
        QVERIFY(handOff.give(QStringLiteral("a")));
        QVERIFY(handOff.give(QStringLiteral("b")));
        handOff.end();
        QVERIFY(!handOff.drained());
        QCOMPARE(handOff.tryTake().value_or(QString()), QStringLiteral("a"));
        QCOMPARE(handOff.take().value_or(QString()), QStringLiteral("b"));
        QVERIFY(!handOff.take());
        QVERIFY(handOff.drained());
    }
};

TESSA_TEST_CLASS(TestHandOff, Core, nullptr)
#include "test_background_work.moc"
