// The request rules of each kind: acceptance, lost sessions (401 everywhere,
// 403 where the kind says so) and rate limits.
#include "scripted_server.h"
#include "screens/dashboards/common/dashboard_requests.h"
#include "services/auth_service.h"
#include "test_env.h"
#include "test_main.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

#include "business_kind_metatype.h"

namespace {
// Sends one call through DashboardRequests to a scripted local server and checks which answers are
// accepted, which end the session and which message is signalled. The sending tests point the
// environment at the server first and then make the requests object; all but the one without a
// token also sign in before the call. Each of them builds its own environment and server, so no
// session carries over between rows. The last test only builds requests and inspects their method,
// query and body.
const QString kPath = QStringLiteral("/institute/get_employees_count");

// Reads kPath while it is being initialised, so it must stay below it; constants in one source
// file are set up from top to bottom.
const CallShape kEmployees = CallShape::post(kPath);
const CallInput kUser{{QStringLiteral("user_id"), QStringLiteral("7")}};
} // namespace

class TestDashboardRequests : public QObject
{
    Q_OBJECT
private slots:
    // Every row is answered with status 200, so the body alone decides. Only a JSON object whose
    // success is the boolean true is accepted.
    void acceptance_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("success true") << QByteArray(R"({"success":true,"employee_count":3})") << true;
        QTest::newRow("white space before the object") << QByteArray("  \n{\"success\":true}") << true;
        QTest::newRow("success as text") << QByteArray(R"({"success":"true"})") << false;
        QTest::newRow("success as 1") << QByteArray(R"({"success":1})") << false;
        // The object inside would pass on its own, but the outermost value has to be an object.
        QTest::newRow("a list") << QByteArray(R"([{"success":true}])") << false;
        QTest::newRow("broken object") << QByteArray(R"({"success":tru)") << false;
    }
    void acceptance()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, accepted);
        // Locals are destroyed in reverse order, so the requests object goes before the server and
        // the environment it was used with.
        TestEnv env;
        ScriptedServer server;
        server.on("POST", kPath, ScriptedServer::json(200, body));
        env.setServiceHost(server.baseUrl());
        env.signIn(7, "o@example.in", "gym", "tok");
        DashboardRequests requests(DashboardConfig::gym());
        QCOMPARE(await(requests.requestJson(kEmployees, kUser)).has_value(), accepted);
        // Rejected rows are checked too: the token given to signIn must go out whatever the answer
        // turns out to be. The first entry exists only because the call above has already reached
        // the server.
        QCOMPARE(server.requestsTo(kPath).first().header("Authorization"), QByteArray("Bearer tok"));
    }

    // Expected texts are exact, and the kinds differ in wording: "login" for gym and institute,
    // "log in" for hotel and library.
    void sessionLoss_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("lost");
        QTest::addColumn<QString>("message");
        QTest::newRow("gym 401") << BusinessKind::Gym << 401 << true << "Session expired. Please login again.";
        QTest::newRow("institute 401") << BusinessKind::Institute << 401 << true << "Session expired. Please login again.";
        QTest::newRow("hotel 401") << BusinessKind::Hotel << 401 << true << "Session expired. Please log in again.";
        QTest::newRow("library 401") << BusinessKind::Library << 401 << true << "Session expired. Please log in again.";
        // A 403 still yields no result here, but it must neither signal a message nor sign the
        // user out.
        QTest::newRow("gym 403 keeps the session") << BusinessKind::Gym << 403 << false << "";
        QTest::newRow("institute 403 keeps the session") << BusinessKind::Institute << 403 << false << "";
        QTest::newRow("hotel 403") << BusinessKind::Hotel << 403 << true << "Session expired. Please log in again.";
        QTest::newRow("library 403") << BusinessKind::Library << 403 << true << "Session expired. Please log in again.";
    }
    void sessionLoss()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(int, status);
        QFETCH(bool, lost);
        QFETCH(QString, message);
        TestEnv env;
        ScriptedServer server;
        server.on("POST", kPath, ScriptedServer::json(status, R"({"success":false})"));
        env.setServiceHost(server.baseUrl());
        env.signIn(7, "o@example.in", "gym", "tok");
        // The kind under test comes from this config; the account is signed in as "gym" in every
        // row.
        DashboardRequests requests(DashboardConfig::of(kind));
        // Both spies have to be attached before the first call, since a spy records only signals
        // emitted after it is made.
        QSignalSpy messages(&requests, &DashboardRequests::errorMessage);
        QSignalSpy ended(&requests, &DashboardRequests::sessionEnded);
        QVERIFY(!await(requests.requestJson(kEmployees, kUser)));
        // Several answers together end the session once.
        QVERIFY(!await(requests.requestJson(kEmployees, kUser)));
        // After two refused calls the user must still be signed in, with no message signalled.
        if (!lost) {
            QCOMPARE(messages.size(), 0);
            QVERIFY(AuthService::getCurrentUser().has_value());
            return;
        }
        // The end of the session may be signalled after the awaited call returns, so it is waited
        // for. The count must be exactly 1 although two calls failed.
        QVERIFY(waitUntil([&] { return ended.size() == 1; }));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().first().toString(), message);
        QVERIFY(!AuthService::getCurrentUser().has_value());
        // Ending the session has to remove the stored token as well as the current user.
        QVERIFY(!env.secure.entries().contains("access_token"));
    }

    // An empty message means the kind stays silent on status 429, even when the body carries an
    // error text.
    void rateLimit_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::newRow("hotel with error text") << BusinessKind::Hotel << QByteArray(R"({"error":"Slow down please"})") << "Slow down please";
        QTest::newRow("library without JSON") << BusinessKind::Library << QByteArray("busy") << "Rate limit exceeded. Please wait a moment.";
        // The error field is used only when it is text; the number 5 leads to the same fallback as
        // a body that is not JSON.
        QTest::newRow("library error not text") << BusinessKind::Library << QByteArray(R"({"error":5})") << "Rate limit exceeded. Please wait a moment.";
        QTest::newRow("gym silent") << BusinessKind::Gym << QByteArray(R"({"error":"x"})") << "";
        QTest::newRow("institute silent") << BusinessKind::Institute << QByteArray(R"({"error":"x"})") << "";
    }
    void rateLimit()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        TestEnv env;
        ScriptedServer server;
        server.on("POST", kPath, ScriptedServer::json(429, body));
        env.setServiceHost(server.baseUrl());
        env.signIn(7, "o@example.in", "gym", "tok");
        DashboardRequests requests(DashboardConfig::of(kind));
        QSignalSpy messages(&requests, &DashboardRequests::errorMessage);
        QVERIFY(!await(requests.requestJson(kEmployees, kUser)));
        // One refused call gives at most one message. The check below runs only when one is
        // expected, because an empty spy has no first entry.
        QCOMPARE(messages.size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty())
            QCOMPARE(messages.first().first().toString(), message);
        // Being rate limited must leave the user signed in for every kind, unlike a 401.
        QVERIFY(AuthService::getCurrentUser().has_value());
    }

    // Without a token nothing is sent and the session is over.
    void noTokenNoRequest()
    {
        // No signIn call follows, so the environment holds no token when the request is made.
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        DashboardRequests requests(DashboardConfig::gym());
        QVERIFY(!await(requests.requestJson(kEmployees, kUser)));
        QVERIFY(requests.sessionLost());
        // Zero arrivals show that the call was refused locally, not by an answer from the server.
        QCOMPARE(server.requests().size(), 0);
    }

    // Each card call goes out with the kind's method, body and fields.
    void cardRequestShapes()
    {
        // A fixed day with a one-digit month shows that March is sent as "3", without a leading
        // zero.
        const QDate day(2026, 3, 9);
        // The key must exist in the kind's config, because the returned pointer is dereferenced at
        // once.
        const auto &lib = *DashboardConfig::library().card("returnedBooks");
        ApiRequest returned = DashboardRequests::build(lib.calls.first(), "7", "o@example.in", day);
        QCOMPARE(returned.form->queryItemValue("month"), QStringLiteral("3"));
        QCOMPARE(returned.form->queryItemValue("year"), QStringLiteral("2026"));
        const auto &inv = *DashboardConfig::hotel().card("inventory");
        ApiRequest json = DashboardRequests::build(inv.calls.first(), "7", "o@example.in", day);
        QVERIFY(json.json.has_value());
        const QJsonObject body = QJsonDocument::fromJson(*json.json).object();
        // Comparing with QJsonValue(true) also checks the type: the text "true" would not match.
        QCOMPARE(body.value("get_inventory"), QJsonValue(true));
        QCOMPARE(body.value("user_email").toString(), QStringLiteral("o@example.in"));
        const auto &rooms = *DashboardConfig::hotel().card("rooms");
        ApiRequest get = DashboardRequests::build(rooms.calls.first(), "7", "o@example.in", day);
        QCOMPARE(get.method, ApiRequest::Method::Get);
        // A GET call carries its fields in the query instead of a form or JSON body.
        QCOMPARE(get.query.queryItemValue("user_id"), QStringLiteral("7"));
        const auto &value = *DashboardConfig::institute().card("receipts");
        ApiRequest card = DashboardRequests::build(value.calls.first(), "7", "o@example.in", day);
        // Comparing the whole form text proves that card is the only field, with no user id or
        // email added.
        QCOMPARE(card.form->toString(), QStringLiteral("card=receipts"));
    }
};

TESSA_TEST_MAIN(TestDashboardRequests)
#include "test_dashboard_requests.moc"
