/*
 * Drives ApiService over HTTP against a ScriptedServer and checks what each scripted status and
 * body turns into: a value, or the exact words of an error. A test points the service host at its
 * own server, scripts the route where an answer is wanted, and awaits the call; what was sent is
 * then read from the server's request list. Where a session matters, the test signs in before the
 * call and afterwards asks AuthService whether the user is still there and SessionEvents how often
 * a loss was announced.
 */
#include "scripted_server.h"
#include "services/api_service.h"
#include "services/auth_service.h"
#include "test_env.h"
#include "test_main.h"

#include <QSignalSpy>
#include <QTest>

// Qt Test runs the private slots as tests and pairs a slot with its _data twin. Servers are local
// to a slot, so requests()[0] is the first request of that test or row and never one left from
// another.
class TestApiService : public QObject
{
    Q_OBJECT
private slots:
    void captcha_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("failure"); // empty: success
        // The id is a number here and text in later rows. This row breaks if the reader takes text
        // only.
        QTest::newRow("ok") << 200 << QByteArray(R"({"success":true,"captchaId":17,"image":"aGk="})") << QString();
        QTest::newRow("no image, message") << 200 << QByteArray(R"({"success":true,"captchaId":"1","message":"Busy"})") << "Busy";
        QTest::newRow("no image") << 200 << QByteArray(R"({"success":true,"captchaId":"1"})") << "Could not load CAPTCHA";
        // The flag has to be JSON true. The text "true" fails even though an id and an image are
        // both present.
        QTest::newRow("success as text") << 200 << QByteArray(R"({"success":"true","captchaId":"1","image":"x"})") << "Could not load CAPTCHA";
        QTest::newRow("429") << 429 << QByteArray() << "Too many CAPTCHA requests. Please try again later.";
        QTest::newRow("429 message") << 429 << QByteArray(R"({"message":"Wait 10 s"})") << "Wait 10 s";
        // This body is no JSON, so there are no words to take from it and the status is put into
        // the fixed text; the next row shows a message in the body taking its place.
        QTest::newRow("503") << 503 << QByteArray("<html/>") << "Could not load CAPTCHA: 503";
        QTest::newRow("503 message") << 503 << QByteArray(R"({"message":"Maintenance"})") << "Maintenance";
        // A list is valid JSON but no object, and gets the fixed text. A body that does not parse
        // at all is worded differently, as captchaNotJsonFailsInPlainWords checks.
        QTest::newRow("a list") << 200 << QByteArray("[1,2]") << "Could not load CAPTCHA";
        // Fetching a CAPTCHA involves no session, so 401 is worded like 503, unlike the 401 row of
        // authenticatedRequest_data.
        QTest::newRow("401 is a status here") << 401 << QByteArray() << "Could not load CAPTCHA: 401";
    }
    void captcha()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, failure);
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        server.on("GET", "/mobile/captcha.php", ScriptedServer::json(status, body));
        // The temporary ApiService lives until the end of this full expression and so through the
        // await. Keeping the task and awaiting it in a later statement would destroy the service
        // first.
        const auto r = await(ApiService().fetchCaptcha());
        QCOMPARE(r.ok(), failure.isEmpty());
        if (!r.ok())
            QCOMPARE(r.error(), failure);
        QCOMPARE(server.requests()[0].header("Accept"), QByteArray("application/json"));
        // Nobody has signed in here, so the request must go out without a token instead of being
        // held back for want of one.
        QVERIFY(server.requests()[0].header("Authorization").isEmpty());
    }

    // A 200 is no success by itself: when the body cannot be parsed the status is quoted in the
    // message, 200 included.
    void captchaNotJsonFailsInPlainWords()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        server.on("GET", "/mobile/captcha.php", ScriptedServer::json(200, "<html>"));
        const auto r = await(ApiService().fetchCaptcha());
        QVERIFY(!r.ok());
        QCOMPARE(r.error(), QStringLiteral("The server's answer could not be read. (HTTP 200)"));
    }

    void loginSendsFieldsInOrder()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        server.on("POST", "/mobile/login.php",
                  ScriptedServer::json(200, R"({"success":true,"message":"ok","user":{"id":5,"email":"a@b.c","category":"gym","name":"A"},"token":"t","expiresIn":3600})"));
        const auto r = await(ApiService().login("a@b.c", "p&ss", true, "AB12CD", "cap-1"));
        QVERIFY(r.ok());
        // ok() says that the answer could be read, success is the flag inside it. Both are checked
        // before the user is dereferenced, as a failed QVERIFY leaves the test.
        QVERIFY(r->success);
        QCOMPARE(r->user->id, 5);
        // The raw bytes are compared, so the order of the fields counts. A QJsonObject would sort
        // its keys and put age_confirmed first. The CAPTCHA arguments change places on the way:
        // the answer is passed before the id but written after it.
        QCOMPARE(server.requests()[0].body,
                 QByteArray(R"({"email":"a@b.c","password":"p&ss","login_type":"desktop","captcha_id":"cap-1","captcha_answer":"AB12CD","age_confirmed":true})"));
        QVERIFY(server.requests()[0].header("Authorization").isEmpty());
    }

    void loginFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("failure");
        QTest::newRow("429 no body") << 429 << QByteArray() << "Too many login attempts. Please try again later.";
        QTest::newRow("429 message") << 429 << QByteArray(R"({"message":"Locked for 60 s"})") << "Locked for 60 s";
        QTest::newRow("500 html") << 500 << QByteArray("<html><body>Internal</body></html>") << "Failed to connect to server: 500";
        // One field of the wrong type, attempts as text, makes the whole answer unreadable, so
        // success:false is not reported as an ordinary refusal.
        QTest::newRow("wrong type") << 200 << QByteArray(R"({"success":false,"attempts":"3"})") << "The server's answer could not be read. (HTTP 200)";
    }
    void loginFailures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, failure);
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        server.on("POST", "/mobile/login.php", ScriptedServer::json(status, body));
        const auto r = await(ApiService().login("a@b.c", "p", true, "X", "1"));
        QVERIFY(!r.ok());
        QCOMPARE(r.error(), failure);
    }

    // The login is sent before sign-in: its 401 words a failure and leaves
    // whatever session the machine holds to the screen.
    void loginRefusalKeepsTheSession()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        // Someone has to be signed in already, or there would be no session for the 401 to end and
        // the checks below would prove nothing.
        env.signIn(9, "earlier@x.test", "gym", "old-token");
        server.on("POST", "/mobile/login.php", ScriptedServer::json(401, R"({"message":"Session expired. Please log in again."})"));
        // A spy counts only what is emitted after it is made, so it has to exist before the call.
        QSignalSpy lost(&SessionEvents::instance(), &SessionEvents::sessionLost);
        const auto r = await(ApiService().login("a@b.c", "p", true, "X", "1"));
        // These words equal those of a really lost session in authenticatedRequest_data. The text
        // cannot tell the two apart; the signal count and the remaining user can.
        QCOMPARE(r.error(), QStringLiteral("Session expired. Please log in again."));
        QCOMPARE(lost.count(), 0);
        QVERIFY(AuthService::getCurrentUser());
    }

    void loginTimesOut()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        // The true at the end makes the server keep silent, so the 200 never reaches the client
        // and the call runs into its time limit.
        server.on("POST", "/mobile/login.php", ScriptedServer::Reply{200, {}, {}, {}, true});
        const auto r = await(ApiService().login("a@b.c", "p", true, "X", "1"));
        QCOMPARE(r.error(), QStringLiteral("Network error: request timed out. Please try again."));
    }

    void authenticatedRequest_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("failure");  // empty: the response comes back
        QTest::addColumn<bool>("sessionKept");
        QTest::newRow("200") << 200 << QByteArray(R"({"success":true})") << QString() << true;
        // Here a result that is ok() means that a response came back, not that it was a good one.
        // A 500 or 429 goes to the caller with its status to judge.
        QTest::newRow("500 given back") << 500 << QByteArray("<html/>") << QString() << true;
        QTest::newRow("429 given back") << 429 << QByteArray(R"({"message":"slow"})") << QString() << true;
        QTest::newRow("401") << 401 << QByteArray() << "Session expired. Please log in again." << false;
        // Of the four 403 rows just this one, with JSON false, keeps the session. True, the text
        // "false" and an empty body all end it, so a doubtful answer counts as a loss.
        QTest::newRow("403 tokenExpired false") << 403 << QByteArray(R"({"tokenExpired":false})") << QString() << true;
        QTest::newRow("403 tokenExpired true") << 403 << QByteArray(R"({"tokenExpired":true})") << "Invalid session. Please log in again." << false;
        QTest::newRow("403 tokenExpired text") << 403 << QByteArray(R"({"tokenExpired":"false"})") << "Invalid session. Please log in again." << false;
        QTest::newRow("403 empty") << 403 << QByteArray() << "Invalid session. Please log in again." << false;
    }
    void authenticatedRequest()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, failure);
        QFETCH(bool, sessionKept);
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        server.on("POST", "/institute/check_app_update", ScriptedServer::json(status, body));
        env.signIn(9, "a@b.c", "hotel", "tok-9");
        QSignalSpy lost(&SessionEvents::instance(), &SessionEvents::sessionLost);
        // The method is given in lower case and still has to match the route scripted as POST.
        const auto r = await(ApiService().authenticatedRequest("/institute/check_app_update", "post",
                                                               QJsonObject{{"platform", "windows"}, {"current_version", "6.0.0"}}));
        QCOMPARE(r.ok(), failure.isEmpty());
        if (r.ok())
            QCOMPARE(r->status, status);
        else
            QCOMPARE(r.error(), failure);
        QCOMPARE(AuthService::getCurrentUser().has_value(), sessionKept);
        // Exactly one signal for a lost session: a second one would fail here too.
        QCOMPARE(lost.count(), sessionKept ? 0 : 1);
        const auto sent = server.requests()[0];
        // Checked for the failing rows as well: the token did travel, and the session ended
        // because of the answer.
        QCOMPARE(sent.header("Authorization"), QByteArray("Bearer tok-9"));
        QCOMPARE(sent.json().value("platform").toString(), QStringLiteral("windows"));
    }

    void authenticatedRequestWithoutTokenSendsNothing()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        QSignalSpy lost(&SessionEvents::instance(), &SessionEvents::sessionLost);
        const auto r = await(ApiService().authenticatedRequest("/institute/check_app_update"));
        QCOMPARE(r.error(), QStringLiteral("Not authenticated. Please log in again."));
        QVERIFY(server.requests().isEmpty());
        // The loss is announced although no request was made and nobody was signed in.
        QCOMPARE(lost.count(), 1);
    }

    void authenticatedGetHasNoBody()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        server.on("GET", "/institute/x", ScriptedServer::json(200, "{}"));
        env.signIn(9, "a@b.c", "hotel", "tok");
        // Fields handed to a GET must not become a body, so {"a":1} leaves the body empty.
        QVERIFY(await(ApiService().authenticatedRequest("/institute/x", "get", QJsonObject{{"a", 1}})).ok());
        QVERIFY(server.requests()[0].body.isEmpty());
    }

    void authenticatedRequestTimeout()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        server.on("POST", "/institute/check_app_update", ScriptedServer::Reply{200, {}, {}, {}, true});
        env.signIn(9, "a@b.c", "hotel", "tok");
        const auto r = await(ApiService().authenticatedRequest("/institute/check_app_update"));
        QVERIFY(r.error().startsWith("Network error: "));
        // A time-out says nothing about the token, so the user stays signed in.
        QVERIFY(AuthService::getCurrentUser());
    }
};

// The .moc include that follows is needed because a Q_OBJECT class is defined in this .cpp;
// without it the class's meta-object code would be missing at link time.
TESSA_TEST_GUILESS_MAIN(TestApiService)
#include "test_api_service.moc"
