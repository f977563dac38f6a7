#include "core/clock.h"
#include "test_env.h"
#include "ui/calendar_parts.h"
#include "ui/countdown.h"
#include "ui/cross_fade.h"
#include "ui/eliding_label.h"
#include "ui/icons.h"
#include "ui/message_line.h"
#include "ui/snack_bar.h"
#include "ui/theme.h"
#include "ui/wheel_guard.h"
#include "test_main.h"
#include "text_fits.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QDateEdit>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextLayout>
#include <QTimeEdit>
#include <QToolButton>
#include <QWheelEvent>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QTest>

namespace {

// A breaking label of 14 px beside a fixed 16 px mark in a row, the page
// as wide as the label's `width`, the mark and the gap; laid out. Titles
// of whole words with `leastPixels`.
struct MarkedLabel
{
    QWidget page;
    QHBoxLayout *row = new QHBoxLayout(&page);
    BreakingLabel *label = new BreakingLabel;

    MarkedLabel(const QString &text, int width, int leastPixels = 0)
    {
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        auto *mark = new QLabel;
        mark->setFixedSize(16, 16);
        row->addWidget(mark, 0, Qt::AlignTop);
        QFont font = label->font();
        font.setPixelSize(14);
        label->setFont(font);
        label->setFullText(text);
        if (leastPixels > 0) {
            label->setWholeWords(leastPixels);
            label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        }
        row->addWidget(label, 1);
        page.show();
        resize(width);
    }
    void resize(int width)
    {
        page.resize(width + 22, 400);
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::sendPostedEvents();
            row->activate();
        }
    }
};

} // namespace

class TestWidgets : public QObject
{
    Q_OBJECT
private slots:
    // The application sheet without the spaces its reader does not need
    // styles as it did: crafted cases, then a widget of every selector's
    // type, with its attributes, drawn under the sheet spaced out and
    // under its compact form, pixel for pixel.
    void compactSheetStylesAsSpaced()
    {
        const QList<std::pair<QString, QString>> cases{
            {QStringLiteral("QLabel { color: red; }"), QStringLiteral("QLabel{color:red;}")},
            {QStringLiteral("QFrame[uiRole=\"a\"]  QLabel ,\n QPushButton:hover { border: 1px  solid  #fff ; }"),
             QStringLiteral("QFrame[uiRole=\"a\"] QLabel,QPushButton:hover{border:1px solid #fff;}")},
            {QStringLiteral("QFrame :hover > QLabel { }"), QStringLiteral("QFrame :hover > QLabel{}")},
            {QStringLiteral("QLabel[text=\"a  b, c\"] { font-family: 'Deja  Vu', x; }"),
             QStringLiteral("QLabel[text=\"a  b, c\"]{font-family:'Deja  Vu',x;}")},
            {QStringLiteral("QLabel[t=\"a\\\"  b\"] { }"), QStringLiteral("QLabel[t=\"a\\\"  b\"]{}")},
            {QStringLiteral("/* roles */ QLabel { background: qlineargradient(x1:0, y1:0, stop:0 red, stop:1 blue); }"),
             QStringLiteral("/* roles */ QLabel{background:qlineargradient(x1:0,y1:0,stop:0 red,stop:1 blue);}")},
            {QStringLiteral("  \n"), QString()},
        };
        for (const auto &[in, out] : cases)
            QCOMPARE(Theme::compactSheet(in), out);

        const QString compact = Theme::styleSheet();
        QCOMPARE(Theme::compactSheet(compact), compact);
        // Spaced out as a person writes it: around braces, after semicolons,
        // commas and the colons of declarations.
        QString spaced;
        for (const QString &rule : compact.split(QLatin1Char('}'), Qt::SkipEmptyParts)) {
            QString selectors = rule.section(QLatin1Char('{'), 0, 0), body = rule.section(QLatin1Char('{'), 1);
            selectors.replace(QLatin1Char(','), QLatin1String(",\n"));
            body.replace(QLatin1Char(';'), QLatin1String(";\n  ")).replace(QLatin1Char(','), QLatin1String(", "));
            body.replace(QRegularExpression(QStringLiteral("^([a-z-]+):|(\\n  [a-z-]+):")), QStringLiteral("\\1\\2: "));
            spaced += selectors + QLatin1String(" {\n  ") + body + QLatin1String("\n}\n\n");
        }
        QVERIFY2(spaced.size() > compact.size() * 11 / 10, qPrintable(QStringLiteral("%1 %2").arg(spaced.size()).arg(compact.size())));
        QCOMPARE(Theme::compactSheet(spaced), compact);

        const auto make = [](const QString &type) -> QWidget * {
            if (type == u"QPushButton" || type == u"QAbstractButton")
                return new QPushButton(QStringLiteral("Save"));
            if (type == u"QToolButton")
                return new QToolButton;
            if (type == u"QLabel")
                return new QLabel(QStringLiteral("Label"));
            if (type == u"QLineEdit")
                return new QLineEdit(QStringLiteral("text"));
            if (type == u"QComboBox")
                return new QComboBox;
            if (type == u"QCheckBox")
                return new QCheckBox(QStringLiteral("Tick"));
            if (type == u"QProgressBar")
                return new QProgressBar;
            if (type == u"QFrame")
                return new QFrame;
            return new QWidget;
        };
        const QRegularExpression head(QStringLiteral("^\\s*([A-Za-z]*)((?:\\[[^\\]]*\\])*)"));
        const QRegularExpression attribute(QStringLiteral("\\[(\\w+)=\"([^\"]*)\"\\]"));
        QList<QWidget *> widgets;
        for (const QString &rule : compact.split(QLatin1Char('}'), Qt::SkipEmptyParts))
            for (const QString &selector : rule.section(QLatin1Char('{'), 0, 0).split(QLatin1Char(','))) {
                const QRegularExpressionMatch m = head.match(selector);
                QWidget *w = make(m.captured(1));
                w->setAttribute(Qt::WA_StyledBackground);
                for (auto it = attribute.globalMatch(m.captured(2)); it.hasNext();) {
                    const QRegularExpressionMatch a = it.next();
                    w->setProperty(a.captured(1).toLatin1(), a.captured(2));
                }
                w->resize(90, 36);
                widgets << w;
            }
        QVERIFY(widgets.size() > 200);
        const auto draw = [&](const QString &sheet) {
            qApp->setStyleSheet(sheet);
            QList<QImage> pictures;
            for (QWidget *w : std::as_const(widgets)) {
                w->ensurePolished();
                pictures << w->grab().toImage();
            }
            return pictures;
        };
        const QList<QImage> fromSpaced = draw(spaced), fromCompact = draw(compact);
        qApp->setStyleSheet(QString());
        int styled = 0;
        const QImage plain = [&] { QWidget w; w.resize(90, 36); return w.grab().toImage(); }();
        for (int i = 0; i < widgets.size(); ++i) {
            QVERIFY2(fromSpaced.at(i) == fromCompact.at(i), qPrintable(widgets.at(i)->metaObject()->className()
                                                                      + QStringLiteral(" ") + widgets.at(i)->property("uiRole").toString()));
            styled += fromCompact.at(i) != plain;
        }
        QVERIFY(styled > widgets.size() / 4); // the rules did reach them
        qDeleteAll(widgets);
    }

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

    // A wheel over a date, time or number field or a closed drop-down in a
    // long page scrolls the page, the field focused or not; the value stays
    // as the user set it. The keys still change a focused drop-down.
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
        auto *choice = new QComboBox;
        choice->addItems({QStringLiteral("Offline"), QStringLiteral("Online"), QStringLiteral("Hybrid")});
        choice->setCurrentIndex(1);
        const QList<QWidget *> fields{date, time, count, choice};
        for (QWidget *w : fields)
            v->addWidget(w);
        v->addSpacing(3000);
        area.setWidget(page);
        area.setWidgetResizable(true);
        area.resize(300, 200);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        area.activateWindow();
        QScrollBar *bar = area.verticalScrollBar();
        const auto shown = [](QWidget *field) {
            if (auto *box = qobject_cast<QComboBox *>(field))
                return box->currentText();
            return static_cast<QAbstractSpinBox *>(field)->text();
        };
        for (const bool focused : {false, true})
            for (QWidget *field : fields) {
                if (focused)
                    field->setFocus();
                else
                    area.setFocus();
                bar->setValue(0);
                const QString before = shown(field);
                // A real wheel lands on the field's text box, which passes
                // it to the field.
                const QPoint at = field->rect().center();
                for (const int delta : {-120, 120, -120}) {
                    QWheelEvent wheel(at, field->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, Qt::NoModifier,
                                      Qt::NoScrollPhase, false);
                    QApplication::sendEvent(field, &wheel);
                }
                const QString what = QStringLiteral("%1 %2").arg(QLatin1String(field->metaObject()->className()),
                                                                 focused ? QStringLiteral("focused") : QStringLiteral("unfocused"));
                QVERIFY2(shown(field) == before, qPrintable(what));
                QVERIFY2(bar->value() > 0, qPrintable(what));
            }
        // Qt hands a field the focus on a wheel from the system, before any
        // filter sees it, when its policy takes wheel focus: the keys typed
        // next would pick a choice instead of going where the caret was.
        for (QWidget *field : fields)
            QVERIFY2((field->focusPolicy() & Qt::WheelFocus) != Qt::WheelFocus,
                     field->metaObject()->className());
        choice->setFocus();
        QTest::keyClick(choice, Qt::Key_Down);
        QCOMPARE(choice->currentText(), QStringLiteral("Hybrid"));
    }

    // A message said in a wide form and the form then narrowed: its room
    // grows with the lines it wraps to, every line whole, and that room
    // stays once the message has gone.
    void messageKeepsItsRoomWhenNarrowed()
    {
        QWidget form;
        auto *v = new QVBoxLayout(&form);
        auto *message = new MessageLine(0);
        v->addWidget(message);
        auto *button = new QPushButton(QStringLiteral("Submit Form"));
        v->addWidget(button);
        v->addStretch();
        form.resize(700, 400);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        message->setMessage(QStringLiteral("The last attempt got no answer, so this visitor record may have been saved already. "
                                           "Check the visitors' list before sending it again."));
        for (const int width : {700, 260, 180, 700}) {
            form.resize(width, 400);
            QTest::qWait(1);
            QCoreApplication::processEvents();
            QVERIFY2(message->height() >= message->heightForWidth(message->width()),
                     qPrintable(QStringLiteral("%1: %2 of %3").arg(width).arg(message->height()).arg(message->heightForWidth(message->width()))));
            QVERIFY(button->geometry().top() >= message->geometry().bottom());
        }
        form.resize(180, 400);
        QCoreApplication::processEvents();
        const int buttonAt = button->y();
        message->setMessage(QString());
        QCoreApplication::processEvents();
        QCOMPARE(button->y(), buttonAt);
    }

    // A note that keeps its room while hidden, in a scrolled form opened
    // narrow and then widened or narrowed: its room follows the width, so
    // the rows under it stand where they will stand once it shows, and
    // showing it moves nothing.
    void hiddenMessageRoomFollowsTheWidth()
    {
        QScrollArea scroll;
        scroll.setWidgetResizable(true);
        auto *page = new QWidget;
        auto *v = new QVBoxLayout(page);
        auto *above = new QLabel(QStringLiteral("Payment"));
        above->setMinimumHeight(900); // the form runs on below the window
        v->addWidget(above);
        auto *note = new MessageLine(0);
        const QString words = QStringLiteral("The last attempt got no answer, so this sale may have been saved already. "
                                             "Check the sales list before sending it again.");
        note->keepRoomFor(words);
        note->setText(words);
        note->hide();
        v->addWidget(note);
        auto *button = new QPushButton(QStringLiteral("Complete sale"));
        v->addWidget(button);
        v->addStretch(1);
        scroll.setWidget(page);
        scroll.resize(380, 600);
        scroll.show();
        QVERIFY(QTest::qWaitForWindowExposed(&scroll));
        for (const int width : {1400, 380, 1400}) {
            scroll.resize(width, 600);
            QTest::qWait(1);
            QCoreApplication::processEvents();
            const int room = note->heightForWidth(note->width());
            QVERIFY2(button->y() == note->y() + room + v->spacing(),
                     qPrintable(QStringLiteral("%1 wide: the button at %2, under a room of %3 at %4").arg(width).arg(button->y()).arg(room).arg(note->y())));
            const int buttonAt = button->y(), pageHeight = page->height();
            note->show();
            QCoreApplication::processEvents();
            QCOMPARE(button->y(), buttonAt);
            QCOMPARE(page->height(), pageHeight);
            note->hide();
            QCoreApplication::processEvents();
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
        // The first is gone from the screen, the second there.
        QLabel *bar = nullptr;
        for (QLabel *each : window.findChildren<QLabel *>("snackBar"))
            if (each->isVisible()) {
                QVERIFY(!bar);
                bar = each;
            }
        QVERIFY(bar && bar->text() == "Second");
        // Floating: inside the window, clear of its bottom edge.
        QVERIFY(bar->geometry().bottom() <= window.height() - 16);
        QVERIFY(waitUntil([&] { return SnackBar::current(&window).isEmpty(); }));
    }

    // A word wider than the bar (a saved file's path) is broken inside it
    // and shown whole; words that fit keep their breaks between words.
    void snackBarShowsALongWordWhole()
    {
        TestEnv env;
        const QString path = QStringLiteral("QR code saved: /home/owner/Pictures/hotel_advance_booking_qr_1798908212240.png");
        const QString plain = QStringLiteral("Connection timeout. The sale may have been saved: check the sales list.");
        for (const QString &text : {path, plain}) {
            QWidget window;
            window.resize(380, 600);
            window.show();
            SnackBar::show(&window, text, {SnackBar::successColor, 4000});
            QApplication::processEvents();
            QLabel *bar = nullptr;
            for (QLabel *each : window.findChildren<QLabel *>("snackBar"))
                if (each->isVisible())
                    bar = each;
            QVERIFY(bar);
            QCOMPARE(QString(bar->text()).remove(QChar(0x200B)), text);
            if (text == plain)
                QCOMPARE(bar->text(), text);
            // As the bar paints its words: within its width and height.
            const QRect room = bar->contentsRect();
            const QRect drawn = QFontMetrics(bar->font()).boundingRect(room, int(bar->alignment()) | Qt::TextWordWrap, bar->text());
            QVERIFY2(drawn.width() <= room.width() && drawn.height() <= room.height(),
                     qPrintable(QStringLiteral("%1: %2x%3 in %4x%5").arg(text).arg(drawn.width()).arg(drawn.height())
                                    .arg(room.width()).arg(room.height())));
        }
    }

    // Its words whole in every frame the bar paints, at its first show and
    // as the window's width changes under it, for messages of one, two and
    // three lines, the offline ones with their mark; and no empty line kept.
    void snackBarWholeAtEveryWidth_data()
    {
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("mark");
        QTest::addColumn<bool>("room");
        const QString one = QStringLiteral("No internet connection");
        const QString two = QStringLiteral("No internet connection. Some features may not work.");
        const QString three = QStringLiteral("Connection timeout. The sale may have been saved: check the sales list "
                                             "before you record it again, or ask the owner to look at it.");
        QList<int> down, up;
        for (int width = 1920; width >= 320; width -= 73)
            down << width;
        down << 320;
        for (auto width = down.crbegin(); width != down.crend(); ++width)
            up << *width;
        QTest::newRow("two at 420") << QList<int>{420} << two << false << false;
        QTest::newRow("two at 360, mark") << QList<int>{360} << two << true << false;
        QTest::newRow("two at 640, then 420") << QList<int>{640, 420} << two << false << false;
        QTest::newRow("two at 640, then 420, mark") << QList<int>{640, 420} << two << true << false;
        QTest::newRow("one at 320, mark") << QList<int>{320} << one << true << false;
        QTest::newRow("one at 1920, then 320") << QList<int>{1920, 320} << one << true << false;
        QTest::newRow("three at 420, then 360") << QList<int>{420, 360} << three << false << false;
        QTest::newRow("three at 360, then 1920") << QList<int>{360, 1920} << three << false << false;
        QTest::newRow("two, narrowing") << down << two << true << false;
        QTest::newRow("three, widening") << up << three << true << false;
        // A page keeping room for two lines at its foot: a longer message cut to them.
        QTest::newRow("three at 640, then 420, kept room") << QList<int>{640, 420} << three << false << true;
        QTest::newRow("three, narrowing, kept room") << down << three << true << true;
    }
    void snackBarWholeAtEveryWidth()
    {
        QFETCH(QList<int>, widths);
        QFETCH(QString, text);
        QFETCH(bool, mark);
        QFETCH(bool, room);
        TestEnv env;
        // The application's own sheet: its polish is part of how the bar is laid out.
        Theme::apply(*qApp);
        const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        // Each frame the bar paints, what of its words does not fit.
        struct Frames : QObject
        {
            int width = 0;
            QStringList faults;
            int painted = 0;
            bool eventFilter(QObject *watched, QEvent *event) override
            {
                if (event->type() != QEvent::Paint || watched->objectName() != QLatin1String("snackBar"))
                    return false;
                const auto *bar = static_cast<QLabel *>(watched);
                ++painted;
                for (const QString &cut : TextFits::cut(bar))
                    faults << QStringLiteral("at %1: %2").arg(width).arg(cut);
                const QRect room = bar->contentsRect();
                const int drawn = QFontMetrics(bar->font()).boundingRect(room, int(bar->alignment()) | Qt::TextWordWrap, bar->text()).height();
                if (room.height() - drawn >= bar->fontMetrics().lineSpacing())
                    faults << QStringLiteral("at %1: %2 px of words in %3 px").arg(width).arg(drawn).arg(room.height());
                return false;
            }
        } frames;
        qApp->installEventFilter(&frames);
        // Laid out as a real window is: a page in it.
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        column->addWidget(new QWidget);
        QWidget *kept = room ? SnackBar::keptRoom() : nullptr;
        if (kept)
            column->addWidget(kept);
        frames.width = widths.first();
        window.resize(frames.width, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        SnackBar::Style style{SnackBar::warningColor, 4000};
        if (mark)
            style.icon = char16_t(Icons::wifiOff.code());
        SnackBar::show(&window, text, style);
        for (int width : widths) {
            frames.width = width;
            window.resize(width, 800);
            QApplication::processEvents();
            window.grab();
            // Within the room the page keeps, over none of the page above it.
            const QWidget *bar = window.findChild<QLabel *>("snackBar");
            if (kept && bar && bar->y() < kept->y())
                frames.faults << QStringLiteral("at %1: the bar rises to %2 over a room from %3").arg(width).arg(bar->y()).arg(kept->y());
        }
        qApp->removeEventFilter(&frames);
        QVERIFY(window.findChild<QLabel *>("snackBar"));
        QCOMPARE(SnackBar::current(&window), text);
        QVERIFY(frames.painted >= widths.size());
        QVERIFY2(frames.faults.isEmpty(), qPrintable(frames.faults.join(QLatin1Char('\n'))));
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

    // A bar that follows another, however the other went (replaced, given
    // way as it waited for its DISMISS, dismissed, taken back), lands where
    // a first bar does: clear of the form's buttons, not pushed on up by the
    // bar that is leaving.
    void snackBarAfterAnotherLandsWhereTheFirstDid()
    {
        TestEnv env;
        enum class Way { Replaced, GivesWay, Dismissed, Withdrawn };
        for (const Way way : {Way::Replaced, Way::GivesWay, Way::Dismissed, Way::Withdrawn}) {
            const QString name = QString::number(int(way));
            QWidget window;
            window.resize(800, 600);
            auto *save = new QPushButton(QStringLiteral("Save"), &window);
            save->setGeometry(100, 520, 600, 44);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            SnackBar::Style style{SnackBar::errorColor, 4000};
            style.action = QStringLiteral("DISMISS");
            style.persistent = way == Way::GivesWay;
            SnackBar::show(&window, QStringLiteral("Incorrect password"), style);
            QApplication::processEvents();
            auto *first = window.findChild<QWidget *>("snackBar");
            QVERIFY2(first && first->isVisible(), qPrintable(name));
            const QRect alone = first->geometry();
            QVERIFY2(!alone.intersects(save->geometry()), qPrintable(name));
            // Placed again (something shown on the window), it stays: its
            // own DISMISS is no button to keep clear of.
            auto *note = new QLabel(QStringLiteral("note"), &window);
            note->show();
            QApplication::processEvents();
            QVERIFY2(first->geometry() == alone, qPrintable(QStringLiteral("%1: moved to %2").arg(name).arg(first->y())));

            SnackBar::Style next{SnackBar::successColor, 4000};
            next.action = QStringLiteral("DISMISS");
            next.replacesShown = way == Way::Replaced;
            if (way == Way::Dismissed || way == Way::Withdrawn) {
                SnackBar::show(&window, QStringLiteral("Password verified"), next);
                QCOMPARE(SnackBar::queued(&window), QStringList{"Password verified"});
                if (way == Way::Dismissed)
                    QTest::mouseClick(first->findChild<QPushButton *>("snackBarAction"), Qt::LeftButton);
                else
                    SnackBar::withdraw(&window, QStringLiteral("Incorrect password"));
            } else {
                SnackBar::show(&window, QStringLiteral("Password verified"), next);
            }
            QCOMPARE(SnackBar::current(&window), QStringLiteral("Password verified"));
            QApplication::processEvents();
            QWidget *shown = nullptr;
            for (QWidget *bar : window.findChildren<QWidget *>("snackBar"))
                if (bar->isVisible()) {
                    QVERIFY2(!shown, qPrintable(name + ": two bars on show"));
                    shown = bar;
                }
            QVERIFY2(shown && shown != first, qPrintable(name));
            QVERIFY2(shown->geometry() == alone,
                     qPrintable(QStringLiteral("%1: at %2,%3, a first bar at %4,%5")
                                    .arg(name).arg(shown->x()).arg(shown->y()).arg(alone.x()).arg(alone.y())));
        }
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

    // A page settles once every fade over its pieces has ended: at once with
    // none, not while one runs, and also when the page goes mid-fade (the
    // waiter going on from the event loop, after the page is gone).
    void crossFadeSettles()
    {
        TestEnv env(1.0); // the fades at their own length, on virtual time
        auto page = std::make_unique<QWidget>();
        page->resize(400, 300);
        auto *layout = new QVBoxLayout(page.get());
        QList<QLabel *> pieces;
        for (const char *text : {"Loading", "Welcome", "Loading figures", "Figures"}) {
            pieces << new QLabel(text, page.get());
            layout->addWidget(pieces.last());
        }
        pieces[1]->hide();
        pieces[3]->hide();
        page->show();
        QVERIFY(waitUntil([&] { return !pieces[0]->rect().isEmpty(); }));
        bool settled = false;
        const auto watch = [&]() -> QCoro::Task<> {
            co_await CrossFade::settled(page.get());
            settled = true;
        };
        watch();
        QVERIFY(settled);

        settled = false;
        CrossFade::swap(pieces[0], pieces[1]);
        TestTime::advance(200);
        CrossFade::swap(pieces[2], pieces[3]); // ends 200 ms after the first
        watch();
        QVERIFY(!settled);
        TestTime::advance(300);
        QVERIFY(!page->findChildren<QWidget *>("crossFade").isEmpty());
        QVERIFY(!settled);
        TestTime::advance(400);
        QVERIFY(page->findChildren<QWidget *>("crossFade").isEmpty());
        QVERIFY(settled);

        settled = false;
        CrossFade::swap(pieces[1], pieces[0]);
        watch();
        TestTime::advance(100);
        page.reset();
        QVERIFY(!settled);
        TestTime::settle();
        QVERIFY(settled);
    }

    // A text that must stay whole on a narrow page: beside a fixed mark in a
    // row, the row narrowed to each width, it never asks more room than the
    // page has, every line it draws fits, its height holds them all, and
    // it breaks after "@" and dots (or at spaces) before inside a word.
    void breakingLabelStaysWholeAtEachWidth_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("one line") << "institute@demo.tessarivolund.test" << 400 << QStringList{"institute@demo.tessarivolund.test"};
        QTest::newRow("after the dots") << "institute@demo.tessarivolund.test" << 160
                                        << QStringList{"institute@demo.", "tessarivolund.test"};
        QTest::newRow("inside a long piece") << "institute@demo.tessarivolund.test" << 70 << QStringList{};
        QTest::newRow("a long number") << "91234567809876" << 60 << QStringList{};
        QTest::newRow("at spaces") << "88 College Street, Kolkata" << 110 << QStringList{"88 College", "Street, Kolkata"};
    }
    void breakingLabelStaysWholeAtEachWidth()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QStringList, lines);
        MarkedLabel marked(text, width);
        QWidget &page = marked.page;
        BreakingLabel *label = marked.label;
        const QFont font = label->font();
        QVERIFY2(page.minimumSizeHint().width() <= width + 22, qPrintable(QString::number(page.minimumSizeHint().width())));
        QCOMPARE(label->width(), width);
        QCOMPARE(label->fullText(), text);
        QCOMPARE(QString(label->text()).remove(QChar(0x200B)), text);
        // The lines as drawn: each inside the label, together as tall as it.
        QTextLayout layout(label->text(), font);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        QStringList drawn;
        qreal height = 0;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            QVERIFY2(line.naturalTextWidth() <= width, qPrintable(label->text().mid(line.textStart(), line.textLength())));
            drawn << label->text().mid(line.textStart(), line.textLength()).remove(QChar(0x200B)).trimmed();
            height += line.height();
        }
        layout.endLayout();
        // Without lines given: a piece wider than the label, broken over several.
        if (!lines.isEmpty())
            QCOMPARE(drawn, lines);
        else
            QVERIFY(drawn.size() > 1);
        QVERIFY2(label->height() >= int(height), qPrintable(QStringLiteral("%1 for %2").arg(label->height()).arg(height)));
    }

    // A title made of whole words, beside a fixed mark in a row narrowed to
    // each width: it wraps at spaces and before "(" only, a lone star stays
    // on its word's line, a word wider than the row makes the font smaller
    // (never under the least), and past the least a word is cut with an
    // ellipsis, the whole title in the tooltip. Every line fits the label.
    void wholeWordsTitleNeverBreaksAWord_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("lines"); // empty: cut
        QTest::addColumn<bool>("smaller");
        QTest::newRow("one line") << "Father Name(optional) " << 300 << QStringList{"Father Name(optional)"} << false;
        QTest::newRow("before the bracket") << "Father Name(optional) " << 110 << QStringList{"Father Name", "(optional)"} << false;
        QTest::newRow("a word a line, smaller") << "Father Name(optional) " << 50 << QStringList{"Father", "Name", "(optional)"} << true;
        QTest::newRow("star kept") << "Score *" << 46 << QStringList{"Score *"} << true;
        QTest::newRow("at spaces") << "Roll Number (optional) " << 90 << QStringList{"Roll Number", "(optional)"} << false;
        QTest::newRow("cut past the least") << "Roll Number (optional) " << 30 << QStringList{} << true;
    }
    void wholeWordsTitleNeverBreaksAWord()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QStringList, lines);
        QFETCH(bool, smaller);
        MarkedLabel marked(text, width, 10);
        BreakingLabel *label = marked.label;
        QCOMPARE(label->width(), width);
        QCOMPARE(label->fullText(), text);
        const int px = label->font().pixelSize();
        QVERIFY2(px >= 10 && (px < 14) == smaller, qPrintable(QString::number(px)));
        const QStringList drawn = TextFits::linesOf(label);
        const QFontMetrics metrics(label->font());
        for (const QString &line : drawn)
            QVERIFY2(metrics.horizontalAdvance(line) <= width, qPrintable(drawn.join(" / ")));
        if (lines.isEmpty()) {
            QVERIFY2(drawn.join(QString()).contains(QChar(0x2026)), qPrintable(drawn.join(" / ")));
            QCOMPARE(label->toolTip(), text);
        } else {
            QCOMPARE(drawn, lines);
            QVERIFY(label->toolTip().isEmpty());
        }
        QVERIFY2(label->height() >= drawn.size() * metrics.lineSpacing() - 1, qPrintable(QString::number(label->height())));
        // Wide again: its own size, on one line.
        marked.resize(378);
        QCOMPARE(label->font().pixelSize(), 14);
        QCOMPARE(TextFits::linesOf(label).size(), 1);
    }

    // A clamped text beside a date and an amount, the row laid out anew at
    // 400 (narrow: the date under the text; wide: three columns): cut to its
    // lines while narrow, as high as the lines it shows at every width, and
    // whole on one line once there is room, however often it narrows and widens.
    void clampedLabelFollowsItsWidth()
    {
        QWidget page;
        auto *column = new QVBoxLayout(&page);
        column->setContentsMargins(16, 0, 16, 0);
        auto *grid = new QGridLayout;
        grid->setContentsMargins(16, 12, 16, 12);
        grid->setHorizontalSpacing(12);
        grid->setVerticalSpacing(2);
        const QString text = QStringLiteral("Walk-in customer \u2022 Printer paper (ream), Trainer notebook, Marker pens");
        auto *label = new ClampedLabel(text, 2);
        QFont font = label->font();
        font.setPixelSize(14);
        label->setFont(font);
        auto *date = new QLabel(QStringLiteral("26/12/2026"));
        auto *amount = new QLabel(QStringLiteral("\u20b91,669.00"));
        for (QLabel *l : {date, amount})
            l->setFont(font);
        const auto place = [&](bool wide) {
            while (grid->count() > 0)
                grid->takeAt(0);
            grid->addWidget(label, 0, 0);
            if (wide) {
                grid->addWidget(date, 0, 1, Qt::AlignTop);
                grid->addWidget(amount, 0, 2, Qt::AlignTop);
            } else {
                grid->addWidget(date, 1, 0);
                grid->addWidget(amount, 0, 1, 2, 1, Qt::AlignTop);
            }
            grid->setColumnStretch(0, wide ? 2 : 3);
            grid->setColumnStretch(1, 1);
            grid->setColumnStretch(2, wide ? 1 : 0);
        };
        struct Row : QWidget
        {
            std::function<void(bool)> place;
            std::optional<bool> wide;
            void resizeEvent(QResizeEvent *event) override
            {
                QWidget::resizeEvent(event);
                if (wide != (width() > 400))
                    place(*(wide = width() > 400));
            }
        };
        auto *row = new Row;
        row->place = place;
        place(false);
        row->setLayout(grid);
        column->addWidget(row);
        column->addStretch(1);
        const QFontMetrics metrics(font);
        const int oneLine = metrics.boundingRect(QRect(0, 0, 2000, 2000), Qt::TextWordWrap, text).height();
        const auto settleAt = [&](int width) {
            page.resize(width, 600);
            for (int i = 0; i < 4; ++i) {
                QCoreApplication::sendPostedEvents();
                column->activate();
            }
        };
        page.show();
        const int wide = metrics.horizontalAdvance(text) * 2 + 200;
        for (const int width : {420, 460, 420, 460, wide, 300, 460, wide}) {
            settleAt(width);
            const QStringList lines = label->lines(label->width());
            QVERIFY(lines.size() <= 2);
            // As high as the lines shown at its width, and the row no higher.
            const int high = metrics.boundingRect(QRect(0, 0, label->width(), 2000), Qt::TextWordWrap,
                                                  lines.join(QLatin1Char('\n'))).height();
            QVERIFY2(qAbs(label->height() - high) <= 2,
                     qPrintable(QString("at %1: %2, not %3").arg(width).arg(label->height()).arg(high)));
            const int under = row->wide.value_or(false) ? 0 : 2 + date->sizeHint().height();
            QVERIFY2(row->height() <= high + under + 24 + 2,
                     qPrintable(QString("at %1: row %2").arg(width).arg(row->height())));
            if (width == wide) {
                QCOMPARE(label->text(), text);
                QVERIFY(label->toolTip().isEmpty());
                QCOMPARE(label->heightForWidth(label->width()), oneLine);
                QVERIFY2(label->height() <= oneLine + 2, qPrintable(QString::number(label->height())));
            } else {
                QVERIFY(label->text() != text);
                QCOMPARE(label->toolTip(), text);
            }
        }
    }
};

TESSA_TEST_MAIN(TestWidgets)
#include "test_widgets.moc"
