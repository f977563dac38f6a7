#include "core/clock.h"
#include "test_env.h"
#include "ui/calendar_parts.h"
#include "ui/countdown.h"
#include "ui/cross_fade.h"
#include "ui/snack_bar.h"
#include "ui/theme.h"
#include "ui/wheel_guard.h"
#include "test_main.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimeEdit>
#include <QToolButton>
#include <QWheelEvent>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QTest>

class TestWidgets : public QObject
{
    Q_OBJECT
private slots:
    // The calendar's parts the screens restyle are found in this Qt, and a
    // calendar given a role has them marked for its sheet: the arrows turn
    // the month, the bar holds them, the days are the calendar's grid.
    void calendarPartsAreFoundAndMarked()
    {
        QCalendarWidget calendar;
        calendar.setSelectedDate(QDate(2026, 3, 15));
        QWidget *bar = CalendarParts::bar(&calendar);
        QToolButton *previous = CalendarParts::previousMonth(&calendar);
        QToolButton *next = CalendarParts::nextMonth(&calendar);
        QAbstractItemView *days = CalendarParts::days(&calendar);
        QVERIFY(bar && previous && next && days);
        QVERIFY(bar->isAncestorOf(previous) && bar->isAncestorOf(next));
        QVERIFY(!bar->isAncestorOf(days));
        previous->click();
        QCOMPARE(calendar.monthShown(), 2);
        next->click();
        next->click();
        QCOMPARE(calendar.monthShown(), 4);
        Theme::setStyleRole(&calendar, QStringLiteral("glassCalendar"));
        QCOMPARE(bar->property("calendarPart").toString(), QStringLiteral("bar"));
        QCOMPARE(previous->property("calendarPart").toString(), QStringLiteral("previousMonth"));
        QCOMPARE(next->property("calendarPart").toString(), QStringLiteral("nextMonth"));
        QCOMPARE(days->property("calendarPart").toString(), QStringLiteral("days"));
    }

    // A wheel over a date, time or number field in a long page scrolls the
    // page; the value stays as the user set it.
    void wheelOverFieldsScrollsThePage()
    {
        WheelGuard::install(*qApp);
        QScrollArea area;
        auto *page = new QWidget;
        auto *v = new QVBoxLayout(page);
        auto *date = new QDateEdit(QDate(2026, 3, 15));
        auto *time = new QTimeEdit(QTime(9, 30));
        auto *count = new QSpinBox;
        count->setValue(5);
        for (QWidget *w : {static_cast<QWidget *>(date), static_cast<QWidget *>(time), static_cast<QWidget *>(count)})
            v->addWidget(w);
        v->addSpacing(3000);
        area.setWidget(page);
        area.setWidgetResizable(true);
        area.resize(300, 200);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QScrollBar *bar = area.verticalScrollBar();
        for (QAbstractSpinBox *field : {static_cast<QAbstractSpinBox *>(date), static_cast<QAbstractSpinBox *>(time),
                                        static_cast<QAbstractSpinBox *>(count)}) {
            field->setFocus();
            bar->setValue(0);
            const QString before = field->text();
            // A real wheel lands on the field's text box, which passes it
            // to the field.
            const QPoint at = field->rect().center();
            QWheelEvent wheel(at, field->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(field, &wheel);
            QCOMPARE(field->text(), before);
            QVERIFY2(bar->value() > 0, qPrintable(field->metaObject()->className()));
        }
    }

    void countdownModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("shown");
        QTest::newRow("ends at zero") << int(Countdown::Mode::EndsAtZero) << QList<int>{3, 2, 1, 0};
        QTest::newRow("holds zero") << int(Countdown::Mode::HoldsZero) << QList<int>{3, 2, 1, 0, 0};
    }
    void countdownModes()
    {
        QFETCH(int, mode);
        QFETCH(QList<int>, shown);
        TestEnv env;
        Countdown countdown{Countdown::Mode(mode)};
        QList<int> seen;
        QObject::connect(&countdown, &Countdown::changed, [&](int r) { seen << r; });
        QSignalSpy finished(&countdown, &Countdown::finished);
        countdown.start(3);
        QVERIFY(countdown.isRunning());
        QVERIFY(waitUntil([&] { return finished.count() == 1; }));
        // n seconds show n down to 0; holding zero costs one more tick.
        QCOMPARE(seen, shown);
        QVERIFY(!countdown.isRunning());
        QCOMPARE(countdown.remaining(), 0);
    }

    void countdownRestartReplaces()
    {
        TestEnv env;
        Countdown countdown{Countdown::Mode::EndsAtZero};
        QSignalSpy finished(&countdown, &Countdown::finished);
        countdown.start(60);
        countdown.start(2);
        QCOMPARE(countdown.remaining(), 2);
        QVERIFY(waitUntil([&] { return finished.count() == 1; }));
        countdown.start(5);
        countdown.stop();
        QVERIFY(!countdown.isRunning());
    }

    void formatRemaining_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "0s";
        QTest::newRow("59") << 59 << "59s";
        QTest::newRow("90") << 90 << "1m 30s";
        QTest::newRow("120") << 120 << "2m 0s";
        QTest::newRow("3661") << 3661 << "1h 1m 1s";
        QTest::newRow("negative") << -4 << "0s";
    }
    void formatRemaining()
    {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(::formatRemaining(seconds), text);
    }

    void snackBarsWaitTheirTurn()
    {
        TestEnv env;
        QWidget window;
        window.resize(800, 600);
        window.show();
        SnackBar::show(&window, "First", {SnackBar::errorColor, 4000});
        SnackBar::show(&window, "Second", {SnackBar::successColor, 2000});
        QCOMPARE(SnackBar::current(&window), QStringLiteral("First"));
        QCOMPARE(SnackBar::queued(&window), QStringList{"Second"});
        QVERIFY(waitUntil([&] { return SnackBar::current(&window) == "Second"; }));
        QVERIFY(SnackBar::queued(&window).isEmpty());
        auto *bar = window.findChild<QWidget *>("snackBar");
        QVERIFY(bar && bar->isVisible());
        // Floating: inside the window, clear of its bottom edge.
        QVERIFY(bar->geometry().bottom() <= window.height() - 16);
        QVERIFY(waitUntil([&] { return SnackBar::current(&window).isEmpty(); }));
    }

    // A newer outcome of the same form takes the place of the message on
    // show at once, and the old one's timer does not hide the new one.
    void snackBarThatReplacesTheShownOne()
    {
        TestEnv env;
        QWidget window;
        window.resize(800, 600);
        window.show();
        SnackBar::Style replacing{SnackBar::successColor, 6000};
        replacing.replacesShown = true;
        SnackBar::show(&window, "Wrong password", {SnackBar::errorColor, 4000});
        SnackBar::show(&window, "Later news", {SnackBar::warningColor, 1000});
        SnackBar::show(&window, "Verified", replacing);
        QCOMPARE(SnackBar::current(&window), QStringLiteral("Verified"));
        QCOMPARE(SnackBar::queued(&window), QStringList{"Later news"});
        QVERIFY(waitUntil([&] { return window.findChildren<QWidget *>("snackBar").size() == 1; }));
        TestTime::advance(4500);
        QCOMPARE(SnackBar::current(&window), QStringLiteral("Verified"));
        TestTime::advance(2000);
        QCOMPARE(SnackBar::current(&window), QStringLiteral("Later news"));
    }

    // The new piece is there at once; the old one's picture lies over it
    // only while it fades, and a piece not on screen swaps without one.
    void crossFadeSwapsInPlace()
    {
        TestEnv env;
        QWidget page;
        page.resize(400, 300);
        auto *layout = new QVBoxLayout(&page);
        auto *from = new QLabel("Loading", &page);
        auto *to = new QLabel("Welcome", &page);
        layout->addWidget(from);
        layout->addWidget(to);
        to->hide();
        page.show();
        QVERIFY(waitUntil([&] { return !from->rect().isEmpty(); }));
        CrossFade::swap(from, to);
        QVERIFY(from->isHidden());
        QVERIFY(to->isVisible());
        auto *overlay = page.findChild<QWidget *>("crossFade");
        QVERIFY(overlay && overlay->isVisible());
        QVERIFY(overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(waitUntil([&] { return !page.findChild<QWidget *>("crossFade"); }));

        page.hide();
        CrossFade::swap(to, from);
        QVERIFY(to->isHidden());
        QVERIFY(!from->isHidden());
        QVERIFY(!page.findChild<QWidget *>("crossFade"));
    }
};

TESSA_TEST_MAIN(TestWidgets)
#include "test_widgets.moc"
