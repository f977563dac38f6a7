#include "core/clock.h"
#include "core/formats.h"
#include "test_env.h"
#include "text_fits.h"
#include "tour.h"
#include "ui/dashboard/card_grid.h"
#include "ui/dashboard/dashboard_look.h"
#include "ui/dashboard/finance_chart.h"
#include "ui/dashboard/finance_panel.h"
#include "ui/dashboard/metric_card.h"
#include "ui/dashboard/skeleton.h"
#include "ui/dashboard/welcome_card.h"
#include "test_main.h"

#include <QScopeGuard>
#include <QScrollArea>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTest>

#include <cmath>

namespace {

// A month with income, expenses and a profit.
MonthFigures aMonth()
{
    MonthFigures f;
    f.totalIncome = 37200.5;
    f.totalExpenses = 24300;
    f.profitLoss = 12900.5;
    return f;
}

MetricCard::Params cardParams(const QString &key, const QString &title, double value)
{
    MetricCard::Params p;
    p.key = key;
    p.title = title;
    p.value = value;
    p.gradient = {QColor(0x38, 0xAE, 0xCC), QColor(0x05, 0x96, 0x69)};
    p.icon = Icons::people;
    return p;
}

MetricCard::Status shown()
{
    return {true, false, true, false, QStringLiteral("Updated just now")};
}

// The sizes and places a widget was given, from its resize and move events.
class GeometryLog : public QObject
{
public:
    explicit GeometryLog(QWidget *watched) : QObject(watched) { watched->installEventFilter(this); }
    QList<int> heights;
    QList<int> tops;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *w = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::Resize)
            heights.append(w->height());
        if (event->type() == QEvent::Move)
            tops.append(w->y());
        return false;
    }
};

} // namespace

namespace {
// A gym dashboard page, shown, with one frosted card on it.
struct FrostedPage
{
    FrostedPage(QSize size, QRect cardAt)
        : page(DashboardLook::of(BusinessKind::Gym), column)
    {
        page.resize(size);
        card = new DashboardGlassCard(DashboardLook::of(BusinessKind::Gym), new QWidget, 16, column);
        card->setGeometry(cardAt);
        page.show();
    }
    QWidget *column = new QWidget;
    DashboardBackground page;
    DashboardGlassCard *card = nullptr;
};
} // namespace

class TestDashboardVisuals : public QObject
{
    Q_OBJECT
private slots:
    void chartModel_data()
    {
        QTest::addColumn<QList<double>>("figures");
        QTest::addColumn<QStringList>("scale");
        QTest::addColumn<QString>("netLabel");
        QTest::addColumn<QList<double>>("fractions");
        QTest::addColumn<QStringList>("legend");
        // Small scales step in whole rupees.
        QTest::newRow("empty month") << QList<double>{0, 0, 0} << QStringList{"₹4", "₹3", "₹2", "₹1", "₹0"}
                                     << "Net Profit" << QList<double>{0, 0, 0} << QStringList{"₹0", "₹0", "₹0"};
        QTest::newRow("a rupee") << QList<double>{1, 0, 1} << QStringList{"₹4", "₹3", "₹2", "₹1", "₹0"} << "Net Profit"
                                 << QList<double>{0.25, 0, 0.25} << QStringList{"₹1", "₹0", "₹1"};
        QTest::newRow("tens") << QList<double>{40, 10, 30} << QStringList{"₹60", "₹45", "₹30", "₹15", "₹0"} << "Net Profit"
                              << QList<double>{40.0 / 60, 10.0 / 60, 0.5} << QStringList{"₹40", "₹10", "₹30"};
        QTest::newRow("profit") << QList<double>{20000, 8000, 12000}
                                << QStringList{"₹20K", "₹15K", "₹10K", "₹5K", "₹0"} << "Net Profit"
                                << QList<double>{1, 0.4, 0.6} << QStringList{"₹20K", "₹8K", "₹12K"};
        QTest::newRow("loss") << QList<double>{0, 5000, -5000} << QStringList{"₹5K", "₹3.8K", "₹2.5K", "₹1.3K", "₹0"}
                              << "Net Loss" << QList<double>{0, 1, 1} << QStringList{"₹0", "₹5K", "₹5K"};
        QTest::newRow("crore scale") << QList<double>{25000000, 0, 25000000}
                                     << QStringList{"₹2.5Cr", "₹1.9Cr", "₹1.3Cr", "₹62.5L", "₹0"} << "Net Profit"
                                     << QList<double>{1, 0, 1} << QStringList{"₹2.5Cr", "₹0", "₹2.5Cr"};
        QTest::newRow("negative income sits at zero") << QList<double>{-100, 50, -150}
                                                      << QStringList{"₹200", "₹150", "₹100", "₹50", "₹0"} << "Net Loss"
                                                      << QList<double>{0, 0.25, 0.75} << QStringList{"₹100", "₹50", "₹150"};
    }
    void chartModel()
    {
        QFETCH(QList<double>, figures);
        QFETCH(QStringList, scale);
        QFETCH(QString, netLabel);
        QFETCH(QList<double>, fractions);
        QFETCH(QStringList, legend);
        const ChartModel m = ChartModel::build(figures[0], figures[1], figures[2]);
        QCOMPARE(m.scaleLabels, scale);
        QCOMPARE(m.bars[2].label, netLabel);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(m.fraction(m.bars[i].value), fractions[i]);
            QCOMPARE(Formats::formatCompactInr(m.bars[i].value), legend[i]);
        }
    }

    void barGeometry()
    {
        QCOMPARE(ChartModel::barWidth(200), 64.0);
        QCOMPARE(ChartModel::barWidth(100), 55.0);
        QCOMPARE(ChartModel::barHeight(0, 196), 4.0);
        QCOMPARE(ChartModel::barHeight(0.5, 196), 98.0);
    }

    void chartBarsKeepTheirKey()
    {
        TestEnv env;
        IncomeExpenseChart chart(QColor(0x02, 0x2F, 0x40), QColor(0x47, 0x5A, 0x68));
        chart.resize(420, chart.heightForWidth(420));
        chart.show();
        chart.setFigures(20000, 8000, 12000);
        QVERIFY(waitUntil([&] { return chart.shownFractions() == QList<double>{1, 0.4, 0.6}; }));
        // Expenses and the net result change; the income bar stays where it is.
        chart.setFigures(20000, 10000, 10000);
        QCOMPARE(chart.shownFractions()[0], 1.0);
        QCOMPARE(chart.shownFractions()[1], 0.0);
        QVERIFY(waitUntil([&] { return chart.shownFractions() == QList<double>{1, 0.5, 0.5}; }));
        // A bigger scale moves the unchanged income bar without a restart from 0.
        chart.setFigures(20000, 30000, -10000);
        QCOMPARE(chart.shownFractions()[0], 1.0);
        QVERIFY(waitUntil([&] { return std::abs(chart.shownFractions()[0] - 0.4) < 1e-9; }));
        const QRectF net = chart.barRects()[2];
        QCOMPARE(chart.tooltipAt(net.center().toPoint()), QStringLiteral("Net Loss: ₹10,000.00"));
        // The grid is drawn once for a size, however often the figures change.
        chart.grab();
        chart.setFigures(1, 2, 3);
        chart.grab();
        QCOMPARE(chart.gridPaints(), 1);
    }

    void countUpEndsOnTheValue_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("half rounds up") << 999.5 << "1,000";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("negative") << -1234.6 << "-1,235";
        QTest::newRow("grouping") << 1234567.4 << "1,234,567";
    }
    void countUpEndsOnTheValue()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        TestEnv env;
        MetricCard card(cardParams("members", "Members", value));
        card.resize(300, MetricCard::kHeight);
        card.show();
        card.setStatus(shown());
        QVERIFY(card.isCounting() || card.displayedText() == text);
        QVERIFY(waitUntil([&] { return !card.isCounting(); }));
        QCOMPARE(card.displayedText(), text);
    }

    void valueLooks()
    {
        TestEnv env;
        MetricCard card(cardParams("rooms", "Rooms", 12));
        card.resize(300, MetricCard::kHeight);
        card.show();
        QCOMPARE(card.displayedText(), QString()); // placeholder while the cache pass runs
        card.setStatus({false, false, true, false, "Not fetched yet"});
        QCOMPARE(card.displayedText(), QStringLiteral("—"));
        auto p = cardParams("rooms", "Rooms", 12);
        p.valueText = QStringLiteral("Ready");
        card.setParams(p);
        card.setStatus(shown());
        QCOMPARE(card.displayedText(), QStringLiteral("Ready"));
        QVERIFY(!card.isCounting());
        // A refresh of a card with a value keeps the value, not the placeholder.
        card.setStatus({true, true, true, false, "Fetching…"});
        QCOMPARE(card.displayedText(), QStringLiteral("Ready"));
        QVERIFY(std::abs(card.ink().lightnessF() - 0.3) < 0.005);
    }

    void refreshAndActions()
    {
        TestEnv env;
        int taps = 0;
        auto p = cardParams("fees", "Pending fees", 5);
        p.actions = {{Icons::people, QStringLiteral("Open"), [&] { ++taps; }}};
        MetricCard card(p);
        card.resize(300, MetricCard::kHeight);
        card.show();
        card.setStatus(shown());
        QSignalSpy refresh(&card, &MetricCard::refreshRequested);
        const QPoint refreshAt(300 - 39, 41);
        QTest::mouseClick(&card, Qt::LeftButton, {}, refreshAt);
        QCOMPARE(refresh.count(), 1);
        QCOMPARE(refresh.first().first().toString(), QStringLiteral("fees"));
        card.setStatus({true, true, true, false, "Fetching…"});
        QTest::mouseClick(&card, Qt::LeftButton, {}, refreshAt);
        QCOMPARE(refresh.count(), 1); // inert while its refresh runs
        QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(150, 212));
        QCOMPARE(taps, 1);
    }

    void gridColumns_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("449.9") << 449.9 << 1;
        QTest::newRow("450") << 450.0 << 2;
        QTest::newRow("799") << 799.0 << 2;
        QTest::newRow("800") << 800.0 << 3;
        QTest::newRow("1399") << 1399.0 << 3;
        QTest::newRow("1400") << 1400.0 << 4;
    }
    void gridColumns()
    {
        QFETCH(double, width);
        QFETCH(int, columns);
        QCOMPARE(MetricCardGrid::columnsFor(width), columns);
    }

    void gridPlacesCards()
    {
        QCOMPARE(MetricCardGrid::gridHeight(10, 3), 4 * 256 + 3 * 20);
        TestEnv env;
        MetricCardGrid grid;
        QList<MetricCard *> cards;
        for (int i = 0; i < 10; ++i)
            cards.append(new MetricCard(cardParams(QString::number(i), "Card", i)));
        grid.setCards(cards);
        grid.resize(1000, grid.heightForWidth(1000));
        grid.show();
        QCOMPARE(grid.height(), 1084);
        QCOMPARE(cards[9]->geometry().left(), 0); // the last row holds one card at the left
        QCOMPARE(cards[9]->geometry().top(), 3 * 276);
        QCOMPARE(cards[1]->geometry().width(), int((1000 - 40) / 3.0 + 0.5));
    }

    // Each card's white panel fills its 256-high cell to its edges, so the
    // panels stand 20 apart both ways, the gaps holding only their shadows.
    void cardsFillTheirCells()
    {
        TestEnv env;
        QWidget page;
        page.setAutoFillBackground(true);
        QPalette grey = page.palette();
        grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
        page.setPalette(grey);
        auto *grid = new MetricCardGrid(&page);
        QList<MetricCard *> cards;
        for (int i = 0; i < 6; ++i)
            cards.append(new MetricCard(cardParams(QString::number(i), "Card", i)));
        grid->setCards(cards);
        page.resize(1040, 700);
        grid->setGeometry(20, 20, 1000, grid->heightForWidth(1000));
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        const QImage drawn = page.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qreal dpr = drawn.devicePixelRatio();
        const auto white = [&](int x, int y) {
            const QRgb c = drawn.pixel(QPoint(x, y) * dpr);
            return qRed(c) >= 245 && qGreen(c) >= 245 && qBlue(c) >= 245;
        };
        for (int i : {0, 1, 3}) {
            const QRect cell = cards[i]->geometry().translated(grid->pos());
            QCOMPARE(cell.height(), 256);
            const QString at = QStringLiteral("card %1").arg(i);
            // Two pixels in from each edge: inside the panel's 1-pixel border.
            const int midX = cell.center().x(), midY = cell.center().y();
            QVERIFY2(white(cell.left() + 2, midY), qPrintable(at + " left"));
            QVERIFY2(white(cell.right() - 2, midY), qPrintable(at + " right"));
            QVERIFY2(white(midX - 60, cell.top() + 2), qPrintable(at + " top"));
            QVERIFY2(white(midX - 60, cell.bottom() - 2), qPrintable(at + " bottom"));
            // Outside it the page shows (under the shadow).
            QVERIFY2(!white(cell.right() + 3, midY), qPrintable(at + " beside"));
            QVERIFY2(!white(midX - 60, cell.bottom() + 3), qPrintable(at + " below"));
        }
        // The neighbours' panels: 20 apart across and down.
        const QRect first = cards[0]->geometry(), next = cards[1]->geometry(), under = cards[3]->geometry();
        QCOMPARE(next.left() - first.right() - 1, 20);
        QCOMPARE(under.top() - first.bottom() - 1, 20);
    }

    void skeletonLayout_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("columns");
        QTest::newRow("599") << 599 << 1;
        QTest::newRow("647") << 647 << 1;
        QTest::newRow("648") << 648 << 2;
        QTest::newRow("947") << 947 << 2;
        QTest::newRow("948") << 948 << 3;
        QTest::newRow("1348") << 1348 << 4;
        QTest::newRow("1800") << 1800 << 4;
    }
    void skeletonLayout()
    {
        QFETCH(int, window);
        QFETCH(int, columns);
        const auto l = SkeletonView::layoutFor(SkeletonView::Shape::Page, window, 3000);
        QCOMPARE(l.whiteCards.size(), 4);
        QSet<qreal> lefts;
        for (const QRectF &r : l.whiteCards)
            lefts.insert(r.left());
        QCOMPARE(int(lefts.size()), columns);
        const qreal margin = window >= 600 ? 24 : 16;
        const qreal content = std::min<qreal>(1400, window - 2 * margin);
        QCOMPARE(l.glassPanels[0].width(), content);
        QCOMPARE(l.glassPanels[0].left(), (window - content) / 2);
        QCOMPARE(l.whiteCards[0].width() / l.whiteCards[0].height(), 0.85);
    }

    void skeletonBreakpoints()
    {
        // The month overview: chart block 210 above the stats below 760 of body width, 260 beside from 760.
        auto chartBlock = [](qreal width) { return SkeletonView::layoutFor(SkeletonView::Shape::Financial, width).blocks[2]; };
        QCOMPARE(chartBlock(759 + 40).rect.height(), 210.0);
        QCOMPARE(chartBlock(760 + 40).rect.height(), 260.0);
        QCOMPARE(chartBlock(760 + 40).rect.width(), (760 - 20) * 3 / 5.0);
        // The welcome card: the side block under the identity group below 720, beside it from 720.
        auto side = [](qreal width) { return SkeletonView::layoutFor(SkeletonView::Shape::Welcome, width).blocks.last(); };
        QCOMPARE(side(719 + 40).rect.width(), 719.0);
        QCOMPARE(side(720 + 40).rect.width(), (720 - 28) * 4 / 9.0);
        // The pulse: 35 % to 70 % and back in 2.2 s.
        QCOMPARE(Shimmer::opacityAt(0), 0.35);
        QCOMPARE(Shimmer::opacityAt(550), 0.525);
        QCOMPARE(Shimmer::opacityAt(1100), 0.70);
        QCOMPARE(Shimmer::opacityAt(2200), 0.35);
    }

    void greeting_data()
    {
        QTest::addColumn<int>("hour");
        QTest::addColumn<QString>("text");
        QTest::newRow("00") << 0 << "Good morning";
        QTest::newRow("11") << 11 << "Good morning";
        QTest::newRow("12") << 12 << "Good afternoon";
        QTest::newRow("16") << 16 << "Good afternoon";
        QTest::newRow("17") << 17 << "Good evening";
        QTest::newRow("23") << 23 << "Good evening";
    }
    void greeting()
    {
        QFETCH(int, hour);
        QFETCH(QString, text);
        QCOMPARE(WelcomeCard::greetingFor(hour), text);
    }

    void accountRows()
    {
        QCOMPARE(WelcomeCard::initialOf(QStringLiteral("  anna")), QStringLiteral("A"));
        QCOMPARE(WelcomeCard::initialOf(QStringLiteral("   ")), QStringLiteral("U"));
        const QDate day(2026, 12, 17);
        auto address = [&](const QString &a, const QString &pin) {
            AccountDetails d;
            d.address = a;
            d.pincode = pin;
            return AccountCard::rowsFor(BusinessKind::Hotel, d, day)[4].value;
        };
        QCOMPARE(address("12 Main Road", "400001"), QStringLiteral("12 Main Road - 400001"));
        QCOMPARE(address("", "400001"), QStringLiteral("Pincode: 400001"));
        QCOMPARE(address("", ""), QStringLiteral("Not set"));
        const auto gym = AccountCard::rowsFor(BusinessKind::Gym, {}, day);
        QCOMPARE(gym[1].value, QString()); // an empty e-mail stays empty
        QCOMPARE(gym[2].value, QStringLiteral("Not set"));
        QCOMPARE(gym.last().value, QStringLiteral("December 2026"));
        const auto library = AccountCard::rowsFor(BusinessKind::Library, {}, day);
        for (const InfoRow &r : library)
            QVERIFY(r.label != QStringLiteral("Pincode"));
    }

    void panelFigures()
    {
        TestEnv env;
        FinancePanel panel(BusinessKind::Library, DashboardLook::of(BusinessKind::Library));
        panel.resize(1100, 600);
        panel.show();
        MonthFigures f;
        f.totalIncome = 450;
        f.totalExpenses = 700;
        f.otherExpenses = 200;
        f.totalSalaries = 500;
        f.profitLoss = -250;
        panel.setFigures(f);
        QCOMPARE(panel.statCards()[2]->params().title, QStringLiteral("Net Loss"));
        QCOMPARE(panel.statCards()[2]->params().value, QStringLiteral("₹250.00"));
        QCOMPARE(panel.statCards()[2]->params().color, QColor(0xB9, 0x1C, 0x1C));
        QCOMPARE(panel.statCards()[1]->params().subtitle, QStringLiteral("Other: ₹200.00 · Salaries: ₹500.00"));
        // The chart reads the cards' figures, salaries in the library's expenses: its net bar is income less expenses.
        const QList<FinBar> bars = panel.chart()->model().bars;
        QCOMPARE(bars[0].value, 450.0);
        QCOMPARE(bars[1].value, 700.0);
        QCOMPARE(bars[2].label, QStringLiteral("Net Loss"));
        QCOMPARE(bars[2].value, bars[1].value - bars[0].value);
        QSignalSpy refresh(&panel, &FinancePanel::refreshRequested);
        panel.setRefreshing(true);
        QTest::mouseClick(panel.findChild<QWidget *>(QStringLiteral("financeRefreshButton")), Qt::LeftButton);
        QCOMPARE(refresh.count(), 0);
        panel.setRefreshing(false);
        QTest::mouseClick(panel.findChild<QWidget *>(QStringLiteral("financeRefreshButton")), Qt::LeftButton);
        QCOMPARE(refresh.count(), 1);
    }

    // The month panel's height follows from its width, and the page's layout
    // learns it before the panel is first shown: shown on a settled page (as
    // when its placeholder gives way), it takes its height once and what lies
    // below moves once, side by side or stacked.
    void financePanelShownAtItsHeight_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("sideBySide");
        QTest::addColumn<bool>("longerTexts"); // whether large figures take another line
        QTest::newRow("phone") << 420 << false << true;
        QTest::newRow("tablet") << 760 << false << false;
        QTest::newRow("laptop") << 1280 << true << false;
        QTest::newRow("wide") << 1920 << true << false;
    }
    void financePanelShownAtItsHeight()
    {
        QFETCH(int, width);
        QFETCH(bool, sideBySide);
        QFETCH(bool, longerTexts);
        TestEnv env;
        const DashboardLook look = DashboardLook::of(BusinessKind::Gym);
        auto *column = new QWidget;
        auto *layout = new QVBoxLayout(column);
        auto *panel = new FinancePanel(BusinessKind::Gym, look);
        MonthFigures f = aMonth();
        panel->setFigures(f);
        panel->hide();
        layout->addWidget(panel);
        auto *below = new QWidget;
        below->setFixedHeight(40);
        layout->addWidget(below);
        layout->addStretch(1);
        QScrollArea scroll;
        scroll.setWidget(column);
        scroll.setWidgetResizable(true);
        // Room for the panel: it is its own height, not what is left, that is looked at.
        scroll.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        scroll.resize(width, 1600);
        scroll.show();
        TestTime::settle();

        auto *panelLog = new GeometryLog(panel);
        auto *belowLog = new GeometryLog(below);
        panel->show();
        TestTime::settle();
        QCOMPARE(panel->isSideBySide(), sideBySide);
        QCOMPARE(panelLog->heights, QList<int>{panel->height()});
        QCOMPARE(belowLog->tops, QList<int>{below->y()});
        QCOMPARE(panel->height(), panel->heightForWidth(panel->width()));
        // Every stat card lies inside the panel, below or beside the chart.
        for (StatCard *card : panel->statCards()) {
            const QRect r(card->mapTo(panel, QPoint(0, 0)), card->size());
            QVERIFY2(QRect(QPoint(0, 0), panel->size()).contains(r), qPrintable(QString::number(r.bottom())));
        }
        QVERIFY(below->y() >= panel->geometry().bottom());

        // New figures whose texts need another line: the panel grows to hold them.
        const int before = panel->height();
        f.totalReceipts = 987654321987.5;
        f.totalSales = 123456789123.25;
        panel->setFigures(f);
        TestTime::settle();
        QCOMPARE(panel->height() > before, longerTexts);
        QCOMPARE(panel->height(), panel->heightForWidth(panel->width()));
        for (StatCard *card : panel->statCards())
            QVERIFY(QRect(QPoint(0, 0), panel->size()).contains(QRect(card->mapTo(panel, QPoint(0, 0)), card->size())));
    }

    // On a phone-wide page the month panel's heading is shown whole, long
    // words going onto more lines; the account card's title and each row's
    // value keep to one line, one too long cut with an ellipsis and whole in
    // its tooltip.
    void narrowPageKeepsWholeTexts()
    {
        TestEnv env;
        const DashboardLook look = DashboardLook::of(BusinessKind::Hotel);
        auto *column = new QWidget;
        auto *layout = new QVBoxLayout(column);
        auto *panel = new FinancePanel(BusinessKind::Hotel, look);
        layout->addWidget(panel);
        const QString address = "Flat 12, Sea Breeze Apartments, Juhu Tara Road, Santacruz West, Mumbai";
        auto *account = new AccountCard(look, AccountCard::titleOf(BusinessKind::Hotel),
                                        AccountCard::rowsFor(BusinessKind::Hotel,
                                                             {"Anna Sharma", "anna@example.test", "98200 12345",
                                                              address, "400049", "Seaside Inn and Conference Centre", ""},
                                                             QDate(2026, 12, 17)));
        layout->addWidget(account);
        layout->addStretch(1);
        QScrollArea scroll;
        scroll.setWidget(column);
        scroll.setWidgetResizable(true);
        scroll.resize(420, 900);
        scroll.show();
        TestTime::settle();

        QList<QLabel *> values = account->findChildren<QLabel *>(QStringLiteral("infoValue"));
        QCOMPARE(values.size(), 7);
        values << account->findChild<QLabel *>(QStringLiteral("accountTitle"));
        QVERIFY(values.last());
        bool cut = false;
        for (QLabel *value : values) {
            const QFontMetrics fm(value->font());
            QVERIFY2(fm.horizontalAdvance(value->text()) <= value->width() && !value->wordWrap() && !value->text().contains('\n'),
                     qPrintable(QStringLiteral("\"%1\" in %2x%3").arg(value->text()).arg(value->width()).arg(value->height())));
            if (value->toolTip() == address + " - 400049") {
                cut = true;
                QVERIFY2(value->text().endsWith(QChar(0x2026)), qPrintable(value->text()));
            }
        }
        QVERIFY(cut);
        QVERIFY(TextFits::cut(account).isEmpty());
        // The panel's title and line break between words, never inside one
        // (a phone's width leaves "Overview" less room than it takes).
        for (const int width : {420, 360, 330}) {
            scroll.resize(width, 900);
            TestTime::settle();
            const QList<QLabel *> texts{panel->findChild<QLabel *>(QStringLiteral("financeTitle")),
                                        panel->findChild<QLabel *>(QStringLiteral("financeSubtitle"))};
            for (QLabel *label : texts) {
                QVERIFY(label);
                const QFontMetrics fm(label->font());
                const QRect needed = fm.boundingRect(QRect(0, 0, label->width(), 10000), Qt::TextWordWrap, label->text());
                QVERIFY2(needed.width() <= label->width() && needed.height() <= label->height(),
                         qPrintable(QStringLiteral("at %6: \"%1\" needs %2x%3, has %4x%5")
                                        .arg(label->text()).arg(needed.width()).arg(needed.height())
                                        .arg(label->width()).arg(label->height()).arg(width)));
                QVERIFY2(TextFits::cut(label).isEmpty(), qPrintable(TextFits::cut(label).join(", ")));
            }
            if (width == 420)
                tourSnapshot(scroll, QStringLiteral("dashboard_widgets_narrow_texts"));
        }
        // The month is a pill: its corners round, the panel's ground there
        // (a radius past half its height would be dropped, the box square).
        auto *pill = panel->findChild<QLabel *>(QStringLiteral("monthPill"));
        QVERIFY(pill);
        const QImage seen = pill->grab().toImage();
        const QColor corner = seen.pixelColor(1, 1), middle = seen.pixelColor(seen.width() / 2, 2);
        QVERIFY2(qAbs(corner.lightness() - middle.lightness()) > 8 || corner.alpha() < middle.alpha() - 40,
                 qPrintable(QStringLiteral("corner %1 like the pill's inside %2 (%3x%4)")
                                .arg(corner.name(QColor::HexArgb), middle.name(QColor::HexArgb))
                                .arg(pill->width()).arg(pill->height())));
    }

    // Dashboards of one size and look share one blur of their background,
    // kept at the small size it was blurred at; another size has its own.
    void dashboardsShareOneSmallBlur()
    {
        const DashboardLook look = DashboardLook::of(BusinessKind::Hotel);
        DashboardBackground a(look, nullptr), b(look, nullptr), c(look, nullptr);
        a.resize(1000, 640);
        b.resize(1000, 640);
        c.resize(900, 640);
        const QImage blurA = a.blurredBackdrop(18), blurB = b.blurredBackdrop(18), blurC = c.blurredBackdrop(18);
        QCOMPARE(blurA.cacheKey(), blurB.cacheKey());
        QVERIFY(blurC.cacheKey() != blurA.cacheKey());
        // Small, yet covering the whole page.
        QVERIFY(blurA.sizeInBytes() * 16 < 1000 * 640 * 4);
        QVERIFY(blurA.width() / blurA.devicePixelRatio() >= 1000);
        QVERIFY(blurA.height() / blurA.devicePixelRatio() >= 640);
        // A new size is a new picture for the cards on it.
        a.show();
        const qint64 version = a.backdropVersion();
        a.resize(1000, 700);
        QVERIFY(a.backdropVersion() != version);
    }

    // The page keeps only the part of each glow that can show; painted, the
    // page is pixel for pixel what it is with every glow painted whole, at
    // any size and pixel ratio, and under the skeleton's app bar too.
    void backgroundGlowsKeptInPart()
    {
        struct Case
        {
            QSize size;
            qreal dpr;
            qreal top; // where the page starts (the skeleton paints it below its app bar)
        };
        const Case cases[] = {
            {{1280, 720}, 1, 0}, {{1280, 720}, 2, 0}, {{420, 800}, 1, 0}, {{300, 500}, 1, 0},
            {{1000, 640}, 1.5, 0}, {{1366, 900}, 1, 64}, {{760, 900}, 2, 64},
        };
        for (const BusinessKind kind : {BusinessKind::Gym, BusinessKind::Hotel}) {
            const DashboardLook look = DashboardLook::of(kind);
            for (const Case &c : cases) {
                const auto canvas = [&] {
                    QImage image((QSizeF(c.size) * c.dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
                    image.setDevicePixelRatio(c.dpr);
                    image.fill(Qt::white);
                    return image;
                };
                const QSizeF page(c.size.width(), c.size.height() - c.top);
                QImage kept = canvas();
                {
                    QPainter p(&kept);
                    p.setRenderHint(QPainter::Antialiasing);
                    p.translate(0, c.top);
                    DashboardBackground::paintBackground(p, page, look);
                }
                // The page as painted with each glow whole.
                QImage whole = canvas();
                {
                    QPainter p(&whole);
                    p.setRenderHint(QPainter::Antialiasing);
                    p.translate(0, c.top);
                    DashboardGlass::paintWash(p, page);
                    const qreal w = page.width(), h = page.height();
                    const std::pair<QRectF, QColor> glows[] = {
                        {QRectF(-60, -80, 280, 280), Glass::withAlpha(look.glowA, 0.25)},
                        {QRectF(w + 100 - 320, 260, 320, 320), Glass::withAlpha(look.glowB, 0.17)},
                        {QRectF(80, h + 120 - 300, 300, 300), Glass::withAlpha(look.glowC, 0.15)},
                    };
                    for (const auto &[square, color] : glows) {
                        const int side = int(std::ceil(square.width() * c.dpr));
                        QImage glow(side, side, QImage::Format_ARGB32_Premultiplied);
                        glow.setDevicePixelRatio(c.dpr);
                        glow.fill(Qt::transparent);
                        QPainter g(&glow);
                        DashboardGlass::paintGlow(g, QRectF(0, 0, square.width(), square.width()), color);
                        g.end();
                        p.drawImage(square.topLeft(), glow);
                    }
                }
                if (c.top > 0) {
                    // The skeleton's app bar is opaque over what lies above the page.
                    for (QImage *image : {&kept, &whole}) {
                        QPainter p(image);
                        p.fillRect(QRectF(0, 0, c.size.width(), c.top), Tokens::Dashboard::cardFillEnd);
                    }
                }
                QVERIFY2(kept == whole, qPrintable(QStringLiteral("%1x%2 at %3, page from %4")
                                                       .arg(c.size.width()).arg(c.size.height()).arg(c.dpr).arg(c.top)));
            }
        }
    }

    // A stat card on the frosted panel paints its picture once and copies it
    // while a fade passes over it; a hover, new figures or a new size paint
    // it again, and a card left alone or hidden lets the picture go.
    void statCardPicture()
    {
        TestEnv env;
        const DashboardLook look = DashboardLook::of(BusinessKind::Gym);
        auto *panel = new FinancePanel(BusinessKind::Gym, look);
        MonthFigures f = aMonth();
        panel->setFigures(f);
        auto *column = new QWidget;
        auto *layout = new QVBoxLayout(column);
        layout->addWidget(panel);
        layout->addStretch(1);
        DashboardBackground page(look, column);
        page.resize(1280, 800);
        page.show();
        TestTime::settle();
        StatCard *income = panel->statCards()[0];
        const QRect where(income->mapTo(&page, QPoint(0, 0)), income->size());
        const auto shown = [&] { return page.grab(where).toImage(); };
        const QImage still = shown();
        QVERIFY(income->holdsPicture());
        QCOMPARE(shown(), still);

        QEnterEvent enter(QPointF(20, 20), QPointF(20, 20), QPointF(20, 20));
        QCoreApplication::sendEvent(income, &enter);
        const QImage hovered = shown();
        QVERIFY(hovered != still);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(income, &leave);
        QCOMPARE(shown(), still);

        f.totalIncome = 99999;
        panel->setFigures(f);
        TestTime::settle();
        QVERIFY(shown() != still);

        TestTime::advance(450);
        QVERIFY(!income->holdsPicture());
        shown();
        QVERIFY(income->holdsPicture());
        panel->hide();
        QVERIFY(!income->holdsPicture());
    }

    // What lies on a frosted card copies the card's look under it only where
    // that look is opaque: not past the page's view (the look there is the
    // translucent fill alone), not in its rounded corners, not past its edge.
    void lookUnderACardIsOpaqueOrNothing()
    {
        TestEnv env;
        // Its lower half lies below the page's view.
        FrostedPage frosted(QSize(600, 300), QRect(20, 100, 400, 400));
        DashboardBackground &page = frosted.page;
        DashboardGlassCard *card = frosted.card;
        TestTime::settle();
        page.grab();
        struct Case
        {
            QRect area;
            bool opaque;
        };
        const QList<Case> cases{
            {QRect(30, 20, 300, 150), true},  // on the page's picture
            {QRect(30, 150, 300, 100), false}, // runs past the page's view
            {QRect(0, 0, 20, 20), false},      // a rounded corner
            {QRect(380, 20, 40, 40), false},   // past the card's edge
        };
        for (const Case &c : cases) {
            const QImage under = card->lookUnder(c.area);
            QVERIFY2(under.isNull() != c.opaque, qPrintable(QStringLiteral("%1,%2 %3x%4").arg(c.area.x()).arg(c.area.y())
                                                                 .arg(c.area.width()).arg(c.area.height())));
            if (!c.opaque)
                continue;
            QCOMPARE(under.deviceIndependentSize(), QSizeF(c.area.size()));
            // The same pixels as the card on screen there.
            QImage shown = page.grab(QRect(card->mapTo(&page, c.area.topLeft()), c.area.size())).toImage();
            QCOMPARE(under.convertToFormat(QImage::Format_RGB32), shown.convertToFormat(QImage::Format_RGB32));
        }
    }

    // The page's glows, a metric card and the chart keep the pictures they
    // paint their still parts from while they are painted again and again,
    // and let them go once nothing has repainted them for a moment; painted
    // anew, they look the same.
    void cardPicturesGoOnceStill()
    {
        TestEnv env;
        MetricCard card(cardParams("members", "Members", 42));
        card.resize(300, MetricCard::kHeight);
        card.setStatus(shown());
        IncomeExpenseChart chart(QColor(0x02, 0x2F, 0x40), QColor(0x47, 0x5A, 0x68));
        chart.resize(420, chart.heightForWidth(420));
        chart.setFigures(20000, 8000, 12000);
        struct Case
        {
            QWidget *widget;
            std::function<bool()> holds;
            std::function<bool()> done; // its entrance has run its course
        };
        DashboardBackground page(DashboardLook::of(BusinessKind::Gym), new QWidget);
        page.resize(900, 700);
        const QList<Case> cases{
            {&page, [] { return DashboardBackground::keptGlowBytes() > 0; }, [] { return true; }},
            {&card, [&] { return card.holdsPicture(); }, [&] { return !card.isCounting(); }},
            {&chart, [&] { return chart.holdsPicture(); },
             [&] { return chart.shownFractions() == QList<double>{1, 0.4, 0.6}; }}};
        for (const Case &c : cases) {
            c.widget->show();
            QVERIFY(TestTime::waitFor(c.done));
            QVERIFY(TestTime::settle());
            const QImage settled = c.widget->grab().toImage();
            QVERIFY(c.holds());
            TestTime::advance(DashboardGlass::kPictureKeptMs / 2);
            QCOMPARE(c.widget->grab().toImage(), settled);
            TestTime::advance(DashboardGlass::kPictureKeptMs / 2 + 10);
            QVERIFY(c.holds()); // the grab above painted it again
            TestTime::advance(DashboardGlass::kPictureKeptMs + 10);
            QVERIFY(!c.holds());
            QCOMPARE(c.widget->grab().toImage(), settled);
            QVERIFY(c.holds());
            c.widget->hide();
        }
    }

    // The blur a frosted card paints its look from goes with the look once
    // the page is still; made again, the card looks the same.
    void sharedBlurGoesOnceStill()
    {
        TestEnv env;
        FrostedPage frosted(QSize(600, 400), QRect(20, 40, 400, 200));
        DashboardBackground &page = frosted.page;
        DashboardGlassCard *card = frosted.card;
        QVERIFY(TestTime::settle());
        const QImage settled = page.grab().toImage();
        QVERIFY(Glass::keptBlurBytes() > 0);
        TestTime::advance(DashboardGlass::kPictureKeptMs + 10);
        QCOMPARE(Glass::keptBlurBytes(), 0);
        QVERIFY(!card->holdsPicture());
        QCOMPARE(page.grab().toImage(), settled);
        QVERIFY(Glass::keptBlurBytes() > 0);
    }

    // The loading placeholders hold the picture they paint from only while
    // they are shown: once the page has loaded they keep nothing.
    void hiddenPlaceholdersKeepNoPictures()
    {
        const DashboardLook look = DashboardLook::of(BusinessKind::Gym);
        SkeletonView skeleton(SkeletonView::Shape::Page, look);
        skeleton.resize(900, 600);
        skeleton.show();
        skeleton.grab();
        QVERIFY(skeleton.holdsPicture());
        skeleton.hide();
        QVERIFY(!skeleton.holdsPicture());
        skeleton.show();
        skeleton.grab();
        QVERIFY(skeleton.holdsPicture());
    }

    // A placeholder swapped out by a fade hands over the picture it paints
    // from, with its blocks at the pulse's strength: pixel for pixel what a
    // grab paints. A pulse repaints only the blocks, as a whole paint does.
    void placeholderPictureIsWhatAGrabGives_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<int>("width");
        QTest::addColumn<qint64>("phase");
        const auto shape = [](SkeletonView::Shape s) { return int(s); };
        QTest::newRow("month panel, wide, faint") << shape(SkeletonView::Shape::Financial) << 1222 << qint64(0);
        QTest::newRow("month panel, wide, halfway") << shape(SkeletonView::Shape::Financial) << 1222 << qint64(550);
        QTest::newRow("month panel, narrow, strong") << shape(SkeletonView::Shape::Financial) << 560 << qint64(1100);
        QTest::newRow("welcome, wide, fading") << shape(SkeletonView::Shape::Welcome) << 1222 << qint64(1650);
        QTest::newRow("welcome, narrow") << shape(SkeletonView::Shape::Welcome) << 400 << qint64(300);
        QTest::newRow("metric card") << shape(SkeletonView::Shape::FeatureCard) << 290 << qint64(800);
        QTest::newRow("page") << shape(SkeletonView::Shape::Page) << 1280 << qint64(950);
    }
    void placeholderPictureIsWhatAGrabGives()
    {
        QFETCH(int, shape);
        QFETCH(int, width);
        QFETCH(qint64, phase);
        Shimmer::freezeAt(phase);
        const auto thaw = qScopeGuard([] { Shimmer::freezeAt(std::nullopt); });
        const auto s = SkeletonView::Shape(shape);
        SkeletonView skeleton(s, DashboardLook::of(BusinessKind::Gym));
        skeleton.resize(width, s == SkeletonView::Shape::Page ? 720 : skeleton.heightForWidth(width));
        skeleton.show();
        QVERIFY(waitUntil([&] { return skeleton.holdsPicture(); }));
        const QImage grabbed = skeleton.grab().toImage();
        const QImage handed = skeleton.takePicture().toImage();
        QVERIFY(!skeleton.holdsPicture());
        QCOMPARE(handed.size(), grabbed.size());
        QCOMPARE(handed.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 grabbed.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        // Nothing to hand over once given up, or at another size.
        QVERIFY(skeleton.takePicture().isNull());
        skeleton.grab();
        skeleton.resize(width + 10, skeleton.height());
        QVERIFY(skeleton.takePicture().isNull());

        // A pulse's repaint over the page is the whole paint, where the blocks lie.
        QImage backdrop(skeleton.size(), QImage::Format_ARGB32_Premultiplied);
        backdrop.fill(QColor(40, 90, 160));
        QImage whole = backdrop;
        skeleton.render(&whole);
        QRegion blocks;
        for (const SkeletonBlock &b : SkeletonView::layoutFor(s, skeleton.width(), skeleton.height()).blocks)
            blocks += b.rect.toAlignedRect();
        QImage pulse = backdrop;
        // render() puts the region's top-left at the offset given.
        skeleton.render(&pulse, blocks.boundingRect().topLeft(), blocks);
        int differing = 0;
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x)
                if (pulse.pixel(x, y) != (blocks.contains(QPoint(x, y)) ? whole.pixel(x, y) : backdrop.pixel(x, y)))
                    ++differing;
        QCOMPARE(differing, 0);
        QVERIFY(whole != backdrop);
    }

    void screenTour()
    {
        TestEnv env;
        Clock::setFixed(QDateTime(QDate(2026, 12, 17), QTime(10, 30)).toMSecsSinceEpoch());
        const DashboardLook look = DashboardLook::of(BusinessKind::Gym);

        // The page: welcome card, month overview and the card grid on the glass background.
        auto *column = new QWidget;
        auto *layout = new QVBoxLayout(column);
        layout->setContentsMargins(24, 24, 24, 24);
        layout->setSpacing(24);
        auto *welcome = new WelcomeCard(look);
        welcome->setUser(QStringLiteral("Anna Sharma"));
        layout->addWidget(welcome);
        auto *panel = new FinancePanel(BusinessKind::Gym, look);
        MonthFigures f;
        f.totalReceipts = 33000;
        f.totalSales = 4200.5;
        f.totalIncome = 37200.5;
        f.totalExpenses = 24300;
        f.profitLoss = 12900.5;
        panel->setFigures(f);
        layout->addWidget(panel);
        auto *grid = new MetricCardGrid;
        grid->setHeader(new OverviewHeader(look.primary));
        QList<MetricCard *> cards;
        const QStringList titles{"Pending Fees", "Monthly Sales", "Inventory", "Members", "Self Registered", "Employees"};
        for (int i = 0; i < titles.size(); ++i) {
            auto p = cardParams(titles[i], titles[i], 1250 * (i + 1) + 0.4);
            p.caption = QStringLiteral("This month");
            p.actions = {{Icons::people, QStringLiteral("View"), {}}, {Icons::refresh, QStringLiteral("Add new"), {}}};
            if (i == 1)
                p.formatter = [](double v) { return Formats::formatInr(v); };
            auto *card = new MetricCard(p);
            cards.append(card);
        }
        grid->setCards(cards);
        cards[0]->setStatus({false, true, true, false, QStringLiteral("Fetching…")});
        cards[2]->setStatus({false, false, true, false, QStringLiteral("Not fetched yet")});
        for (int i : {1, 3, 4, 5})
            cards[i]->setStatus({true, i == 4, true, i == 5, i == 5 ? QStringLiteral("Outdated · 2 hours ago")
                                                                   : QStringLiteral("Updated 5 min ago")});
        layout->addWidget(grid);
        layout->addStretch(1);
        auto *scroll = new QScrollArea;
        scroll->setWidget(column);
        scroll->setWidgetResizable(true);
        Glass::makeClear(scroll);
        DashboardBackground page(look, scroll);
        page.resize(1280, 1700);
        page.show();
        QVERIFY(waitUntil([&] { return !cards[1]->isCounting() && panel->chart()->shownFractions()[0] == panel->chart()->model().fraction(37200.5); }));
        QCOMPARE(cards[1]->displayedText(), QStringLiteral("₹2,500.40"));
        tourSnapshot(page, QStringLiteral("dashboard_widgets_page_wide"));
        page.resize(700, 2600);
        QCoreApplication::processEvents();
        QVERIFY(waitUntil([&] { return grid->columns() == 2; }));
        // The narrow panel stacks the chart over the stat cards and grows to hold them.
        StatCard *net = panel->statCards()[2];
        QVERIFY(waitUntil([&] { return net->mapTo(panel, QPoint(0, net->height())).y() < panel->height(); }));
        tourSnapshot(page, QStringLiteral("dashboard_widgets_page_narrow"));

        SkeletonView skeleton(SkeletonView::Shape::Page, look);
        skeleton.resize(1280, 1000);
        skeleton.show();
        tourSnapshot(skeleton, QStringLiteral("dashboard_widgets_skeleton"));

        AccountCard account(look, AccountCard::titleOf(BusinessKind::Hotel),
                            AccountCard::rowsFor(BusinessKind::Hotel,
                                                 {"Anna Sharma", "anna@example.test", "98200 12345", "12 Main Road",
                                                  "400001", "Seaside Inn", ""},
                                                 QDate(2026, 12, 17)));
        account.resize(900, account.sizeHint().height());
        account.show();
        tourSnapshot(account, QStringLiteral("dashboard_widgets_account_card"));
        Clock::setFixed(std::nullopt);
    }
};

TESSA_TEST_MAIN(TestDashboardVisuals)
#include "test_dashboard_visuals.moc"
