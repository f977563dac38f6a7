/*
 * Turns a call's description and its input into a transport request, and turns the transport's
 * result into either an accepted answer or a worded failure. `perform` runs the whole path:
 * `request` builds, `Api::send` carries, `judge` sorts. `judge` starts from `ApiErrors::classify`
 * and then adjusts that verdict by the call's own rules, so the order of its steps decides which
 * wording wins. Nothing is kept between calls. Ending a lost session is a separate step,
 * `endLostSession`, which `perform` leaves to its caller.
 */
#include "call.h"

#include "core/json_read.h"

#include <algorithm>

// The method is not set here: it stays at the member's default, Post.
CallShape CallShape::post(QString path, qint64 timeoutMs, Body body)
{
    CallShape s;
    s.path = std::move(path);
    s.timeoutMs = timeoutMs;
    s.body = body;
    return s;
}

CallShape &CallShape::readingLists(QStringList keys)
{
    lists = std::move(keys);
    // The cap is raised only while it still equals the default, so one set earlier with
    // `withAnswerCap` survives, and one set later replaces this.
    if (maxAnswerBytes == Api::kJsonAnswerBytes)
        maxAnswerBytes = Api::kListAnswerBytes;
    return *this;
}

CallShape &CallShape::totalling(const QString &key, QStringList summed)
{
    totals.insert(key, std::move(summed));
    if (maxAnswerBytes == Api::kJsonAnswerBytes)
        maxAnswerBytes = Api::kListAnswerBytes;
    return *this;
}

CallShape CallShape::get(QString path, qint64 timeoutMs)
{
    CallShape s;
    s.method = ApiRequest::Method::Get;
    s.path = std::move(path);
    s.timeoutMs = timeoutMs;
    // Input fields of a GET travel in the URL, so `request` gives it no body.
    s.body = Body::Query;
    return s;
}

namespace {

// A field as form or query text: the text form of its value.
QString textOf(const QJsonValue &value)
{
    // A value with no text form becomes an empty text; the field itself is still sent under its
    // name.
    return JsonRead::textForm(value).value_or(QString());
}

// Whether the answer says its body is JSON, where the call asks it to.
bool saysJson(const CallShape &shape, const ApiResult &result)
{
    return !shape.jsonContentTypeOnly
           || QString::fromLatin1(result.header("content-type")).contains(QLatin1String("application/json"), Qt::CaseInsensitive);
}

// Why a body that should be a JSON object is not one, in the screen's words.
QString unreadable(const CallShape &shape, const ApiResult &result, const FailureTexts &texts)
{
    // An empty `why` means the body parsed, so two cases are left: JSON of another shape (an
    // array, say), or JSON whose content type does not name it while the call insists on that. The
    // second is treated as no JSON.
    const QString why = result.jsonError();
    if (why.isEmpty() && saysJson(shape, result)) // JSON, but no object
        return texts.notAnObject.isEmpty() ? ApiErrors::unreadable(texts, QStringLiteral("the answer is not a JSON object"), result.status)
                                           : texts.notAnObject;
    if (!texts.notJson.isEmpty())
        return texts.notJson;
    return ApiErrors::unreadable(texts, why.isEmpty() ? QStringLiteral("the answer is not said to be JSON") : why, result.status);
}

// A call made without the session's token cannot lose the session.
bool carriesSession(const CallShape &shape) { return shape.auth == ApiRequest::Auth::Session; }

} // namespace

namespace Calls {

// `size` must be above zero, since the loop advances by it. With 2,500 ids and a size of 1,000 the
// batches hold 1,000, 1,000 and 500.
QList<QStringList> batches(const QStringList &ids, qsizetype size)
{
    QList<QStringList> out;
    for (qsizetype from = 0; from < ids.size(); from += size)
        out.append(ids.mid(from, size));
    if (out.isEmpty())
        out.append(QStringList());
    return out;
}

ApiRequest request(const CallShape &shape, const CallInput &input)
{
    ApiRequest r;
    r.method = shape.method;
    r.path = shape.path + input.pathSuffix;
    r.timeoutMs = shape.timeoutMs;
    r.answerStartMs = shape.answerStartMs;
    r.burstFollows = shape.burstFollows;
    // One accepted status from 300 to 399 is enough: a shape with 302 in `answeredAlsoBy` needs
    // the redirect's own body to reach `judge`.
    r.redirectIsAnswer = std::any_of(shape.answeredAlsoBy.cbegin(), shape.answeredAlsoBy.cend(),
                                     [](int status) { return status >= 300 && status < 400; });
    r.changesRecords = shape.changesRecords;
    r.maxAnswerBytes = shape.maxAnswerBytes;
    r.lists = shape.lists;
    r.totals = shape.totals;
    r.auth = shape.auth;
    r.token = input.token;
    for (const auto &[name, value] : shape.query)
        r.query.addQueryItem(name, value);
    r.headers = shape.headers;
    switch (shape.body) {
    case CallShape::Body::Form: {
        QList<QPair<QString, QString>> fields;
        for (const auto &[name, value] : input.fields)
            fields.append({name, textOf(value)});
        r.withForm(fields);
        break;
    }
    case CallShape::Body::Json:
        r.withOrderedJson(input.fields, input.wholeAsDecimal);
        break;
    case CallShape::Body::Query:
        // These follow the shape's fixed query items, already added above; a name present in both
        // is sent twice.
        for (const auto &[name, value] : input.fields)
            r.query.addQueryItem(name, textOf(value));
        break;
    case CallShape::Body::Multipart:
        for (const auto &[name, value] : input.fields)
            r.parts.append({name, textOf(value).toUtf8(), {}, {}});
        r.parts.append(input.files);
        break;
    case CallShape::Body::None:
        break;
    }
    return r;
}

CallReply<QJsonObject> judge(const CallShape &shape, const ApiResult &result, const FailureTexts &texts)
{
    CallReply<QJsonObject> reply;
    reply.result = result;
    reply.lists = result.lists;
    reply.totals = result.totals;
    reply.failure = ApiErrors::classify(result, texts);
    // Clearing the failure lets the later steps read the body as they would a 2xx's; only the
    // status is kept.
    if (reply.failure.kind == Failure::Kind::Status && shape.answeredAlsoBy.contains(result.status)) {
        reply.failure = {};
        reply.failure.status = result.status;
    }
    const std::optional<QJsonObject> object = saysJson(shape, result) ? result.object() : std::nullopt;
    if (object) {
        reply.answer = *object;
        reply.answered = true;
    }
    // Must come before the checks below, which treat a lost session apart: once turned into a
    // status failure, a 401 to a call without the session's token follows the same rules as other
    // failing statuses.
    if (reply.failure.kind == Failure::Kind::SessionLost && result.sent() && !carriesSession(shape)) {
        reply.tokenRefused = shape.auth == ApiRequest::Auth::Token;
        reply.failure = ApiErrors::statusFailure(result, texts);
    }
    reply.rateLimited = reply.failure.kind == Failure::Kind::RateLimited;
    if (texts.emptyAnswerAnyStatus && !texts.emptyAnswer.isEmpty() && result.sent() && result.body.trimmed().isEmpty()
        && reply.failure.kind != Failure::Kind::SessionLost && reply.failure.kind != Failure::Kind::None) {
        reply.failure = {};
        reply.failure.kind = Failure::Kind::Unreadable;
        reply.failure.message = texts.emptyAnswer;
        reply.failure.status = result.status;
        reply.rateLimited = false;
        return reply;
    }
    // The failure is dropped but `reply.rateLimited`, set above, stays: a 429 with a JSON object
    // gives a value and still tells the caller it was limited.
    if (shape.accept == CallShape::Accept::AnyStatus && object
        && (reply.failure.kind == Failure::Kind::Status || reply.failure.kind == Failure::Kind::RateLimited)) {
        reply.failure = {};
        reply.value = *object;
        return reply;
    }
    const bool needsObject = (reply.failure.kind == Failure::Kind::RateLimited && texts.rateLimitedNeedsObject)
                             || (reply.failure.kind == Failure::Kind::Status && texts.statusNeedsObject);
    if (needsObject && !object) {
        // An unreadable answer carries no wait, even if `classify` found one.
        reply.failure.retryAfterSeconds.reset();
        reply.failure.kind = Failure::Kind::Unreadable;
        reply.failure.message = unreadable(shape, result, texts);
        return reply;
    }
    if (reply.failure)
        return reply;
    // Stands before the object checks, so a 2xx with no JSON object still succeeds; its value is
    // then an empty object.
    if (shape.accept == CallShape::Accept::AnySuccessStatus) {
        reply.value = reply.answer;
        return reply;
    }
    if (!object && !shape.plainSuccess.isEmpty() && result.status == 200
        && result.body.trimmed() == shape.plainSuccess) {
        // The value is made up so that readers get an object; `reply.answer` stays empty and
        // `answered` stays false.
        reply.value = QJsonObject{{QStringLiteral("success"), true}};
        return reply;
    }
    if (!object) {
        reply.failure.kind = Failure::Kind::Unreadable;
        reply.failure.message = !texts.emptyAnswer.isEmpty() && result.body.trimmed().isEmpty()
                                    ? texts.emptyAnswer
                                    : unreadable(shape, result, texts);
        return reply;
    }
    if (shape.accept == CallShape::Accept::JsonObject) {
        // Other statuses that got this far, such as a 201 or one let in by `answeredAlsoBy`, are
        // failures here even with a good object.
        if (result.status != 200) {
            reply.failure = ApiErrors::statusFailure(result, texts);
            return reply;
        }
        reply.value = *object;
        return reply;
    }
    if (shape.accept == CallShape::Accept::AnyStatus) {
        reply.value = *object;
        return reply;
    }
    if (!JsonRead::isTrue(object->value(QStringLiteral("success")))) {
        reply.failure.kind = Failure::Kind::Refused;
        QString said = ApiErrors::messageOf(result, texts.messageKeys).value_or(texts.refusedFallback);
        // The first rule that matches wins, and stopping there keeps a later rule from matching
        // the replacement words. The fallback text can be reworded too; the prefix is added
        // afterwards and is never searched.
        for (const FailureTexts::Reworded &r : texts.reworded)
            if (std::any_of(r.holds.cbegin(), r.holds.cend(), [&said](const QString &h) { return said.contains(h, Qt::CaseInsensitive); })) {
                said = r.says;
                break;
            }
        reply.failure.message = texts.refusedPrefix + said;
        return reply;
    }
    reply.value = *object;
    return reply;
}

// Expects a failure that `judge` has settled. Straight from `classify`, a 401 to a call made
// without the session's token could still read as a lost session and end one it never used.
QCoro::Task<> endLostSession(const ApiResult &result, const Failure &failure)
{
    if (failure.kind == Failure::Kind::SessionLost && result.error != ApiResult::Error::NoSession)
        co_await Api::loseSession(failure.message);
}

// The parameters are taken by value because `shape` and `texts` are used after the wait, when a
// caller's temporaries may be gone.
QCoro::Task<CallReply<QJsonObject>> perform(CallShape shape, CallInput input, FailureTexts texts)
{
    ApiRequest r = request(shape, input);
    const ApiResult result = co_await Api::send(std::move(r));
    co_return judge(shape, result, texts);
}

} // namespace Calls
