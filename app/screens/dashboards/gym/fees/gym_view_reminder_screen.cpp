#include "gym_view_reminder_screen.h"

#include "core/clock.h"
#include "core/json_read.h"
#include "documents/fee_reminders.h"
#include "documents/money_text.h"
#include "gym_fee_calls.h"
#include "ui/fees/fee_cards.h"
#include "ui/forms/form_fields.h"
#include "ui/forms/form_page.h"
#include "ui/icons.h"
#include "ui/navigator.h"
#include "ui/records/record_session.h"
#include "ui/snack_bar.h"
#include "ui/theme.h"
#include "ui/tokens.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStackedWidget>

namespace {
QString text(const QJsonObject &o, const char *key, const char *fallback = "")
{
    return JsonRead::text(o, QString::fromLatin1(key), QString::fromLatin1(fallback));
}

std::optional<QDate> dueDay(const QString &value)
{
    const QString t = value.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1String("0000")) || t.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0)
        return std::nullopt;
    return FeeReminders::readDate(t);
}

RecordField editField(const char *key, RecordFieldKind kind, const char *label)
{
    RecordField f;
    f.key = QString::fromLatin1(key);
    f.kind = kind;
    return f.as(QString::fromUtf8(label), 99, true);
}
} // namespace

GymViewReminderScreen::GymViewReminderScreen(QWidget *parent) : QWidget(parent), m_calls(this, GymFeeCalls::reminderRecordTexts())
{
    setObjectName(QStringLiteral("GymViewReminderScreen"));
    auto *frame = FormPageFrame::fill(this, QStringLiteral("View Gym Reminders"), MaterialIcon(0xe7f4));
    connect(frame, &FormPageFrame::backRequested, this, [this] {
        if (auto *nav = Navigator::of(this))
            nav->pop();
    });
    connect(frame, &FormPageFrame::firstShown, this, [this] { loadReminders(); });
    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(16, 16, 16, 16);
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("search"));
    m_search->setPlaceholderText(QStringLiteral("Search by name, phone, father's name or email"));
    m_search->setClearButtonEnabled(true);
    m_search->setMaximumWidth(520);
    connect(m_search, &QLineEdit::textChanged, this, &GymViewReminderScreen::setSearch);
    layout->addWidget(m_search);
    m_count = new QLabel;
    m_count->setObjectName(QStringLiteral("count"));
    Theme::setText(m_count, Tokens::Type::bodySmall, Tokens::mutedText);
    layout->addWidget(m_count);
    m_stack = new QStackedWidget;
    m_list = new FeeCards::List;
    m_list->setObjectName(QStringLiteral("reminderRecords"));
    m_empty = new QLabel;
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setTextFormat(Qt::PlainText);
    Theme::setText(m_empty, Tokens::Type::body, Tokens::mutedText);
    m_stack->addWidget(m_list);
    m_stack->addWidget(m_empty);
    layout->addWidget(m_stack, 1);
    m_editButton = new QPushButton(QStringLiteral("Edit"));
    m_editButton->setObjectName(QStringLiteral("edit"));
    Theme::setStyleRole(m_editButton, QStringLiteral("outlineButton"));
    m_editButton->setMinimumHeight(40);
    m_editButton->setIcon(Icons::icon(MaterialIcon(0xe3c9), Tokens::Fees::warning, 18));
    layout->addWidget(m_editButton);
    connect(m_editButton, &QPushButton::clicked, this, [this] {
        if (const std::optional<QJsonObject> r = m_list->current())
            openEditModal(*r);
    });
    connect(m_list, &QListView::doubleClicked, this, [this](const QModelIndex &index) { openEditModal(FeeCards::recordAt(index)); });
    frame->setBody(body);
    showRecords();
}

QString GymViewReminderScreen::safeDate(const QString &value)
{
    const std::optional<QDate> d = dueDay(value);
    return d ? QLocale(QLocale::English).toString(*d, QStringLiteral("d MMM yyyy")) : QStringLiteral("N/A");
}

QString GymViewReminderScreen::statusChip(const QJsonObject &r, QDate today)
{
    if (MoneyText::paiseOr0(r.value(QStringLiteral("remaining_balance"))) <= 0)
        return {};
    const std::optional<QDate> due = dueDay(text(r, "due_date"));
    if (!due)
        return {};
    const qint64 days = today.daysTo(*due);
    if (days < 0)
        return QStringLiteral("Overdue");
    if (days == 0)
        return QStringLiteral("Due today");
    return days > 5 ? QStringLiteral("Upcoming") : QStringLiteral("Due in %1 d").arg(days);
}

bool GymViewReminderScreen::matches(const QJsonObject &r, const QString &query)
{
    const QString q = query.trimmed().toLower();
    if (q.isEmpty())
        return true;
    for (const char *key : {"member_name", "contact", "father_name", "email"})
        if (r.contains(QLatin1String(key)) && text(r, key).toLower().contains(q))
            return true;
    return false;
}

QList<QJsonObject> GymViewReminderScreen::filtered() const
{
    QList<QJsonObject> out;
    for (const QJsonObject &r : m_reminders)
        if (matches(r, m_query))
            out.append(r);
    return out;
}

void GymViewReminderScreen::setSearch(const QString &query)
{
    m_query = query;
    if (m_search->text() != query)
        m_search->setText(query);
    showRecords();
}

QString GymViewReminderScreen::countText() const
{
    const qsizetype n = m_reminders.size();
    if (!m_query.trimmed().isEmpty())
        return QStringLiteral("Showing %1 of %2 reminders").arg(filtered().size()).arg(n);
    return QStringLiteral("%1 reminder%2").arg(n).arg(n == 1 ? QString() : QStringLiteral("s"));
}

void GymViewReminderScreen::showRecords()
{
    const QDate today = Clock::now().date();
    auto *model = m_list->cards();
    model->clear();
    const QList<QJsonObject> shown = filtered();
    for (const QJsonObject &r : shown) {
        FeeCards::Card card;
        card.title = text(r, "member_name", "N/A");
        card.amount = QStringLiteral("₹") + text(r, "remaining_balance", "0.00");
        card.amountColor = Tokens::error;
        card.chip = statusChip(r, today);
        card.chipColor = card.chip == QLatin1String("Overdue") ? Tokens::error
                         : card.chip == QLatin1String("Upcoming") ? Tokens::success
                                                                 : Tokens::Fees::warning;
        card.lines = {QStringLiteral("Membership Fee: ₹") + text(r, "membership_fee", "0.00") + QStringLiteral("   Remaining Balance: ₹")
                          + text(r, "remaining_balance", "0.00"),
                      QStringLiteral("Contact: ") + text(r, "contact", "N/A") + QStringLiteral("   Father's Name: ") + text(r, "father_name", "N/A"),
                      QStringLiteral("Email: ") + text(r, "email", "N/A"),
                      QStringLiteral("Due Date: ") + safeDate(text(r, "due_date")) + QStringLiteral("   Reminder Date: ")
                          + safeDate(text(r, "reminder_date")),
                      QStringLiteral("Last Updated: ") + safeDate(text(r, "lest_update"))};
        model->appendRow(FeeCards::item(r, card));
    }
    m_search->setVisible(!m_reminders.isEmpty());
    m_count->setVisible(!m_reminders.isEmpty());
    m_count->setText(countText());
    m_empty->setText(m_reminders.isEmpty() ? QStringLiteral("No gym reminders found.")
                                           : QStringLiteral("No reminders match \"%1\"").arg(m_query.trimmed()));
    m_stack->setCurrentWidget(shown.isEmpty() && !m_loading ? static_cast<QWidget *>(m_empty) : m_list);
    m_editButton->setEnabled(!shown.isEmpty());
}

QCoro::Task<> GymViewReminderScreen::loadReminders()
{
    const std::optional<RecordSession::Identity> who =
        co_await RecordSession::orLoseSession(this, QStringLiteral("User not found. Please login again."));
    if (!who)
        co_return;
    m_userId = who->userId;
    CallOptions options;
    options.slot = QStringLiteral("load");
    const CallInput input{{QStringLiteral("action"), QStringLiteral("get")}, {QStringLiteral("user_id"), m_userId}};
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(GymFeeCalls::reminderRecords, input, options);
    if (outcome.dropped)
        co_return;
    m_loading = false;
    if (outcome) {
        m_reminders.clear();
        for (const QJsonValue &v : outcome.value->value(QStringLiteral("reminders")).toArray())
            if (v.isObject())
                m_reminders.append(v.toObject());
    }
    showRecords();
}

void GymViewReminderScreen::openEditModal(const QJsonObject &record)
{
    if (m_edit)
        m_edit->finish();
    m_editing = record;
    auto *popup = new FeePopup(this, QStringLiteral("Edit Gym Reminder"));
    popup->setObjectName(QStringLiteral("editReminder"));
    m_edit = popup;
    popup->addText(QStringLiteral("Member: ") + text(record, "member_name", "N/A"), true);
    popup->addText(QStringLiteral("Contact: ") + text(record, "contact", "N/A") + QStringLiteral("\nFather's Name: ")
                   + text(record, "father_name", "N/A") + QStringLiteral("\nEmail: ") + text(record, "email", "N/A"));
    auto *form = new FormGrid;
    RecordField due = editField("due_date", RecordFieldKind::Date, "Due Date");
    due.between(RecordDay::on(2000, 1, 1), RecordDay::on(2100, 1, 1));
    FormFields::addAll(form, {editField("membership_fee", RecordFieldKind::Money, "Membership Fee (₹)"),
                              editField("remaining_balance", RecordFieldKind::Money, "Remaining Balance (₹)"), due});
    form->setValue(QStringLiteral("membership_fee"), text(record, "membership_fee"));
    form->setValue(QStringLiteral("remaining_balance"), text(record, "remaining_balance"));
    if (const std::optional<QDate> d = dueDay(text(record, "due_date")))
        form->setValue(QStringLiteral("due_date"), FormText::date(*d));
    popup->body()->addWidget(form);
    m_form = form;
    popup->addButton(QStringLiteral("Cancel"), {});
    m_update = popup->addButton(QStringLiteral("Update Reminder"), [this] { updateReminder(); }, true, false);
    m_update->setObjectName(QStringLiteral("updateReminder"));
    m_update->setIcon(Icons::icon(MaterialIcon(0xe161), Qt::white, 18));
    popup->present();
}

QCoro::Task<> GymViewReminderScreen::updateReminder()
{
    QPointer<FeePopup> modal = m_edit;
    if (!modal || !m_form || m_calls.isBusy(QStringLiteral("update")))
        co_return;
    const QString id = text(m_editing, "id");
    const QString fee = m_form->value(QStringLiteral("membership_fee")).trimmed();
    const QString balance = m_form->value(QStringLiteral("remaining_balance")).trimmed();
    const std::optional<QDate> due = dueDay(m_form->value(QStringLiteral("due_date")));
    if (id.isEmpty()) {
        RecordSession::showError(this, QStringLiteral("Reminder ID is missing. Cannot update."));
        co_return;
    }
    if (!due) {
        RecordSession::showError(this, QStringLiteral("Please select a valid due date."));
        co_return;
    }
    // What is sent is checked first: amounts of 0 or more, as numbers.
    for (const QString &amount : {fee, balance}) {
        const std::optional<qint64> paise = MoneyText::readPaise(amount);
        if (!paise || *paise < 0) {
            RecordSession::showError(this, QStringLiteral("Please enter the fee and balance as amounts of 0 or more."));
            co_return;
        }
    }
    const CallInput input{{QStringLiteral("action"), QStringLiteral("update")},
                          {QStringLiteral("user_id"), m_userId},
                          {QStringLiteral("reminder_id"), id},
                          {QStringLiteral("membership_fee"), fee},
                          {QStringLiteral("remaining_balance"), balance},
                          {QStringLiteral("due_date"), due->toString(Qt::ISODate)}};
    FailureTexts texts = GymFeeCalls::reminderRecordTexts();
    texts.refusedPrefix = QStringLiteral("Failed to update reminder: ");
    texts.statusFromAnswer = true;
    texts.sayErrorsAs(QStringLiteral("Error updating reminder: "));
    CallOptions options;
    options.slot = QStringLiteral("update");
    options.texts = texts;
    options.busy = {m_update};
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(GymFeeCalls::reminderRecords, input, options);
    if (outcome.dropped || !outcome)
        co_return;
    SnackBar::show(this, QStringLiteral("Gym reminder updated successfully!"), {SnackBar::successColor, 3000});
    // Only the dialog this save belongs to closes.
    if (modal)
        modal->finish();
    loadReminders();
}

#include "moc_gym_view_reminder_screen.cpp"
