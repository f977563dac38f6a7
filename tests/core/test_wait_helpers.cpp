// The tests' wait helpers under trouble: requests that outlive their back
// end, requests that never answer, and events that never stop. A wait must
// end within its own bound and say why; a stuck request must not cost every
// later wait its patience again.

#include "test_main.h"
#include "core/clock.h"
#include "net/api_client.h"
#include "scripted_server.h"
#include "test_env.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QDeadlineTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

int openReplies()
{
    int open = 0;
    for (const QNetworkReply *reply : Api::network().findChildren<QNetworkReply *>())
        if (!reply->isFinished())
            ++open;
    return open;
}

QCoro::Task<> fetch(QString path, std::optional<ApiResult> *out, qint64 timeoutMs = 30'000)
{
    *out = co_await Api::send(ApiRequest::get(std::move(path)).withAuth(ApiRequest::Auth::None).withTimeout(timeoutMs));
}

QUrl addressOf(const QTcpServer &server) { return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort())); }

// Keeps the event queue busy for as long as it lives.
class EndlessEvents : public QObject
{
public:
    EndlessEvents() { post(); }

private:
    void post()
    {
        QMetaObject::invokeMethod(this, [this] { post(); }, Qt::QueuedConnection);
    }
};

// How a task given to await ends: before await looks, on the next turn of
// events, or after five seconds of the program's time.
enum class TaskEnding { AtOnce, NextTurn, Later };

QCoro::Task<> endTaskAs(TaskEnding ending)
{
    // The program's own timer: QTimer's timeout carries a private argument
    // that an awaited signal binds to a null reference.
    if (ending == TaskEnding::NextTurn) {
        co_await Timing::sleep(0);
    } else if (ending == TaskEnding::Later) {
        co_await Timing::sleep(5000);
    }
}

QCoro::Task<QString> echoTask(QString text, TaskEnding ending)
{
    co_await endTaskAs(ending);
    co_return text;
}

QCoro::Task<> markTask(bool *ran, TaskEnding ending)
{
    co_await endTaskAs(ending);
    *ran = true;
}

QCoro::Task<std::unique_ptr<int>> ownedTask(int value, TaskEnding ending)
{
    co_await endTaskAs(ending);
    co_return std::make_unique<int>(value);
}

QCoro::Task<int> failingTask()
{
    co_await endTaskAs(TaskEnding::NextTurn);
    throw std::runtime_error("the task failed");
    co_return 0;
}

} // namespace

class TestWaitHelpers : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { TestTime::setBounds({}); }

    void requestsEndWithTheirServer_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("held by the server") << true;
        // Sent into the listening queue; nothing ran the server's events.
        QTest::newRow("never accepted") << false;
    }
    void requestsEndWithTheirServer()
    {
        QFETCH(bool, accepted);
        TestEnv env;
        auto server = std::make_unique<ScriptedServer>();
        env.setServiceHost(server->baseUrl());
        ScriptedServer::Reply silent;
        silent.silent = true;
        server->on("GET", QStringLiteral("/slow"), silent);
        std::optional<ApiResult> result;
        auto task = fetch(QStringLiteral("/slow"), &result);
        if (accepted) {
            QVERIFY(waitUntil([&] { return server->requests().size() == 1; }));
            QCOMPARE(ScriptedServer::heldEverywhere(), 1);
        }
        QCOMPARE(openReplies(), 1);
        const qint64 before = Timing::virtualNow();

        server.reset();
        QCOMPARE(openReplies(), 0);
        QCOMPARE(ScriptedServer::heldEverywhere(), 0);
        QVERIFY(waitUntil([&] { return result.has_value(); }));
        QCOMPARE(result->error, ApiResult::Error::Network); // ended, not timed out
        QCOMPARE(Timing::virtualNow(), before);
    }

    // A request to an address no scripted server stands for ends with the test.
    void requestsEndWithTheTest()
    {
        QTcpServer mute;
        QVERIFY(mute.listen(QHostAddress::LocalHost));
        std::optional<ApiResult> result;
        auto env = std::make_unique<TestEnv>();
        env->setServiceHost(addressOf(mute));
        auto task = fetch(QStringLiteral("/never"), &result);
        QCOMPARE(openReplies(), 1);
        {
            // A second world inside the first leaves the first one's requests alone.
            TestEnv inner;
        }
        QCOMPARE(openReplies(), 1);
        env.reset();
        QCOMPARE(openReplies(), 0);
        QVERIFY(result.has_value());
        QCOMPARE(result->error, ApiResult::Error::Network);
    }

    // A request that never moves holds one wait for its patience once, not at
    // every step of time: a wait over many timers still reaches its condition.
    void stuckRequestCostsAWaitItsPatienceOnce()
    {
        TestTime::setBounds({.safetyMs = 20'000, .patienceMs = 200, .idleMs = 3'000});
        QTcpServer mute;
        QVERIFY(mute.listen(QHostAddress::LocalHost));
        TestEnv env;
        env.setServiceHost(addressOf(mute));
        std::optional<ApiResult> result;
        auto task = fetch(QStringLiteral("/never"), &result, 24LL * 3600 * 1000);
        int ticks = 0;
        Timing::Timer every;
        QObject::connect(&every, &Timing::Timer::timeout, [&] { ++ticks; });
        every.start(1000);

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("made no progress for 200 ms.*/never")));
        QVERIFY(TestTime::waitFor([&] { return ticks == 200; }));
        QVERIFY(!result.has_value());
        QCOMPARE(openReplies(), 1);
    }

    // A request held at one address never hides one on its way to another,
    // and one its client hung up on no longer counts as held.
    void heldRequestsCountWhereTheyAre()
    {
        TestTime::setBounds({.safetyMs = 20'000, .patienceMs = 200, .idleMs = 3'000});
        TestEnv env;
        ScriptedServer server;
        ScriptedServer::Reply silent;
        silent.silent = true;
        server.on("GET", QStringLiteral("/held"), silent);
        QTcpSocket client; // not the program's: no reply of its own stands for it
        client.connectToHost(QHostAddress::LocalHost, server.baseUrl().port());
        QVERIFY(waitUntil([&] { return client.state() == QAbstractSocket::ConnectedState; }));
        client.write("GET /held HTTP/1.1\r\nHost: here\r\n\r\n");
        QVERIFY(waitUntil([&] { return server.requests().size() == 1; }));
        QCOMPARE(ScriptedServer::heldEverywhere(), 1);
        QCOMPARE(ScriptedServer::heldFor(server.baseUrl().resolved(QUrl(QStringLiteral("/held")))), 1);
        QCOMPARE(ScriptedServer::heldFor(server.baseUrl().resolved(QUrl(QStringLiteral("/other")))), 0);

        QTcpServer mute;
        QVERIFY(mute.listen(QHostAddress::LocalHost));
        env.setServiceHost(addressOf(mute));
        std::optional<ApiResult> result;
        auto task = fetch(QStringLiteral("/never"), &result);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("made no progress for 200 ms.*/never")));
        QVERIFY(TestTime::settle());

        // Hung up before this side has run any event about it.
        client.abort();
        QDeadlineTimer bound(5000);
        while (ScriptedServer::heldEverywhere() != 0 && !bound.hasExpired())
            QThread::yieldCurrentThread();
        QCOMPARE(ScriptedServer::heldEverywhere(), 0);
    }

    // A held request whose client gave up stays held on the server's side
    // until its connection closes (the client closes it on its own
    // thread). Meanwhile a new request to the same address is on its way,
    // and time must not move until it has its answer.
    void heldRequestWithoutItsClientHidesNoNewOne()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        server.on("GET", QStringLiteral("/slow"), [](const ScriptedServer::Request &r) {
            ScriptedServer::Reply reply = ScriptedServer::json(200, R"({"success":true})");
            reply.silent = !r.header("x-gave-up").isEmpty();
            return reply;
        });
        QTcpSocket gaveUp; // a client gone on its side, its connection still open
        gaveUp.connectToHost(QHostAddress::LocalHost, server.baseUrl().port());
        QVERIFY(waitUntil([&] { return gaveUp.state() == QAbstractSocket::ConnectedState; }));
        gaveUp.write("GET /slow HTTP/1.1\r\nHost: here\r\nX-Gave-Up: yes\r\n\r\n");
        QVERIFY(waitUntil([&] { return server.requests().size() == 1; }));
        QCOMPARE(ScriptedServer::heldEverywhere(), 1);

        int ticks = 0; // time that could move
        Timing::Timer every;
        QObject::connect(&every, &Timing::Timer::timeout, [&] { ++ticks; });
        every.start(10);
        const qint64 before = Timing::virtualNow();
        std::optional<ApiResult> result;
        auto task = fetch(QStringLiteral("/slow"), &result, 1000);
        QVERIFY(waitUntil([&] { return result.has_value(); }));
        QCOMPARE(result->status, 200);
        QCOMPARE(Timing::virtualNow(), before);
        QCOMPARE(ticks, 0);
    }

    void waitGivesUpWithinItsBound()
    {
        TestTime::setBounds({.safetyMs = 300, .patienceMs = 10'000, .idleMs = 3'000});
        TestEnv env;
        EndlessEvents events;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("events kept coming.*300 ms")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("a wait gave up after its bound of 300 ms.*open requests: none")));
        QVERIFY(!TestTime::waitFor([] { return false; }));
    }

    void advanceFailsWithinItsBound()
    {
        TestTime::setBounds({.safetyMs = 300, .patienceMs = 10'000, .idleMs = 3'000});
        TestEnv env;
        EndlessEvents events;
        const qint64 start = Timing::virtualNow();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("events kept coming")));
        QEXPECT_FAIL("", "advance fails the test when its bound passes", Continue);
        TestTime::advance(5000);
        QVERIFY(Timing::virtualNow() >= start); // passing here while a failure is still expected fails the test
        QCOMPARE(Timing::virtualNow(), start);  // it stopped where it was held
    }
    void awaitGivesWhatTheTaskGives_data()
    {
        QTest::addColumn<bool>("virtualTime");
        QTest::addColumn<TaskEnding>("ending");
        QTest::newRow("virtual, at once") << true << TaskEnding::AtOnce;
        QTest::newRow("virtual, next turn") << true << TaskEnding::NextTurn;
        QTest::newRow("virtual, later") << true << TaskEnding::Later;
        QTest::newRow("real, at once") << false << TaskEnding::AtOnce;
        QTest::newRow("real, next turn") << false << TaskEnding::NextTurn;
    }
    void awaitGivesWhatTheTaskGives()
    {
        QFETCH(bool, virtualTime);
        QFETCH(TaskEnding, ending);
        std::optional<TestEnv> env;
        if (virtualTime)
            env.emplace();
        QCOMPARE(Timing::isVirtual(), virtualTime);
        const qint64 before = virtualTime ? Timing::virtualNow() : 0;

        QCOMPARE(await(echoTask(QStringLiteral("an answer"), ending)), QStringLiteral("an answer"));
        bool ran = false;
        await(markTask(&ran, ending));
        QVERIFY(ran);
        const std::unique_ptr<int> value = await(ownedTask(7, ending));
        QVERIFY(value);
        QCOMPARE(*value, 7);
        if (virtualTime) // time moved only while a task waited for it
            QCOMPARE(Timing::virtualNow() - before, ending == TaskEnding::Later ? 3 * 5000 : 0);
    }

    void awaitPassesOnWhatTheTaskThrows()
    {
        TestEnv env;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, await(failingTask()));
    }

    // A stop condition given as an empty std::function is no condition.
    void settleTakesAnEmptyFunctionAsNoStop()
    {
        TestEnv env;
        const std::function<bool()> none;
        QVERIFY(TestTime::settle(none));
        int looks = 0;
        const std::function<bool()> stop = [&] {
            ++looks;
            return true;
        };
        QVERIFY(TestTime::settle(stop));
        QCOMPARE(looks, 1);
    }
    // A route's answer is one callable the server keeps while the route is
    // there: its own state lasts from request to request, it may put another
    // answer on its route while it answers, and it goes with the server.
    void routeAnswersLiveWithTheirRoute()
    {
        TestEnv env;
        std::weak_ptr<int> state;
        {
            ScriptedServer server;
            env.setServiceHost(server.baseUrl());
            auto shared = std::make_shared<int>(0);
            state = shared;
            server.on("GET", QStringLiteral("/count"), [shared, calls = 0](const ScriptedServer::Request &) mutable {
                ++*shared;
                return ScriptedServer::json(200, QByteArray::number(++calls));
            });
            server.on("GET", QStringLiteral("/swap"), [&server](const ScriptedServer::Request &) {
                server.on("GET", QStringLiteral("/swap"), ScriptedServer::json(200, "second"));
                return ScriptedServer::json(200, "first");
            });
            shared.reset();
            const QList<QPair<QString, QByteArray>> answers{
                {"/count", "1"}, {"/count", "2"}, {"/swap", "first"}, {"/swap", "second"}, {"/none", R"({"success":false,"message":"no such route"})"}};
            for (const auto &[path, body] : answers) {
                std::optional<ApiResult> result;
                auto task = fetch(path, &result);
                QVERIFY(waitUntil([&] { return result.has_value(); }));
                QCOMPARE(result->body, body);
            }
            QCOMPARE(*state.lock(), 2);
        }
        QVERIFY(state.expired());
    }
};

TESSA_TEST_GUILESS_MAIN(TestWaitHelpers)
#include "test_wait_helpers.moc"
