#pragma once
#include "core/record_list.h"
#include "reply_limits.h"
#include "secure_store.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUrlQuery>
#include <functional>
#include <optional>

class QNetworkAccessManager;

// One file or field of a multipart upload.
struct MultipartPart
{
    QString name;
    QByteArray data;
    QString fileName;    // empty for a plain field
    QByteArray mimeType; // for files
};

// One call to the back end. Screens fill this and hand it to Api::send; the
// layer adds the base address, the bearer header, the body and the time limit.
struct ApiRequest
{
    enum class Method { Get, Post, Put, Delete };
    // Session: needs the signed-in user's valid token; without one the call is
    // not sent and the session counts as lost. Token: the given token (for
    // flows before sign-in, such as registration). None: no Authorization.
    enum class Auth { Session, Token, None };

    Method method = Method::Post;
    QString path; // below the service host, e.g. "/institute/get_user_data1"
    QUrlQuery query;
    Auth auth = Auth::Session;
    QString token; // with Auth::Token

    // At most one body: form fields, JSON, or multipart parts.
    std::optional<QUrlQuery> form;
    std::optional<QByteArray> json; // JSON text
    QList<MultipartPart> parts;

    QList<QPair<QByteArray, QByteArray>> headers;
    qint64 timeoutMs = 30000;
    // Above 0: once the body is sent, the answer must start within this
    // (an upload on a slow link takes what it needs, up to `timeoutMs`).
    qint64 answerStartMs = 0;
    // A larger answer is not read: the call fails as too large.
    qint64 maxAnswerBytes = Api::kJsonAnswerBytes;
    // The answer's lists of records, by their keys from its top ("members",
    // "data.rooms"; "" the answer itself): read as the answer arrives, off
    // this thread, into compact records (ApiResult::lists).
    QStringList lists;
    // Lists read for their totals only (ListTotals), by key, with the members
    // summed: read as `lists` are, their records not kept (ApiResult::totals).
    QHash<QString, QStringList> totals;
    // Many calls go out together once this one is answered (sign-in, then
    // the dashboard): while it is on its way, the connections they will use
    // open, so that on a slow link they do not also wait for handshakes.
    bool burstFollows = false;
    // A redirect is not followed: its status and body are the answer.
    bool redirectIsAnswer = false;
    // Whether it changes records (RecordChanges::changes); none: judged.
    std::optional<bool> changesRecords;

    static ApiRequest post(QString path) { ApiRequest r; r.path = std::move(path); return r; }
    static ApiRequest get(QString path) { ApiRequest r; r.method = Method::Get; r.path = std::move(path); return r; }
    ApiRequest &withForm(const QList<QPair<QString, QString>> &fields);
    ApiRequest &withJson(const QJsonObject &object);
    // For the few calls whose peers expect the keys in a fixed order.
    // `wholeAsDecimal`: every number is written as a decimal, whole ones
    // with ".0" (2.0), for back ends that read floating-point numbers.
    ApiRequest &withOrderedJson(const QList<QPair<QString, QJsonValue>> &members, bool wholeAsDecimal = false);
    ApiRequest &withAuth(Auth a, QString t = {}) { auth = a; token = std::move(t); return *this; }
    ApiRequest &withTimeout(qint64 ms) { timeoutMs = ms; return *this; }
    ApiRequest &withAnswerCap(qint64 bytes) { maxAnswerBytes = bytes; return *this; }
    ApiRequest &withHeader(QByteArray name, QByteArray value) { headers.append({std::move(name), std::move(value)}); return *this; }
};

// What came back: a transport failure, or a status with its body.
struct ApiResult
{
    // SessionEnded: a session call whose session ended while it ran (a
    // logout, another call's 401); its answer is not given, and nothing of
    // it is said. Network: no answer, and the call did not go out whole (no
    // connection, refused), or it only reads (GET). AnswerLost: a call that
    // may change something went out and its connection closed before the
    // answer: the back end may have done it. The layer sends such a call
    // once only; sending it again is the user's choice.
    enum class Error { None, Timeout, Network, NoSession, SessionEnded, AnswerLost };
    Error error = Error::None;
    QString errorText; // for Network and AnswerLost failures
    // A network failure the layer made itself: the answer passed the call's
    // cap and was not read, or the server sent the call to another origin
    // and it was not followed.
    enum class Stopped { No, TooLarge, Redirected };
    Stopped stopped = Stopped::No;
    int status = 0;
    // With lists read apart, the answer without their records (each list
    // left empty); when that answer was no JSON, its first bytes.
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    // The lists the request named that the answer had, by key.
    QHash<QString, RecordList> lists;
    // The lists read for their totals that the answer had, by key.
    QHash<QString, ListTotals> totals;
    // Why an answer read as it came is no JSON (empty: it is, or was read whole).
    QString readError;

    bool sent() const { return error == Error::None; }
    bool isSuccessStatus() const { return sent() && status >= 200 && status < 300; }
    QByteArray header(const QByteArray &name) const;

    // The body decoded as JSON (always as UTF-8, whatever the charset says).
    std::optional<QJsonDocument> json() const;
    std::optional<QJsonObject> object() const;
    // Why the body is no JSON, for the console (never for the user); empty when it is JSON.
    QString jsonError() const;
};

namespace Api {
// The records of the list at `path` (dotted keys): read apart as the answer
// came, else from the answer itself. Missing or null is an empty list; none
// when the answer holds something there that is no list.
std::optional<RecordList> listIn(const QHash<QString, RecordList> &lists, const QJsonObject &answer, const QString &path);
} // namespace Api

namespace Api {
// How calls reach the signed-in session: its valid access token, and ending
// a session the back end no longer accepts. The session's owner hands them
// over as the program loads; without them a call that needs the session is
// never sent.
struct SessionAccess
{
    std::function<QCoro::Task<SecureRead>()> validToken;
    std::function<QCoro::Task<>(QString reason)> lose;
};
void setSessionAccess(SessionAccess access);
// Ends the session through its owner (nothing without one).
QCoro::Task<> loseSession(QString reason = {});

// Sends a call. Only a GET may be sent again by the transport when its
// connection closes before an answer; any other goes out once.
QCoro::Task<ApiResult> send(ApiRequest request);
// Calls open up to kConnectionPools * kConnectionsPerPool connections to the
// service host at once, a call beyond them waiting for one to end; network()
// is the first pool's manager, the parent of the others.
inline constexpr int kConnectionPools = 18;
inline constexpr int kConnectionsPerPool = 1;
QNetworkAccessManager &network();
// Once the program is still, the connections a lone call takes first stay
// open (the last pools', and the first's for pictures); every other pool
// with nothing on its way closes its connection and ends its thread, and a
// later burst opens them again.
inline constexpr int kIdlePoolsKept = 4;
void letGoOfIdleConnections();
// Held while a person chooses the next screen (the drawer, the search
// palette): up to kPoolsOpenedAhead of the pools closed meanwhile open
// their connections again (with the kept ones, enough for the most calls a
// screen sends at once: a bin's ten lists) and none closes, so that the
// next screen's calls do not each wait for a handshake first.
inline constexpr int kPoolsOpenedAhead = 6;
class ConnectionsAhead
{
public:
    ConnectionsAhead();
    ~ConnectionsAhead();
    ConnectionsAhead(const ConnectionsAhead &) = delete;
    ConnectionsAhead &operator=(const ConnectionsAhead &) = delete;
};
// A finished transfer made outside `send` (a download to a file, a public
// picture) as the request layer sees a result: its status, or a network
// failure when no answer came; the body is not read.
ApiResult transferResult(QNetworkReply *reply);
} // namespace Api
