/*
 * Turns an ApiResult into a Failure: a kind the program can act on and words for the user, taken
 * from the FailureTexts the caller passes. classify settles results without an answer by their
 * error first, then goes by status, and hands the statuses it has no branch for to statusFailure.
 * Both take the answer's own words through messageOf, which gives none when the body is no JSON
 * object, so each use has a fallback. An answer that arrived but made no sense to its reader is
 * worded by the unreadable functions instead, which send the technical reason to the log.
 */
#include "api_errors.h"

#include "core/clock.h"
#include "core/json_read.h"

#include <QDateTime>
#include <QDebug>
#include <QJsonObject>
#include <cmath>

FailureTexts FailureTexts::family(const QString &refused, const QString &errors)
{
    return family(refused, errors, errors);
}

FailureTexts FailureTexts::family(const QString &refused, const QString &network, const QString &unreadable)
{
    FailureTexts t;
    t.refusedPrefix = refused;
    t.networkPrefix = network;
    t.unreadablePrefix = unreadable;
    return t;
}

void FailureTexts::sayErrorsAs(const QString &prefix)
{
    // classify shows the timeout text as it stands, so the prefix is built in here; the other two
    // prefixes are joined to their words later.
    timeout = prefix + QStringLiteral("the request timed out");
    networkPrefix = prefix;
    unreadablePrefix = prefix;
}

namespace ApiErrors {

std::optional<QString> messageOf(const ApiResult &result)
{
    // These are the default keys. A screen that sets its own messageKeys must call the overload
    // below with them.
    return messageOf(result, FailureTexts().messageKeys);
}

std::optional<QString> messageOf(const ApiResult &result, const QStringList &keys)
{
    const auto obj = result.object();
    if (!obj)
        return std::nullopt;
    for (const QString &key : keys) {
        // Empty text counts as missing: with the keys "message" and "error", {"message": "",
        // "error": "Room full"} gives "Room full".
        const auto text = JsonRead::textForm(obj->value(key));
        if (text && !text->isEmpty())
            return text;
    }
    return std::nullopt;
}

std::optional<int> retryAfterOf(const ApiResult &result, const QStringList &keys)
{
    const auto obj = result.object();
    if (!obj)
        return std::nullopt;
    for (const QString &key : keys) {
        const QJsonValue v = obj->value(key);
        // Rounded up so that the wait is never told too short: 2.1 gives 3 and 0.4 gives 1. Zero
        // or less falls through to the next key.
        if (v.isDouble() && v.toDouble() > 0)
            return int(std::ceil(v.toDouble()));
        if (v.isString()) {
            bool ok = false;
            // The whole string must be an integer: "30" is taken, while "30s" and "1.5" are passed
            // over.
            const int n = v.toString().toInt(&ok);
            if (ok && n > 0)
                return n;
        }
    }
    return std::nullopt;
}

namespace {
// The wait a 429 names by the moment it ends; none when it names none.
std::optional<QString> resetWaitOf(const ApiResult &result, const FailureTexts &texts)
{
    const auto obj = result.object();
    // rateLimitedResetAt is a path of keys, one for each level, and must not be empty, since
    // first() needs an element; classify checks that before calling.
    QJsonValue at = obj ? obj->value(texts.rateLimitedResetAt.first()) : QJsonValue();
    for (qsizetype i = 1; i < texts.rateLimitedResetAt.size() && at.isObject(); ++i)
        at = at.toObject().value(texts.rateLimitedResetAt.at(i));
    if (at.isUndefined() || at.isNull())
        return std::nullopt;
    // A value that is no string gives an invalid date, just as unparsable text does. Both end in
    // rateLimitedUnreadable, or in none when that is empty, and then classify keeps the message it
    // already has.
    const QDateTime until = at.isString() ? QDateTime::fromString(at.toString(), Qt::ISODateWithMs) : QDateTime();
    if (!until.isValid())
        return texts.rateLimitedUnreadable.isEmpty() ? std::nullopt : std::optional<QString>(texts.rateLimitedUnreadable);
    // Whole seconds left, cut toward zero, and one more.
    const qint64 seconds = (until.toMSecsSinceEpoch() - Clock::nowMs()) / 1000 + 1;
    // With 4200 ms left this says 5. A moment 500 ms past still says 1, as -500 / 1000 is 0;
    // rateLimitedPastWait is used from one full second past.
    return texts.rateLimitedWaitFormat.arg(seconds > 0 ? QString::number(seconds) : texts.rateLimitedPastWait);
}

bool keepsSession(const ApiResult &result, const FailureTexts &texts)
{
    // Without a key no answer can keep the session. With one, only a literal false does; a missing
    // flag or another type does not.
    if (texts.sessionKeptKey.isEmpty())
        return false;
    const auto obj = result.object();
    const QJsonValue flag = obj ? obj->value(texts.sessionKeptKey) : QJsonValue();
    return flag.isBool() && !flag.toBool();
}

bool losesSession(const ApiResult &result, const FailureTexts &texts)
{
    // The default is the reverse of keepsSession: without a key every answer passes, with one only
    // a literal true does.
    if (texts.sessionLostKey.isEmpty())
        return true;
    const auto obj = result.object();
    const QJsonValue flag = obj ? obj->value(texts.sessionLostKey) : QJsonValue();
    return flag.isBool() && flag.toBool();
}
} // namespace

Failure classify(const ApiResult &result, const FailureTexts &texts)
{
    Failure f;
    switch (result.error) {
    case ApiResult::Error::NoSession:
        f.kind = Failure::Kind::SessionLost;
        f.message = texts.sessionExpired;
        return f;
    case ApiResult::Error::SessionEnded:
        f.kind = Failure::Kind::SessionEnded;
        return f;
    case ApiResult::Error::Timeout:
        f.kind = Failure::Kind::Timeout;
        f.message = texts.timeout;
        return f;
    case ApiResult::Error::Network:
        // The server did answer when the cap was passed, so the kind is Unreadable although the
        // error is Network. The words for both stopped cases are used whole, without
        // networkPrefix.
        f.kind = result.stopped == ApiResult::Stopped::TooLarge ? Failure::Kind::Unreadable : Failure::Kind::Network;
        f.message = result.stopped == ApiResult::Stopped::TooLarge     ? texts.tooLarge
                    : result.stopped == ApiResult::Stopped::Redirected ? texts.redirected
                    : texts.networkDetail                              ? texts.networkPrefix + result.errorText
                                                                       : texts.networkPrefix;
        return f;
    case ApiResult::Error::AnswerLost:
        f.kind = Failure::Kind::AnswerLost;
        f.message = texts.networkDetail ? texts.networkPrefix + texts.answerLost : texts.answerLost;
        return f;
    case ApiResult::Error::None: break;
    }
    f.status = result.status;
    // A success returns here, so the kind and message stay as Failure starts them and bareAnswers
    // is not consulted.
    if (result.status >= 200 && result.status < 300)
        return f;
    if (result.status == 401) {
        f.kind = Failure::Kind::SessionLost;
        f.message = texts.sessionExpired;
    } else if (result.status == 403 && texts.forbiddenMeansSessionLoss && !keepsSession(result, texts)
               && losesSession(result, texts)) {
        f.kind = Failure::Kind::SessionLost;
        // Any 403 that does not meet all the conditions above goes on to statusFailure and stays
        // an ordinary status failure.
        f.message = texts.forbidden.isEmpty() ? texts.sessionExpired : texts.forbidden;
    } else if (result.status == 429) {
        f.kind = Failure::Kind::RateLimited;
        f.message = texts.rateLimitedPrefix
                    + (texts.rateLimitedFromAnswer ? messageOf(result, texts.messageKeys).value_or(texts.rateLimited)
                                                   : texts.rateLimited);
        f.retryAfterSeconds = retryAfterOf(result, texts.rateLimitedWaitKeys);
        // The first wording that is set wins. Once rateLimitedResetAt is set the later ones are
        // not tried, even if it yields nothing. The formats replace the message, prefix included;
        // only the suffix adds to it. Minutes round up: 60 s gives 1, 61 s gives 2.
        if (!texts.rateLimitedResetAt.isEmpty())
            f.message = resetWaitOf(result, texts).value_or(f.message);
        else if (!texts.rateLimitedWaitFormat.isEmpty())
            f.message = texts.rateLimitedWaitFormat.arg(f.retryAfterSeconds.value_or(texts.rateLimitedDefaultWait));
        else if (!texts.rateLimitedMinutesFormat.isEmpty() && f.retryAfterSeconds)
            f.message = texts.rateLimitedMinutesFormat.arg((*f.retryAfterSeconds + 59) / 60);
        else if (!texts.rateLimitedRetrySuffix.isEmpty() && f.retryAfterSeconds)
            f.message += texts.rateLimitedRetrySuffix.arg(*f.retryAfterSeconds);
    } else {
        // This replaces f whole; statusFailure fills in the status again.
        f = statusFailure(result, texts);
        if (result.status == 403 && !texts.forbiddenKept.isEmpty())
            f.message = texts.forbiddenKept;
    }
    // Runs last, so it can override the words chosen above, those of a 429 too, but not the kind.
    // It is for bodies that are no JSON object, such as an HTML page.
    if (f.kind != Failure::Kind::SessionLost && !texts.bareAnswers.isEmpty() && !result.object()) {
        const QByteArray type = result.header("content-type").toLower();
        // The first match wins, so an entry with an empty typeHolds hides later ones for the same
        // status. The type was lowercased, so typeHolds must be lower case to match.
        for (const FailureTexts::BareAnswer &bare : texts.bareAnswers)
            if (bare.status == result.status && (bare.typeHolds.isEmpty() || type.contains(bare.typeHolds))) {
                f.message = bare.says;
                break;
            }
    }
    return f;
}

Failure statusFailure(const ApiResult &result, const FailureTexts &texts)
{
    Failure f;
    f.kind = Failure::Kind::Status;
    f.status = result.status;
    // Listed statuses come before every other rule here, and their words carry refusedPrefix.
    for (const FailureTexts::StatusRefusal &refusal : texts.statusRefusals)
        if (refusal.status == result.status) {
            f.message = texts.refusedPrefix + messageOf(result, texts.messageKeys).value_or(refusal.fallback);
            return f;
        }
    if (texts.statusObjectIsRefusal && result.object()) {
        f.message = texts.refusedPrefix + messageOf(result, texts.messageKeys).value_or(texts.refusedFallback);
        return f;
    }
    // An empty statusFromAnswerOnly lets every status use the answer's words.
    const bool ownWords = texts.statusFromAnswer
                          && (texts.statusFromAnswerOnly.isEmpty() || texts.statusFromAnswerOnly.contains(result.status));
    const auto own = ownWords ? messageOf(result, texts.messageKeys) : std::nullopt;
    if (!own && texts.statusTexts.contains(result.status)) {
        f.message = texts.statusTexts.value(result.status);
        return f;
    }
    // The answer's own words stand without statusPrefix. A statusFormat, when set, takes the place
    // of the prefix and number.
    f.message = own.value_or(texts.statusFormat.isEmpty() ? texts.statusPrefix + QString::number(result.status)
                                                         : texts.statusFormat.arg(result.status));
    if (!own && !texts.statusBodyJoin.isEmpty())
        f.message += texts.statusBodyJoin + QString::fromUtf8(result.body);
    // The answer is asked again because own is also empty when ownWords is false, and the answer
    // may still hold words.
    if (!own && !texts.statusWordsJoin.isEmpty())
        f.message += texts.statusWordsJoin + messageOf(result, texts.messageKeys).value_or(texts.statusWordsMissing);
    return f;
}

QString unreadableWords(int status)
{
    static const QString words = QStringLiteral("The server's answer could not be read.");
    return status > 0 ? words + QStringLiteral(" (HTTP %1)").arg(status) : words;
}

QString unreadable(const FailureTexts &texts, const QString &why, int status)
{
    if (!why.isEmpty())
        qInfo().noquote() << "Unreadable answer:" << why;
    // The prefix can stand alone as the message only when it is not empty; otherwise the general
    // words follow, so the user never gets a blank.
    if (!texts.unreadableDetail && !texts.unreadablePrefix.isEmpty())
        return texts.unreadablePrefix;
    return texts.unreadablePrefix + unreadableWords(status);
}

QString unreadableAfter(const QString &prefix, const QString &why, int status)
{
    FailureTexts texts;
    texts.unreadablePrefix = prefix;
    return unreadable(texts, why, status);
}

QString unreadableAnswer(const FailureTexts &texts, const QString &problem, const QJsonObject &answer, int status)
{
    // The answer's own words (or the screen's word for a refusal) stay as
    // they were said; anything else is the reader's reason, not the user's.
    if (!problem.isEmpty()) {
        if (problem == texts.refusedFallback)
            return texts.unreadablePrefix + problem;
        // "message" and "error" are tried whatever the screen's keys are. With {"error": "Room
        // full"}, the problem "Room full" is shown after the prefix; a problem found under no key
        // is only logged.
        QStringList keys = texts.messageKeys;
        keys << QStringLiteral("message") << QStringLiteral("error");
        for (const QString &key : keys)
            if (JsonRead::textForm(answer.value(key)).value_or(QString()) == problem)
                return texts.unreadablePrefix + problem;
    }
    return unreadable(texts, problem, status);
}

QString forDisplay(QString message)
{
    // Only a leading prefix: "FormatException: …" keeps its words.
    static const QString prefix = QStringLiteral("Exception: ");
    // One prefix is removed, not repeated ones: "Exception: Exception: x" becomes "Exception: x".
    if (message.startsWith(prefix))
        message.remove(0, prefix.size());
    return message;
}

QStringList noAnswerWords(const FailureTexts &texts)
{
    QStringList out;
    // The words come from classify itself, so the list follows any change made there. They have
    // passed forDisplay, so text compared with them must have done so too.
    const auto say = [&](ApiResult::Error error, ApiResult::Stopped stopped = ApiResult::Stopped::No) {
        ApiResult r;
        r.error = error;
        r.stopped = stopped;
        out << forDisplay(classify(r, texts).message);
    };
    say(ApiResult::Error::Timeout);
    say(ApiResult::Error::AnswerLost);
    say(ApiResult::Error::Network, ApiResult::Stopped::TooLarge);
    say(ApiResult::Error::Network, ApiResult::Stopped::Redirected);
    return out;
}

} // namespace ApiErrors
