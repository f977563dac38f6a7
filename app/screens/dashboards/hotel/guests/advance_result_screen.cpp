/*
 * Lists a user's advance bookings as filterable cards and takes a pending one through to guest
 * check-in. initializeData fetches the identity, then the bookings and rooms side by side;
 * loadBookings fills m_all, applyFilter derives m_shown and the counters, and showBookings
 * rebuilds the cards. The registration form is an overlay that owns the fields, while the screen
 * runs the submission: check in, mark the booking confirmed, reload. m_registered and
 * m_unansweredCheckIns live in the screen, so a booking opened again continues from what is
 * already known about it.
 */
#include "advance_result_screen.h"
#include "ui/lists/list_failure.h"

#include "core/clock.h"
#include "guest_calls.h"
#include "core/json_read.h"
#include "guest_entry_form.h"
#include "guest_online.h"
#include "guest_rules.h"
#include "guest_widgets.h"
#include "documents/money_text.h"
#include "ui/forms/form_page.h"
#include "ui/forms/unanswered_send.h"
#include "ui/icons.h"
#include "ui/navigator.h"
#include "ui/record_session.h"
#include "ui/snack_bar.h"
#include "net/api_errors.h"
#include "ui/spinner.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>

namespace H = Tokens::HotelGuests;
using GuestRules::text;

namespace {

// A chip's caption and the value that tapChip and the m_chips map know it by.
struct Chip
{
    const char *label;
    const char *value;
};
// The order here is the order on screen. The first four values go into m_filter as they are; the
// last three go into m_status, with m_filter set to "status".
const Chip kChips[] = {{"All", "all"},         {"Today", "today"},         {"This Week", "week"}, {"This Month", "month"},
                       {"Pending", "pending"}, {"Confirmed", "confirmed"}, {"Cancelled", "cancelled"}};

// Must name the same values as the status chips in kChips: a status missing here would be taken
// for a period and land in m_filter.
bool isStatusChip(const QString &value)
{
    return value == QLatin1String("pending") || value == QLatin1String("confirmed") || value == QLatin1String("cancelled");
}

// Whatever is neither confirmed nor cancelled gets the pending colour, an unknown status included.
QColor advanceStatusColor(const QString &status)
{
    if (status == QLatin1String("confirmed"))
        return H::success;
    if (status == QLatin1String("cancelled"))
        return H::danger;
    return H::pending;
}

// Adds the whole box to the row but returns only the figure's label, which applyFilter later
// writes to. The figure starts at "0".
QLabel *counter(QHBoxLayout *row, const QString &name, const QString &label)
{
    auto *box = new QWidget;
    box->setAttribute(Qt::WA_StyledBackground);
    Theme::setStyleRole(box, QStringLiteral("sectionCard"));
    auto *l = new QVBoxLayout(box);
    auto *figure = new QLabel(QStringLiteral("0"));
    figure->setObjectName(name);
    figure->setAlignment(Qt::AlignCenter);
    Theme::setText(figure, H::figure, H::primary);
    auto *caption = new QLabel(label);
    caption->setAlignment(Qt::AlignCenter);
    Theme::setText(caption, Tokens::Type::body, Tokens::mutedText);
    l->addWidget(figure);
    l->addWidget(caption);
    row->addWidget(box, 1);
    return figure;
}

} // namespace

// ---- the registration form over the list

GuestRegistrationModal::GuestRegistrationModal(AdvanceResultScreen *screen, const QJsonObject &booking, const QStringList &rooms)
    : ModalOverlay(screen), m_screen(screen)
{
    setObjectName(QStringLiteral("guestRegistration"));
    setDismissible(false);
    // 0 stands for a booking without a usable id; submitGuestRegistration then skips marking the
    // booking, as it does so only for ids above 0.
    m_bookingId = GuestRules::idOf(booking).value_or(0);
    auto *card = new QWidget;
    card->setAttribute(Qt::WA_StyledBackground);
    Theme::setStyleRole(card, QStringLiteral("dialogCard"));
    auto *outer = new QVBoxLayout(card);
    outer->setContentsMargins(20, 16, 20, 16);
    auto *head = new QHBoxLayout;
    auto *title = new QLabel(QStringLiteral("Register Guest Entry"));
    Theme::setText(title, Tokens::Type::title, H::primary);
    head->addWidget(title, 1);
    auto *close = new QToolButton;
    close->setObjectName(QStringLiteral("closeRegistration"));
    close->setIcon(Icons::icon(Icons::close, Tokens::textStrong, 22));
    Theme::setStyleRole(close, QStringLiteral("round"));
    head->addWidget(close);
    outer->addLayout(head);
    m_offline = GuestWidgets::offlineWarning();
    outer->addWidget(m_offline);

    GuestEntryForm::Setup setup;
    setup.twelveHourTime = false;
    setup.contactMarked = false;
    setup.longDay = true;
    setup.membersRequired = false;
    setup.maxDocuments = 5;
    setup.nameLabel = QStringLiteral("Full Name");
    setup.nameHint = QStringLiteral("Enter guest full name");
    setup.contactLabel = QStringLiteral("Phone Number");
    setup.contactHint = QStringLiteral("Enter phone number");
    setup.addressLabel = QStringLiteral("Address");
    setup.roomsTitle = QStringLiteral("Room Selection (Max 5)");
    setup.firstDocument = QStringLiteral("Upload First ID Proof (Max 5MB) *");
    setup.abreastFromWindow = 0;
    m_form = new GuestEntryForm(setup);
    m_form->setObjectName(QStringLiteral("registrationForm"));
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(m_form);
    outer->addWidget(scroll, 1);

    auto *buttons = new QHBoxLayout;
    m_cancel = new QPushButton(QStringLiteral("Cancel"));
    m_cancel->setObjectName(QStringLiteral("cancelRegistration"));
    Theme::setStyleRole(m_cancel, QStringLiteral("outlineButton"));
    m_cancel->setMinimumHeight(38);
    m_submit = new QPushButton(QStringLiteral("Submit Registration"));
    m_submit->setObjectName(QStringLiteral("submitRegistration"));
    GuestWidgets::paintButton(m_submit, H::primary);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_submit);
    // A registration of this booking sent before got no answer: the guest may be checked in.
    m_unanswered = new UnansweredSend(UnansweredSend::wordsFor(QStringLiteral("registration"), QStringLiteral("the guests' records")), this);
    // The set belongs to the screen, so a form closed and opened again for the same booking still
    // starts as unanswered.
    m_unanswered->setUnanswered(m_screen->m_unansweredCheckIns.contains(m_bookingId));
    outer->addWidget(m_unanswered->note());
    outer->addLayout(buttons);
    setPanel(card);

    connect(close, &QToolButton::clicked, this, [this] { finish(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { finish(); });
    // The screen runs the submission, since the work after the check-in must go on even when this
    // form has been closed.
    connect(m_submit, &QPushButton::clicked, this, [this] { m_screen->submitGuestRegistration(); });
    connect(m_form, &GuestEntryForm::notice, this, [this](const QString &t, bool error) {
        error ? RecordSession::showError(m_screen, t) : RecordSession::showSuccess(m_screen, t);
    });

    // The rooms go in before the booked one is chosen from them below.
    m_form->setAvailableRooms(rooms);
    m_form->prefill(text(booking, QStringLiteral("customer_name")), text(booking, QStringLiteral("customer_phone")),
                    text(booking, QStringLiteral("customer_email")), text(booking, QStringLiteral("address")));
    // The booked room is looked up among the numbers drawn from the entries, not among the entries
    // themselves. A booking without a room says nothing; one whose room is not listed, also
    // because no rooms could be loaded yet, gets the message and no room chosen here.
    const QString booked = text(booking, QStringLiteral("room_number"));
    if (!booked.isEmpty()) {
        if (GuestRules::roomNumbers(rooms).contains(booked))
            m_form->chooseRoom(0, booked);
        else
            RecordSession::showError(screen, QStringLiteral("Booked room %1 is no longer available. Please select a new room.").arg(booked));
    }
}

QRect GuestRegistrationModal::panelGeometry(const QRect &area) const
{
    // At most 720 wide with 16 left free on each side, and 24 above and below. An area of 1000 by
    // 800 at the origin gives 720 by 752 at x 139 (centre 499 less 360); one 600 wide gives a
    // panel of 568.
    const int w = qMin(720, area.width() - 32);
    const int h = area.height() - 48;
    return QRect(area.center().x() - w / 2, area.top() + 24, w, h);
}

void GuestRegistrationModal::setOnline(bool online)
{
    m_online = online;
    m_offline->setVisible(!online);
    m_form->setControlsEnabled(online);
    m_cancel->setEnabled(online);
    // The submit button is not switched directly like the others, because it also depends on a
    // running call.
    updateSubmit();
}

// Both conditions are tested each time, so a connection that returns while the check-in is still
// out does not enable the button early.
void GuestRegistrationModal::updateSubmit() { m_submit->setEnabled(m_online && !m_screen->m_calls.holds(m_submit)); }

// ---- the list

AdvanceResultScreen::AdvanceResultScreen(QWidget *parent) : QWidget(parent), m_calls(this, GuestCalls::bookingListTexts())
{
    setObjectName(QStringLiteral("AdvanceResultScreen"));
    auto *frame = GuestWidgets::frame(this, QStringLiteral("Advance Bookings"), MaterialIcon(0xe614), [this] { initializeData(); });
    m_stack = GuestWidgets::loadingStack(QStringLiteral("Loading Advance Bookings..."));

    ScrollingColumn column = ScrollingColumn::make(1000);
    auto *top = new QHBoxLayout;
    m_total = counter(top, QStringLiteral("totalCount"), QStringLiteral("Total"));
    m_pending = counter(top, QStringLiteral("pendingCount"), QStringLiteral("Pending"));
    m_confirmed = counter(top, QStringLiteral("confirmedCount"), QStringLiteral("Confirmed"));
    auto *refresh = new QToolButton;
    refresh->setObjectName(QStringLiteral("refresh"));
    refresh->setToolTip(QStringLiteral("Refresh"));
    refresh->setIcon(Icons::icon(Icons::refresh, H::primary, 24));
    Theme::setStyleRole(refresh, QStringLiteral("round"));
    top->addWidget(refresh, 0, Qt::AlignTop);
    connect(refresh, &QToolButton::clicked, this, [this] { initializeData(); });
    column.layout->addLayout(top);

    auto *filters = new SectionCard({QStringLiteral("Filter Bookings"), {}, MaterialIcon(0xef4f), H::accent});
    auto *chips = new QHBoxLayout;
    for (const Chip &c : kChips) {
        auto *chip = new QToolButton;
        chip->setText(QString::fromLatin1(c.label));
        const QString value = QString::fromLatin1(c.value);
        chip->setObjectName(QStringLiteral("chip_") + value);
        chip->setCheckable(true);
        chip->setCursor(Qt::PointingHandCursor);
        Theme::setStyleRole(chip, QStringLiteral("filterChip"));
        chip->setToolButtonStyle(Qt::ToolButtonTextOnly);
        connect(chip, &QToolButton::clicked, this, [this, value] { tapChip(value); });
        m_chips.insert(value, chip);
        chips->addWidget(chip);
    }
    chips->addStretch();
    m_clear = new QPushButton(QStringLiteral("Clear Filters"));
    m_clear->setObjectName(QStringLiteral("clearFilters"));
    Theme::setStyleRole(m_clear, QStringLiteral("clearFiltersText"));
    connect(m_clear, &QPushButton::clicked, this, [this] { clearFilters(); });
    chips->addWidget(m_clear);
    filters->body()->addLayout(chips);
    column.layout->addWidget(filters);
    m_list = new QVBoxLayout;
    m_list->setSpacing(12);
    column.layout->addLayout(m_list);
    column.layout->addStretch();
    m_stack->addWidget(column.scroll);
    frame->setBody(m_stack);

    GuestOnline::follow(this, [this](bool online) {
        m_online = online;
        if (m_modal)
            m_modal->setOnline(online);
    });
    m_online = GuestOnline::now();
    // Lets an open form work out its submit button again when the runner's busy state changes, as
    // only the form combines that with the connection.
    m_calls.setBusyHandler([this] {
        if (m_modal)
            m_modal->updateSubmit();
    });
    // Brings chips, counters and list into line with the initial filter while m_all is still
    // empty. It requests nothing; the data comes with initializeData.
    applyFilter();
}

AdvanceResultScreen::~AdvanceResultScreen()
{
    // The form keeps a plain pointer to this screen, so it must not stay open without it: it is
    // hidden at once and deleted when control is back in the event loop.
    if (m_modal) {
        m_modal->hide();
        m_modal->deleteLater();
    }
}

// Page 0 of the stack is the loading page; page 1 is the scrolling column added in the
// constructor.
bool AdvanceResultScreen::isLoading() const { return m_stack->currentIndex() == 0; }

QCoro::Task<> AdvanceResultScreen::initializeData()
{
    // The screen can be destroyed during any of the waits below, so this pointer is tested after
    // each one before a member is touched.
    QPointer<AdvanceResultScreen> self(this);
    m_stack->setCurrentIndex(0);
    const auto identity = co_await RecordSession::orLoseSession(this, QStringLiteral("User session expired. Please login again."));
    if (!self || !identity)
        co_return;
    // Stored before the two loaders start, because they read these members as soon as they are
    // called.
    m_userId = identity->userId;
    m_userEmail = identity->email;
    // Neither needs the other's answer: both go out at once (a task runs
    // from its call), so the bookings come in one round on a slow link.
    QCoro::Task<> bookings = loadBookings();
    QCoro::Task<> rooms = loadAvailableRooms();
    co_await bookings;
    if (!self)
        co_return;
    // The rooms are waited for as well, so the cards come into view only once the room request has
    // ended and a form opened from them can be given its result.
    co_await rooms;
    if (!self)
        co_return;
    // Failed loads arrive here too, since the loaders deal with their own failures and return
    // normally; the page then shows the error text or the bookings kept from before.
    m_stack->setCurrentIndex(1);
}

QCoro::Task<> AdvanceResultScreen::loadBookings()
{
    const CallInput input{{QStringLiteral("user_email"), m_userEmail}, {QStringLiteral("user_id"), m_userId}};
    CallOptions listOptions;
    listOptions.slot = QStringLiteral("bookings");
    const auto outcome = co_await m_calls.run(GuestCalls::bookings, input, listOptions);
    // A dropped outcome leaves the list, the error and the counters exactly as they were.
    if (outcome.dropped)
        co_return;
    // No list, or null: no bookings. A list of another kind: a broken answer.
    std::optional<RecordList> bookings;
    if (outcome)
        bookings = outcome.list(QStringLiteral("bookings"));
    if (!bookings) {
        // Two cases meet here: the call succeeded but its list could not be read, or the call
        // itself failed. Only the first has not been reported yet, hence the second test of the
        // outcome below.
        const QString words = outcome ? ApiErrors::unreadable(GuestCalls::bookingListTexts(), QStringLiteral("the booking list cannot be read"), outcome.failure.status)
                                      : ListFailure::words(outcome.failure);
        if (outcome)
            RecordSession::showError(this, words); // else the runner has said why
        // The bookings shown stay with their counts; with none, the failure
        // stands in their place, never "No bookings found" and counts of 0.
        m_error = ListFailure::decide(this, words, !m_all.isEmpty(), [](const QString &) {}).errorView;
        // An empty error view means the bookings on screen stay, so the method ends before m_all,
        // the filter and the page limit are touched.
        if (m_error.isEmpty())
            co_return;
        m_all.clear();
    } else {
        // Cleared also for an empty list: "No bookings found" and counts of 0 are then a real
        // answer and not a failure.
        m_error.clear();
        m_all = *bookings;
    }
    // A reload keeps the chosen chip but goes back to the first page of cards.
    applyFilter();
}

QCoro::Task<> AdvanceResultScreen::loadAvailableRooms()
{
    // Failures here leave the previous list; the form says when a booked
    // room is not among them.
    CallOptions options;
    options.slot = QStringLiteral("rooms");
    options.showErrors = false;
    options.texts = GuestCalls::roomListTexts();
    const CallInput input{{QStringLiteral("user_email"), m_userEmail}};
    const auto outcome = co_await m_calls.run(GuestCalls::availableRooms, input, options);
    if (outcome.dropped || !outcome)
        co_return;
    // Emptied only once a successful answer is in, so the rooms of the last good load remain
    // usable until then.
    m_rooms.clear();
    for (const QJsonValue &v : outcome.value->value(QStringLiteral("rooms")).toArray())
        m_rooms.append(v.toString());
}

void AdvanceResultScreen::tapChip(const QString &value)
{
    const bool selected = isStatusChip(value) ? (m_filter == QLatin1String("status") && m_status == value) : m_filter == value;
    if (isStatusChip(value)) {
        // A status chip keeps its filter on a second tap.
        m_filter = QStringLiteral("status");
        // Tapping Pending gives the filter "status" with the status "pending". Tapping it again
        // sets the same pair.
        m_status = value;
    } else {
        // A second tap on the chosen period returns to all: with the filter at "today", Today
        // gives "all" and This Week gives "week". The status is dropped, as it has a meaning only
        // beside the filter "status".
        m_filter = selected ? QStringLiteral("all") : value;
        m_status.clear();
    }
    applyFilter();
}

void AdvanceResultScreen::clearFilters()
{
    m_filter = QStringLiteral("all");
    m_status.clear();
    applyFilter();
}

void AdvanceResultScreen::applyFilter()
{
    // A new selection starts again at one page, however many cards "show more" had opened before.
    m_limit = GuestWidgets::kCardsPerPage;
    // Read once, so every booking is judged against the same day even if midnight passes during
    // the loop.
    const QDate today = Clock::now().date();
    m_shown.clear();
    for (qsizetype i = 0; i < m_all.size(); ++i)
        if (GuestRules::bookingShown(m_all.at(i), m_filter, m_status, today))
            m_shown.appendText(m_all.text(i));
    for (auto it = m_chips.cbegin(); it != m_chips.cend(); ++it) {
        const bool on = isStatusChip(it.key()) ? (m_filter == QLatin1String("status") && m_status == it.key()) : m_filter == it.key();
        // Set for each chip and not left to the click: a checkable button flips itself when
        // tapped, so a second tap on a status chip would leave it unchecked while its filter still
        // holds. setChecked does not emit clicked, so this cannot call tapChip again.
        it.value()->setChecked(on);
        if (on)
            Theme::setRoleColors(it.value(), Tokens::alpha(H::primary, 51), Tokens::alpha(H::primary, 70), H::primary, H::primary);
        else
            Theme::setRoleColors(it.value(), Tokens::white, Tokens::hover, Tokens::border, Tokens::mutedText);
    }
    m_clear->setVisible(m_filter != QLatin1String("all"));
    // Counted over m_all and not m_shown, so the three figures stay the same whichever chip is
    // chosen.
    const GuestRules::BookingCounts counts = GuestRules::countBookings(m_all);
    // After a failed load with nothing to show, the counters carry a dash, because a 0 would claim
    // that there are no bookings.
    const auto count = [this](int n) { return m_error.isEmpty() ? QString::number(n) : QStringLiteral("—"); };
    m_total->setText(count(counts.total));
    m_pending->setText(count(counts.pending));
    m_confirmed->setText(count(counts.confirmed));
    showBookings();
}

void AdvanceResultScreen::showBookings()
{
    GuestWidgets::clear(m_list);
    // The error is tested before the empty list, since a failed load also leaves m_shown empty and
    // would otherwise read as "No bookings found".
    if (!m_error.isEmpty()) {
        m_list->addWidget(GuestWidgets::emptyState(QStringLiteral("failedBookings"), m_error));
        return;
    }
    if (m_shown.isEmpty()) {
        m_list->addWidget(GuestWidgets::emptyState(
            QStringLiteral("emptyBookings"),
            QStringLiteral("No bookings found\n")
                + (m_filter == QLatin1String("all") ? QStringLiteral("All advance bookings will appear here")
                                                    : QStringLiteral("Try changing your filters"))));
        return;
    }
    // At least one page, also while m_limit is still 0. If a page held 20 cards and 45 bookings
    // matched, 20 would be built and the button below given the remaining 25; a click sets the
    // limit to 40, the next one to 60, which qMin cuts to 45.
    const int count = qMin<int>(m_shown.size(), qMax(m_limit, GuestWidgets::kCardsPerPage));
    for (const QJsonObject &b : m_shown.mid(0, count)) {
        const auto id = GuestRules::idOf(b);
        const QString status = GuestRules::bookingStatus(b);
        auto *card = new SectionCard;
        card->setObjectName(QStringLiteral("bookingCard"));
        auto *head = new QHBoxLayout;
        const QString customer = text(b, QStringLiteral("customer_name"));
        auto *name = new QLabel(customer.isEmpty() ? QStringLiteral("Unknown") : customer);
        name->setObjectName(QStringLiteral("customerName"));
        Theme::setText(name, H::cardTitle, H::primary);
        head->addWidget(name, 1);
        auto *badge = new QLabel(status.toUpper());
        badge->setObjectName(QStringLiteral("statusBadge"));
        badge->setAttribute(Qt::WA_StyledBackground);
        Theme::setStyleRole(badge, QStringLiteral("softPill"));
        const QColor color = advanceStatusColor(status);
        Theme::setRoleColors(badge, Tokens::alpha(color, 26), {}, Tokens::alpha(color, 77), color);
        head->addWidget(badge);
        card->body()->addLayout(head);
        const QString email = text(b, QStringLiteral("customer_email"));
        const QString members = text(b, QStringLiteral("member_count"));
        QStringList details{text(b, QStringLiteral("customer_phone")),
                            email.isEmpty() ? QStringLiteral("Not provided") : email,
                            QStringLiteral("Room: ") + text(b, QStringLiteral("room_number")),
                            GuestRules::dayForDisplay(text(b, QStringLiteral("advance_booking_date"))),
                            text(b, QStringLiteral("advance_booking_time")),
                            QStringLiteral("Members: ") + (members.isEmpty() ? QStringLiteral("1") : members),
                            QStringLiteral("Advance: ") + MoneyText::listedOrAsSent(b.value(QStringLiteral("advance_payment_amount")))};
        auto *line = new QLabel(details.join(QStringLiteral("   ·   ")));
        line->setObjectName(QStringLiteral("bookingDetails"));
        line->setWordWrap(true);
        // The line holds text from the record. Plain format shows it literally, where a QLabel
        // left to itself may take it for markup.
        line->setTextFormat(Qt::PlainText);
        Theme::setText(line, Tokens::Type::body, Tokens::mutedText);
        card->body()->addWidget(line);
        auto *actions = new QHBoxLayout;
        auto *reg = new QPushButton(QStringLiteral("Register Entry"));
        reg->setObjectName(QStringLiteral("registerEntry"));
        reg->setIcon(Icons::icon(MaterialIcon(0xe7fe), Tokens::white, 18));
        GuestWidgets::paintButton(reg, H::primary);
        // Without an id there would be nothing to mark confirmed after the check-in, so such a
        // booking stays closed to registration even when pending.
        reg->setEnabled(status == QLatin1String("pending") && id.has_value());
        if (id && m_registered.contains(*id))
            reg->setToolTip(QStringLiteral("The guest is checked in; this marks the booking confirmed"));
        auto *del = new QToolButton;
        del->setObjectName(QStringLiteral("deleteBooking"));
        del->setToolTip(QStringLiteral("Delete Booking"));
        del->setIcon(Icons::icon(MaterialIcon(0xe872), H::coral, 22));
        Theme::setStyleRole(del, QStringLiteral("round"));
        del->setEnabled(id.has_value());
        actions->addWidget(reg, 1);
        actions->addWidget(del);
        card->body()->addLayout(actions);
        // The booking is captured by value, so the handler does not depend on m_shown, which is
        // rebuilt with each filter change.
        connect(reg, &QPushButton::clicked, this, [this, b] { openRegisterGuestModal(b); });
        connect(del, &QToolButton::clicked, this, [this, id, customer] {
            if (id)
                deleteBooking(*id, customer);
        });
        m_list->addWidget(card);
    }
    if (count < m_shown.size()) {
        QPushButton *more = GuestWidgets::showMore(int(m_shown.size()) - count);
        connect(more, &QPushButton::clicked, this, [this, count] {
            m_limit = count + GuestWidgets::kCardsPerPage;
            showBookings();
        });
        m_list->addWidget(more);
    }
}

// Asks, deletes, then reads the list again. The name is taken by value because the coroutine
// outlives the click that started it.
QCoro::Task<> AdvanceResultScreen::deleteBooking(qint64 id, QString name)
{
    QPointer<AdvanceResultScreen> self(this);
    const auto watch = m_calls.watch();
    const QString title = QStringLiteral("Delete Booking");
    // The back end removes a booking for good: the question says so.
    const QString question = (name.isEmpty() ? QStringLiteral("Are you sure you want to delete this booking?")
                                             : QStringLiteral("Are you sure you want to delete the booking for %1?").arg(name))
                             + QStringLiteral("\nThis action cannot be undone.");
    const QString yes = QStringLiteral("Delete");
    const bool sure = co_await GuestWidgets::confirm(this, title, question, yes, true);
    // The question can stay open for long, so the screen is tested again before its members are
    // used.
    if (!watch || !self || !sure)
        co_return;
    CallOptions options;
    options.slot = QStringLiteral("delete");
    options.texts = GuestCalls::deleteBookingTexts();
    const CallInput input{{QStringLiteral("booking_id"), id}};
    const auto outcome = co_await m_calls.run(GuestCalls::deleteBooking, input, options);
    if (outcome.dropped)
        co_return;
    if (!outcome) {
        // It may have gone through: the bookings read again show whether it
        // is still there; gone, the delete was done and is said so.
        if (!outcome.failure.mayHaveBeenDone())
            co_return;
        co_await loadBookings();
        // With no list to look through, the missing id would prove nothing. If the reload failed
        // while bookings were shown, m_error is empty but m_all is the old list, which still holds
        // the id, so the loop below ends without a message of success.
        if (!self || !m_error.isEmpty())
            co_return;
        for (qsizetype i = 0; i < m_all.size(); ++i)
            if (GuestRules::idOf(m_all.at(i)) == id)
                co_return;
        // The failure already on display is taken back first, so that it does not contradict the
        // success reported next.
        SnackBar::withdraw(this, ApiErrors::forDisplay(outcome.failure.message));
        RecordSession::showSuccess(this, QStringLiteral("Booking deleted successfully!"));
        co_return;
    }
    RecordSession::showSuccess(this, QStringLiteral("Booking deleted successfully!"));
    // Only the bookings are loaded again, without initializeData, so the cards stay in view and no
    // loading page appears.
    co_await loadBookings();
}

void AdvanceResultScreen::openRegisterGuestModal(const QJsonObject &booking)
{
    const auto id = GuestRules::idOf(booking);
    // Repeats the card button's conditions, as this method can also be called directly.
    if (!id || GuestRules::bookingStatus(booking) != QLatin1String("pending"))
        return;
    if (m_registered.contains(*id)) {
        // The guest is already checked in: only the status is left to mark.
        [](QPointer<AdvanceResultScreen> self, qint64 bookingId) -> QCoro::Task<> {
            // The screen and the id are parameters because a coroutine copies those into its own
            // frame, while captures would be gone with the temporary lambda. The task runs from
            // its call, so self is still valid here and needs its test only after the wait.
            const bool done = co_await self->updateBookingStatus(bookingId);
            if (done && self)
                co_await self->loadBookings();
        }(this, *id);
        return;
    }
    // The old form is closed before m_modal is pointed at the new one; afterwards nothing here
    // could reach it any more.
    if (m_modal)
        m_modal->finish();
    m_modal = new GuestRegistrationModal(this, booking, m_rooms);
    // A new form assumes it is online, so the real state is passed on before it is shown.
    m_modal->setOnline(m_online);
    m_modal->present();
}

// Does not touch m_all: the callers load the bookings again to show the new status.
QCoro::Task<bool> AdvanceResultScreen::updateBookingStatus(qint64 id)
{
    CallOptions options;
    options.slot = QStringLiteral("status");
    options.texts = GuestCalls::bookingStatusTexts();
    const CallInput input{{QStringLiteral("booking_id"), id}, {QStringLiteral("status"), QStringLiteral("confirmed")}};
    const auto outcome = co_await m_calls.run(GuestCalls::bookingStatus, input, options);
    // The id stays in m_registered here, so the next "Register Entry" on this booking only repeats
    // the marking.
    if (outcome.dropped || !outcome)
        co_return false;
    m_registered.remove(id);
    RecordSession::showSuccess(this, QStringLiteral("Booking status updated successfully!"));
    co_return true;
}

QCoro::Task<> AdvanceResultScreen::submitGuestRegistration()
{
    QPointer<AdvanceResultScreen> self(this);
    QPointer<GuestRegistrationModal> modal = m_modal;
    // Three reasons to ignore the click: no form is open, the documents of an earlier click are
    // still being read, or a check-in is still out. The name must match the slot set for the call
    // below.
    if (!modal || m_preparing || m_calls.isBusy(QStringLiteral("checkIn")))
        co_return;
    if (!m_online) {
        RecordSession::showError(this, QStringLiteral("No internet connection. Please check your connection."));
        co_return;
    }
    if (const auto problem = modal->form()->problem()) {
        RecordSession::showError(this, *problem);
        co_return;
    }
    // Copied now, because the form may be closed before the answer comes and the booking must
    // still be marked.
    const qint64 bookingId = modal->bookingId();
    const QString email = m_userEmail;
    const auto watch = m_calls.watch();
    const bool go = co_await modal->m_unanswered->mayGo(modal);
    // The form is tested along with the screen: it can be closed during the wait, and then nothing
    // has been sent yet and the submission simply ends.
    if (!watch || !self || !modal || !go)
        co_return;
    m_preparing = true; // one submission while the documents are read
    // The runner holds the button only once the call starts, so it is switched off by hand for the
    // reading. Should a change of connection enable it meanwhile, m_preparing still turns a second
    // click away.
    modal->submitButton()->setEnabled(false);
    auto built = co_await modal->form()->input(email);
    if (!watch || !self)
        co_return;
    // Reset before the test of the form, since the flag belongs to the screen: leaving first would
    // block the submission of every later form.
    m_preparing = false;
    if (!modal)
        co_return;
    modal->updateSubmit();
    // The form yields either the finished call input or a text saying why there is none.
    if (const QString *why = std::get_if<QString>(&built)) {
        RecordSession::showError(this, *why);
        co_return;
    }
    CallOptions options;
    options.slot = QStringLiteral("checkIn");
    // Ties the button to this call, which is what updateSubmit asks the runner about.
    options.busy = {modal->submitButton()};
    options.texts = GuestCalls::checkInTexts(QStringLiteral("Error registering guest: "));
    const auto outcome = co_await m_calls.run(GuestCalls::checkIn, std::get<CallInput>(std::move(built)), options);
    if (outcome.dropped)
        co_return;
    // An unclear end remembers the booking and a success forgets it. A definite failure changes
    // nothing, because an earlier attempt without an answer remains just as open as before.
    if (outcome.failure.mayHaveBeenDone())
        m_unansweredCheckIns.insert(bookingId);
    else if (outcome)
        m_unansweredCheckIns.remove(bookingId);
    if (modal)
        modal->m_unanswered->sent(outcome.failure);
    if (!outcome)
        co_return;
    RecordSession::showSuccess(this, QStringLiteral("Guest registered successfully!"));
    // Remembered until the booking is marked, so a failed update is retried
    // alone and the guest is never checked in twice.
    if (bookingId > 0)
        m_registered.insert(bookingId);
    if (modal)
        modal->finish();
    if (bookingId > 0) {
        // The result is not needed: success removes the id just added to m_registered, and failure
        // leaves it there for a later retry. The bookings are loaded again either way.
        co_await updateBookingStatus(bookingId);
        if (!self)
            co_return;
    }
    co_await loadBookings();
}

#include "moc_advance_result_screen.cpp"
