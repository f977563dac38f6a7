/*
 * Loads the pending fee entries, draws them as cards and sends reminders for them by e-mail batch
 * or WhatsApp chat. loadData fills m_company, m_reminders and m_selection, and showReminders
 * redraws the whole page from the first two. Both popups are built from the same m_reminders; the
 * e-mail popup writes its ticks straight into m_selection, which sendEmailReminders reads again
 * when it runs. The result goes to showOutcome, whose Close button calls loadData and so starts
 * the cycle anew. Network calls go through m_calls in the slots "load" and "send", and the busy
 * state of "send" guards the button, the popup and the send itself.
 */
#include "fee_reminder_list_screen.h"

#include "core/app_services.h"
#include "core/clock.h"
#include "core/json_read.h"
#include "documents/money_text.h"
#include "documents/whatsapp_link.h"
#include "fee_calls.h"
#include "ui/fees/fee_cards.h"
#include "ui/fees/fee_popup.h"
#include "platform/url_launcher.h"
#include "services/user_data_store.h"
#include "ui/forms/form_page.h"
#include "ui/icons.h"
#include "ui/navigator.h"
#include "ui/records/record_session.h"
#include "ui/snack_bar.h"
#include "ui/theme.h"
#include "ui/tokens.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>

using namespace FeeReminders;

namespace {
QString text(const QJsonObject &o, const char *key) { return JsonRead::text(o, QString::fromLatin1(key)); }
// The cards, both popups and the WhatsApp text take the total from here, so an entry shows the
// same amount everywhere. It is worked out in paise and turned into a two-decimal text at the end.
QString total(const QJsonObject &e) { return MoneyText::twoDecimals(totalPaise(e)); }

// Each urgency's colour: card edge, chip and tint.
QColor urgencyColor(Urgency u)
{
    // Overdue and Urgent share one colour; the card's tint strength and the days-left chip text
    // are what tell them apart. Normal leaves the switch for the final return, so a value outside
    // the listed ones also gets a colour.
    switch (u) {
    case Urgency::Overdue:
    case Urgency::Urgent: return Tokens::Fees::urgent;
    case Urgency::Warning: return Tokens::Fees::warning;
    case Urgency::Normal: break;
    }
    return Tokens::Fees::normal;
}
const QColor &kLock = Tokens::Fees::warning;
const QString kFallbackCompany = QStringLiteral("Your Institution");
} // namespace

FeesReminderListScreen::FeesReminderListScreen(QWidget *parent) : QWidget(parent), m_calls(this, FeeCalls::reminderListTexts())
{
    setObjectName(QStringLiteral("FeesReminderListScreen"));
    auto *frame = FormPageFrame::fill(this, QStringLiteral("Fee Reminders List"), MaterialIcon(0xe8b0));
    frame->header()->setBackText(QStringLiteral("Back To Dashboard"));
    // The navigator is looked up at the moment of the click, and without one the back button does
    // nothing.
    connect(frame, &FormPageFrame::backRequested, this, [this] {
        if (auto *nav = Navigator::of(this))
            nav->pop();
    });
    // Loading waits for the frame's first showing, so constructing the screen starts no network
    // call.
    connect(frame, &FormPageFrame::firstShown, this, [this] { loadData(); });
    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(16, 16, 16, 16);
    auto *head = new SectionCard;
    m_companyLabel = new QLabel;
    m_companyLabel->setWordWrap(true);
    Theme::setText(m_companyLabel, Tokens::Type::bodyLarge, Tokens::text);
    m_header = new QLabel;
    m_header->setObjectName(QStringLiteral("reminderHeader"));
    m_header->setWordWrap(true);
    Theme::setText(m_header, Tokens::Type::body, Tokens::mutedText);
    head->body()->addWidget(m_companyLabel);
    head->body()->addWidget(m_header);
    layout->addWidget(head);
    auto *actions = new QHBoxLayout;
    m_send = new QPushButton(QStringLiteral("Send Reminders"));
    m_send->setObjectName(QStringLiteral("sendReminders"));
    m_send->setProperty("kind", "primary");
    m_send->setIcon(Icons::icon(Icons::email, Qt::white, 18));
    m_whatsApp = new QPushButton(QStringLiteral("WhatsApp"));
    m_whatsApp->setObjectName(QStringLiteral("whatsApp"));
    Theme::setStyleRole(m_whatsApp, QStringLiteral("outlineButton"));
    m_whatsApp->setMinimumHeight(40);
    m_whatsApp->setIcon(Icons::icon(MaterialIcon(0xe0b7), Tokens::success, 18));
    actions->addWidget(m_send);
    actions->addWidget(m_whatsApp);
    layout->addLayout(actions);
    connect(m_send, &QPushButton::clicked, this, &FeesReminderListScreen::openEmailModal);
    connect(m_whatsApp, &QPushButton::clicked, this, &FeesReminderListScreen::openWhatsAppModal);
    m_stack = new QStackedWidget;
    m_list = new FeeCards::List;
    m_list->setObjectName(QStringLiteral("reminders"));
    m_empty = new QLabel(QStringLiteral("No Pending Fee Reminders\nAll students have completed their course fees."));
    m_empty->setAlignment(Qt::AlignCenter);
    Theme::setText(m_empty, Tokens::Type::body, Tokens::mutedText);
    m_stack->addWidget(m_list);
    m_stack->addWidget(m_empty);
    layout->addWidget(m_stack, 1);
    frame->setBody(body);
    // Must stay last: showReminders uses the two labels, the list, the stack and the send button
    // without null checks.
    showReminders();
}

// The day comes from Clock, as do the lock times, so that urgency, header date and locks follow
// one time source.
QDate FeesReminderListScreen::today() const { return Clock::now().date(); }

// With one entry the text reads "Showing 1 urgent reminder", with none or several "reminders". The
// date is formatted with a fixed English locale, so day and month names match the English text
// whatever the system language is.
QString FeesReminderListScreen::headerText() const
{
    const qsizetype n = m_reminders.size();
    return QStringLiteral("Showing %1 urgent reminder%2 (5 days or less / overdue)\nAs of %3")
        .arg(n)
        .arg(n == 1 ? QString() : QStringLiteral("s"))
        .arg(QLocale(QLocale::English).toString(today(), QStringLiteral("ddd, dd MMM yyyy")));
}

// Rebuilds the company block, header and all cards from the members, so it can be called after any
// change to them. It keeps nothing of the earlier cards: the model is cleared first, otherwise
// each call would append duplicates.
void FeesReminderListScreen::showReminders()
{
    QStringList company{JsonRead::text(m_company, QStringLiteral("company_name"), kFallbackCompany)};
    // Blank details are skipped so that they leave no empty lines; the pincode gets a prefix
    // because a bare number would be unclear among the others.
    for (const char *key : {"address", "pincode", "phone_number", "email"})
        if (const QString t = text(m_company, key); !t.trimmed().isEmpty())
            company << (QLatin1String(key) == QLatin1String("pincode") ? QStringLiteral("PIN: ") + t : t);
    m_companyLabel->setText(company.join(QLatin1Char('\n')));
    m_header->setText(QStringLiteral("Due Fee Reminders\n") + headerText());
    // Taken once before the loop, so every card's e-mail lock is judged against the same instant.
    const QDateTime now = Clock::now();
    auto *model = m_list->cards();
    model->clear();
    for (const QJsonObject &e : m_reminders) {
        const QString due = text(e, "due_date"), before = text(e, "before_reminder_date");
        const Urgency u = urgency(due, before, today());
        FeeCards::Card card;
        card.title = text(e, "name");
        card.amount = QStringLiteral("₹") + total(e);
        card.amountColor = Tokens::error;
        card.chip = daysLeftText(due, before, today());
        card.chipColor = urgencyColor(u);
        card.edge = urgencyColor(u);
        // The tint is the edge colour made nearly transparent: alpha 20 of 255 is about 8% for
        // overdue entries, 13 about 5% for the rest.
        card.tint = QColor(card.edge.red(), card.edge.green(), card.edge.blue(), u == Urgency::Overdue ? 20 : 13);
        card.lines = {QStringLiteral("Father's Name: ") + text(e, "father_name") + QStringLiteral("   Roll No: ") + text(e, "roll_number"),
                      QStringLiteral("Course: ") + text(e, "course_name") + QStringLiteral("   Due Date: ") + due,
                      QStringLiteral("Remaining Balance: ₹") + text(e, "remaining_balance") + QStringLiteral("   Fee Amount: ₹")
                          + text(e, "fee_amount"),
                      QStringLiteral("Email: ") + text(e, "student_email") + QStringLiteral("   Phone: ") + text(e, "student_phone")};
        if (!canSendEmail(e, now)) {
            card.note = QStringLiteral("Email locked until ") + retryText(e);
            card.noteColor = kLock;
        }
        QStandardItem *item = FeeCards::item(e, card);
        // Keeps the urgency's name on the item under a role of its own, so it can be read from the
        // model without going by colour.
        item->setData(urgencyName(u), Qt::UserRole + 50);
        model->appendRow(item);
    }
    // The "no reminders" text appears when the list is empty and no load is marked as running;
    // while m_loading is set, the empty list stands instead. The cast is needed because the two
    // branches have different pointer types, which the conditional operator can't join by itself.
    m_stack->setCurrentWidget(m_reminders.isEmpty() && !m_loading ? static_cast<QWidget *>(m_empty) : m_list);
    // A redraw can happen while a batch is being sent, and must not enable the button again before
    // that call has ended.
    m_send->setEnabled(!m_calls.isBusy(QStringLiteral("send")));
}

// Identity first, then the locally stored account details, then the call. The page is drawn before
// the call so the company block already shows while the entries are on their way. After a failed
// call m_reminders and m_selection keep their earlier contents, and the last redraw shows those
// entries again.
QCoro::Task<> FeesReminderListScreen::loadData()
{
    const std::optional<RecordSession::Identity> who =
        co_await RecordSession::orLoseSession(this, QStringLiteral("User session expired. Please login again."));
    if (!who)
        co_return;
    m_userId = who->userId;
    // The account's details first; the answer's own may complete them.
    if (const std::optional<UserData> data = UserDataStore::instance().getUserData()) {
        // A company name equal to the one a default UserData carries is stored as empty, so that
        // the default isn't taken for a name the account entered.
        m_company = {{"company_name", data->companyName == UserData().companyName ? QString() : data->companyName},
                     {"company_image_path", data->companyImagePath}, {"address", data->address}, {"pincode", data->pincode},
                     {"phone_number", data->phoneNumber}, {"email", data->email}, {"name", data->name}};
    } else {
        m_company = {{"email", who->email}};
    }
    // Set before the redraw, because showReminders reads it to choose between the list and the
    // empty text.
    m_loading = true;
    showReminders();
    CallOptions options;
    options.slot = QStringLiteral("load");
    const CallInput input{{QStringLiteral("user_id"), m_userId}};
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(FeeCalls::pendingFees, input, options);
    // A dropped outcome ends the coroutine here, before any member is read or written.
    if (outcome.dropped)
        co_return;
    m_loading = false;
    if (outcome) {
        m_reminders = pending(outcome.value->value(QStringLiteral("pending_fees")), today());
        const QJsonObject details = outcome.value->value(QStringLiteral("user_details")).toObject();
        // Merges key by key: a detail in the answer replaces the stored one, and keys the answer
        // doesn't have keep the account's value. An answer holding just "address" thus changes the
        // address and leaves the phone number alone.
        for (auto it = details.begin(); it != details.end(); ++it)
            m_company.insert(it.key(), it.value());
        // The selection is rebuilt together with the entries, so ticks made before a reload are
        // replaced by the initial ones.
        m_selection = initialSelection(m_reminders);
        if (m_reminders.isEmpty())
            SnackBar::show(this, QStringLiteral("No urgent fee reminders (5 days or less / overdue)"), {Tokens::Fees::normal, 3000});
    }
    showReminders();
}

// Works from its arguments alone, without the screen's state, which is why the day is passed in.
// Blank items in the QStringList become the empty lines between paragraphs when joined.
QString FeesReminderListScreen::whatsAppMessage(const QJsonObject &e, const QJsonObject &company, QDate day)
{
    // The fallback also covers a field that is present but empty: an empty course_name gives
    // "Course: N/A" and an empty remaining_balance gives "₹0". The address and phone lines near
    // the end don't use it and may come out blank.
    const auto orText = [&](const QJsonObject &o, const char *key, const QString &fallback) {
        const QString t = JsonRead::text(o, QString::fromLatin1(key));
        return t.isEmpty() ? fallback : t;
    };
    return QStringList{QStringLiteral("Dear ") + orText(e, "name", QStringLiteral("Student")) + QLatin1Char(','),
                       QString(),
                       QStringLiteral("This is a friendly reminder that your course fee payment is due."),
                       QString(),
                       QStringLiteral("Course: ") + orText(e, "course_name", QStringLiteral("N/A")),
                       QStringLiteral("Roll Number: ") + orText(e, "roll_number", QStringLiteral("N/A")),
                       QStringLiteral("Remaining Balance: ₹") + orText(e, "remaining_balance", QStringLiteral("0")),
                       QStringLiteral("Fee Amount: ₹") + orText(e, "fee_amount", QStringLiteral("0")),
                       QStringLiteral("Total Amount: ₹") + total(e),
                       QStringLiteral("Status: ") + daysLeftText(text(e, "due_date"), text(e, "before_reminder_date"), day),
                       QString(),
                       QStringLiteral("Please make the payment at your earliest convenience."),
                       QString(),
                       QStringLiteral("Best regards,"),
                       orText(company, "company_name", kFallbackCompany),
                       text(company, "address"),
                       QStringLiteral("Phone: ") + text(company, "phone_number")}
        .join(QLatin1Char('\n'));
}

// Returns true once the launcher reports that the link was opened. The user still has to send the
// message in WhatsApp, so true doesn't mean that it was sent.
bool FeesReminderListScreen::sendWhatsAppReminder(const QJsonObject &e)
{
    const QString phone = text(e, "student_phone").trimmed();
    // "N/A" stands for a missing number in the entries and is turned away before a link is built;
    // a phone for which chatLink gives no link ends in the same error.
    const std::optional<QUrl> link = phone == QLatin1String("N/A") ? std::nullopt
                                                                    : WhatsApp::chatLink(phone, whatsAppMessage(e, m_company, today()));
    if (!link) {
        RecordSession::showError(this, QStringLiteral("No phone number available for this student"));
        return false;
    }
    if (!AppServices::urlLauncher().open(*link)) {
        RecordSession::showError(this, QStringLiteral("Could not launch WhatsApp"));
        return false;
    }
    SnackBar::show(this, QStringLiteral("WhatsApp opened for ") + text(e, "name"), {SnackBar::successColor, 3000});
    return true;
}

void FeesReminderListScreen::openWhatsAppModal()
{
    auto *popup = new FeePopup(this, QStringLiteral("Send WhatsApp Fee Reminders"));
    popup->setObjectName(QStringLiteral("whatsAppModal"));
    popup->addText(QStringLiteral("Select students to send WhatsApp reminders:"));
    auto *grid = new QGridLayout;
    // Serves as the column counter for the headings, which all sit in grid row 0, and is set to 1
    // afterwards so the entries start below them.
    int row = 0;
    for (const QString &h : {QStringLiteral("Student"), QStringLiteral("Contact"), QStringLiteral("Total"), QStringLiteral("Due Date")}) {
        auto *l = new QLabel(h);
        Theme::setText(l, Tokens::Type::label, Tokens::text);
        grid->addWidget(l, 0, row++);
    }
    row = 1;
    for (const QJsonObject &e : std::as_const(m_reminders)) {
        grid->addWidget(new QLabel(text(e, "name")), row, 0);
        grid->addWidget(new QLabel(text(e, "student_phone")), row, 1);
        grid->addWidget(new QLabel(QStringLiteral("₹") + total(e)), row, 2);
        grid->addWidget(new QLabel(text(e, "due_date")), row, 3);
        auto *chat = new QPushButton(QStringLiteral("Chat"));
        // The names count entries from 0 although the grid rows start at 1: the first entry, in
        // row 1, gets "chat0".
        chat->setObjectName(QStringLiteral("chat%1").arg(row - 1));
        chat->setIcon(Icons::icon(MaterialIcon(0xe0b7), Tokens::success, 18));
        Theme::setStyleRole(chat, QStringLiteral("dialogButton"));
        // The entry is captured by value, so the button keeps its own data when the loop ends or a
        // reload replaces m_reminders.
        connect(chat, &QPushButton::clicked, this, [this, e] { sendWhatsAppReminder(e); });
        grid->addWidget(chat, row, 4);
        ++row;
    }
    auto *holder = new QWidget;
    holder->setLayout(grid);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(holder);
    // Allows 40 pixels per entry plus 40 for the headings, capped at 400: three entries give 160,
    // and from nine on it stays at 400 and the rest is scrolled.
    scroll->setMinimumHeight(qMin(400, 40 + int(m_reminders.size()) * 40));
    popup->body()->addWidget(scroll);
    popup->addButton(QStringLiteral("Close"), {});
    popup->present();
}

// Ticks go into m_selection as they are made, so Cancel doesn't undo them: opening the popup again
// shows them until a load replaces the selection.
void FeesReminderListScreen::openEmailModal()
{
    if (m_calls.isBusy(QStringLiteral("send")))
        return;
    const QDateTime now = Clock::now();
    const QList<QJsonObject> free = freeEntries(m_reminders, now);
    const qsizetype locked = m_reminders.size() - free.size();
    auto *popup = new FeePopup(this, QStringLiteral("Send Fee Reminder Emails"));
    popup->setObjectName(QStringLiteral("emailModal"));
    popup->addText(QStringLiteral("%1 students with pending fees").arg(m_reminders.size()));
    if (locked > 0)
        popup->addText(QStringLiteral("%1 locked student%2 can't be emailed until their retry time passes.")
                           .arg(locked)
                           .arg(locked == 1 ? QString() : QStringLiteral("s")));
    auto *all = new QCheckBox(QStringLiteral("Select all"));
    all->setObjectName(QStringLiteral("selectAll"));
    all->setEnabled(!free.isEmpty());
    popup->body()->addWidget(all);
    // Holds just the boxes whose entry has an id, since m_selection is keyed by id. An entry
    // without one still gets a row, but disabled and unticked.
    QList<QPair<QCheckBox *, qint64>> boxes;
    for (const QJsonObject &e : std::as_const(m_reminders)) {
        const bool isFree = canSendEmail(e, now);
        const std::optional<qint64> id = idOf(e);
        QString line = text(e, "name") + QStringLiteral(" — ") + JsonRead::text(e, QStringLiteral("student_email"), QStringLiteral("N/A"))
                       + QStringLiteral("  ₹") + total(e);
        line += isFree ? QStringLiteral("  Ready") : QStringLiteral("  🔒 ") + retryText(e);
        auto *box = new QCheckBox(line);
        box->setEnabled(isFree && id);
        box->setChecked(isFree && id && m_selection.value(*id, false));
        popup->body()->addWidget(box);
        if (id)
            boxes.append({box, *id});
    }
    QPushButton *send = nullptr;
    // Counts what would be sent at this moment: the time is read anew on each call, because retry
    // times can pass while the popup is open.
    const auto count = [this] { return qsizetype(chosen(m_reminders, m_selection, Clock::now()).size()); };
    const auto refresh = [this, all, count] {
        const QList<QJsonObject> freeNow = freeEntries(m_reminders, Clock::now());
        const bool allSelected = !freeNow.isEmpty() && count() == freeNow.size();
        // Without the blocker, changing "Select all" from code would run its own handler. With
        // five free students all ticked, unticking one makes the count 4 of 5, which clears
        // "Select all"; its handler would then clear the other four as well.
        const QSignalBlocker block(all);
        all->setChecked(allSelected);
    };
    popup->addButton(QStringLiteral("Cancel"), {});
    send = popup->addButton(QStringLiteral("Send Reminders"), [this] { sendEmailReminders(); }, true);
    send->setObjectName(QStringLiteral("sendBatch"));
    // Captures send by value, so it must be defined after addButton has returned the pointer. A
    // count of 3 gives "Send to 3"; 0 restores the plain text and disables the button.
    const auto label = [send, count] {
        const qsizetype n = count();
        send->setText(n > 0 ? QStringLiteral("Send to %1").arg(n) : QStringLiteral("Send Reminders"));
        send->setEnabled(n > 0);
    };
    for (const auto &[box, id] : boxes) {
        const qint64 key = id;
        // The popup is the connection's context object, so the handler, which uses the popup's
        // widgets, is disconnected when the popup is destroyed.
        connect(box, &QCheckBox::toggled, popup, [this, key, refresh, label](bool on) {
            m_selection.insert(key, on);
            refresh();
            label();
        });
    }
    // Changes the selection first and then copies it into the boxes. Their signals are blocked
    // meanwhile, so the label is worked out once at the end and not once per box.
    connect(all, &QCheckBox::toggled, popup, [this, boxes, label](bool on) {
        selectAll(m_reminders, m_selection, on, Clock::now());
        for (const auto &[box, id] : boxes) {
            const QSignalBlocker block(box);
            if (box->isEnabled())
                box->setChecked(m_selection.value(id, false));
        }
        label();
    });
    // Brings "Select all" and the button text in line with the selection the popup opens with,
    // since no toggle has run yet.
    refresh();
    label();
    popup->present();
}

// Sends one batch for the ticked, unlocked students. The busy check and the choice are made again
// here, because the popup may have stood open for a while and the method can also be called
// directly.
QCoro::Task<> FeesReminderListScreen::sendEmailReminders()
{
    if (m_calls.isBusy(QStringLiteral("send")))
        co_return;
    const QList<QJsonObject> picked = chosen(m_reminders, m_selection, Clock::now());
    if (picked.isEmpty()) {
        RecordSession::showError(this, QStringLiteral("Please select at least one student whose email is not locked."));
        co_return;
    }
    // Used for display in the waiting and outcome popups. Entries with a blank or "N/A" address
    // are left out of this text, while the call itself is built from picked.
    QStringList addresses;
    for (const QJsonObject &e : picked)
        if (const QString a = text(e, "student_email").trimmed(); !a.isEmpty() && a != QLatin1String("N/A"))
            addresses << a;
    // A QPointer, because the popup may be destroyed while the coroutine is suspended; it then
    // reads as null and finish is skipped.
    QPointer<FeePopup> wait = new FeePopup(this, QStringLiteral("Sending Emails..."), false);
    wait->setObjectName(QStringLiteral("sendingOverlay"));
    wait->addText(QStringLiteral("Please wait while we send the reminders"));
    if (!addresses.isEmpty())
        wait->addText(QStringLiteral("Sending to:\n") + addresses.join(QLatin1Char('\n')));
    wait->present();
    CallOptions options;
    options.slot = QStringLiteral("send");
    options.busy = {m_send};
    // The runner's own error display is turned off because this method reports a failure itself,
    // in the snack bar and in the outcome popup.
    options.showErrors = false;
    // The list's texts serve as the base and are reworded for sending in a local copy, so the
    // texts m_calls was built with stay in force for loading.
    FailureTexts texts = FeeCalls::reminderListTexts();
    texts.refusedPrefix.clear();
    texts.refusedFallback = QStringLiteral("Error sending email reminders");
    texts.messageKeys = {QStringLiteral("error"), QStringLiteral("message")};
    texts.rateLimited = QStringLiteral("Rate limit exceeded.");
    texts.rateLimitedFromAnswer = true;
    texts.sayErrorsAs(QStringLiteral("Error sending email reminders: "));
    options.texts = texts;
    CallInput input{{QStringLiteral("user_id"), m_userId},
                    {QStringLiteral("company"), companyJson(m_company, kFallbackCompany)},
                    {QStringLiteral("students"), studentsJson(picked, today())}};
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(FeeCalls::sendReminders, input, options);
    // The waiting popup is closed before the outcome is looked at, so that it goes away on the
    // dropped, failed and accepted paths alike.
    if (wait)
        wait->finish();
    if (outcome.dropped)
        co_return;
    if (!outcome) {
        const QString message = ApiErrors::forDisplay(outcome.failure.message);
        RecordSession::showError(this, message);
        showOutcome(QStringLiteral("Not sent"), message, addresses, false);
        co_return;
    }
    // An accepted call can still report that the batch didn't go out, so success is read from the
    // answer and not from the call having worked.
    const BatchOutcome result = acceptedOutcome(*outcome.value);
    if (result.success)
        RecordSession::showSuccess(this, QStringLiteral("%1 email reminder(s) sent successfully!").arg(result.sent));
    else
        RecordSession::showError(this, result.text);
    showOutcome(result.success ? QStringLiteral("Done!") : QStringLiteral("Not sent"), result.text, addresses, result.success);
}

// Common end of the failed and accepted paths. The message is also kept in m_outcome for
// outcomeText. Close starts a fresh load, so that locks and retry times on the cards come from a
// new answer.
void FeesReminderListScreen::showOutcome(const QString &title, const QString &message, const QStringList &addresses, bool ok)
{
    m_outcome = message;
    auto *popup = new FeePopup(this, title, false);
    popup->setObjectName(QStringLiteral("sendOutcome"));
    QLabel *line = popup->addText(message, true);
    Theme::setText(line, Tokens::Type::bodyLarge, ok ? Tokens::success : Tokens::error);
    if (!addresses.isEmpty())
        popup->addText((ok ? QStringLiteral("Addressed to:\n") : QStringLiteral("Not sent to:\n")) + addresses.join(QLatin1Char('\n')));
    popup->addButton(QStringLiteral("Close"), [this] { loadData(); }, true);
    popup->present();
}

#include "moc_fee_reminder_list_screen.cpp"
