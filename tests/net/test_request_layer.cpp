#include "core/clock.h"
#include "core/heap_use.h"
#include "core/session_generation.h"
#include "net/api_client.h"
#include "net/api_errors.h"
#include "scripted_server.h"
#include "services/auth_service.h"
#include "test_env.h"
#include "test_main.h"
#include "test_time.h"

#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {
// A server on a thread of its own, so that it reads what comes while the
// test's thread is busy: it answers every whole request (its body read by
// its length) with an empty object, and counts them.
class ServerOnItsOwnThread
{
public:
    ServerOnItsOwnThread()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof at;
        if (::bind(m_listener, reinterpret_cast<sockaddr *>(&at), size) != 0 || ::listen(m_listener, 64) != 0
            || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&at), &size) != 0)
            qFatal("no listening socket");
        m_port = ntohs(at.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~ServerOnItsOwnThread()
    {
        m_stop = true;
        m_thread.join();
        for (const Peer &p : m_peers)
            if (p.fd >= 0)
                ::close(p.fd);
        ::close(m_listener);
    }
    QUrl baseUrl() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port)); }
    // Waits, at most `limit`, for `count` whole requests; what came.
    int waitFor(int count, std::chrono::milliseconds limit)
    {
        std::unique_lock lock(m_mutex);
        m_came.wait_for(lock, limit, [&] { return m_requests >= count; });
        return m_requests;
    }

private:
    struct Peer
    {
        int fd;
        QByteArray bytes;
    };
    void serve()
    {
        while (!m_stop) {
            std::vector<pollfd> watch{{m_listener, POLLIN, 0}};
            for (const Peer &p : m_peers)
                watch.push_back({p.fd, POLLIN, 0});
            if (::poll(watch.data(), watch.size(), 20) <= 0)
                continue;
            if (watch[0].revents & POLLIN)
                m_peers.push_back({::accept(m_listener, nullptr, nullptr), {}});
            for (size_t i = 1; i < watch.size(); ++i) {
                if (!(watch[i].revents & (POLLIN | POLLHUP)))
                    continue;
                Peer &peer = m_peers[i - 1];
                char chunk[4096];
                const ssize_t got = ::recv(peer.fd, chunk, sizeof chunk, 0);
                if (got <= 0) {
                    // Hung up: poll passes over a negative descriptor.
                    ::close(peer.fd);
                    peer.fd = -1;
                    continue;
                }
                peer.bytes.append(chunk, got);
                takeWhole(peer);
            }
        }
    }
    void takeWhole(Peer &peer)
    {
        while (true) {
            const qsizetype end = peer.bytes.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            qsizetype length = 0;
            for (const QByteArray &line : peer.bytes.left(end).split('\n'))
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toLongLong();
            if (peer.bytes.size() < end + 4 + length)
                return;
            peer.bytes.remove(0, end + 4 + length);
            static const char answer[] = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2\r\n\r\n{}";
            ::send(peer.fd, answer, sizeof answer - 1, MSG_NOSIGNAL);
            {
                std::lock_guard lock(m_mutex);
                ++m_requests;
            }
            m_came.notify_all();
        }
    }
    int m_listener = -1;
    quint16 m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::vector<Peer> m_peers;
    std::mutex m_mutex;
    std::condition_variable m_came;
    int m_requests = 0;
};

// Requests that reached the server at "<stem>0" to "<stem><count - 1>".
int arrivedAt(const ScriptedServer &server, const QString &stem, int count)
{
    int n = 0;
    for (int i = 0; i < count; ++i)
        n += int(server.requestsTo(stem + QString::number(i)).size());
    return n;
}

// A window whose paint, once told how many calls to wait for, notes how
// many the server had whole by then, waiting for all of them a while at most.
class CountingWindow : public QWidget
{
public:
    explicit CountingWindow(ServerOnItsOwnThread &server) : m_server(server) {}
    void waitInPaintFor(int calls) { m_calls = calls; }
    int seenAtPaint = -1;

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (m_calls > 0)
            seenAtPaint = m_server.waitFor(std::exchange(m_calls, 0), std::chrono::milliseconds(TestTime::bounds().safetyMs));
    }

private:
    ServerOnItsOwnThread &m_server;
    int m_calls = 0;
};
} // namespace

class TestRequestLayer : public QObject
{
    Q_OBJECT
private slots:
    void formFieldsSurviveSpecialCharacters()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        server.on("POST", "/echo", ScriptedServer::json(200, "{}"));
        const QString tricky = QStringLiteral("a+b&c=d %e/ä₹");
        await(Api::send(ApiRequest::post("/echo").withAuth(ApiRequest::Auth::None).withForm({{"value", tricky}, {"n", "1"}})));
        QCOMPARE(server.requests().size(), 1);
        // Decoded the way a form decoder does: "+" means a blank.
        const QByteArray raw = server.requests()[0].body;
        QUrlQuery decoded(QString::fromUtf8(QByteArray(raw).replace('+', ' ')));
        QCOMPARE(decoded.queryItemValue("value", QUrl::FullyDecoded), tricky);
        QCOMPARE(decoded.queryItemValue("n"), QStringLiteral("1"));
    }

    void orderedJsonKeepsKeyOrder()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        server.on("POST", "/echo", ScriptedServer::json(200, "{}"));
        const QList<QPair<QString, QJsonValue>> members{{"z", "\"q\""}, {"a", true}, {"m", 5}};
        await(Api::send(ApiRequest::post("/echo").withAuth(ApiRequest::Auth::None).withOrderedJson(members)));
        const QByteArray expected = "{\"z\":\"\\\"q\\\"\",\"a\":true,\"m\":5}";
        QCOMPARE(server.requests()[0].body, expected);
        QVERIFY(server.requests()[0].header("Content-Type").startsWith("application/json"));
    }

    // Asked for, every number goes as a decimal, whole ones with ".0", at
    // any depth; texts that look like numbers stay texts.
    void orderedJsonWritesWholeNumbersAsDecimals()
    {
        const QList<QPair<QString, QJsonValue>> members{
            {"items", QJsonArray{QJsonObject{{"quantity", 2}, {"unit_price", 2.5}}, 100.0}},
            {"paid", 0},
            {"big", 1e21},
            {"note", "7"},
            {"flag", false}};
        QCOMPARE(ApiRequest::post("/x").withOrderedJson(members, true).json,
                 QByteArray(R"({"items":[{"quantity":2.0,"unit_price":2.5},100.0],"paid":0.0,"big":1e+21,"note":"7","flag":false})"));
        QCOMPARE(ApiRequest::post("/x").withOrderedJson(members).json,
                 QByteArray(R"({"items":[{"quantity":2,"unit_price":2.5},100],"paid":0,"big":1e+21,"note":"7","flag":false})"));
    }

    void answerDecodedAsUtf8WithoutCharset()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        ScriptedServer::Reply reply{200, QStringLiteral(R"({"name":"Śrī Gaṇeśa ₹"})").toUtf8(), "application/json", {}, false};
        server.on("GET", "/utf8", reply);
        const ApiResult r = await(Api::send(ApiRequest::get("/utf8").withAuth(ApiRequest::Auth::None)));
        QCOMPARE(r.object()->value("name").toString(), QStringLiteral("Śrī Gaṇeśa ₹"));
    }

    void sessionCallsCarryTheBearer()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        server.on("GET", "/x", ScriptedServer::json(200, "{}"));
        env.signIn(1, "a@b.c", "gym", "secret-token");
        auto q = ApiRequest::get("/x");
        q.query.addQueryItem("page", "2");
        await(Api::send(q));
        QCOMPARE(server.requests()[0].header("Authorization"), QByteArray("Bearer secret-token"));
        QCOMPARE(server.requests()[0].query.queryItemValue("page"), QStringLiteral("2"));
        // A flow before sign-in sends its own token, and None sends none.
        await(Api::send(ApiRequest::get("/x").withAuth(ApiRequest::Auth::Token, "reg-token")));
        await(Api::send(ApiRequest::get("/x").withAuth(ApiRequest::Auth::None)));
        QCOMPARE(server.requests()[1].header("Authorization"), QByteArray("Bearer reg-token"));
        QVERIFY(server.requests()[2].header("Authorization").isEmpty());
    }

    void sessionCallWithoutTokenIsNotSent()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        env.signIn(1, "a@b.c", "gym", "tok", 10);
        Clock::advance(10'001); // expired
        QSignalSpy lost(&SessionEvents::instance(), &SessionEvents::sessionLost);
        const ApiResult r = await(Api::send(ApiRequest::post("/institute/anything").withForm({{"user_id", "1"}})));
        QCOMPARE(r.error, ApiResult::Error::NoSession);
        QVERIFY(server.requests().isEmpty());
        QCOMPARE(lost.count(), 1);
        QVERIFY(!AuthService::getCurrentUser());
        QCOMPARE(ApiErrors::classify(r).kind, Failure::Kind::SessionLost);
    }

    // The request layer takes the session only from what it was handed: the
    // token it is given goes as the bearer, a session it was told to end is
    // ended through the hand-over, and with nothing handed a session call is
    // never sent.
    void sessionComesOnlyFromWhatWasHanded()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        server.on("GET", "/x", ScriptedServer::json(200, "{}"));
        env.signIn(1, "a@b.c", "gym", "stored-token");
        struct Restore
        {
            ~Restore() { Api::setSessionAccess({&AuthService::getValidAccessToken, &AuthService::loseSession}); }
        } restore;
        QStringList ended;
        Api::setSessionAccess({[]() -> QCoro::Task<SecureRead> { co_return SecureRead{QStringLiteral("handed-token"), {}}; },
                               [&ended](QString reason) -> QCoro::Task<> {
                                   ended << reason;
                                   co_return;
                               }});
        await(Api::send(ApiRequest::get("/x")));
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(server.requests()[0].header("Authorization"), QByteArray("Bearer handed-token"));
        await(Api::loseSession(QStringLiteral("gone")));
        QCOMPARE(ended, QStringList{QStringLiteral("gone")});
        QVERIFY(AuthService::getCurrentUser()); // the owner's own session is untouched

        Api::setSessionAccess({});
        const ApiResult r = await(Api::send(ApiRequest::get("/x")));
        QCOMPARE(r.error, ApiResult::Error::NoSession);
        QCOMPARE(server.requests().size(), 1);
    }

    // The heap goes back once the program is still: calls sent and answered
    // in the meantime push it on, so it does not land among a page's answers
    // being drawn. Without a give-back waiting, a call asks for none.
    void aWaitingGiveBackWaitsForCallsOnTheWay()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        server.on("POST", "/card", ScriptedServer::json(200, "{}"));
        TestTime::advance(2 * HeapUse::kStillMs);
        const int before = HeapUse::givenBack();
        await(Api::send(ApiRequest::post("/card").withAuth(ApiRequest::Auth::None)));
        TestTime::advance(2 * HeapUse::kStillMs);
        QCOMPARE(HeapUse::givenBack(), before);

        HeapUse::giveBackSoon();
        TestTime::advance(HeapUse::kStillMs - 10);
        await(Api::send(ApiRequest::post("/card").withAuth(ApiRequest::Auth::None)));
        TestTime::advance(20);
        QCOMPARE(HeapUse::givenBack(), before);
        TestTime::advance(HeapUse::kStillMs - 30);
        QCOMPARE(HeapUse::givenBack(), before);
        TestTime::advance(20);
        QCOMPARE(HeapUse::givenBack(), before + 1);
    }

    // The idle connections close before a give-back's own let-gos: one that
    // lets code go then sees the last of what their ending ran.
    void idleConnectionsCloseBeforeAGiveBacksOwnLetGos()
    {
        TestEnv env;
        static QStringList order;
        order.clear();
        HeapUse::beforeEachGiveBack([] { order << QStringLiteral("every time"); });
        HeapUse::giveBackSoon([] { order << QStringLiteral("this once"); });
        TestTime::advance(2 * HeapUse::kStillMs);
        QCOMPARE(order, (QStringList{QStringLiteral("every time"), QStringLiteral("this once")}));
    }

    void timeLimitCoversSlowAnswers()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        server.on("POST", "/slow", ScriptedServer::Reply{200, {}, {}, {}, true});
        const ApiResult r = await(Api::send(ApiRequest::post("/slow").withAuth(ApiRequest::Auth::None).withTimeout(30000)));
        QCOMPARE(r.error, ApiResult::Error::Timeout);
        QCOMPARE(ApiErrors::classify(r).message, QStringLiteral("Connection timeout. Please try again."));
    }

    // The answer's own limit runs once the body is sent: an answer that
    // never starts ends at it, long before the whole call's limit.
    void answerStartLimitAfterSending()
    {
        // On virtual time: the held upload's answer never starts, so time
        // moves to the answer-start limit, not to the call's overall one.
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        server.on("POST", "/upload", ScriptedServer::Reply{200, {}, {}, {}, true});
        server.on("POST", "/answers", ScriptedServer::json(200, R"({"success":true})"));
        ApiRequest request = ApiRequest::post("/upload").withAuth(ApiRequest::Auth::None).withTimeout(10'000'000);
        request.answerStartMs = 30000;
        request.parts = {{"user_id", "7", {}, {}}, {"company_image", QByteArray(1'000'000, 'x'), "logo.png", "image/png"}};
        const qint64 started = Timing::virtualNow();
        const ApiResult r = await(Api::send(request));
        QCOMPARE(r.error, ApiResult::Error::Timeout);
        const qint64 waited = Timing::virtualNow() - started;
        QVERIFY2(waited >= 30000 && waited < 1000000, qPrintable(QString::number(waited)));
        // An answer that starts in time is read whole.
        request.path = "/answers";
        const ApiResult ok = await(Api::send(request));
        QCOMPARE(ok.error, ApiResult::Error::None);
        QCOMPARE(ok.status, 200);
        QCOMPARE(server.requestsTo("/answers").first().body.size() > 1'000'000, true);
    }

    // The sign-in is followed by the dashboard's burst of calls: while it is
    // on its way, more connections open (one a manager), and the sign-in
    // itself is answered as any call.
    void aCallFollowedByABurstOpensItsConnections()
    {
        TestEnv env;
        // An ordinary call opens the one connection it needs.
        ScriptedServer plain;
        env.setServiceHost(plain.baseUrl());
        plain.on("POST", "/plain", ScriptedServer::json(200, R"({"success":true})"));
        QCOMPARE(await(Api::send(ApiRequest::post("/plain").withAuth(ApiRequest::Auth::None))).status, 200);
        QCOMPARE(plain.connectionsAccepted(), 1);

        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        server.on("POST", "/signin", ScriptedServer::Reply{200, R"({"success":true})", "application/json", {}, false, true});
        ApiRequest signIn = ApiRequest::post("/signin").withAuth(ApiRequest::Auth::None).withForm({{"email", "a@b.c"}});
        signIn.burstFollows = true;
        QCoro::Task<ApiResult> sent = Api::send(signIn);
        QTRY_COMPARE(server.requestsTo("/signin").size(), 1);
        // The sign-in's own and one a manager, however fast each opens (the
        // sign-in's manager's beside the sign-in's).
        QTRY_COMPARE(server.connectionsAccepted(), 1 + Api::kConnectionPools * Api::kConnectionsPerPool);
        QVERIFY(server.release("/signin"));
        QCOMPARE(await(std::move(sent)).status, 200);
        // What Qt made to open each connection does not stay once they are open.
        const auto left = [] { return Api::network().findChildren<QNetworkReply *>().size(); };
        waitUntil([&] { return left() == 0; });
        QCOMPARE(left(), 0);
    }

    // A dashboard's burst: more calls at once than one manager's six
    // connections all reach the server before any is answered, each on a
    // manager of its own, and every one gets its own answer once they are.
    void aBurstBeyondSixCallsIsAllOnTheWayAtOnce()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        // A gym dashboard's dozen calls after the account record.
        constexpr int calls = 12;
        static_assert(calls <= Api::kConnectionPools * Api::kConnectionsPerPool);
        for (int i = 0; i < calls; ++i)
            server.on("POST", QStringLiteral("/card%1").arg(i),
                      ScriptedServer::Reply{200, QStringLiteral(R"({"card":%1})").arg(i).toUtf8(), "application/json", {}, false, true});
        std::vector<QCoro::Task<ApiResult>> sent;
        for (int i = 0; i < calls; ++i)
            sent.push_back(Api::send(ApiRequest::post(QStringLiteral("/card%1").arg(i)).withAuth(ApiRequest::Auth::None)));
        const auto arrived = [&] { return arrivedAt(server, QStringLiteral("/card"), calls); };
        QTRY_COMPARE(arrived(), calls);
        // One a manager: none waits behind another for a connection, nor
        // behind the pictures on the first manager while others are free.
        QList<QNetworkAccessManager *> managers{&Api::network()};
        managers += Api::network().findChildren<QNetworkAccessManager *>(Qt::FindDirectChildrenOnly);
        QCOMPARE(managers.size(), Api::kConnectionPools);
        qsizetype onTheirWay = 0;
        for (QNetworkAccessManager *manager : std::as_const(managers)) {
            const qsizetype mine = manager->findChildren<QNetworkReply *>(Qt::FindDirectChildrenOnly).size();
            QVERIFY(mine <= 1);
            onTheirWay += mine;
        }
        QCOMPARE(onTheirWay, calls);
        QCOMPARE(Api::network().findChildren<QNetworkReply *>(Qt::FindDirectChildrenOnly).size(), 0);
        for (int i = 0; i < calls; ++i)
            QVERIFY(server.release(QStringLiteral("/card%1").arg(i)));
        for (int i = 0; i < calls; ++i) {
            const ApiResult r = await(std::move(sent[size_t(i)]));
            QCOMPARE(r.status, 200);
            QCOMPARE(r.object().value_or(QJsonObject{}).value("card").toInt(), i);
        }
        // Once answered, a pool has all its connections to spare again.
        server.on("POST", "/after", ScriptedServer::json(200, R"({"success":true})"));
        QCOMPARE(await(Api::send(ApiRequest::post("/after").withAuth(ApiRequest::Auth::None))).status, 200);
    }

    // Once the program is still, the pools beyond the few a lone call takes
    // first close their connections; one with a call on its way keeps its
    // own and the call is answered on it. The next burst opens the closed
    // ones again and is answered whole. Without a give-back, a burst goes on
    // the connections already open.
    void idlePoolsCloseTheirConnectionsOnceStill()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        constexpr int calls = Api::kConnectionPools;
        std::vector<QCoro::Task<ApiResult>> stillOnTheirWay;
        const auto burst = [&](const QString &name, int heldAt) {
            for (int i = 0; i < calls; ++i)
                server.on("POST", QStringLiteral("/%1%2").arg(name).arg(i),
                          ScriptedServer::Reply{200, QStringLiteral(R"({"n":%1})").arg(i).toUtf8(), "application/json", {}, false, true});
            std::vector<QCoro::Task<ApiResult>> sent;
            for (int i = 0; i < calls; ++i)
                sent.push_back(Api::send(ApiRequest::post(QStringLiteral("/%1%2").arg(name).arg(i)).withAuth(ApiRequest::Auth::None)));
            const auto arrived = [&] { return arrivedAt(server, QStringLiteral("/") + name, calls); };
            QTRY_COMPARE(arrived(), calls);
            for (int i = 0; i < calls; ++i) {
                if (i == heldAt)
                    continue;
                QVERIFY(server.release(QStringLiteral("/%1%2").arg(name).arg(i)));
                QCOMPARE(await(std::move(sent[size_t(i)])).status, 200);
            }
            if (heldAt >= 0)
                stillOnTheirWay.push_back(std::move(sent[size_t(heldAt)]));
        };
        burst(QStringLiteral("first"), -1);
        const int opened = server.connectionsAccepted();
        QCOMPARE(opened, calls);
        burst(QStringLiteral("again"), -1);
        QCOMPARE(server.connectionsAccepted(), opened);

        // The calls go to the last pool first: this one is on a pool that closes when idle.
        constexpr int held = calls / 2;
        static_assert(calls - 1 - held >= 1 && calls - 1 - held < Api::kConnectionPools - Api::kIdlePoolsKept);
        burst(QStringLiteral("held"), held);
        QCOMPARE(stillOnTheirWay.size(), size_t(1));
        QCOMPARE(server.connectionsAccepted(), opened);
        const int before = HeapUse::givenBack();
        HeapUse::giveBackSoon();
        TestTime::advance(2 * HeapUse::kStillMs);
        QCOMPARE(HeapUse::givenBack(), before + 1);
        QVERIFY(server.release(QStringLiteral("/held%1").arg(held)));
        const ApiResult answered = await(std::move(stillOnTheirWay.front()));
        QCOMPARE(answered.status, 200);
        QCOMPARE(answered.object().value_or(QJsonObject{}).value("n").toInt(), held);
        QCOMPARE(server.connectionsAccepted(), opened);

        // Every pool but the first, the kept ones and the busy one had closed.
        burst(QStringLiteral("later"), -1);
        QCOMPARE(server.connectionsAccepted(), opened + (Api::kConnectionPools - Api::kIdlePoolsKept - 2));
    }

    // More calls at once than connections: those beyond wait, unsent, for
    // one to end (never a connection more), then go in turn; none is lost.
    // A session call whose session ended while it waited is not sent.
    void callsBeyondTheConnectionsWaitForOneToEnd()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        env.signIn(1, "a@b.c", "gym", "secret-token");
        constexpr int connections = Api::kConnectionPools * Api::kConnectionsPerPool;
        constexpr int calls = connections + 2;
        for (int i = 0; i < calls; ++i)
            server.on("POST", QStringLiteral("/held%1").arg(i),
                      ScriptedServer::Reply{200, QStringLiteral(R"({"n":%1})").arg(i).toUtf8(), "application/json", {}, false, true});
        std::vector<QCoro::Task<ApiResult>> sent;
        for (int i = 0; i < calls; ++i)
            sent.push_back(Api::send(ApiRequest::post(QStringLiteral("/held%1").arg(i)).withAuth(ApiRequest::Auth::None)));
        // Those beyond are not even made.
        const auto made = [] {
            qsizetype n = 0;
            for (const QNetworkAccessManager *manager : Api::network().findChildren<QNetworkAccessManager *>(Qt::FindDirectChildrenOnly))
                n += manager->findChildren<QNetworkReply *>(Qt::FindDirectChildrenOnly).size();
            return n + Api::network().findChildren<QNetworkReply *>(Qt::FindDirectChildrenOnly).size();
        };
        QCOMPARE(made(), connections);
        QCoro::Task<ApiResult> ofTheSession = Api::send(ApiRequest::post("/ofTheSession"));
        QCOMPARE(made(), connections);
        const auto arrived = [&] { return arrivedAt(server, QStringLiteral("/held"), calls); };
        QTRY_COMPARE(arrived(), connections);
        // One answered: one more goes, on the connection it left.
        QVERIFY(server.release(QStringLiteral("/held0")));
        QCOMPARE(await(std::move(sent[0])).object().value_or(QJsonObject{}).value("n").toInt(), 0);
        QTRY_COMPARE(arrived(), connections + 1);
        QCOMPARE(made(), connections);
        // The rest in turn, each once one before it has ended; the
        // session's, asked last, after its session ended.
        SessionGeneration::advance();
        for (int i = 1; i < calls; ++i) {
            const QString path = QStringLiteral("/held%1").arg(i);
            QTRY_COMPARE(server.requestsTo(path).size(), 1);
            QVERIFY(server.release(path));
            QCOMPARE(await(std::move(sent[size_t(i)])).object().value_or(QJsonObject{}).value("n").toInt(), i);
        }
        QCOMPARE(await(std::move(ofTheSession)).error, ApiResult::Error::SessionEnded);
        QVERIFY(server.requestsTo("/ofTheSession").isEmpty());
        QCOMPARE(server.connectionsAccepted(), connections);
    }

    void noServerIsANetworkFailure()
    {
        TestEnv env;
        const quint16 port = ScriptedServer::refusingPort();
        env.setServiceHost(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port)));
        const ApiResult r = await(Api::send(ApiRequest::get("/x").withAuth(ApiRequest::Auth::None)));
        QCOMPARE(r.error, ApiResult::Error::Network);
        QVERIFY(ApiErrors::classify(r).message.startsWith("Network error: "));
    }

    // A call that may change something goes out once: when the connection
    // closes after the server took it and before its answer, the transport
    // would send it again by itself (on a fresh connection too) and a save
    // would be stored twice. It ends as an answer lost, for every body
    // shape, on a fresh or a kept-alive connection.
    void aSaveWhoseAnswerIsLostGoesOutOnce_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("keptAlive");
        using M = ApiRequest::Method;
        QTest::newRow("form POST") << int(M::Post) << "form" << false;
        QTest::newRow("JSON POST") << int(M::Post) << "json" << false;
        QTest::newRow("multipart POST") << int(M::Post) << "multipart" << false;
        QTest::newRow("POST without a body") << int(M::Post) << "" << false;
        QTest::newRow("JSON PUT") << int(M::Put) << "json" << false;
        QTest::newRow("DELETE without a body") << int(M::Delete) << "" << false;
        QTest::newRow("DELETE with a form") << int(M::Delete) << "form" << false;
        QTest::newRow("form POST, kept-alive connection") << int(M::Post) << "form" << true;
        QTest::newRow("multipart POST, kept-alive connection") << int(M::Post) << "multipart" << true;
        QTest::newRow("DELETE, kept-alive connection") << int(M::Delete) << "" << true;
    }
    void aSaveWhoseAnswerIsLostGoesOutOnce()
    {
        QFETCH(int, method);
        QFETCH(QString, body);
        QFETCH(bool, keptAlive);
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        ScriptedServer::Reply stored;
        stored.hangUp = true;
        const QByteArray verb = QByteArrayList{"GET", "POST", "PUT", "DELETE"}.at(method);
        server.on(verb, "/save", stored);
        server.on("POST", "/before", ScriptedServer::json(200, "{}"));
        if (keptAlive)
            QCOMPARE(await(Api::send(ApiRequest::post("/before").withAuth(ApiRequest::Auth::None))).status, 200);
        const int connections = server.connectionsAccepted();

        ApiRequest request = ApiRequest::post("/save").withAuth(ApiRequest::Auth::None);
        request.method = ApiRequest::Method(method);
        if (body == "form")
            request.withForm({{"name", "Asha"}, {"amount", "4000"}});
        else if (body == "json")
            request.withJson(QJsonObject{{"name", "Asha"}, {"amount", 4000}});
        else if (body == "multipart")
            request.parts = {{"name", "Asha", {}, {}}, {"photo", QByteArray(70'000, 'p'), "asha.jpg", "image/jpeg"}};
        const ApiResult r = await(Api::send(request));
        TestTime::settle();

        QCOMPARE(server.requestsTo("/save").size(), 1);
        QCOMPARE(r.error, ApiResult::Error::AnswerLost);
        if (keptAlive)
            QVERIFY2(server.connectionsAccepted() == connections, "the call did not go on the kept-alive connection");
        // Its whole body went that once.
        const ScriptedServer::Request &got = server.requestsTo("/save").first();
        if (body == "form")
            QCOMPARE(got.form().queryItemValue("amount"), QStringLiteral("4000"));
        else if (body == "json")
            QCOMPARE(got.json().value("amount").toInt(), 4000);
        else if (body == "multipart")
            QVERIFY(got.body.contains(QByteArray(70'000, 'p')) && got.body.contains("filename=\"asha.jpg\""));
        else
            QVERIFY(got.body.isEmpty());

        FailureTexts texts;
        texts.networkPrefix = QStringLiteral("Error saving receipt: ");
        const Failure f = ApiErrors::classify(r, texts);
        QCOMPARE(f.kind, Failure::Kind::AnswerLost);
        QCOMPARE(f.message, texts.networkPrefix + texts.answerLost);
        QVERIFY(f.mayHaveBeenDone());
    }

    // A read may go again; one that gets no answer is a plain network
    // failure. A save that could not go out at all (nothing listens) is one
    // too: it was not sent, and sending it again is safe.
    void unansweredReadsAndUnsentSavesAreNetworkFailures()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        ScriptedServer::Reply dropped;
        dropped.hangUp = true;
        server.on("GET", "/list", dropped);
        const ApiResult read = await(Api::send(ApiRequest::get("/list").withAuth(ApiRequest::Auth::None)));
        QCOMPARE(read.error, ApiResult::Error::Network);
        QCOMPARE(ApiErrors::classify(read).kind, Failure::Kind::Network);
        QVERIFY(!server.requestsTo("/list").isEmpty());
        // A POST whose call says it only reads (one record's load) too: no
        // "may have gone through" for a load. A POST named as a read is no
        // proof (the back end completes a registration at a "get_" path):
        // it goes out once, its lost answer said as one.
        server.on("POST", "/institute/students1", dropped);
        server.on("POST", "/institute/get_members1", dropped);
        ApiRequest load = ApiRequest::post("/institute/students1").withForm({{"action", "get_student"}, {"id", "7"}});
        load.changesRecords = false;
        const ApiResult loaded = await(Api::send(load.withAuth(ApiRequest::Auth::None)));
        QCOMPARE(loaded.error, ApiResult::Error::Network);
        QVERIFY(!ApiErrors::classify(loaded).mayHaveBeenDone());
        const ApiResult named = await(Api::send(
            ApiRequest::post("/institute/get_members1").withForm({{"user_id", "3"}}).withAuth(ApiRequest::Auth::None)));
        TestTime::settle();
        QCOMPARE(named.error, ApiResult::Error::AnswerLost);
        QCOMPARE(server.requestsTo("/institute/get_members1").size(), 1);

        env.setServiceHost(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(ScriptedServer::refusingPort())));
        const ApiResult unsent = await(Api::send(ApiRequest::post("/save").withAuth(ApiRequest::Auth::None).withForm({{"a", "1"}})));
        QCOMPARE(unsent.error, ApiResult::Error::Network);
        const Failure f = ApiErrors::classify(unsent);
        QCOMPARE(f.kind, Failure::Kind::Network);
        QVERIFY(!f.mayHaveBeenDone());
    }

    void classify_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("forbiddenIsLoss");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("retryAfter");
        using K = Failure::Kind;
        QTest::newRow("200") << 200 << QByteArray("{}") << true << int(K::None) << QString() << -1;
        QTest::newRow("401") << 401 << QByteArray() << true << int(K::SessionLost) << "Session expired. Please log in again." << -1;
        QTest::newRow("403 as loss") << 403 << QByteArray() << true << int(K::SessionLost) << "Session expired. Please log in again." << -1;
        QTest::newRow("403 as status") << 403 << QByteArray() << false << int(K::Status) << "HTTP Error: 403" << -1;
        QTest::newRow("429 retry_after") << 429 << QByteArray(R"({"error":"Slow down","retry_after":42})") << true << int(K::RateLimited) << "Slow down" << 42;
        QTest::newRow("429 retryAfter text") << 429 << QByteArray(R"({"retryAfter":"7"})") << true << int(K::RateLimited) << "Too many requests. Please try again later." << 7;
        QTest::newRow("429 no body") << 429 << QByteArray() << true << int(K::RateLimited) << "Too many requests. Please try again later." << -1;
        QTest::newRow("500 html") << 500 << QByteArray("<html>boom</html>") << true << int(K::Status) << "HTTP Error: 500" << -1;
    }
    void classify()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, forbiddenIsLoss);
        QFETCH(int, kind);
        QFETCH(QString, message);
        QFETCH(int, retryAfter);
        ApiResult r;
        r.status = status;
        r.body = body;
        FailureTexts texts;
        texts.forbiddenMeansSessionLoss = forbiddenIsLoss;
        const Failure f = ApiErrors::classify(r, texts);
        QCOMPARE(int(f.kind), kind);
        QCOMPARE(f.message, message);
        QCOMPARE(f.retryAfterSeconds.value_or(-1), retryAfter);
    }

    // A 429's wait under the first key the call names that gives one: `retryAfter` before
    // `retry_after` unless the call reads them the other way round.
    void waitKeysInTheCallsOrder_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("snakeFirst");
        QTest::addColumn<int>("wait");
        QTest::newRow("both, retryAfter first") << QByteArray(R"({"retryAfter":12,"retry_after":30})") << false << 12;
        QTest::newRow("both, retry_after first") << QByteArray(R"({"retryAfter":12,"retry_after":30})") << true << 30;
        QTest::newRow("both, written the other way") << QByteArray(R"({"retry_after":30,"retryAfter":12})") << false << 12;
        QTest::newRow("retry_after alone") << QByteArray(R"({"retry_after":30})") << false << 30;
        QTest::newRow("retryAfter alone") << QByteArray(R"({"retryAfter":12})") << true << 12;
        QTest::newRow("first names none") << QByteArray(R"({"retryAfter":0,"retry_after":30})") << false << 30;
        QTest::newRow("neither") << QByteArray(R"({"error":"Slow down"})") << false << -1;
    }
    void waitKeysInTheCallsOrder()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, snakeFirst);
        QFETCH(int, wait);
        ApiResult r;
        r.status = 429;
        r.body = body;
        FailureTexts texts;
        if (snakeFirst)
            texts.rateLimitedWaitKeys = {QStringLiteral("retry_after"), QStringLiteral("retryAfter")};
        texts.rateLimitedWaitFormat = QStringLiteral("Wait %1 s");
        const Failure f = ApiErrors::classify(r, texts);
        QCOMPARE(f.retryAfterSeconds.value_or(-1), wait);
        QCOMPARE(f.message, QStringLiteral("Wait %1 s").arg(wait < 0 ? texts.rateLimitedDefaultWait : wait));
    }

    // A screen's own words for a 403 that ends the session and before a 429's reason.
    void classifyInTheScreensWords_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("fromAnswer");
        QTest::addColumn<QString>("message");
        QTest::newRow("403 ends the session in its words") << 403 << QByteArray() << true << "Invalid session.";
        QTest::newRow("401 keeps the usual words") << 401 << QByteArray() << true << "Session expired.";
        QTest::newRow("429 prefix and reason") << 429 << QByteArray(R"({"error":"Slow down"})") << true
                                               << "Rate limit exceeded: Slow down";
        QTest::newRow("429 prefix, no reason") << 429 << QByteArray() << true << "Rate limit exceeded: Please try again later";
        QTest::newRow("429 prefix, fixed words") << 429 << QByteArray(R"({"error":"Slow down"})") << false
                                                 << "Rate limit exceeded: Please try again later";
    }
    void classifyInTheScreensWords()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, fromAnswer);
        QFETCH(QString, message);
        ApiResult r;
        r.status = status;
        r.body = body;
        FailureTexts texts;
        texts.sessionExpired = QStringLiteral("Session expired.");
        texts.forbidden = QStringLiteral("Invalid session.");
        texts.rateLimitedPrefix = QStringLiteral("Rate limit exceeded: ");
        texts.rateLimited = QStringLiteral("Please try again later");
        texts.rateLimitedFromAnswer = fromAnswer;
        QCOMPARE(ApiErrors::classify(r, texts).message, message);
    }

    // A 403 that keeps the session in the screen's own words; other statuses,
    // and a 403 that ends the session, as before.
    void forbiddenThatKeepsTheSession()
    {
        FailureTexts texts;
        texts.forbiddenMeansSessionLoss = false;
        texts.statusFormat = QStringLiteral("Server error (%1).");
        texts.forbiddenKept = QStringLiteral("Access denied.");
        ApiResult r;
        r.status = 403;
        Failure f = ApiErrors::classify(r, texts);
        QCOMPARE(int(f.kind), int(Failure::Kind::Status));
        QCOMPARE(f.message, QStringLiteral("Access denied."));
        r.status = 404;
        QCOMPARE(ApiErrors::classify(r, texts).message, QStringLiteral("Server error (404)."));
        r.status = 403;
        texts.forbiddenMeansSessionLoss = true;
        f = ApiErrors::classify(r, texts);
        QCOMPARE(int(f.kind), int(Failure::Kind::SessionLost));
        QCOMPARE(f.message, texts.sessionExpired);
    }

    void displayDropsExceptionPrefix()
    {
        QCOMPARE(ApiErrors::forDisplay("Exception: Bad captcha"), QStringLiteral("Bad captcha"));
        QCOMPARE(ApiErrors::forDisplay("Plain"), QStringLiteral("Plain"));
    }
};

TESSA_TEST_GUILESS_MAIN(TestRequestLayer)

// Calls and the paint that mostly follows them at once.
class TestCallsBeforeAPaint : public QObject
{
    Q_OBJECT
private slots:
    // Qt's HTTP thread takes a call's body from the thread that made it: a
    // paint right after the calls held every body back for as long as it
    // took. The paint now comes once they have gone: on the test's virtual
    // time, which stands still in the paint, whatever the machine's load
    // (the window waits in its paint for the server to have them all, real
    // time bounding that only as a safety net; it had none before).
    void theBodiesGoBeforeThePaintThatFollows()
    {
        TestEnv env;
        ServerOnItsOwnThread server;
        env.setServiceHost(server.baseUrl());
        // The connections are open, as the dashboard's are after sign-in.
        constexpr int calls = 4;
        {
            std::vector<QCoro::Task<ApiResult>> opening;
            for (int i = 0; i < calls; ++i)
                opening.push_back(Api::send(ApiRequest::post(QStringLiteral("/open")).withAuth(ApiRequest::Auth::None)));
            for (auto &call : opening)
                QCOMPARE(await(std::move(call)).status, 200);
        }
        const int before = server.waitFor(calls, std::chrono::milliseconds(0));

        CountingWindow window(server);
        window.resize(120, 80);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        std::vector<QCoro::Task<ApiResult>> sent;
        for (int i = 0; i < calls; ++i)
            sent.push_back(Api::send(ApiRequest::post(QStringLiteral("/card%1").arg(i))
                                         .withAuth(ApiRequest::Auth::None)
                                         .withJson(QJsonObject{{"card", i}})));
        window.waitInPaintFor(before + calls);
        window.update();
        // The paint, before anything else this thread would do.
        QCoreApplication::sendPostedEvents(&window, QEvent::UpdateRequest);
        QCOMPARE(window.seenAtPaint, before + calls);
        for (auto &call : sent)
            QCOMPARE(await(std::move(call)).status, 200);
    }
};

TESSA_TEST_CLASS(TestCallsBeforeAPaint, Widgets, nullptr)
#include "test_request_layer.moc"
