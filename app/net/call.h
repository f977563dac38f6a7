#pragma once
#include "api_client.h"
#include "api_errors.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// A typed description of one back-end call: where it goes, how its fields
// travel, its time limit and which answers count as accepted. Each feature
// keeps its calls as constants in a small file of its own; screens run them
// through the CallRunner, services through Calls::perform.
struct CallShape
{
    enum class Body { Form, Json, Query, Multipart, None };
    // Which answers are accepted: a JSON object whose `success` is true; any
    // JSON object with status 200; any status 2xx (the body as it is); any
    // JSON object whatever its status, for calls whose answers say
    // themselves how they went (`success`, a code, a wait), 429 included.
    enum class Accept { SuccessFlag, JsonObject, AnySuccessStatus, AnyStatus };

    ApiRequest::Method method = ApiRequest::Method::Post;
    QString path;
    Body body = Body::Form;
    qint64 timeoutMs = 30000;
    qint64 answerStartMs = 0; // see ApiRequest::answerStartMs
    Accept accept = Accept::SuccessFlag;
    ApiRequest::Auth auth = ApiRequest::Auth::Session;
    QList<QPair<QString, QString>> query; // fixed query items, whatever the body
    qint64 maxAnswerBytes = Api::kJsonAnswerBytes; // a larger answer fails as too large
    QList<QPair<QByteArray, QByteArray>> headers;
    // An answer whose content type does not name JSON counts as no JSON.
    bool jsonContentTypeOnly = false;
    // A 200 answer whose whole body (trimmed) is this text counts as a
    // success without a record (a back end that answers "success" in plain
    // text); empty: none does.
    QByteArray plainSuccess;
    // Statuses whose answer is read as a 2xx's (a back end that answers a
    // save with a redirect and its JSON): what the body says decides.
    QList<int> answeredAlsoBy;
    // A burst of calls follows this one's answer (see ApiRequest).
    bool burstFollows = false;
    // Whether it changes records (see RecordChanges); none: judged by its
    // method, its `action` and its path.
    std::optional<bool> changesRecords;
    // The answer's lists of records read as it comes (see ApiRequest).
    QStringList lists;
    // Lists read for their totals only (see ApiRequest::totals).
    QHash<QString, QStringList> totals;

    static CallShape post(QString path, qint64 timeoutMs = 30000, Body body = Body::Form);
    static CallShape get(QString path, qint64 timeoutMs = 30000);
    CallShape &accepting(Accept a) { accept = a; return *this; }
    CallShape &withMethod(ApiRequest::Method m) { method = m; return *this; }
    CallShape &withAuth(ApiRequest::Auth a) { auth = a; return *this; }
    CallShape &withQuery(const QString &name, const QString &value) { query.append({name, value}); return *this; }
    CallShape &withAnswerCap(qint64 bytes) { maxAnswerBytes = bytes; return *this; }
    CallShape &withHeader(QByteArray name, QByteArray value) { headers.append({std::move(name), std::move(value)}); return *this; }
    CallShape &onlyJsonContent() { jsonContentTypeOnly = true; return *this; }
    CallShape &answerStartingWithin(qint64 ms) { answerStartMs = ms; return *this; }
    CallShape &followedByBurst() { burstFollows = true; return *this; }
    CallShape &answeredAlsoWith(int status) { answeredAlsoBy.append(status); return *this; }
    CallShape &changing(bool yes = true) { changesRecords = yes; return *this; }
    // Reads these lists as the answer comes, with the cap of a list call
    // unless the call has a cap of its own.
    CallShape &readingLists(QStringList keys);
    // Reads the list at `key` as it comes for its count and the sum of the
    // `summed` members of its records (none kept), with a list call's cap.
    CallShape &totalling(const QString &key, QStringList summed = {});
};

// What one call sends: its fields in order (form, JSON or query by the
// call's body kind), files for multipart calls, and an optional token for
// calls made before sign-in.
struct CallInput
{
    QList<QPair<QString, QJsonValue>> fields;
    QList<MultipartPart> files;
    QString token;      // with ApiRequest::Auth::Token
    QString pathSuffix; // appended to the path ("/42")
    bool wholeAsDecimal = false; // a JSON body's numbers all as decimals (2.0)

    CallInput() = default;
    CallInput(std::initializer_list<QPair<QString, QJsonValue>> f) : fields(f) {}
    CallInput &add(const QString &name, const QJsonValue &value) { fields.append({name, value}); return *this; }
    CallInput &addFile(MultipartPart part) { files.append(std::move(part)); return *this; }
};

// A call with the reader that turns its accepted answer into a value. The
// reader gives none (and says why) for an answer it cannot use.
template<typename T>
struct Call
{
    CallShape shape;
    std::function<std::optional<T>(const QJsonObject &answer, QString *problem)> read;
};

// What became of a call.
template<typename T>
struct CallReply
{
    std::optional<T> value;
    Failure failure;    // none when the value is there
    QJsonObject answer;    // the answer object, accepted or refused
    bool answered = false; // the body was a JSON object
    ApiResult result;      // the transport's result, for the rare screen that needs its body
    // The back end said too many requests (429), whether or not the answer
    // was accepted (Accept::AnyStatus takes it as the answer).
    bool rateLimited = false;
    // A call with a token of its own (Auth::Token) had it refused: a 401, or
    // a 403 where the texts take it so.
    bool tokenRefused = false;
    // The lists read as the answer came (CallShape::lists), by key.
    QHash<QString, RecordList> lists;
    // The lists read for their totals (CallShape::totals), by key.
    QHash<QString, ListTotals> totals;
    explicit operator bool() const { return value.has_value(); }
    // The records of the answer's list at `key` (see Api::listIn).
    std::optional<RecordList> list(const QString &key) const { return Api::listIn(lists, answer, key); }
};

namespace Calls {

// A call that names records by their ids names at most this many: the back
// end refuses a longer list (the stand-in, as the real one, past 2,000).
inline constexpr qsizetype kIdsPerCall = 1000;
// The ids in batches of at most `size`, in order; no ids make one empty batch.
QList<QStringList> batches(const QStringList &ids, qsizetype size = kIdsPerCall);

// The request a call makes with its input.
ApiRequest request(const CallShape &shape, const CallInput &input);

// Sorts a transport result by the call's acceptance rule: the accepted
// answer, or the failure worded with `texts`. A refused answer (success not
// true) is a failure of kind Refused with the answer's own `error` or
// `message`; a body that is no JSON object is Unreadable. A call sent
// without the session's token (before sign-in, or with a flow's own token)
// cannot lose the session: its 401 and 403 are plain statuses.
CallReply<QJsonObject> judge(const CallShape &shape, const ApiResult &result, const FailureTexts &texts);

// Sends a call and judges its answer. For code without a screen (services);
// screens use the CallRunner, which also shows failures and ends lost sessions.
QCoro::Task<CallReply<QJsonObject>> perform(CallShape shape, CallInput input, FailureTexts texts = {});

// Ends the session a reply lost (for code without a screen), unless the
// request layer already ended it because there was none to send with.
QCoro::Task<> endLostSession(const ApiResult &result, const Failure &failure);

// Applies a call's reader to an accepted reply.
template<typename T>
CallReply<T> readWith(const Call<T> &call, CallReply<QJsonObject> reply, const FailureTexts &texts)
{
    CallReply<T> out;
    out.failure = reply.failure;
    out.answer = reply.answer;
    out.answered = reply.answered;
    out.result = std::move(reply.result);
    out.rateLimited = reply.rateLimited;
    out.tokenRefused = reply.tokenRefused;
    out.lists = std::move(reply.lists);
    if (!reply.value)
        return out;
    QString problem;
    out.value = call.read ? call.read(*reply.value, &problem) : std::nullopt;
    if (!out.value) {
        out.failure.kind = Failure::Kind::Unreadable;
        out.failure.message = ApiErrors::unreadableAnswer(texts, problem, *reply.value, out.result.status);
    }
    return out;
}

// Sends a typed call and reads its answer (for code without a screen).
template<typename T>
QCoro::Task<CallReply<T>> perform(Call<T> call, CallInput input, FailureTexts texts = {})
{
    CallReply<QJsonObject> reply = co_await perform(call.shape, std::move(input), texts);
    co_return readWith(call, std::move(reply), texts);
}

} // namespace Calls
