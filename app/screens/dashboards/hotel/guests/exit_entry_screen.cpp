/*
 * Shows the guests now staying as a list of cards, and lets the desk check one out, unfold its
 * details or start a bill from it. loadActiveGuests reads the list into m_guests and showGuests
 * redraws the cards from that copy, so a change reaches the screen through those two and not by
 * editing widgets. m_stack stands on its loading page (0) or on the list (1). The e-mail kept by a
 * load is what a later check-out sends, so a load has to come first. After a wait the coroutines
 * test whether the screen or the call was given up before they touch members.
 */
#include "exit_entry_screen.h"
#include "ui/lists/cards_ahead.h"

#include "guest_calls.h"
#include "core/json_read.h"
#include "guest_rules.h"
#include "guest_widgets.h"
#include "ui/forms/form_page.h"
#include "ui/icons.h"
#include "ui/navigator.h"
#include "ui/site/product_strip.h"
#include "ui/record_session.h"
#include "ui/screen_catalogue.h"
#include "ui/spinner.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>

namespace H = Tokens::HotelGuests;
using GuestRules::text;

namespace {
QString orText(const QJsonObject &o, const char *key, const QString &fallback)
{
    const QString v = text(o, QString::fromLatin1(key));
    return v.isEmpty() ? fallback : v;
}
} // namespace

// The runner starts with the list's failure texts; checkoutGuest swaps in its own for its call.
// Nothing is read here: the list comes when loadActiveGuests runs, through the callback given to
// the frame or from a caller outside.
ExitEntryScreen::ExitEntryScreen(QWidget *parent) : QWidget(parent), m_calls(this, GuestCalls::exitEntryTexts())
{
    setObjectName(QStringLiteral("ExitEntryScreen"));
    auto *frame = GuestWidgets::frame(this, QStringLiteral("Exit Entry Management"), MaterialIcon(0xe879), // exit to app
                                      [this] { loadActiveGuests(); });
    // The lambda looks up m_alerts when an error is shown, not now, so it may be set before the
    // alerts are made further down. No call may run until the constructor is through.
    m_calls.setErrorPresenter([this](const QString &message) { m_alerts->showError(message); });

    m_stack = GuestWidgets::loadingStack(QStringLiteral("Loading..."));

    ScrollingColumn column = ScrollingColumn::make(900);
    column.layout->addWidget(new ProductStrip(H::primary, QStringLiteral("Exit Entry Management")));
    m_welcome = new QLabel;
    m_welcome->setObjectName(QStringLiteral("welcome"));
    m_welcome->setAttribute(Qt::WA_StyledBackground);
    // Name and e-mail are data: with Qt's automatic format a name holding tags would be drawn as
    // rich text. Plain text also keeps the line break between the two.
    m_welcome->setTextFormat(Qt::PlainText);
    Theme::setStyleRole(m_welcome, QStringLiteral("qrBand"));
    Theme::setRoleColors(m_welcome, H::primary, {}, H::secondary, Tokens::white);
    column.layout->addWidget(m_welcome);
    // The cards get a layout of their own inside the column, so showGuests can clear it without
    // touching the strip, the welcome line or the stretch.
    m_list = new QVBoxLayout;
    m_list->setSpacing(12);
    column.layout->addLayout(m_list);
    column.layout->addStretch();
    // Added after the loading page and so page 1; isLoading and the setCurrentIndex calls rest on
    // this order.
    m_stack->addWidget(column.scroll);
    // The builder is asked for a place in m_guests, so the count given to reset must be the size
    // of that list, and m_guests must be filled before the reset.
    m_cards = new CardsAhead(column.scroll, m_list, [this](qsizetype i) { return guestCard(i); });
    // The outcome of a check-out shows above the list, not at the top of a
    // page the user has scrolled down to the guest's card.
    auto *body = new QWidget;
    auto *lay = new QVBoxLayout(body);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    auto *alertRow = new QHBoxLayout;
    alertRow->setContentsMargins(16, 8, 16, 0);
    m_alerts = new GuestWidgets::Alerts;
    // The same 900 as the column of cards gets: change the two together.
    m_alerts->setMaximumWidth(900);
    alertRow->addWidget(m_alerts);
    lay->addLayout(alertRow);
    lay->addWidget(m_stack, 1);
    frame->setBody(body);
}

// Read from the stack's page, so there is no separate flag to keep in step.
bool ExitEntryScreen::isLoading() const { return m_stack->currentIndex() == 0; }

// True only when an answer came and its list could be read, an empty one included: checkoutGuest
// needs that before it takes a guest for gone. A failed call leaves m_guests as it was, while an
// unreadable list empties it. The loading page is not put up here; a caller who wants it does so
// first.
QCoro::Task<bool> ExitEntryScreen::loadActiveGuests()
{
    // The screen can be closed during a wait. The QPointer then turns null, where a plain "this"
    // would dangle.
    QPointer<ExitEntryScreen> self(this);
    const auto identity = co_await RecordSession::orLoseSession(this, QStringLiteral("User session expired. Please login again."));
    if (!self || !identity)
        co_return false;
    const SignedInUser user = ScreenContext::current(BusinessKind::Hotel).user;
    m_userName = user.name.isEmpty() ? QStringLiteral("User") : user.name;
    m_userEmail = identity->email;
    m_welcome->setText(QStringLiteral("Welcome, %1\n%2").arg(m_userName, m_userEmail));
    const CallInput input{{QStringLiteral("user_email"), m_userEmail}};
    CallOptions listOptions;
    listOptions.slot = QStringLiteral("list");
    const auto outcome = co_await m_calls.run(GuestCalls::activeGuests, input, listOptions);
    if (outcome.dropped)
        co_return false;
    bool read = false;
    if (outcome) {
        // No list, or null: nobody is staying. A list of another kind: a broken answer.
        const auto guests = outcome.list(QStringLiteral("guests"));
        m_guests = guests.value_or(RecordList{});
        read = guests.has_value();
        if (!guests)
            m_alerts->showError(ApiErrors::unreadable(GuestCalls::exitEntryTexts(), QStringLiteral("the guest list cannot be read"), outcome.failure.status));
    }
    // Reached after a failed call too, or the loading page would stay up; the cards drawn are then
    // those m_guests still holds.
    m_stack->setCurrentIndex(1);
    showGuests();
    co_return read;
}

// Open cards are remembered by guest id, not by place, so a card stays open when a fresh list
// moves it. The cards are rebuilt, since guestCard decides about the panel as it builds.
void ExitEntryScreen::toggleDetails(qint64 id)
{
    if (m_expanded.contains(id))
        m_expanded.remove(id);
    else
        m_expanded.insert(id);
    showGuests();
}

// The keys are the bill form's, not the record's: "contact_number" goes over as "contact". Rooms
// 101 and 102 become "101,102", with no space, the same joining as the check-out call sends.
QVariantMap ExitEntryScreen::billPrefill(const QJsonObject &guest)
{
    return {{QStringLiteral("guest_name"), text(guest, QStringLiteral("name"))},
            {QStringLiteral("email"), text(guest, QStringLiteral("email"))},
            {QStringLiteral("contact"), text(guest, QStringLiteral("contact_number"))},
            {QStringLiteral("checkin_date"), text(guest, QStringLiteral("checkin_date"))},
            {QStringLiteral("room_number"), GuestRules::roomsOf(guest).join(QLatin1Char(','))}};
}

// The prefill goes into a local context, so it holds for this one opening.
void ExitEntryScreen::createBill(const QJsonObject &guest)
{
    ScreenContext context = ScreenContext::current(BusinessKind::Hotel);
    context.args = billPrefill(guest);
    ScreenCatalogue::open(this, QStringLiteral("HotelFeesCreateScreen"), context);
}

// Takes the guest by value: the coroutine waits for the dialog and the call, and by then the card
// whose click started it may have been rebuilt. It asks, sends the call, then reads the list again
// rather than removing the card itself.
QCoro::Task<> ExitEntryScreen::checkoutGuest(QJsonObject guest)
{
    QPointer<ExitEntryScreen> self(this);
    const auto id = GuestRules::idOf(guest);
    if (!id)
        co_return;
    const QString name = orText(guest, "name", QStringLiteral("Guest"));
    const QStringList rooms = GuestRules::roomsOf(guest);
    // Taken before the question, so that it covers the whole time the dialog is open.
    const auto watch = m_calls.watch();
    // Built before the await: g++ 12 mishandles temporaries inside one.
    const QString title = QStringLiteral("Confirm Checkout");
    const QString freed = rooms.size() == 1 ? QStringLiteral(" Room %1 will be free again.") : QStringLiteral(" Rooms %1 will be free again.");
    // For rooms 101 and 102 the question ends " Rooms 101, 102 will be free again."; with no rooms
    // that sentence is left out. Both values go into one arg call, so a "%2" inside a guest's name
    // is not taken for a place to fill.
    const QString question =
        QStringLiteral("Are you sure you want to check out %1?%2").arg(name, rooms.isEmpty() ? QString() : freed.arg(rooms.join(QStringLiteral(", "))));
    const QString yes = QStringLiteral("Checkout");
    const bool sure = co_await GuestWidgets::confirm(this, title, question, yes, true);
    if (!watch || !self || !sure)
        co_return;
    // Only after the yes: a cancelled question leaves the list in view.
    m_stack->setCurrentIndex(0);
    const CallInput input{{QStringLiteral("guest_id"), QString::number(*id)},
                          {QStringLiteral("room_number"), rooms.join(QLatin1Char(','))},
                          {QStringLiteral("user_email"), m_userEmail}};
    CallOptions options;
    options.slot = QStringLiteral("checkout");
    // These replace the runner's own texts for this call, so a refusal starts "Error checking out
    // guest: " and not "Failed to load guests: ".
    options.texts = GuestCalls::checkOutTexts();
    const auto outcome = co_await m_calls.run(GuestCalls::checkOut, input, options);
    if (outcome.dropped)
        co_return;
    // Back to the list before the outcome is looked at, so the returns below cannot leave the
    // loading page up.
    m_stack->setCurrentIndex(1);
    if (!outcome) {
        // It may have gone through: the list read again shows whether the
        // guest is still in; gone, the check-out was done and is said so.
        if (!outcome.failure.mayHaveBeenDone())
            co_return;
        const bool read = co_await loadActiveGuests();
        if (!self || !read)
            co_return;
        // The search stops at the first match. The id has a value here, so a listed record without
        // one never counts as this guest.
        bool stillIn = false;
        for (qsizetype i = 0; i < m_guests.size() && !stillIn; ++i)
            stillIn = GuestRules::idOf(m_guests.at(i)) == id;
        if (!stillIn)
            m_alerts->showSuccess(QStringLiteral("Guest checked out successfully!"));
        co_return;
    }
    // The back end's own message comes first; the fixed sentence stands in when it is empty.
    const QString message = text(*outcome.value, QStringLiteral("message"));
    m_alerts->showSuccess(message.isEmpty() ? QStringLiteral("Guest checked out successfully!") : message);
    co_await loadActiveGuests();
}

// Clears the layout and has the cards built anew. With 200 guests and 30 cards built so far it
// calls reset(200, 30). With no guests the count goes to 0 first, then the empty text takes the
// cards' place.
void ExitEntryScreen::showGuests()
{
    GuestWidgets::clear(m_list);
    if (m_guests.isEmpty()) {
        m_cards->reset(0);
        m_list->addWidget(GuestWidgets::emptyState(QStringLiteral("emptyGuests"),
                                                   QStringLiteral("No active guests found\nThere are currently no guests to check out.")));
        return;
    }
    // As far down as before (a card opened or closed keeps the page where it was).
    m_cards->reset(m_guests.size(), m_cards->built());
}

// Called by CardsAhead for one place in the list. The buttons hold copies of the record and id, so
// they do not depend on m_guests staying the same after the card is built.
QWidget *ExitEntryScreen::guestCard(qsizetype index)
{
    const QJsonObject guest = m_guests.at(index);
    const auto id = GuestRules::idOf(guest);
    auto *card = new SectionCard;
    card->setObjectName(QStringLiteral("guestCard"));
    auto *top = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    auto *name = new QLabel(orText(guest, "name", QStringLiteral("Unknown Guest")));
    name->setObjectName(QStringLiteral("guestName"));
    Theme::setText(name, H::cardTitle, Tokens::text);
    left->addWidget(name);
    left->addWidget(GuestWidgets::roomChips(GuestRules::roomsOf(guest)));
    top->addLayout(left, 1);
    auto *right = new QLabel(QStringLiteral("%1\n%2\n%3").arg(orText(guest, "contact_number", QStringLiteral("N/A")),
                                                           orText(guest, "checkin_date", QStringLiteral("N/A")),
                                                           orText(guest, "checkin_time", QStringLiteral("N/A"))));
    right->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Theme::setText(right, Tokens::Type::body, Tokens::mutedText);
    top->addWidget(right);
    card->body()->addLayout(top);

    auto *buttons = new QHBoxLayout;
    auto *checkOut = new QPushButton(QStringLiteral("Check Out"));
    checkOut->setObjectName(QStringLiteral("checkOut"));
    GuestWidgets::paintButton(checkOut, H::danger);
    // Without an id a card cannot be open, as toggleDetails is never called for it.
    const bool open = id && m_expanded.contains(*id);
    auto *details = new QPushButton(open ? QStringLiteral("Hide Details") : QStringLiteral("Details"));
    details->setObjectName(QStringLiteral("details"));
    Theme::setStyleRole(details, QStringLiteral("outlineButton"));
    details->setMinimumHeight(checkOut->minimumHeight());
    // A stay without a usable id cannot be checked out or told apart.
    checkOut->setEnabled(id.has_value());
    details->setEnabled(id.has_value());
    if (!id)
        checkOut->setToolTip(QStringLiteral("This record has no id and cannot be checked out"));
    buttons->addWidget(checkOut);
    buttons->addWidget(details);
    card->body()->addLayout(buttons);
    auto *bill = new QPushButton(QStringLiteral("Create Bill"));
    bill->setObjectName(QStringLiteral("createBill"));
    bill->setIcon(Icons::icon(MaterialIcon(0xef6e), Tokens::white, 18)); // receipt long
    bill->setMinimumHeight(45);
    GuestWidgets::paintButton(bill, H::bill);
    card->body()->addWidget(bill);
    // The returned task is not kept: a QCoro task starts at once and runs on without its handle.
    connect(checkOut, &QPushButton::clicked, this, [this, guest] { checkoutGuest(guest); });
    connect(details, &QPushButton::clicked, this, [this, id] {
        if (id)
            toggleDetails(*id);
    });
    connect(bill, &QPushButton::clicked, this, [this, guest] { createBill(guest); });

    if (open) {
        auto *panel = new QWidget;
        panel->setObjectName(QStringLiteral("guestDetails"));
        panel->setAttribute(Qt::WA_StyledBackground);
        Theme::setStyleRole(panel, QStringLiteral("recordTextBox"));
        auto *pl = new QVBoxLayout(panel);
        pl->addWidget(GuestWidgets::detailRow(QStringLiteral("Email:"), orText(guest, "email", QStringLiteral("N/A"))));
        pl->addWidget(GuestWidgets::detailRow(QStringLiteral("Address:"), orText(guest, "address", QStringLiteral("N/A"))));
        pl->addWidget(GuestWidgets::detailRow(QStringLiteral("ID Proof:"), orText(guest, "id_proof_type", QStringLiteral("N/A"))));
        auto *roomsRow = new QHBoxLayout;
        auto *roomsLabel = new QLabel(QStringLiteral("Rooms:"));
        roomsLabel->setFixedWidth(100);
        roomsRow->addWidget(roomsLabel);
        roomsRow->addWidget(GuestWidgets::roomChips(GuestRules::roomsOf(guest)), 1);
        pl->addLayout(roomsRow);
        pl->addWidget(GuestWidgets::detailRow(QStringLiteral("Special Requests:"),
                                              orText(guest, "special_requests", QStringLiteral("None")), 130));
        // toArray gives an empty array when the field is missing or of another kind, and the
        // heading is then left out with the rows. An entry that is no object reads as an empty one
        // and shows "N/A".
        const QJsonArray members = guest.value(QStringLiteral("members")).toArray();
        if (!members.isEmpty()) {
            auto *title = new QLabel(QStringLiteral("Accompanying Members:"));
            Theme::setText(title, Tokens::Forms::fieldLabel, H::primary);
            pl->addWidget(title);
            for (const QJsonValue &v : members) {
                const QJsonObject m = v.toObject();
                pl->addWidget(GuestWidgets::detailRow(QStringLiteral("Name:"), orText(m, "name", QStringLiteral("N/A"))));
                pl->addWidget(GuestWidgets::detailRow(QStringLiteral("Age:"), orText(m, "age", QStringLiteral("N/A"))));
                pl->addWidget(GuestWidgets::detailRow(QStringLiteral("Gender:"), orText(m, "gender", QStringLiteral("N/A"))));
            }
        }
        card->body()->addWidget(panel);
    }
    return card;
}

#include "moc_exit_entry_screen.cpp"
