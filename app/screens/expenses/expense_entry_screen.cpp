#include "expense_entry_screen.h"
#include "expense_welcome.h"

#include "core/clock.h"
#include "services/user_data_store.h"
#include "ui/button_row.h"
#include "ui/forms/attachment_field.h"
#include "ui/forms/form_fields.h"
#include "ui/forms/form_page.h"
#include "ui/glass/glass_card.h"
#include "ui/glass/glass_dialog.h"
#include "ui/icons.h"
#include "ui/navigator.h"
#include "ui/round_badge.h"
#include "ui/shell/shell_menu.h"
#include "ui/records/record_form.h"
#include "ui/record_session.h"
#include "ui/snack_bar.h"
#include "ui/spinner.h"
#include "ui/theme.h"
#include "ui/theme_looks.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr char16_t kReceiptIcon = 0xe8b0;

RecordHubSetup expenseHub(const Expenses::Desk &desk)
{
    RecordHubSetup s;
    s.kind = desk.business;
    s.screenName = desk.screenName;
    s.title = QStringLiteral("Expense Management");
    s.ownMenuKey = desk.menuKey;
    s.ownEntryStays = true;
    s.loadingIcon = kReceiptIcon;
    // The page's own card, or none, in place of the hub's welcome panel.
    s.welcomePanel = false;
    bool hotel = false, library = false;
    switch (desk.business) {
    case BusinessKind::Hotel: hotel = true; break;
    case BusinessKind::Library: library = true; break;
    case BusinessKind::Gym:
    case BusinessKind::Institute: break;
    }
    s.heading = hotel || library ? QStringLiteral("Select Expense Type:") : QStringLiteral("Select Expense Type");
    for (const QString &key : desk.kinds) {
        const Expenses::Kind *kind = Expenses::kind(key);
        RecordHubCard card{kind->cardTitle, kind->cardText, QStringLiteral("/institute/folder_images/") + kind->picture,
                           {}, {}, kReceiptIcon};
        card.key = key;
        // The gym's and the institute's cards each in the kind's own tint.
        if (desk.top == Expenses::Desk::Top::AccountCard)
            card.accent = kind->accent;
        s.cards.append(card);
    }
    s.columnsAbove = {{1200, 4}, {800, 3}, {600, 2}};
    if (desk.cardHeight > 0) {
        s.minHeight = s.maxHeight = desk.cardHeight;
    } else {
        s.ratio = desk.cardRatio;
        s.keepsRatio = true;
    }
    s.cardGap = desk.cardGap;
    s.lineLines = 2; // a card's description at most two lines, then cut
    // The gym's and the institute's column 1400 wide at most, inset 16 below
    // 600 and 24 from there; the hotel's and the library's across the whole
    // window, inset 16. Under each, room for the floating search button.
    const bool accountCard = !hotel && !library;
    s.headingLook.inset = accountCard ? 24 : 16;
    s.narrowInset = 16;
    s.bottomOverInset = library ? 74 : 80;
    s.maxWidth = accountCard ? 1400 : 0;
    s.headingLook.toGrid = accountCard ? 14 : 16;
    if (accountCard) {
        s.headingLook.icon = 0xe574; // category
        // Frosted cards rounded 22, a glow of the kind's tint at the upper
        // right; the title on one line, the description on two.
        s.frosted = true;
        s.frostedWords.titleLines = 1;
        s.frostedWords.lineLines = 2;
        s.frostedWords.radius = 22;
        s.frostedWords.glow = 140;
    }
    s.pictureSide = accountCard ? 88 : 100;
    s.dashboardButton = hotel;
    s.dashboardTakesPlace = hotel;
    // The gym's, the institute's and the library's page on the decorated
    // background with its soft circles; the hotel's on the plain page.
    if (!hotel)
        s.glassGlows = {QColor(0x38, 0xBD, 0xF8, 56), QColor(0x22, 0xC5, 0x5E, 40), QColor(0x8B, 0x5C, 0xF6, 38)};
    if (!hotel) {
        s.shellChanges = [library](ShellProfile &p) {
            // No signed-in user ends at the login screen; the palette needs
            // the network; the return online is announced and reloads the bell.
            p.missingUserText = QStringLiteral("User session expired. Please login again.");
            p.silentLogoutWithoutUser = true;
            p.searchNeedsOnline = true;
            p.announcesRestore = true;
            p.restoredMs = 4000;
            // The title 18 wide and 16 narrow (library: 20 and 18).
            p.titleSize = library ? 20 : 18;
            p.compactTitleSize = library ? 18 : 16;
            if (!library)
                return;
            // A frosted bar over the page's tint; the floating search on the
            // buttons' green-to-blue gradient.
            p.glassAppBar = true;
            p.fabColor = QColor(0x05, 0xC7, 0x93);
            p.fabGradientTo = QColor(0x19, 0x76, 0xD2);
            // The connection mark: green Wi-Fi while connected, crossed out in
            // amber while not, over an amber band fixed under the bar.
            const QColor amber(0xB4, 0x53, 0x09);
            p.onlineIconColor = Tokens::success;
            p.offlineIconColor = amber;
            p.offlineBanner = QStringLiteral("No internet connection. Some features may not work.");
            p.offlineBannerFill = amber;
        };
    } else {
        s.shellChanges = [](ShellProfile &p) {
            // The bar in the page's primary colour, its lower corners
            // rounded, the title in the middle; offline crossed out in orange.
            p.appBarFill = p.dark;
            p.appBarColor = Qt::white;
            p.centredTitle = true;
            p.offlineIconColor = QColor(0xFF, 0x98, 0x00);
            p.opaqueDrawer = true;
        };
        s.logoChanges = [](LogoVariant &logo) {
            // A removal waits under the upload's own dialog, its spinner on
            // a disc of the two theme colours.
            logo.removalTitle = logo.progressTitle;
            logo.removalText = logo.progressText;
            const Tokens::Brand brand = Tokens::shellBrand(BusinessKind::Hotel);
            logo.progressDiscFrom = brand.dark;
            logo.progressDiscTo = brand.accent;
            // The circle grows in; so do the removal's question and its badge.
            logo.progressDiscGrowMs = 500;
            logo.removalGrowMs = 300;
            logo.removalBadgeGrowMs = 400;
        };
    }
    return s;
}

QToolButton *iconButton(char16_t icon, const QString &name, const QString &tip, const QColor &color)
{
    auto *button = new QToolButton;
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoRaise(true);
    button->setIcon(Icons::icon(MaterialIcon(icon), color, 24));
    button->setIconSize(QSize(24, 24));
    return button;
}

// `part` with these gaps above and below it, counting the column's own
// spacing between its parts.
QWidget *withRoom(QWidget *part, int above, int below)
{
    constexpr int kColumnSpacing = 16; // the hub's body
    auto *holder = new QWidget;
    auto *v = new QVBoxLayout(holder);
    v->setContentsMargins(0, qMax(0, above - kColumnSpacing), 0, qMax(0, below - kColumnSpacing));
    v->addWidget(part);
    return holder;
}

// The welcome card's greeting pill and its address panel; the hotel's
// header from its page's dark colour (top left) to its accent.
void expenseEntryRules(QString &s)
{
    // The library's "Create Expense" on its green-to-blue gradient
    // (palette(button) to palette(mid)).
    s += QStringLiteral("QPushButton[uiRole=\"expenseGradientButton\"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,"
                        " stop:0 palette(button), stop:1 palette(mid)); color: white; border: none; border-radius: 12px;"
                        " font-weight: 600; padding: 0 16px; }"
                        "QPushButton[uiRole=\"expenseGradientButton\"]:hover { background: palette(midlight); }");
    // A form's bill button on its colour's wash, the words in its deep shade.
    s += QStringLiteral("QPushButton[uiRole=\"expenseWashButton\"] { background: palette(button); color: palette(button-text); border: none;"
                        " border-radius: 12px; font-weight: 600; padding: 0 16px; }"
                        "QPushButton[uiRole=\"expenseWashButton\"]:hover { background: palette(midlight); }");
    s += QStringLiteral("QWidget[uiRole=\"expenseHeaderCard\"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,"
                        " stop:0 palette(button), stop:1 palette(mid)); border-radius: 18px; }");
    s += QStringLiteral("QWidget[uiRole=\"expenseGreeting\"] { background: rgba(255, 255, 255, 0.2); border-radius: 10px; }"
                        "QWidget[uiRole=\"expenseWelcomePlace\"] { background: rgba(255, 255, 255, 0.15); border-radius: 10px; }");
}

} // namespace

TESSA_LOOKS(registerExpenseEntryLooks)
{
    ThemeLooks::add({QStringLiteral("expenseEntry"), expenseEntryRules});
}

ExpenseEntryScreen::ExpenseEntryScreen(const ScreenContext &context, QWidget *parent)
    : RecordHubScreen(expenseHub(Expenses::Desk::of(context.kind)), parent)
    , m_desk(Expenses::Desk::of(context.kind))
    , m_expenseCalls(this, m_desk.texts)
{
    if (const std::optional<UserData> account = UserDataStore::instance().getUserData()) {
        m_address = account->address;
        m_pincode = account->pincode;
        m_accountLoaded = true;
    }
    m_expenseCalls.setBusyHandler([this] { refreshSubmits(); });

    auto *create = new QPushButton(QStringLiteral("Create Expense"));
    create->setObjectName(QStringLiteral("createExpense"));
    create->setProperty("kind", "primary");
    if (profile().fabGradientTo.isValid()) {
        // On the floating search button's gradient.
        Theme::setStyleRole(create, QStringLiteral("expenseGradientButton"));
        Theme::setRoleColors(create, profile().fabColor, profile().fabColor.darker(108), profile().fabGradientTo);
    }
    create->setIcon(Icons::icon(MaterialIcon(0xe145), Qt::white, 20)); // add
    auto *view = new QPushButton(m_desk.listLabel);
    view->setObjectName(QStringLiteral("viewExpenses"));
    view->setIcon(Icons::icon(MaterialIcon(0xe8f4), Tokens::primary, 20)); // visibility
    for (QPushButton *b : {create, view}) {
        b->setCursor(Qt::PointingHandCursor);
        b->setMinimumHeight(44);
        // Equal shares of the row, whatever their words' widths.
        b->setSizePolicy(QSizePolicy::Ignored, b->sizePolicy().verticalPolicy());
    }
    // Side by side; where their words do not fit so, one under the other
    // rather than hold the page wider than its window.
    auto *actions = new ButtonRow({create, view}, m_desk.actionGap);
    actions->setObjectName(QStringLiteral("expenseActions"));
    // Abreast only where each share holds the wider button's words.
    const int widest = qMax(create->sizeHint().width(), view->sizeHint().width());
    actions->setStackedUpTo(2 * widest + m_desk.actionGap - 1, m_desk.actionGap);
    connect(create, &QPushButton::clicked, this, &ExpenseEntryScreen::createExpense);
    connect(view, &QPushButton::clicked, this, &ExpenseEntryScreen::viewExpenses);
    // The actions (on the hotel's header card) 24 above the kinds or the
    // open form; the gym's and the institute's 20 under the account's card.
    if (m_desk.top != Expenses::Desk::Top::None) {
        m_welcome = new ExpenseWelcome(context.kind);
        showAccount(UserDataStore::instance().getUserData());
    }
    if (m_desk.top == Expenses::Desk::Top::HeaderCard) {
        m_welcome->addActions(actions);
        addAboveCards(withRoom(m_welcome, 0, 24));
    } else if (m_desk.top == Expenses::Desk::Top::AccountCard) {
        addAboveCards(m_welcome);
        // The actions on a card of their own.
        auto *card = new GlassCard({.child = actions, .padding = {12, 12, 12, 12}, .radius = 20, .fullWidth = true});
        card->setObjectName(QStringLiteral("expenseActionCard"));
        addAboveCards(withRoom(card, 20, 24));
    } else {
        addAboveCards(withRoom(actions, 0, 24));
    }

    m_formHolder = new QWidget;
    m_formHolder->setObjectName(QStringLiteral("expenseForms"));
    m_forms = new QVBoxLayout(m_formHolder);
    m_forms->setContentsMargins(0, 0, 0, 0);
    m_formHolder->hide();
    addAboveCards(m_formHolder);

    if (m_desk.back != Expenses::Desk::Back::None) {
        QAbstractButton *back = nullptr;
        if (m_desk.back == Expenses::Desk::Back::Text) {
            auto *text = new QPushButton(QStringLiteral("Back"));
            text->setProperty("kind", "text");
            text->setCursor(Qt::PointingHandCursor);
            back = text;
        } else {
            back = iconButton(0xe5c4, {}, QStringLiteral("Back"), profile().barColor()); // arrow back
        }
        back->setObjectName(QStringLiteral("expenseBack"));
        connect(back, &QAbstractButton::clicked, this, &ExpenseEntryScreen::goBack);
        replaceMenuButton(back);
    }

    if (m_desk.refreshButton) {
        QToolButton *refresh = iconButton(0xe5d5, QStringLiteral("refreshData"), QStringLiteral("Refresh Data"),
                                          profile().barColor());
        connect(refresh, &QToolButton::clicked, this, [this] {
            QPointer<ExpenseEntryScreen> self(this);
            [](QPointer<ExpenseEntryScreen> page) -> QCoro::Task<> {
                co_await page->refreshAccount();
                if (page)
                    co_await page->loadUnreadCount();
            }(self);
        });
        addAppBarTrailing(refresh); // after the bell
    }
}

RecordFormView *ExpenseEntryScreen::form(const QString &key) const
{
    return m_entries.contains(key) ? m_entries.value(key).view : nullptr;
}

QPushButton *ExpenseEntryScreen::submitButton(const QString &key) const
{
    return m_entries.contains(key) ? m_entries.value(key).submit : nullptr;
}

void ExpenseEntryScreen::showAccount(const std::optional<UserData> &account)
{
    if (!m_welcome)
        return;
    // The account record's name, else the signed-in user's.
    ExpenseWelcome::Account a{user().name, user().email, {}, {}, user().logoPath};
    if (account) {
        if (!account->name.trimmed().isEmpty())
            a.name = account->name;
        if (!account->email.trimmed().isEmpty())
            a.email = account->email;
        a.address = account->address;
        a.pincode = account->pincode;
        if (!account->companyImagePath.isEmpty())
            a.logoPath = account->companyImagePath;
    }
    m_welcome->setAccount(a);
}

void ExpenseEntryScreen::resizeEvent(QResizeEvent *event)
{
    RecordHubScreen::resizeEvent(event);
    if (m_welcome)
        m_welcome->setNarrow(window()->width() < 600);
}

void ExpenseEntryScreen::showEvent(QShowEvent *event)
{
    RecordHubScreen::showEvent(event);
    if (m_accountStarted)
        return;
    m_accountStarted = true;
    refreshAccount();
}

// A form's button in the desk's fill, from the page's own colours.
void ExpenseEntryScreen::fill(QPushButton *button, Expenses::Desk::Fill how) const
{
    const QColor bar = profile().appBarFill.isValid() ? profile().appBarFill : profile().dark;
    switch (how) {
    case Expenses::Desk::Fill::Gradient: {
        // The library's green to blue, as its Create Expense; the others' bar colour into its lighter shade.
        const bool own = profile().fabGradientTo.isValid();
        const QColor from = own ? profile().fabColor : bar;
        const QColor to = own ? profile().fabGradientTo : bar.lighter(150);
        button->setProperty("kind", QVariant());
        Theme::setStyleRole(button, QStringLiteral("expenseGradientButton"));
        Theme::setRoleColors(button, from, from.darker(108), to);
        break;
    }
    case Expenses::Desk::Fill::Filled:
        button->setProperty("kind", QVariant());
        Theme::setStyleRole(button, QStringLiteral("pillFilled"));
        Theme::setRoleColors(button, bar, bar.darker(110), {}, Qt::white);
        if (!button->icon().isNull())
            button->setIcon(Icons::icon(MaterialIcon(0xe226), Qt::white, 18)); // attach file
        break;
    case Expenses::Desk::Fill::Tinted: {
        // 12 % of the colour over the white card, laid down solid.
        const QColor wash = QColor::fromRgbF(1 - 0.12 * (1 - bar.redF()), 1 - 0.12 * (1 - bar.greenF()), 1 - 0.12 * (1 - bar.blueF()));
        QColor deep = bar.toHsl();
        deep.setHslF(deep.hslHueF(), deep.hslSaturationF(), 0.3);
        button->setProperty("kind", QVariant());
        Theme::setStyleRole(button, QStringLiteral("expenseWashButton"));
        Theme::setRoleColors(button, wash, wash.darker(105), {}, deep);
        if (!button->icon().isNull())
            button->setIcon(Icons::icon(MaterialIcon(0xe226), deep, 18)); // attach file
        break;
    }
    case Expenses::Desk::Fill::Outlined: break;
    }
}

ExpenseEntryScreen::Entry &ExpenseEntryScreen::entry(const QString &key)
{
    if (m_entries.contains(key))
        return m_entries[key];
    const Expenses::Kind *kind = Expenses::kind(key);
    Entry &e = m_entries[key];
    auto *card = new SectionCard(m_formHolder);
    card->setObjectName(key + QStringLiteral("ExpenseForm"));
    card->body()->setContentsMargins(20, 16, 20, 20);
    card->body()->setSpacing(14);
    auto *head = new QHBoxLayout;
    QToolButton *back = iconButton(0xe5c4, QStringLiteral("backToExpenseTypes"), QStringLiteral("Back to Expense Types"),
                                   Tokens::Forms::ink); // arrow back
    connect(back, &QToolButton::clicked, this, &ExpenseEntryScreen::backToKinds);
    auto *title = new QLabel(kind->formTitle, card);
    title->setObjectName(QStringLiteral("expenseFormTitle"));
    title->setWordWrap(true);
    Theme::setText(title, Tokens::Records::heading, Tokens::Forms::ink);
    head->addWidget(back);
    head->addWidget(title, 1);
    card->body()->addLayout(head);

    e.view = new RecordFormView(Expenses::formOf(*kind, m_desk), Tokens::Records::blue, card);
    connect(e.view, &RecordFormView::edited, this, [this, key](const QString &field) { m_entries[key].touched.insert(field); });
    connect(e.view, &RecordFormView::refused, this, [this, key](const QString &why) { sayError(key, why); });
    card->body()->addWidget(e.view);

    e.unanswered = new UnansweredSend({QStringLiteral("Expense may have been saved"), unansweredText(), QStringLiteral("expense")}, card);
    e.submit = new QPushButton(kind->submit, card);
    e.submit->setObjectName(QStringLiteral("submitExpense"));
    e.submit->setProperty("kind", "primary");
    e.submit->setMinimumHeight(46);
    fill(e.submit, m_desk.submitFill);
    if (m_desk.submitRing)
        e.submitRing = new ButtonRing(e.submit, 16, Qt::white, ButtonRing::Place::Icon);
    if (auto *bill = e.view->findChild<AttachmentField *>(); bill && bill->chooseButton())
        fill(bill->chooseButton(), m_desk.chooseFill);
    connect(e.submit, &QPushButton::clicked, this, [this, key] { submit(key); });
    card->body()->addWidget(e.submit);
    // Under the button, where the user looks once it is pressed.
    card->body()->addWidget(e.unanswered->note());
    e.card = card;
    card->hide();
    m_forms->addWidget(card);
    prefill(key);
    refreshSubmits();
    return e;
}

void ExpenseEntryScreen::open(const RecordHubCard &card)
{
    openKind(card.key);
}

void ExpenseEntryScreen::openKind(const QString &key)
{
    if (!m_desk.kinds.contains(key))
        return;
    QWidget *card = entry(key).card;
    closeForms();
    m_open = key;
    setCardsShown(false);
    m_formHolder->show();
    card->show();
    // Opened from a card far down the page: its head comes into view.
    scrollToShow(card->findChild<QLabel *>(QStringLiteral("expenseFormTitle")));
}

void ExpenseEntryScreen::closeForms()
{
    for (const Entry &e : std::as_const(m_entries))
        e.card->hide();
    m_open.clear();
    m_formHolder->hide();
    setCardsShown(true);
}

void ExpenseEntryScreen::backToKinds()
{
    if (m_desk.backKeepsValues)
        closeForms();
    else
        resetAll();
}

void ExpenseEntryScreen::createExpense()
{
    if (m_desk.createOpensRent)
        openKind(QStringLiteral("rent"));
    else
        resetAll();
}

void ExpenseEntryScreen::goBack()
{
    Navigator *nav = Navigator::of(this);
    if (nav && nav->depth() > 1)
        nav->pop();
    else if (m_desk.backElseDashboard)
        ScreenCatalogue::resetTo(this, ShellMenu::dashboardScreen(profile().kind), {profile().kind, user(), {}});
}

void ExpenseEntryScreen::viewExpenses()
{
    if (m_desk.listNeedsOnline && !isConnected()) {
        showNoInternetMessage();
        return;
    }
    ScreenCatalogue::open(this, m_desk.listScreen, {profile().kind, user(), {}});
}

void ExpenseEntryScreen::resetAll()
{
    closeForms();
    for (const QString &key : m_entries.keys())
        resetForm(key);
}

// Everything but the day and the place of payment, which stay as they are.
void ExpenseEntryScreen::resetForm(const QString &key)
{
    Entry &e = m_entries[key];
    e.unanswered->setUnanswered(false);
    const QStringList kept = Expenses::prefilledKeys(*Expenses::kind(key));
    QHash<QString, QString> values;
    for (const QString &k : kept)
        values.insert(k, e.view->value(k));
    e.view->reset();
    for (const QString &k : kept)
        e.view->setValue(k, values.value(k));
    QSet<QString> touched;
    for (const QString &k : kept)
        if (e.touched.contains(k))
            touched.insert(k);
    e.touched = touched;
}

// The day and the account's address fill what the user has not changed.
void ExpenseEntryScreen::prefill(const QString &key)
{
    Entry &e = m_entries[key];
    const QStringList keys = Expenses::prefilledKeys(*Expenses::kind(key));
    const QStringList values{FormText::date(Clock::now().date()), m_address, m_pincode};
    for (int i = 0; i < keys.size(); ++i)
        if (!e.touched.contains(keys[i]))
            e.view->setValue(keys[i], values[i]);
}

void ExpenseEntryScreen::refreshSubmits()
{
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it)
        it->submit->setEnabled(m_accountLoaded && !m_sending.contains(it.key()) && !m_expenseCalls.holds(it->submit));
}

void ExpenseEntryScreen::setSubmitting(const QString &key, bool submitting)
{
    if (submitting)
        m_sending.insert(key);
    else
        m_sending.remove(key);
    Entry &e = m_entries[key];
    e.submit->setText(submitting ? QStringLiteral("Submitting...") : Expenses::kind(key)->submit);
    if (e.submitRing)
        e.submitRing->setRunning(submitting);
    refreshSubmits();
}

QCoro::Task<> ExpenseEntryScreen::refreshAccount()
{
    QPointer<ExpenseEntryScreen> self(this);
    const std::optional<UserData> account = co_await UserDataStore::instance().refreshUserData();
    if (!self)
        co_return;
    if (account) {
        m_address = account->address;
        m_pincode = account->pincode;
        for (const QString &key : m_entries.keys())
            prefill(key);
        showAccount(account);
    }
    m_accountLoaded = true;
    refreshSubmits();
}

QCoro::Task<> ExpenseEntryScreen::submit(QString key)
{
    if (!m_entries.contains(key) || m_sending.contains(key) || !m_accountLoaded)
        co_return;
    const Expenses::Kind *kind = Expenses::kind(key);
    RecordFormView *view = m_entries[key].view;
    for (const QString &problem : {view->missingMessage(), view->valueProblem()})
        if (!problem.isEmpty()) {
            sayError(key, problem);
            co_return;
        }
    takeBackErrors(key);
    QPointer<ExpenseEntryScreen> self(this);
    // An expense whose last sending got no answer may be stored already:
    // asked before it goes again.
    m_sending.insert(key);
    const bool go = co_await m_entries[key].unanswered->mayGo(this);
    if (!self)
        co_return;
    m_sending.remove(key);
    if (!go)
        co_return;
    setSubmitting(key, true);
    // The wait dialog goes with the submission, however it ends.
    struct Waiting
    {
        QPointer<GlassDialog> dialog;
        ~Waiting() { close(); }
        void close()
        {
            if (dialog)
                dialog->done();
        }
    } waiting{openWaitDialog()};
    const auto identity = co_await RecordSession::orLoseSession(this, QStringLiteral("User session expired. Please login again."));
    if (!self || !identity)
        co_return;
    const RecordFormView::Parts bills = co_await view->attachmentParts(Clock::nowMs());
    if (!self)
        co_return;
    if (!bills.error.isEmpty()) {
        setSubmitting(key, false);
        sayError(key, bills.error);
        co_return;
    }
    const CallInput input =
        Expenses::inputOf(*kind, m_desk, identity->userId, identity->email, view->valuesToSend(), bills.parts);
    CallOptions options;
    options.slot = key;
    options.showErrors = false;
    options.busy = {m_entries[key].submit};
    const CallShape shape = Expenses::shapeFor(!bills.parts.isEmpty());
    const CallOutcome<QJsonObject> outcome = co_await m_expenseCalls.run(shape, input, options);
    if (outcome.dropped)
        co_return;
    waiting.close();
    setSubmitting(key, false);
    m_entries[key].unanswered->setUnanswered(!outcome && outcome.failure.mayHaveBeenDone());
    if (!outcome) {
        const QString text = (m_desk.prefixesFailures ? kind->failedPrefix : QString()) + outcome.failure.message;
        if (m_desk.failedTitle.isEmpty())
            sayError(key, text);
        else
            co_await tellOutcome(m_desk.failedTitle, text, false);
        co_return;
    }
    takeBackErrors(key);
    QString message = outcome.value->value(QStringLiteral("message")).toString();
    if (message.isEmpty())
        message = m_desk.savedFallback.isEmpty() ? kind->saved : m_desk.savedFallback;
    if (!m_desk.resetsAllAfterDone) {
        resetForm(key);
        closeForms();
    }
    if (m_desk.doneTitle.isEmpty()) {
        RecordSession::showSuccess(this, message);
        co_return;
    }
    co_await tellOutcome(m_desk.doneTitle, m_desk.doneText.isEmpty() ? message : m_desk.doneText, true);
    if (self && m_desk.resetsAllAfterDone)
        resetAll();
}

void ExpenseEntryScreen::sayError(const QString &key, const QString &text)
{
    RecordSession::showError(this, text);
    if (m_entries.contains(key) && !m_entries[key].said.contains(text))
        m_entries[key].said.append(text);
}

void ExpenseEntryScreen::takeBackErrors(const QString &key)
{
    if (!m_entries.contains(key))
        return;
    for (const QString &text : std::as_const(m_entries[key].said))
        SnackBar::withdraw(this, text);
    m_entries[key].said.clear();
}

QString ExpenseEntryScreen::unansweredText()
{
    return QStringLiteral("The last attempt got no answer, so this expense may have been saved already. "
                          "Check the list of expenses before sending it again.");
}

GlassDialog *ExpenseEntryScreen::openWaitDialog()
{
    if (m_desk.waitTitle.isEmpty())
        return nullptr;
    auto *content = new QWidget;
    auto *v = new QVBoxLayout(content);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(12);
    // A round badge in the page's colour with a white spinner; the
    // library's in its two main colours, the others' in one.
    const bool twoColours = m_desk.business == BusinessKind::Library;
    auto *badge = new RoundBadge({.from = twoColours ? profile().gradientTop : profile().barColor(),
                                  .to = twoColours ? profile().gradientBottom : QColor()},
                                 content);
    badge->setObjectName(QStringLiteral("expenseWaitBadge"));
    if (m_desk.waitBadgeGrowMs > 0)
        badge->growIn(m_desk.waitBadgeGrowMs);
    auto *words = new QLabel(m_desk.waitText, content);
    words->setObjectName(QStringLiteral("expenseWaitText"));
    words->setWordWrap(true);
    words->setAlignment(Qt::AlignCenter);
    Theme::setText(words, Tokens::Type::body, Tokens::mutedText);
    v->addWidget(words);
    // The badge over the title, as the outcome's mark is.
    GlassDialog *dialog = openGlassDialog(this, m_desk.waitTitle, content, {}, {}, {.badge = badge});
    dialog->setObjectName(QStringLiteral("expenseWaitDialog"));
    dialog->setDismissible(false);
    return dialog;
}

QCoro::Task<> ExpenseEntryScreen::tellOutcome(QString title, QString text, bool saved)
{
    auto *content = new QWidget;
    auto *v = new QVBoxLayout(content);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(12);
    // A round badge of the outcome's colour with its white mark.
    auto *mark = new RoundBadge({.from = saved ? Tokens::success : Tokens::error,
                                 .mark = MaterialIcon(saved ? 0xe5ca : 0xe000), // check / error
                                 .inner = 36});
    mark->setObjectName(QStringLiteral("expenseOutcomeMark"));
    auto *words = new QLabel(text, content);
    words->setObjectName(QStringLiteral("expenseOutcomeText"));
    words->setWordWrap(true);
    words->setAlignment(Qt::AlignCenter);
    Theme::setText(words, Tokens::Type::body, Tokens::text);
    v->addWidget(words);
    auto *ok = new QPushButton(QStringLiteral("Continue"));
    ok->setObjectName(QStringLiteral("expenseContinue"));
    ok->setProperty("kind", "primary");
    if (m_desk.continueInOutcomeColour) {
        const QColor fill = saved ? Tokens::success : profile().barColor();
        Theme::setStyleRole(ok, QStringLiteral("promptFilled"));
        Theme::setRoleColors(ok, fill, fill.darker(110));
        ok->setFixedHeight(40); // the role pads only its sides
    }
    connect(ok, &QPushButton::clicked, ok, [ok] { closeGlassDialog(ok, true); });
    const QList<QWidget *> actions{ok};
    GlassDialog *dialog = openGlassDialog(this, title, content, actions, {}, {.badge = mark, .fullWidthActions = true});
    dialog->setObjectName(QStringLiteral("expenseOutcomeDialog"));
    if (m_desk.outcomeGrowMs > 0)
        dialog->growIn(m_desk.outcomeGrowMs);
    co_await awaitGlassDialog<bool>(dialog);
}

#include "moc_expense_entry_screen.cpp"
