// The bar floating over a scroll area's right edge shows where the page is:
// its thumb as long as the share of the page in sight and as far down as the
// page is scrolled, at its top, middle and end, after the window takes
// another height, and while room is kept over the page's top and after it
// goes.
#include "test_main.h"

#include "ui/floating_scroll_bar.h"
#include "ui/kept_top_room.h"
#include "ui/over_page_top.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QVBoxLayout>

namespace {

// The thumb's rect in `bar` for a slider from `minimum` to `maximum`, `step`
// of it in sight from `position` on.
QRect thumbIn(const QScrollBar *bar, int minimum, int maximum, int step, int position, bool upsideDown = false)
{
    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.orientation = Qt::Vertical;
    opt.subControls = QStyle::SC_All;
    opt.minimum = minimum;
    opt.maximum = maximum;
    opt.pageStep = step;
    opt.singleStep = bar->singleStep();
    opt.sliderPosition = opt.sliderValue = position;
    opt.upsideDown = upsideDown;
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, bar);
}

// Where the thumb belongs for a page `length` long with `shown` of it in sight from `offset` down.
QRect thumbWhereThePageIs(const QScrollBar *bar, int length, int shown, int offset)
{
    return thumbIn(bar, 0, qMax(0, length - shown), shown, offset);
}

// Where the bar draws its thumb now.
QRect thumbDrawn(const QScrollBar *bar)
{
    return thumbIn(bar, bar->minimum(), bar->maximum(), bar->pageStep(), bar->sliderPosition(), bar->invertedAppearance());
}

struct BarredPage
{
    QWidget window;
    QScrollArea *scroll = nullptr;
    QWidget *page = nullptr;
    QVBoxLayout *column = nullptr;
    QLabel *tall = nullptr;
    QScrollBar *bar = nullptr;

    explicit BarredPage(int contentHeight)
    {
        auto *outer = new QVBoxLayout(&window);
        outer->setContentsMargins(0, 0, 0, 0);
        scroll = new QScrollArea(&window);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        outer->addWidget(scroll);
        page = new QWidget;
        column = new QVBoxLayout(page);
        column->setContentsMargins(16, 16, 16, 16);
        tall = new QLabel(QStringLiteral("Fees List"), page);
        tall->setMinimumHeight(contentHeight);
        column->addWidget(tall);
        scroll->setWidget(page);
        bar = floatScrollBarOver(scroll, QStringLiteral("pageBar"));
    }

    bool shownAt(QSize size)
    {
        window.resize(size);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return false;
        QCoreApplication::sendPostedEvents();
        return true;
    }

    // The page's own scroll position, as the area lays it out.
    int offset() const { return -page->y(); }
    int shown() const { return scroll->viewport()->height(); }
};

} // namespace

class FloatingScrollBarTest : public QObject
{
    Q_OBJECT

private:
    // The thumb where the page is: checked at the top, middle and end.
    static void checkAlongThePage(BarredPage &p, const char *when)
    {
        QScrollBar *inner = p.scroll->verticalScrollBar();
        QVERIFY2(p.page->height() > p.shown(), when);
        QVERIFY2(p.bar->isVisible(), when);
        for (const int share : {0, 1, 2}) {
            inner->setValue(inner->maximum() * share / 2);
            QCoreApplication::sendPostedEvents();
            const QByteArray where = QByteArray(when) + (share == 0 ? " at the top" : share == 1 ? " midway" : " at the end");
            QCOMPARE(p.bar->minimum(), 0);
            QCOMPARE(p.bar->maximum(), p.page->height() - p.shown());
            QCOMPARE(p.bar->value(), p.offset());
            QCOMPARE(p.bar->pageStep(), p.shown());
            const QRect thumb = thumbDrawn(p.bar);
            QVERIFY2(thumb == thumbWhereThePageIs(p.bar, p.page->height(), p.shown(), p.offset()), where.constData());
            // At the top the thumb starts at the track's top; at the end it stops at its foot.
            const QRect track = thumbWhereThePageIs(p.bar, 1, 1, 0);
            if (share == 0)
                QVERIFY2(thumb.top() == track.top(), where.constData());
            if (share == 2)
                QVERIFY2(thumb.bottom() == track.bottom(), where.constData());
        }
    }

private slots:
    void thumbFollowsThePage_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("resized");
        QTest::addColumn<int>("contentHeight");
        // Scrolling a little (a page of two cards) and a long way, at the first size and after another height.
        QTest::addRow("420x800, scrolling a little") << QSize(420, 800) << QSize() << 820;
        QTest::addRow("420x800, a long page") << QSize(420, 800) << QSize() << 4000;
        QTest::addRow("420x600, then 420x800") << QSize(420, 600) << QSize(420, 800) << 820;
        QTest::addRow("420x800, then 420x500") << QSize(420, 800) << QSize(420, 500) << 820;
        QTest::addRow("1000x500, then 1400x700") << QSize(1000, 500) << QSize(1400, 700) << 1600;
    }
    void thumbFollowsThePage()
    {
        QFETCH(QSize, size);
        QFETCH(QSize, resized);
        QFETCH(int, contentHeight);
        BarredPage p(contentHeight);
        QVERIFY(p.shownAt(size));
        checkAlongThePage(p, "shown");
        if (QTest::currentTestFailed())
            return;
        if (resized.isValid()) {
            p.window.resize(resized);
            QCoreApplication::sendPostedEvents();
            checkAlongThePage(p, "resized");
        }
    }

    void thumbFollowsThePageWithRoomKeptOverItsTop_data()
    {
        QTest::addColumn<int>("contentHeight");
        QTest::addRow("scrolling a little") << 820;
        QTest::addRow("a long page") << 4000;
    }
    void thumbFollowsThePageWithRoomKeptOverItsTop()
    {
        QFETCH(int, contentHeight);
        BarredPage p(contentHeight);
        auto *box = new QWidget(p.page);
        auto *boxColumn = new QVBoxLayout(box);
        auto *words = new QLabel(QStringLiteral("No internet connection. Some features may not work."), box);
        words->setMinimumHeight(40);
        boxColumn->addWidget(words);
        box->hide();
        floatOverPageTop(box, p.column, false, true);
        KeptTopRoom *kept = KeptTopRoom::under(box, p.column);
        QVERIFY(p.shownAt(QSize(420, 800)));
        checkAlongThePage(p, "no room");
        if (QTest::currentTestFailed())
            return;
        box->show();
        QCoreApplication::sendPostedEvents();
        QVERIFY(kept->room()->isVisible());
        checkAlongThePage(p, "room kept");
        if (QTest::currentTestFailed())
            return;
        box->hide();
        QCoreApplication::sendPostedEvents();
        QVERIFY(!kept->room()->isVisible());
        checkAlongThePage(p, "room gone");
    }
};

TESSA_TEST_MAIN(FloatingScrollBarTest)
#include "test_floating_scroll_bar.moc"
