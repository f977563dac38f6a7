#include "dashboard_screen.h"
#include "ui/picture_reading.h"

#include "core/session_generation.h"

#include "card_engine.h"
#include "core/clock.h"
#include "core/json_read.h"
#include "net/record_changes.h"
#include "dashboard_requests.h"
#include "card_presenter.h"
#include "ui/screen_catalogue.h"
#include "ui/prompts/app_update_popup.h"
#include "ui/prompts/consent_dialog.h"
#include "ui/prompts/special_offer_popup.h"
#include "services/special_offer_service.h"
#include "services/update_check.h"
#include "services/auth_service.h"
#include "services/dashboard_cache_service.h"
#include "services/user_data_store.h"
#include "ui/dashboard/card_grid.h"
#include "ui/dashboard/dashboard_look.h"
#include "ui/dashboard/finance_overview.h"
#include "ui/dashboard/finance_panel.h"
#include "ui/dashboard/metric_card.h"
#include "ui/dashboard/offer_button.h"
#include "ui/cross_fade.h"
#include "ui/dashboard/skeleton.h"
#include "ui/dashboard/welcome_card.h"
#include "ui/glass/glass_dialog.h"
#include "ui/navigator.h"
#include "ui/qr_picture.h"
#include "ui/session_end.h"
#include "ui/shell/company_logo.h"
#include "ui/snack_bar.h"
#include "ui/spinner.h"
#include "ui/tokens.h"
#include "ui/theme.h"
#include "ui/icons.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QLinearGradient>
#include <QPainterPath>
#include <QToolButton>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <algorithm>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QVBoxLayout>

namespace {
// The account record, and the consent saved through the same path.
const CallShape kAccountRecord = CallShape::post(QStringLiteral("/institute/get_user_data1"), 10000);
const CallShape kSaveConsent = CallShape::post(QStringLiteral("/institute/get_user_data1"), 15000);
} // namespace

namespace {

DashboardScreen::ConsentAsker defaultConsentAsker()
{
    return [](QWidget *context, DashboardScreen::ConsentSubmit submit) -> QCoro::Task<bool> {
        // Named, not a temporary in the awaited call (GCC 12 mishandles those in coroutines).
        const ConsentDialog::Colors colors;
        auto asking = ConsentDialog::ask(context, colors, std::move(submit));
        co_return co_await asking;
    };
}

DashboardScreen::ConsentAsker &consentAsker()
{
    static DashboardScreen::ConsentAsker asker = defaultConsentAsker();
    return asker;
}
// A free function: the closure of a connection can go while this waits.
QCoro::Task<> refreshOverview(QPointer<FinancePanel> view, QPointer<FinanceOverviewModel> model, QString userId)
{
    view->setRefreshing(true);
    co_await model->refresh(userId);
    if (view)
        view->setRefreshing(false);
}

// The month overview: the financial panel over its model (the model is the
// panel's child, so the loader finds it there).
QWidget *defaultOverview(DashboardScreen *screen, QWidget *parent)
{
    const BusinessKind kind = screen->config().kind;
    auto *panel = new FinancePanel(kind, DashboardLook::of(kind), parent);
    FinanceOverviewModel::Context context;
    QPointer<DashboardScreen> guard(screen);
    context.isOnline = [guard] { return !guard || guard->isConnected(); };
    context.email = [guard] { return guard ? guard->user().email : QString(); };
    // Its messages belong to the dashboard while it is shown, never to the page after it.
    context.isShown = [guard] { return guard && Navigator::isCurrent(guard); };
    auto *model = new FinanceOverviewModel(kind, context, panel);
    QPointer<FinancePanel> view(panel);
    QObject::connect(model, &FinanceOverviewModel::changed, panel, [view, model] {
        if (!view)
            return;
        view->setFigures(model->figures());
        view->setState(model->state());
    });
    QObject::connect(model, &FinanceOverviewModel::errorMessage, panel,
                     [view](const QString &text) { if (view) SnackBar::show(view, text, {SnackBar::errorColor}); });
    QObject::connect(model, &FinanceOverviewModel::successMessage, panel,
                     [view](const QString &text) { if (view) SnackBar::show(view, text, {SnackBar::successColor}); });
    QObject::connect(panel, &FinancePanel::refreshRequested, panel, [guard, model, view] {
        if (guard && view)
            refreshOverview(view, model, guard->user().userId);
    });
    ScreenContext args;
    args.kind = kind;
    args.user = screen->user();
    panel->setScreenArgs(args);
    return panel;
}

QCoro::Task<bool> defaultOverviewLoad(DashboardScreen *screen)
{
    auto *model = screen->findChild<FinanceOverviewModel *>();
    if (!model)
        co_return true;
    co_return co_await model->load(screen->user().userId.toLongLong());
}

DashboardScreen::OverviewFactory &overviewFactory()
{
    static DashboardScreen::OverviewFactory factory = defaultOverview;
    return factory;
}
DashboardScreen::OverviewLoader &overviewLoader()
{
    static DashboardScreen::OverviewLoader loader = defaultOverviewLoad;
    return loader;
}
DashboardScreen::StartupPrompts defaultStartupPrompts()
{
    return [](DashboardScreen *screen) -> QCoro::Task<> { co_await screen->showStartupPrompts(); };
}

bool &promptsAreDefault()
{
    static bool isDefault = true;
    return isDefault;
}

DashboardScreen::StartupPrompts &startupPrompts()
{
    static DashboardScreen::StartupPrompts prompts = defaultStartupPrompts();
    return prompts;
}

// The offers show once per run for each kind of dashboard.
QSet<int> &offersShown()
{
    static QSet<int> shown;
    return shown;
}

// The consent flag of the account record: absent means given; otherwise a
// true bool, a non-zero number or the texts 1, true, yes.
bool consentOf(const QJsonObject &record)
{
    if (!record.contains("consent"))
        return true;
    const QJsonValue v = record.value("consent");
    if (v.isBool())
        return v.toBool();
    if (v.isDouble())
        return v.toDouble() != 0;
    if (v.isString()) {
        const QString s = v.toString().trimmed().toLower();
        return s == QLatin1String("1") || s == QLatin1String("true") || s == QLatin1String("yes");
    }
    return false;
}

// The QR dialog's header band, in its two colours.
class QrBand : public QWidget
{
public:
    QrBand(QColor from, QColor to, QWidget *parent) : QWidget(parent), m_from(from), m_to(to) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, width(), 0);
        g.setColorAt(0, m_from);
        g.setColorAt(1, m_to);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), Tokens::Radius::card, Tokens::Radius::card);
        p.fillPath(path, g);
    }

private:
    QColor m_from, m_to;
};

QPushButton *pillButton(const QString &text, const QColor &color, bool filled, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(34);
    Theme::setStyleRole(b, filled ? QStringLiteral("pillFilled") : QStringLiteral("pillText"));
    if (filled)
        Theme::setRoleColors(b, color);
    else
        Theme::setRoleColors(b, {}, {}, {}, color);
    return b;
}

// The refresh prompt: its symbol, the title and line beside it (both
// wrapping) and its buttons at the right; where that would leave the words
// too little room the buttons go on a line of their own under them. All
// keep out of the room its page keeps free at its right end (under the
// floating button's column).
class StalePromptPanel : public QWidget
{
public:
    using QWidget::QWidget;
    void setKeptFreeAtRight(std::function<int(int width)> room) { m_keptFree = std::move(room); }
    void setParts(QWidget *symbol, QLabel *title, QLabel *line, QList<QWidget *> buttons)
    {
        m_symbol = symbol;
        m_title = title;
        m_line = line;
        m_buttons = std::move(buttons);
        updateGeometry();
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return place(width, false); }
    QSize sizeHint() const override
    {
        const int width = kPad.left() + kPad.right() + m_symbol->sizeHint().width() + kGap
                          + std::max(m_title->sizeHint().width(), m_line->sizeHint().width()) + kGap + buttonsWidth();
        return {width, place(width, false)};
    }
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    void resizeEvent(QResizeEvent *) override { place(width(), true); }
    bool event(QEvent *event) override
    {
        // A new count in the line may take another line.
        if (event->type() == QEvent::LayoutRequest) {
            updateGeometry();
            place(width(), true);
        }
        return QWidget::event(event);
    }

private:
    static constexpr QMargins kPad{16, 12, 16, 12};
    static constexpr int kGap = 12;      // between the symbol, the words and the buttons
    static constexpr int kButtonGap = 8;
    static constexpr int kLeastWords = 200;

    // At the width the panel is asked about, not the one it has (a resize asks first).
    int rightPad(int width) const { return std::max(kPad.right(), m_keptFree ? m_keptFree(width) : 0); }
    int buttonsWidth() const
    {
        int width = 0;
        for (QWidget *b : m_buttons)
            width += b->sizeHint().width();
        return width + kButtonGap * std::max<int>(0, int(m_buttons.size()) - 1);
    }
    // Places the parts at a width (or only measures); gives the height.
    int place(int width, bool apply) const
    {
        if (!m_symbol)
            return 0;
        const QSize symbol = m_symbol->sizeHint();
        const int inner = width - kPad.left() - rightPad(width);
        const int buttons = buttonsWidth();
        int buttonsHigh = 0;
        for (QWidget *b : m_buttons)
            buttonsHigh = std::max(buttonsHigh, b->sizeHint().height());
        const int wordsLeft = kPad.left() + symbol.width() + kGap;
        int words = inner - symbol.width() - kGap - kGap - buttons;
        const bool beside = words >= kLeastWords;
        if (!beside)
            words = inner - symbol.width() - kGap;
        words = std::max(words, 1);
        const int titleHigh = m_title->heightForWidth(words);
        const int lineHigh = m_line->heightForWidth(words);
        const int wordsHigh = titleHigh + kLineGap + lineHigh;
        const int rowHigh = std::max({symbol.height(), wordsHigh, beside ? buttonsHigh : 0});
        if (apply) {
            m_symbol->setGeometry(kPad.left(), kPad.top() + (rowHigh - symbol.height()) / 2, symbol.width(), symbol.height());
            const int top = kPad.top() + (rowHigh - wordsHigh) / 2;
            m_title->setGeometry(wordsLeft, top, words, titleHigh);
            m_line->setGeometry(wordsLeft, top + titleHigh + kLineGap, words, lineHigh);
            int x = std::max(kPad.left(), width - rightPad(width) - buttons);
            const int y = beside ? kPad.top() + (rowHigh - buttonsHigh) / 2 : kPad.top() + rowHigh + kButtonGap;
            for (QWidget *b : m_buttons) {
                const QSize hint = b->sizeHint();
                b->setGeometry(x, y + (buttonsHigh - hint.height()) / 2, hint.width(), hint.height());
                x += hint.width() + kButtonGap;
            }
        }
        return kPad.top() + rowHigh + (beside ? 0 : kButtonGap + buttonsHigh) + kPad.bottom();
    }
    static constexpr int kLineGap = 4;

    QWidget *m_symbol = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_line = nullptr;
    QList<QWidget *> m_buttons;
    std::function<int(int width)> m_keptFree;
};

} // namespace

void DashboardScreen::setConsentAsker(ConsentAsker asker)
{
    consentAsker() = asker ? std::move(asker) : defaultConsentAsker();
}
void DashboardScreen::setOverview(OverviewFactory factory, OverviewLoader loader)
{
    overviewFactory() = std::move(factory);
    overviewLoader() = std::move(loader);
}
void DashboardScreen::setStartupPrompts(std::optional<StartupPrompts> prompts)
{
    promptsAreDefault() = !prompts;
    startupPrompts() = prompts ? std::move(*prompts) : defaultStartupPrompts();
}

bool DashboardScreen::usesDefaultPrompts()
{
    return promptsAreDefault();
}

namespace {
// The kind's shell, with the dashboard's own colour and title sizes on its
// app bar; the floating search button in that colour too.
ShellProfile dashboardProfile(const DashboardConfig &config)
{
    ShellProfile p = ShellProfile::of(config.kind);
    p.appBarColor = config.primary;
    p.fabColor = config.primary;
    p.titleSize = 18;
    p.compactTitleSize = 16;
    // The dashboards' own connection words: the title's mark in amber, the
    // offline bar led by its white mark, the restored bar in their green.
    p.offlineIconColor = Tokens::Dashboard::amber;
    p.offlineMark = true;
    if (!p.successColor.isValid())
        p.successColor = Tokens::Dashboard::snackSuccess;
    return p;
}
} // namespace

DashboardScreen::DashboardScreen(const DashboardConfig &config, QWidget *parent)
    : DashboardShell(dashboardProfile(config), UserDataStore::signedInUser(), parent)
    , m_config(config)
{
    setObjectName(config.screenName);
    setTitle(config.title);
    m_requests = new DashboardRequests(config, this);
    m_engine = new CardEngine(config, m_requests, this);
    m_engine->isOnline = [this] { return isConnected(); };
    m_engine->reloadOverview = [this]() -> QCoro::Task<bool> {
        if (overviewLoader())
            co_return co_await loadOverview();
        co_return true;
    };
    connect(m_requests, &DashboardRequests::errorMessage, this, &DashboardScreen::showDashboardError);
    connect(m_requests, &DashboardRequests::sessionEnded, this, [this] {
        // No page of the old session stays below the login screen.
        if (Navigator *nav = Navigator::of(this); nav && Navigator::isMounted(this))
            nav->resetToNamed(QStringLiteral("/login"));
    });
    connect(m_engine, &CardEngine::errorMessage, this, &DashboardScreen::showDashboardError);
    connect(m_engine, &CardEngine::noInternet, this, &DashboardShell::showNoInternetMessage);
    connect(m_engine, &CardEngine::cardChanged, this, &DashboardScreen::updateCard);
    connect(m_engine, &CardEngine::ticked, this, [this] {
        // One look at the local date for all the cards: each look asks the
        // system for its time zone.
        const QDate today = Clock::now().date();
        for (const CardDef &card : m_config.cards)
            showCard(card.key, today);
    });
    connect(m_engine, &CardEngine::stateChanged, this, &DashboardScreen::refreshBanner);
    connect(this, &DashboardShell::connectionChanged, this, [this](bool online) {
        if (online && m_stage == Stage::WaitingForNetwork)
            start();
    });
    connect(this, &DashboardShell::connectionRestored, this, [this] {
        if (m_config.onlineCheck && m_stage == Stage::Ready)
            m_engine->refreshAll();
    });
    connect(this, &DashboardShell::accountReloadRequested, this, [this] {
        if (m_stage == Stage::Ready)
            loadUserData();
    });
    // The page is made where it is shown: a widget tree moved to another
    // parent after it was made is styled anew, every widget of it. A screen
    // made without a parent makes its page once it has one (the navigator's,
    // when pushed), or when first polished as a window of its own.
    if (parentWidget())
        buildPage();
}

DashboardScreen::~DashboardScreen() = default;

bool DashboardScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (m_scroll && watched == m_scroll->verticalScrollBar()
        && (event->type() == QEvent::Show || event->type() == QEvent::Hide || event->type() == QEvent::Resize))
        applyWidth();
    return DashboardShell::eventFilter(watched, event);
}

bool DashboardScreen::event(QEvent *event)
{
    if (!m_page && ((event->type() == QEvent::ParentChange && parentWidget()) || event->type() == QEvent::Polish))
        buildPage();
    return DashboardShell::event(event);
}

bool DashboardScreen::stillShown() const
{
    return Navigator::isMounted(this) || !Navigator::of(this);
}

void DashboardScreen::buildPage()
{
    if (m_page)
        return;
    const DashboardLook look = DashboardLook::of(m_config.kind);
    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("dashboardScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *holder = new QWidget;
    auto *holderLayout = new QHBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    m_page = new QWidget(holder);
    // Neither paints anything of its own (the background lies below): when
    // the sections change height, only what they move needs painting again.
    holder->setAttribute(Qt::WA_StaticContents);
    m_page->setAttribute(Qt::WA_StaticContents);
    holderLayout->addWidget(m_page);
    m_pageLayout = new QVBoxLayout(m_page);
    m_pageLayout->setSpacing(24);
    // The page stands in the shell before its sections are made: each
    // widget moved to another parent after it was made is styled anew, with
    // everything inside it.
    m_scroll->setWidget(holder);
    Glass::makeClear(m_scroll);
    setBody(new DashboardBackground(look, m_scroll));

    // The offline banner floats over the head of the page: coming and going,
    // it moves nothing under the pointer, and online leaves no empty band.
    // It stands flush with the bar: below the page's margin it would reach
    // the welcome card's avatar and hide the whole card to leave it whole;
    // there it covers only the card's top rim.
    placeOfflineBannerOverTop(m_pageLayout, 0);

    // Welcome: its placeholder until the account record request has ended.
    m_welcomeSkeleton = new SkeletonView(SkeletonView::Shape::Welcome, look, m_page);
    m_welcomeSkeleton->setObjectName(QStringLiteral("welcome-skeleton"));
    m_pageLayout->addWidget(m_welcomeSkeleton);
    m_welcomeCard = new WelcomeCard(look, m_page);
    m_welcomeCard->setObjectName(QStringLiteral("welcome"));
    m_welcomeCard->hide();
    m_pageLayout->addWidget(m_welcomeCard);
    m_welcomeSkeleton->standFor(m_welcomeCard);

    if (overviewFactory()) {
        m_overviewSkeleton = new SkeletonView(SkeletonView::Shape::Financial, look, m_page);
        m_overviewSkeleton->setObjectName(QStringLiteral("financial-skeleton"));
        m_pageLayout->addWidget(m_overviewSkeleton);
        m_overview = overviewFactory()(this, m_page);
        m_overview->setObjectName(QStringLiteral("financial"));
        m_overview->hide();
        m_pageLayout->addWidget(m_overview);
        m_overviewSkeleton->standFor(m_overview);
    }

    // Each section is made in its place: moved there afterwards, it would be
    // styled again.
    m_grid = new MetricCardGrid(m_page);
    m_grid->setObjectName(QStringLiteral("cardGrid"));
    m_heading = new OverviewHeader(m_config.primary, m_grid);
    connect(m_heading, &OverviewHeader::refreshAllRequested, this, [this] { m_engine->refreshAll(); });

    m_grid->setHeader(m_heading);
    QList<MetricCard *> views;
    const QStringList order = m_config.gridOrder.isEmpty() ? m_config.keys() : m_config.gridOrder;
    for (const QString &key : order) {
        const CardDef *def = m_config.card(key);
        if (!def)
            continue;
        auto *view = new MetricCard(MetricCard::Params{}, m_grid);
        view->setObjectName(QStringLiteral("metricCard_") + key);
        connect(view, &MetricCard::refreshRequested, this, [this](const QString &k) { m_engine->refreshCard(k, true); });
        m_cardViews.insert(key, view);
        views.append(view);
    }
    m_grid->setCards(views);
    const QDate today = Clock::now().date();
    for (const QString &key : order)
        showCard(key, today);
    m_pageLayout->addWidget(m_grid);

    m_account = new AccountCard(look, AccountCard::titleOf(m_config.kind), {}, m_page);
    m_account->setObjectName(QStringLiteral("accountCard"));
    connect(m_account, &AccountCard::editRequested, this, &DashboardScreen::navigateToEditCompany);
    m_pageLayout->addWidget(m_account);
    m_pageLayout->addStretch(1);

    m_offerButton = new OfferButton(m_config.primary);
    connect(m_offerButton, &OfferButton::clicked, this, &DashboardScreen::openSpecialOffers);
    addAppBarAction(m_offerButton);

    // Until the signed-in user is read the whole page is its placeholder.
    m_pageSkeleton = new SkeletonView(SkeletonView::Shape::Page, look, this);
    m_pageSkeleton->setObjectName(QStringLiteral("page-skeleton"));
    m_pageSkeleton->setGeometry(rect());
    m_pageSkeleton->raise();

    refreshAccount();
    // The scroll bar stands in the page's right margin (see applyWidth).
    m_scroll->verticalScrollBar()->installEventFilter(this);
    applyWidth();
    // The drawer's logo avatar loads the company logo once; the welcome card
    // shows what it loaded.
    if (auto *logo = findChild<CompanyLogo *>())
        connect(logo, &CompanyLogo::pictureChanged, this, &DashboardScreen::applyLogo);
    applyLogo();
}

void DashboardScreen::updateCard(const QString &key)
{
    showCard(key, Clock::now().date());
}

void DashboardScreen::showCard(const QString &key, const QDate &today)
{
    MetricCard *view = m_cardViews.value(key);
    const CardDef *def = m_config.card(key);
    if (!view || !def)
        return;
    QPointer<DashboardScreen> self(this);
    view->setParams(CardPresenter::params(*def, *m_engine, today, [self, key](const CardActionDef &action) {
        if (self)
            self->openCardScreen(action, key);
    }));
    view->setStatus(CardPresenter::status(*def, *m_engine));
}

void DashboardScreen::refreshAccount()
{
    if (!m_page)
        return;
    QString name = !m_userName.isEmpty() ? m_userName : user().name;
    if (name.isEmpty())
        name = QStringLiteral("User"); // a user without a name
    m_welcomeCard->setUser(name);
    AccountDetails details = m_details;
    details.userName = name;
    if (details.email.isEmpty())
        details.email = user().email;
    m_account->setRows(AccountCard::rowsFor(m_config.kind, details, Clock::now().date()));
}

void DashboardScreen::applyLogo()
{
    if (!m_page)
        return;
    auto *logo = findChild<CompanyLogo *>();
    if (!logo) {
        m_welcomeCard->setLogo(WelcomeCard::AvatarLook::Initial);
        return;
    }
    switch (logo->look()) {
    case CompanyLogo::Look::Picture:
        m_welcomeCard->setLogo(WelcomeCard::AvatarLook::Logo, logo->picture());
        break;
    case CompanyLogo::Look::Loading:
        m_welcomeCard->setLogo(WelcomeCard::AvatarLook::Loading);
        break;
    case CompanyLogo::Look::UploadPrompt:
    case CompanyLogo::Look::Broken:
        m_welcomeCard->setLogo(WelcomeCard::AvatarLook::Initial);
        break;
    }
}

void DashboardScreen::applyWidth()
{
    if (!m_page)
        return;
    // Compact below 600 (margin 16), wide from 900.
    const int w = width();
    const int m = w < 600 ? 16 : 24;
    // The content column is the window less both margins, with or without a
    // scroll bar: the bar takes its room from the right margin.
    const QScrollBar *bar = m_scroll->verticalScrollBar();
    const int barWidth = bar->isVisibleTo(m_scroll) ? bar->width() : 0;
    const int right = std::max(0, m - barWidth);
    m_pageLayout->setContentsMargins(m, m, right, 80 + m);
    // The column itself is at most 1400 wide, its margins beside it.
    m_page->setMaximumWidth(1400 + m + right);
    const bool wide = w >= 900;
    m_welcomeCard->setWide(wide);
    if (auto *panel = qobject_cast<FinancePanel *>(m_overview))
        panel->setWide(wide);
    m_offerButton->setCompact(OfferButton::compactFor(window()->width()));
    if (m_pageSkeleton)
        m_pageSkeleton->setGeometry(rect());
}

void DashboardScreen::resizeEvent(QResizeEvent *event)
{
    DashboardShell::resizeEvent(event);
    applyWidth();
}

bool DashboardScreen::everyCardFetched() const
{
    const QStringList keys = m_config.keys();
    return m_engine->cardsReady()
        && std::all_of(keys.begin(), keys.end(), [this](const QString &key) { return m_engine->fetchedAt(key).has_value(); });
}

bool DashboardScreen::isWelcomeLoading() const
{
    return !m_welcomeSkeleton || !m_welcomeSkeleton->isHidden();
}

bool DashboardScreen::isOverviewLoading() const
{
    return m_overview && !m_overviewLoaded;
}

void DashboardScreen::setWelcomeLoading(bool loading)
{
    if (!loading && !m_welcomeSkeleton->isHidden()) {
        CrossFade::swap(m_welcomeSkeleton, m_welcomeCard, m_welcomeSkeleton->takePicture());
        return;
    }
    m_welcomeSkeleton->setVisible(loading);
    m_welcomeCard->setVisible(!loading);
}

void DashboardScreen::setOverviewLoading(bool loading)
{
    if (!m_overview)
        return;
    if (!loading && !m_overviewSkeleton->isHidden()) {
        CrossFade::swap(m_overviewSkeleton, m_overview, m_overviewSkeleton->takePicture());
        return;
    }
    m_overviewSkeleton->setVisible(loading);
    m_overview->setVisible(!loading);
}

QWidget *DashboardScreen::stalePromptBanner()
{
    if (m_banner || !m_grid)
        return m_banner;
    // The refresh prompt over the cards, made the first time it is wanted:
    // most dashboards never show it.
    auto *banner = new StalePromptPanel(m_grid);
    m_banner = banner;
    m_banner->setObjectName(QStringLiteral("stalePrompt"));
    Theme::setStyleRole(m_banner, QStringLiteral("stalePrompt"));
    auto *symbol = new GlassIconLabel(Icons::schedule, Tokens::Dashboard::amber, 22, m_banner);
    auto *bannerTitle = new QLabel(QStringLiteral("Time to refresh your dashboard"), m_banner);
    Theme::setText(bannerTitle, Tokens::Dashboard::promptTitle, Tokens::Dashboard::amber);
    bannerTitle->setObjectName(QStringLiteral("stalePromptTitle"));
    bannerTitle->setWordWrap(true);
    m_bannerText = new QLabel(m_banner);
    m_bannerText->setWordWrap(true);
    // The program's own font size: the prompt's text is sized as the page's.
    QPalette bannerPalette = m_bannerText->palette();
    bannerPalette.setColor(QPalette::WindowText, Tokens::Dashboard::muted);
    m_bannerText->setPalette(bannerPalette);
    m_bannerRefresh = pillButton(QStringLiteral("Refresh all"), Tokens::Dashboard::sun, true, m_banner);
    m_bannerRefresh->setObjectName(QStringLiteral("stalePromptRefresh"));
    m_bannerRefresh->setIcon(Icons::refresh.toIcon(Qt::white, 16));
    // While all cards refresh, a small white ring stands in the symbol's place.
    m_bannerRing = new ButtonRing(m_bannerRefresh, 14, Qt::white, ButtonRing::Place::Icon);
    connect(m_bannerRefresh, &QPushButton::clicked, this, [this] { m_engine->refreshAll(); });
    auto *later = pillButton(QStringLiteral("Later"), Tokens::Dashboard::muted, false, m_banner);
    connect(later, &QPushButton::clicked, m_engine, &CardEngine::dismissStalePrompt);
    banner->setParts(symbol, bannerTitle, m_bannerText, {m_bannerRefresh, later});
    // Its words, "Refresh all" and "Later" never under the floating search
    // button, where it first shows at the window's foot or scrolled anywhere.
    banner->setKeptFreeAtRight([this, banner](int width) { return floatingButtonReach(banner, width); });

    m_grid->setBanner(m_banner);
    return m_banner;
}

void DashboardScreen::refreshBanner()
{
    if (!m_page)
        return;
    const bool shown = m_engine->showStalePrompt() && m_stage == Stage::Ready;
    const bool busy = m_engine->isRefreshingAll();
    if (shown || m_banner) {
        stalePromptBanner();
        m_grid->setBannerVisible(shown);
        // Only a shown banner takes the count: one going away is hidden at
        // once and never reads "0 cards".
        if (shown)
            m_bannerText->setText(m_engine->stalePromptText());
        m_bannerRefresh->setEnabled(!busy);
        m_bannerRing->setRunning(busy);
    }
    m_heading->setRefreshing(busy);
}

void DashboardScreen::showState(Stage stage, const QString &title, const QString &message, bool retry)
{
    m_stage = stage;
    delete m_state;
    m_state = new QWidget(m_page);
    m_state->setObjectName(QStringLiteral("dashboardState"));
    Theme::setStyleRole(m_state, QStringLiteral("dashboardState"));
    auto *l = new QVBoxLayout(m_state);
    l->setContentsMargins(32, 32, 32, 32);
    l->setSpacing(10);
    auto *t = new QLabel(title, m_state);
    t->setObjectName(QStringLiteral("stateTitle"));
    t->setAlignment(Qt::AlignCenter);
    Theme::setText(t, Tokens::Dashboard::stateTitleText, Tokens::Dashboard::stateTitle);
    auto *m = new QLabel(message, m_state);
    m->setObjectName(QStringLiteral("stateMessage"));
    m->setWordWrap(true);
    m->setAlignment(Qt::AlignCenter);
    Theme::setText(m, Tokens::Type::caption, Tokens::Dashboard::stateText);
    l->addWidget(t);
    l->addWidget(m);
    if (retry) {
        auto *b = pillButton(QStringLiteral("Retry"), m_config.primary, true, m_state);
        b->setObjectName(QStringLiteral("retry"));
        connect(b, &QPushButton::clicked, this, [this] { start(); });
        l->addWidget(b, 0, Qt::AlignCenter);
    }
    m_pageLayout->insertWidget(m_pageLayout->indexOf(m_welcomeCard) + 1, m_state);
    // No business figures without a good account record.
    m_grid->hide();
    if (m_overview) {
        m_overview->hide();
        m_overviewSkeleton->hide();
    }
}

void DashboardScreen::showEvent(QShowEvent *event)
{
    DashboardShell::showEvent(event);
    if (m_started) {
        // Back on top: a page above may have changed the account record (the
        // business details editor saves the name and logo), however it was
        // opened; the page follows the stored record.
        const std::optional<UserData> stored = UserDataStore::instance().getUserData();
        if (m_stage == Stage::Ready && stored
            && (stored->name != m_userName || stored->companyName != m_details.companyName
                || stored->companyImagePath != user().logoPath))
            loadUserData();
        if (m_stage == Stage::Ready)
            refreshChangedFigures();
        return;
    }
    m_started = true;
    start();
}

QCoro::Task<bool> DashboardScreen::loadOverview()
{
    m_overviewAskedAfter = RecordChanges::count();
    m_overviewAsked = true;
    co_return co_await overviewLoader()(this);
}

void DashboardScreen::refreshChangedFigures()
{
    // A page above saved, changed, deleted or restored records: what was
    // asked before that is asked again, quietly, each card keeping its value
    // meanwhile.
    m_engine->refreshChanged();
    if (overviewLoader() && m_overviewLoaded && m_overviewAsked && RecordChanges::count() > m_overviewAskedAfter)
        loadOverview();
}

QCoro::Task<> DashboardScreen::start()
{
    if (m_running)
        co_return;
    m_running = true;
    buildPage();
    QPointer<DashboardScreen> self(this);
    delete m_state;
    m_state = nullptr;
    m_grid->show();
    if (m_overview)
        setOverviewLoading(!m_overviewLoaded);
    m_stage = Stage::Starting;

    const auto current = AuthService::getCurrentUser();
    // The user is read: the page stands, each section in its own loading look.
    delete m_pageSkeleton;
    m_pageSkeleton = nullptr;
    if (!current) {
        m_running = false;
        showState(Stage::NoUser, QStringLiteral("User session expired"), QStringLiteral("Please sign in again."), false);
        co_await handleMissingUser();
        co_return;
    }
    SignedInUser shellUser = UserDataStore::signedInUser();
    setUser(shellUser);
    m_userName = shellUser.name;
    m_engine->setUser(QString::number(current->id), current->email);
    refreshAccount();

    if (!isConnected()) {
        // Nothing is sent offline: the cached cards show, and the start-up
        // runs when the connection returns. The prompts' moment passes
        // offline: that later run opens none over the page unasked.
        m_promptsStarted = true;
        m_running = false;
        setWelcomeLoading(false);
        m_stage = Stage::WaitingForNetwork;
        m_engine->showCachedCards();
        co_return;
    }

    // The month overview, the cards, the unread count, the update check and
    // the offers need only the user's id, which the sign-in gave: they are
    // asked with the account record, not a round after it (the prompts'
    // last: where connections run short, they are wanted last). What they
    // bring waits until the record and the consent let the page go on (the
    // figures under their placeholders, nothing cached, the answers for the
    // popups after the cards); a blocked or declined account never shows it.
    // (Tasks run from their call.)
    QCoro::Task<bool> record = loadUserData();
    std::optional<QCoro::Task<bool>> overview;
    if (overviewLoader())
        overview.emplace(loadOverview());
    m_engine->askCards();
    QCoro::Task<std::optional<int>> unreadAsked = askUnreadCount();
    if (!m_promptsStarted && startupPrompts() && usesDefaultPrompts()) {
        m_updateCheck.emplace(UpdateCheck::dashboardCheck(user().userId));
        m_offersAsked.emplace(SpecialOfferService::fetchOffers());
    }
    const bool recordOk = co_await record;
    if (!self)
        co_return;
    m_running = false;
    setWelcomeLoading(false);
    if (m_requests->sessionLost() || !recordOk || m_stage == Stage::Blocked)
        m_engine->forgetAsked();
    if (m_requests->sessionLost())
        co_return;
    if (!recordOk) {
        showState(Stage::RecordFailed, QStringLiteral("Could not load your account"),
                  QStringLiteral("Your account details could not be checked. Check your connection and try again."), true);
        co_return;
    }
    if (m_stage == Stage::Blocked)
        co_return;

    m_running = true;
    const bool consented = co_await ensureUserConsent();
    if (!self)
        co_return;
    m_running = false;
    if (!consented) {
        m_engine->forgetAsked();
        co_return;
    }

    m_stage = Stage::Ready;
    // An overview already answered is shown first: the cards answered
    // meanwhile are each drawn at once below, and it would come after them.
    if (overview && overview->isReady()) {
        m_overviewLoaded = true;
        setOverviewLoading(false);
    }
    // Each section is drawn as its answer comes (each is awaited below in
    // the page's order).
    QCoro::Task<> unread = showUnreadCount(std::move(unreadAsked));
    QCoro::Task<> cards = m_engine->initCards();
    // Once per screen, decided before the connection is looked at: a run
    // after the editor closes, or an offline start, shows none. The popups
    // wait for the cards and come one after the other.
    const bool prompts = !m_promptsStarted && startupPrompts() && isConnected();
    m_promptsStarted = true;
    if (!prompts) {
        m_updateCheck.reset();
        m_offersAsked.reset();
    }
    if (overview) {
        co_await *overview;
        if (!self || !stillShown())
            co_return;
    }
    m_overviewLoaded = true;
    setOverviewLoading(false);
    co_await unread;
    if (!self || !stillShown())
        co_return;
    co_await cards;
    if (!self || !stillShown())
        co_return;
    if (!prompts)
        co_return;
    // A popup waits for the sections still fading in: over them it would
    // hide the figures as they come, and making it holds the screen's
    // frames back.
    co_await CrossFade::settled(this);
    if (!self || !stillShown())
        co_return;
    co_await startupPrompts()(this);
}

QCoro::Task<> DashboardScreen::showStartupPrompts()
{
    QPointer<DashboardScreen> self(this);
    // The check asked with the page's other calls, else asked now.
    // (Not a conditional expression: g++ 12 miscompiles one holding two awaits.)
    std::optional<QCoro::Task<std::optional<UpdateInfo>>> asked = std::exchange(m_updateCheck, std::nullopt);
    if (!asked)
        asked.emplace(UpdateCheck::dashboardCheck(user().userId));
    const std::optional<UpdateInfo> info = co_await *asked;
    if (!self || !stillShown() || m_requests->sessionLost())
        co_return;
    // The popup never covers another screen.
    if (info && info->shouldUpdate && Navigator::isCurrent(this)) {
        AppUpdatePopup::Params params{UpdateCheck::currentVersion(), info->latestVersion, info->releaseNotes.trimmed(),
                                      info->forceUpdate};
        const std::optional<bool> update = co_await AppUpdatePopup::ask(this, params);
        if (!self || !stillShown())
            co_return;
        if (update && *update) {
            // The offers follow once the update screen is closed.
            QWidget *page = ScreenCatalogue::open(this, QStringLiteral("AppUpdateScreen"), ScreenContext{m_config.kind, user(), {}});
            afterClose(page, [this] { loadSpecialOffers(true); });
            co_return;
        }
    }
    co_await loadSpecialOffers(true);
}

QCoro::Task<> DashboardScreen::loadSpecialOffers(bool showPopup)
{
    if (!isConnected())
        co_return;
    QPointer<DashboardScreen> self(this);
    // The list asked with the page's first calls, else asked now.
    std::optional<QCoro::Task<SpecialOfferResult>> asked = std::exchange(m_offersAsked, std::nullopt);
    if (!asked)
        asked.emplace(SpecialOfferService::fetchOffers());
    const SpecialOfferResult result = co_await *asked;
    if (!self || !stillShown())
        co_return;
    if (!result.ok()) {
        // A missing or refused sign-in is no concern of the offers.
        if (!result.isAuth())
            qWarning().noquote() << "Error loading special offers:" << result.message;
        co_return;
    }
    m_offers = result.offers;
    m_offerButton->setHasOffers(hasSpecialOffers());
    if (!showPopup || m_offers.isEmpty() || offersShown().contains(int(m_config.kind)) || !Navigator::isCurrent(this))
        co_return;
    offersShown().insert(int(m_config.kind));
    const QString choice = co_await SpecialOfferPopup::ask(this, m_offers);
    if (self && stillShown() && choice == QLatin1String("view_all"))
        openSpecialOffers();
}

void DashboardScreen::openSpecialOffers()
{
    if (!isConnected()) {
        showNoInternetMessage();
        return;
    }
    QWidget *page = ScreenCatalogue::open(this, QStringLiteral("SpecialOfferScreen"), ScreenContext{m_config.kind, user(), {}});
    // Back on the dashboard: the list and the dot are current again.
    afterClose(page, [this] { loadSpecialOffers(false); });
}

void DashboardScreen::afterClose(QWidget *page, std::function<void()> then)
{
    Navigator *nav = Navigator::of(this);
    if (!page || !nav)
        return;
    QPointer<DashboardScreen> self(this);
    QPointer<QWidget> watched(page);
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(nav, &Navigator::topChanged, this, [self, nav, watched, connection, then] {
        if (watched && nav->pages().contains(watched.data()))
            return;
        QObject::disconnect(*connection);
        if (self && self->stillShown())
            then();
    });
}

void DashboardScreen::navigateToEditCompany()
{
    QWidget *page = ScreenCatalogue::open(this, m_config.editorScreen, ScreenContext{m_config.kind, user(), {}});
    afterClose(page, [this] {
        if (m_config.kind == BusinessKind::Hotel) {
            // The hotel reloads only the account record.
            bool ok = false;
            user().userId.toLongLong(&ok);
            if (ok)
                loadUserData();
            return;
        }
        start();
    });
}

QCoro::Task<bool> DashboardScreen::loadUserData()
{
    QPointer<DashboardScreen> self(this);
    const auto current = AuthService::getCurrentUser();
    if (!current)
        co_return false;
    CallInput input{{QStringLiteral("user_id"), QString::number(current->id)}};
    const std::optional<QJsonObject> answer = co_await m_requests->requestJson(kAccountRecord, std::move(input));
    if (!self || !answer)
        co_return false;
    const QJsonObject record = *answer;
    // A blocked account goes to its screen; nothing of its record is kept.
    if (record.value("status").toString().trimmed().toLower() == QLatin1String("blocked")) {
        m_stage = Stage::Blocked;
        redirectToBlocked();
        co_return true;
    }
    if (record.contains("name") && record.value("name").isString())
        m_userName = record.value("name").toString();
    auto text = [&record](const char *key) {
        const QJsonValue v = record.value(QLatin1String(key));
        return v.isString() ? v.toString() : v.isDouble() ? QString::number(v.toInteger()) : QString();
    };
    if (record.value("email").isString())
        m_details.email = record.value("email").toString();
    m_details.phone = text("phone_number");
    m_details.address = text("address");
    m_details.pincode = text("pincode");
    m_details.companyName = text("company_name");
    m_details.gstNumber = text("gst_number");
    m_consent = consentOf(record);
    // Written a moment later: a disk flush here would hold the figures back.
    UserDataStore::instance().saveUserData(record, UserDataStore::Write::Soon);
    SignedInUser shellUser = UserDataStore::signedInUser();
    if (!m_userName.isEmpty())
        shellUser.name = m_userName;
    shellUser.logoPath = record.value("company_image_path").toString();
    setUser(shellUser);
    refreshAccount();
    // The drawer's logo fetches a changed path; the welcome card follows it.
    if (auto *logo = findChild<CompanyLogo *>())
        logo->setLogoPath(shellUser.logoPath);
    co_return true;
}

void DashboardScreen::redirectToBlocked()
{
    if (m_blockedRedirected)
        return;
    m_blockedRedirected = true;
    if (Navigator *nav = Navigator::of(this))
        nav->resetTo(ScreenCatalogue::build(QStringLiteral("BlockedScreen"),
                                            {m_config.kind, user(), {{"name", m_userName}, {"email", user().email}}}));
}

QCoro::Task<bool> DashboardScreen::ensureUserConsent()
{
    QPointer<DashboardScreen> self(this);
    if (m_consent)
        co_return true;
    m_stage = Stage::ConsentPending;
    ConsentSubmit submit = [self]() -> QCoro::Task<std::optional<QString>> {
        if (!self)
            co_return QString();
        const QString failure = co_await self->submitConsent();
        if (failure.isEmpty())
            co_return std::nullopt;
        co_return failure;
    };
    const bool accepted = co_await consentAsker()(this, submit);
    if (!self)
        co_return false;
    // A session that ended meanwhile (its dialog closed with it) declines nothing.
    if (m_requests->sessionLost() || SessionGeneration::ended(this))
        co_return false;
    if (!accepted) {
        // Declined: nothing of this user stays, the login screen is the only page.
        m_stage = Stage::ConsentDeclined;
        DashboardCacheService::clearForUser(user().userId);
        co_await SessionEnd::logoutAndShowLogin(QPointer<QWidget>(this));
        co_return false;
    }
    m_consent = true;
    co_return true;
}

QCoro::Task<QString> DashboardScreen::submitConsent()
{
    QPointer<DashboardScreen> self(this);
    FailureTexts texts;
    texts.timeout = QStringLiteral("Request timed out. Please check your internet and try again.");
    texts.statusFormat = QStringLiteral("Could not save your consent (error %1). Please try again.");
    texts.rateLimitedFromAnswer = false;
    texts.rateLimited = texts.statusFormat.arg(429);
    texts.notAnObject = QStringLiteral("Could not save your consent. Please try again.");
    CallInput input{{QStringLiteral("user_id"), user().userId},
                    {QStringLiteral("action"), QStringLiteral("save_consent")},
                    {QStringLiteral("consent_terms"), QStringLiteral("1")},
                    {QStringLiteral("consent_privacy"), QStringLiteral("1")}};
    const CallOutcome<QJsonObject> outcome = co_await m_requests->run(kSaveConsent, std::move(input), texts);
    if (!self)
        co_return QString();
    if (outcome.value)
        co_return QString();
    const QString fallback = QStringLiteral("Could not save your consent. Please try again.");
    const QString unknown = QStringLiteral("Something went wrong. Please check your internet and try again.");
    switch (outcome.failure.kind) {
    case Failure::Kind::SessionLost: co_return QStringLiteral("Session expired. Please login again.");
    case Failure::Kind::Network:
    case Failure::Kind::AnswerLost:
        qWarning().noquote() << "Error saving consent: no connection";
        co_return unknown;
    case Failure::Kind::Refused:
        co_return JsonRead::textForm(outcome.answer.value(QStringLiteral("error"))).value_or(fallback);
    case Failure::Kind::Unreadable:
        // A JSON answer that is no object says no; one that is no JSON at all went wrong.
        if (outcome.failure.message == fallback)
            co_return fallback;
        qWarning().noquote() << "Error saving consent: the answer is not JSON";
        co_return unknown;
    default: co_return outcome.failure.message;
    }
}

void DashboardScreen::openCardScreen(const CardActionDef &action, const QString &cardKey)
{
    if (action.qrDialog) {
        viewQrCode();
        return;
    }
    QWidget *page = ScreenCatalogue::open(this, action.screen, ScreenContext{m_config.kind, user(), {}});
    if (m_config.refreshedOnReturn && !m_config.refreshedOnReturn->contains(cardKey))
        return;
    // Back on the dashboard: that card only, without a message.
    afterClose(page, [this, cardKey] { m_engine->refreshCard(cardKey, false); });
}

void DashboardScreen::viewQrCode()
{
    const QJsonObject d = m_engine->data(QStringLiteral("qrCode"));
    const QString qrData = d.value("qrData").toString();
    if (!d.value("hasQr").toBool() || qrData.isEmpty()) {
        showDashboardError(m_config.qrMissingText);
        return;
    }
    showQrDialog(qrData);
}

QPixmap DashboardScreen::qrPixmap(const QString &base64)
{
    const std::optional<QByteArray> png = QrPicture::decode(base64);
    if (!png)
        return {};
    return QPixmap::fromImage(PictureReading::fromBytes(*png).scaled(250, 250, Qt::KeepAspectRatio, Qt::FastTransformation));
}

void DashboardScreen::showQrDialog(const QString &qrData)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("qrDialogContent"));
    auto *l = new QVBoxLayout(content);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);

    // The header band: the icon, the one title and the close cross.
    auto *band = new QrBand(m_config.primary, m_config.qrBandTo.isValid() ? m_config.qrBandTo : m_config.primary, content);
    band->setObjectName(QStringLiteral("qrBand"));
    auto *bl = new QHBoxLayout(band);
    bl->setContentsMargins(14, 10, 6, 10);
    bl->setSpacing(10);
    auto *icon = new QLabel(band);
    icon->setPixmap(Icons::pixmap(MaterialIcon(0xef6b), Qt::white, 22, devicePixelRatioF())); // qr_code_2
    bl->addWidget(icon);
    auto *title = new QLabel(m_config.qrDialogTitle, band);
    title->setObjectName(QStringLiteral("qrTitle"));
    title->setWordWrap(true);
    Theme::setText(title, Tokens::Type::bodyLarge, Qt::white);
    bl->addWidget(title, 1);
    auto *cross = new QToolButton(band);
    cross->setObjectName(QStringLiteral("qrCross"));
    cross->setIcon(Icons::icon(Icons::close, Qt::white, 20));
    cross->setAutoRaise(true);
    cross->setCursor(Qt::PointingHandCursor);
    cross->setToolTip(QStringLiteral("Close"));
    connect(cross, &QToolButton::clicked, cross, [cross] { closeGlassDialog(cross); });
    bl->addWidget(cross);
    l->addWidget(band);

    const QPixmap pixmap = qrPixmap(qrData);
    auto *image = new QLabel(content);
    image->setObjectName(QStringLiteral("qrImage"));
    image->setFixedSize(250, 250);
    image->setAlignment(Qt::AlignCenter);
    Theme::setStyleRole(image, QStringLiteral("qrImage"));
    if (pixmap.isNull()) {
        // The broken-image icon above the words, in the muted colour.
        image->setProperty("placeholder", true);
        image->setText(QStringLiteral("QR code could not be displayed"));
        image->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        image->setContentsMargins(0, 0, 0, 86);
        Theme::setText(image, Tokens::Type::bodySmall, Tokens::mutedText);
        auto *broken = new QLabel(image);
        broken->setPixmap(Icons::pixmap(Icons::brokenImage, Tokens::mutedText, 48, devicePixelRatioF()));
        broken->setGeometry((250 - 48) / 2, 80, 48, 48);
    } else {
        image->setPixmap(pixmap);
    }
    l->addWidget(image, 0, Qt::AlignCenter);
    auto *text = new QLabel(m_config.qrDialogText, content);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    Theme::setText(text, Tokens::Type::bodySmall, Tokens::textStrong);
    l->addWidget(text);

    // Buttons of equal width across the dialog.
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    QPushButton *close = nullptr;
    if (m_config.qrCloseFill.isValid()) {
        close = pillButton(QStringLiteral("Close"), m_config.qrCloseFill, true, content);
    } else {
        close = new QPushButton(QStringLiteral("Close"), content);
        close->setCursor(Qt::PointingHandCursor);
        close->setMinimumHeight(34);
        Theme::setStyleRole(close, QStringLiteral("outlineButton"));
    }
    close->setObjectName(QStringLiteral("qrClose"));
    connect(close, &QPushButton::clicked, close, [close] { closeGlassDialog(close); });
    row->addWidget(close, 1);
    if (m_config.qrDownload) {
        auto *download = pillButton(QStringLiteral("Download QR"), m_config.primary, true, content);
        download->setObjectName(QStringLiteral("qrDownload"));
        connect(download, &QPushButton::clicked, this, [this, qrData] { downloadQr(qrData); });
        row->addWidget(download, 1);
    }
    l->addLayout(row);
    openGlassDialog(this, QString(), content);
}

QCoro::Task<> DashboardScreen::downloadQr(QString qrData)
{
    // The QR screens' saving: a real PNG where the save dialog says.
    const std::optional<QByteArray> png = QrPicture::decode(qrData);
    if (!png) {
        showDashboardError(QStringLiteral("Error saving QR code: the QR code is not valid base64"));
        co_return;
    }
    QPointer<DashboardScreen> self(this);
    const QString stem = QStringLiteral("hotel_advance_booking_qr_");
    const DocumentFiles::Saved saved = co_await QrPicture::save(this, *png, stem);
    if (!self || saved.how == DocumentFiles::Saved::How::Cancelled)
        co_return;
    if (saved.how == DocumentFiles::Saved::How::Failed)
        showDashboardError(QStringLiteral("Failed to save QR code: ") + saved.message);
    else
        showSuccessMessage(QStringLiteral("QR code saved: ") + saved.path);
}

void DashboardScreen::showSuccessMessage(const QString &text)
{
    SnackBar::show(this, text, {Tokens::Dashboard::snackSuccess, m_config.successMs});
}

void DashboardScreen::showDashboardError(const QString &text)
{
    SnackBar::show(this, text, {Tokens::Dashboard::snackError, 4000});
}

QWidget *DashboardScreens::create(BusinessKind kind)
{
    return new DashboardScreen(DashboardConfig::of(kind));
}

#include "moc_dashboard_screen.cpp"
