#include "new_guest_form_screen.h"

#include "guest_calls.h"
#include "guest_entry_form.h"
#include "guest_widgets.h"
#include "ui/forms/form_page.h"
#include "ui/forms/unanswered_send.h"
#include "ui/navigator.h"
#include "ui/record_session.h"
#include "ui/spinner.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

namespace H = Tokens::HotelGuests;

NewGuestFormScreen::NewGuestFormScreen(QString userEmail, QWidget *parent)
    : QWidget(parent), m_userEmail(std::move(userEmail)), m_calls(this, GuestCalls::roomListTexts())
{
    setObjectName(QStringLiteral("NewGuestFormScreen"));
    auto *frame = GuestWidgets::frame(this, QStringLiteral("Add Guest Register"), {}, [this] { loadAvailableRooms(); });
    // The bar in the primary colour alone.
    Tokens::Accent bar = H::accent;
    bar.bright = bar.strong;
    frame->setAccent(bar);
    m_stack = GuestWidgets::loadingStack();

    // The title and the fields straight on the page.
    ScrollingColumn column = ScrollingColumn::make(900);
    auto *title = new QLabel(QStringLiteral("Primary Guest Information"));
    title->setObjectName(QStringLiteral("sectionTitle"));
    Theme::setText(title, Tokens::Type::titleSmall, H::primary);
    column.layout->addWidget(title);
    GuestEntryForm::Setup setup;
    setup.stacked = true;
    setup.tapOpensPickers = true;
    m_form = new GuestEntryForm(setup);
    m_form->setObjectName(QStringLiteral("guestForm"));
    column.layout->addWidget(m_form);
    connect(m_form, &GuestEntryForm::notice, this, [this](const QString &text, bool error) {
        error ? RecordSession::showError(this, text) : RecordSession::showSuccess(this, text);
    });

    auto *reset = new QPushButton(QStringLiteral("Reset Form"));
    reset->setObjectName(QStringLiteral("resetForm"));
    reset->setMinimumHeight(50);
    GuestWidgets::paintButton(reset, Tokens::mutedText); // grey, white words
    connect(reset, &QPushButton::clicked, this, [this] { resetForm(); });
    m_submit = new QPushButton(QStringLiteral("Submit Guest Information"));
    m_submit->setObjectName(QStringLiteral("submitGuest"));
    m_submit->setMinimumHeight(50);
    GuestWidgets::paintButton(m_submit, H::primary);
    connect(m_submit, &QPushButton::clicked, this, [this] { submitCustomerForm(); });
    m_submitRing = new ButtonRing(m_submit, 20, Qt::white, ButtonRing::Place::Middle);
    m_submitRing->setObjectName(QStringLiteral("submitRing"));
    auto *barRing = new Spinner(20);
    barRing->setObjectName(QStringLiteral("barRing"));
    barRing->setColors(Qt::white, Qt::transparent, 2);
    barRing->hide();
    frame->header()->addTrailing(barRing);
    m_barRing = barRing;
    m_unanswered = new UnansweredSend(UnansweredSend::wordsFor(QStringLiteral("guest"), QStringLiteral("the guests' records")), this);
    column.layout->addWidget(reset);
    column.layout->addWidget(m_submit);
    column.layout->addWidget(m_unanswered->note()); // under the button pressed
    column.layout->addStretch();
    m_stack->addWidget(column.scroll);
    frame->setBody(m_stack);
}

bool NewGuestFormScreen::isLoadingRooms() const { return m_stack->currentIndex() == 0; }

QCoro::Task<> NewGuestFormScreen::loadAvailableRooms()
{
    QPointer<NewGuestFormScreen> self(this);
    m_stack->setCurrentIndex(0);
    const auto identity = co_await RecordSession::orLoseSession(this, QStringLiteral("Session expired. Please login again."));
    if (!self || !identity)
        co_return;
    const QString email = m_userEmail.isEmpty() ? identity->email : m_userEmail;
    const CallInput input{{QStringLiteral("user_email"), email}};
    CallOptions listOptions;
    listOptions.slot = QStringLiteral("rooms");
    const auto outcome = co_await m_calls.run(GuestCalls::availableRooms, input, listOptions);
    if (outcome.dropped)
        co_return;
    if (outcome) {
        QStringList rooms;
        for (const QJsonValue &v : outcome.value->value(QStringLiteral("rooms")).toArray())
            rooms.append(v.toString());
        m_form->setAvailableRooms(rooms);
    }
    // A failed list leaves the rows without choices; the notice said why.
    m_stack->setCurrentIndex(1);
}

void NewGuestFormScreen::setSubmitting(bool submitting)
{
    m_submitting = submitting;
    // Disabled, the pressed button would hand its focus to another field and
    // the page scroll there: the page holds the focus meanwhile.
    if (submitting && m_submit->hasFocus())
        setFocus(Qt::OtherFocusReason);
    m_barRing->setVisible(submitting);
    // The ring in place of the button's words.
    m_submit->setText(submitting ? QString() : QStringLiteral("Submit Guest Information"));
    m_submitRing->setRunning(submitting);
    m_submit->setEnabled(!submitting);
}

void NewGuestFormScreen::resetForm()
{
    m_unanswered->setUnanswered(false);
    m_form->reset();
    RecordSession::showSuccess(this, QStringLiteral("Form has been reset"));
}

QCoro::Task<> NewGuestFormScreen::submitCustomerForm()
{
    QPointer<NewGuestFormScreen> self(this);
    if (m_submitting || m_calls.isBusy(QStringLiteral("checkIn")))
        co_return;
    if (const auto problem = m_form->problem()) {
        RecordSession::showError(this, *problem);
        co_return;
    }
    const auto identity = co_await RecordSession::orLoseSession(this, QStringLiteral("Session expired. Please login again."));
    if (!self || !identity)
        co_return;
    const bool go = co_await m_unanswered->mayGo(this);
    if (!self || !go)
        co_return;
    const QString email = m_userEmail.isEmpty() ? identity->email : m_userEmail;
    const auto watch = m_calls.watch();
    setSubmitting(true); // one submission, from reading the documents to the answer
    auto built = co_await m_form->input(email);
    if (!self)
        co_return;
    if (!watch) {
        setSubmitting(false);
        co_return;
    }
    if (const QString *why = std::get_if<QString>(&built)) {
        setSubmitting(false);
        RecordSession::showError(this, *why);
        co_return;
    }
    CallOptions options;
    options.slot = QStringLiteral("checkIn");
    options.busy = {m_submit};
    options.texts = GuestCalls::checkInTexts(QStringLiteral("Error adding guest: "));
    const auto outcome = co_await m_calls.run(GuestCalls::checkIn, std::get<CallInput>(std::move(built)), options);
    if (!self)
        co_return;
    setSubmitting(false);
    if (outcome.dropped)
        co_return;
    m_unanswered->sent(outcome.failure);
    if (!outcome)
        co_return;
    RecordSession::showSuccess(this, QStringLiteral("Guest added successfully!"));
    resetForm(); // says so after the first notice
    if (auto *nav = Navigator::of(this))
        nav->pop();
}

#include "moc_new_guest_form_screen.cpp"
