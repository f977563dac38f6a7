#include "bill_calls.h"

namespace BillCalls {

namespace {
constexpr qint64 kPictureBytes = 8 * 1024 * 1024;
const QString kArchive = QStringLiteral("/institute/get_bill_details_mobile1");

CallShape ajax(CallShape shape)
{
    return shape.withHeader("Accept", "application/json").withHeader("X-Requested-With", "XMLHttpRequest");
}

FailureTexts base()
{
    FailureTexts t;
    t.sessionExpired = QStringLiteral("Session expired. Please login again.");
    t.messageKeys = {QStringLiteral("error")};
    t.forbiddenMeansSessionLoss = false;
    return t;
}
} // namespace

const CallShape save = ajax(CallShape::post(QStringLiteral("/institute/save_hotel_bill_mobile1"), 30000));
const CallShape saveImage = ajax(CallShape::post(QStringLiteral("/institute/save_bill_image_mobile1"), 120000, CallShape::Body::Json));
const CallShape email = ajax(CallShape::post(QStringLiteral("/institute/hotel_bill_mobile_api1"), 45000));
const CallShape archive = CallShape::post(kArchive, 30000);
const CallShape image = CallShape::get(kArchive, 30000).accepting(CallShape::Accept::AnySuccessStatus).withAnswerCap(kPictureBytes);
const CallShape picture = CallShape::get(QString(), 30000).accepting(CallShape::Accept::AnySuccessStatus).withAnswerCap(kPictureBytes);

FailureTexts saveTexts()
{
    FailureTexts t = base();
    t.sessionExpired = QStringLiteral("Authentication failed. Please login again.");
    t.refusedPrefix = QStringLiteral("Failed to save hotel bill: ");
    t.rateLimitedFromAnswer = false;
    t.rateLimitedWaitFormat = QStringLiteral("Rate limit exceeded. Please wait %1 seconds before trying again.");
    t.rateLimitedDefaultWait = 600;
    t.statusFormat = QStringLiteral("Error: %1. Please try again.");
    t.timeout = QStringLiteral("Request timeout. Please try again.");
    t.networkPrefix = QStringLiteral("Error saving hotel bill: ");
    t.unreadablePrefix = QStringLiteral("Server returned invalid response: ");
    t.notJson = QStringLiteral("Server returned invalid response.");
    return t;
}

FailureTexts imageTexts()
{
    FailureTexts t = base();
    t.sessionExpired = QStringLiteral("Authentication failed. Please login again.");
    t.refusedPrefix = QStringLiteral("The bill was saved, but its picture was not stored: ");
    t.rateLimitedFromAnswer = false;
    t.rateLimited = QStringLiteral("The bill was saved, but its picture was not stored: too many requests.");
    t.statusFormat = QStringLiteral("The bill was saved, but its picture was not stored (error %1).");
    t.timeout = QStringLiteral("The bill was saved, but storing its picture timed out.");
    t.networkPrefix = QStringLiteral("The bill was saved, but its picture was not stored: ");
    t.unreadablePrefix = t.networkPrefix;
    return t;
}

FailureTexts emailTexts()
{
    FailureTexts t = base();
    t.sessionExpired = QStringLiteral("Authentication failed. Please login again.");
    t.refusedPrefix = QStringLiteral("Failed to send email: ");
    t.rateLimitedPrefix = QString();
    t.rateLimited = QStringLiteral("Email share limit exceeded. Please try again later.");
    t.statusFormat = QStringLiteral("Error: %1. Please try again.");
    t.timeout = QStringLiteral("Email request timeout. Please try again.");
    t.networkPrefix = QStringLiteral("Error sending email: ");
    t.unreadablePrefix = QStringLiteral("Error sending email: ");
    return t;
}

FailureTexts archiveTexts()
{
    FailureTexts t = base();
    t.refusedPrefix = QStringLiteral("Failed to load receipts: ");
    t.statusPrefix = QStringLiteral("HTTP Error: ");
    t.sayErrorsAs(QStringLiteral("Error loading receipts: "));
    return t;
}

FailureTexts archiveEmailTexts()
{
    FailureTexts t = base();
    t.refusedPrefix = QStringLiteral("Failed to send email: ");
    t.rateLimitedPrefix = QString();
    t.rateLimited = QStringLiteral("Email rate limit exceeded. Please try again later.");
    t.statusPrefix = QStringLiteral("HTTP Error: ");
    t.sayErrorsAs(QStringLiteral("Error sending email: "));
    return t;
}

} // namespace BillCalls
