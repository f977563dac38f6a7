// The profit and loss pages as drawn at the widths a person uses them: the
// header's "Dashboard" whole, the lists' rows and heads by their own room,
// the library's colours, panels and filter, the two-column rule measured on
// the lists' area, placeholders shaped as the page, the hotel's one-line
// rows and each kind's red for a failed load.

#include "app_harness.h"
#include "business_kind_metatype.h"
#include "standin.h"
#include "test_main.h"

#include "screens/finance/profit_loss_page.h"
#include "ui/dashboard/finance_chart.h"
#include "ui/drawn_texts.h"
#include "ui/eliding_label.h"
#include "ui/glass/glass_card.h"
#include "ui/shimmer.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFontInfo>
#include <QLabel>
#include <QPolygonF>
#include <QTransform>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

namespace {

const QList<int> kWidths{1400, 900, 600, 420, 360};

// A row of a test's table for each width, named by it.
void widthRows()
{
    QTest::addColumn<int>("width");
    for (int width : kWidths)
        QTest::addRow("%d", width) << width;
}

// The page of a kind at a window size, once its month is on show (null if never).
ProfitLossPage *openedAt(AppHarness &app, BusinessKind kind)
{
    app.signIn(kind);
    auto *page = app.open<ProfitLossPage>(ProfitLossSetup::of(kind).screenName, kind);
    if (!page)
        return nullptr;
    if (!app.waitFor([&] { return page->report().has_value() && !page->isLoading(); }))
        return nullptr;
    app.settle();
    return page;
}

// An answer of a kind with one row in each of its lists and every total
// 100 (the net result `net`), where its call puts them.
QByteArray answerWithRows(BusinessKind kind, double net = -50, double total = 100)
{
    const ProfitLossSetup &setup = ProfitLossSetup::of(kind);
    const QString day = QStringLiteral("2026-03-05");
    const QJsonObject row{{"member_name", "Asha"}, {"student_name", "Asha"}, {"course_name", "JEE"}, {"guest_name", "Asha"},
                          {"customer_name", "Ravi"}, {"invoice_number", "INV-1"}, {"expense_type", "Rent"},
                          {"payee_name", "Owner"}, {"employee_name", "Sneha"}, {"book_title", "Gitanjali"},
                          {"receipt_date", day}, {"sale_date", day}, {"invoice_date", day}, {"payment_date", day},
                          {"return_date", day}, {"created_date", day}, {"amount_paid", 100}, {"grand_total", 100},
                          {"total_amount", 100}, {"fine_amount", 10}, {"rent_amount", 5}, {"net_salary", 100}};
    QJsonObject totals;
    for (const QString &key : setup.totalKeys)
        totals.insert(key, total);
    totals.insert(QStringLiteral("profit_loss"), net);
    QJsonObject payload = setup.totalsKey.isEmpty() ? totals : QJsonObject{{setup.totalsKey, totals}};
    for (const ProfitLossSetup::SectionRule &rule : setup.sections)
        payload.insert(rule.listKey, QJsonArray{row});
    QJsonObject answer = setup.payloadKey.isEmpty() ? payload : QJsonObject{{setup.payloadKey, payload}};
    answer.insert(QStringLiteral("success"), true);
    return QJsonDocument(answer).toJson(QJsonDocument::Compact);
}

QScrollArea *contentOf(ProfitLossPage *page)
{
    return page->findChild<QScrollArea *>(QStringLiteral("profitLossContent"));
}

QColor inkOf(const QLabel *label)
{
    return label->palette().color(QPalette::WindowText);
}

QColor shade(const QColor &c, double share)
{
    return QColor::fromRgbF(c.redF() * (1 - share), c.greenF() * (1 - share), c.blueF() * (1 - share));
}

// The lists of a page that have rows (each scrolled to, as its rows are
// made as the page scrolls).
QList<QWidget *> listsWithRows(AppHarness &app, ProfitLossPage *page)
{
    QList<QWidget *> out;
    for (QWidget *w : page->findChildren<QWidget *>()) {
        if (!w->objectName().startsWith(QStringLiteral("section:")))
            continue;
        contentOf(page)->ensureWidgetVisible(w, 0, 0);
        app.settle();
        if (w->findChild<QWidget *>(QStringLiteral("sectionRow")))
            out.append(w);
    }
    return out;
}

// The colour a message bar with these words is painted in (invalid: none shows).
QColor barColour(AppHarness &app, const QString &text)
{
    for (QWidget *w : app.window()->findChildren<QWidget *>(QStringLiteral("snackBar")))
        if (auto *l = qobject_cast<QLabel *>(w); l && l->isVisible() && l->text() == text) {
            const QImage painted = w->grab().toImage();
            return painted.pixelColor(6, painted.height() / 2);
        }
    return {};
}

// A kind's page held at its placeholder: the call's answer waits until the
// test releases its path (null when the placeholder never shows).
ShimmerView *heldPlaceholder(AppHarness &app, BusinessKind kind, const QByteArray &answer, ProfitLossPage **opened = nullptr)
{
    app.server().on("POST", ProfitLossSetup::of(kind).call.path, [answer](const ScriptedServer::Request &) {
        ScriptedServer::Reply r = ScriptedServer::json(200, answer);
        r.held = true;
        return r;
    });
    app.signIn(kind);
    auto *page = app.open<ProfitLossPage>(ProfitLossSetup::of(kind).screenName, kind);
    if (opened)
        *opened = page;
    ShimmerView *skeleton = page ? page->findChild<ShimmerView *>(QStringLiteral("profitLossSkeleton")) : nullptr;
    if (!app.waitFor([&] { return skeleton && skeleton->isVisible(); }))
        return nullptr;
    app.settle();
    return skeleton;
}

// What a chart's word covers as drawn, turned or level.
QPolygonF chartWordShape(const IncomeExpenseChart::Placed &t)
{
    const QFontMetricsF fm(t.font);
    if (t.angle == 0)
        return QPolygonF(QRectF(t.anchor - QPointF(t.needed.width(), t.needed.height()) / 2, t.needed));
    const qreal w = fm.horizontalAdvance(t.text);
    QTransform turn;
    turn.translate(t.anchor.x(), t.anchor.y());
    turn.rotate(-t.angle);
    return turn.map(QPolygonF(QRectF(-w, -fm.height() / 2, w, fm.height())));
}

} // namespace

class ProfitLossLookTest : public QObject
{
    Q_OBJECT
private slots:
    void dashboardStaysWhole_data();
    void dashboardStaysWhole();
    void rowsFollowTheirOwnRoom_data();
    void rowsFollowTheirOwnRoom();
    void libraryColoursAsDrawn();
    void libraryBookReturnSaysItsParts_data();
    void libraryBookReturnSaysItsParts();
    void hotelEmptyListSaysSoOnOneLineWhereItFits_data();
    void hotelEmptyListSaysSoOnOneLineWhereItFits();
    void libraryFilterWrapsWithRefresh_data();
    void libraryFilterWrapsWithRefresh();
    void chartNamesItsColumns_data();
    void chartNamesItsColumns();
    void chartWordsReadableAtEveryWidth_data();
    void chartWordsReadableAtEveryWidth();
    void chartTitledAsEachKindDraws_data();
    void chartTitledAsEachKindDraws();
    void listsSideBySideByTheirOwnRoom_data();
    void listsSideBySideByTheirOwnRoom();
    void hotelPlaceholderIsThePagesShape_data();
    void hotelPlaceholderIsThePagesShape();
    void placeholderScrollsByTheWheel_data();
    void placeholderScrollsByTheWheel();
    void placeholderStripsTinted_data();
    void placeholderStripsTinted();
    void hotelRowsOnOneLineWithoutTotals();
    void hotelSaleLineReadsAsOne_data();
    void hotelSaleLineReadsAsOne();
    void largeFiguresKeepToAPhonesWidth_data();
    void largeFiguresKeepToAPhonesWidth();
    void failedLoadSaidInTheKindsRed_data();
    void failedLoadSaidInTheKindsRed();
};

TESSA_TEST_MAIN(ProfitLossLookTest)

// The header's "Dashboard" keeps its words at every width; the title beside
// it is cut first.
void ProfitLossLookTest::dashboardStaysWhole_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<int>("width");
    for (BusinessKind kind : BusinessKinds::all())
        if (ProfitLossSetup::of(kind).dashboardAtEnd)
            for (int width : kWidths)
                QTest::addRow("%s %d", qPrintable(BusinessKinds::category(kind)), width) << kind << width;
}

void ProfitLossLookTest::dashboardStaysWhole()
{
    QFETCH(BusinessKind, kind);
    QFETCH(int, width);
    AppHarness app({width, 800}, AppHarness::Backend::StandIn);
    ProfitLossPage *page = openedAt(app, kind);
    QVERIFY(page);
    QList<QAbstractButton *> shown;
    for (QAbstractButton *b : page->findChildren<QAbstractButton *>())
        if (b->isVisible() && b->text() == QLatin1String("Dashboard"))
            shown.append(b);
    QCOMPARE(shown.size(), 1);
    QAbstractButton *dashboard = shown.first();
    VERIFY_SEEN(dashboard);
    if (auto *tool = qobject_cast<QToolButton *>(dashboard))
        QVERIFY2(tool->toolButtonStyle() != Qt::ToolButtonIconOnly, "the arrow alone");
    // Its words and its arrow have their room, within the window.
    const int words = dashboard->fontMetrics().horizontalAdvance(dashboard->text());
    QVERIFY2(dashboard->width() >= words + dashboard->iconSize().width(), qPrintable(QString::number(dashboard->width())));
    const QRect onWindow(dashboard->mapTo(app.window(), QPoint()), dashboard->size());
    QVERIFY(app.window()->rect().contains(onWindow));
}

// Each list's rows: title, date and amount side by side where the row is
// over 400 wide, the date under the title where it is not; the strip's
// "Date" and "Amount" only where its inside is over 400; no head in grey
// over the rows.
void ProfitLossLookTest::rowsFollowTheirOwnRoom_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<int>("width");
    for (BusinessKind kind : BusinessKinds::all())
        if (kind != BusinessKind::Hotel) // its own rows of 3 : 2 : 2, under no heads
            for (int width : {1400, 900, 420, 360})
                QTest::addRow("%s %d", qPrintable(BusinessKinds::category(kind)), width) << kind << width;
}

void ProfitLossLookTest::rowsFollowTheirOwnRoom()
{
    QFETCH(BusinessKind, kind);
    QFETCH(int, width);
    AppHarness app({width, 800});
    app.server().on("POST", ProfitLossSetup::of(kind).call.path, ScriptedServer::json(200, answerWithRows(kind)));
    ProfitLossPage *page = openedAt(app, kind);
    QVERIFY(page);
    QScrollArea *scroll = contentOf(page);
    QVERIFY(scroll);
    for (const QLabel *l : page->findChildren<QLabel *>())
        QVERIFY2(l->text() != QLatin1String("Description"), qPrintable(l->parentWidget()->objectName()));
    const QList<QWidget *> lists = listsWithRows(app, page);
    QVERIFY(!lists.isEmpty());
    for (QWidget *list : lists) {
        auto *strip = list->findChild<QWidget *>(QStringLiteral("sectionStrip"));
        auto *dateHead = list->findChild<QLabel *>(QStringLiteral("sectionDateHead"));
        QVERIFY2(strip && dateHead, qPrintable(list->objectName()));
        QCOMPARE(dateHead->isVisible(), strip->width() - 32 > 400);
        QWidget *row = list->findChild<QWidget *>(QStringLiteral("sectionRow"));
        auto *title = row->findChild<QLabel *>(QStringLiteral("rowTitle"));
        auto *date = row->findChild<QLabel *>(QStringLiteral("rowDate"));
        auto *amount = row->findChild<QLabel *>(QStringLiteral("rowAmount"));
        QVERIFY(title && date && amount);
        scroll->ensureWidgetVisible(row, 0, 0);
        app.settle();
        VERIFY_SEEN(date);
        VERIFY_SEEN(amount);
        const QString where = list->objectName() + QStringLiteral(" row %1 wide").arg(row->width());
        if (row->width() > 400)
            QVERIFY2(date->x() >= title->x() + title->width() && date->y() == title->y(), qPrintable(where));
        else
            QVERIFY2(date->y() >= title->y() + title->height() && date->x() == title->x(), qPrintable(where));
        QVERIFY2(amount->x() > title->x(), qPrintable(where));
    }
}

// The library's lists each in the colour of its words (orange book returns,
// blue sales, violet invoices, brown salaries), their amounts and totals in
// its shade (35 % to black; violet and brown as they are); the net banner a
// panel of red or green with its caption so; the two group headings with
// their bars; the summary's three dividers, the last heavier.
void ProfitLossLookTest::libraryColoursAsDrawn()
{
    AppHarness app({1400, 800});
    app.server().on("POST", ProfitLossSetup::of(BusinessKind::Library).call.path,
                    ScriptedServer::json(200, answerWithRows(BusinessKind::Library)));
    ProfitLossPage *page = openedAt(app, BusinessKind::Library);
    QVERIFY(page);
    const QColor green(0x4CAF50), red(0xF44336);
    const QHash<QString, QColor> inks{{"Income (Receipts)", shade(green, 0.35)},
                                      {"Book Returns (Fines + Rent)", shade(QColor(0xFF9800), 0.35)},
                                      {"Sales", shade(QColor(0x2196F3), 0.35)},
                                      {"Invoices", QColor(0x5B21B6)},
                                      {"Expenses", shade(red, 0.35)},
                                      {"Salaries", QColor(0x9A3412)}};
    int checked = 0;
    for (QWidget *list : listsWithRows(app, page)) {
        const QString title = list->objectName().mid(8);
        QVERIFY2(inks.contains(title), qPrintable(title));
        for (const QLabel *amount : list->findChildren<QLabel *>(QStringLiteral("rowAmount")))
            QCOMPARE(inkOf(amount).rgb(), inks.value(title).rgb());
        if (auto *total = list->findChild<QLabel *>(QStringLiteral("sectionTotal")))
            QCOMPARE(inkOf(total).rgb(), inks.value(title).rgb());
        ++checked;
    }
    QCOMPARE(checked, int(inks.size()));

    const bool profit = page->report()->isProfit();
    const QColor tone = profit ? green : red;
    auto *banner = page->findChild<GlassCard *>(QStringLiteral("netBanner"));
    QVERIFY(banner);
    contentOf(page)->ensureWidgetVisible(banner, 0, 0);
    app.settle();
    VERIFY_SEEN(banner);
    auto *caption = banner->findChild<QLabel *>(QStringLiteral("netCaption"));
    QVERIFY(caption);
    QCOMPARE(caption->text(), profit ? QStringLiteral("NET PROFIT") : QStringLiteral("NET LOSS"));
    QCOMPARE(inkOf(caption).rgb(), shade(tone, 0.35).rgb());
    // Its panel leans to its colour: the tone's channel above the others in the middle.
    const QImage drawn = banner->grab().toImage();
    const QColor middle = drawn.pixelColor(QPoint(12, drawn.height() / 2));
    if (profit)
        QVERIFY2(middle.green() > middle.red() && middle.green() > middle.blue(), qPrintable(middle.name()));
    else
        QVERIFY2(middle.red() > middle.green() && middle.red() > middle.blue(), qPrintable(middle.name()));

    for (const auto &[heading, colour] : {std::pair{QStringLiteral("Income Sources"), green}, std::pair{QStringLiteral("Expenses"), red}}) {
        auto *panel = page->findChild<GlassCard *>(QStringLiteral("heading:") + heading);
        QVERIFY2(panel, qPrintable(heading));
        auto *bar = panel->findChild<QFrame *>(QStringLiteral("headingBar"));
        QVERIFY(bar);
        QCOMPARE(bar->size(), QSize(4, 22));
        auto *words = panel->findChild<QLabel *>(QStringLiteral("headingTitle"));
        QCOMPARE(words->text(), heading);
        QCOMPARE(inkOf(words).rgb(), shade(colour, 0.35).rgb());
    }

    auto *summary = page->findChild<QWidget *>(QStringLiteral("financialSummary"));
    QVERIFY(summary);
    const QList<QFrame *> dividers = summary->findChildren<QFrame *>(QStringLiteral("summaryDivider"));
    QCOMPARE(dividers.size(), 3);
    QList<QFrame *> inOrder = dividers;
    std::sort(inOrder.begin(), inOrder.end(), [](QFrame *a, QFrame *b) { return a->y() < b->y(); });
    QVERIFY(inOrder.at(2)->height() > inOrder.at(0)->height());
    QCOMPARE(inOrder.at(0)->height(), inOrder.at(1)->height());
}

// A book return: its fine in the shade of red and its rent in that of
// orange side by side under its title, and "(Fine + Rent)" small and grey
// right under the amount, in the amount's column, not the title's.
void ProfitLossLookTest::libraryBookReturnSaysItsParts_data()
{
    widthRows();
}

void ProfitLossLookTest::libraryBookReturnSaysItsParts()
{
    QFETCH(int, width);
    AppHarness app({width, 800});
    app.server().on("POST", ProfitLossSetup::of(BusinessKind::Library).call.path,
                    ScriptedServer::json(200, answerWithRows(BusinessKind::Library)));
    ProfitLossPage *page = openedAt(app, BusinessKind::Library);
    QVERIFY(page);
    auto *returns = page->findChild<QWidget *>(QStringLiteral("section:Book Returns (Fines + Rent)"));
    QVERIFY(returns);
    contentOf(page)->ensureWidgetVisible(returns, 0, 0);
    app.settle();
    QWidget *row = returns->findChild<QWidget *>(QStringLiteral("sectionRow"));
    QVERIFY(row);
    contentOf(page)->ensureWidgetVisible(row, 0, 0);
    app.settle();
    auto *title = row->findChild<QLabel *>(QStringLiteral("rowTitle"));
    auto *amount = row->findChild<QLabel *>(QStringLiteral("rowAmount"));
    auto *note = row->findChild<QLabel *>(QStringLiteral("rowAmountNote"));
    QVERIFY(title && amount && note);
    QCOMPARE(amount->text(), QStringLiteral("₹15.00"));
    QCOMPARE(note->text(), QStringLiteral("(Fine + Rent)"));
    VERIFY_SEEN(amount);
    VERIFY_SEEN(note);
    const auto onRow = [row](const QWidget *w) { return QRect(w->mapTo(row, QPoint()), w->size()); };
    const QRect titleAt = onRow(title), amountAt = onRow(amount), noteAt = onRow(note);
    const QString where = QStringLiteral("title %1,%2 %3 wide; amount %4,%5 %6 wide; note %7,%8 %9 wide")
                              .arg(titleAt.x()).arg(titleAt.y()).arg(titleAt.width())
                              .arg(amountAt.x()).arg(amountAt.y()).arg(amountAt.width())
                              .arg(noteAt.x()).arg(noteAt.y()).arg(noteAt.width());
    // The amount level with the title's first line; right under it the
    // note, their words ending at the same edge.
    QVERIFY2(std::abs(amountAt.top() - titleAt.top()) <= 1, qPrintable(where));
    QVERIFY2(title->height() <= title->heightForWidth(title->width()) + 1 || (title->alignment() & Qt::AlignTop), qPrintable(where));
    QVERIFY2(noteAt.top() >= amountAt.bottom() && noteAt.top() <= amountAt.bottom() + 8, qPrintable(where));
    QVERIFY2(note->alignment() & Qt::AlignRight, qPrintable(where));
    QVERIFY2(std::abs(noteAt.right() - amountAt.right()) <= 1, qPrintable(where));
    QVERIFY2(noteAt.left() > titleAt.right(), qPrintable(where));
    // Nowhere on the title's side is it said again.
    for (const QLabel *l : row->findChildren<QLabel *>())
        if (l != note)
            QVERIFY2(!l->text().contains(QStringLiteral("Fine + Rent")), qPrintable(l->text()));

    const QList<QLabel *> figures = row->findChildren<QLabel *>(QStringLiteral("rowFigure"));
    QCOMPARE(figures.size(), 2);
    QLabel *fine = figures.at(0)->text().startsWith(QStringLiteral("Fine")) ? figures.at(0) : figures.at(1);
    QLabel *rent = fine == figures.at(0) ? figures.at(1) : figures.at(0);
    QCOMPARE(fine->text(), QStringLiteral("Fine: ₹10.00"));
    QCOMPARE(rent->text(), QStringLiteral("Rent: ₹5.00"));
    QCOMPARE(inkOf(fine).rgb(), shade(QColor(0xF44336), 0.35).rgb());
    QCOMPARE(inkOf(rent).rgb(), shade(QColor(0xFF9800), 0.35).rgb());
    for (QLabel *figure : {fine, rent}) {
        VERIFY_SEEN(figure);
        const QRect at = onRow(figure);
        QVERIFY2(at.top() > titleAt.top() && at.left() >= titleAt.left() && at.right() < amountAt.left(), qPrintable(where));
        QVERIFY(figure->width() >= figure->fontMetrics().horizontalAdvance(figure->text()));
    }
    // Side by side, the rent after the fine where the row holds both.
    const QRect fineAt = onRow(fine), rentAt = onRow(rent);
    if (fineAt.width() + rentAt.width() + 12 <= titleAt.width())
        QVERIFY2(rentAt.top() == fineAt.top() && rentAt.left() > fineAt.right(), qPrintable(where));
    else
        QVERIFY2(rentAt.top() > fineAt.bottom(), qPrintable(where));
}

// A hotel list with nothing in the month: the info mark and "No data found
// for selected period" on one line wherever the card holds it; where it does
// not, the words wrap whole across all the card gives them.
void ProfitLossLookTest::hotelEmptyListSaysSoOnOneLineWhereItFits_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("oneLine"); // the card surely holds it
    for (int width : kWidths)
        QTest::addRow("%d", width) << width << (width >= 600);
}

void ProfitLossLookTest::hotelEmptyListSaysSoOnOneLineWhereItFits()
{
    QFETCH(int, width);
    QFETCH(bool, oneLine);
    AppHarness app({width, 800});
    app.server().on("POST", ProfitLossSetup::of(BusinessKind::Hotel).call.path,
                    ScriptedServer::json(200, R"({"success":true,"totals":{"income":0,"expenses":0,"profit_loss":0}})"));
    ProfitLossPage *page = openedAt(app, BusinessKind::Hotel);
    QVERIFY(page);
    app.advance(3000); // "Data loaded successfully" gone
    for (const char *name : {"Guest Receipts", "Other Sales", "Expenses"}) {
        auto *card = page->findChild<QWidget *>(QStringLiteral("section:") + QLatin1String(name));
        QVERIFY(card);
        auto *info = card->findChild<QLabel *>(QStringLiteral("sectionEmptyIcon"));
        auto *none = card->findChild<QLabel *>(QStringLiteral("sectionEmpty"));
        QVERIFY(info && none);
        contentOf(page)->ensureWidgetVisible(none, 0, 0);
        app.settle();
        VERIFY_SEEN(info);
        VERIFY_SEEN(none);
        const QString words = QStringLiteral("No data found for selected period");
        QCOMPARE(none->text(), words);
        QHBoxLayout *said = nullptr;
        for (QHBoxLayout *l : card->findChildren<QHBoxLayout *>())
            if (l->indexOf(none) >= 0)
                said = l;
        QVERIFY(said);
        const QString where = QStringLiteral("%1: %2 wide, %3 high, in a row %4 wide")
                                  .arg(QLatin1String(name)).arg(none->width()).arg(none->height()).arg(said->geometry().width());
        const bool single = none->height() < 2 * none->fontMetrics().lineSpacing();
        if (oneLine)
            QVERIFY2(single, qPrintable(where));
        if (single)
            QVERIFY2(none->contentsRect().width() >= none->fontMetrics().horizontalAdvance(words), qPrintable(where));
        else // wrapped only for want of room: the mark and the words take the whole row
            QVERIFY2(info->width() + said->spacing() + none->width() >= said->geometry().width() - 1, qPrintable(where));
        // The mark before the words, level with them, the two centred in the card.
        QVERIFY2(info->x() + info->width() <= none->x(), qPrintable(where));
        const int left = info->x() - said->geometry().left();
        const int right = said->geometry().right() - (none->x() + none->width() - 1);
        QVERIFY2(std::abs(left - right) <= 2, qPrintable(where));
    }
}

// The library's month and year in white rounded boxes and Refresh beside
// them in one row that wraps as the window narrows, never a box stretched
// across the card.
void ProfitLossLookTest::libraryFilterWrapsWithRefresh_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("oneLine");
    QTest::newRow("1400") << 1400 << true;
    QTest::newRow("600") << 600 << true;
    QTest::newRow("360") << 360 << false;
}

void ProfitLossLookTest::libraryFilterWrapsWithRefresh()
{
    QFETCH(int, width);
    QFETCH(bool, oneLine);
    AppHarness app({width, 800}, AppHarness::Backend::StandIn);
    ProfitLossPage *page = openedAt(app, BusinessKind::Library);
    QVERIFY(page);
    QWidget *row = page->findChild<QWidget *>(QStringLiteral("filterRow"));
    QVERIFY(row);
    QPushButton *refresh = page->refreshButton();
    QVERIFY(refresh);
    QCOMPARE(refresh->parentWidget(), row);
    VERIFY_SEEN(refresh);
    QComboBox *month = page->filter()->monthBox();
    QVERIFY(month && month->isVisible());
    QVERIFY2(month->width() < 260, qPrintable(QString::number(month->width())));
    const int monthMiddle = month->mapTo(row, month->rect().center()).y();
    const int refreshMiddle = refresh->mapTo(row, refresh->rect().center()).y();
    QCOMPARE(std::abs(monthMiddle - refreshMiddle) < refresh->height() / 2, oneLine);
}

// The chart's columns by the words each kind's page gives them: the
// institute's and the library's invoices are "Invoices".
void ProfitLossLookTest::chartNamesItsColumns_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<QStringList>("labels"); // the net column last, by its sign
    QTest::newRow("gym") << BusinessKind::Gym << QStringList{"Receipts", "Sales", "Invoices", "Expenses"};
    QTest::newRow("institute") << BusinessKind::Institute << QStringList{"Receipts", "Invoices", "Expenses"};
    QTest::newRow("library") << BusinessKind::Library
                             << QStringList{"Receipts", "Fines", "Rent", "Sales", "Invoices", "Expenses", "Salaries"};
    QTest::newRow("hotel") << BusinessKind::Hotel << QStringList{"Income", "Expenses"};
}

void ProfitLossLookTest::chartNamesItsColumns()
{
    QFETCH(BusinessKind, kind);
    QFETCH(QStringList, labels);
    AppHarness app({1400, 800}, AppHarness::Backend::StandIn);
    ProfitLossPage *page = openedAt(app, kind);
    QVERIFY(page);
    auto *chart = page->findChild<IncomeExpenseChart *>(QStringLiteral("profitLossChart"));
    QVERIFY(chart);
    QStringList drawn;
    for (const FinBar &bar : chart->model().bars)
        drawn.append(bar.label);
    if (kind != BusinessKind::Library)
        labels.append(page->report()->isProfit() ? QStringLiteral("Profit") : QStringLiteral("Loss"));
    QCOMPARE(drawn, labels);
}

// The chart's words at every width: each bar's name whole, all in one
// readable size and one angle (turned together where one does not fit its
// column), none touching another or a bar; the amounts in one size too,
// inside the library's columns where they hold them and over the others'.
void ProfitLossLookTest::chartWordsReadableAtEveryWidth_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<int>("width");
    for (BusinessKind kind : BusinessKinds::all())
        for (int width : kWidths)
            QTest::addRow("%s %d", qPrintable(BusinessKinds::category(kind)), width) << kind << width;
}

void ProfitLossLookTest::chartWordsReadableAtEveryWidth()
{
    QFETCH(BusinessKind, kind);
    QFETCH(int, width);
    AppHarness app({width, 800});
    app.server().on("POST", ProfitLossSetup::of(kind).call.path, ScriptedServer::json(200, answerWithRows(kind, -69588.5, 31456.87)));
    ProfitLossPage *page = openedAt(app, kind);
    QVERIFY(page);
    auto *chart = page->findChild<IncomeExpenseChart *>(QStringLiteral("profitLossChart"));
    QVERIFY(chart);
    contentOf(page)->ensureWidgetVisible(chart, 0, 0);
    app.advance(3000); // grown in
    app.settle();
    const QList<QRectF> bars = chart->barRects();
    const QList<IncomeExpenseChart::Placed> names = chart->namePlaces();
    const QList<IncomeExpenseChart::Placed> amounts = chart->amountPlaces(bars);
    QCOMPARE(names.size(), chart->model().bars.size());
    QCOMPARE(amounts.size(), bars.size());
    const QRectF inside = QRectF(chart->rect()).adjusted(-0.5, -0.5, 0.5, 0.5);
    QList<QPolygonF> drawn;
    for (int i = 0; i < names.size(); ++i) {
        const IncomeExpenseChart::Placed &n = names[i];
        QCOMPARE(QString(n.text).replace(QLatin1Char('\n'), QLatin1Char(' ')), chart->model().bars[i].label);
        QVERIFY2(QFontInfo(n.font).pixelSize() >= 12, qPrintable(n.text));
        QCOMPARE(n.font, names.first().font);
        QCOMPARE(n.angle, names.first().angle);
        const QPolygonF shape = chartWordShape(n);
        QVERIFY2(inside.contains(shape.boundingRect()), qPrintable(n.text));
        for (const QRectF &bar : bars)
            QVERIFY2(shape.boundingRect().top() >= bar.bottom(), qPrintable(n.text));
        drawn.append(shape);
    }
    const bool library = kind == BusinessKind::Library;
    for (int i = 0; i < amounts.size(); ++i) {
        const IncomeExpenseChart::Placed &a = amounts[i];
        QVERIFY2(QFontInfo(a.font).pixelSize() >= 9, qPrintable(a.text));
        QCOMPARE(a.font, amounts.first().font);
        const QRectF shape = chartWordShape(a).boundingRect();
        QVERIFY2(inside.contains(shape), qPrintable(a.text));
        const QRectF &bar = bars[i];
        // The highest column always holds its amount inside on the library's chart.
        const bool in = library && bar.height() >= shape.height() + 8;
        if (library && bar.height() >= chart->height() / 3)
            QVERIFY2(in, qPrintable(a.text));
        if (in)
            QVERIFY2(bar.adjusted(-0.5, -0.5, 0.5, 0.5).contains(shape), qPrintable(a.text));
        else
            QVERIFY2(shape.bottom() <= bar.top() + 0.5, qPrintable(a.text));
        drawn.append(chartWordShape(a));
    }
    for (int i = 0; i < drawn.size(); ++i)
        for (int j = i + 1; j < drawn.size(); ++j)
            QVERIFY2(!drawn[i].intersects(drawn[j]), qPrintable(QStringLiteral("%1 and %2").arg(i).arg(j)));
}

// The chart card's own title where the kind's page has one ("Financial
// Overview" beside its mark); the library's columns stand under none.
void ProfitLossLookTest::chartTitledAsEachKindDraws_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<bool>("titled");
    QTest::newRow("gym") << BusinessKind::Gym << true;
    QTest::newRow("institute") << BusinessKind::Institute << true;
    QTest::newRow("hotel") << BusinessKind::Hotel << true;
    QTest::newRow("library") << BusinessKind::Library << false;
}

void ProfitLossLookTest::chartTitledAsEachKindDraws()
{
    QFETCH(BusinessKind, kind);
    QFETCH(bool, titled);
    AppHarness app({1400, 800});
    app.server().on("POST", ProfitLossSetup::of(kind).call.path, ScriptedServer::json(200, answerWithRows(kind)));
    ProfitLossPage *page = openedAt(app, kind);
    QVERIFY(page);
    auto *chart = page->findChild<IncomeExpenseChart *>(QStringLiteral("profitLossChart"));
    QVERIFY(chart);
    QStringList said;
    for (const DrawnTexts::Text &t : DrawnTexts::of(chart))
        said.append(t.text);
    QCOMPARE(said.contains(QStringLiteral("Financial Overview")), titled);
    QCOMPARE(said.count(QStringLiteral("Financial Overview")) + said.count(QStringLiteral("Income vs Expenses")), titled ? 1 : 0);
    // No heading of its own above the chart either.
    for (const QLabel *l : page->findChildren<QLabel *>())
        QVERIFY2(l->text() != QLatin1String("Financial Overview"), qPrintable(l->objectName()));
}

// The gym's and the institute's lists stand in two columns only where the
// room the lists themselves have, counted without the scroll bar (it comes
// with their rows), is over 800, whatever the window.
void ProfitLossLookTest::listsSideBySideByTheirOwnRoom_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<int>("width");
    for (BusinessKind kind : {BusinessKind::Gym, BusinessKind::Institute})
        for (int width : {820, 840, 860, 900, 1280})
            QTest::addRow("%s %d", qPrintable(BusinessKinds::category(kind)), width) << kind << width;
}

void ProfitLossLookTest::listsSideBySideByTheirOwnRoom()
{
    QFETCH(BusinessKind, kind);
    QFETCH(int, width);
    AppHarness app({width, 700}, AppHarness::Backend::StandIn);
    ProfitLossPage *page = openedAt(app, kind);
    QVERIFY(page);
    QWidget *expenses = page->findChild<QWidget *>(QStringLiteral("section:Expenses"));
    QWidget *first = nullptr;
    for (QWidget *w : page->findChildren<QWidget *>())
        if (w->objectName().startsWith(QStringLiteral("section:Income")))
            first = w;
    QVERIFY(expenses && first);
    // The lists' block spans the column: its width is their room.
    QWidget *block = expenses->parentWidget();
    while (block && !block->isAncestorOf(first))
        block = block->parentWidget();
    QVERIFY(block);
    const bool beside = expenses->mapTo(block, QPoint()).x() > first->mapTo(block, QPoint()).x();
    const QScrollBar *bar = page->findChild<QScrollArea *>(QStringLiteral("profitLossContent"))->verticalScrollBar();
    const int room = block->width() + (bar->isVisible() ? bar->width() : 0);
    QVERIFY2(beside == (room > 800), qPrintable(QStringLiteral("lists %1 wide, %2").arg(room).arg(beside ? "beside" : "stacked")));
    if (width == 820)
        QVERIFY(!beside);
    if (width == 1280)
        QVERIFY(beside);
}

// The hotel's placeholder stands where the page will: as wide as its
// column, its cards as high as the cards that come.
void ProfitLossLookTest::hotelPlaceholderIsThePagesShape_data()
{
    QTest::addColumn<int>("width");
    for (int width : {1400, 900, 360})
        QTest::addRow("%d", width) << width;
}

void ProfitLossLookTest::hotelPlaceholderIsThePagesShape()
{
    QFETCH(int, width);
    AppHarness app({width, 1000});
    const QString path = ProfitLossSetup::of(BusinessKind::Hotel).call.path;
    ProfitLossPage *page = nullptr;
    ShimmerView *skeleton = heldPlaceholder(app, BusinessKind::Hotel, QByteArray(R"({"success":true,"totals":{"income":900,"expenses":100,"profit_loss":800}})"), &page);
    QVERIFY(skeleton);
    const ShimmerShape shape = skeleton->shape();
    QVERIFY(shape.panels.size() >= 4);
    const QRectF filter = shape.panels.at(0).rect.translated(skeleton->mapTo(page, QPoint()));
    QList<QRectF> cards;
    for (int i = 1; i <= 3; ++i)
        cards.append(shape.panels.at(i).rect.translated(skeleton->mapTo(page, QPoint())));
    QVERIFY(app.server().release(path));
    QVERIFY(app.waitFor([&] { return page->report().has_value() && !page->isLoading(); }));
    app.settle();
    auto *filterCard = page->findChild<QWidget *>(QStringLiteral("filterRow"))->parentWidget();
    while (filterCard && !filterCard->property("uiRole").toString().contains(QLatin1String("ection")))
        filterCard = filterCard->parentWidget();
    QVERIFY(filterCard);
    const QRect real(filterCard->mapTo(page, QPoint()), filterCard->size());
    QVERIFY2(std::abs(filter.left() - real.left()) <= 2 && std::abs(filter.width() - real.width()) <= 20,
             qPrintable(QStringLiteral("placeholder %1+%2, page %3+%4").arg(filter.left()).arg(filter.width()).arg(real.left()).arg(real.width())));
    const QList<QLabel *> amounts = page->cardAmounts();
    QCOMPARE(amounts.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QWidget *card = amounts.at(i)->parentWidget();
        QVERIFY2(std::abs(cards.at(i).height() - card->height()) <= 4 && std::abs(cards.at(i).width() - card->width()) <= 20,
                 qPrintable(QStringLiteral("card %1: placeholder %2x%3, page %4x%5").arg(i).arg(cards.at(i).width()).arg(cards.at(i).height())
                                .arg(card->width()).arg(card->height())));
    }
}

// A placeholder longer than the window scrolls by the wheel, as the page it
// stands for does (the hotel's stands still, as drawn).
void ProfitLossLookTest::placeholderScrollsByTheWheel_data()
{
    QTest::addColumn<BusinessKind>("kind");
    for (BusinessKind kind : BusinessKinds::all())
        if (ProfitLossSetup::of(kind).skeleton && kind != BusinessKind::Hotel)
            QTest::addRow("%s", qPrintable(BusinessKinds::category(kind))) << kind;
}

void ProfitLossLookTest::placeholderScrollsByTheWheel()
{
    QFETCH(BusinessKind, kind);
    AppHarness app({900, 700});
    const QString path = ProfitLossSetup::of(kind).call.path;
    ProfitLossPage *page = nullptr;
    ShimmerView *skeleton = heldPlaceholder(app, kind, QByteArray(R"({"success":true})"), &page);
    QVERIFY(skeleton);
    QVERIFY2(skeleton->height() > page->height(), qPrintable(QString::number(skeleton->height())));
    QScrollArea *scroll = nullptr;
    for (QWidget *w = skeleton->parentWidget(); w && !scroll; w = w->parentWidget())
        scroll = qobject_cast<QScrollArea *>(w);
    QVERIFY2(scroll, "the placeholder stands in nothing that scrolls");
    const int before = skeleton->mapTo(page, QPoint()).y();
    const QPoint at = scroll->viewport()->rect().center();
    QWheelEvent wheel(at, scroll->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -240), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(scroll->viewport(), &wheel);
    app.settle();
    QVERIFY2(skeleton->mapTo(page, QPoint()).y() < before, "the wheel moved nothing");
    // The part below the fold comes into the window: the lists' placeholders.
    const qreal lastBottom = skeleton->shape().panels.last().rect.bottom();
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    app.settle();
    QVERIFY(skeleton->mapTo(page, QPoint()).y() + lastBottom <= page->height());
    QVERIFY(app.server().release(path));
}

// The institute's placeholder below its chart: the e-mail card's and each
// list's head a strip of the dark ink at 12 %, each list's foot a strip of
// white at 30 %, as painted.
void ProfitLossLookTest::placeholderStripsTinted_data()
{
    QTest::addColumn<int>("width");
    for (int width : {1400, 900, 420})
        QTest::addRow("%d", width) << width;
}

void ProfitLossLookTest::placeholderStripsTinted()
{
    QFETCH(int, width);
    AppHarness app({width, 700});
    const QString path = ProfitLossSetup::of(BusinessKind::Institute).call.path;
    ProfitLossPage *page = nullptr;
    ShimmerView *skeleton = heldPlaceholder(app, BusinessKind::Institute, QByteArray(R"({"success":true})"), &page);
    QVERIFY(skeleton);
    const ShimmerShape shape = skeleton->shape();
    QColor ink(0x1A2A3A), foot(Qt::white);
    ink.setAlphaF(0.12);
    foot.setAlphaF(0.3);
    // The cards under the chart: the e-mail card (96 high) and the lists.
    qreal chartBottom = 0;
    for (const ShimmerShape::Panel &p : shape.panels)
        if (qAbs(p.rect.height() - 320) < 1)
            chartBottom = p.rect.bottom();
    QVERIFY(chartBottom > 0);
    const QImage painted = skeleton->grab().toImage();
    const qreal dpr = painted.devicePixelRatio();
    const auto lightness = [&](qreal x, qreal y) { return painted.pixelColor(int(x * dpr), int(y * dpr)).lightness(); };
    int cards = 0;
    for (const ShimmerShape::Panel &card : shape.panels) {
        if (card.rect.top() <= chartBottom || card.fill != QColor(255, 255, 255))
            continue;
        ++cards;
        const bool list = card.rect.height() > 96;
        bool head = false, foot30 = false;
        for (const ShimmerShape::Panel &p : shape.panels) {
            head = head || (p.fill == ink && p.rect.top() == card.rect.top() && p.rect.width() == card.rect.width() && p.rect.height() >= 36);
            foot30 = foot30 || (p.fill == foot && p.rect.bottom() == card.rect.bottom() && p.rect.width() == card.rect.width());
        }
        QVERIFY2(head, qPrintable(QStringLiteral("card at %1").arg(card.rect.top())));
        QCOMPARE(foot30, list);
        // Painted: the head darker than the card beside its first row.
        const qreal x = card.rect.left() + card.rect.width() * 0.7;
        QVERIFY2(lightness(x, card.rect.top() + 26) + 8 < lightness(x, card.rect.top() + 55),
                 qPrintable(QStringLiteral("card at %1").arg(card.rect.top())));
    }
    QCOMPARE(cards, 1 + 3); // the e-mail card and the three lists
    QVERIFY(app.server().release(path));
}

// The hotel's lists: each row's words on one line, cut with an ellipsis at
// a phone's width; no "Total:" under a list.
void ProfitLossLookTest::hotelRowsOnOneLineWithoutTotals()
{
    AppHarness app({360, 800});
    const QString name = QStringLiteral("Mr and Mrs Venkataraman Subramaniam of the long weekend family booking");
    app.server().on("POST", ProfitLossSetup::of(BusinessKind::Hotel).call.path,
                    ScriptedServer::json(200, QByteArray(R"({"success":true,"totals":{"income":5000,"receipts":5000,"expenses":0,"profit_loss":5000},
                        "receipts":[{"guest_name":")") + name.toUtf8() + R"(","room_number":"101","receipt_date":"2026-03-05","amount_paid":5000}],
                        "sales":[{"customer_name":"Walk-in","sale_date":"2026-03-05","grand_total":90,
                                  "items":[{"product_name":"Masala tea with cardamom and ginger, large pot","quantity":3,"unit_price":30}]}]})"));
    ProfitLossPage *page = openedAt(app, BusinessKind::Hotel);
    QVERIFY(page);
    app.advance(3000); // "Data loaded successfully" gone
    for (const QString &title : {QStringLiteral("Guest Receipts"), QStringLiteral("Other Sales")}) {
        QWidget *list = page->findChild<QWidget *>(QStringLiteral("section:") + title);
        QVERIFY(list);
        for (const QLabel *l : list->findChildren<QLabel *>())
            QVERIFY2(l->text() != QLatin1String("Total:") && !l->objectName().startsWith(QStringLiteral("sectionTotal")), qPrintable(title));
        QWidget *row = list->findChild<QWidget *>(QStringLiteral("sectionRow"));
        QVERIFY(row);
        contentOf(page)->ensureWidgetVisible(row, 0, 0);
        app.settle();
        for (QLabel *l : row->findChildren<QLabel *>()) {
            if (l->text().isEmpty())
                continue;
            VERIFY_SEEN(l);
            QVERIFY2(l->height() < 2 * l->fontMetrics().lineSpacing(), qPrintable(l->text()));
            if (auto *cut = dynamic_cast<ElidingLabel *>(l); cut && cut->fullText() != cut->text())
                QVERIFY2(cut->text().endsWith(QChar(0x2026)), qPrintable(cut->text()));
        }
    }
    // A sale's line, one line of words: the product's name cut, its quantity
    // and price whole and in sight right after it.
    auto *sales = page->findChild<QWidget *>(QStringLiteral("section:Other Sales"));
    auto *line = sales->findChild<QLabel *>(QStringLiteral("saleLine"));
    QVERIFY(line);
    const QString whole = QStringLiteral("Masala tea with cardamom and ginger, large pot, x3, ₹30.00");
    const QString tail = QStringLiteral("…, x3, ₹30.00");
    QCOMPARE(line->toolTip(), whole);
    QVERIFY2(line->text().endsWith(tail), qPrintable(line->text()));
    QVERIFY(line->text().size() > tail.size());
    QVERIFY(whole.startsWith(line->text().chopped(tail.size())));
    VERIFY_SEEN(line);
    QVERIFY(line->contentsRect().width() >= line->fontMetrics().horizontalAdvance(line->text()));
    auto *guest = page->findChild<QWidget *>(QStringLiteral("section:Guest Receipts"))->findChild<ElidingLabel *>(QStringLiteral("rowTitle"));
    QVERIFY(guest);
    QCOMPARE(guest->fullText(), name);
    QVERIFY(guest->text() != name);
}

// A sale's line whole where the row's width holds it (it stands under the
// whole row): one run of words, the comma straight after the product's
// name, nothing said twice nor in a tooltip.
void ProfitLossLookTest::hotelSaleLineReadsAsOne_data()
{
    widthRows();
}

void ProfitLossLookTest::hotelSaleLineReadsAsOne()
{
    QFETCH(int, width);
    AppHarness app({width, 800});
    app.server().on("POST", ProfitLossSetup::of(BusinessKind::Hotel).call.path,
                    ScriptedServer::json(200, QByteArray(R"js({"success":true,"totals":{"income":30,"sales":30,"profit_loss":30},
                        "sales":[{"customer_name":"Walk-in","sale_date":"2026-03-05","grand_total":30,
                                  "items":[{"product_name":"Printer paper (ream)","quantity":1,"unit_price":1110}]}]})js")));
    ProfitLossPage *page = openedAt(app, BusinessKind::Hotel);
    QVERIFY(page);
    app.advance(3000);
    auto *sales = page->findChild<QWidget *>(QStringLiteral("section:Other Sales"));
    QVERIFY(sales);
    contentOf(page)->ensureWidgetVisible(sales, 0, 0);
    app.settle();
    QList<QLabel *> said;
    for (QLabel *l : sales->findChildren<QLabel *>())
        if (l->isVisible() && (l->text().contains(QStringLiteral("Printer")) || l->text().contains(QStringLiteral(", x"))))
            said.append(l);
    QCOMPARE(said.size(), 1);
    QCOMPARE(said.first()->text(), QStringLiteral("Printer paper (ream), x1, ₹1,110.00"));
    QVERIFY(said.first()->toolTip().isEmpty());
    VERIFY_SEEN(said.first());
}

// Figures of millions on a phone's width: every row of the page, the
// summary's bold ones too, within the window; nothing scrolls sideways.
void ProfitLossLookTest::largeFiguresKeepToAPhonesWidth_data()
{
    QTest::addColumn<BusinessKind>("kind");
    for (BusinessKind kind : BusinessKinds::all())
        QTest::addRow("%s", qPrintable(BusinessKinds::category(kind))) << kind;
}

void ProfitLossLookTest::largeFiguresKeepToAPhonesWidth()
{
    QFETCH(BusinessKind, kind);
    AppHarness app({360, 640});
    app.server().on("POST", ProfitLossSetup::of(kind).call.path, ScriptedServer::json(200, answerWithRows(kind, -98765432.5, 123456789.5)));
    ProfitLossPage *page = openedAt(app, kind);
    QVERIFY(page);
    QScrollArea *scroll = contentOf(page);
    QVERIFY(scroll);
    listsWithRows(app, page); // every list scrolled to, its rows made
    QVERIFY2(scroll->horizontalScrollBar()->maximum() == 0,
             qPrintable(QStringLiteral("%1 wide in %2").arg(scroll->widget()->minimumSizeHint().width()).arg(scroll->viewport()->width())));
}

// A failed load said in each kind's red: #F44336 where its page gives it,
// the hotel's #DC3545.
void ProfitLossLookTest::failedLoadSaidInTheKindsRed_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<QString>("said");
    QTest::addColumn<QColor>("red");
    for (BusinessKind kind : BusinessKinds::all()) {
        const bool hotel = kind == BusinessKind::Hotel;
        const bool gym = kind == BusinessKind::Gym;
        QTest::addRow("%s", qPrintable(BusinessKinds::category(kind)))
            << kind << (hotel || gym ? QStringLiteral("HTTP Error: 500") : QStringLiteral("Server error: 500"))
            << (hotel ? QColor(0xDC3545) : QColor(0xF44336));
    }
}

void ProfitLossLookTest::failedLoadSaidInTheKindsRed()
{
    QFETCH(BusinessKind, kind);
    QFETCH(QString, said);
    QFETCH(QColor, red);
    AppHarness app({1280, 800});
    app.server().on("POST", ProfitLossSetup::of(kind).call.path, ScriptedServer::json(500, R"({"success":false})"));
    app.signIn(kind);
    QVERIFY(app.open<ProfitLossPage>(ProfitLossSetup::of(kind).screenName, kind));
    QVERIFY(app.waitFor([&] { return barColour(app, said).isValid(); }));
    const QColor fill = barColour(app, said);
    QVERIFY2(qAbs(fill.red() - red.red()) + qAbs(fill.green() - red.green()) + qAbs(fill.blue() - red.blue()) < 12,
             qPrintable(fill.name() + QStringLiteral(" for ") + red.name()));
}

#include "test_profit_loss_look.moc"
