/*
 * Takes an advance room booking in three cards and sends it to the server. Submitting passes a
 * fixed chain: connection, no call under way, validate(), session, and the check on an earlier
 * unanswered send; a stop at any step leaves the fields as typed. Success returns the form to its
 * defaults. The Submit button depends on both the connection and the call runner, so changes in
 * either go through updateSubmit().
 */
#include "advance_booking_screen.h"

#include "core/clock.h"
#include "guest_calls.h"
#include "guest_online.h"
#include "guest_rules.h"
#include "guest_widgets.h"
#include "ui/forms/form_fields.h"
#include "ui/forms/form_page.h"
#include "ui/forms/unanswered_send.h"
#include "ui/navigator.h"
#include "ui/record_session.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <cmath>

namespace H = Tokens::HotelGuests;

namespace {
// Used as label and as value sent. resetForm() selects "Cash" by this exact text, so the two must
// agree.
const QStringList kPaymentTypes{QStringLiteral("Cash"), QStringLiteral("Credit Card"), QStringLiteral("Debit Card"),
                                QStringLiteral("UPI"), QStringLiteral("Bank Transfer")};

// A template so that the field comes back with its own type, which lets callers go on to methods
// such as setRange() on a PickerField. The key doubles as object name.
template<typename F>
F *named(F *field, const QString &hint = {}, bool required = false)
{
    field->setObjectName(field->key());
    field->setHint(hint);
    field->setRequired(required);
    return field;
}
} // namespace

AdvanceBookingScreen::AdvanceBookingScreen(QWidget *parent) : QWidget(parent), m_calls(this, GuestCalls::bookingFormTexts())
{
    setObjectName(QStringLiteral("AdvanceBookingScreen"));
    auto *frame = GuestWidgets::frame(this, QStringLiteral("Advance Booking"), MaterialIcon(0xe614)); // event available
    frame->header()->setSubtitle(QStringLiteral("Fill the form to book rooms in advance"));
    ScrollingColumn column = ScrollingColumn::make(900);
    // Made before setOnline() is first called below, which shows or hides it.
    m_offline = GuestWidgets::offlineWarning();
    column.layout->addWidget(m_offline);

    using K = FormField::Kind;
    auto *customer = new SectionCard({QStringLiteral("Customer Information"), {}, MaterialIcon(0xe7fd), H::accent});
    auto *customerGrid = new FormGrid;
    customerGrid->add(named(new TextField(K::Text, QStringLiteral("customer_name"), QStringLiteral("Customer Name")),
                            QStringLiteral("Enter customer full name"), true));
    customerGrid->add(named(new TextField(K::Phone, QStringLiteral("customer_phone"), QStringLiteral("Phone Number")),
                            QStringLiteral("Enter customer phone number"), true));
    customerGrid->add(named(new TextField(K::Email, QStringLiteral("customer_email"), QStringLiteral("Email Address")),
                            QStringLiteral("Enter customer email (optional)")));
    customerGrid->add(named(new TextField(K::MultiLine, QStringLiteral("address"), QStringLiteral("Address")),
                            QStringLiteral("Enter customer address (optional)")))->setSpan(99);
    customer->body()->addWidget(customerGrid);
    column.layout->addWidget(customer);

    auto *booking = new SectionCard({QStringLiteral("Booking Details"), {}, MaterialIcon(0xe53a), H::accent}); // hotel
    auto *bookingGrid = new FormGrid;
    auto *date = bookingGrid->add(named(new PickerField(K::Date, QStringLiteral("advance_booking_date"), QStringLiteral("Advance Booking Date")),
                                        {}, true));
    const QDate today = Clock::now().date();
    // Bookings reach from today to 365 days ahead: a page built on 7 March 2025 allows days up to
    // 7 March 2026. The limits are worked out once, when the page is built.
    date->setRange(today, today.addDays(365));
    auto *time = bookingGrid->add(
        named(new PickerField(K::Time, QStringLiteral("advance_booking_time"), QStringLiteral("Advance Booking Time")), {}, true));
    // Held and sent as HH:mm, shown on the twelve-hour clock; the day as 07 Mar 2025.
    time->setDisplay(GuestRules::heldTimeForDisplay);
    date->setDisplay(GuestRules::dayForDisplay);
    bookingGrid->add(named(new TextField(K::Text, QStringLiteral("room_number"), QStringLiteral("Room Number")),
                           QStringLiteral("Enter room number (e.g., 101, 201)"), true));
    bookingGrid->add(named(new TextField(K::Number, QStringLiteral("member_count"), QStringLiteral("Number of Members")),
                           QStringLiteral("Enter number of members")));
    bookingGrid->add(named(new TextField(K::MultiLine, QStringLiteral("notes"), QStringLiteral("Notes (Optional)")),
                           QStringLiteral("Any special requests or notes")))->setSpan(99);
    booking->body()->addWidget(bookingGrid);
    column.layout->addWidget(booking);

    auto *payment = new SectionCard({QStringLiteral("Payment Details"), {}, MaterialIcon(0xe8a1), H::accent}); // payment
    auto *paymentGrid = new FormGrid;
    paymentGrid->add(named(new TextField(K::Number, QStringLiteral("advance_payment_amount"), QStringLiteral("Advance Payment Amount (₹)")),
                           QStringLiteral("Enter advance payment amount"), true));
    QList<ChoiceField::Entry> types;
    for (const QString &t : kPaymentTypes)
        types.append({t, t});
    paymentGrid->add(named(new ChoiceField(QStringLiteral("payment_type"), QStringLiteral("Payment Type"), types), {}, true));
    payment->body()->addWidget(paymentGrid);
    column.layout->addWidget(payment);
    // Has to be filled before resetForm() runs at the end of the constructor, because setValue()
    // finds the fields through this list.
    m_grids = {customerGrid, bookingGrid, paymentGrid};

    auto *buttons = new QHBoxLayout;
    auto *reset = new QPushButton(QStringLiteral("Reset Form"));
    reset->setObjectName(QStringLiteral("resetForm"));
    reset->setMinimumHeight(48);
    Theme::setStyleRole(reset, QStringLiteral("outlineButton"));
    m_submit = new QPushButton(QStringLiteral("Submit Booking"));
    m_submit->setObjectName(QStringLiteral("submitBooking"));
    m_submit->setMinimumHeight(48);
    GuestWidgets::paintButton(m_submit, H::primary);
    buttons->addWidget(reset);
    buttons->addWidget(m_submit);
    m_unanswered = new UnansweredSend(UnansweredSend::wordsFor(QStringLiteral("booking"), QStringLiteral("the advance bookings")), this);
    column.layout->addWidget(m_unanswered->note());
    column.layout->addLayout(buttons);
    column.layout->addStretch();
    frame->setBody(column.scroll);
    connect(reset, &QPushButton::clicked, this, [this] { resetForm(); });
    connect(m_submit, &QPushButton::clicked, this, [this] { submitBooking(); });
    // Recomputes the button whenever the runner's busy state changes, so that the end of a call
    // does not by itself decide whether it is enabled; the connection counts too.
    m_calls.setBusyHandler([this] { updateSubmit(); });
    GuestOnline::follow(this, [this](bool online) { setOnline(online); });
    // follow() passes on later changes, so the present state is set once by hand. Both the warning
    // and the Submit button must exist by now.
    setOnline(GuestOnline::now());
    resetForm();
}

QString AdvanceBookingScreen::value(const QString &key) const { return FormFields::value(m_grids, key); }

void AdvanceBookingScreen::setValue(const QString &key, const QString &value)
{
    FormFields::setValue(m_grids, key, value);
}

// Searches the grids in order and returns the first match, or null when no grid has the key.
FormField *AdvanceBookingScreen::field(const QString &key) const
{
    for (FormGrid *g : m_grids)
        if (FormField *f = g->field(key))
            return f;
    return nullptr;
}

void AdvanceBookingScreen::setOnline(bool online)
{
    m_online = online;
    m_offline->setVisible(!online);
    updateSubmit();
}

// Enabled only when online and not held by a running call.
void AdvanceBookingScreen::updateSubmit() { m_submit->setEnabled(m_online && !m_calls.holds(m_submit)); }

// Gives every field its starting value, used for the first display, the Reset button and after a
// successful booking. It also takes away the mark of an unanswered send.
void AdvanceBookingScreen::resetForm()
{
    if (m_unanswered)
        m_unanswered->setUnanswered(false);
    for (const char *key : {"customer_name", "customer_phone", "customer_email", "address", "room_number",
                            "advance_payment_amount", "notes"})
        setValue(QString::fromLatin1(key), QString());
    // The clock is read once for both fields. Two readings around midnight could pair the old day
    // with the time 00:00.
    const QDateTime now = Clock::now();
    setValue(QStringLiteral("advance_booking_date"), FormText::date(now.date()));
    setValue(QStringLiteral("advance_booking_time"), FormText::time(now.time()));
    setValue(QStringLiteral("member_count"), QStringLiteral("1"));
    setValue(QStringLiteral("payment_type"), QStringLiteral("Cash"));
}

// Returns the first problem in the order of the form, or nothing when the booking may be sent.
// E-mail, address, member count and notes are not checked.
std::optional<QString> AdvanceBookingScreen::validate() const
{
    // Trimmed first, so a field holding only spaces counts as empty.
    const auto empty = [this](const char *key) { return value(QString::fromLatin1(key)).trimmed().isEmpty(); };
    if (empty("customer_name"))
        return QStringLiteral("Customer name is required");
    if (empty("customer_phone"))
        return QStringLiteral("Customer phone number is required");
    if (empty("advance_booking_date"))
        return QStringLiteral("Booking date is required");
    if (empty("advance_booking_time"))
        return QStringLiteral("Booking time is required");
    if (empty("room_number"))
        return QStringLiteral("Room number is required");
    if (empty("advance_payment_amount"))
        return QStringLiteral("Advance payment amount is required");
    bool ok = false;
    const double amount = value(QStringLiteral("advance_payment_amount")).trimmed().toDouble(&ok);
    if (!ok || !(amount > 0) || !std::isfinite(amount))
        return QStringLiteral("Please enter a valid advance payment amount");
    return std::nullopt;
}

QCoro::Task<> AdvanceBookingScreen::submitBooking()
{
    // The screen can be destroyed while the coroutine waits, so self is tested after the session
    // and confirmation waits before a member is used.
    QPointer<AdvanceBookingScreen> self(this);
    if (!m_online) {
        RecordSession::showError(this, QStringLiteral("No internet connection. Please check your connection."));
        co_return;
    }
    // Asked without a slot name, so any call of this screen under way stops a second booking.
    if (m_calls.isBusy())
        co_return;
    if (const auto problem = validate()) {
        RecordSession::showError(this, *problem);
        co_return;
    }
    const auto identity = co_await RecordSession::orLoseSession(this, QStringLiteral("Session expired. Please login again."));
    if (!self || !identity)
        co_return;
    // Lets m_unanswered decide, after a wait, whether this send may go, given that an earlier one
    // may have had no answer. Refusal ends here with the form unchanged.
    const bool go = co_await m_unanswered->mayGo(this);
    if (!self || !go)
        co_return;
    CallInput input;
    input.add(QStringLiteral("user_id"), identity->userId);
    input.add(QStringLiteral("user_email"), identity->email);
    // Values are trimmed as in validate(). Date and time go out in the held form, not as
    // displayed: 14:30 is sent where the field shows the twelve-hour time.
    for (const char *key : {"customer_name", "customer_phone", "customer_email", "address", "advance_booking_date",
                            "advance_booking_time", "room_number", "advance_payment_amount", "payment_type", "member_count",
                            "notes"})
        input.add(QString::fromLatin1(key), value(QString::fromLatin1(key)).trimmed());
    CallOptions options;
    options.busy = {m_submit};
    const auto outcome = co_await m_calls.run(GuestCalls::addBooking, input, options);
    if (outcome.dropped)
        co_return;
    // Told of the outcome before success is tested, so it learns of failed sends as well as
    // completed ones.
    m_unanswered->sent(outcome.failure);
    if (!outcome)
        co_return;
    RecordSession::showSuccess(this, QStringLiteral("Advance booking submitted successfully!"));
    // Runs only after success; a failed send keeps what was typed for another try.
    resetForm();
}

#include "moc_advance_booking_screen.cpp"
