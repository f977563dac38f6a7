/*
 * Lists the fee receipts of one month and year and lets the user view, download, share, e-mail or
 * delete the chosen one. loadReceipts fills m_receipts, and showReceipts draws the cards from that
 * list and from m_busy, so a change to either is followed by a call to showReceipts. The work
 * behind the buttons runs in coroutines that are given a receipt id, not a row. They send the
 * m_userId that loadReceipts stored, so a load has to come first. After a wait they check an
 * outcome, a watch or a QPointer before they touch the screen again.
 */
#include "receipt_list_screen.h"

#include "core/app_services.h"
#include "core/clock.h"
#include "core/json_read.h"
#include "documents/money_text.h"
#include "fee_calls.h"
#include "ui/fees/fee_cards.h"
#include "ui/fees/fee_popup.h"
#include "services/user_data_store.h"
#include "ui/document_files.h"
#include "ui/forms/form_page.h"
#include "ui/icons.h"
#include "ui/navigator.h"
#include "ui/records/record_session.h"
#include "ui/theme.h"
#include "ui/tokens.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStackedWidget>

namespace {
// Bound by reference, so the colour is read when a card is drawn and not copied at start-up, when
// the token might not be set yet.
const QColor &kPaid = Tokens::Fees::paid;

QString amountText(const QJsonValue &v) { return MoneyText::format(MoneyText::paiseOr0(v), MoneyText::plain()); }
QString text(const QJsonObject &o, const char *key) { return JsonRead::text(o, QString::fromLatin1(key)); }
} // namespace

ReceiptListScreen::ReceiptListScreen(QWidget *parent) : QWidget(parent), m_calls(this, FeeCalls::receiptListTexts())
{
    setObjectName(QStringLiteral("ReceiptListScreen"));
    auto *frame = FormPageFrame::fill(this, QStringLiteral("Student Fee Receipts"), MaterialIcon(0xef6e));
    connect(frame, &FormPageFrame::backRequested, this, [this] {
        if (auto *nav = Navigator::of(this))
            nav->pop();
    });
    // The first load waits until the frame is shown; the constructor itself makes no call to the
    // back end.
    connect(frame, &FormPageFrame::firstShown, this, [this] { loadReceipts(); });
    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(16, 16, 16, 16);
    auto *filters = new SectionCard;
    auto *grid = new QGridLayout;
    m_month = new QComboBox;
    m_month->setObjectName(QStringLiteral("month"));
    const QDate today = Clock::now().date();
    // The item shows the English month name and carries the number in two digits, "03" for March.
    // That text is what goes to the back end and what setFilter looks for.
    for (int m = 1; m <= 12; ++m)
        m_month->addItem(QLocale(QLocale::English).standaloneMonthName(m), QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    // Months count from 1 and combo rows from 0, so March, month 3, is row 2.
    m_month->setCurrentIndex(today.month() - 1);
    m_year = new QComboBox;
    m_year->setObjectName(QStringLiteral("year"));
    // Six years, newest first: with today in 2025 the rows run from 2025 down to 2020, and the
    // current year is selected as the first row.
    for (int y = today.year(); y >= today.year() - 5; --y)
        m_year->addItem(QString::number(y), QString::number(y));
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("search"));
    m_search->setPlaceholderText(QStringLiteral("Search by student, father or course..."));
    m_search->setClearButtonEnabled(true);
    m_apply = new QPushButton(QStringLiteral("Apply Filters"));
    m_apply->setObjectName(QStringLiteral("applyFilters"));
    m_apply->setProperty("kind", "primary");
    grid->addWidget(new QLabel(QStringLiteral("Month")), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Year")), 0, 1);
    grid->addWidget(m_month, 1, 0);
    grid->addWidget(m_year, 1, 1);
    grid->addWidget(m_search, 2, 0, 1, 2);
    grid->addWidget(m_apply, 3, 0, 1, 2);
    filters->body()->addLayout(grid);
    layout->addWidget(filters);
    // Changing the month, the year or the search text loads nothing by itself; only this button
    // and Return in the search field do.
    connect(m_apply, &QPushButton::clicked, this, [this] { loadReceipts(); });
    connect(m_search, &QLineEdit::returnPressed, this, [this] { loadReceipts(); });

    m_stack = new QStackedWidget;
    m_list = new FeeCards::List;
    m_list->setObjectName(QStringLiteral("receipts"));
    m_empty = new QLabel(QStringLiteral("No receipts found for selected period"));
    m_empty->setAlignment(Qt::AlignCenter);
    Theme::setText(m_empty, Tokens::Type::body, Tokens::mutedText);
    m_stack->addWidget(m_list);
    m_stack->addWidget(m_empty);
    layout->addWidget(m_stack, 1);

    auto *actions = new QHBoxLayout;
    m_view = new QPushButton(QStringLiteral("View"));
    m_share = new QPushButton(QStringLiteral("Share"));
    m_delete = new QPushButton(QStringLiteral("Delete"));
    m_view->setIcon(Icons::icon(MaterialIcon(0xe8f4), Tokens::textStrong, 18));
    m_share->setIcon(Icons::icon(Icons::share, Tokens::textStrong, 18));
    m_delete->setIcon(Icons::icon(MaterialIcon(0xe872), Tokens::error, 18));
    for (QPushButton *b : {m_view, m_share, m_delete}) {
        // The object name comes from the label, so "View" is found as "view". A new label changes
        // the name too.
        b->setObjectName(b->text().toLower());
        Theme::setStyleRole(b, QStringLiteral("outlineButton"));
        b->setMinimumHeight(40);
        actions->addWidget(b);
    }
    layout->addLayout(actions);
    // Gives no id when no card is current or when the record's id can't be read as a number; the
    // three buttons then do nothing. The lambda is copied into each handler because it is a local
    // that ends with the constructor.
    const auto selectedId = [this]() -> std::optional<qint64> {
        const std::optional<QJsonObject> r = m_list->current();
        return r ? JsonRead::numberOrDigits(r->value(QStringLiteral("id"))) : std::nullopt;
    };
    connect(m_view, &QPushButton::clicked, this, [this, selectedId] {
        if (const auto id = selectedId())
            loadReceiptDetails(*id);
    });
    connect(m_share, &QPushButton::clicked, this, [this, selectedId] {
        if (const auto id = selectedId())
            openShare(*id);
    });
    connect(m_delete, &QPushButton::clicked, this, [this, selectedId] {
        if (const auto id = selectedId())
            confirmDelete(*id);
    });
    // Takes the record from the clicked index rather than from the list's current card, and opens
    // the same popup as "View".
    connect(m_list, &QListView::doubleClicked, this, [this](const QModelIndex &index) {
        if (const auto id = JsonRead::numberOrDigits(FeeCards::recordAt(index).value(QStringLiteral("id"))))
            loadReceiptDetails(*id);
    });
    frame->setBody(body);
    // Chooses the page of the stack for the time before the first load.
    showReceipts();
}

// Only sets the fields; the receipts on screen stay as they are until loadReceipts runs. The month
// is expected in two digits: "03" selects March, while a text that isn't found gives -1, which
// qMax turns into row 0, January.
void ReceiptListScreen::setFilter(const QString &month, const QString &year, const QString &search)
{
    m_month->setCurrentIndex(qMax(0, m_month->findData(month)));
    const int y = m_year->findData(year);
    // A year outside the six offered is added at the end, so that the lookup below finds it and
    // the request carries the year asked for.
    if (y < 0)
        m_year->addItem(year, year);
    m_year->setCurrentIndex(m_year->findData(year));
    m_search->setText(search);
}

// Empty while the cards are the visible page, so a caller can tell from the text whether the list
// is shown as empty.
QString ReceiptListScreen::emptyText() const { return m_stack->currentWidget() == m_empty ? m_empty->text() : QString(); }

// Reads the first ten characters as a date and drops a time after them: "2024-03-05 10:20:00"
// becomes "5 March 2024". Text that isn't such a date comes back as it was given, untrimmed.
QString ReceiptListScreen::displayDate(const QString &text)
{
    const QString t = text.trimmed();
    QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    // Only a blank or a T may follow the date. "2024-03-0512" is therefore shown unchanged instead
    // of being cut to a date it doesn't state.
    if (t.size() > 10 && t[10] != QLatin1Char(' ') && t[10] != QLatin1Char('T'))
        d = {};
    if (!d.isValid())
        return text;
    return QStringLiteral("%1 %2 %3").arg(d.day()).arg(QLocale(QLocale::English).standaloneMonthName(d.month())).arg(d.year());
}

// Builds the message from the list's record alone, without a call. A missing name becomes
// "Student", a missing payment method or fee type "N/A", and the roll number's brackets appear
// only if there is one: roll 12 gives " (Roll: 12)".
QString ReceiptListScreen::whatsAppMessage(const QJsonObject &e)
{
    const QString name = JsonRead::text(e, QStringLiteral("student_name"), QStringLiteral("Student"));
    const QString roll = text(e, "roll_number");
    return QStringList{QStringLiteral("Fee Receipt Details"),
                       QStringLiteral("🏫 Educational Institute"),
                       QStringLiteral("👨\u200D🎓 Student: ") + name + (roll.isEmpty() ? QString() : QStringLiteral(" (Roll: ") + roll + QLatin1Char(')')),
                       QStringLiteral("📚 Course: ") + text(e, "course_name"),
                       QStringLiteral("💰 Amount Paid: ₹") + MoneyText::twoDecimals(MoneyText::paiseOr0(e.value(QStringLiteral("amount_paid")))),
                       QStringLiteral("📅 Date: ") + (e.contains(QStringLiteral("receipt_date")) ? displayDate(text(e, "receipt_date")) : QString()),
                       QStringLiteral("💳 Payment Method: ") + JsonRead::text(e, QStringLiteral("payment_method"), QStringLiteral("N/A")),
                       QStringLiteral("📋 Fee Type: ") + JsonRead::text(e, QStringLiteral("fee_type"), QStringLiteral("N/A")),
                       QString(),
                       QStringLiteral("Thank you for your payment! 🎉")}
        .join(QLatin1Char('\n'));
}

// The time is a parameter, so the name depends on the arguments alone. It also keeps two downloads
// of one student's receipt at different times from getting the same name.
QString ReceiptListScreen::downloadName(const QJsonObject &e, qint64 nowMs)
{
    const QString name = JsonRead::text(e, QStringLiteral("student_name"), QStringLiteral("Student"));
    return QStringLiteral("fee_receipt_%1_%2.png").arg(DocumentFiles::safeName(name, {})).arg(nowMs);
}

// Gives a copy, which stays valid when m_receipts is refilled during a wait. An unknown id gives
// an empty object; callers either test for that or fall back to a general name.
QJsonObject ReceiptListScreen::entry(qint64 id) const
{
    for (const QJsonObject &r : m_receipts)
        if (JsonRead::numberOrDigits(r.value(QStringLiteral("id"))) == id)
            return r;
    return {};
}

// Rebuilds all cards from m_receipts, so a card can't keep a state that the list no longer has.
void ReceiptListScreen::showReceipts()
{
    auto *model = m_list->cards();
    model->clear();
    for (const QJsonObject &r : m_receipts) {
        FeeCards::Card card;
        card.title = QStringLiteral("Student: ") + text(r, "student_name");
        card.amount = amountText(r.value(QStringLiteral("amount_paid")));
        card.amountColor = kPaid;
        card.lines = {QStringLiteral("Father: ") + text(r, "parent_name"), QStringLiteral("Course: ") + text(r, "course_name"),
                      QStringLiteral("Date: ") + displayDate(text(r, "receipt_date"))};
        // A record without a readable id is looked up as -1 and so isn't taken for one that is
        // being downloaded.
        if (m_busy.contains(JsonRead::numberOrDigits(r.value(QStringLiteral("id"))).value_or(-1)))
            card.note = QStringLiteral("Working…");
        // The record travels with its card; the buttons and the double click read the id back from
        // there.
        model->appendRow(FeeCards::item(r, card));
    }
    // The empty text shows only when there are no receipts and no load is running, so it doesn't
    // claim "none found" too early. The cast is needed because the two pages have different
    // pointer types.
    m_stack->setCurrentWidget(m_receipts.isEmpty() && !m_loading ? static_cast<QWidget *>(m_empty) : m_list);
}

QCoro::Task<> ReceiptListScreen::loadReceipts()
{
    const std::optional<RecordSession::Identity> who =
        co_await RecordSession::orLoseSession(this, QStringLiteral("User not logged in. Please login again."));
    // Without an identity nothing has been changed yet: the rows, the stored user and m_loading
    // stay as they were.
    if (!who)
        co_return;
    // Kept for the later calls: the user id goes into the details, picture, e-mail and delete
    // requests, and the address is a fallback in the e-mail result.
    m_userId = who->userId;
    m_userEmail = who->email;
    m_loading = true;
    CallOptions options;
    options.slot = QStringLiteral("list");
    options.busy = {m_apply};
    CallInput input{{QStringLiteral("user_id"), m_userId},
                    {QStringLiteral("month"), m_month->currentData().toString()},
                    {QStringLiteral("year"), m_year->currentData().toString()},
                    {QStringLiteral("search"), m_search->text()}};
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(FeeCalls::listReceipts, input, options);
    // A dropped run must not write its result, so this comes before the rows are touched.
    if (outcome.dropped)
        co_return;
    m_loading = false;
    // The old rows are cleared only once new ones have arrived, so a failed load leaves the
    // previous list on screen. Array items that aren't objects are skipped.
    if (outcome) {
        m_receipts.clear();
        for (const QJsonValue &v : outcome.value->value(QStringLiteral("receipts")).toArray())
            if (v.isObject())
                m_receipts.append(v.toObject());
    }
    showReceipts();
}

QCoro::Task<> ReceiptListScreen::loadReceiptDetails(qint64 id)
{
    CallOptions options;
    options.slot = QStringLiteral("details");
    // A copy of the screen's usual texts, changed for this call alone.
    FailureTexts texts = FeeCalls::receiptListTexts();
    texts.refusedPrefix = QStringLiteral("Failed to load receipt details: ");
    options.texts = texts;
    const CallInput input{{QStringLiteral("user_id"), m_userId}, {QStringLiteral("id"), QString::number(id)}};
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(FeeCalls::receiptDetails, input, options);
    if (outcome.dropped || !outcome)
        co_return;
    const QJsonObject r = outcome.value->value(QStringLiteral("receipt")).toObject();
    // An answer can succeed and still hold no "receipt" object; toObject then gives an empty one,
    // and an error is shown instead of a popup of blank rows.
    if (r.isEmpty()) {
        RecordSession::showError(this, QStringLiteral("Failed to load receipt details: Unknown error"));
        co_return;
    }
    auto *popup = new FeePopup(this, QStringLiteral("Receipt Details"));
    popup->setObjectName(QStringLiteral("receiptDetails"));
    const QList<QPair<QString, QString>> fields{
        {QStringLiteral("Student Name"), text(r, "student_name")},
        {QStringLiteral("Father Name"), text(r, "parent_name")},
        {QStringLiteral("Email"), text(r, "email")},
        {QStringLiteral("Contact"), text(r, "contact")},
        {QStringLiteral("Course Name"), text(r, "course_name")},
        {QStringLiteral("Amount Paid"), amountText(r.value(QStringLiteral("amount_paid")))},
        {QStringLiteral("Total Amount"), amountText(r.value(QStringLiteral("total_amount")))},
        {QStringLiteral("Remaining Balance"), amountText(r.value(QStringLiteral("remaining_balance")))},
        {QStringLiteral("Collected By"), text(r, "collected_by")},
        {QStringLiteral("Receipt Date"), displayDate(text(r, "receipt_date"))}};
    popup->addRows(fields);
    // The popup opens at once with this placeholder, so the texts can be read while the picture is
    // still on its way.
    auto *picture = new QLabel(QStringLiteral("Loading receipt image…"));
    picture->setObjectName(QStringLiteral("receiptPicture"));
    picture->setAlignment(Qt::AlignCenter);
    popup->body()->addWidget(picture);
    popup->addButton(QStringLiteral("Close"), {});
    popup->present();
    // The picture comes with the session's token, never as a public file.
    QPointer<QLabel> target = picture;
    // The label may be deleted during this wait, which turns the QPointer null. The empty failure
    // text keeps fetchPicture quiet, since the label itself says when there is no picture.
    const std::optional<QByteArray> png = co_await fetchPicture(id, QString());
    if (!target)
        co_return;
    QImage image;
    // Both no bytes and bytes that aren't an image end in the text below. A picture is scaled to
    // 400 wide with its proportions kept: 800 by 1200 becomes 400 by 600.
    if (png && image.loadFromData(*png)) {
        target->setPixmap(QPixmap::fromImage(image.scaledToWidth(400, Qt::SmoothTransformation)));
    } else {
        target->setText(QStringLiteral("No receipt image available"));
    }
}

// Gives the picture's bytes or nothing, and reports the failure itself, so callers just stop on
// nothing. failureText is taken by value because the coroutine still needs it after a wait, when a
// caller's temporary would be gone.
QCoro::Task<std::optional<QByteArray>> ReceiptListScreen::fetchPicture(qint64 id, QString failureText)
{
    // Calls::perform is used directly here, not m_calls.run, so this method has to do its own
    // check after the wait and its own handling of a lost session.
    const auto watch = m_calls.watch();
    FailureTexts texts = FeeCalls::receiptListTexts();
    CallInput input{{QStringLiteral("user_id"), m_userId}, {QStringLiteral("id"), QString::number(id)}};
    const CallReply<QJsonObject> reply = co_await Calls::perform(FeeCalls::receiptImage, input, texts);
    if (!watch)
        co_return std::nullopt;
    // Tested before the general failure, so that a lost session isn't reported as a missing
    // picture.
    if (reply.failure.kind == Failure::Kind::SessionLost) {
        co_await Calls::endLostSession(reply.result, reply.failure);
        co_return std::nullopt;
    }
    // An answer without bytes counts as a failure too; callers never get an empty picture.
    if (reply.failure || reply.result.body.isEmpty()) {
        if (!failureText.isEmpty())
            RecordSession::showError(this, failureText);
        co_return std::nullopt;
    }
    co_return reply.result.body;
}

void ReceiptListScreen::openShare(qint64 id)
{
    auto *popup = new FeePopup(this, QStringLiteral("Share Receipt"));
    popup->setObjectName(QStringLiteral("shareReceipt"));
    popup->addButton(QStringLiteral("Email"), [this, id] { shareViaEmail(id); });
    popup->addButton(QStringLiteral("WhatsApp"), [this, id] { shareViaWhatsApp(id); }, false, false);
    popup->addButton(QStringLiteral("Download"), [this, id] { downloadReceipt(id); }, false, false);
    popup->addButton(QStringLiteral("Close"), {}, true);
    popup->present();
}

QCoro::Task<> ReceiptListScreen::downloadReceipt(qint64 id)
{
    // Copied before the first wait, since the file name is made from it later and the list may
    // have been reloaded by then.
    const QJsonObject e = entry(id);
    if (e.isEmpty()) {
        RecordSession::showError(this, QStringLiteral("Receipt not found"));
        co_return;
    }
    const auto watch = m_calls.watch();
    // Marks the card as "Working…"; showReceipts has to follow for the mark to be seen.
    m_busy.insert(id);
    showReceipts();
    const std::optional<QByteArray> png = co_await fetchPicture(id, QStringLiteral("No receipt image available to download"));
    if (!watch)
        co_return;
    // Cleared before the result is looked at, so the mark goes away after a failed fetch as well.
    m_busy.remove(id);
    showReceipts();
    // Nothing to say here, as fetchPicture has already shown the error.
    if (!png)
        co_return;
    DocumentFiles::SaveRequest request;
    request.bytes = *png;
    request.fileName = downloadName(e, Clock::nowMs());
    request.title = QStringLiteral("Save fee receipt");
    request.extension = QStringLiteral("png");
    request.mimeType = QStringLiteral("image/png");
    request.subject = QStringLiteral("Student Fee Receipt");
    request.text = QStringLiteral("Fee Receipt");
    const DocumentFiles::Saved saved = co_await DocumentFiles::save(this, request);
    // Saving is a second wait, so the watch is asked again before the screen is used to tell the
    // result.
    if (!watch)
        co_return;
    tellSavedReceipt(this, saved);
}

QCoro::Task<> ReceiptListScreen::shareViaWhatsApp(qint64 id)
{
    const std::optional<QByteArray> png = co_await fetchPicture(id, QStringLiteral("Could not load receipt image for sharing"));
    if (!png)
        co_return;
    // The picture itself goes with the message: no link to the receipt is ever shared.
    const QJsonObject e = entry(id);
    const QString name = JsonRead::text(e, QStringLiteral("student_name"), QStringLiteral("Student"));
    const ShareService::Outcome out =
        DocumentFiles::share(*png, QStringLiteral("receipt_%1_%2.png").arg(id).arg(Clock::nowMs()),
                             {{}, QStringLiteral("image/png"), QStringLiteral("Fee Receipt - ") + name, whatsAppMessage(e)}, 10000);
    // A failure is shown with its error. Paths in the outcome mean the picture was written to a
    // file, and the first one is named; otherwise no message is added.
    if (!out)
        RecordSession::showError(this, QStringLiteral("Could not share receipt: ") + out.error);
    else if (!out.savedPaths.isEmpty())
        RecordSession::showSuccess(this, QStringLiteral("Saved to ") + out.savedPaths.first());
}

QCoro::Task<> ReceiptListScreen::shareViaEmail(qint64 id)
{
    // Held by QPointer because the popup may be deleted while the request runs.
    QPointer<FeePopup> wait = new FeePopup(this, QStringLiteral("Sending email..."), false);
    wait->addText(QStringLiteral("Please wait while we send the receipt."));
    wait->present();
    FailureTexts texts = FeeCalls::receiptListTexts();
    texts.refusedPrefix.clear();
    texts.refusedFallback = QStringLiteral("Failed to send email.");
    texts.statusPrefix = QStringLiteral("Server error: ");
    texts.timeout = QStringLiteral("Request timed out. Please try again.");
    texts.networkPrefix = QStringLiteral("Error sending email: ");
    CallOptions options;
    options.slot = QStringLiteral("email");
    options.texts = texts;
    // Failures are told in the result popup below, so the call isn't to show them as well.
    options.showErrors = false;
    const CallInput input{{QStringLiteral("user_id"), m_userId}, {QStringLiteral("receipt_id"), QString::number(id)}};
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(FeeCalls::emailFromList, input, options);
    // Closed before the outcome is examined, so the waiting popup also goes away when the run was
    // dropped.
    if (wait)
        wait->finish();
    if (outcome.dropped)
        co_return;
    auto *result = new FeePopup(this, outcome ? QStringLiteral("Email Sent!") : QStringLiteral("Failed"));
    result->setObjectName(QStringLiteral("emailResult"));
    if (outcome) {
        // Names the address from the answer first, then the one of the session, and "your email"
        // if both are empty.
        QString to = JsonRead::text(*outcome.value, QStringLiteral("email"));
        if (to.isEmpty())
            to = m_userEmail.isEmpty() ? QStringLiteral("your email") : m_userEmail;
        result->addText(QStringLiteral("Receipt sent to ") + to + QLatin1Char('.'));
    } else {
        result->addText(ApiErrors::forDisplay(outcome.failure.message));
    }
    result->addButton(QStringLiteral("OK"), {}, true);
    result->present();
}

// Deletes nothing by itself; deleteReceipt starts only from the popup's "Delete" button.
void ReceiptListScreen::confirmDelete(qint64 id)
{
    auto *popup = new FeePopup(this, QStringLiteral("Confirm Deletion"));
    popup->setObjectName(QStringLiteral("confirmDelete"));
    popup->addText(QStringLiteral("Are you sure you want to delete this receipt?"), true);
    popup->addText(QStringLiteral("You can restore this data within 30 days. After that, it will be permanently deleted. "
                                  "Restore via Customer Support → Deleted Data."));
    popup->addButton(QStringLiteral("Cancel"), {});
    QPushButton *remove = popup->addButton(QStringLiteral("Delete"), [this, id] { deleteReceipt(id); });
    Theme::setStyleRole(remove, QStringLiteral("dangerButton"));
    remove->setMinimumHeight(36);
    popup->present();
}

QCoro::Task<> ReceiptListScreen::deleteReceipt(qint64 id)
{
    // Read before the request, because the record is removed from m_receipts before the closing
    // popup names the student.
    const QString name = JsonRead::text(entry(id), QStringLiteral("student_name"), QStringLiteral("this student"));
    QPointer<FeePopup> wait = new FeePopup(this, QStringLiteral("Deleting receipt..."), false);
    wait->present();
    FailureTexts texts = FeeCalls::receiptListTexts();
    texts.refusedPrefix = QStringLiteral("Failed to delete receipt: ");
    texts.networkPrefix = QStringLiteral("Error deleting receipt: ");
    CallOptions options;
    options.slot = QStringLiteral("delete");
    options.texts = texts;
    options.busy = {m_delete};
    // Here both ids go as numbers, while the other calls of this screen send them as text.
    CallInput input{{QStringLiteral("user_id"), m_userId.toLongLong()}, {QStringLiteral("id"), id}};
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(FeeCalls::deleteReceipt, input, options);
    if (wait)
        wait->finish();
    if (outcome.dropped || !outcome)
        co_return;
    // Takes the row out locally instead of loading the list again. A record without a readable id
    // never equals the id and stays.
    m_receipts.removeIf([id](const QJsonObject &r) { return JsonRead::numberOrDigits(r.value(QStringLiteral("id"))) == id; });
    showReceipts();
    QString until = JsonRead::text(*outcome.value, QStringLiteral("restore_before"));
    if (!until.isEmpty()) {
        QString iso = until;
        // The first blank becomes the T of the ISO form: "2024-03-05 10:20:00" is read as
        // "2024-03-05T10:20:00" and shown as "05-03-2024". Text that still can't be read is shown
        // as it came.
        if (const qsizetype blank = iso.indexOf(QLatin1Char(' ')); blank >= 0)
            iso[blank] = QLatin1Char('T');
        if (const QDateTime at = QDateTime::fromString(iso, Qt::ISODate); at.isValid())
            until = at.toString(QStringLiteral("dd-MM-yyyy"));
    }
    auto *done = new FeePopup(this, QStringLiteral("Receipt Deleted"), false);
    done->setObjectName(QStringLiteral("receiptDeleted"));
    done->addText(QStringLiteral("The receipt for \"%1\" has been deleted.").arg(name), true);
    done->addText(QStringLiteral("Restore Available"), true);
    // The "Restore before" sentence is left out when the answer holds no such time.
    done->addText(QStringLiteral("You can restore this data within 30 days.")
                  + (until.isEmpty() ? QString() : QStringLiteral(" Restore before: ") + until + QLatin1Char('.'))
                  + QStringLiteral(" After this period, it will be permanently deleted."));
    done->addText(QStringLiteral("Restoration can be performed via the \"Deleted Data\" section in Customer Support."));
    done->addButton(QStringLiteral("OK"), {}, true);
    done->present();
}

#include "moc_receipt_list_screen.cpp"
