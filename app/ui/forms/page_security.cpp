/*
 * Puts a password page in front of guarded screens. Features list their screens with guard(); the
 * static at the end hands gateFor() to the screen catalogue, which gets back either null or a
 * PageSecurityGate holding the function that builds the real screen. The gate sends the typed
 * password through its CallRunner in verify() and calls that function only after a good answer,
 * replacing itself as a page or pushing above the page that asked as a panel. The flags come from
 * the cached account record, which the remember functions rewrite so that the next gateFor() sees
 * the change.
 */
#include "page_security.h"
#include "ui/glass/glass_style.h"

#include "services/auth_service.h"
#include "services/user_data_store.h"
#include "ui/forms/form_fields.h"
#include "ui/forms/form_page.h"
#include "ui/icons.h"
#include "ui/navigator.h"
#include "ui/theme.h"

#include <QFrame>
#include <QPointer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The verification a guarded page asks for; a wrong password is a refusal
// of a 200 answer, a 401 a lost session.
const CallShape kPageVerify = CallShape::post(QStringLiteral("/institute/verify_security_password_api1"), 10000);

// The error box's edge, a shade darker than its light red fill.
const QColor kErrorBorder{0xEF, 0x9A, 0x9A};

FailureTexts pageVerifyTexts()
{
    FailureTexts t;
    t.sessionExpired = QStringLiteral("Session expired. Please login again.");
    t.refusedFallback = QStringLiteral("Incorrect security password. Please try again.");
    t.messageKeys = {QStringLiteral("error")};
    t.statusPrefix = QStringLiteral("Server error: ");
    t.sayErrorsAs(QStringLiteral("Error verifying password: "));
    return t;
}

} // namespace

namespace PageSecurity {

namespace {

QList<GuardedScreen> &guarded()
{
    // Built on first use, so a guard() call finds the list ready however early it runs.
    static QList<GuardedScreen> a;
    return a;
}

} // namespace

void guard(const QString &screenName, BusinessKind kind, Page page)
{
    guarded().append({screenName, kind, page});
}

QList<GuardedScreen> guardedScreens()
{
    // Loaded before the list is copied, as the guard() calls come from the registrations; without
    // this the list could be short and a guarded screen would open ungated.
    ScreenCatalogue::loadRegistrations();
    return guarded();
}

QString screenTypeOf(Page page)
{
    switch (page) {
    case Page::ProfitLoss: return QStringLiteral("profit_loss");
    case Page::Expenses: return QStringLiteral("expenses");
    case Page::Sales: return QStringLiteral("sales");
    }
    return {};
}

bool isOn(const QString &flag)
{
    // " Yes " and "YES" are on; "no", "true" and an empty flag are off.
    return flag.trimmed().compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
}

QString flagIn(const UserData &record, Page page)
{
    switch (page) {
    case Page::ProfitLoss: return record.canViewProfitloss;
    case Page::Expenses: return record.canViewExpense;
    case Page::Sales: return record.canViewSales;
    }
    return {};
}

std::optional<Page> pageOf(const QString &screenName, BusinessKind kind)
{
    // Name and kind must both match, so a screen listed for one business kind does not guard the
    // same name in another. With duplicates the first entry decides.
    for (const GuardedScreen &s : guardedScreens())
        if (s.kind == kind && screenName == s.name)
            return s.page;
    return std::nullopt;
}

bool guards(const UserData &record, Page page)
{
    // Both are needed: a flag left on without a password set leaves the page open, since there
    // would be nothing to check against.
    return record.hasSecurityPassword && isOn(flagIn(record, page));
}

QWidget *gateFor(const QString &screenName, const ScreenContext &context, const std::function<QWidget *()> &make)
{
    const std::optional<Page> page = pageOf(screenName, context.kind);
    if (!page)
        return nullptr;
    // Without the record the client cannot tell; the back end still refuses
    // the page's data until the password is given.
    const std::optional<UserData> record = UserDataStore::instance().getUserData();
    if (!record || !guards(*record, *page))
        return nullptr;
    // make is stored here and not called; the guarded screen is not built until verify() succeeds.
    // The gate has no parent yet, so the caller takes it over.
    auto *gate = new PageSecurityGate(*page, make);
    gate->setObjectName(QStringLiteral("pageSecurityGate"));
    gate->setProperty("guardedScreen", screenName);
    return gate;
}

namespace {
// Reads the cached record, lets change alter its JSON and saves the whole again, so keys the
// caller does not touch keep the values toJson() wrote. Without a cached record nothing is saved,
// which keeps a record of a few lone keys from arising.
void rememberIn(const std::function<void(QJsonObject &)> &change)
{
    auto &store = UserDataStore::instance();
    const std::optional<UserData> record = store.getUserData();
    if (!record)
        return;
    QJsonObject json = record->toJson();
    change(json);
    store.saveUserData(json);
}
} // namespace

// All three flags are written at once, so the caller passes the state of each, not just the one
// that changed; (true, false, false) stores "yes", "no", "no".
void rememberFlags(bool profitLoss, bool expense, bool sales)
{
    rememberIn([&](QJsonObject &json) {
        json.insert(QStringLiteral("can_view_profitloss"), flagOf(profitLoss));
        json.insert(QStringLiteral("can_view_expense"), flagOf(expense));
        json.insert(QStringLiteral("can_view_sales"), flagOf(sales));
    });
}

void rememberPasswordSet()
{
    rememberIn([](QJsonObject &json) { json.insert(QStringLiteral("security_password"), true); });
}

} // namespace PageSecurity

// ---------------------------------------------------------------------------

QString PageSecurityGate::messageOf(PageSecurity::Page page)
{
    switch (page) {
    case PageSecurity::Page::ProfitLoss:
        return QStringLiteral("Please enter your security password to access the Profit/Loss Analysis page.");
    case PageSecurity::Page::Expenses:
        return QStringLiteral("Please enter your security password to access the Expenses section.");
    case PageSecurity::Page::Sales:
        return QStringLiteral("Please enter your security password to access the Sales section.");
    }
    return {};
}

PageSecurityGate::PageSecurityGate(PageSecurity::Page page, std::function<QWidget *()> make, QWidget *parent, Shape shape)
    : QWidget(parent)
    , m_page(page)
    , m_shape(shape)
    , m_make(std::move(make))
    , m_calls(this, pageVerifyTexts())
{
    // Failures of a call end in the card's own error box. The lambda uses widgets that buildCard()
    // makes, so no call may run before that.
    m_calls.setErrorPresenter([this](const QString &message) { showError(message); });
    if (m_shape == Shape::Panel) {
        // A card of at most 400 over the page's centre, without a barrier.
        auto *box = new QVBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(buildCard(this));
        setMaximumWidth(400);
        return;
    }
    auto *frame = FormPageFrame::fill(this, QStringLiteral("Security Check Required"), Icons::lock);
    connect(frame, &FormPageFrame::backRequested, this, [this] { cancel(); });
    ScrollingColumn column = ScrollingColumn::make(440, {16, 40, 16, 24});
    column.layout->addWidget(buildCard(column.column));
    column.layout->addStretch(1);
    frame->setBody(column.scroll);
    connect(m_password->lineEdit(), &QLineEdit::returnPressed, this, [this] { verify(); });
    m_password->lineEdit()->setFocus();
}

// Makes the card both shapes share and sets m_message, m_errorBox, m_error, m_password and
// m_continue. The other methods use these without a null check, so the constructor calls this once
// on either path.
QWidget *PageSecurityGate::buildCard(QWidget *parent)
{
    auto *card = new SectionCard({QStringLiteral("Security Check Required"), {}, Icons::lock}, parent);
    card->setObjectName(QStringLiteral("gateCard"));
    m_message = new QLabel(messageOf(m_page));
    m_message->setObjectName(QStringLiteral("gateMessage"));
    m_message->setWordWrap(true);
    Theme::setText(m_message, Tokens::Type::body, Tokens::Forms::label);
    card->body()->addWidget(m_message);

    // A refusal or failure: a light red box with an error mark, the text in red.
    m_errorBox = new QFrame;
    m_errorBox->setObjectName(QStringLiteral("gateErrorBox"));
    Theme::setStyleRole(m_errorBox, QStringLiteral("noticeBox"));
    Theme::setRoleColors(m_errorBox, Tokens::errorSoft, {}, kErrorBorder);
    auto *errorRow = new QHBoxLayout(m_errorBox);
    errorRow->setContentsMargins(12, 10, 12, 10);
    errorRow->setSpacing(10);
    auto *errorIcon = new QLabel(m_errorBox);
    errorIcon->setObjectName(QStringLiteral("gateErrorIcon"));
    errorIcon->setPixmap(Icons::pixmap(Icons::errorOutline, Tokens::error, 20, card->devicePixelRatioF()));
    errorRow->addWidget(errorIcon, 0, Qt::AlignTop);
    m_error = new QLabel(m_errorBox);
    m_error->setObjectName(QStringLiteral("gateError"));
    m_error->setWordWrap(true);
    Theme::setText(m_error, Tokens::Type::bodySmall, Tokens::error);
    errorRow->addWidget(m_error, 1);
    m_errorBox->hide();
    card->body()->addWidget(m_errorBox);

    m_password = new TextField(FormField::Kind::Password, QStringLiteral("security_password"), QStringLiteral("Security Password"));
    m_password->lineEdit()->setObjectName(QStringLiteral("gatePassword"));
    card->body()->addWidget(m_password);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    auto *cancelButton = new QPushButton(QStringLiteral("Cancel"));
    cancelButton->setObjectName(QStringLiteral("gateCancel"));
    cancelButton->setMinimumHeight(42);
    Theme::setStyleRole(cancelButton, QStringLiteral("outlineButton"));
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    m_continue = new QPushButton(QStringLiteral("Continue"));
    m_continue->setObjectName(QStringLiteral("gateContinue"));
    m_continue->setMinimumHeight(42);
    m_continue->setProperty("kind", "primary");
    connect(m_continue, &QPushButton::clicked, this, [this] { verify(); });
    buttons->addWidget(cancelButton, 1);
    buttons->addWidget(m_continue, 1);
    card->body()->addLayout(buttons);
    return card;
}

// The panel is one widget used again: the new page and builder go in, an old error goes out, and
// raise() puts it above siblings added since.
void PageSecurityGate::ask(PageSecurity::Page page, std::function<QWidget *()> make)
{
    m_page = page;
    m_make = std::move(make);
    m_message->setText(messageOf(page));
    showError({});
    show();
    raise();
    m_password->lineEdit()->setFocus();
}

void PageSecurityGate::cancel()
{
    if (m_shape == Shape::Panel) {
        // Typed again from the start next time; a check on its way still ends.
        m_password->setValue(QString());
        showError({});
        hide();
        return;
    }
    // Popped only while the gate is on top; otherwise pop() would take away some other page.
    if (Navigator *nav = Navigator::of(this); nav && nav->top() == this)
        nav->pop();
}

void PageSecurityGate::showError(const QString &text)
{
    // Empty text hides the box, so showError({}) is how an old message is cleared.
    m_error->setText(text);
    m_errorBox->setVisible(!text.isEmpty());
}

QCoro::Task<> PageSecurityGate::verify()
{
    // Return and Continue can both start this, so a second start during a check ends here and
    // sends nothing.
    if (m_calls.isBusy())
        co_return;
    const auto user = AuthService::getCurrentUser();
    if (!user)
        co_return;
    showError({});
    CallOptions options;
    options.busy = {m_continue, m_password};
    // The panel's button holds a small white ring while it waits; the page's says so.
    QPointer<GlassSpinner> ring;
    if (m_shape == Shape::Panel) {
        ring = new GlassSpinner(16, 2, Qt::white, m_continue);
        ring->setObjectName(QStringLiteral("gateBusyRing"));
        ring->setFixedSize(16, 16);
        // Centred by hand within the button: one of 120 by 42 puts the ring at 52, 13.
        ring->move((m_continue->width() - 16) / 2, (m_continue->height() - 16) / 2);
        ring->show();
        m_continue->setText(QString());
    } else {
        m_continue->setText(QStringLiteral("Verifying..."));
    }
    const CallInput input{{QStringLiteral("user_id"), QString::number(user->id)},
                          {QStringLiteral("screen_type"), PageSecurity::screenTypeOf(m_page)},
                          {QStringLiteral("security_password"), m_password->value()}};
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(kPageVerify, input, options);
    // The ring is a child of the button and may have gone with it during the wait; the QPointer is
    // then null and delete does nothing. Only locals are touched until the dropped check below.
    delete ring.data();
    if (outcome.dropped)
        co_return;
    // Set back for success too, because a panel is shown again with the same button.
    m_continue->setText(QStringLiteral("Continue"));
    if (!outcome) {
        // A wrong password is typed again from the start; a failure on the
        // way keeps what was typed.
        if (outcome.failure.kind == Failure::Kind::Refused)
            m_password->setValue(QString());
        co_return;
    }
    m_password->setValue(QString());
    Navigator *nav = Navigator::of(this);
    if (m_shape == Shape::Panel) {
        // The screen opens above the page that asked, if that is still the one shown.
        hide();
        // If the user has moved on, the builder is not called and the panel just closes.
        if (nav && parentWidget() && Navigator::isCurrent(parentWidget()))
            nav->push(m_make());
        co_return;
    }
    if (!nav || nav->top() != this)
        co_return;
    // The screen is built as the argument, before replace() starts, so m_make is still alive while
    // it runs. Nothing of the gate is used afterwards, as replace() may end it.
    nav->replace(m_make());
}

// Every screen the catalogue builds passes the gate first.
[[maybe_unused]] static const bool pageSecurityGateSet = (ScreenCatalogue::setGate(&PageSecurity::gateFor), true);

#include "moc_page_security.cpp"
