/*
 * Defines the four visitor calls as JSON POSTs and, for each, the words shown when it fails. Each
 * text function starts from the shared common() and then sets its own message keys, prefixes and
 * timeout words, so a change in common() reaches all four. The texts are built afresh and returned
 * by value on every call.
 */
#include "visitor_calls.h"

namespace VisitorCalls {

// The header's extern declarations give these constants external linkage; a plain namespace-scope
// const would stay private to this file and other files would not link.
const CallShape submit = CallShape::post(QStringLiteral("/institute/submit_visitor1"), 30000, CallShape::Body::Json);
const CallShape list = CallShape::post(QStringLiteral("/institute/get_visitor_records1"), 30000, CallShape::Body::Json);
const CallShape followUp = CallShape::post(QStringLiteral("/institute/update_visitor_followup1"), 30000, CallShape::Body::Json);
const CallShape remove = CallShape::post(QStringLiteral("/institute/delete_visitor_record1"), 30000, CallShape::Body::Json);

namespace {
FailureTexts common()
{
    FailureTexts t;
    t.sessionExpired = QStringLiteral("Session expired. Please login again.");
    // A 403 ends the session only when the token expired.
    t.sessionLostKey = QStringLiteral("tokenExpired");
    t.rateLimited = QStringLiteral("Too many requests. Please try again later.");
    t.statusFromAnswer = true;
    return t;
}
} // namespace

FailureTexts submitTexts()
{
    FailureTexts t = common();
    t.messageKeys = {QStringLiteral("message")};
    t.refusedFallback = QStringLiteral("HTTP Error: 200");
    t.sayErrorsAs(QStringLiteral("Error: "));
    return t;
}

FailureTexts listTexts()
{
    FailureTexts t = common();
    // "error" is listed ahead of "message" here, the other way round from followUpTexts() and
    // removeTexts().
    t.messageKeys = {QStringLiteral("error"), QStringLiteral("message")};
    t.refusedPrefix = QStringLiteral("Failed to load visitor data: ");
    t.sayErrorsAs(QStringLiteral("Error loading visitor data: "));
    // Set after sayErrorsAs(), so these words stand whatever that call put in the timeout text.
    t.timeout = QStringLiteral("Connection timeout. Please try again.");
    return t;
}

FailureTexts followUpTexts()
{
    FailureTexts t = common();
    t.messageKeys = {QStringLiteral("message"), QStringLiteral("error")};
    t.timeout = QStringLiteral("Connection timeout. Please try again.");
    // A whole sentence rather than a lead-in such as "Error: ", hence the detail is switched off
    // below.
    t.networkPrefix = QStringLiteral("Could not save changes. Check your connection and try again.");
    t.networkDetail = false;
    return t;
}

FailureTexts removeTexts()
{
    FailureTexts t = common();
    t.messageKeys = {QStringLiteral("message"), QStringLiteral("error")};
    t.refusedPrefix = QStringLiteral("Failed to delete record: ");
    t.sayErrorsAs(QStringLiteral("Error deleting visitor: "));
    t.timeout = QStringLiteral("Connection timeout. Please try again.");
    return t;
}

} // namespace VisitorCalls
