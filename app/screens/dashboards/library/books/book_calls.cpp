/*
 * Holds the request descriptions and failure wordings that the lending and expense calls are made
 * with. Each public wording function starts from common(), which sets the lost-session, error and
 * HTTP status texts, and then overrides what its own screen says differently. A change in common()
 * therefore reaches them all, except where one sets the same field again. The functions return a
 * fresh copy, which callers may adjust further before use.
 */
#include "book_calls.h"

namespace BookCalls {

namespace {

// Milliseconds: a search gives up after 10 seconds, the other calls here after 30.
constexpr qint64 kSearchTimeoutMs = 10000;
constexpr qint64 kTimeoutMs = 30000;

FailureTexts common()
{
    FailureTexts t;
    t.sessionExpired = QStringLiteral("Session expired. Please log in again.");
    t.sayErrorsAs(QStringLiteral("Error: "));
    t.statusPrefix = QStringLiteral("HTTP Error: ");
    return t;
}

} // namespace

// A shelf of thousands passes any limit of a whole answer: read as it comes.
const CallShape search = CallShape::post(QStringLiteral("/institute/search_books_api"), kSearchTimeoutMs).readingLists({QStringLiteral("books")});
const CallShape issue = CallShape::post(QStringLiteral("/institute/issue_books_api1"), kTimeoutMs);
const CallShape openIssues = CallShape::post(QStringLiteral("/institute/get_return_book_mobile1"), kTimeoutMs);
// Asks for a JSON body; the other calls here leave the body to the default of CallShape::post().
const CallShape giveBack = CallShape::post(QStringLiteral("/institute/return_book_mobile1"), kTimeoutMs, CallShape::Body::Json);
const CallShape returned = CallShape::post(QStringLiteral("/institute/get_returned_books_mobile1"), kTimeoutMs);

FailureTexts issueTexts()
{
    FailureTexts t = common();
    t.rateLimited = QStringLiteral("Too many requests. Please try again later.");
    t.refusedFallback = QStringLiteral("Failed to issue book");
    return t;
}

FailureTexts returnTexts()
{
    FailureTexts t = common();
    t.rateLimited = QStringLiteral("Too many requests. Please wait a moment and try again.");
    t.rateLimitedFromAnswer = false;
    return t;
}

FailureTexts historyTexts()
{
    FailureTexts t = common();
    t.rateLimited = QStringLiteral("Too many requests. Please wait a moment.");
    t.networkPrefix = QStringLiteral("Error loading returned books: ");
    // Copies networkPrefix, as the next line does, so both must stay below the line that sets it.
    // A timeout then reads "Error loading returned books: the request timed out".
    t.unreadablePrefix = t.networkPrefix;
    t.timeout = t.networkPrefix + QStringLiteral("the request timed out");
    t.refusedPrefix = QStringLiteral("Failed to load returned books: ");
    // Replaces the wording that common() has already put in.
    t.sessionExpired = QStringLiteral("Session expired. Please login again.");
    // Here only a 401 ends the session; a 403 is a status like any other.
    t.forbiddenMeansSessionLoss = false;
    return t;
}

FailureTexts expenseTexts()
{
    FailureTexts t = common();
    t.rateLimited = QStringLiteral("Too many requests. Please wait a moment and try again.");
    t.rateLimitedFromAnswer = false;
    t.timeout = QStringLiteral("The request timed out. Please try again.");
    t.refusedFallback = QStringLiteral("Could not create the expense");
    return t;
}

} // namespace BookCalls
