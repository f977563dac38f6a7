#include "api_client.h"

#include "core/app_services.h"
#include "core/clock.h"
#include "record_changes.h"
#include "core/heap_use.h"
#include "core/json_read.h"
#include "core/session_generation.h"
#include "net/streamed_reply.h"

#include <QCoreApplication>
#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroTimer>
#include <QDeadlineTimer>
#include <QEvent>
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QRandomGenerator>
#include <QThread>

#include <array>
#include <coroutine>
#include <cstring>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

ApiRequest &ApiRequest::withForm(const QList<QPair<QString, QString>> &fields)
{
    QUrlQuery q;
    for (const auto &f : fields)
        q.addQueryItem(f.first, f.second);
    form = q;
    return *this;
}

ApiRequest &ApiRequest::withJson(const QJsonObject &object)
{
    json = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return *this;
}

namespace {
// One value as JSON text: through a one-element array, then stripped.
QByteArray jsonText(const QJsonValue &value)
{
    const QByteArray text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return text.mid(1, text.size() - 2);
}

// As jsonText, but every number (at any depth) written as a decimal.
QByteArray decimalJsonText(const QJsonValue &value)
{
    if (value.isDouble()) {
        QByteArray number = jsonText(value);
        const bool plainWhole = !number.contains('.') && !number.contains('e') && !number.contains('E') && number != "null";
        return plainWhole ? number + ".0" : number;
    }
    if (value.isArray()) {
        QByteArray text = "[";
        const QJsonArray array = value.toArray();
        for (qsizetype i = 0; i < array.size(); ++i)
            text += (i ? "," : "") + decimalJsonText(array.at(i));
        return text + ']';
    }
    if (value.isObject()) {
        QByteArray text = "{";
        const QJsonObject object = value.toObject();
        bool first = true;
        for (auto it = object.begin(); it != object.end(); ++it) {
            text += (first ? "" : ",") + jsonText(it.key()) + ':' + decimalJsonText(it.value());
            first = false;
        }
        return text + '}';
    }
    return jsonText(value);
}
} // namespace

ApiRequest &ApiRequest::withOrderedJson(const QList<QPair<QString, QJsonValue>> &members, bool wholeAsDecimal)
{
    QByteArray text = "{";
    for (qsizetype i = 0; i < members.size(); ++i) {
        if (i)
            text += ',';
        text += jsonText(members[i].first) + ':' + (wholeAsDecimal ? decimalJsonText(members[i].second) : jsonText(members[i].second));
    }
    text += '}';
    json = text;
    return *this;
}

QByteArray ApiResult::header(const QByteArray &name) const
{
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return {};
}

std::optional<QJsonDocument> ApiResult::json() const
{
    if (!readError.isEmpty())
        return std::nullopt;
    QJsonParseError error{};
    const auto doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    return doc;
}

std::optional<QJsonObject> ApiResult::object() const
{
    const auto doc = json();
    if (!doc || !doc->isObject())
        return std::nullopt;
    return doc->object();
}

QString ApiResult::jsonError() const
{
    if (!readError.isEmpty())
        return QStringLiteral("the answer is not JSON (%1)").arg(readError);
    QJsonParseError error{};
    QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return QStringLiteral("the answer is not JSON (%1 at %2)").arg(error.errorString()).arg(error.offset);
    return {};
}

namespace Api {

std::optional<RecordList> listIn(const QHash<QString, RecordList> &lists, const QJsonObject &answer, const QString &path)
{
    if (const auto read = lists.constFind(path); read != lists.cend())
        return *read;
    QJsonValue at = answer;
    if (!path.isEmpty())
        for (const QString &key : path.split(QLatin1Char('.')))
            at = at.toObject().value(key);
    const std::optional<QList<QJsonObject>> objects = JsonRead::objects(at);
    if (!objects)
        return std::nullopt;
    return RecordList(*objects);
}

} // namespace Api

namespace {

QUrl addressOf(const ApiRequest &request)
{
    QString base = AppServices::serviceHost().toString();
    if (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    QString path = request.path;
    if (!path.startsWith(QLatin1Char('/')))
        path.prepend(QLatin1Char('/'));
    QUrl url(base + path);
    // A '+' in a value is that sign: QUrlQuery leaves it bare, which a
    // back end reading the query as a form takes for a blank.
    if (!request.query.isEmpty())
        url.setQuery(request.query.query(QUrl::FullyEncoded).replace(QLatin1Char('+'), QStringLiteral("%2B")), QUrl::StrictMode);
    return url;
}

// A body Qt's HTTP channel cannot send twice. When a connection closes
// before any answer, the channel sends the request again by itself, on a
// fresh connection too, and a save would be stored twice. This body refuses
// to start over once any of it was taken (an empty one always: its head is
// then the whole request), so the call ends instead and its answer is lost.
class OnceBody : public QIODevice
{
public:
    explicit OnceBody(QByteArray data) : m_data(std::move(data)) { open(QIODevice::ReadOnly | QIODevice::Unbuffered); }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return m_data.size() - m_pos; }
    bool atEnd() const override { return m_pos >= m_data.size(); }
    bool reset() override
    {
        if (m_taken || m_data.isEmpty())
            return false;
        m_pos = 0;
        return true;
    }

protected:
    qint64 readData(char *out, qint64 max) override
    {
        const qint64 n = std::min(max, qint64(m_data.size()) - m_pos);
        if (n <= 0)
            return 0;
        std::memcpy(out, m_data.constData() + m_pos, size_t(n));
        m_pos += n;
        m_taken = true;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_pos = 0;
    bool m_taken = false;
};

// A multipart/form-data body of the parts, as the back end reads it; its
// boundary is random, so that no part's bytes can hold it by chance.
QByteArray multipartBody(const QList<MultipartPart> &parts, QByteArray *contentType)
{
    QByteArray boundary = "boundary_.oOo._";
    for (int i = 0; i < 2; ++i)
        boundary += QByteArray::number(QRandomGenerator::global()->generate64(), 16);
    *contentType = "multipart/form-data; boundary=\"" + boundary + '"';
    QByteArray body;
    for (const MultipartPart &p : parts) {
        body += "--" + boundary + "\r\n";
        QByteArray disposition = "form-data; name=\"" + p.name.toUtf8() + '"';
        if (!p.fileName.isEmpty()) {
            disposition += "; filename=\"" + p.fileName.toUtf8() + '"';
            body += "Content-Type: " + (p.mimeType.isEmpty() ? QByteArrayLiteral("application/octet-stream") : p.mimeType) + "\r\n";
        }
        body += "Content-Disposition: " + disposition + "\r\n\r\n" + p.data + "\r\n";
    }
    return body + "--" + boundary + "--\r\n";
}

QByteArray verbOf(ApiRequest::Method m)
{
    switch (m) {
    case ApiRequest::Method::Get: return "GET";
    case ApiRequest::Method::Post: return "POST";
    case ApiRequest::Method::Put: return "PUT";
    case ApiRequest::Method::Delete: return "DELETE";
    }
    return "POST";
}

} // namespace

namespace Api {

namespace {
SessionAccess &sessionAccess()
{
    static SessionAccess access;
    return access;
}
} // namespace

void setSessionAccess(SessionAccess access)
{
    sessionAccess() = std::move(access);
}

QCoro::Task<> loseSession(QString reason)
{
    if (const auto lose = sessionAccess().lose)
        co_await lose(std::move(reason));
}

namespace {
QNetworkAccessManager *makeManager(QObject *parent)
{
    auto *n = new QNetworkAccessManager(parent);
    // Each request says which redirects it follows (Api::prepare); one
    // sent without saying follows none.
    n->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    return n;
}

// Qt opens at most six connections to one host from one manager and queues
// the rest behind them, and a dashboard asks a dozen and more at once. Each
// manager here keeps one connection, and a call goes to a manager with
// nothing on its way: asked for six openings at once, a manager whose first
// opened before the others were asked for (on a near link, in well under a
// millisecond) counted that one open connection against the rest, and a
// burst then waited for connections it had not opened. A call beyond them
// all waits for one to end, as Qt would queue it: never more connections
// than managers. The further managers are children of the first: its
// replies' search finds theirs.
struct Pool
{
    QNetworkAccessManager *manager;
    int inFlight = 0;
    bool usedSinceCleared = false; // closing an idle pool's connections again runs Qt Network for nothing
};

std::array<Pool, kConnectionPools> &pools()
{
    static std::array<Pool, kConnectionPools> all = [] {
        std::array<Pool, kConnectionPools> p{};
        p[0].manager = makeManager(nullptr);
        for (int i = 1; i < kConnectionPools; ++i)
            p[i].manager = makeManager(p[0].manager);
        HeapUse::beforeEachGiveBack(&Api::letGoOfIdleConnections);
        return p;
    }();
    return all;
}

// The least busy pool, the last of those alike: the first manager also
// fetches the pictures and downloads (network()), which a call would wait behind.
Pool &freePool()
{
    auto &all = pools();
    Pool *best = &all.back();
    for (auto p = all.rbegin(); p != all.rend(); ++p)
        if (p->inFlight < best->inFlight)
            best = &*p;
    return *best;
}

// A call beyond the connections waits here, resumed from the event loop as
// one ends (not from within the ending reply's signal); a waiter whose
// frame went meanwhile is passed over.
struct Waiter
{
    std::coroutine_handle<> handle;
};

std::deque<std::weak_ptr<Waiter>> &waiters()
{
    static std::deque<std::weak_ptr<Waiter>> all;
    return all;
}

class ConnectionWait
{
public:
    ConnectionWait() = default;
    // The promise takes its own copy before it waits: a copy is one not waiting yet.
    ConnectionWait(const ConnectionWait &) {}
    ConnectionWait &operator=(const ConnectionWait &) = delete;
    ~ConnectionWait()
    {
        if (m_waiter)
            m_waiter->handle = {};
    }
    bool await_ready() const { return freePool().inFlight < kConnectionsPerPool; }
    void await_suspend(std::coroutine_handle<> handle)
    {
        m_waiter = std::make_shared<Waiter>(Waiter{handle});
        waiters().push_back(m_waiter);
    }
    void await_resume() {}

private:
    std::shared_ptr<Waiter> m_waiter;
};

// A call ended: the first still waiting goes on.
void wakeAWaiter()
{
    if (waiters().empty())
        return;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            while (!waiters().empty()) {
                const std::shared_ptr<Waiter> first = waiters().front().lock();
                waiters().pop_front();
                if (first && first->handle) {
                    std::exchange(first->handle, {}).resume();
                    return;
                }
            }
        },
        Qt::QueuedConnection);
}
} // namespace

QNetworkAccessManager &network()
{
    return *pools()[0].manager;
}

namespace {
int &connectionsHeldAhead()
{
    static int held = 0;
    return held;
}

void openConnectionsOf(Pool &p);
} // namespace

void letGoOfIdleConnections()
{
    if (!waiters().empty() || connectionsHeldAhead() > 0)
        return;
    auto &all = pools();
    for (int i = 1; i < kConnectionPools - kIdlePoolsKept; ++i)
        if (all[i].inFlight == 0 && std::exchange(all[i].usedSinceCleared, false))
            all[i].manager->clearConnectionCache();
}

ConnectionsAhead::ConnectionsAhead()
{
    ++connectionsHeldAhead();
    // Of the pools that close when still (the others' connections are
    // open), those a burst takes first: the last.
    static_assert(kPoolsOpenedAhead < kConnectionPools - kIdlePoolsKept);
    auto &all = pools();
    constexpr int last = kConnectionPools - kIdlePoolsKept - 1;
    for (int i = last; i > last - kPoolsOpenedAhead; --i)
        if (all[i].inFlight == 0 && !all[i].usedSinceCleared) {
            openConnectionsOf(all[i]);
            all[i].usedSinceCleared = true;
        }
}

ConnectionsAhead::~ConnectionsAhead()
{
    --connectionsHeldAhead();
}

namespace {
// Qt's HTTP thread asks the thread that made a call for its body, once it
// takes the call up. A burst of calls is mostly followed at once by a paint
// (the dashboard's first frame, a section drawn again), and every body
// waited behind it: on a slow link each round started a paint later. So the
// first paint after calls first serves those asks, until every body has
// gone or 2 ms of the program's time have passed (a call still waiting for
// its connection is served as the thread is free again). A test's virtual
// time stands still meanwhile, so there every body goes first, however
// busy the machine; real time bounds that only as a safety net. An answer
// may come meanwhile: its caller goes on from the event loop, not from
// within the paint.
class BodyHandOver : public QObject
{
public:
    static void add(QNetworkReply *reply)
    {
        BodyHandOver &self = instance();
        auto sent = std::make_shared<bool>(false);
        const auto gone = [sent] { *sent = true; };
        QObject::connect(reply, &QNetworkReply::requestSent, reply, gone);
        QObject::connect(reply, &QNetworkReply::finished, reply, gone);
        self.prune();
        if (self.m_waiting.empty())
            QCoreApplication::instance()->installEventFilter(&self);
        self.m_waiting.push_back({reply, std::move(sent)});
    }
    static bool serving() { return instance().m_serving; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::UpdateRequest && !m_serving)
            handOver();
        return false;
    }

private:
    struct Waiting
    {
        QPointer<QNetworkReply> reply;
        std::shared_ptr<bool> sent;
    };
    static BodyHandOver &instance()
    {
        static BodyHandOver one;
        return one;
    }
    static bool gone(const Waiting &w) { return !w.reply || *w.sent; }
    void prune() { std::erase_if(m_waiting, &gone); }
    void handOver()
    {
        QCoreApplication::instance()->removeEventFilter(this);
        std::vector<Waiting> waiting = std::exchange(m_waiting, {});
        m_serving = true;
        const QDeadlineTimer limit(Timing::isVirtual() ? 10'000 : 2);
        while (true) {
            std::erase_if(waiting, &gone);
            if (waiting.empty() || limit.hasExpired())
                break;
            for (const Waiting &w : waiting)
                if (w.reply)
                    QCoreApplication::sendPostedEvents(w.reply, QEvent::MetaCall);
            QThread::yieldCurrentThread();
        }
        m_serving = false;
    }
    std::vector<Waiting> m_waiting;
    bool m_serving = false;
};

void openConnectionsOf(Pool &p)
{
    const QUrl host = AppServices::serviceHost();
    if (host.host().isEmpty())
        return;
    const bool secure = host.scheme() == QLatin1String("https");
    const QList<QNetworkReply *> before = p.manager->findChildren<QNetworkReply *>(Qt::FindDirectChildrenOnly);
    for (int i = 0; i < kConnectionsPerPool; ++i) {
        if (secure)
            p.manager->connectToHostEncrypted(host.host(), quint16(host.port(443)));
        else
            p.manager->connectToHost(host.host(), quint16(host.port(80)));
    }
    // Qt makes a reply for each opening and keeps it, finished, for as
    // long as its manager lives: one set more at every sign-in.
    for (QNetworkReply *opening : p.manager->findChildren<QNetworkReply *>(Qt::FindDirectChildrenOnly)) {
        if (before.contains(opening))
            continue;
        if (opening->isFinished())
            opening->deleteLater();
        else
            QObject::connect(opening, &QNetworkReply::finished, opening, &QObject::deleteLater);
    }
}

// Opened only once the call itself is on a connection: an idle open
// connection would take every one of these for itself.
void openBurstConnections()
{
    for (Pool &p : pools())
        openConnectionsOf(p);
}
// A call that ended without an answer may have reached the back end: it
// went out whole, or its connection closed while it went (the transport
// then wanted to send it again, which its body refused).
bool answerMayBeLost(QNetworkReply::NetworkError error, bool wentOut)
{
    return wentOut || error == QNetworkReply::ContentReSendError || error == QNetworkReply::RemoteHostClosedError;
}
} // namespace

QCoro::Task<ApiResult> send(ApiRequest request)
{
    ApiResult result;
    QString bearer;
    // The session the call belongs to, to know afterwards whether it is still the one.
    const quint64 session = SessionGeneration::current();
    if (request.auth == ApiRequest::Auth::Session) {
        SecureRead token;
        if (const auto validToken = sessionAccess().validToken)
            token = co_await validToken();
        if (!token.value) {
            // Never send a call that needs a session without one.
            result.error = ApiResult::Error::NoSession;
            co_await loseSession();
            co_return result;
        }
        bearer = *token.value;
    } else if (request.auth == ApiRequest::Auth::Token) {
        bearer = request.token;
    }

    QNetworkRequest nr(addressOf(request));
    if (!bearer.isEmpty())
        nr.setRawHeader("Authorization", "Bearer " + bearer.toUtf8());
    // A call carries a token or a password: it follows no redirect to
    // another origin, has one limit for the whole exchange and a cap on its answer.
    Api::ReplyLimits limits{request.timeoutMs, request.maxAnswerBytes, Api::sameOrigin};
    limits.answerStartMs = request.answerStartMs;
    limits.followsRedirects = !request.redirectIsAnswer;
    Api::prepare(nr, limits);

    QByteArray payload;
    if (request.form) {
        nr.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        payload = request.form->toString(QUrl::FullyEncoded).toUtf8();
        // QUrlQuery leaves '+' as is; a form decoder would read it as a blank.
        payload.replace("+", "%2B");
    } else if (request.json) {
        nr.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        payload = *request.json;
    } else if (!request.parts.isEmpty()) {
        QByteArray type;
        payload = multipartBody(request.parts, &type);
        nr.setHeader(QNetworkRequest::ContentTypeHeader, type);
    }
    // A read may be sent again by the transport (a POST that says it reads
    // too); anything else goes out once.
    const bool once = !RecordChanges::onlyReads(request);
    if (once) {
        nr.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        nr.setHeader(QNetworkRequest::ContentLengthHeader, payload.size());
    }
    for (const auto &h : request.headers)
        nr.setRawHeader(h.first, h.second);

    const QByteArray verb = verbOf(request.method);
    bool waited = false;
    while (freePool().inFlight >= kConnectionsPerPool) {
        waited = true;
        co_await ConnectionWait{};
    }
    // A call whose session ended while it waited is not sent.
    if (waited && request.auth == ApiRequest::Auth::Session && SessionGeneration::current() != session) {
        result.error = ApiResult::Error::SessionEnded;
        co_return result;
    }
    Pool &pool = freePool();
    QNetworkReply *reply = nullptr;
    const bool hasBody = !payload.isEmpty();
    if (once) {
        auto *body = new OnceBody(std::move(payload));
        reply = pool.manager->sendCustomRequest(nr, verb, body);
        body->setParent(reply);
    } else if (!hasBody) {
        reply = pool.manager->get(nr);
    } else {
        reply = pool.manager->sendCustomRequest(nr, verb, payload);
    }
    // Whether the whole request went out, for a call that ends unanswered.
    auto wentOut = std::make_shared<bool>(false);
    QObject::connect(reply, &QNetworkReply::requestSent, reply, [wentOut] { *wentOut = true; });
    // Counted until it ends, or is deleted unfinished.
    ++pool.inFlight;
    pool.usedSinceCleared = true;
    HeapUse::notStillYet();
    const auto done = [&pool, counted = std::make_shared<bool>(true)] {
        if (std::exchange(*counted, false)) {
            --pool.inFlight;
            wakeAWaiter();
        }
        HeapUse::notStillYet();
    };
    QObject::connect(reply, &QNetworkReply::finished, reply, done);
    QObject::connect(reply, &QObject::destroyed, done);

    if (request.burstFollows)
        QObject::connect(reply, &QNetworkReply::requestSent, reply, &openBurstConnections);
    if (hasBody)
        BodyHandOver::add(reply);
    const Api::ReplyWatch *watch = Api::ReplyWatch::attach(reply, limits);
    StreamedReply *streamed = request.lists.isEmpty() && request.totals.isEmpty() ? nullptr : StreamedReply::attach(reply, request.lists, request.totals);
    co_await reply;
    if (BodyHandOver::serving())
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    const int answerStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    StreamedReply::Outcome read;
    if (streamed && watch->stop() == Api::ReplyWatch::Stop::None && answerStatus > 0) {
        StreamedReply::Outcome came = co_await streamed->outcome();
        read = std::move(came);
    }

    switch (watch->stop()) {
    case Api::ReplyWatch::Stop::TimedOut: result.error = ApiResult::Error::Timeout; break;
    case Api::ReplyWatch::Stop::TooLarge:
        result.error = ApiResult::Error::Network;
        result.stopped = ApiResult::Stopped::TooLarge;
        result.errorText = watch->reason();
        break;
    case Api::ReplyWatch::Stop::Redirected:
        result.error = ApiResult::Error::Network;
        result.stopped = ApiResult::Stopped::Redirected;
        result.errorText = watch->reason();
        break;
    case Api::ReplyWatch::Stop::None:
        if (once && (answerStatus == 307 || answerStatus == 308) && reply->error() == QNetworkReply::ContentReSendError) {
            // Sent on with its body, it would go out a second time: not followed.
            result.error = ApiResult::Error::Network;
            result.stopped = ApiResult::Stopped::Redirected;
            result.errorText = QStringLiteral("redirected with its body, which goes out once only");
        } else if (answerStatus > 0) {
            result.status = answerStatus;
            if (!streamed) {
                result.body = reply->readAll();
            } else if (read.json) {
                result.body = std::move(read.rest);
                result.lists = std::move(read.lists);
                result.totals = std::move(read.totals);
            } else {
                result.body = std::move(read.head);
                result.readError = read.error;
            }
            for (const auto &h : reply->rawHeaderPairs())
                result.headers.append(h);
        } else if (once && answerMayBeLost(reply->error(), *wentOut)) {
            result.error = ApiResult::Error::AnswerLost;
            result.errorText = QStringLiteral("Connection closed before the answer came");
        } else {
            result.error = ApiResult::Error::Network;
            result.errorText = reply->errorString();
        }
        break;
    }
    reply->deleteLater();
    // A change that went out, answered or not, leaves the figures drawn
    // before it in doubt.
    if ((result.status > 0 || result.error == ApiResult::Error::AnswerLost || result.error == ApiResult::Error::Timeout)
        && RecordChanges::changes(request))
        RecordChanges::note();
    if (request.auth == ApiRequest::Auth::Session && SessionGeneration::current() != session) {
        ApiResult ended;
        ended.error = ApiResult::Error::SessionEnded;
        co_return ended;
    }
    co_return result;
}

ApiResult transferResult(QNetworkReply *reply)
{
    ApiResult result;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && status.toInt() > 0) {
        result.status = status.toInt();
    } else {
        result.error = ApiResult::Error::Network;
        result.errorText = reply->errorString();
    }
    return result;
}

} // namespace Api
