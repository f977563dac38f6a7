#include "financial_hubs.h"

#include "services/user_data_store.h"
#include "ui/screen_catalogue.h"

#include <QResizeEvent>

namespace FinancialHubs {

namespace {

constexpr char16_t kChart = 0xe26b; // bar_chart
const QString kImages = QStringLiteral("/institute/folder_images/");

RecordHubSetup financeHub(BusinessKind kind, const char *screen, const char *welcome, const char *heading)
{
    RecordHubSetup s;
    s.kind = kind;
    s.screenName = QString::fromLatin1(screen);
    s.title = QStringLiteral("Financial Data");
    s.ownMenuKey = kind == BusinessKind::Gym ? QStringLiteral("/gymfinancialdata") : s.screenName;
    s.loadingIcon = kChart;
    s.welcome = QString::fromUtf8(welcome);
    s.heading = QString::fromUtf8(heading);
    return s;
}

RecordHubCard hubCard(const char *title, const char *subtitle, const char *description, const char *picture, const char *screen)
{
    RecordHubCard c;
    c.title = QString::fromUtf8(title);
    c.subtitle = QString::fromUtf8(subtitle);
    c.description = QString::fromUtf8(description);
    c.picture = kImages + QString::fromLatin1(picture);
    c.screen = QString::fromLatin1(screen);
    c.fallbackIcon = kChart;
    return c;
}

} // namespace

RecordHubSetup gym()
{
    RecordHubSetup s = financeHub(BusinessKind::Gym, "GymFinancialDataScreen", "Track and manage your gym's financial data securely",
                           "Financial Reports");
    s.cards = {
        hubCard("Profit/Loss Analysis", "Financial Performance",
             "Track your financial performance and analyze profits and losses for your gym business.",
             "ProfitAndLossAccount.jpeg", "GymProfitLossScreen"),
        hubCard("Fees Record", "Receipt Management", "View, share, and manage all fee receipts and payment records.",
             "Benefits-of-using-fee-management-software-in-schools.jpeg", "GymReceiptListScreen"),
        hubCard("View Expenses", "Expense Tracking", "Manage and track all your business expenses and operational costs.",
             "expenseimage.jpeg", "GetExpensesScreen"),
        hubCard("Sales Details", "Sales Analytics",
             "View detailed sales reports, track revenue, and analyze sales performance.", "sale-view.jpg",
             "SalesDetailsScreen"),
    };
    s.columnsAbove = {{1200, 4}, {800, 3}, {600, 2}};
    s.ratio = 0.9;
    return s;
}

RecordHubSetup hotel()
{
    RecordHubSetup s = financeHub(BusinessKind::Hotel, "FinancialDataScreen", "Track your hotel's financial performance",
                           "Financial Dashboard");
    s.cards = {
        hubCard("Profit/Loss", "View financial reports and analysis", "", "ProfitAndLossAccount.jpeg",
             "HotelProfitLossScreen"),
        hubCard("Bills & Receipts", "View bills and receipts", "",
             "Benefits-of-using-fee-management-software-in-schools.jpeg", "HotelBillReceiptListScreen"),
        hubCard("Expenses", "Manage and track hotel expenses", "", "expenseimage.jpeg", "HotelExpenseViewScreen"),
    };
    s.columnsAbove = {{600, 2}};
    s.ratio = 0.8;
    s.cardsNeedOnline = true;
    s.dashboardButton = true;
    s.ownEntryStays = true;
    return s;
}

RecordHubSetup library()
{
    RecordHubSetup s = financeHub(BusinessKind::Library, "FinancialDataScreen", "Manage your financial data efficiently",
                           "Financial Overview");
    s.cards = {
        hubCard("Profit & Loss", "", "View detailed profit and loss analysis", "ProfitAndLossAccount.jpeg",
             "LibraryProfitLossScreen"),
        hubCard("Fees Record", "", "View, delete and share fees records",
             "Benefits-of-using-fee-management-software-in-schools.jpeg", "LibraryReceiptListScreen"),
        hubCard("Expenses", "", "Manage and track your expenses", "expenseimage.jpeg", "GetExpensesScreen"),
    };
    s.columnsAbove = {{1200, 4}, {800, 3}, {600, 2}};
    s.ratio = 0.9;
    s.cardsNeedOnline = true;
    s.ownEntryStays = true;
    return s;
}

QList<RecordHubSetup> all()
{
    return {gym(), hotel(), library()};
}

QWidget *make(const RecordHubSetup &setup)
{
    if (setup.kind == BusinessKind::Hotel)
        return new PanelGatedHub(setup);
    return new RecordHubScreen(setup);
}

} // namespace FinancialHubs

PanelGatedHub::PanelGatedHub(RecordHubSetup setup, QWidget *parent) : RecordHubScreen(std::move(setup), parent) {}

void PanelGatedHub::open(const RecordHubCard &card)
{
    if (setup().cardsNeedOnline && !isConnected())
        return;
    const ScreenContext context{profile().kind, user(), {}};
    const std::optional<PageSecurity::Page> page = PageSecurity::pageOf(card.screen, context.kind);
    const std::optional<UserData> record = UserDataStore::instance().getUserData();
    if (card.screen.isEmpty() || !page || !record || !PageSecurity::guards(*record, *page)) {
        RecordHubScreen::open(card);
        return;
    }
    const QString name = card.screen;
    auto make = [name, context] { return ScreenCatalogue::buildPassed(name, context); };
    if (!m_gate) {
        m_gate = new PageSecurityGate(*page, make, this, PageSecurityGate::Shape::Panel);
        m_gate->setObjectName(QStringLiteral("pageSecurityPanel"));
        // It grows with what it says (a refusal's line).
        m_gate->installEventFilter(this);
    }
    m_gate->ask(*page, make);
    placeGate();
}

void PanelGatedHub::resizeEvent(QResizeEvent *event)
{
    RecordHubScreen::resizeEvent(event);
    placeGate();
}

bool PanelGatedHub::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_gate && event->type() == QEvent::LayoutRequest)
        placeGate();
    return RecordHubScreen::eventFilter(watched, event);
}

void PanelGatedHub::placeGate()
{
    if (!m_gate)
        return;
    // Over the centre of the body, below the app bar.
    const int w = std::min(400, width() - 32);
    const int h = m_gate->heightForWidth(w) > 0 ? m_gate->heightForWidth(w) : m_gate->sizeHint().height();
    const int top = 64;
    m_gate->setGeometry((width() - w) / 2, top + std::max(0, (height() - top - h) / 2), w, h);
}

#include "moc_financial_hubs.cpp"
