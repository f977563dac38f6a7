// Pages whose offline box floats over their head keep room above it: the box
// comes and goes moving nothing under the pointer, and what it covers at the
// page's top (a card's heading and its tile) is brought back by scrolling up,
// even on a page that fits its window. Over the stand-in, offline as the
// system tells it.
#include "app_harness.h"
#include "business_kind_metatype.h"
#include "still_places.h"
#include "test_env.h"
#include "test_main.h"

#include "screens/finance/profit_loss_page.h"
#include "ui/connection_watch.h"
#include "ui/kept_top_room.h"
#include "ui/over_page_top.h"
#include "ui/theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QScrollArea>
#include <QStringListModel>
#include <QVBoxLayout>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

namespace {

QRect inWindow(const QWidget *w)
{
    return QRect(w->mapTo(w->window(), QPoint()), w->size());
}

// A wheel turned by `notches` (up: positive) at `at` of `window`, as the
// system delivers it: to the deepest widget there, passed on up its parents
// until one takes it.
bool wheelOver(QWidget *window, QPoint at, int notches)
{
    QWidget *target = window->childAt(at);
    if (!target)
        return false;
    const QPoint local = target->mapFrom(window, at);
    QWheelEvent wheel(local, target->mapToGlobal(local), {}, {0, 120 * notches}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    // Straight to the application: sendEvent would take its spontaneity.
    qApp->notify(target, &wheel);
    return true;
}

// The first shown label reading `text` on the page (and on, a month named after it).
QLabel *labelReading(QWidget *page, const QString &text)
{
    for (QLabel *label : page->findChildren<QLabel *>())
        if (label->isVisible() && label->text().startsWith(text))
            return label;
    return nullptr;
}

// `screen` opened for `kind` over the stand-in, loaded and at rest: the
// label heading it (null when it never came).
QLabel *openedAtRest(AppHarness &app, const QString &screen, BusinessKind kind, const QString &heading, QWidget *&page)
{
    app.signIn(kind);
    page = app.open(screen, kind);
    QLabel *head = nullptr;
    if (!page || !app.waitFor([&] { return (head = labelReading(page, heading)) != nullptr; }))
        return nullptr;
    app.advance(3000); // loaded, its blocks at rest
    app.settle();
    return head;
}

// What `scroll`'s page holds, each in its window place, but what holds the
// room kept at its top (that scrolls by the room).
StillPlaces placesBeside(QScrollArea *scroll, QWidget *room)
{
    StillPlaces taken;
    taken.take(scroll->widget());
    taken.places.removeIf([&](const auto &place) { return room && place.first->isAncestorOf(room); });
    return taken;
}

// A window whose scrolling page holds a head and a list stretching under
// it, an offline box (hidden at first) floating over the page's top with
// room kept for it; `windowTall`: the page's column as tall as the window.
struct ListUnderBox
{
    ListUnderBox(QSize size, bool windowTall)
    {
        window.resize(size);
        auto *outer = new QVBoxLayout(&window);
        outer->setContentsMargins(0, 0, 0, 0);
        scroll = new QScrollArea(&window);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        outer->addWidget(scroll);
        page = new QWidget;
        column = windowTall ? new WindowTallColumn(page) : new QVBoxLayout(page);
        column->setContentsMargins(16, 16, 16, 16);
        column->setSpacing(16);
        head = new QLabel(QStringLiteral("Employees"), page);
        column->addWidget(head);
        list = new QListView(page);
        QStringList rows;
        for (int i = 1; i <= 40; ++i)
            rows << QStringLiteral("Person %1").arg(i);
        list->setModel(new QStringListModel(rows, list));
        list->setMinimumHeight(120);
        column->addWidget(list, 1);
        box = new QWidget(page);
        auto *boxColumn = new QVBoxLayout(box);
        auto *words = new QLabel(QStringLiteral("No internet connection. Some features may not work."), box);
        words->setMinimumHeight(40);
        boxColumn->addWidget(words);
        box->hide();
        scroll->setWidget(page);
        floatOverPageTop(box, column, false, true);
        kept = KeptTopRoom::under(box, column);
    }
    QWidget window;
    QScrollArea *scroll = nullptr;
    QWidget *page = nullptr;
    QVBoxLayout *column = nullptr;
    QLabel *head = nullptr;
    QListView *list = nullptr;
    QWidget *box = nullptr;
    KeptTopRoom *kept = nullptr;
};

} // namespace

class KeptTopRoomTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    void coveredHeadIsReachedByScrollingUp_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<bool>("fits"); // the page is whole in its window
        // Back online it reloads with its loading view in the page's place:
        // the room goes with the reload.
        QTest::addColumn<bool>("reloadHides");
        for (const BusinessKind kind : BusinessKinds::all()) {
            if (!ProfitLossSetup::of(kind).connection)
                continue; // no offline box of its own
            const QString screen = ProfitLossSetup::of(kind).screenName;
            const QString name = BusinessKinds::category(kind);
            const bool reloadHides = kind == BusinessKind::Gym || kind == BusinessKind::Institute;
            for (const QSize size : {QSize(1400, 600), QSize(600, 700), QSize(420, 700), QSize(360, 640)})
                QTest::addRow("%s profit and loss %d", qPrintable(name), size.width())
                    << screen << kind << size << "Filter Data" << false << reloadHides;
            QTest::addRow("%s profit and loss whole in the window", qPrintable(name))
                << screen << kind << QSize(1400, 2400) << "Filter Data" << true << reloadHides;
        }
        // The gym's counter sale: its first section's head.
        for (const QSize size : {QSize(1400, 600), QSize(420, 700)})
            QTest::addRow("gym counter sale %d", size.width())
                << "CreateProductSaleScreen" << BusinessKind::Gym << size << "Sale Information" << false << false;
        // A hub under the shell's own offline box: its greeting panel.
        for (const QSize size : {QSize(1400, 600), QSize(420, 700)})
            QTest::addRow("gym financial hub %d", size.width())
                << "GymFinancialDataScreen" << BusinessKind::Gym << size << "Financial Overview," << false << false;
        // Each dashboard under the shell's box: its welcome card's lines.
        for (const BusinessKind kind : BusinessKinds::all())
            for (const QSize size : {QSize(420, 800), QSize(360, 640)})
                for (const QString line : {"Welcome back,", "Here's your financial overview for"})
                    QTest::addRow("%s dashboard %d %s", qPrintable(BusinessKinds::category(kind)), size.width(), qPrintable(line))
                        << BusinessKinds::dashboardScreen(kind) << kind << size << line << false << false;
        // The hotel's hubs, under the box in the hotel's own colours: their greeting.
        QList<QPair<QString, QString>> hotelHubs{{"FinancialDataScreen", "Financial Dashboard"}};
        for (const char *hub : {"GuestInfoScreen", "RoomInfoScreen", "AdvanceInfoScreen", "SalesInfoScreen", "InventoryInfoScreen",
                                "NotesInfoScreen", "CreateBillScreen", "StaffListInfoScreen"})
            hotelHubs.append({QString::fromLatin1(hub), QStringLiteral("Welcome back,")});
        for (const auto &[hub, line] : std::as_const(hotelHubs))
            for (const QSize size : {QSize(1400, 600), QSize(420, 800)})
                QTest::addRow("hotel %s %d", qPrintable(hub), size.width()) << hub << BusinessKind::Hotel << size << line << false << false;
        for (const BusinessKind kind : {BusinessKind::Gym, BusinessKind::Institute, BusinessKind::Library}) {
            const QString name = BusinessKinds::category(kind);
            // Wide, the cards fill the window.
            QTest::addRow("%s attendance report 1400", qPrintable(name))
                << "EmployeeAttendanceReportScreen" << kind << QSize(1400, 600) << "Filter Options" << true << false;
            for (const QSize size : {QSize(600, 700), QSize(420, 700), QSize(360, 640)})
                QTest::addRow("%s attendance report %d", qPrintable(name), size.width())
                    << "EmployeeAttendanceReportScreen" << kind << size << "Filter Options" << false << false;
        }
    }

    void coveredHeadIsReachedByScrollingUp()
    {
        QFETCH(QString, screen);
        QFETCH(BusinessKind, kind);
        QFETCH(QSize, size);
        QFETCH(QString, heading);
        QFETCH(bool, fits);
        QFETCH(bool, reloadHides);
        AppHarness app(size, AppHarness::Backend::StandIn);
        QWidget *page = nullptr;
        QLabel *head = openedAtRest(app, screen, kind, heading, page);
        QVERIFY(head);
        // The page's own offline box, else the shell's.
        auto *watch = page->findChild<ConnectionWatch *>();
        QWidget *banner = watch ? watch->banner() : page->findChild<QWidget *>(QStringLiteral("noInternetBanner"));
        QVERIFY(banner);
        QVERIFY(!banner->isVisible());
        QScrollArea *scroll = PressedPlace::scrollOf(head);
        QVERIFY(scroll);
        QScrollBar *bar = scroll->verticalScrollBar();
        QCOMPARE(bar->maximum() == 0, fits);
        QCOMPARE(bar->value(), 0);
        // What heads the card: its heading and what stands beside it (the tile).
        QList<QWidget *> heads{head};
        for (QWidget *w : head->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (w != head && w->isVisible() && inWindow(w).top() < inWindow(head).bottom()
                && inWindow(w).bottom() > inWindow(head).top())
                heads << w;
        QWidget *room = scroll->widget()->findChild<QWidget *>(QStringLiteral("keptTopRoom"));
        const auto places = [&] { return placesBeside(scroll, room); };
        const StillPlaces still = places();
        QVERIFY(still.places.size() > 5);

        app.env.connectivity.set({NetworkKind::None});
        QVERIFY(app.waitFor([&] { return banner->isVisible(); }));
        app.advance(10'000); // what it says has gone
        app.settle();
        VERIFY_SEEN(banner);
        QVERIFY2(still.moved().isEmpty(), qPrintable(still.moved().join('\n')));
        // The box covers the card's head at the page's top.
        QWidget *floating = banner->parentWidget();
        bool covered = false;
        for (QWidget *w : std::as_const(heads))
            covered = covered || inWindow(w).intersects(inWindow(floating));
        QVERIFY(covered);

        // One wheel step up over the page, just under the box: the page
        // moves, the box stays, and the head shows whole under it.
        const QRect box = inWindow(banner);
        QWidget *viewport = scroll->viewport();
        const QPoint at = viewport->mapFrom(viewport->window(), QPoint(inWindow(head).center().x(), inWindow(floating).bottom() + 8));
        const int value = bar->value();
        QWheelEvent up(at, viewport->mapToGlobal(at), {}, {0, 120}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport, &up);
        app.settle();
        QVERIFY2(bar->value() < value, qPrintable(QStringLiteral("the page stays at %1").arg(bar->value())));
        QCOMPARE(inWindow(banner), box);
        for (QWidget *w : std::as_const(heads)) {
            QVERIFY2(!inWindow(w).intersects(inWindow(floating)), qPrintable(w->objectName()));
            VERIFY_SEEN(w);
        }

        // A wheel turned over the box itself scrolls the page under it, as
        // the pointer's own would: the deepest widget there first.
        const int under = bar->value();
        for (const int notches : {-1, 1}) {
            const int from = bar->value();
            QVERIFY(wheelOver(floating->window(), box.center(), notches));
            app.settle();
            const int moved = bar->value() - from;
            QVERIFY2(notches < 0 ? moved > 0 : moved < 0,
                     qPrintable(QStringLiteral("%1 notch over the box: the page stays at %2").arg(notches).arg(from)));
            QCOMPARE(inWindow(banner), box);
        }
        bar->setValue(under);
        app.settle();

        // Back online there, the pointer over the page: nothing moves while
        // the room is in sight; it goes as it scrolls away, and the page is
        // as it was.
        QVERIFY(StillPlaces::pointerOver(viewport, at));
        const StillPlaces up1 = places();
        app.env.connectivity.set({NetworkKind::Wifi});
        QVERIFY(app.waitFor([&] { return !banner->isVisible(); }));
        app.advance(3000); // a reload's blocks at rest
        app.settle();
        if (reloadHides)
            QVERIFY2(!room->isVisible(), "the room outlived the reload");
        else
            QVERIFY2(up1.moved().isEmpty(), qPrintable(up1.moved().join('\n')));
        bar->setValue(bar->maximum());
        app.settle();
        bar->setValue(0);
        app.settle();
        QVERIFY2(still.moved().isEmpty(), qPrintable(still.moved().join('\n')));
        QCOMPARE(bar->maximum() == 0, fits);
    }

    // Back online with the room in sight and the pointer over the page, the
    // room stays (dropped, it would pull the page up under the pointer); it
    // goes at the first moment that moves nothing the user aims at, and the
    // page is as it was before the box came.
    void roomLeftOverGoesOnceItMovesNothingAimedAt_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("then");
        const QStringList events{"scrolled away", "window resized", "pointer off the page", "pointer out of the window"};
        for (const BusinessKind kind : {BusinessKind::Hotel, BusinessKind::Gym}) {
            const QString name = BusinessKinds::category(kind);
            for (const QString &then : events + QStringList{"all refreshed", "overview refreshed"})
                QTest::addRow("%s dashboard, %s", qPrintable(name), qPrintable(then))
                    << BusinessKinds::dashboardScreen(kind) << kind << "Here's your financial overview for" << then;
        }
        for (const QString &then : events)
            QTest::addRow("hotel guests hub, %s", qPrintable(then)) << "GuestInfoScreen" << BusinessKind::Hotel << "Welcome back," << then;
    }

    void roomLeftOverGoesOnceItMovesNothingAimedAt()
    {
        QFETCH(QString, screen);
        QFETCH(BusinessKind, kind);
        QFETCH(QString, heading);
        QFETCH(QString, then);
        const QSize size(420, 800);
        AppHarness app(size, AppHarness::Backend::StandIn);
        QWidget *page = nullptr;
        QLabel *head = openedAtRest(app, screen, kind, heading, page);
        QVERIFY(head);
        auto *banner = page->findChild<QWidget *>(QStringLiteral("noInternetBanner"));
        QScrollArea *scroll = PressedPlace::scrollOf(head);
        QVERIFY(banner && scroll);
        QWidget *room = scroll->widget()->findChild<QWidget *>(QStringLiteral("keptTopRoom"));
        QVERIFY(room && !room->isVisible());
        QScrollBar *bar = scroll->verticalScrollBar();
        const int reach = bar->maximum();
        const auto places = [&] { return placesBeside(scroll, room); };
        const StillPlaces still = places();

        app.env.connectivity.set({NetworkKind::None});
        QVERIFY(app.waitFor([&] { return banner->isVisible(); }));
        app.advance(10'000);
        app.settle();
        QVERIFY(room->isVisible());
        bar->setValue(0); // the room in sight
        app.settle();
        QWidget *viewport = scroll->viewport();
        auto *appBar = page->findChild<QWidget *>(QStringLiteral("shellAppBar"));
        QVERIFY(appBar);
        QVERIFY(StillPlaces::pointerOver(viewport, viewport->rect().center()));
        QVERIFY(!appBar->underMouse());
        const StillPlaces before = places();
        app.env.connectivity.set({NetworkKind::Wifi});
        QVERIFY(app.waitFor([&] { return !banner->isVisible(); }));
        app.advance(3000);
        app.settle();
        QVERIFY2(room->isVisible(), "the room went under the pointer");
        QVERIFY2(before.moved().isEmpty(), qPrintable(before.moved().join('\n')));

        QWidget *window = page->window();
        if (then == "scrolled away") {
            bar->setValue(bar->maximum());
        } else if (then == "window resized") {
            window->resize(size + QSize(0, 40));
        } else if (then == "pointer off the page") {
            QTest::mouseMove(appBar, appBar->rect().center());
        } else if (then == "pointer out of the window") {
            QTest::mouseMove(window, QPoint(window->width() / 2, -20));
        } else {
            // A refresh asked for from the page keeps the room: the button
            // stays under the pointer; it goes once the pointer leaves.
            auto *button = page->findChild<QAbstractButton *>(
                then == "all refreshed" ? QStringLiteral("refreshAllButton") : QStringLiteral("financeRefreshButton"));
            QVERIFY(button && button->isVisible());
            const QPoint aimed = button->mapTo(window, QPoint());
            button->click();
            QVERIFY(scroll->underMouse());
            app.advance(3000);
            app.settle();
            QVERIFY2(room->isVisible(), qPrintable(then + ": the room went under the pointer"));
            QCOMPARE(button->mapTo(window, QPoint()), aimed);
            QTest::mouseMove(appBar, appBar->rect().center());
        }
        app.settle();
        QVERIFY2(!room->isVisible(), qPrintable(then + ": the room stays"));
        if (then == "window resized") {
            window->resize(size);
            app.settle();
        }
        app.advance(3000);
        bar->setValue(0);
        app.settle();
        QCOMPARE(bar->maximum(), reach);
        QVERIFY2(still.moved().isEmpty(), qPrintable(still.moved().join('\n')));
    }

    // A page whole in its window (or one that scrolls, at its foot), a list
    // filling what its head leaves and scrolled in its own view to its end,
    // the pointer over its last rows: as the box comes and goes (the page
    // laid out anew each time, the room at its top kept and dropped), the
    // row under the pointer stays there.
    void listAtItsEndKeepsTheRowUnderThePointer_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("inSight"); // the room in sight as the box goes
        QTest::addColumn<int>("headHeight");
        for (const QSize size : {QSize(1400, 600), QSize(420, 400)}) {
            for (const bool inSight : {false, true})
                QTest::addRow("%dx%d%s", size.width(), size.height(), inSight ? ", the room in sight" : "")
                    << size << inSight << 0;
            QTest::addRow("%dx%d, the page scrolling", size.width(), size.height()) << size << false << size.height();
        }
    }
    void listAtItsEndKeepsTheRowUnderThePointer()
    {
        QFETCH(QSize, size);
        QFETCH(bool, inSight);
        QFETCH(int, headHeight);
        ListUnderBox built(size, false);
        built.head->setMinimumHeight(headHeight);
        QWidget &window = built.window;
        QScrollArea *scroll = built.scroll;
        QListView *list = built.list;
        QWidget *box = built.box;
        KeptTopRoom *kept = built.kept;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::sendPostedEvents();
        QScrollBar *pageBar = scroll->verticalScrollBar();
        QCOMPARE(pageBar->maximum() == 0, headHeight == 0); // whole in its window
        pageBar->setValue(pageBar->maximum());
        QScrollBar *own = list->verticalScrollBar();
        QVERIFY(own->maximum() > 0);
        own->setValue(own->maximum());
        QWidget *view = list->viewport();
        const QPoint at(view->width() / 2, view->height() - 10);
        QVERIFY(scroll->viewport()->rect().contains(view->mapTo(scroll->viewport(), at)));
        const QModelIndex pointed = list->indexAt(at);
        QVERIFY(pointed.isValid());
        QVERIFY(StillPlaces::pointerOver(view, at));
        const QPoint place = view->mapTo(&window, list->visualRect(pointed).topLeft());
        for (const bool shows : {true, false, true, false}) {
            if (!shows && inSight) {
                pageBar->setValue(0); // the room in sight under the pointer
                QCoreApplication::sendPostedEvents();
            }
            const QPoint before = view->mapTo(&window, list->visualRect(pointed).topLeft());
            box->setVisible(shows);
            QCoreApplication::sendPostedEvents();
            QCOMPARE(list->indexAt(at), pointed);
            QCOMPARE(view->mapTo(&window, list->visualRect(pointed).topLeft()), before);
            if (!shows && inSight) {
                // Kept while in sight; gone once scrolled away, the row there still.
                QVERIFY(kept->room()->isVisible());
                pageBar->setValue(pageBar->maximum());
                QCoreApplication::sendPostedEvents();
                QVERIFY(!kept->room()->isVisible());
            }
            if (!shows) {
                QCOMPARE(list->indexAt(at), pointed);
                QCOMPARE(view->mapTo(&window, list->visualRect(pointed).topLeft()), place);
            }
        }
    }

    // A page grown for the room, scrolled up to show its head, its window
    // resized: one whose column is as tall as its window (the kit's page
    // that scrolls only by the room) is scrolled past the room again, its
    // list's foot at the window's; a column of its own height stays where
    // it was scrolled, its head in sight.
    void windowTallPageEndsAtTheFootAfterResizes_data()
    {
        QTest::addColumn<bool>("windowTall");
        QTest::addColumn<QList<QSize>>("sizes");
        const QList<QSize> sizes{{1000, 800}, {1000, 600}, {420, 600}, {420, 800}};
        QTest::newRow("window-tall column") << true << sizes;
        QTest::newRow("column of its own height") << false << sizes;
    }
    void windowTallPageEndsAtTheFootAfterResizes()
    {
        QFETCH(bool, windowTall);
        QFETCH(QList<QSize>, sizes);
        ListUnderBox built(QSize(1000, 600), windowTall);
        built.scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QWidget &window = built.window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto settle = [] {
            for (int i = 0; i < 3; ++i) {
                QCoreApplication::processEvents();
                QCoreApplication::sendPostedEvents();
            }
        };
        settle();
        QScrollBar *bar = built.scroll->verticalScrollBar();
        QCOMPARE(bar->maximum(), 0); // whole in its window
        built.box->show();
        settle();
        QVERIFY(built.kept->room()->isVisible());
        const int room = built.kept->room()->height() + built.column->spacing();
        QCOMPARE(bar->value(), room);
        for (const QSize &size : sizes) {
            bar->setValue(0); // the head in sight under the box
            settle();
            QVERIFY(inWindow(built.head).top() > inWindow(built.box).bottom());
            window.resize(size);
            settle();
            const QString at = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
            QVERIFY2(built.kept->room()->isVisible() && built.page->height() == built.scroll->viewport()->height() + room,
                     qPrintable(QStringLiteral("%1: page %2 high, window's part %3, room %4").arg(at).arg(built.page->height())
                                    .arg(built.scroll->viewport()->height()).arg(room)));
            QCOMPARE(bar->maximum(), room);
            const int listFoot = inWindow(built.list).bottom() + 1;
            if (windowTall) {
                QVERIFY2(bar->value() == room && listFoot == window.height() - 16,
                         qPrintable(QStringLiteral("%1: page at %2, the list ends at %3, the window at %4").arg(at).arg(bar->value())
                                        .arg(listFoot).arg(window.height())));
            } else {
                QVERIFY2(bar->value() == 0 && inWindow(built.head).top() > inWindow(built.box).bottom(),
                         qPrintable(QStringLiteral("%1: page at %2").arg(at).arg(bar->value())));
            }
        }
    }
};

TESSA_TEST_MAIN(KeptTopRoomTest)
#include "test_kept_top_room.moc"
