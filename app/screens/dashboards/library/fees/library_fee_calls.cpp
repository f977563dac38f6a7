/*
 * Describes the library's receipt and reminder calls as constants, and builds the texts shown when
 * such a call fails. Each text function starts from the shared ReceiptFormCalls wording and
 * overrides what differs for its calls. The email and picture texts start from receiptFormTexts
 * instead, so a change there reaches them too unless they replace that field.
 */
#include "library_fee_calls.h"

#include "ui/fees/receipt_form_calls.h"

namespace LibraryFeeCalls {

namespace {
// Calls wait 30 seconds unless told otherwise; only the receipt email (45) and the sending of
// reminders (120) ask for longer.
CallShape libraryForm(const char *path, qint64 ms = 30000) { return CallShape::post(QString::fromLatin1(path), ms); }
CallShape libraryJson(const char *path) { return CallShape::post(QString::fromLatin1(path), 30000, CallShape::Body::Json); }
const QString kLibraryWait = QStringLiteral("Rate limit exceeded. Please wait %1 seconds.");
} // namespace

const CallShape saveReceipt = libraryForm("/institute/savelibrary_receipts_api1");
const CallShape savePicture = libraryForm("/institute/savelibrary_receipt_image_path_ap1");
const CallShape emailReceipt = libraryForm("/institute/share_libraryreceipt_email_api1", 45000);
const CallShape listReceipts = libraryForm("/institute/get_library_receipts_mobile1");
// This call and deleteReceipt send a JSON body; the others go through libraryForm.
const CallShape receiptDetails = libraryJson("/institute/get_library_receipt_details_mobile1");
const CallShape receiptImage = ReceiptFormCalls::picture(libraryForm("/institute/get_library_receipt_image_mobile1"));
const CallShape emailFromList = libraryForm("/institute/library_share_email_mobile1");
const CallShape deleteReceipt = libraryJson("/institute/delete_library_receipt_mobile1");
const CallShape pendingFees = libraryForm("/institute/library_fees_reminder_mobile1");
const CallShape sendReminders = libraryForm("/institute/send_fee_reminder_emails_mobile1", 120000);
const CallShape reminderRecords = libraryForm("/institute/get_library_view_reminder_mobile1");

FailureTexts receiptFormTexts()
{
    FailureTexts t = ReceiptFormCalls::texts(QStringLiteral("Failed to save receipt: "), QStringLiteral("Session expired. Please login again."));
    ReceiptFormCalls::waitSaying(t, QStringLiteral("Rate limit exceeded. Please wait %1 seconds and try again."));
    // These calls name their wait `retry_after`.
    t.rateLimitedWaitKeys = {QStringLiteral("retry_after"), QStringLiteral("retryAfter")};
    t.timeout = QStringLiteral("Request timeout. Please try again.");
    t.networkPrefix = QStringLiteral("Network error. Please check your internet connection. ");
    t.unreadablePrefix = QStringLiteral("Error saving receipt: ");
    t.notJson = QStringLiteral("Server returned invalid response. Please try again.");
    t.forbiddenMeansSessionLoss = false;
    return t;
}

FailureTexts receiptEmailTexts()
{
    FailureTexts t = receiptFormTexts();
    ReceiptFormCalls::emailWording(t, QStringLiteral("HTTP Error: %1. Please try again."));
    // Drops the sentence inherited from the receipt form, which would otherwise be carried into
    // the email's texts.
    t.notJson.clear();
    return t;
}

FailureTexts pictureTexts()
{
    FailureTexts t = receiptFormTexts();
    // The same sentence is set for refusals and for other errors, so the user learns either way
    // that the receipt itself was kept. Change both together.
    t.refusedPrefix = QStringLiteral("The receipt was saved, but its picture was not: ");
    t.sayErrorsAs(QStringLiteral("The receipt was saved, but its picture was not: "));
    t.notJson.clear();
    return t;
}

FailureTexts receiptListTexts()
{
    FailureTexts t = ReceiptFormCalls::texts(QStringLiteral("Failed to load receipts: "));
    ReceiptFormCalls::waitSaying(t, kLibraryWait);
    // A 429 that cannot be read names no wait.
    t.bareAnswers = {{429, QStringLiteral("Too many requests. Please try again later.")}};
    t.sayErrorsAs(QStringLiteral("Error loading receipts: "));
    t.notJson = QStringLiteral("Data format error. Please try again.");
    // Copies the sentence just set, so it has to follow that line; an empty answer then reads like
    // one that is not valid JSON.
    t.emptyAnswer = t.notJson;
    return t;
}

FailureTexts reminderListTexts()
{
    // The first argument is empty, so no prefix is given for refusals; refusedFallback supplies a
    // whole sentence instead.
    FailureTexts t = ReceiptFormCalls::texts({}, QStringLiteral("Session expired. Please login again."));
    t.refusedFallback = QStringLiteral("Failed to load reminders");
    t.messageKeys = {QStringLiteral("message")};
    t.rateLimited = QStringLiteral("Too many requests. Please try again shortly.");
    // Keeps the fixed sentence above in use rather than one taken from the answer.
    t.rateLimitedFromAnswer = false;
    t.statusPrefix = QStringLiteral("Failed to load reminders: ");
    // A 403 on this list is a refusal, not a lost session.
    t.forbiddenMeansSessionLoss = false;
    t.sayErrorsAs(QStringLiteral("Error loading reminders: "));
    return t;
}

// Shares its error wording with reminderListTexts but keeps a refusal prefix and the shared
// rate-limit sentence.
FailureTexts reminderRecordTexts()
{
    FailureTexts t = ReceiptFormCalls::texts(QStringLiteral("Failed to load reminders data: "), QStringLiteral("Session expired. Please login again."));
    t.rateLimitedFromAnswer = false;
    t.forbiddenMeansSessionLoss = false;
    t.sayErrorsAs(QStringLiteral("Error loading reminders: "));
    return t;
}

} // namespace LibraryFeeCalls
