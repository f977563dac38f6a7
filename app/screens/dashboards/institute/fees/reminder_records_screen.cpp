/*
 * Holds the fee reminder records of one user in memory and draws the whole page from them.
 * loadReminders fetches the list into m_reminders and keeps the user id that updateReminder later
 * sends, so a load has to come before a save. Search text and status filter change m_query and
 * m_filter and end in showRecords, which rebuilds counts, chips and cards without a call. A chosen
 * card opens the edit dialog, whose fields and error labels are kept by JSON key; updateReminder
 * checks them, sends them, closes that dialog and loads the list again.
 */
#include "reminder_records_screen.h"

#include "core/clock.h"
#include "core/json_read.h"
#include "documents/fee_reminders.h"
#include "documents/money_text.h"
#include "fee_calls.h"
#include "ui/fees/fee_cards.h"
#include "ui/fees/fee_popup.h"
#include "ui/forms/form_page.h"
#include "ui/icons.h"
#include "ui/navigator.h"
#include "ui/records/record_session.h"
#include "ui/snack_bar.h"
#include "ui/theme.h"
#include "ui/tokens.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStackedWidget>
#include <cmath>

namespace {
QString text(const QJsonObject &o, const char *key) { return JsonRead::text(o, QString::fromLatin1(key)); }
const QColor &kDone = Tokens::Fees::done;
const QColor &kOpen = Tokens::Fees::open;
const QStringList kEditKeys{"days_before", "due_date", "fee_amount", "remaining_balance", "notes"};
} // namespace

// Builds the page and ends with a showRecords, so counts, chip labels and the empty text stand
// before the first answer arrives. m_calls gets its failure texts here; updateReminder replaces
// some of them for its own call.
ViewRemindersScreen::ViewRemindersScreen(QWidget *parent) : QWidget(parent), m_calls(this, FeeCalls::reminderRecordTexts())
{
    setObjectName(QStringLiteral("ViewRemindersScreen"));
    auto *frame = FormPageFrame::fill(this, QStringLiteral("Fee Reminders"), MaterialIcon(0xe7f7));
    connect(frame, &FormPageFrame::backRequested, this, [this] {
        if (auto *nav = Navigator::of(this))
            nav->pop();
    });
    // The first load waits for the frame to be shown instead of starting in the constructor. The
    // returned task is let go: a QCoro task starts at once and runs on without its handle.
    connect(frame, &FormPageFrame::firstShown, this, [this] { loadReminders(); });
    m_subtitle = new QLabel;
    frame->header()->addRow(m_subtitle);
    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(16, 16, 16, 16);
    auto *top = new QHBoxLayout;
    m_stats = new QLabel;
    m_stats->setObjectName(QStringLiteral("stats"));
    Theme::setText(m_stats, Tokens::Type::label, Tokens::text);
    m_refresh = new QPushButton(QStringLiteral("Refresh"));
    m_refresh->setObjectName(QStringLiteral("refresh"));
    Theme::setStyleRole(m_refresh, QStringLiteral("outlineButton"));
    m_refresh->setMinimumHeight(36);
    m_refresh->setIcon(Icons::icon(Icons::refresh, Tokens::textStrong, 18));
    connect(m_refresh, &QPushButton::clicked, this, [this] { loadReminders(); });
    top->addWidget(m_stats, 1);
    top->addWidget(m_refresh);
    layout->addLayout(top);
    auto *toolbar = new QHBoxLayout;
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("search"));
    m_search->setPlaceholderText(QStringLiteral("Search by student, roll no or course"));
    m_search->setClearButtonEnabled(true);
    // Filtering works on the records in memory, so it can run at each keystroke. setSearch writes
    // into this field and so comes through here too.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &t) {
        m_query = t;
        showRecords();
    });
    toolbar->addWidget(m_search, 1);
    // A chip's object name is its filter value, which showRecords compares with m_filter. The
    // order all, pending, completed must match the label list there, since labels are given out by
    // index.
    for (const QString &value : {QStringLiteral("all"), QStringLiteral("pending"), QStringLiteral("completed")}) {
        auto *chip = new QPushButton;
        chip->setObjectName(value);
        chip->setCheckable(true);
        Theme::setStyleRole(chip, QStringLiteral("outlineButton"));
        chip->setMinimumHeight(34);
        connect(chip, &QPushButton::clicked, this, [this, value] { setFilter(value); });
        toolbar->addWidget(chip);
        m_chips << chip;
    }
    layout->addLayout(toolbar);
    m_stack = new QStackedWidget;
    m_list = new FeeCards::List;
    m_list->setObjectName(QStringLiteral("records"));
    // Both signals are needed: activated covers the keyboard, clicked the platforms where one
    // click does not activate. Where a click sends both, the second openEditModal finds the dialog
    // open and returns.
    connect(m_list, &QListView::activated, this, [this](const QModelIndex &i) { openEditModal(FeeCards::recordAt(i)); });
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex &i) { openEditModal(FeeCards::recordAt(i)); });
    m_empty = new QLabel;
    m_empty->setAlignment(Qt::AlignCenter);
    Theme::setText(m_empty, Tokens::Type::body, Tokens::mutedText);
    m_stack->addWidget(m_list);
    m_stack->addWidget(m_empty);
    layout->addWidget(m_stack, 1);
    frame->setBody(body);
    showRecords();
}

// The whole trimmed text is compared, so " COMPLETED " counts as done while "not completed" does
// not, although it contains the word.
bool ViewRemindersScreen::isCompleted(const QJsonObject &r)
{
    return text(r, "course_fee_completed").trimmed().compare(QLatin1String("completed"), Qt::CaseInsensitive) == 0;
}

// A completed record is not overdue whatever its date, and neither is one whose due date cannot be
// read. The comparison is strict: a reminder due on 5 March becomes overdue on 6 March.
bool ViewRemindersScreen::isOverdue(const QJsonObject &r, QDate today)
{
    if (isCompleted(r))
        return false;
    const std::optional<QDate> due = FeeReminders::readDate(text(r, "due_date"));
    return due && *due < today;
}

// The amount goes through whole paise, and a value that cannot be read counts as 0.
QString ViewRemindersScreen::formatMoney(const QJsonValue &value)
{
    MoneyText::Style s = MoneyText::indian();
    s.dropZeroPaise = true;
    return MoneyText::format(MoneyText::paiseOr0(value), s);
}

// An empty date becomes a dash and text that is no date is shown as stored, so odd data stays
// visible. The English locale keeps month names independent of the device: 5 March 2024 reads "5
// Mar 2024".
QString ViewRemindersScreen::formatDate(const QString &t)
{
    if (t.trimmed().isEmpty())
        return QStringLiteral("—");
    const std::optional<QDate> d = FeeReminders::readDate(t);
    return d ? QLocale(QLocale::English).toString(*d, QStringLiteral("d MMM yyyy")) : t;
}

// Returns the first problem found, or an empty string for a usable number. With integer set,
// "12.5" fails the conversion and asks for a whole number; "1,000" fails either way, as QString's
// conversions take no group separators. Zero is allowed.
QString ViewRemindersScreen::numberProblem(const QString &raw, bool integer)
{
    const QString t = raw.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Required");
    bool ok = false;
    double v = 0;
    if (integer)
        v = double(t.toLongLong(&ok));
    else
        v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return integer ? QStringLiteral("Enter a whole number") : QStringLiteral("Enter a valid number");
    if (v < 0)
        return QStringLiteral("Cannot be negative");
    return {};
}

// A record must pass both the status filter and the search, and the order of m_reminders is kept.
// A filter value other than "pending" or "completed" lets every status through.
QList<QJsonObject> ViewRemindersScreen::filtered() const
{
    const QString q = m_query.trimmed().toLower();
    QList<QJsonObject> out;
    for (const QJsonObject &r : m_reminders) {
        const bool done = isCompleted(r);
        if ((m_filter == QLatin1String("pending") && done) || (m_filter == QLatin1String("completed") && !done))
            continue;
        // The query matches as a part of the name, the roll number or the course, with both sides
        // in lower case.
        if (!q.isEmpty() && !text(r, "name").toLower().contains(q) && !text(r, "roll_number").toLower().contains(q)
            && !text(r, "course_name").toLower().contains(q))
            continue;
        out.append(r);
    }
    return out;
}

void ViewRemindersScreen::setSearch(const QString &query) { m_search->setText(query); }

// The value is not checked; one that matches no chip leaves all chips unchecked.
void ViewRemindersScreen::setFilter(const QString &filter)
{
    m_filter = filter;
    showRecords();
}

// Counts over all records, not the filtered ones, so the figures stay put while the user searches.
// The order is total, pending, completed, balance due, and showRecords reads it by index. Balances
// of completed records are left out: open ones of ₹500 and ₹200 beside a completed one of ₹300
// give 3, 2, 1 and ₹700.
QStringList ViewRemindersScreen::stats() const
{
    qsizetype done = 0;
    qint64 due = 0;
    for (const QJsonObject &r : m_reminders) {
        if (isCompleted(r))
            ++done;
        else
            due += MoneyText::paiseOr0(r.value(QStringLiteral("remaining_balance")));
    }
    MoneyText::Style s = MoneyText::indian();
    s.dropZeroPaise = true;
    return {QString::number(m_reminders.size()), QString::number(m_reminders.size() - done), QString::number(done),
            MoneyText::format(due, s)};
}

// Redraws everything that depends on m_reminders, m_query, m_filter or m_loading; whoever changes
// one of them must call it afterwards.
void ViewRemindersScreen::showRecords()
{
    const QStringList s = stats();
    const qsizetype n = m_reminders.size();
    m_subtitle->setText(m_loading ? QStringLiteral("Loading reminders…")
                                  : QStringLiteral("%1 reminder%2").arg(n).arg(n == 1 ? QString() : QStringLiteral("s")));
    m_refresh->setEnabled(!m_loading);
    m_stats->setText(QStringLiteral("Total Reminders: %1    Pending: %2    Completed: %3    Balance Due: %4").arg(s[0], s[1], s[2], s[3]));
    const QStringList labels{QStringLiteral("All (%1)").arg(s[0]), QStringLiteral("Pending (%1)").arg(s[1]),
                             QStringLiteral("Completed (%1)").arg(s[2])};
    for (int i = 0; i < m_chips.size(); ++i) {
        m_chips[i]->setText(labels[i]);
        // A click has already toggled the checkable chip. Setting the state from m_filter puts
        // that right, so a click on the active chip leaves it checked.
        m_chips[i]->setChecked(m_chips[i]->objectName() == m_filter);
    }
    // Taken once, so all cards are judged against the same day even if midnight passes during the
    // loop.
    const QDate today = Clock::now().date();
    auto *model = m_list->cards();
    model->clear();
    for (const QJsonObject &r : filtered()) {
        const bool done = isCompleted(r);
        const qint64 balance = MoneyText::paiseOr0(r.value(QStringLiteral("remaining_balance")));
        FeeCards::Card card;
        card.title = JsonRead::text(r, QStringLiteral("name"), QStringLiteral("Unknown Student"));
        // formatMoney expects rupees, so the paise total is divided back: 123450 becomes 1234.5
        // and shows as ₹1,234.50.
        card.amount = formatMoney(double(FeeReminders::totalPaise(r)) / 100.0);
        card.amountColor = kOpen;
        card.chip = done ? QStringLiteral("Completed") : QStringLiteral("Pending");
        card.chipColor = done ? kDone : kOpen;
        // "Last Updated" appears only for a record that has a non-null update_date; without that
        // test formatDate would print a dash for records not yet updated.
        card.lines = {QStringLiteral("Roll No: ") + JsonRead::text(r, QStringLiteral("roll_number"), QStringLiteral("N/A"))
                          + QStringLiteral("   Course: ") + JsonRead::text(r, QStringLiteral("course_name"), QStringLiteral("N/A")),
                      QStringLiteral("Fee Amount: ") + formatMoney(r.value(QStringLiteral("fee_amount")))
                          + QStringLiteral("   Remaining Balance: ") + formatMoney(r.value(QStringLiteral("remaining_balance"))),
                      QStringLiteral("Due Date: ") + formatDate(text(r, "due_date"))
                          + (r.contains(QStringLiteral("update_date")) && !r.value(QStringLiteral("update_date")).isNull()
                                 ? QStringLiteral("   Last Updated: ") + formatDate(text(r, "update_date"))
                                 : QString())};
        if (isOverdue(r, today)) {
            card.note = QStringLiteral("Overdue");
            card.noteColor = kOpen;
        }
        // The edge follows the money as well as the status: a pending record with no balance left
        // gets the done colour while its chip still says Pending.
        card.edge = balance > 0 && !done ? kOpen : kDone;
        // The record travels with its item, which is how a click can hand it to openEditModal
        // through recordAt.
        model->appendRow(FeeCards::item(r, card));
    }
    // While a load runs, the list stays in front even without rows, so "No fee reminders found"
    // does not flash up before the answer.
    const bool none = model->rowCount() == 0 && !m_loading;
    // An empty m_reminders means there is nothing to show at all; otherwise the search or the
    // filter has hidden the records.
    m_empty->setText(m_reminders.isEmpty() ? QStringLiteral("No fee reminders found\nReminders you create will show up here.")
                                           : QStringLiteral("No matching reminders\nTry a different search or filter."));
    m_stack->setCurrentWidget(none ? static_cast<QWidget *>(m_empty) : m_list);
}

// Fetches the records anew. Without an identity it ends before any state has changed.
QCoro::Task<> ViewRemindersScreen::loadReminders()
{
    const std::optional<RecordSession::Identity> who =
        co_await RecordSession::orLoseSession(this, QStringLiteral("User session expired. Please login again."));
    if (!who)
        co_return;
    m_userId = who->userId;
    m_loading = true;
    // Shows the loading text and switches Refresh off. The former cards stay visible, as
    // m_reminders is not cleared yet.
    showRecords();
    CallOptions options;
    options.slot = QStringLiteral("load");
    options.busy = {m_refresh};
    const CallInput input{{QStringLiteral("action"), QStringLiteral("get_reminders")}, {QStringLiteral("user_id"), m_userId}};
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(FeeCalls::reminderRecords, input, options);
    if (outcome.dropped)
        co_return;
    m_loading = false;
    // The list is replaced only by a successful answer, so a failed reload keeps the records shown
    // before. Array entries that are not objects are skipped.
    if (outcome) {
        m_reminders.clear();
        for (const QJsonValue &v : outcome.value->value(QStringLiteral("reminders")).toArray())
            if (v.isObject())
                m_reminders.append(v.toObject());
    }
    showRecords();
}

// Gives null for an unknown key and also once the dialog has closed, because its finished handler
// empties the map.
QLineEdit *ViewRemindersScreen::editField(const QString &key) const { return m_editFields.value(key); }

// Opens the edit dialog for a copy of the record, one dialog at a time. The copy in m_editing
// supplies the id that updateReminder sends.
void ViewRemindersScreen::openEditModal(const QJsonObject &record)
{
    if (m_edit)
        return;
    m_editing = record;
    const QString stored = text(record, "course_fee_completed");
    // The stored status is kept word for word until the user picks another, so saving other fields
    // does not rewrite it. A record without one counts as not completed.
    m_editStatus = stored.isEmpty() ? QStringLiteral("not completed") : stored;
    auto *popup = new FeePopup(this, QStringLiteral("Edit Fee Reminder"));
    popup->setObjectName(QStringLiteral("editReminder"));
    m_edit = popup;
    popup->addText(JsonRead::text(record, QStringLiteral("name")), true);
    popup->addText(QStringLiteral("Roll No: ") + JsonRead::text(record, QStringLiteral("roll_number"), QStringLiteral("N/A"))
                   + QStringLiteral("  •  Course: ") + JsonRead::text(record, QStringLiteral("course_name"), QStringLiteral("N/A")));
    auto *grid = new QGridLayout;
    const QList<QPair<QString, QString>> fields{{QStringLiteral("days_before"), QStringLiteral("Remind before (days)")},
                                                {QStringLiteral("due_date"), QStringLiteral("Due Date")},
                                                {QStringLiteral("fee_amount"), QStringLiteral("Fee Amount (₹)")},
                                                {QStringLiteral("remaining_balance"), QStringLiteral("Remaining Balance (₹)")},
                                                {QStringLiteral("notes"), QStringLiteral("Notes")}};
    m_editFields.clear();
    m_editErrors.clear();
    int row = 0;
    for (const auto &[key, label] : fields) {
        auto *l = new QLabel(label);
        Theme::setText(l, Tokens::Type::label, Tokens::text);
        // A record lacking the balance starts at "0.00", which passes the required check. A
        // balance that is present but empty stays empty and has to be filled in.
        auto *edit = new QLineEdit(key == QLatin1String("remaining_balance") && !record.contains(key) ? QStringLiteral("0.00")
                                                                                                      : JsonRead::text(record, key));
        edit->setObjectName(key);
        auto *error = new QLabel;
        Theme::setText(error, Tokens::Type::small, Tokens::error);
        error->hide();
        grid->addWidget(l, row, 0);
        grid->addWidget(edit, row, 1);
        // Each field takes two grid rows, its own and one below for its error text.
        grid->addWidget(error, row + 1, 1);
        row += 2;
        m_editFields.insert(key, edit);
        m_editErrors.insert(key, error);
    }
    // The due date changes through its picker only.
    QLineEdit *due = m_editFields.value(QStringLiteral("due_date"));
    due->setReadOnly(true);
    auto *pick = new QPushButton(QStringLiteral("Pick"));
    Theme::setStyleRole(pick, QStringLiteral("dialogButton"));
    // Row 2 is the due date's row: it is the second field, and each field before it takes two
    // rows.
    grid->addWidget(pick, 2, 2);
    connect(pick, &QPushButton::clicked, popup, [this, due] {
        auto *calendar = new QCalendarWidget;
        calendar->setDateRange(QDate(2000, 1, 1), QDate(2100, 1, 1));
        const std::optional<QDate> start = FeeReminders::readDate(due->text());
        // An unreadable date, or one outside the calendar's range, opens the picker at today.
        calendar->setSelectedDate(start && *start >= QDate(2000, 1, 1) && *start <= QDate(2100, 1, 1) ? *start : Clock::now().date());
        auto *picker = new FeePopup(this, QStringLiteral("Due Date"));
        picker->body()->addWidget(calendar);
        // The picker is a popup of its own and can outlast the edit dialog, so the field is held
        // weakly and tested before it is written.
        QPointer<QLineEdit> target = due;
        picker->addButton(QStringLiteral("Cancel"), {});
        picker->addButton(QStringLiteral("OK"), [target, calendar] {
            if (target)
                target->setText(calendar->selectedDate().toString(Qt::ISODate));
        }, true);
        picker->present();
    });
    popup->body()->addLayout(grid);
    auto *status = new QComboBox;
    status->setObjectName(QStringLiteral("course_fee_completed"));
    status->addItem(QStringLiteral("Not Completed"), QStringLiteral("not completed"));
    status->addItem(QStringLiteral("Completed"), QStringLiteral("completed"));
    status->setCurrentIndex(isCompleted(record) ? 1 : 0);
    // activated comes from the user's choice and not from setCurrentIndex, so preselecting an
    // entry leaves m_editStatus as stored.
    connect(status, &QComboBox::activated, popup, [this, status](int) { m_editStatus = status->currentData().toString(); });
    auto *statusLabel = new QLabel(QStringLiteral("Course Fee Status"));
    Theme::setText(statusLabel, Tokens::Type::label, Tokens::text);
    popup->body()->addWidget(statusLabel);
    popup->body()->addWidget(status);
    popup->addButton(QStringLiteral("Cancel"), {});
    // updateReminder closes the dialog itself after a successful save; invalid input or a failed
    // call leaves it open with what was typed.
    m_update = popup->addButton(QStringLiteral("Update Reminder"), [this] { updateReminder(); }, true, false);
    m_update->setObjectName(QStringLiteral("updateReminder"));
    connect(popup, &ModalOverlay::finished, this, [this] {
        m_editing = {};
        m_editFields.clear();
        m_editErrors.clear();
    });
    popup->present();
}

// Checks the form, sends it and reloads. The dialog is remembered before the call because m_edit
// may point to another one when the answer comes.
QCoro::Task<> ViewRemindersScreen::updateReminder()
{
    QPointer<FeePopup> modal = m_edit;
    if (!modal || m_calls.isBusy(QStringLiteral("update")))
        co_return;
    bool valid = true;
    // Runs for every field without stopping at the first problem, so all errors show together; an
    // empty problem hides the label left from an earlier try.
    const auto check = [&](const char *key, QString problem) {
        if (QLabel *error = m_editErrors.value(QString::fromLatin1(key))) {
            error->setText(problem);
            error->setVisible(!problem.isEmpty());
        }
        valid = valid && problem.isEmpty();
    };
    const auto value = [&](const char *key) {
        QLineEdit *e = m_editFields.value(QString::fromLatin1(key));
        return e ? e->text().trimmed() : QString();
    };
    // Notes are left unchecked, as they may be empty. A field missing from the map reads as empty
    // text and so fails as "Required".
    check("days_before", numberProblem(value("days_before"), true));
    check("due_date", value("due_date").isEmpty() ? QStringLiteral("Required") : QString());
    check("fee_amount", numberProblem(value("fee_amount"), false));
    check("remaining_balance", numberProblem(value("remaining_balance"), false));
    if (!valid)
        co_return;
    // The values validated now are the ones sent, whatever happens to the dialog meanwhile.
    CallInput input{{QStringLiteral("action"), QStringLiteral("update_reminder")},
                    {QStringLiteral("user_id"), m_userId},
                    {QStringLiteral("reminder_id"), JsonRead::text(m_editing, QStringLiteral("id"))},
                    {QStringLiteral("days_before"), value("days_before")},
                    {QStringLiteral("fee_amount"), value("fee_amount")},
                    {QStringLiteral("remaining_balance"), value("remaining_balance")},
                    {QStringLiteral("due_date"), value("due_date")},
                    {QStringLiteral("course_fee_completed"), m_editStatus.trimmed()},
                    {QStringLiteral("notes"), value("notes")}};
    FailureTexts texts = FeeCalls::reminderRecordTexts();
    texts.refusedPrefix = QStringLiteral("Failed to update reminder: ");
    texts.networkPrefix = QStringLiteral("Error updating reminder: ");
    texts.unreadablePrefix = QStringLiteral("Error updating reminder: ");
    CallOptions options;
    options.slot = QStringLiteral("update");
    options.texts = texts;
    options.busy = {m_update};
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(FeeCalls::updateReminder, input, options);
    if (outcome.dropped || !outcome)
        co_return;
    SnackBar::show(this, QStringLiteral("Reminder updated successfully!"), {kDone, 4000});
    // Only the edit dialog this save belongs to closes.
    if (modal)
        modal->finish();
    // The cards and counts come from a fresh load rather than from patching the local record, so
    // they show what the back end stored.
    loadReminders();
}

#include "moc_reminder_records_screen.cpp"
