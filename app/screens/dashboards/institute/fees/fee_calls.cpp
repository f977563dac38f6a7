/*
 * Describes the institute's fee calls as constants, and builds the failure words the fee pages
 * show when a call goes wrong. A call says where it goes, in what form and how long it may take;
 * the page adds the fields when it sends. The word functions start from the shared receipt words,
 * or from one another, and then overwrite single fields, so a change in a base function reaches
 * those built on it. The student picker is described here too, with pickerLine making its card
 * lines.
 */
#include "fee_calls.h"

#include "core/json_read.h"
#include "documents/money_text.h"
#include "ui/fees/receipt_form_calls.h"

namespace FeeCalls {

namespace {
// Two minutes for the one call that carries a whole batch of reminders, against the 30 seconds
// that form() and json() give.
constexpr qint64 kBatchMs = 120000;
const QString kRequestTimeout = QStringLiteral("Request timeout. Please try again.");
CallShape form(const char *path, qint64 ms = 30000) { return CallShape::post(QString::fromLatin1(path), ms); }
CallShape json(const char *path) { return CallShape::post(QString::fromLatin1(path), 30000, CallShape::Body::Json); }
} // namespace

const CallShape saveReceipt = json("/institute/submit_student_feescreate");
const CallShape emailReceipt = json("/institute/share_email1");
const CallShape listReceipts = form("/institute/get_receipts2");
const CallShape receiptDetails = form("/institute/get_receipt_details2").changing(false); // only reads
// The body is the picture itself, so a success status is enough.
const CallShape receiptImage = form("/institute/get_receipt_image1").accepting(CallShape::Accept::AnySuccessStatus);
const CallShape emailFromList = form("/institute/share_email1");
const CallShape deleteReceipt = json("/institute/delete_receipt1");
const CallShape pendingFees = form("/institute/get_fee_reminders_api1");
const CallShape sendReminders = form("/institute/send_fee_reminders2", kBatchMs);
// Reading and updating reminders share one address; the action field sent with the call tells them
// apart.
const CallShape reminderRecords = form("/institute/view_reminders_api1");
const CallShape updateReminder = form("/institute/view_reminders_api1");

QString pickerLine(const QString &key, const QJsonObject &student)
{
    const QString dash = QStringLiteral("—");
    const QString value = JsonRead::text(student, key).trimmed();
    // The word null counts as missing, just like an empty or blank value.
    if (value.isEmpty() || value == QLatin1String("null"))
        return dash;
    if (key != QLatin1String("fee_amount"))
        return value;
    // Whole rupees, grouped in threes; text that is no number as written.
    const std::optional<qint64> paise = MoneyText::readPaise(value);
    if (!paise)
        return value;
    MoneyText::Style style = MoneyText::threes();
    style.wholeOnly = true;
    // The sign is taken off before formatting and set in front of the finished text: "15000" gives
    // ₹15,000 and "-15000" gives -₹15,000.
    const QString whole = MoneyText::format(*paise < 0 ? -*paise : *paise, style);
    return *paise < 0 ? QStringLiteral("-") + whole : whole;
}

const RecordKind &feeStudents()
{
    // Built once, on the first call, and then shared by every caller through the returned
    // reference.
    static const RecordKind kind = [] {
        RecordKind k;
        k.noun = QStringLiteral("student");
        k.keys = {"name", "roll_number", "father_name", "email", "phone", "teacher_name", "batch_time", "fee_amount",
                  "course_fee_duration", "course_name"};
        k.titleKey = QStringLiteral("name");
        k.missingTitle = QStringLiteral("Unknown");
        // The course shows as the card's pill (see the picker).
        k.summary = {{QStringLiteral("Roll No"), QStringLiteral("roll_number")},
                     {QStringLiteral("Father's Name"), QStringLiteral("father_name")},
                     {QStringLiteral("Email"), QStringLiteral("email")},
                     {QStringLiteral("Phone"), QStringLiteral("phone")},
                     {QStringLiteral("Teacher"), QStringLiteral("teacher_name")},
                     {QStringLiteral("Batch Time"), QStringLiteral("batch_time")},
                     {QStringLiteral("Fee Amount"), QStringLiteral("fee_amount")},
                     {QStringLiteral("Fee Duration"), QStringLiteral("course_fee_duration")}};
        k.summaryText = pickerLine;
        // The student's photo in the card's circle, from the service host with the token.
        RecordFile photo;
        photo.key = QStringLiteral("image_path");
        photo.address = QStringLiteral("/institute/");
        k.photo = photo;
        // The back end does the searching, so the search text has to be among the fields sent
        // below.
        k.search = RecordKind::Search::BackEnd;
        k.list.shape = CallShape::post(QStringLiteral("/institute/get_students2"), 15000);
        k.list.sends = {RecordSend::userId(), RecordSend::userEmail(QStringLiteral("email")), RecordSend::search()};
        k.list.answerKey = QStringLiteral("students");
        FailureTexts t;
        t.sessionExpired = QStringLiteral("Session expired. Please log in again.");
        t.rateLimited = QStringLiteral("Too many requests. Please wait before searching again.");
        t.refusedPrefix = QStringLiteral("Failed to load students: ");
        t.messageKeys = {QStringLiteral("error")};
        t.statusPrefix = QStringLiteral("Failed to load students: ");
        t.sayErrorsAs(QStringLiteral("Error loading students: "));
        k.list.texts = t;
        return k;
    }();
    return kind;
}

FailureTexts receiptFormTexts()
{
    FailureTexts t = ReceiptFormCalls::texts(QStringLiteral("Failed to save receipt: "));
    // Appended, so the keys the shared words already hold stay in front; reminderListTexts
    // replaces the list instead.
    t.messageKeys.append(QStringLiteral("message"));
    t.timeout = kRequestTimeout;
    t.networkPrefix = QStringLiteral("Error saving receipt: ");
    t.unreadablePrefix = QStringLiteral("Server returned invalid response: ");
    t.forbiddenMeansSessionLoss = false;
    return t;
}

FailureTexts receiptEmailTexts()
{
    FailureTexts t = receiptFormTexts();
    // Runs last, so its wording wins over what receiptFormTexts set in the same fields.
    ReceiptFormCalls::emailWording(t, QStringLiteral("HTTP Error: %1. Please try again."));
    return t;
}

FailureTexts receiptListTexts()
{
    FailureTexts t = ReceiptFormCalls::texts(QStringLiteral("Failed to load receipts: "));
    t.timeout = kRequestTimeout;
    t.networkPrefix = QStringLiteral("Network error. Please check your connection. ");
    t.unreadablePrefix = QStringLiteral("Data format error. Please try again. ");
    return t;
}

FailureTexts receiptDetailsTexts()
{
    FailureTexts t = receiptListTexts();
    t.refusedPrefix = QStringLiteral("Failed to load receipt details: ");
    t.timeout = kRequestTimeout;
    t.networkPrefix = QStringLiteral("Network error. Please check your connection.");
    // With the detail off, the prefix is the whole message, which is why it ends without the blank
    // that the list's prefix keeps for the detail.
    t.networkDetail = false;
    t.unreadablePrefix = QStringLiteral("Data format error. Please try again.");
    t.unreadableDetail = false;
    // Copies the text set two lines up, so it has to stay below that assignment.
    t.emptyAnswer = t.unreadablePrefix;
    t.emptyAnswerAnyStatus = true;
    t.statusPrefix = QStringLiteral("Server error: ");
    t.statusBodyJoin = QStringLiteral(". Response: ");
    t.statusNeedsObject = true;
    return t;
}

FailureTexts reminderListTexts()
{
    FailureTexts t = ReceiptFormCalls::texts(QStringLiteral("Error: "));
    t.refusedFallback = QStringLiteral("No fee reminders data available");
    // Puts "message" before "error"; the sending call turns this order round in reminderList.
    t.messageKeys = {QStringLiteral("message"), QStringLiteral("error")};
    t.statusPrefix = QStringLiteral("Server error: ");
    t.sayErrorsAs(QStringLiteral("Error: "));
    return t;
}

FailureTexts reminderRecordTexts()
{
    FailureTexts t = ReceiptFormCalls::texts(QStringLiteral("Failed to load reminders: "));
    t.timeout = QStringLiteral("Connection timeout. Please try again.");
    t.networkPrefix = t.unreadablePrefix = QStringLiteral("Error loading reminders: ");
    return t;
}

} // namespace FeeCalls
