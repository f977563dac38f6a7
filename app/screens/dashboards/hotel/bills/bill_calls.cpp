/*
 * Describes each hotel bill request once, as a constant with its path, time limit and body kind,
 * and builds the failure wording that goes with the requests. The wordings start from one base,
 * which each function then changes for its own purpose. The constants are filled at program start,
 * the wordings anew on each call.
 */
#include "bill_calls.h"

#include "ui/fees/receipt_form_calls.h"

namespace BillCalls {

namespace {
// Stands above the constants that use it, because globals in one file are initialised from top to
// bottom.
const QString kArchive = QStringLiteral("/institute/get_bill_details_mobile1");

CallShape ajax(CallShape shape)
{
    return shape.withHeader("Accept", "application/json").withHeader("X-Requested-With", "XMLHttpRequest");
}

const QString kAuthFailed = QStringLiteral("Authentication failed. Please login again.");

// The bill screens keep the session on a 403.
FailureTexts base(const QString &refusedPrefix, const QString &sessionExpired = QStringLiteral("Session expired. Please login again."))
{
    FailureTexts t = ReceiptFormCalls::texts(refusedPrefix, sessionExpired);
    t.forbiddenMeansSessionLoss = false;
    return t;
}
} // namespace

// These are initialised in no fixed order against the globals of other files, so read them inside
// functions, not in another global's initialiser.
const CallShape save = ajax(CallShape::post(QStringLiteral("/institute/save_hotel_bill_mobile1"), 30000));
const CallShape saveImage = ajax(CallShape::post(QStringLiteral("/institute/save_bill_image_mobile1"), 120000, CallShape::Body::Json));
const CallShape email = ajax(CallShape::post(QStringLiteral("/institute/hotel_bill_mobile_api1"), 45000));
const CallShape archive = CallShape::post(kArchive, 30000);
const CallShape image = ReceiptFormCalls::picture(CallShape::get(kArchive, 30000));
// The path is empty: the code that fetches a picture copies this shape and sets the bill's own
// address in the copy.
const CallShape picture = ReceiptFormCalls::picture(CallShape::get(QString(), 30000));

FailureTexts saveTexts()
{
    FailureTexts t = base(QStringLiteral("Failed to save hotel bill: "), kAuthFailed);
    ReceiptFormCalls::waitSaying(t, QStringLiteral("Rate limit exceeded. Please wait %1 seconds before trying again."));
    // 600 seconds are ten minutes; the %1 in the text above counts in seconds.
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
    const QString notStored = QStringLiteral("The bill was saved, but its picture was not stored");
    FailureTexts t = base(notStored + QStringLiteral(": "), kAuthFailed);
    t.rateLimitedFromAnswer = false;
    t.rateLimited = notStored + QStringLiteral(": too many requests.");
    t.statusFormat = notStored + QStringLiteral(" (error %1).");
    t.timeout = QStringLiteral("The bill was saved, but storing its picture timed out.");
    // Has to follow base(), which is given refusedPrefix; from there all three kinds of failure
    // start with the same words.
    t.networkPrefix = t.unreadablePrefix = t.refusedPrefix;
    return t;
}

FailureTexts emailTexts()
{
    FailureTexts t = base({}, kAuthFailed);
    ReceiptFormCalls::emailWording(t, QStringLiteral("Error: %1. Please try again."));
    t.rateLimitedPrefix = QString();
    t.rateLimited = QStringLiteral("Email share limit exceeded. Please try again later.");
    return t;
}

FailureTexts archiveTexts()
{
    // The bill list screen takes this set and replaces single prefixes for its details and delete
    // calls.
    FailureTexts t = base(QStringLiteral("Failed to load receipts: "));
    t.statusPrefix = QStringLiteral("HTTP Error: ");
    t.sayErrorsAs(QStringLiteral("Error loading receipts: "));
    return t;
}

FailureTexts archiveEmailTexts()
{
    FailureTexts t = base(QStringLiteral("Failed to send email: "));
    t.rateLimitedPrefix = QString();
    t.rateLimited = QStringLiteral("Email rate limit exceeded. Please try again later.");
    t.statusPrefix = QStringLiteral("HTTP Error: ");
    t.sayErrorsAs(QStringLiteral("Error sending email: "));
    return t;
}

} // namespace BillCalls
