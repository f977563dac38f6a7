#include "notes_calls.h"

namespace NotesCalls {

namespace {

using Body = CallShape::Body;
constexpr qint64 kListMs = 15000;
constexpr qint64 kUploadMs = 120000;

// What every list and delete says alike: a time-out, a status by number,
// the answer's `error` after the refusal's prefix; whether a 403 ends the
// session is the kind's.
FailureTexts listWords(const QString &refused, const QString &network, bool forbiddenEndsSession = false)
{
    // Time-out and status as the defaults word them.
    FailureTexts t = FailureTexts::family(refused, network);
    t.sessionExpired = QStringLiteral("Session expired. Please login again.");
    t.forbiddenMeansSessionLoss = forbiddenEndsSession;
    t.messageKeys = {QStringLiteral("error")};
    return t;
}

// A note and its file in one upload.
CallShape upload(const QString &path, qint64 timeoutMs = kUploadMs)
{
    return CallShape::post(path, timeoutMs, Body::Multipart).withHeader("Accept", "application/json");
}

// The save's words: its refusal without the answer's `error`, what comes
// before a failure of the transfer (its time-out's own words in full).
FailureTexts saveWords(const QString &refusedFallback, const QString &failedPrefix, const QString &timeout)
{
    FailureTexts s;
    s.sessionExpired = QStringLiteral("Session expired. Please login again.");
    s.refusedFallback = refusedFallback;
    s.messageKeys = {QStringLiteral("error")};
    s.timeout = timeout;
    s.networkPrefix = failedPrefix;
    s.unreadablePrefix = failedPrefix;
    return s;
}

// A 429 said in fixed words, not the answer's.
void fixedRateWords(FailureTexts &t, const QString &words)
{
    t.rateLimited = words;
    t.rateLimitedFromAnswer = false;
}

Calls institute()
{
    Calls c;
    c.save = upload(QStringLiteral("/institute/save_note1"), 30000);
    c.saveWithFile = c.save;
    FailureTexts &s = c.saveTexts;
    s = saveWords(QStringLiteral("Error saving notes"), QStringLiteral("Network error. Please check your connection."),
                  QStringLiteral("Request timed out. Please try again."));
    s.forbiddenMeansSessionLoss = false; // a 403 keeps the user signed in
    // A 400's and a 403's own words; any other status says only its number.
    s.statusFromAnswer = true;
    s.statusFromAnswerOnly = {400, 403};
    s.statusFormat = QStringLiteral("Server Error (%1)");
    // A refused note without words of its own says why in these.
    s.statusTexts = {{400, QStringLiteral("Bad request. Please check your input.")},
                     {403, QStringLiteral("Access forbidden. Please check your permissions.")}};
    s.rateLimited = QStringLiteral("Rate limit exceeded. Please wait a moment before trying again.");
    // Answers that are no JSON object (a proxy's page) say these instead.
    s.bareAnswers = {{400, QStringLiteral("Bad request (400)")},
                     {403, QStringLiteral("Server configuration error. Please contact support."), "text/html"},
                     {403, QStringLiteral("Access denied (403). Please check your credentials.")},
                     {429, QStringLiteral("Rate limit exceeded. Please try again later.")}};
    s.networkDetail = false;
    // An answer that is no JSON object says only this.
    s.unreadablePrefix = QStringLiteral("Invalid response from server");
    s.unreadableDetail = false;
    s.notJson = s.unreadablePrefix;
    s.notAnObject = s.unreadablePrefix;

    c.list = CallShape::get(QStringLiteral("/institute/get_notes1"), kListMs);
    c.listInput = [](const QString &, const QString &email) { return CallInput{{"user_email", email}}; };
    c.listTexts = listWords(QStringLiteral("Failed to load notes: "), QStringLiteral("Error loading notes: "), true);
    c.listTexts.forbidden = QStringLiteral("Access denied. Please login again.");
    c.listTexts.rateLimitedPrefix = QStringLiteral("Too many requests. ");

    c.remove = CallShape::post(QStringLiteral("/institute/delete_note1"), kListMs);
    c.removeInput = [](qint64 id, const QString &, const QString &email) {
        return CallInput{{"note_id", QString::number(id)}, {"user_email", email}};
    };
    c.removeTexts = listWords(QStringLiteral("Failed to delete note: "), QStringLiteral("Error deleting note: "), true);
    c.removeTexts.forbidden = c.listTexts.forbidden;
    c.removeTexts.rateLimitedPrefix = c.listTexts.rateLimitedPrefix;
    return c;
}

Calls gym()
{
    Calls c;
    // A redirect that carries the answer counts as one: a stored note is told so, never offered again.
    c.save = upload(QStringLiteral("/institute/gym/save_note1")).answeredAlsoWith(302);
    c.saveWithFile = c.save;
    FailureTexts &s = c.saveTexts;
    s = saveWords(QStringLiteral("Failed to save notes"), QStringLiteral("Error saving notes: "),
                  QStringLiteral("Error saving notes: Request timed out. Please try again."));
    s.rateLimited = QStringLiteral("Too many requests. Please wait.");
    s.rateLimitedWaitFormat = QStringLiteral("Rate limit exceeded. Please wait %1 seconds.");
    // The wait until the answer's reset time; "a few" seconds once it has passed.
    s.rateLimitedResetAt = {QStringLiteral("rateLimit"), QStringLiteral("resetTime")};
    s.rateLimitedPastWait = QStringLiteral("a few");
    s.rateLimitedUnreadable = QStringLiteral("Too many requests. Please wait.");
    s.statusFormat = QStringLiteral("Server Error: %1");
    s.statusWordsJoin = QStringLiteral("\n");

    // The list and the delete share one path; the delete says so.
    const QString path = QStringLiteral("/institute/gym/get_gym_notes1");
    c.list = CallShape::post(path, kListMs, Body::Json);
    c.listInput = [](const QString &userId, const QString &) { return CallInput{{"user_id", userId}}; };
    c.listTexts = listWords(QStringLiteral("Failed to load gym notes: "), QStringLiteral("Error loading gym notes: "));
    const QString busy = QStringLiteral("Too many requests. Please wait a moment and try again.");
    fixedRateWords(c.listTexts, busy);
    c.remove = c.list;
    c.removeInput = [](qint64 id, const QString &userId, const QString &) {
        return CallInput{{"note_id", QString::number(id)}, {"user_id", userId}, {"delete_note", "1"}};
    };
    c.removeTexts = listWords(QStringLiteral("Failed to delete note: "), QStringLiteral("Error deleting note: "));
    fixedRateWords(c.removeTexts, busy);
    return c;
}

Calls library()
{
    Calls c;
    c.save = upload(QStringLiteral("/institute/save_note_api1"));
    c.saveWithFile = c.save;
    FailureTexts &s = c.saveTexts;
    s = saveWords(QStringLiteral("Error saving notes"), QStringLiteral("Error saving notes: "),
                  QStringLiteral("Error saving notes: Request timed out. Please try again."));
    fixedRateWords(s, QStringLiteral("Too many requests. Please wait before trying again."));
    s.rateLimitedWaitFormat = QStringLiteral("Rate limit exceeded. Please wait %1 seconds before trying again.");
    // The wait until the answer's reset time; a minute once it has passed.
    s.rateLimitedResetAt = {QStringLiteral("rate_limit"), QStringLiteral("reset_time")};
    s.rateLimitedPastWait = QStringLiteral("60");
    // Another status: its number, a line break and the answer's words.
    s.statusWordsJoin = QStringLiteral("\n");

    c.list = CallShape::post(QStringLiteral("/institute/get_library_notes_mobile1"), kListMs);
    c.listInput = [](const QString &userId, const QString &) { return CallInput{{"user_id", userId}}; };
    // A 403 or a 429 is told by its number; only a 401 ends the session.
    c.listTexts = listWords(QStringLiteral("Failed to load notes: "), QStringLiteral("Error loading notes: "));
    fixedRateWords(c.listTexts, QStringLiteral("HTTP Error: 429"));
    c.remove = CallShape::post(QStringLiteral("/institute/delete_library_note1"), kListMs, Body::Json)
                   .withMethod(ApiRequest::Method::Delete);
    c.removeInput = [](qint64 id, const QString &userId, const QString &) {
        return CallInput{{"note_id", double(id)}, {"user_id", double(userId.toLongLong())}};
    };
    c.removeTexts = listWords(QStringLiteral("Failed to delete note: "), QStringLiteral("Error deleting note: "));
    fixedRateWords(c.removeTexts, QStringLiteral("HTTP Error: 429"));
    return c;
}

Calls hotel()
{
    Calls c;
    c.save = upload(QStringLiteral("/institute/submit_notes_mobile1"));
    c.saveWithFile = c.save;
    FailureTexts &s = c.saveTexts;
    s = saveWords(QStringLiteral("Error saving note"), QStringLiteral("Connection error: "),
                  QStringLiteral("Connection error: the request timed out"));
    fixedRateWords(s, QStringLiteral("Too many requests. Please try again later."));
    // A 400 in its own words (else a word on the input, or on the file
    // where its body is none of JSON); a 413 always in the form's words.
    s.statusFromAnswer = true;
    s.statusFromAnswerOnly = {400};
    s.statusTexts = {{400, QStringLiteral("Invalid request. Please check your input.")},
                     {413, QStringLiteral("File size exceeds limit. Max 50MB.")}};
    s.bareAnswers = {{400, QStringLiteral("Invalid file type or format. Only images and PDFs are allowed.")}};
    s.statusFormat = QStringLiteral("Error saving note (Status: %1)");
    s.unreadablePrefix = QStringLiteral("Error parsing response: ");

    const QString path = QStringLiteral("/institute/hotel_notes_mobile1");
    c.list = CallShape::post(path, 30000, Body::Json);
    c.listInput = [](const QString &userId, const QString &) {
        return CallInput{{"user_id", userId}, {"action", "get_notes"}};
    };
    c.listTexts = listWords(QStringLiteral("Failed to load notes: "), QStringLiteral("Error loading hotel notes: "));
    // The hotel says every failure of its list after its own words, a time-out too.
    c.listTexts.timeout = QStringLiteral("Error loading hotel notes: the request timed out");
    c.remove = c.list;
    c.removeInput = [](qint64 id, const QString &userId, const QString &) {
        return CallInput{{"note_id", QString::number(id)}, {"user_id", userId}, {"action", "delete_note"}};
    };
    c.removeTexts = listWords(QStringLiteral("Failed to delete note: "), QStringLiteral("Error deleting note: "));
    // Its delete, like its list, says a time-out after its own words.
    c.removeTexts.timeout = QStringLiteral("Error deleting note: the request timed out");
    return c;
}

} // namespace

const Calls &of(BusinessKind kind)
{
    static const BusinessKinds::MadeOnFirstAsk<Calls> calls(&gym, &hotel, &institute, &library);
    return calls(kind);
}

} // namespace NotesCalls
