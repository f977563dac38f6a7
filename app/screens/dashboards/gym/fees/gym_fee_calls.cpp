#include "gym_fee_calls.h"

namespace GymFeeCalls {

namespace {
const QString kReceipts = QStringLiteral("/institute/gym_receipt_mobile_api1");
// The Parts set no limit of their own on the list's calls: ours.
constexpr qint64 kListMs = 30000;
} // namespace

const CallShape saveReceipt = CallShape::post(QStringLiteral("/institute/savegym_receipts1"), 60000);
const CallShape receiptAction = CallShape::post(kReceipts, kListMs);
const CallShape receiptImage = CallShape::post(kReceipts, kListMs)
                                   .accepting(CallShape::Accept::AnySuccessStatus)
                                   .withHeader("Accept", "image/png,image/jpeg,*/*")
                                   .withAnswerCap(8 * 1024 * 1024);
const CallShape sharedPicture =
    CallShape::get(QString(), 20000).accepting(CallShape::Accept::AnySuccessStatus).withAnswerCap(8 * 1024 * 1024);
const CallShape pendingFees = CallShape::post(QStringLiteral("/institute/get_gym_fee_reminders1"));
const CallShape sendReminders = CallShape::post(QStringLiteral("/institute/send_gym_reminder1"), 90000, CallShape::Body::Json);
const CallShape reminderRecords = CallShape::post(QStringLiteral("/institute/gym_view_reminderapi1"), kListMs);

FailureTexts receiptFormTexts()
{
    FailureTexts t;
    t.sessionExpired = QStringLiteral("Session expired. Please login again.");
    t.refusedPrefix = QStringLiteral("Failed to save receipt: ");
    t.messageKeys = {QStringLiteral("error")};
    t.rateLimitedFromAnswer = false;
    t.rateLimitedWaitFormat = QStringLiteral("Rate limit exceeded. Please wait %1 seconds.");
    t.timeout = QStringLiteral("Request timeout. Please try again.");
    t.networkPrefix = QStringLiteral("Error saving receipt: ");
    t.notJson = QStringLiteral("Server returned invalid response. Please check server configuration.");
    t.unreadablePrefix = QStringLiteral("Error saving receipt: ");
    return t;
}

FailureTexts receiptEmailTexts()
{
    FailureTexts t = receiptFormTexts();
    t.refusedPrefix.clear();
    t.refusedFallback = QStringLiteral("Failed to send email. Please try again.");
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
    FailureTexts t;
    t.sessionExpired = QStringLiteral("Session expired. Please login again.");
    t.refusedPrefix = QStringLiteral("Failed to load receipts: ");
    t.messageKeys = {QStringLiteral("error")};
    t.rateLimitedFromAnswer = false;
    t.rateLimitedWaitFormat = QStringLiteral("Rate limit exceeded. Please wait %1 seconds.");
    t.sayErrorsAs(QStringLiteral("Error loading receipts: "));
    return t;
}

FailureTexts reminderListTexts()
{
    FailureTexts t;
    t.sessionExpired = QStringLiteral("Session expired. Please login again.");
    t.refusedFallback = QStringLiteral("Failed to load reminders");
    t.messageKeys = {QStringLiteral("message")};
    t.statusPrefix = QStringLiteral("Failed to load reminders: ");
    t.sayErrorsAs(QStringLiteral("Error loading reminders: "));
    return t;
}

FailureTexts reminderRecordTexts()
{
    FailureTexts t;
    t.sessionExpired = QStringLiteral("Session expired. Please login again.");
    t.refusedPrefix = QStringLiteral("Failed to load reminders: ");
    t.messageKeys = {QStringLiteral("error")};
    t.rateLimited = QStringLiteral("Rate limit exceeded. Please try again later.");
    t.rateLimitedFromAnswer = false;
    t.sayErrorsAs(QStringLiteral("Error loading reminders: "));
    return t;
}

} // namespace GymFeeCalls
