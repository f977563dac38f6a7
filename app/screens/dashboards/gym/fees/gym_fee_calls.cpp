/*
 * Builds the constant call shapes for the gym's receipts and reminders, and the failure sentences
 * the screens show for them. The shapes are made once when the program starts; the text functions
 * make a new FailureTexts at each call, so a caller may change its own without touching another
 * screen's. The sets build on one another: the e-mail and WhatsApp words begin as the receipt
 * form's, and the others begin from ReceiptFormCalls::texts.
 */
#include "gym_fee_calls.h"

#include "ui/fees/receipt_form_calls.h"

namespace GymFeeCalls {

namespace {
// Has to stand above the shapes that use it: objects at namespace scope are initialised in the
// order they are written within a file.
const QString kReceipts = QStringLiteral("/institute/gym_receipt_mobile_api1");
// The list's calls carry no limit of their own on the back end's side: 30 s.
constexpr qint64 kListMs = 30000;
const QString kWaitFormat = QStringLiteral("Rate limit exceeded. Please wait %1 seconds.");
} // namespace

const CallShape saveReceipt = CallShape::post(QStringLiteral("/institute/savegym_receipts1"), 60000);
const CallShape receiptAction = CallShape::post(kReceipts, kListMs);
const CallShape receiptImage =
    ReceiptFormCalls::picture(CallShape::post(kReceipts, kListMs).withHeader("Accept", "image/png,image/jpeg,*/*"));
const CallShape sharedPicture = ReceiptFormCalls::picture(CallShape::get(QString(), 20000));
const CallShape pendingFees = CallShape::post(QStringLiteral("/institute/get_gym_fee_reminders1"));
const CallShape sendReminders = CallShape::post(QStringLiteral("/institute/send_gym_reminder1"), 90000, CallShape::Body::Json);
const CallShape reminderRecords = CallShape::post(QStringLiteral("/institute/gym_view_reminderapi1"), kListMs);

FailureTexts receiptFormTexts()
{
    FailureTexts t = ReceiptFormCalls::texts(QStringLiteral("Failed to save receipt: "));
    ReceiptFormCalls::waitSaying(t, kWaitFormat);
    t.timeout = QStringLiteral("Request timeout. Please try again.");
    t.networkPrefix = t.unreadablePrefix = QStringLiteral("Error saving receipt: ");
    t.notJson = QStringLiteral("Server returned invalid response. Please check server configuration.");
    return t;
}

FailureTexts receiptEmailTexts()
{
    // Starting from the form's words keeps its notJson sentence; a field not set again below
    // follows a change made to the form.
    FailureTexts t = receiptFormTexts();
    t.refusedPrefix.clear();
    t.refusedFallback = QStringLiteral("Failed to send email. Please try again.");
    // The form's sentence counts the seconds to wait; it is emptied here and a fixed one without a
    // number takes its place.
    t.rateLimitedWaitFormat.clear();
    t.rateLimited = QStringLiteral("Too many requests. Please try again later.");
    t.statusFormat = QStringLiteral("Server error (%1). Please try again.");
    t.timeout = QStringLiteral("Request timed out. Please check your connection and try again.");
    t.networkPrefix = t.unreadablePrefix = QStringLiteral("Error: ");
    return t;
}

FailureTexts receiptWhatsAppTexts()
{
    FailureTexts t = receiptFormTexts();
    t.refusedPrefix = QStringLiteral("Failed to share: ");
    t.rateLimitedWaitFormat.clear();
    t.statusFormat = QStringLiteral("HTTP Error: %1. Please try again.");
    t.sayErrorsAs(QStringLiteral("Error sharing to WhatsApp: "));
    return t;
}

FailureTexts receiptListTexts()
{
    FailureTexts t = ReceiptFormCalls::texts(QStringLiteral("Failed to load receipts: "));
    ReceiptFormCalls::waitSaying(t, kWaitFormat);
    t.sayErrorsAs(QStringLiteral("Error loading receipts: "));
    return t;
}

FailureTexts reminderListTexts()
{
    FailureTexts t = ReceiptFormCalls::texts({});
    t.refusedFallback = QStringLiteral("Failed to load reminders");
    // Only the answer's message key is listed here; reminderList adds error for the send call.
    t.messageKeys = {QStringLiteral("message")};
    t.statusPrefix = QStringLiteral("Failed to load reminders: ");
    t.sayErrorsAs(QStringLiteral("Error loading reminders: "));
    return t;
}

FailureTexts reminderRecordTexts()
{
    FailureTexts t = ReceiptFormCalls::texts(QStringLiteral("Failed to load reminders: "));
    t.rateLimited = QStringLiteral("Rate limit exceeded. Please try again later.");
    t.rateLimitedFromAnswer = false;
    t.sayErrorsAs(QStringLiteral("Error loading reminders: "));
    return t;
}

} // namespace GymFeeCalls
