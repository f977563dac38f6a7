/*
 * Builds the three setups behind the institute's fee pages: the receipt archive, the list of due
 * reminders, and the reminder records with their edit form. A setup is a bundle of words, colours,
 * calls and callbacks; the page that receives it runs the callbacks later, on the rows the back
 * end sent. Small functions for amounts, dates, picture addresses and number checks are shared by
 * cards, tables, details and messages, so a change in one shows in several places. Nothing is
 * remembered between calls: callbacks that need the day or the clock get it as an argument. Calls
 * and failure words come from FeeCalls.
 */
#include "fee_lists.h"
#include "net/api_client.h"

#include "core/json_read.h"
#include "documents/fee_reminders.h"
#include "documents/gym_receipt.h"
#include "documents/money_text.h"
#include "fee_calls.h"
#include "services/user_data_store.h"
#include "ui/document_files.h"
#include "ui/forms/form_fields.h"
#include "ui/tokens.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>

namespace {
// "₹" and two decimals, not grouped (1500 gives ₹1500.00).
QString amountText(const QJsonValue &v) { return QStringLiteral("₹") + MoneyText::twoDecimals(MoneyText::paiseOr0(v)); }
QString feeText(const QJsonObject &o, const char *key) { return JsonRead::text(o, QString::fromLatin1(key)); }
// Receipt rows hold the student under student_name, while the reminder rows further down use name,
// so this helper fits receipts only.
QString studentOf(const QJsonObject &e, const char *fallback)
{
    return JsonRead::text(e, QStringLiteral("student_name"), QString::fromLatin1(fallback));
}
// The key for the receipt's id is a parameter because the calls disagree on it: details and
// picture want id, the e-mail wants receipt_id. Both values go as text, since these are form
// calls; the JSON delete call builds its own fields with numbers.
CallInput feeReceiptInput(const char *idKey, const ReceiptArchiveSetup::Query &q)
{
    return {{QStringLiteral("user_id"), q.userId}, {QString::fromLatin1(idKey), QString::number(q.id)}};
}
// The figure comes from FeeReminders, not from a stored total of the row, and has no currency
// sign; callers put the ₹ in front themselves.
QString total(const QJsonObject &e) { return MoneyText::twoDecimals(FeeReminders::totalPaise(e)); }
// Used in the chat message, in the company data of the sending call and as the page's own
// fallback, so a nameless institute reads the same in all three.
const QString kFallbackCompany = QStringLiteral("Your Institution");
} // namespace

namespace InstituteFeeLists {

// Turns a back end date into words with the full English month, whatever the system's language:
// "2024-03-05 10:20:00" gives "5 March 2024". Text that does not start with an ISO date comes back
// exactly as it was given, blanks included, so an odd value is still shown rather than lost.
QString displayDate(const QString &text)
{
    const QString t = text.trimmed();
    // Only the first ten characters are read, which drops a time of day; a shorter form such as
    // "2024-3-5" is not valid ISO and falls through to the unchanged text.
    QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    // Whatever follows the date must start with a blank or a T. Without this check "2024-03-051"
    // would pass as 5 March.
    if (t.size() > 10 && t[10] != QLatin1Char(' ') && t[10] != QLatin1Char('T'))
        d = {};
    if (!d.isValid())
        return text;
    return QStringLiteral("%1 %2 %3").arg(d.day()).arg(QLocale(QLocale::English).standaloneMonthName(d.month())).arg(d.year());
}

// Writes one line for each value and joins them, so a missing value leaves its label standing and
// the lines keep their places. Only the roll number goes together with its wording: "12" adds "
// (Roll: 12)" after the student, an empty one adds nothing. A receipt without receipt_date gets an
// empty date.
QString whatsAppMessage(const QJsonObject &e)
{
    const QString roll = feeText(e, "roll_number");
    return QStringList{QStringLiteral("Fee Receipt Details"),
                       QStringLiteral("🏫 Educational Institute"),
                       QStringLiteral("👨\u200D🎓 Student: ") + studentOf(e, "Student")
                           + (roll.isEmpty() ? QString() : QStringLiteral(" (Roll: ") + roll + QLatin1Char(')')),
                       QStringLiteral("📚 Course: ") + feeText(e, "course_name"),
                       QStringLiteral("💰 Amount Paid: ₹") + MoneyText::twoDecimals(MoneyText::paiseOr0(e.value(QStringLiteral("amount_paid")))),
                       QStringLiteral("📅 Date: ") + (e.contains(QStringLiteral("receipt_date")) ? displayDate(feeText(e, "receipt_date")) : QString()),
                       QStringLiteral("💳 Payment Method: ") + JsonRead::text(e, QStringLiteral("payment_method"), QStringLiteral("N/A")),
                       QStringLiteral("📋 Fee Type: ") + JsonRead::text(e, QStringLiteral("fee_type"), QStringLiteral("N/A")),
                       QString(),
                       QStringLiteral("Thank you for your payment! 🎉")}
        .join(QLatin1Char('\n'));
}

// The name goes through safeName because it becomes part of a file name, and the time in
// milliseconds keeps two downloads of one receipt apart. The shared picture is named by the
// receipt's id instead.
QString downloadName(const QJsonObject &e, qint64 nowMs)
{
    return QStringLiteral("fee_receipt_%1_%2.png").arg(DocumentFiles::safeName(studentOf(e, "Student"), {})).arg(nowMs);
}

// Fills the archive's setup from top to bottom and returns it by value. The callbacks capture
// nothing, so they stay valid after this function has returned; what they need reaches them as the
// row, the query or the clock.
ReceiptArchiveSetup receiptArchive()
{
    using S = ReceiptArchiveSetup;
    S s;
    s.page = {QStringLiteral("ReceiptListScreen"), QStringLiteral("Student Fee Receipts"), MaterialIcon(0xef6e),
              QStringLiteral("User not logged in. Please login again."), FeeCalls::receiptListTexts()};
    // A list that does not come says so in the list's own words, the error after them.
    s.page.texts.sayErrorsAs(QStringLiteral("Error loading receipts: "));
    // The bar, the buttons and the refresh in the list's ink, the product's logo before the title.
    Tokens::Accent ink = Tokens::Records::blue;
    // One colour in all four shades, so none of them shows the blue the accent was copied from.
    ink.deep = ink.strong = ink.main = ink.bright = QColor(0x1A, 0x2A, 0x3A);
    s.page.accent = ink;
    s.barLogo = 40;
    s.floatingRefresh = true;
    // The details, the share panel and the delete question over the list, the list still usable.
    s.panelsInPage = true;
    // Every load shows the whole page as its placeholder; a failed one keeps what was shown.
    s.pageSkeletonCards = 5;
    s.failedLoadKeepsReceipts = true;
    s.noUserId = QStringLiteral("User not logged in");
    s.signInNeeded = ListPageSetup::SignInNeeded{QStringLiteral("Login Required"),
                                                 QStringLiteral("You need to be logged in to view receipts."),
                                                 QStringLiteral("Retry Login"), QStringLiteral("Go Back"),
                                                 QStringLiteral("Logout and Login Again")};
    // Gives the page the shape and the fields of each of its calls in one place. List sends the
    // filters, Details and Email the receipt's id as text. Delete leaves the switch and is
    // answered below it, so every path returns a request.
    s.calls.request = [](S::Call call, const S::Query &q) -> S::Request {
        switch (call) {
        case S::Call::List:
            return {FeeCalls::listReceipts,
                    {{QStringLiteral("user_id"), q.userId},
                     {QStringLiteral("month"), q.month},
                     {QStringLiteral("year"), q.year},
                     {QStringLiteral("search"), q.search}}};
        case S::Call::Details: return {FeeCalls::receiptDetails, feeReceiptInput("id", q)};
        case S::Call::Email: return {FeeCalls::emailFromList, feeReceiptInput("receipt_id", q)};
        case S::Call::Delete: break;
        }
        // The delete call is JSON and takes numbers, so the user id is converted from its text
        // ("42" goes as 42) and the receipt's id is passed without QString::number.
        return {FeeCalls::deleteReceipt, {{QStringLiteral("user_id"), q.userId.toLongLong()}, {QStringLiteral("id"), q.id}}};
    };
    // The picture comes with the session's token, never as a public file.
    s.calls.pictureRequests = [](const QJsonObject &, const S::Query &q) {
        return QList<S::Request>{{FeeCalls::receiptImage, feeReceiptInput("id", q)}};
    };
    s.calls.validPicture = ReceiptImages::isValid;
    // The row is not looked at: the picture is asked for by the receipt's id, not by a path in the
    // row, so every receipt counts as having one.
    s.calls.hasPicture = [](const QJsonObject &) { return true; };
    s.filters.labels = true;
    s.filters.searchHint = QStringLiteral("Search by student, father or course...");
    s.filters.searchMark = true;
    s.cards.listName = QStringLiteral("receipts");
    s.cards.emptyText = QStringLiteral("No receipts found for selected period");
    // Makes one list card from a raw row. The amount is not grouped here (1500 gives ₹1500.00),
    // unlike the money on the reminder records page, which goes through formatMoney.
    s.cards.card = [](const QJsonObject &r) {
        ListCards::Card card;
        card.title = QStringLiteral("Student: ") + feeText(r, "student_name");
        card.amount = amountText(r.value(QStringLiteral("amount_paid")));
        card.amountColor = Tokens::Fees::paid;
        card.lines = {QStringLiteral("Father: ") + feeText(r, "parent_name"), QStringLiteral("Course: ") + feeText(r, "course_name"),
                      QStringLiteral("Date: ") + displayDate(feeText(r, "receipt_date"))};
        return card;
    };
    s.cards.busyNote = QStringLiteral("Working…");
    // View, share and delete as marks at each card's right; the download is in the share panel.
    s.cards.buttons = true;
    s.cards.buttonKeys = {QStringLiteral("view"), QStringLiteral("share"), QStringLiteral("delete")};
    s.cards.buttonsAtEnd = true;
    s.cards.buttonsBeside = true;
    s.details.title = QStringLiteral("Receipt Details");
    s.details.closeMark = true;
    s.details.boldLabels = true;
    s.details.name = QStringLiteral("receiptDetails");
    s.details.offline = QStringLiteral("No internet connection. Please check your network.");
    s.details.texts = FeeCalls::receiptDetailsTexts;
    s.details.picture = QStringLiteral("receiptPicture");
    // The label and value pairs in the order they are shown. A missing text leaves its value
    // empty, while a missing or unreadable amount reads as ₹0.00, because amountText falls back to
    // 0 paise.
    s.details.rows = [](const QJsonObject &r) {
        return QList<QPair<QString, QString>>{{QStringLiteral("Student Name"), feeText(r, "student_name")},
                                              {QStringLiteral("Father Name"), feeText(r, "parent_name")},
                                              {QStringLiteral("Email"), feeText(r, "email")},
                                              {QStringLiteral("Contact"), feeText(r, "contact")},
                                              {QStringLiteral("Course Name"), feeText(r, "course_name")},
                                              {QStringLiteral("Amount Paid"), amountText(r.value(QStringLiteral("amount_paid")))},
                                              {QStringLiteral("Total Amount"), amountText(r.value(QStringLiteral("total_amount")))},
                                              {QStringLiteral("Remaining Balance"), amountText(r.value(QStringLiteral("remaining_balance")))},
                                              {QStringLiteral("Collected By"), feeText(r, "collected_by")},
                                              {QStringLiteral("Receipt Date"), displayDate(feeText(r, "receipt_date"))}};
    };
    s.sharing.popupName = QStringLiteral("shareReceipt");
    s.sharing.choices = {{QStringLiteral("Email"), Icons::email, Tokens::textStrong, S::Share::Email},
                      {QStringLiteral("WhatsApp"), Icons::share, Tokens::CardActions::whatsApp, S::Share::Picture},
                      {QStringLiteral("Download"), MaterialIcon(0xf090), Tokens::textStrong, S::Share::Download}};
    // The flag is ignored and a message always comes back, so the optional is never empty for
    // these receipts.
    s.sharing.message = [](const QJsonObject &e, bool) { return std::optional<QString>(whatsAppMessage(e)); };
    s.sharing.title = [](const QJsonObject &e) { return QStringLiteral("Fee Receipt - ") + studentOf(e, "Student"); };
    // Receipt 42 gives "receipt_42_" followed by the time in milliseconds and ".png"; the time
    // keeps repeated shares of one receipt from using the same name.
    s.sharing.file = [](qint64 id, qint64 nowMs) { return QStringLiteral("receipt_%1_%2.png").arg(id).arg(nowMs); };
    s.sharing.keepMs = 10000;
    // The picture itself goes with the message: no link to the receipt is ever shared.
    s.sharing.withoutPicture = S::WithoutPicture::Refuse;
    s.sharing.failed = QStringLiteral("Could not share receipt: ");
    // Only adapts the arguments: the id in the middle is dropped, as downloadName works from the
    // student's name.
    s.download.name = [](const QJsonObject &e, qint64, qint64 nowMs) { return downloadName(e, nowMs); };
    s.download.title = QStringLiteral("Save fee receipt");
    s.download.subject = QStringLiteral("Student Fee Receipt");
    s.download.text = QStringLiteral("Fee Receipt");
    s.email.wait = QStringLiteral("Sending email...");
    s.email.sent = QStringLiteral("Email Sent!");
    s.email.toOwnAddress = true;
    // Starts from the list's words on each call and changes a copy, so the list page's own words
    // stay as they are. With the refusal prefix cleared, the back end's reason can stand by
    // itself, and the fallback covers an answer that gives no reason.
    s.email.texts = [] {
        FailureTexts texts = FeeCalls::receiptListTexts();
        texts.refusedPrefix.clear();
        texts.refusedFallback = QStringLiteral("Failed to send email.");
        texts.statusPrefix = QStringLiteral("Server error: ");
        texts.timeout = QStringLiteral("Request timed out. Please try again.");
        texts.networkPrefix = QStringLiteral("Error sending email: ");
        return texts;
    };
    // The shared words come first and the institute's own overwrite them through d, which is just
    // another name for s.deletion. Assigning deletionWords() any later would wipe those changes.
    s.deletion = ReceiptArchives::deletionWords();
    SoftDeleteWords &d = s.deletion;
    d.confirmTitle = QStringLiteral("Confirm Deletion");
    d.confirmLines = {QStringLiteral("Are you sure you want to delete this receipt?"),
                      QStringLiteral("You can restore this data within 30 days. After that, it will be permanently deleted. "
                                     "Restore via Customer Support → Deleted Data.")};
    d.doneName = QStringLiteral("receiptDeleted");
    d.note.dateKeys = {QStringLiteral("restore_before")};
    // Shows the restore date as day, month, year: "2024-05-01 10:20:00" gives "01-05-2024". A date
    // that cannot be read is shown as the back end sent it.
    d.note.dateText = [](const QString &until) {
        QString iso = until;
        // Only the first blank is replaced, the one between date and time, to give the T of the
        // ISO form. A date without a time has no blank and is parsed as it stands.
        if (const qsizetype blank = iso.indexOf(QLatin1Char(' ')); blank >= 0)
            iso[blank] = QLatin1Char('T');
        const QDateTime at = QDateTime::fromString(iso, Qt::ISODate);
        return at.isValid() ? at.toString(QStringLiteral("dd-MM-yyyy")) : until;
    };
    // The braces name a field of the receipt and, after the bar, the words for a receipt without
    // it. The third line has two texts: the second has a %date mark for the date that dateText
    // writes, the first does without a date.
    d.note.lines = {{QStringLiteral("The receipt for \"{student_name|this student}\" has been deleted."), {}, true},
                    {QStringLiteral("Restore Available"), {}, true},
                    {QStringLiteral("You can restore this data within 30 days. After this period, it will be permanently deleted."),
                     QStringLiteral("You can restore this data within 30 days. Restore before: %date. After this period, it will be "
                                    "permanently deleted.")},
                    {QStringLiteral("Restoration can be performed via the \"Deleted Data\" section in Customer Support.")}};
    d.doneButton = QStringLiteral("OK");
    return s;
}

// Writes the chat reminder for one student, signed by the institute. Balance and fee go in as the
// back end sent them, while the total is worked out and has two decimals. The status line depends
// on the day passed in, so the same row reads differently tomorrow. An institute without an
// address leaves an empty line there.
QString reminderMessage(const QJsonObject &e, const QJsonObject &company, QDate day)
{
    // Tests the text after reading it, so a key that is present but empty gets the fallback too,
    // not just a missing key.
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
                       QStringLiteral("Status: ") + FeeReminders::daysLeftText(feeText(e, "due_date"), feeText(e, "before_reminder_date"), day),
                       QString(),
                       QStringLiteral("Please make the payment at your earliest convenience."),
                       QString(),
                       QStringLiteral("Best regards,"),
                       orText(company, "company_name", kFallbackCompany),
                       feeText(company, "address"),
                       QStringLiteral("Phone: ") + feeText(company, "phone_number")}
        .join(QLatin1Char('\n'));
}

namespace {
// "₹" and the value's own text ("0" for none), neither grouped nor rounded.
QString rupeesAsSent(const QJsonObject &e, const char *key)
{
    // The word null counts as no value, like an empty text. "1500.5" therefore stays ₹1500.5, and
    // an empty text or "null" gives ₹0.
    const QString t = feeText(e, key).trimmed();
    return QStringLiteral("₹") + (t.isEmpty() || t == QLatin1String("null") ? QStringLiteral("0") : t);
}

// The urgency's ink on cards, badges and the table's chips.
QColor urgencyInk(FeeReminders::Urgency u)
{
    using U = FeeReminders::Urgency;
    // Overdue and Urgent share one ink, so colour alone does not tell them apart; the words beside
    // it do. Normal leaves the switch for the return below, and having no default lets the
    // compiler warn when an urgency is added.
    switch (u) {
    case U::Overdue:
    case U::Urgent: return Tokens::Fees::urgent;
    case U::Warning: return Tokens::Fees::warning;
    case U::Normal: break;
    }
    return Tokens::Fees::normal;
}

// Shared by both reminder pages. Several places below write the same colour out as 0x43, 0x61,
// 0xEE, so changing it here does not change those.
const QColor kReminderBlue{0x43, 0x61, 0xEE};
} // namespace

// Fills the setup of the page that lists due reminders and sends them by e-mail or chat. Cards,
// table and message are made from the same raw rows, and the urgency and the days left are worked
// out from due_date and before_reminder_date in every one of them, so colour and words agree.
ReminderListSetup reminderList()
{
    ReminderListSetup s;
    s.page = {QStringLiteral("FeesReminderListScreen"), QStringLiteral("Fee Reminders List"), MaterialIcon(0xe8b0),
              QStringLiteral("User session expired. Please login again."), FeeCalls::reminderListTexts()};
    // The app bar in the list's own blue, flat.
    Tokens::Accent bar = Tokens::Records::blue;
    bar.strong = bar.bright = kReminderBlue;
    s.page.accent = bar;
    s.sides = {12, 20};
    s.barOverSides = true; // down to a 300 window the page keeps its whole width
    // The institute's own header: its logo in a ringed circle, its name and lines, then the counts on their panel.
    s.header.logo = true;
    s.header.logoSide = 120;
    s.header.logoRingInk = kReminderBlue;
    s.header.companyInk = kReminderBlue;
    s.header.countsPanel = {kReminderBlue, QColor(0x3F, 0x37, 0xC9)};
    s.header.backAction = true;
    s.header.heading = QStringLiteral("Due Fee Reminders\n");
    // One reminder on 5 March 2024 gives "Showing 1 urgent reminder (5 days or less / overdue)"
    // and, on the next line, "As of Tue, 05 Mar 2024". Every other count, 0 included, takes the
    // plural s. The day names are English whatever the system's language.
    s.header.countLine = [](qsizetype n, QDate today) {
        return QStringLiteral("Showing %1 urgent reminder%2 (5 days or less / overdue)\nAs of %3")
            .arg(n)
            .arg(n == 1 ? QString() : QStringLiteral("s"))
            .arg(QLocale(QLocale::English).toString(today, QStringLiteral("ddd, dd MMM yyyy")));
    };
    s.header.noneSnack = QStringLiteral("No urgent fee reminders (5 days or less / overdue)");
    s.header.failureBar = true;
    s.header.actionsCentred = true;
    // While loading: three statistics' shapes, then cards with the avatar's disc.
    s.cards.placeholderStats = 3;
    s.cards.placeholderCircle = 48;
    s.cards.placeholderMarks = true;
    // Works on a copy of the call, as the shared constant cannot be changed. The list named here
    // is the one the read callback below looks up, so the two names have to match.
    s.calls.load = CallShape(FeeCalls::pendingFees).readingLists({QStringLiteral("pending_fees")});
    s.calls.send = FeeCalls::sendReminders;
    s.calls.read = [](const QJsonObject &answer, const QHash<QString, RecordList> &lists, QDate today) {
        ReminderListSetup::Loaded out;
        // An answer without the list gives an empty page rather than a failure, through value_or.
        // The rows then pass through FeeReminders::pending with today's date, so what is shown
        // need not be everything that was sent.
        out.reminders = FeeReminders::pending(Api::listIn(lists, answer, QStringLiteral("pending_fees")).value_or(RecordList()), today);
        out.details = answer.value(QStringLiteral("user_details")).toObject();
        return out;
    };
    // Changes the page's words in place for the sending call: "error" is now named before
    // "message", the other way round from loading.
    s.calls.sendTexts = [](FailureTexts &texts) { texts.messageKeys = {QStringLiteral("error"), QStringLiteral("message")}; };
    // One request carries all the picked students as a JSON text, not one request for each, which
    // is why this call has the long batch timeout.
    s.calls.sendInput = [](const QString &userId, const QJsonObject &company, const QList<QJsonObject> &picked, QDate today) {
        return CallInput{{QStringLiteral("user_id"), userId},
                         {QStringLiteral("company"), FeeReminders::companyJson(company, kFallbackCompany)},
                         {QStringLiteral("students"), FeeReminders::studentsJson(picked, today)}};
    };
    s.business.fallbackName = kFallbackCompany;
    // Turns the stored account into the company object that the message and the sending call read.
    // Without stored data only the e-mail address is known, and the missing name is left to the
    // fallback.
    s.business.details = [](const std::optional<UserData> &data, const QString &email) {
        if (!data)
            return QJsonObject{{"email", email}};
        // A company name equal to the one a new UserData starts with was never filled in, so it is
        // sent on as empty; otherwise that default would stop the fallback name from being used.
        return QJsonObject{{"company_name", data->companyName == UserData().companyName ? QString() : data->companyName},
                           {"company_image_path", data->companyImagePath}, {"address", data->address}, {"pincode", data->pincode},
                           {"phone_number", data->phoneNumber}, {"email", data->email}, {"name", data->name}};
    };
    s.people.one = QStringLiteral("student");
    s.people.many = QStringLiteral("students");
    s.people.nameKey = QStringLiteral("name");
    s.people.emailKey = QStringLiteral("student_email");
    s.people.phoneKey = QStringLiteral("student_phone");
    s.people.totalText = total;
    s.people.dueText = [](const QJsonObject &e) { return feeText(e, "due_date"); };
    // Both dates are passed on: the due date and the day from which to remind. The badge's words,
    // its mark and the table's chip read the same pair.
    s.people.urgency = [](const QJsonObject &e, QDate today) {
        return FeeReminders::urgency(feeText(e, "due_date"), feeText(e, "before_reminder_date"), today);
    };
    s.people.daysText = [](const QJsonObject &e, QDate today) {
        return FeeReminders::daysLeftText(feeText(e, "due_date"), feeText(e, "before_reminder_date"), today);
    };
    // Each value under its small label: wide, in columns beside the avatar;
    // narrow, the due date under the name, the money in pairs, no phone.
    s.cards.lines = [](const QJsonObject &) { return QStringList{}; };
    // The order is fixed by position: fieldGroups, fieldRows and narrowOrder count these entries
    // from 0. The five groups of two cover entries 0 to 9 when the card is wide; entry 10, the
    // short "Roll No", is left for the narrow layout. Adding or moving a field means going through
    // those three lists and chipColumn as well.
    s.cards.fields = [](const QJsonObject &e, QDate) {
        return QList<QPair<QString, QString>>{{QStringLiteral("Student Name"), feeText(e, "name")},
                                              {QStringLiteral("Father's Name"), feeText(e, "father_name")},
                                              {QStringLiteral("Course"), feeText(e, "course_name")},
                                              {QStringLiteral("Roll Number"), feeText(e, "roll_number")},
                                              {QStringLiteral("Remaining Balance"), rupeesAsSent(e, "remaining_balance")},
                                              {QStringLiteral("Fee Amount"), rupeesAsSent(e, "fee_amount")},
                                              {QStringLiteral("Total Amount"), QStringLiteral("₹") + total(e)},
                                              {QStringLiteral("Email"), feeText(e, "student_email")},
                                              {QStringLiteral("Phone"), feeText(e, "student_phone")},
                                              {QStringLiteral("Due Date"), feeText(e, "due_date")},
                                              // Narrow, beside the course, under its short label.
                                              {QStringLiteral("Roll No"), feeText(e, "roll_number")}};
    };
    // Wide, the name heads the first column, over the father's; narrow, it stands on the top line.
    s.cards.fieldGroups = {2, 2, 2, 2, 2};
    s.cards.wideOnContent = true; // from 600 of the card's content, the avatar's room included
    s.cards.nameInColumns = true;
    // Columns as wide as their words need; the narrow pairs abreast while they fit.
    s.cards.fieldsByNeed = true;
    s.cards.chipColumn = 4; // the days left under the phone and the due date
    // The number of fields on each narrow row, adding up to the eight of narrowOrder: due date;
    // father; e-mail; balance with fee; total; course with roll number.
    s.cards.fieldRows = {1, 1, 1, 2, 1, 2};
    // Picks from the fields above by position. Left out are 0, the name, which stands on the top
    // line, 3, the long roll number label that 10 replaces, and 8, the phone.
    s.cards.narrowOrder = {9, 1, 7, 4, 5, 6, 2, 10};
    s.cards.nameLabel = QStringLiteral("Student Name");
    s.cards.labelInk = kReminderBlue;
    s.cards.avatarSide = 52;
    s.cards.avatarNarrowSide = 48;
    s.cards.normalChip = QColor(0x4C, 0xC9, 0xF0);
    // The badge's mark follows its words.
    s.cards.chipIcon = [](const QJsonObject &e, QDate today) {
        // The mark is chosen from the finished English words, not from the dates, so a change of
        // wording in FeeReminders::daysLeftText can change the icon. The tests run in order and
        // the first match wins; text with none of the three words gets the info mark.
        const QString t = FeeReminders::daysLeftText(feeText(e, "due_date"), feeText(e, "before_reminder_date"), today);
        return t.contains(QLatin1String("overdue")) ? MaterialIcon(0xe002)    // warning
               : t.contains(QLatin1String("today")) ? MaterialIcon(0xe000)    // error
               : t.contains(QLatin1String("reminder")) ? MaterialIcon(0xe7f7) // notifications active
                                                        : MaterialIcon(0xe88e); // info
    };
    s.cards.picture = studentPicture;
    s.cards.emptyText = QStringLiteral("No Pending Fee Reminders\nAll students have completed their course fees.");
    s.cards.emptyIcon = 0xe86c; // check_circle: nobody owes
    s.cards.emptyOnWhite = true;
    s.cards.emptyIconColor = QColor(0x4C, 0xC9, 0xF0);
    s.table.headings = {QStringLiteral("Student"), QStringLiteral("Email"),    QStringLiteral("Balance"), QStringLiteral("Fee"),
                        QStringLiteral("Total"),   QStringLiteral("Due Date"), QStringLiteral("Status")};
    // Seven texts in the order of the headings. The width limits, the red ink and the bold column
    // below count the same columns from 0 (4 is the total), so a column put in between has to move
    // them too.
    s.table.row = [](const QJsonObject &e, QDate today) {
        return QStringList{feeText(e, "name"),
                           feeText(e, "student_email"),
                           rupeesAsSent(e, "remaining_balance"),
                           rupeesAsSent(e, "fee_amount"),
                           QStringLiteral("₹") + total(e),
                           feeText(e, "due_date"),
                           FeeReminders::daysLeftText(feeText(e, "due_date"), feeText(e, "before_reminder_date"), today)};
    };
    s.table.headingTint = QColor(0x43, 0x61, 0xEE, 26);
    // The student at most 160 wide (its avatar included), the e-mail at most 150.
    s.table.widest = {{0, 160}, {1, 150}};
    s.table.statusChip = true;
    // Goes by the urgency while the words in the cell come from daysLeftText; both get the same
    // dates and the same day.
    s.table.statusColor = [](const QJsonObject &e, QDate today) {
        return urgencyInk(FeeReminders::urgency(feeText(e, "due_date"), feeText(e, "before_reminder_date"), today));
    };
    // The total bold in red.
    s.table.cellInk = [](const QJsonObject &, int column, const QDateTime &) { return column == 4 ? QColor(Tokens::error) : QColor(); };
    s.table.boldColumns = {4};
    s.chat.headings = {QStringLiteral("Student"), QStringLiteral("Contact"), QStringLiteral("Total"), QStringLiteral("Due Date")};
    // Passed as it is, so the parameters of reminderMessage are tied to what the chat calls: the
    // row, the company object and the day.
    s.chat.text = reminderMessage;
    s.chat.noPhone = QStringLiteral("No phone number available for this student");
    s.chat.snack = true;
    // Which reminders start out ticked is left to FeeReminders and depends on the rows alone; the
    // clock passed in is not used.
    s.picking.first = [](const QList<QJsonObject> &reminders, const QDateTime &) { return FeeReminders::initialSelection(reminders); };
    return s;
}

// The one test of the status for the tiles, the chips, the cards and isOverdue. The value it
// compares with is also the one the edit form offers, so the two have to change together.
bool isCompleted(const QJsonObject &r)
{
    // Only as the edit dialog writes it: "Completed" is still pending.
    return feeText(r, "course_fee_completed") == QLatin1String("completed");
}

// A completed fee is never overdue, however old its date. A missing or unreadable date is not
// overdue either.
bool isOverdue(const QJsonObject &r, QDate today)
{
    if (isCompleted(r))
        return false;
    const std::optional<QDate> due = FeeReminders::readDate(feeText(r, "due_date"));
    // Strictly before today: a fee due on 5 March is still in time on the 5th and overdue from the
    // 6th.
    return due && *due < today;
}

QString formatMoney(const QJsonValue &value)
{
    MoneyText::Style s = MoneyText::indian();
    s.dropZeroPaise = true;
    return MoneyText::format(MoneyText::paiseOr0(value), s);
}

// Makes one form of address from the several that rows may hold. A full web address stays as it
// is; "uploads/a.png", "/uploads/a.png" and "institute/uploads/a.png" all lead to a path under
// /institute/, without doubling that part. An empty result means there is no picture.
QString studentPicture(const QJsonObject &r)
{
    QString v = feeText(r, "student_image").trimmed();
    if (v.isEmpty() || v.startsWith(QLatin1String("http://")) || v.startsWith(QLatin1String("https://")))
        return v;
    // Takes off a single leading slash so that the test for "institute/" below works with and
    // without one; the slash is put back at the end.
    if (v.startsWith(QLatin1Char('/')))
        v.remove(0, 1);
    // Needed a second time, as a lone "/" is empty by now and would otherwise become the bare
    // "/institute/".
    if (v.isEmpty())
        return {};
    return v.startsWith(QLatin1String("institute/")) ? QLatin1Char('/') + v : QStringLiteral("/institute/") + v;
}

// The short form for the records page: "2024-03-05" gives "5 Mar 2024". Unlike displayDate it
// shows a dash for a blank value; text that is no date is shown as sent.
QString formatDate(const QString &t)
{
    if (t.trimmed().isEmpty())
        return QStringLiteral("—");
    const std::optional<QDate> d = FeeReminders::readDate(t);
    return d ? QLocale(QLocale::English).toString(*d, QStringLiteral("d MMM yyyy")) : t;
}

QString numberProblem(const QString &raw, bool integer)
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

// Fills the setup of the page that shows saved reminders and edits them. Tiles, chips, search and
// cards work on the rows already loaded; the edit form goes through values to fill itself,
// problems to check and input to build the update.
ReminderRecordsSetup reminderRecords()
{
    const QColor &done = Tokens::Fees::done;
    const QColor &open = Tokens::Fees::open;
    ReminderRecordsSetup s;
    s.snackWideWidth = 420;
    s.page = {QStringLiteral("ViewRemindersScreen"), QStringLiteral("Fee Reminders"), MaterialIcon(0xe7f7),
              QStringLiteral("User session expired. Please login again."), FeeCalls::reminderRecordTexts()};
    // The title bar from the page's blue to its deeper end; the chosen chip, the pull's ring in that blue.
    Tokens::Accent blue = Tokens::Records::blue;
    blue.strong = blue.main = kReminderBlue;
    blue.bright = QColor(0x3F, 0x37, 0xC9);
    s.page.accent = blue;
    s.ground = QColor(0xF3, 0xF5, 0xFB);
    // Tiles, search, chips and cards scroll as one, a pull on any of them loads again.
    s.pageScrolls = true;
    s.calls.load = FeeCalls::reminderRecords;
    // The action that loads the rows. The update goes to the same address, and its own action is
    // set in the edit input below.
    s.calls.loadAction = QStringLiteral("get_reminders");
    s.calls.update = FeeCalls::updateReminder;
    // Left empty on purpose of the setup's slot: the words given to the page above are not altered
    // for the update.
    s.calls.updateTexts = [](FailureTexts &) {};
    s.search.hint = QStringLiteral("Search by student, roll no or course");
    s.search.keys = {QStringLiteral("name"), QStringLiteral("roll_number"), QStringLiteral("course_name")};
    s.search.noMatchText = [](const QString &) { return QStringLiteral("No matching reminders\nTry a different search or filter."); };
    // The first chip has no test and so keeps every row. The other two are exact opposites, so
    // each row falls under one of them and their counts add up to the total.
    s.filters.chips = {{QStringLiteral("all"), QStringLiteral("All"), {}},
                       {QStringLiteral("pending"), QStringLiteral("Pending"), [](const QJsonObject &r) { return !isCompleted(r); }},
                       {QStringLiteral("completed"), QStringLiteral("Completed"), isCompleted}};
    // A narrow window puts the field above the chips.
    s.filters.chipsUnderBelow = 700;
    // Four tiles over every record, whatever the search and the chips leave.
    s.cards.tiles = [](const RecordList &reminders) {
        // The balance is summed as whole paise, which avoids the rounding of adding decimals, and
        // only over rows that are still open: what a completed row still lists as remaining is not
        // counted as due.
        qsizetype completed = 0;
        qint64 due = 0;
        for (const QJsonObject &r : reminders) {
            if (isCompleted(r))
                ++completed;
            else
                due += MoneyText::paiseOr0(r.value(QStringLiteral("remaining_balance")));
        }
        using T = ReminderRecordsSetup::Cards::Tile;
        // Pending is the rest after the completed ones, so the two tiles always add up to the
        // first. The sum turns into rupees only here: 150050 paise become 1500.5 and show as
        // ₹1,500.50.
        return QList<T>{{MaterialIcon(0xe7f4), QStringLiteral("Total Reminders"), QString::number(reminders.size()), QColor(0x43, 0x61, 0xEE)},
                        {MaterialIcon(0xe5ca), QStringLiteral("Completed"), QString::number(completed), QColor(0x4B, 0xB5, 0x43)},
                        {MaterialIcon(0xf1bb), QStringLiteral("Pending"), QString::number(reminders.size() - completed), QColor(0xFF, 0x98, 0x00)},
                        {MaterialIcon(0xe850), QStringLiteral("Balance Due"), formatMoney(double(due) / 100.0), QColor(0xF4, 0x43, 0x36)}};
    };
    // The count and Refresh on the title bar, the tiles first.
    s.cards.headerLook = true;
    // A card under the pointer rises 3 px; the placeholders are swept by one band.
    s.cards.hoverLift = 3;
    // Start and end move by the same 2 in each cycle, so the band keeps its length: it runs from
    // -2 and 0 to 0 and 2 in 1400 ms. The outer stops share one colour, with the lighter one
    // between them.
    ShimmerSweep sweep;
    sweep.stops = {{0.25, QColor(0xE6, 0xE9, 0xF2)}, {0.5, QColor(0xF6, 0xF7, 0xFB)}, {0.75, QColor(0xE6, 0xE9, 0xF2)}};
    sweep.startAt = -2;
    sweep.startPerCycle = 2;
    sweep.endAt = 0;
    sweep.endPerCycle = 2;
    sweep.cycleMs = 1400;
    sweep.tilt = 0.3;
    s.cards.sweep = sweep;
    s.cards.listName = QStringLiteral("records");
    // The content 24 from the sides (16 on a narrow window), at most 1240 wide in the middle.
    s.sides = {24, 16, 1240};
    // Three columns where the content has 1100, two where it has 700, in cells 400 high.
    s.cards.columns = {{{1100, 3}, {700, 2}}, false, 400, true};
    s.cards.editButton = true;
    s.cards.editLabel = QStringLiteral("Edit Reminder");
    s.cards.editColor = QColor(0x43, 0x61, 0xEE);
    // An avatar, two lines and a pill; the course strip; the amounts; the dates; the button.
    s.cards.placeholderBoxes = {{1, 36}, {2, 52}, {-2, 40}};
    // Though done and open are references in this function, capturing them by value copies the
    // colours, so the callback holds its own. The day is passed in, so a card drawn after midnight
    // can turn overdue without a new setup.
    s.cards.card = [done, open](const QJsonObject &r, QDate today) {
        const bool completed = isCompleted(r);
        // Kept in paise and used only for its sign, to choose the ink of the remaining balance;
        // the text shown is formatted from the row again.
        const qint64 balance = MoneyText::paiseOr0(r.value(QStringLiteral("remaining_balance")));
        const bool overdue = isOverdue(r, today);
        const QColor primary(0x43, 0x61, 0xEE);
        ListCards::Card card;
        // The back end sends an empty name for a student without one.
        const QString name = JsonRead::text(r, QStringLiteral("name"));
        card.title = name.isEmpty() ? QStringLiteral("Unknown Student") : name;
        // The status at the name's right, a dot before its word.
        card.chip = completed ? QStringLiteral("Completed") : QStringLiteral("Pending");
        card.chipColor = completed ? done : open;
        card.chipIcon = MaterialIcon(0xe061); // fiber manual record
        card.chipBeside = true;
        card.lines = {QStringLiteral("Roll No: ") + JsonRead::text(r, QStringLiteral("roll_number"), QStringLiteral("N/A"))};
        // Made from the stored name, not from the title, so the words "Unknown Student" do not
        // reach it.
        card.avatarInitial = ListCards::initialOf(JsonRead::text(r, QStringLiteral("name")));
        card.avatarPicture = QUrl(studentPicture(r));
        using Box = ListCards::Card::Box;
        Box course;
        course.across = true;
        course.icon = MaterialIcon(0xe865); // book
        course.iconInk = primary;
        course.label = JsonRead::text(r, QStringLiteral("course_name"), QStringLiteral("N/A"));
        course.fill = Tokens::alpha(primary, 20);
        const QColor light(0xF8, 0xF9, 0xFA);
        Box fee;
        fee.label = QStringLiteral("Fee Amount");
        fee.value = formatMoney(r.value(QStringLiteral("fee_amount")));
        fee.bold = true;
        fee.fill = light;
        // Copies the finished fee box, so both amounts share the bold text and light fill. It has
        // to stay below the lines that set those.
        Box left = fee;
        left.label = QStringLiteral("Remaining Balance");
        left.value = formatMoney(r.value(QStringLiteral("remaining_balance")));
        // Anything still owed shows in the open colour; a balance of zero, or below zero after an
        // overpayment, shows as done.
        left.ink = balance > 0 ? open : done;
        Box total;
        total.across = true;
        total.icon = MaterialIcon(0xe8b0); // receipt
        total.label = QStringLiteral("Total Amount");
        // totalPaise counts in paise and formatMoney expects rupees, hence the division by 100.
        total.value = formatMoney(double(FeeReminders::totalPaise(r)) / 100.0);
        total.ink = open;
        total.bold = true;
        total.fill = Tokens::alpha(open, 20);
        Box due;
        due.label = QStringLiteral("Due Date");
        due.icon = MaterialIcon(0xe916); // date range
        due.iconInk = overdue ? open : primary;
        due.ink = overdue ? open : Tokens::text;
        due.value = formatDate(feeText(r, "due_date"));
        // Icon and date have already changed colour above; the badge adds the word, so the state
        // does not rest on colour alone.
        if (overdue) {
            due.badge = QStringLiteral("Overdue");
            due.badgeColor = open;
        }
        // The right half only for a record that says when it was last changed.
        Box updated;
        // Both tests are needed: the key may be absent or present with a null. A value that is
        // there but blank still shows the label, with the dash formatDate gives.
        if (r.contains(QStringLiteral("update_date")) && !r.value(QStringLiteral("update_date")).isNull()) {
            updated.label = QStringLiteral("Last Updated");
            updated.icon = MaterialIcon(0xe923); // update
            updated.iconInk = primary;
            updated.value = formatDate(feeText(r, "update_date"));
        }
        // Each inner list is one row of the card. The last row keeps its second box even when it
        // was left empty, so the due date stays in the left half.
        card.boxes = {{course}, {fee, left}, {total}, {due, updated}};
        return card;
    };
    s.cards.noneText = QStringLiteral("No fee reminders found\nReminders you create will show up here.");
    s.cards.emptyIcon = 0xe7f4; // notifications
    s.cards.noMatchIcon = 0xea76; // search off
    s.edit.title = QStringLiteral("Edit Fee Reminder");
    s.edit.titleIcon = MaterialIcon(0xe7f7); // notifications active
    s.edit.avatarPicture = studentPicture;
    s.edit.info = [](const QJsonObject &r) {
        return QList<std::pair<QString, bool>>{{JsonRead::text(r, QStringLiteral("name")), true},
                                               {QStringLiteral("Roll No: ") + JsonRead::text(r, QStringLiteral("roll_number"), QStringLiteral("N/A"))
                                                    + QStringLiteral("  •  Course: ")
                                                    + JsonRead::text(r, QStringLiteral("course_name"), QStringLiteral("N/A")),
                                                false}};
    };
    // Shortens the field list below; fields are required unless told otherwise. The label is read
    // as UTF-8 because of the ₹ in the money labels, which Latin-1 does not have; the keys are
    // plain ASCII.
    const auto field = [](const char *key, RecordFieldKind kind, const char *label, bool required = true) {
        RecordField f;
        f.key = QString::fromLatin1(key);
        f.kind = kind;
        return f.as(QString::fromUtf8(label), 1, required);
    };
    RecordField due = field("due_date", RecordFieldKind::Date, "Due Date");
    // Changes the field in place, so it must come before the field is copied into the list below.
    due.between(RecordDay::on(2000, 1, 1), RecordDay::on(2100, 1, 1));
    RecordField status = field("course_fee_completed", RecordFieldKind::Choice, "Course Fee Status", false);
    // The first text of a choice is what gets stored. "completed" must stay exactly as isCompleted
    // compares it, in small letters.
    status.offering({{QStringLiteral("not completed"), QStringLiteral("Not Completed"), {}},
                     {QStringLiteral("completed"), QStringLiteral("Completed"), {}}});
    RecordField notes = field("notes", RecordFieldKind::MultiLine, "Notes", false);
    notes.span = 99;
    notes.visibleLines = 3;
    s.edit.fields = {field("days_before", RecordFieldKind::Number, "Remind before (days)"), due,
                     field("fee_amount", RecordFieldKind::Money, "Fee Amount (₹)"),
                     field("remaining_balance", RecordFieldKind::Money, "Remaining Balance (₹)"), status, notes};
    // The status on two tiles; any stored value but "completed" shows "Not Completed".
    s.edit.tiles.insert(QStringLiteral("course_fee_completed"),
                        {{QStringLiteral("not completed"), QStringLiteral("Not Completed"), MaterialIcon(0xf1bb), QColor(0xF4, 0x43, 0x36)},
                         {QStringLiteral("completed"), QStringLiteral("Completed"), MaterialIcon(0xe5ca), QColor(0x4B, 0xB5, 0x43)}});
    // The position of the "Not Completed" tile in the list above, so putting the tiles in another
    // order means changing this too.
    s.edit.tilesOtherwise = 0;
    s.edit.pairs = true;
    s.edit.closeMark = true;
    s.edit.values = [](const QJsonObject &r) {
        QMap<QString, QString> values;
        for (const char *key : {"days_before", "due_date", "fee_amount", "remaining_balance", "notes"})
            values.insert(QString::fromLatin1(key), feeText(r, key));
        // Only a row without the key starts at 0.00. A key that is there but empty stays empty,
        // and the check then reports the field as required.
        if (!r.contains(QStringLiteral("remaining_balance")))
            values.insert(QStringLiteral("remaining_balance"), QStringLiteral("0.00"));
        const QString stored = feeText(r, "course_fee_completed");
        // A row without a status opens as not completed; other stored texts are passed on
        // unchanged, and tilesOtherwise picks the tile for those the tiles do not know.
        values.insert(QStringLiteral("course_fee_completed"), stored.isEmpty() ? QStringLiteral("not completed") : stored);
        return values;
    };
    // Each problem under its own field.
    s.edit.problems = [fields = s.edit.fields](const QJsonObject &, const FormGrid *form) {
        // Works on a copy of the field list, taken when the callback is set, so the list has to be
        // complete before that point. Days are checked as a whole number, money as a decimal one,
        // and of the rest only the required due date must be filled.
        QMap<QString, QString> out;
        for (const RecordField &f : fields) {
            const QString value = form->value(f.key);
            QString problem;
            if (f.key == QLatin1String("days_before"))
                problem = numberProblem(value, true);
            else if (f.kind == RecordFieldKind::Money)
                problem = numberProblem(value, false);
            else if (f.required && value.trimmed().isEmpty())
                problem = QStringLiteral("Required");
            // Stored for every field, with an empty text where nothing is wrong, so the form gets
            // an answer for a corrected field too.
            out.insert(f.key, problem);
        }
        return out;
    };
    // The reminder's id comes from the stored row, as the form has no field for it; the other
    // reminder values come from the form. Everything is sent as text because the update is a form
    // call.
    s.edit.input = [](const QString &userId, const QJsonObject &r, const FormGrid *form) {
        // Numbers and the date without the blanks around them (the checks read
        // them so); the notes go as typed.
        const auto value = [form](const char *key) { return form->value(QString::fromLatin1(key)).trimmed(); };
        return CallInput{{QStringLiteral("action"), QStringLiteral("update_reminder")},
                         {QStringLiteral("user_id"), userId},
                         {QStringLiteral("reminder_id"), JsonRead::text(r, QStringLiteral("id"))},
                         {QStringLiteral("days_before"), value("days_before")},
                         {QStringLiteral("fee_amount"), value("fee_amount")},
                         {QStringLiteral("remaining_balance"), value("remaining_balance")},
                         {QStringLiteral("due_date"), value("due_date")},
                         {QStringLiteral("course_fee_completed"), value("course_fee_completed")},
                         {QStringLiteral("notes"), form->value(QStringLiteral("notes"))}};
    };
    s.edit.updated = QStringLiteral("Reminder updated successfully!");
    s.edit.updatedColor = done;
    // The same words as the timeout in FeeCalls::reminderRecordTexts, so loading and saving read
    // alike; change them together.
    s.edit.timedOut = QStringLiteral("Connection timeout. Please try again.");
    s.search.countsAll = true;
    return s;
}

} // namespace InstituteFeeLists
