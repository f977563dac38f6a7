#include "financial_hubs.h"

#include "services/user_data_store.h"
#include "ui/screen_catalogue.h"

#include "ui/theme.h"
#include "ui/tokens.h"

#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace FinancialHubs {

namespace {

constexpr char16_t kChart = 0xe26b; // bar_chart
constexpr char16_t kMoney = 0xe227; // attach_money
constexpr char16_t kHotel = 0xe53a; // hotel
constexpr char16_t kNoPicture = 0xf116; // image_not_supported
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
    s.keepsRatio = true;
    s.greeting = QStringLiteral("Financial Overview,");
    s.cardWords.line = QColor(0xFF, 0x6B, 0x35);
    s.descriptionLines = 2;
    // "Log Out" follows "App Update" directly.
    s.shellChanges = [](ShellProfile &p) { p.logoutSeparator = LogoutSeparator::None; };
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
    for (RecordHubCard &c : s.cards)
        c.fallbackIcon = kNoPicture;
    s.loadingIcon = kHotel;
    // A header card in place of the welcome panel (PanelGatedHub adds it).
    s.welcomePanel = false;
    s.heading.clear();
    // Two columns above 600, 0.8 wide to high; one at 600 or less, 1.2; 16 apart.
    s.columnsAbove = {{600, 2}};
    s.ratio = 0.8;
    s.ratioByColumns = {{1, 1.2}};
    s.keepsRatio = true;
    s.cardGap = 16;
    s.pictureSide = 150;
    // A line under a title two lines at most, cut with an ellipsis.
    s.lineLines = 2;
    s.cardsNeedOnline = true;
    s.dashboardButton = true;
    // Its own entry returns to the screen that opened it.
    s.ownEntryCloses = true;
    s.shellChanges = [](ShellProfile &p) {
        p.centredTitle = true;
        p.offlineMs = 3000;
    };
    return s;
}

RecordHubSetup library()
{
    RecordHubSetup s = financeHub(BusinessKind::Library, "FinancialDataScreen", "Manage your financial data efficiently",
                           "Financial Overview");
    // Frosted cards, each in its own accent, the line under the title being
    // the card's description (three lines at most).
    const auto glassCard = [](const char *title, const char *line, const char *picture, const char *screen, QColor accent) {
        RecordHubCard c = hubCard(title, line, "", picture, screen);
        c.accent = accent;
        c.fallbackIcon = kMoney;
        return c;
    };
    s.cards = {
        glassCard("Profit & Loss", "View detailed profit and loss analysis", "ProfitAndLossAccount.jpeg",
                  "LibraryProfitLossScreen", QColor(0x10, 0xB9, 0x81)),
        glassCard("Fees Record", "View, delete and share fees records",
                  "Benefits-of-using-fee-management-software-in-schools.jpeg", "LibraryReceiptListScreen",
                  QColor(0x3B, 0x82, 0xF6)),
        glassCard("Expenses", "Manage and track your expenses", "expenseimage.jpeg", "GetExpensesScreen",
                  QColor(0xEF, 0x44, 0x44)),
    };
    s.loadingIcon = kMoney;
    s.columnsAbove = {{1200, 4}, {800, 3}, {600, 2}};
    s.ratio = 0.9;
    s.keepsRatio = true;
    s.cardGap = 16;
    s.cardsNeedOnline = true;
    s.offlineTapSays = true;
    s.ownEntryStays = true;
    // The glass page: three glows (the hub's sky blue, green and blue), the
    // welcome on a frosted card with a waving hand.
    s.frosted = true;
    s.glassWelcome = true;
    s.glassGlows = {QColor(0x38, 0xAE, 0xCC, 56), QColor(0x10, 0xB9, 0x81, 40), QColor(0x3B, 0x82, 0xF6, 38)};
    // The library hubs' one set of logo rules.
    s.logoChanges = [](LogoVariant &logo) { logo.useLibraryHubRules(); };
    // The library's deep teal with its sky blue, amber offline marks and a
    // dark red "Log Out"; the palette hands back the receipt design, and
    // "App Update" asks a user id.
    s.shellChanges = [](ShellProfile &p) {
        p.useLibraryTeal();
        p.accent = QColor(0x38, 0xAE, 0xCC);
        p.glassAppBar = true;
        p.titleSize = 18;
        p.compactTitleSize = 16;
        // The search opens offline too.
        p.searchNeedsOnline = false;
        p.paletteReportsTemplate = true;
        p.appUpdateNeedsUserId = true;
    };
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

PanelGatedHub::PanelGatedHub(RecordHubSetup setup, QWidget *parent) : RecordHubScreen(std::move(setup), parent)
{
    // The header card: "Financial Dashboard" over the hub's line.
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("hubHeaderCard"));
    header->setAttribute(Qt::WA_StyledBackground);
    Theme::setStyleRole(header, QStringLiteral("hubCard"));
    auto *v = new QVBoxLayout(header);
    v->setContentsMargins(20, 18, 20, 18);
    v->setSpacing(6);
    auto *title = new QLabel(QStringLiteral("Financial Dashboard"), header);
    title->setObjectName(QStringLiteral("hubHeaderTitle"));
    Theme::setText(title, Tokens::Records::heading, Tokens::Forms::ink);
    auto *line = new QLabel(this->setup().welcome, header);
    line->setObjectName(QStringLiteral("hubHeaderLine"));
    line->setWordWrap(true);
    Theme::setText(line, Tokens::Type::bodySmall, Tokens::Forms::secondary);
    v->addWidget(title);
    v->addWidget(line);
    addAboveCards(header);
}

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
