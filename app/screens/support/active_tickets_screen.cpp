#include "active_tickets_screen.h"
#include "customer_support_screen.h"

#include "core/clock.h"
#include "services/user_data_store.h"
#include "ticket_cards.h"
#include "support_menus.h"
#include "ticket_skeleton.h"
#include "ui/files/document_viewer.h"
#include "ui/glass/glass_background.h"
#include "ui/glass/glass_style.h"
#include "ui/icons.h"
#include "ui/kept_top_room.h"
#include "ui/lists/list_states.h"
#include "ui/lists/list_view.h"
#include "ui/navigator.h"
#include "ui/pull_to_refresh.h"
#include "ui/record_session.h"
#include "ui/shell/shell_glyphs.h"
#include "ui/shell/shell_menu.h"
#include "ui/spinner.h"
#include "ui/theme.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kSupportScreen = QStringLiteral("CustomerSupportScreen");

// The kind's hub shell titled "Support Tickets": its own menu entries only
// close the drawer, and what is online is the support desk's one rule.
ShellProfile ticketsProfile(const Support::Desk &desk)
{
    ShellProfile p = ShellProfile::sectionHub(desk.business, QStringLiteral("Support Tickets"), QString());
    Support::deskShell(desk, p);
    // The floating button in the list's own primary colour.
    p.fabColor = desk.tickets.primary;
    p.fabSmall = desk.tickets.smallSearch;
    p.barTips = desk.tickets.barTips;
    switch (desk.business) {
    case BusinessKind::Gym: {
        p.menu = SupportMenus::gymTicketsMenu();
        p.logoutSeparator = LogoutSeparator::None;
        // A plain navy-to-blue drawer with a taller head.
        p.plainDrawer = true;
        p.drawerHeaderHeight = 240;
        p.bellNeedsOnline = p.unreadCountNeedsOnline = true;
        // Its logo: checked before anything shows, nothing sent offline, a
        // plain question before a removal, which waits under the upload's
        // words, and a dialog telling of a change that went through.
        LogoVariant &logo = p.logo;
        logo.checkFailedPrefix = QStringLiteral("Error validating file: ");
        logo.successDialog = true;
        logo.uploadErrorByStatusOnly = true;
        logo.plainRemovalQuestion = true;
        logo.removalNeedsOnline = true;
        logo.removalTitle = logo.progressTitle;
        logo.removalText = logo.progressText;
        logo.removalTimeoutText.clear();
        break;
    }
    case BusinessKind::Hotel: {
        // A plain drawer of the list's two colours; its entries open over it,
        // left open beneath (the logout's question too).
        p.plainDrawer = true;
        p.gradientTop = desk.tickets.primary;
        p.gradientBottom = desk.tickets.accent;
        SupportMenus::keepDrawerUnder(p.menu);
        // "Expenses" with the receipt of "Create Bill" here (the dashboard's has its long receipt).
        if (const int at = ShellMenu::indexOf(p.menu, "HotelExpenseeScreen"); at >= 0)
            p.menu[at].icon = ShellIcons::Receipt;
        // Its logo: nothing removed offline, a removal waiting under the
        // upload's words, an upload out of time told in so many words, and a
        // change that went through told in a dialog, both on the list's
        // gradient.
        LogoVariant &logo = p.logo;
        logo.checkFailedPrefix = QStringLiteral("Error validating file: ");
        logo.uploadTimeoutText = QStringLiteral("Connection timeout. Please try again.");
        logo.removalNeedsOnline = true;
        logo.removalTitle = logo.progressTitle;
        logo.removalText = logo.progressText;
        logo.progressDiscFrom = desk.tickets.primary;
        logo.progressDiscTo = desk.tickets.accent;
        logo.progressDiscGrowMs = 500;
        logo.successDialog = true;
        logo.successGradient = {desk.tickets.primary, desk.tickets.accent};
        logo.offlineMark = true;
        p.offlineMark = true; // its red no-internet bar after the wifi-off mark
        break;
    }
    case BusinessKind::Institute: {
        // Its red no-internet bar after the wifi-off mark, and the return said in green.
        p.offlineMark = true;
        p.announcesRestore = true;
        // Its logo checked before anything shows, nothing sent offline; a
        // refusal for want of the internet wears the same mark.
        p.logo.useCheckedUploads(QStringLiteral("No internet connection"));
        p.logo.offlineMark = true;
        break;
    }
    case BusinessKind::Library:
        break;
    }
    // The glass bars' title one line at its size, cut where the bar is short.
    p.titleCutNotShrunk = desk.tickets.glass;
    for (const QString &gone : desk.tickets.menuLeftOut)
        if (const int at = ShellMenu::indexOf(p.menu, gone); at >= 0)
            p.menu.removeAt(at);
    p.openGroups = desk.tickets.openGroups;
    p.entryColorsChipless = desk.tickets.chiplessLogout;
    switch (desk.tickets.banner) {
    case Support::Desk::Tickets::Banner::Shell:
        break;
    case Support::Desk::Tickets::Banner::None:
        p.offlineBanner.clear();
        break;
    case Support::Desk::Tickets::Banner::Amber:
        p.offlineBanner = QStringLiteral("No internet connection. Some features may not work.");
        p.offlineBannerInk = QColor(0xB4, 0x53, 0x09);
        break;
    }
    const auto own = [](MenuEntry &e) {
        if (e.screen == QLatin1String("ActiveTicketsScreen")) {
            e.action = MenuAction::CloseDrawer;
            e.selected = true;
        }
    };
    for (MenuEntry &e : p.menu) {
        own(e);
        for (MenuEntry &child : e.children)
            own(child);
    }
    return p;
}

QToolButton *barButton(char16_t icon, const QString &name, const QString &tip, const QColor &color)
{
    auto *button = new QToolButton;
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(Icons::icon(MaterialIcon(icon), color, 24));
    button->setIconSize(QSize(24, 24));
    return button;
}

FailureTexts attachmentTexts()
{
    FailureTexts t = Support::ticketsTexts();
    t.refusedPrefix.clear();
    t.statusPrefix = QStringLiteral("HTTP Error: ");
    t.networkPrefix = QStringLiteral("Error loading attachment: ");
    t.unreadablePrefix = QStringLiteral("Error loading attachment: ");
    return t;
}

} // namespace

ActiveTicketsScreen::ActiveTicketsScreen(const ScreenContext &context, QWidget *parent)
    : DashboardShell(ticketsProfile(Support::Desk::of(context.kind)), UserDataStore::signedInUser(), parent)
    , m_desk(Support::Desk::of(context.kind))
    , m_ticketCalls(this, Support::ticketsTexts())
{
    setObjectName(QStringLiteral("ActiveTicketsScreen"));
    setTitle(QStringLiteral("Support Tickets"));
    m_ticketCalls.setErrorPresenter([this](const QString &message) { showErrorMessage(message); });

    auto *content = new QWidget;
    // As tall as the window: the page scrolls only by the room kept at its
    // top under the offline box, the cards in their own view.
    auto *column = new WindowTallColumn(content);
    column->setContentsMargins(16, 12, 16, 0);
    column->setSpacing(8);
    m_filters = new TicketFilters(m_desk, content);
    column->addWidget(m_filters);
    connect(m_filters, &TicketFilters::changed, this, [this] { load(); });

    m_model = new TicketModel(m_desk, this);
    m_cards = new QListView;
    m_cards->setObjectName(QStringLiteral("ticketCards"));
    m_cards->setModel(m_model);
    m_cards->setFrameShape(QFrame::NoFrame);
    m_cards->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_cards->setResizeMode(QListView::Adjust);
    m_cards->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_cards->verticalScrollBar()->setSingleStep(24); // cards are tall: a wheel step moves lines, not cards
    m_cards->setUniformItemSizes(false);
    m_cards->setSelectionMode(QAbstractItemView::NoSelection);
    m_cards->setMouseTracking(true);
    m_cards->viewport()->setAutoFillBackground(false);
    m_delegate = new TicketCardDelegate(
        m_model,
        [this](TicketCardDelegate::Part part, const QModelIndex &index) {
            const QJsonObject ticket = m_model->recordAt(index.row());
            if (part == TicketCardDelegate::Part::Attachment)
                openAttachment(ticket);
            else if (part == TicketCardDelegate::Part::FollowUp)
                followUp(ticket);
        },
        m_cards);
    m_cards->setItemDelegate(m_delegate);
    m_view = new ListView(m_model, m_cards);
    m_view->setTableFrom(-1);

    ListTexts texts;
    texts.empty = QStringLiteral("No Tickets Found");
    texts.emptyHint = QStringLiteral("You don't have any support tickets matching your current filters.");
    texts.emptyAction = QStringLiteral("Create New Ticket");
    texts.emptyActionFill = m_desk.tickets.primary;
    texts.emptyTitle = Tokens::TextStyle{18, QFont::DemiBold};
    texts.emptyIcon = char16_t(Icons::inbox.code());
    texts.emptyIconSize = 80;
    texts.emptyIconColor = m_desk.tickets.emptyMark;
    texts.clearSearch.clear();
    texts.emptyOnGlass = m_desk.tickets.emptyCard;
    m_states = new ListStates(m_view, texts);
    auto *listArea = new QWidget(content);
    listArea->setObjectName(QStringLiteral("ticketListArea"));
    auto *listColumn = new QVBoxLayout(listArea);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->addWidget(m_states);
    column->addWidget(listArea, 1);
    // The offline box floats over the page's top: a lost connection moves
    // nothing under the pointer, and the filters and cards it covers are
    // reached by scrolling up into the room kept over them.
    placeOfflineBannerOverTop(column);
    connect(m_states, &ListStates::retryRequested, this, [this] { load(); });
    connect(m_states, &ListStates::actionRequested, this, [this] { openSupport(m_desk.tickets.reloadsAfterSupport); });
    if (m_desk.tickets.pullToRefresh) {
        // Only the cards take a pull; the empty view does not.
        m_pull = new PullToRefresh(m_states, QColor(0x05, 0xC7, 0x93));
        m_pull->attach(m_cards->viewport(), m_cards);
        connect(m_pull, &PullToRefresh::refreshRequested, this, [this] { pullRefresh(); });
    }

    ListCall call;
    call.shape = Support::ticketsShape(m_desk);
    call.answerKey = QStringLiteral("tickets");
    // The filters as they are when the request goes: a later change makes
    // this answer stale, and the loader drops it.
    call.input = [this](const ListQuery &query) {
        const TicketFilter &f = m_filters->filter();
        return Support::ticketsInput(query.userId, f.status, f.time, f.start, f.end);
    };
    m_loader = new ListLoader(m_ticketCalls, call, this);
    connect(m_loader, &ListLoader::loaded, this, &ActiveTicketsScreen::onLoaded);
    connect(m_loader, &ListLoader::failed, this, &ActiveTicketsScreen::onFailed);

    const QColor ink = profile().barColor();
    if (m_desk.tickets.refreshButton) {
        m_refresh = barButton(char16_t(Icons::refresh.code()), QStringLiteral("refreshTickets"), QStringLiteral("Refresh Data"), ink);
        connect(m_refresh, &QToolButton::clicked, this, &ActiveTicketsScreen::refreshAll);
        addAppBarTrailing(m_refresh);
    }
    if (m_desk.tickets.createButton) {
        m_create = barButton(0xe145, QStringLiteral("createTicket"), QStringLiteral("Create Ticket"), ink); // add
        connect(m_create, &QToolButton::clicked, this, [this] { openSupport(m_desk.tickets.reloadsAfterSupport); });
        addAppBarTrailing(m_create);
        // A small gap after the bar's last button.
        auto *gap = new QWidget;
        gap->setFixedWidth(8);
        addAppBarTrailing(gap);
    }
    if (m_desk.tickets.createFloats)
        setFloatingAction(MaterialIcon(0xe145), QStringLiteral("floatingCreateTicket"), QStringLiteral("Create Ticket"),
                          [this] { openSupport(m_desk.tickets.reloadsAfterSupport); });

    // Until the first answer: the kind's loading page or its placeholder of the page.
    m_pages = new QStackedWidget;
    if (m_desk.tickets.loadingPage)
        m_pages->addWidget(buildLoadingPage());
    else
        m_pages->addWidget(TicketSkeleton::page(m_desk));
    auto *page = new QScrollArea;
    page->setObjectName(QStringLiteral("ticketsPage"));
    page->setWidgetResizable(true);
    page->setFrameShape(QFrame::NoFrame);
    page->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    page->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    page->setWidget(content);
    Glass::makeClear(page);
    m_pages->addWidget(page);
    // Under the page's own bar the placeholder stands for the bar's buttons too.
    if (!m_desk.tickets.loadingPage && TicketSkeleton::lookOf(m_desk) == TicketSkeleton::Look::Glass)
        m_barStandIn = TicketSkeleton::barStandIn();
    QWidget *body = m_pages;
    if (m_desk.tickets.glass)
        body = new GlassBackground(body, Support::glassGlows());
    setBody(body);

    // Back online after a spell offline: the list and the badge again.
    connect(this, &DashboardShell::connectionChanged, this, [this](bool online) {
        if (!online) {
            m_wentOffline = true;
            return;
        }
        if (!std::exchange(m_wentOffline, false) || !m_started)
            return;
        load();
        loadUnreadCount();
    });
    showState();
}

QWidget *ActiveTicketsScreen::buildLoadingPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("ticketsLoadingPage"));
    auto *v = new QVBoxLayout(page);
    v->setAlignment(Qt::AlignCenter);
    v->setSpacing(14);
    auto *tile = new QLabel(page);
    tile->setFixedSize(80, 80);
    tile->setAlignment(Qt::AlignCenter);
    Theme::setStyleRole(tile, QStringLiteral("consentIconTile"));
    Theme::setRoleColors(tile, m_desk.tickets.primary);
    tile->setPixmap(Icons::pixmap(Icons::supportAgent, Qt::white, 42, devicePixelRatioF()));
    // The tile floats a little over the plain background.
    auto *lift = new QGraphicsDropShadowEffect(tile);
    lift->setBlurRadius(16);
    lift->setOffset(0, 4);
    lift->setColor(QColor(0, 0, 0, 40));
    tile->setGraphicsEffect(lift);
    v->addWidget(tile, 0, Qt::AlignHCenter);
    auto *title = new QLabel(QStringLiteral("Support Tickets"), page);
    Theme::setText(title, Tokens::Type::display, m_desk.tickets.primary);
    auto *line = new QLabel(QStringLiteral("Loading your tickets..."), page);
    Theme::setText(line, Tokens::TextStyle{16}, Tokens::mutedText);
    for (QLabel *l : {title, line}) {
        l->setAlignment(Qt::AlignCenter);
        v->addWidget(l, 0, Qt::AlignHCenter);
    }
    v->addWidget(new Spinner(36, page), 0, Qt::AlignHCenter);
    return page;
}

bool ActiveTicketsScreen::showsLoadingPage() const
{
    return m_pages->currentIndex() == 0;
}

bool ActiveTicketsScreen::isLoading() const
{
    return m_loader->isLoading();
}

void ActiveTicketsScreen::showEvent(QShowEvent *event)
{
    DashboardShell::showEvent(event);
    if (std::exchange(m_started, true))
        return;
    start();
}

QCoro::Task<> ActiveTicketsScreen::start()
{
    if (user().userId.isEmpty()) {
        co_await handleMissingUser();
        co_return;
    }
    QPointer<ActiveTicketsScreen> self(this);
    co_await load();
    if (!self)
        co_return;
    if (m_ticketCalls.screenShown() && isConnected())
        loadUnreadCount();
    if (m_desk.tickets.loadingHoldMs > 0) {
        co_await Timing::sleep(m_desk.tickets.loadingHoldMs);
        if (!self)
            co_return;
    }
    m_held = true;
    showState();
}

QCoro::Task<> ActiveTicketsScreen::load()
{
    if (!isConnected()) {
        if (!m_desk.tickets.quietOffline)
            showNoInternetMessage();
        // Nothing came yet: say why there is nothing, with Retry.
        if (!m_loaded)
            m_error = profile().offlineText;
        showState();
        co_return;
    }
    QPointer<ActiveTicketsScreen> self(this);
    if (m_userId.isEmpty()) {
        const auto who = co_await RecordSession::orLoseSession(this, QStringLiteral("User session expired. Please login again."));
        if (!self || !who)
            co_return;
        m_userId = who->userId;
    }
    if (!m_loaded)
        m_error.clear();
    ListQuery query;
    query.userId = m_userId;
    QList<QWidget *> busy;
    if (m_refresh)
        busy << m_refresh;
    QCoro::Task<> reload = m_loader->reload(query, busy);
    showState();
    co_await reload;
}

QCoro::Task<> ActiveTicketsScreen::pullRefresh()
{
    // The kit spins the indicator as it asks, and takes no pull meanwhile.
    QPointer<ActiveTicketsScreen> self(this);
    m_pull->setRefreshing(true);
    co_await load();
    if (!self)
        co_return;
    m_pull->setRefreshing(false);
}

void ActiveTicketsScreen::refreshAll()
{
    if (!isConnected()) {
        showNoInternetMessage();
        return;
    }
    reloadUserFromStore();
    load();
    loadUnreadCount();
}

void ActiveTicketsScreen::onLoaded(const ListChunk &chunk, bool)
{
    m_model->setRecords(chunk.records);
    m_loaded = true;
    m_error.clear();
    showState();
}

void ActiveTicketsScreen::onFailed(const Failure &failure, bool)
{
    const QString message = ApiErrors::forDisplay(failure.message);
    // Before the first answer the failure is the page's (with Retry); after
    // it the list stays as it was and the failure is said over it.
    if (!m_loaded)
        m_error = message;
    else
        showErrorMessage(message);
    showState();
}

void ActiveTicketsScreen::showState()
{
    const bool starting = isStarting();
    m_pages->setCurrentIndex(starting || !m_held ? 0 : 1);
    // The hotel's loading page stands alone, without the bar; the gym's and
    // the institute's placeholder draws a bar of its own.
    if (m_barStandIn)
        showBarPlaceholder(m_pages->currentIndex() == 0, m_barStandIn);
    else
        setChromeShown(m_pages->currentIndex() != 0);
    if (starting)
        m_states->showContent();
    else if (!m_error.isEmpty())
        m_states->showError(m_error);
    else if (m_model->rowCount() > 0)
        m_states->showContent();
    else
        m_states->showEmpty();
}

QWidget *ActiveTicketsScreen::openSupport(bool reloadOnReturn)
{
    QWidget *page = ScreenCatalogue::open(this, kSupportScreen,
                                          {m_desk.business, user(), {{CustomerSupportScreen::kOverTickets, true}}});
    if (page && reloadOnReturn)
        whenClosed(page, [this] { load(); });
    return page;
}

void ActiveTicketsScreen::pageOpened(QWidget *page)
{
    // The drawer's support entry: where the kind reloads on the way back.
    if (page && page->objectName() == kSupportScreen && m_desk.tickets.reloadsAfterSupport)
        whenClosed(page, [this] { load(); });
}

void ActiveTicketsScreen::followUp(const QJsonObject &ticket)
{
    if (!TicketText::followUpShown(m_desk, TicketText::statusOf(ticket)))
        return;
    openSupport(true);
}

DocumentViewer *ActiveTicketsScreen::openAttachment(const QJsonObject &ticket)
{
    const TicketText::Attachment a = TicketText::attachment(m_desk, ticket);
    if (!a.shown)
        return nullptr;
    DocumentViewer::Options o;
    o.title = a.name.isEmpty() ? QStringLiteral("Attachment") : a.name;
    if (!a.path.isEmpty())
        o.path = a.path;
    else
        o.bytes = a.bytes;
    o.name = a.name;
    o.texts.title = QStringLiteral("Attachment");
    o.texts.failed = QStringLiteral("Failed to load image");
    o.texts.badPicture = QStringLiteral("Failed to load image");
    o.fetchTexts = attachmentTexts();
    o.widthFraction = 0.95;
    o.heightFraction = 0.85;
    o.minZoom = 0.5;
    o.maxZoom = 4.0;
    o.barStart = m_desk.tickets.primary;
    o.barEnd = m_desk.tickets.accent;
    return DocumentViewer::open(this, o);
}

#include "moc_active_tickets_screen.cpp"
