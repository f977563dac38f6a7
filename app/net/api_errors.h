#pragma once
#include "api_client.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

// Each screen words its failures its own way; these are the words it passes,
// by what went wrong: the session, a 429, another status, no answer, a
// refusal, an answer that cannot be read.
struct FailureTexts
{
    // A lost session: 401, and 403 unless the call says otherwise.
    QString sessionExpired = QStringLiteral("Session expired. Please log in again.");
    bool forbiddenMeansSessionLoss = true; // 403 treated like 401
    // What a 403 that ends the session says; empty: `sessionExpired`.
    QString forbidden;
    // What a 403 that keeps the session says; empty: as any failing status.
    QString forbiddenKept;
    // A 403 whose answer holds this key as false keeps the session (a status
    // failure); empty: no such exemption.
    QString sessionKeptKey;
    // Set: a 403 ends the session only when its answer holds this key as
    // true (`tokenExpired`); any other 403 is a status failure.
    QString sessionLostKey;

    // A 429.
    QString rateLimited = QStringLiteral("Too many requests. Please try again later.");
    // A 429 shows the answer's own `error`/`message` when it has one,
    // after `rateLimitedPrefix`.
    bool rateLimitedFromAnswer = true;
    QString rateLimitedPrefix;
    // Set: a 429 says this, with %1 for the seconds the answer asks to wait
    // (`rateLimitedDefaultWait` when it names none).
    QString rateLimitedWaitFormat;
    int rateLimitedDefaultWait = 60;
    // Set: a 429 whose answer holds a date-time at this path (a key, then a
    // key of the object there) waits until then: the whole seconds left,
    // plus one, go in `rateLimitedWaitFormat`, or `rateLimitedPastWait` when
    // none are. Without it the 429 says `rateLimited`; with a date-time that
    // does not read, `rateLimitedUnreadable` (empty: `rateLimited`).
    QStringList rateLimitedResetAt;
    QString rateLimitedPastWait;
    QString rateLimitedUnreadable;
    // Set: follows a 429's words when the answer names its wait, with %1
    // for the seconds (" Try again in %1s.").
    QString rateLimitedRetrySuffix;
    // Set: a 429 that names its wait says this instead, with %1 for the wait
    // in whole minutes, rounded up ("… in about %1 minute(s).").
    QString rateLimitedMinutesFormat;
    // A 429 whose body is no JSON object counts as an unreadable answer.
    bool rateLimitedNeedsObject = false;
    // The answer keys a 429's wait is read from, in seconds: the first that
    // names one.
    QStringList rateLimitedWaitKeys{QStringLiteral("retryAfter"), QStringLiteral("retry_after")};

    // Any other failing status.
    QString statusPrefix = QStringLiteral("HTTP Error: "); // followed by the status code
    QString statusFormat; // set: the whole text, with %1 for the status code
    // Set: after the status code, this and the answer's body as it came (". Response: ").
    QString statusBodyJoin;
    // Set: after the status text, this and the answer's own words
    // (`messageKeys`), or `statusWordsMissing` when it has none ("\n").
    QString statusWordsJoin;
    QString statusWordsMissing = QStringLiteral("Unknown error");
    QHash<int, QString> statusTexts; // a status with words of its own (503: "Service temporarily unavailable…")
    // A failing status shows the answer's own words (messageKeys) when it
    // has them, else its status text.
    bool statusFromAnswer = false;
    // Set: only these statuses show the answer's own words; any other says
    // its status text whatever the answer holds.
    QList<int> statusFromAnswerOnly;
    // A failing status whose answer is a JSON object reads as a refusal:
    // `refusedPrefix`, then its words (else `refusedFallback`); one with any
    // other body says its status text.
    bool statusObjectIsRefusal = false;
    // A failing status whose body is no JSON object counts as an unreadable answer.
    bool statusNeedsObject = false;
    // A failing status that reads as a refusal whatever its body:
    // `refusedPrefix`, then the answer's words, else `fallback` (a 400's
    // "Invalid data").
    struct StatusRefusal
    {
        int status = 0;
        QString fallback;
    };
    QList<StatusRefusal> statusRefusals;
    // A failing status whose body is no JSON object (a proxy's HTML page)
    // says these words instead, the first that fits; with `typeHolds` only
    // when the answer's content-type holds it.
    struct BareAnswer
    {
        int status = 0;
        QString says;
        QByteArray typeHolds = {};
    };
    QList<BareAnswer> bareAnswers;

    // No answer: a time-out or a network failure. An answer larger than the
    // call may read (an unreadable answer), and a call the server sent to
    // another server (a network failure).
    QString timeout = QStringLiteral("Connection timeout. Please try again.");
    QString networkPrefix = QStringLiteral("Network error: ");
    // The transport's own words follow networkPrefix; off: the prefix alone.
    bool networkDetail = true;
    QString tooLarge = QStringLiteral("The server's answer is too large to read.");
    // A call that went out and whose connection closed before its answer:
    // the back end may have done it. After `networkPrefix` when the
    // transport's words follow it there, else alone.
    QString answerLost = QStringLiteral("Connection closed before the answer came: it may have gone through. "
                                        "Check before trying again.");
    QString redirected = QStringLiteral("The server sent the request to another address; it was not followed.");

    // An answer that says no: the prefix, then its `error` or `message`
    // (else `refusedFallback`).
    QString refusedPrefix;
    QString refusedFallback = QStringLiteral("Unknown error");
    // A refusal whose own words hold one of `holds` (any case) says `says`
    // in their place, after the prefix (a back end's word for a wrong file).
    struct Reworded
    {
        QStringList holds;
        QString says;
    };
    QList<Reworded> reworded;
    // The answer keys a refusal or a 429 is worded from, the first present.
    QStringList messageKeys{QStringLiteral("message"), QStringLiteral("error")};

    // An answer that cannot be read: the prefix, then why (off: the prefix alone).
    QString unreadablePrefix;
    bool unreadableDetail = true;
    // A JSON answer that is no object; empty: the unreadable prefix and why.
    QString notAnObject;
    // A body that is no JSON at all; empty: the unreadable prefix and why.
    QString notJson;
    // A success status with no body at all; empty: as any body that is no JSON.
    QString emptyAnswer;
    // `emptyAnswer` said for a bare body whatever its status (a lost
    // session aside): a 500 with nothing in it says the same.
    bool emptyAnswerAnyStatus = false;

    // The words of one family of calls (a record kind's list, details,
    // entry ...): `refused` goes before an answer's own reason ("Failed to
    // load books: "), `errors` before a network failure or an unreadable
    // answer ("Error loading books: "); the rest as the defaults say.
    static FailureTexts family(const QString &refused, const QString &errors);
    // The same with one prefix before a network failure and another before
    // an unreadable answer.
    static FailureTexts family(const QString &refused, const QString &network, const QString &unreadable);

    // The common wording "Error loading receipts: " before a time-out
    // ("…the request timed out"), a network failure and an unreadable answer.
    void sayErrorsAs(const QString &prefix);
};

struct Failure
{
    // SessionEnded: the call's session ended while it ran; nothing is to be said of it.
    // AnswerLost: the call went out and its answer was lost; it may have been done.
    enum class Kind { None, SessionLost, RateLimited, Status, Timeout, Network, Refused, Unreadable, SessionEnded, AnswerLost };
    Kind kind = Kind::None;
    QString message;
    std::optional<int> retryAfterSeconds; // from 429 answers
    int status = 0; // the answer's HTTP status, for texts that name it (0: none came)
    explicit operator bool() const { return kind != Kind::None; }
    // No answer came: a time-out, no connection, or an answer lost.
    bool unanswered() const { return kind == Kind::Timeout || kind == Kind::Network || kind == Kind::AnswerLost; }
    // The call may have been done though it failed: it went out and no
    // answer came (in time). Sending it again could do it twice.
    bool mayHaveBeenDone() const { return kind == Kind::Timeout || kind == Kind::AnswerLost; }
};

namespace ApiErrors {
// The `message`, else the `error` text of a JSON object body.
std::optional<QString> messageOf(const ApiResult &result);
// The text of the first of these keys that a JSON object body holds.
std::optional<QString> messageOf(const ApiResult &result, const QStringList &keys);
// The wait in whole seconds under the first of `keys` that a JSON object
// body names one under.
std::optional<int> retryAfterOf(const ApiResult &result, const QStringList &keys);
// Sorts a result into the common failure kinds; a 2xx status is no failure.
Failure classify(const ApiResult &result, const FailureTexts &texts = {});
// A failing status that means nothing more than itself, in the screen's words.
Failure statusFailure(const ApiResult &result, const FailureTexts &texts);
// An answer the caller could not read, in the screen's words: its prefix,
// then plain words with the answer's status where there is one ("The
// server's answer could not be read. (HTTP 502)"). Why it could not be read
// (the parser's or the reader's words) is for the console only.
QString unreadable(const FailureTexts &texts, const QString &why, int status = 0);
// The same after a screen's own prefix ("Error loading employees: ").
QString unreadableAfter(const QString &prefix, const QString &why, int status = 0);
// The plain words, with the status where there is one (0: none).
QString unreadableWords(int status = 0);
// A reader that gave none for an accepted answer: the answer's own words
// when the reader gave those (a refusal it found inside), else unreadable.
QString unreadableAnswer(const FailureTexts &texts, const QString &problem, const QJsonObject &answer, int status);
// The "Exception: " prefix some failure texts carry is not for the user.
QString forDisplay(QString message);
// What a call that got no answer says with these texts, as shown: a
// time-out, a lost answer, an answer too large, a call sent elsewhere (the
// longest words a form's failures take, for the room kept for them).
QStringList noAnswerWords(const FailureTexts &texts);
} // namespace ApiErrors
