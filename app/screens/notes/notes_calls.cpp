#include "notes_calls.h"

namespace NotesCalls {

namespace {

using Body = CallShape::Body;
constexpr qint64 kListMs = 15000;
constexpr qint64 kUploadMs = 120000;

// What every list and delete says alike: a time-out, a status by number.
FailureTexts listWords(const QString &refused, const QString &network)
{
    FailureTexts t;
    t.refusedPrefix = refused;
    t.timeout = QStringLiteral("Connection timeout. Please try again.");
    t.statusPrefix = QStringLiteral("HTTP Error: ");
    t.networkPrefix = network;
    t.unreadablePrefix = network;
    t.sessionExpired = QStringLiteral("Session expired. Please login again.");
    return t;
}

Calls institute()
{
    Calls c;
    c.save = CallShape::post(QStringLiteral("/institute/save_note1"), 30000, Body::Multipart)
                 .withHeader("Accept", "application/json");
    c.saveWithFile = c.save;
    FailureTexts &s = c.saveTexts;
    s.sessionExpired = QStringLiteral("Session expired. Please login again.");
    s.forbiddenMeansSessionLoss = false; // a 403 keeps the user signed in
    s.statusFromAnswer = true;
    s.statusFormat = QStringLiteral("Server Error (%1)");
    s.rateLimited = QStringLiteral("Rate limit exceeded. Please wait a moment before trying again.");
    s.refusedFallback = QStringLiteral("Error saving notes");
    s.messageKeys = {QStringLiteral("error")};
    s.timeout = QStringLiteral("Request timed out. Please try again.");
    s.networkPrefix = QStringLiteral("Network error. Please check your connection.");
    s.networkDetail = false;
    s.unreadablePrefix = QStringLiteral("Invalid response from server");
    s.notJson = QStringLiteral("Invalid response from server");

    c.list = CallShape::get(QStringLiteral("/institute/get_notes1"), kListMs);
    c.listInput = [](const QString &, const QString &email) { return CallInput{{"user_email", email}}; };
    c.listTexts = listWords(QStringLiteral("Failed to load notes: "), QStringLiteral("Error loading notes: "));
    c.listTexts.forbidden = QStringLiteral("Access denied. Please login again.");
    c.listTexts.rateLimitedPrefix = QStringLiteral("Too many requests. ");
    c.listTexts.messageKeys = {QStringLiteral("error")};

    c.remove = CallShape::post(QStringLiteral("/institute/delete_note1"), kListMs);
    c.removeInput = [](qint64 id, const QString &, const QString &email) {
        return CallInput{{"note_id", QString::number(id)}, {"user_email", email}};
    };
    c.removeTexts = listWords(QStringLiteral("Failed to delete note: "), QStringLiteral("Error deleting note: "));
    c.removeTexts.forbidden = QStringLiteral("Access denied. Please login again.");
    c.removeTexts.rateLimitedPrefix = QStringLiteral("Too many requests. ");
    c.removeTexts.messageKeys = {QStringLiteral("error")};
    return c;
}

Calls gym()
{
    Calls c;
    c.save = CallShape::post(QStringLiteral("/institute/gym/save_note1"), kUploadMs, Body::Multipart)
                 .withHeader("Accept", "application/json");
    c.saveWithFile = c.save;
    FailureTexts &s = c.saveTexts;
    s.sessionExpired = QStringLiteral("Session expired. Please login again.");
    s.rateLimited = QStringLiteral("Too many requests. Please wait.");
    s.rateLimitedWaitFormat = QStringLiteral("Rate limit exceeded. Please wait %1 seconds.");
    s.statusFormat = QStringLiteral("Server Error: %1");
    s.refusedFallback = QStringLiteral("Failed to save notes");
    s.messageKeys = {QStringLiteral("error")};
    s.timeout = QStringLiteral("Error saving notes: Request timed out. Please try again.");
    s.networkPrefix = QStringLiteral("Error saving notes: ");
    s.unreadablePrefix = QStringLiteral("Error saving notes: ");

    const QString path = QStringLiteral("/institute/gym/get_gym_notes1");
    c.list = CallShape::post(path, kListMs, Body::Json);
    c.listInput = [](const QString &userId, const QString &) { return CallInput{{"user_id", userId}}; };
    c.listTexts = listWords(QStringLiteral("Failed to load gym notes: "), QStringLiteral("Error loading gym notes: "));
    c.listTexts.forbiddenMeansSessionLoss = false;
    c.listTexts.rateLimited = QStringLiteral("Too many requests. Please wait a moment and try again.");
    c.listTexts.rateLimitedFromAnswer = false;
    c.listTexts.messageKeys = {QStringLiteral("error")};

    c.remove = CallShape::post(path, kListMs, Body::Json);
    c.removeInput = [](qint64 id, const QString &userId, const QString &) {
        return CallInput{{"note_id", QString::number(id)}, {"user_id", userId}, {"delete_note", "1"}};
    };
    c.removeTexts = listWords(QStringLiteral("Failed to delete note: "), QStringLiteral("Error deleting note: "));
    c.removeTexts.forbiddenMeansSessionLoss = false;
    c.removeTexts.rateLimited = c.listTexts.rateLimited;
    c.removeTexts.rateLimitedFromAnswer = false;
    c.removeTexts.messageKeys = {QStringLiteral("error")};
    return c;
}

Calls library()
{
    Calls c;
    c.save = CallShape::post(QStringLiteral("/institute/save_note_api1"), kUploadMs, Body::Multipart)
                 .withHeader("Accept", "application/json");
    c.saveWithFile = c.save;
    FailureTexts &s = c.saveTexts;
    s.sessionExpired = QStringLiteral("Session expired. Please login again.");
    s.rateLimited = QStringLiteral("Too many requests. Please wait before trying again.");
    s.rateLimitedFromAnswer = false;
    s.rateLimitedWaitFormat = QStringLiteral("Rate limit exceeded. Please wait %1 seconds before trying again.");
    s.statusPrefix = QStringLiteral("HTTP Error: ");
    s.refusedFallback = QStringLiteral("Error saving notes");
    s.messageKeys = {QStringLiteral("error")};
    s.timeout = QStringLiteral("Error saving notes: Request timed out. Please try again.");
    s.networkPrefix = QStringLiteral("Error saving notes: ");
    s.unreadablePrefix = QStringLiteral("Error saving notes: ");

    c.list = CallShape::post(QStringLiteral("/institute/get_library_notes_mobile1"), kListMs);
    c.listInput = [](const QString &userId, const QString &) { return CallInput{{"user_id", userId}}; };
    c.listTexts = listWords(QStringLiteral("Failed to load notes: "), QStringLiteral("Error loading notes: "));
    // A 403 or a 429 is told by its number; only a 401 ends the session.
    c.listTexts.forbiddenMeansSessionLoss = false;
    c.listTexts.rateLimited = QStringLiteral("HTTP Error: 429");
    c.listTexts.rateLimitedFromAnswer = false;
    c.listTexts.messageKeys = {QStringLiteral("error")};

    c.remove = CallShape::post(QStringLiteral("/institute/delete_library_note1"), kListMs, Body::Json)
                   .withMethod(ApiRequest::Method::Delete);
    c.removeInput = [](qint64 id, const QString &userId, const QString &) {
        return CallInput{{"note_id", double(id)}, {"user_id", double(userId.toLongLong())}};
    };
    c.removeTexts = listWords(QStringLiteral("Failed to delete note: "), QStringLiteral("Error deleting note: "));
    c.removeTexts.forbiddenMeansSessionLoss = false;
    c.removeTexts.rateLimited = QStringLiteral("HTTP Error: 429");
    c.removeTexts.rateLimitedFromAnswer = false;
    c.removeTexts.messageKeys = {QStringLiteral("error")};
    return c;
}

Calls hotel()
{
    Calls c;
    c.save = CallShape::post(QStringLiteral("/institute/submit_notes_mobile1"), kUploadMs, Body::Multipart)
                 .withHeader("Accept", "application/json");
    c.saveWithFile = c.save;
    FailureTexts &s = c.saveTexts;
    s.sessionExpired = QStringLiteral("Session expired. Please login again.");
    s.rateLimited = QStringLiteral("Too many requests. Please try again later.");
    s.rateLimitedFromAnswer = false;
    s.statusFromAnswer = true; // a 400's and a 413's own words
    s.statusFormat = QStringLiteral("Error saving note (Status: %1)");
    s.refusedFallback = QStringLiteral("Error saving note");
    s.messageKeys = {QStringLiteral("error")};
    s.networkPrefix = QStringLiteral("Connection error: ");
    s.unreadablePrefix = QStringLiteral("Error parsing response: ");

    const QString path = QStringLiteral("/institute/hotel_notes_mobile1");
    c.list = CallShape::post(path, 30000, Body::Json);
    c.listInput = [](const QString &userId, const QString &) {
        return CallInput{{"user_id", userId}, {"action", "get_notes"}};
    };
    c.listTexts = listWords(QStringLiteral("Failed to load notes: "), QStringLiteral("Error loading hotel notes: "));
    c.listTexts.forbiddenMeansSessionLoss = false;
    c.listTexts.messageKeys = {QStringLiteral("error")};

    c.remove = CallShape::post(path, 30000, Body::Json);
    c.removeInput = [](qint64 id, const QString &userId, const QString &) {
        return CallInput{{"note_id", QString::number(id)}, {"user_id", userId}, {"action", "delete_note"}};
    };
    c.removeTexts = listWords(QStringLiteral("Failed to delete note: "), QStringLiteral("Error deleting note: "));
    c.removeTexts.forbiddenMeansSessionLoss = false;
    c.removeTexts.messageKeys = {QStringLiteral("error")};
    return c;
}

} // namespace

const Calls &of(BusinessKind kind)
{
    static const Calls gymCalls = gym(), hotelCalls = hotel(), instituteCalls = institute(), libraryCalls = library();
    switch (kind) {
    case BusinessKind::Gym: return gymCalls;
    case BusinessKind::Hotel: return hotelCalls;
    case BusinessKind::Institute: return instituteCalls;
    case BusinessKind::Library: break;
    }
    return libraryCalls;
}

} // namespace NotesCalls
