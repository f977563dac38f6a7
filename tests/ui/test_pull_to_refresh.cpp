// The pull gesture on a real list, driven by synthesized mouse events:
// how far, where and when a drag asks for a refresh, and what a pull leaves
// the list to do.
#include "test_env.h"
#include "ui/pull_to_refresh.h"
#include "test_main.h"

#include <QListWidget>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QTest>

namespace {

// The list fills a shown window of 400 by 500, so a point in the list's viewport sits at nearly
// the same place in the window. Adding the list to the layout makes it the window's child, and it
// goes when the fixture does.
struct Fixture
{
    QWidget window;
    QListWidget *list;
    PullToRefresh *pull;

    // Enough rows by default that the list scrolls. onlyAtTheTop needs that: with a few rows the
    // bar's maximum would be 0, and half of it would still be the top.
    explicit Fixture(int rows = 60)
    {
        window.resize(400, 500);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        list = new QListWidget;
        for (int i = 0; i < rows; ++i)
            list->addItem(QStringLiteral("Row %1").arg(i));
        layout->addWidget(list);
        pull = new PullToRefresh(&window);
        pull->attach(list, list);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    // Presses at `from` and moves down by `dy` in steps, like a hand.
    void drag(QPoint from, int dy, bool release = true)
    {
        // An item view takes its mouse input on the viewport, not on the frame around it, so
        // `from` is in viewport coordinates.
        QWidget *vp = list->viewport();
        QTest::mousePress(vp, Qt::LeftButton, {}, from);
        const int steps = 6;
        // Multiplying before dividing makes the last move land exactly on `dy`: 80 gives 13, 26,
        // 40, 53, 66, 80. Steps of 80 / 6 = 13 would end at 78 and miss the threshold.
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(vp, from + QPoint(0, dy * i / steps));
        // Without the release the button stays down, so a test can look at the pull midway; it
        // then sends the remaining moves and the release itself.
        if (release)
            QTest::mouseRelease(vp, Qt::LeftButton, {}, from + QPoint(0, dy));
    }
};

} // namespace

class TestPullToRefresh : public QObject
{
    Q_OBJECT

private slots:
    void distanceDecides_data()
    {
        QTest::addColumn<int>("dy");
        QTest::addColumn<bool>("refreshes");
        QTest::newRow("a click") << 0 << false;
        QTest::newRow("within the slop") << PullToRefresh::kSlop << false;
        QTest::newRow("short of the threshold") << 60 << false;
        // The threshold itself counts as far enough, so a comparison that left 80 out would fail
        // here.
        QTest::newRow("exactly the threshold") << 80 << true;
        QTest::newRow("well past it") << 220 << true;
        QTest::newRow("upwards") << -120 << false;
    }
    void distanceDecides()
    {
        QFETCH(int, dy);
        QFETCH(bool, refreshes);
        Fixture f;
        // A spy records only what is emitted after it is made, so it has to exist before the drag.
        QSignalSpy asked(f.pull, &PullToRefresh::refreshRequested);
        f.drag(QPoint(200, 150), dy);
        QCOMPARE(asked.size(), refreshes ? 1 : 0);
        // Nothing here calls setRefreshing(false), so after a pull that asked, the refresh is
        // still on and its indicator still turns.
        QCOMPARE(f.pull->isRefreshing(), refreshes);
        QCOMPARE(f.pull->indicator()->isVisible(), refreshes);
        QCOMPARE(f.pull->indicator()->isSpinning(), refreshes);
        QVERIFY(!f.pull->isPulling());
    }

    void indicatorFollowsThePull()
    {
        Fixture f;
        f.drag(QPoint(200, 100), 40, false);
        QVERIFY(f.pull->isPulling());
        QVERIFY(f.pull->indicator()->isVisible());
        const qreal half = f.pull->indicator()->progress();
        const int y1 = f.pull->indicator()->y();
        // 40 is half of the 80 that asks for a refresh; the band leaves room around 0.5.
        QVERIFY2(half > 0.4 && half < 0.6, qPrintable(QString::number(half)));
        // Now 100 below the press at y 100, which is past 80: progress must stop at 1.0 and not
        // run on to 1.25.
        QTest::mouseMove(f.list->viewport(), QPoint(200, 200));
        QCOMPARE(f.pull->indicator()->progress(), 1.0);
        QVERIFY(f.pull->indicator()->y() > y1);
        // Centred over the list.
        QCOMPARE(f.pull->indicator()->x(), (f.window.width() - f.pull->indicator()->width()) / 2);
        QTest::mouseRelease(f.list->viewport(), Qt::LeftButton, {}, QPoint(200, 200));
        QVERIFY(f.pull->isRefreshing());
        // The indicator outlasts the release and goes only when the refresh is declared over.
        f.pull->setRefreshing(false);
        QVERIFY(!f.pull->indicator()->isVisible());
    }

    void onlyAtTheTop()
    {
        Fixture f;
        QSignalSpy asked(f.pull, &PullToRefresh::refreshRequested);
        // Same drag as the one that succeeds below, so the scroll position alone makes the
        // difference.
        f.list->verticalScrollBar()->setValue(f.list->verticalScrollBar()->maximum() / 2);
        f.drag(QPoint(200, 150), 200);
        QCOMPARE(asked.size(), 0);
        QVERIFY(!f.pull->indicator()->isVisible());
        // Back at the top it pulls again.
        f.list->verticalScrollBar()->setValue(0);
        f.drag(QPoint(200, 150), 200);
        QCOMPARE(asked.size(), 1);
    }

    void noSecondPullWhileRefreshing()
    {
        Fixture f;
        QSignalSpy asked(f.pull, &PullToRefresh::refreshRequested);
        f.drag(QPoint(200, 120), 150);
        f.drag(QPoint(200, 120), 150);
        QCOMPARE(asked.size(), 1);
        // Ending the refresh is what lets the third drag count; the second, made while it ran,
        // added nothing.
        f.pull->setRefreshing(false);
        f.drag(QPoint(200, 120), 150);
        QCOMPARE(asked.size(), 2);
    }

    void disabledPassesEverything()
    {
        Fixture f;
        QSignalSpy asked(f.pull, &PullToRefresh::refreshRequested);
        f.pull->setEnabled(false);
        f.drag(QPoint(200, 120), 200);
        QCOMPARE(asked.size(), 0);
        QVERIFY(!f.pull->indicator()->isVisible());
    }

    // A click still reaches the list; the release that ends a pull does not.
    void clicksSurvivePulls()
    {
        Fixture f;
        QSignalSpy clicked(f.list, &QListWidget::itemClicked);
        // The rectangle is in viewport coordinates, as the mouse events are.
        const QRect second = f.list->visualItemRect(f.list->item(1));
        QTest::mouseClick(f.list->viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(clicked.size(), 1);
        f.drag(second.center(), 150);
        // Still 1: the drag began on the same row, yet its release was not taken as a click.
        QCOMPARE(clicked.size(), 1);
        QVERIFY(f.pull->isRefreshing());
    }

    // A view that does not scroll (an empty state) pulls from anywhere.
    void plainSurface()
    {
        QWidget window;
        window.resize(300, 300);
        auto *surface = new QWidget(&window);
        surface->setGeometry(0, 0, 300, 300);
        // Declared after the window it is given, so it is destroyed first.
        PullToRefresh pull(&window);
        // Only the surface is passed, with no scrolling view whose position could hold the pull
        // back.
        pull.attach(surface);
        QSignalSpy asked(&pull, &PullToRefresh::refreshRequested);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mousePress(surface, Qt::LeftButton, {}, QPoint(150, 200));
        // The first move repeats the press point and the last is 100 below it, past the threshold
        // of 80.
        for (int y = 200; y <= 300; y += 20)
            QTest::mouseMove(surface, QPoint(150, y));
        QTest::mouseRelease(surface, Qt::LeftButton, {}, QPoint(150, 300));
        QCOMPARE(asked.size(), 1);
    }
};

TESSA_TEST_MAIN(TestPullToRefresh)
#include "test_pull_to_refresh.moc"
