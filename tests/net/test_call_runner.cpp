// The call runner over real HTTP on loopback: what each kind of answer
// becomes, what the screen is shown, lost sessions, 429 waits, stale answers,
// screens that go away and submit controls kept off while busy.

#include "app_harness.h"
#include "test_main.h"
#include "core/clock.h"
#include "net/call.h"
#include "scripted_server.h"
#include "services/auth_service.h"
#include "test_env.h"
#include "ui/call_runner.h"
#include "ui/navigator.h"
#include "ui/snack_bar.h"

#include <QApplication>
#include <QCursor>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QToolTip>
#include <QSignalSpy>
#include <QTest>

namespace {

// The stage most tests play on: a signed-in environment, a server and a navigator with the page on
// top. Members are destroyed in reverse order, so the navigator and its widgets go before the
// server and the environment they were using.
struct Screen
{
    TestEnv env;
    ScriptedServer server;
    Navigator nav;
    // A QPointer turns null once its widget is deleted, so a test that pops the page is not left
    // with a dangling pointer here.
    QPointer<QWidget> page = new QWidget;
    // The messages the user would have seen, in order. Tests compare the whole list, so a message
    // too many fails as well as a missing one.
    QStringList shown;

    Screen()
    {
        env.setServiceHost(server.baseUrl());
        env.signIn(7, QStringLiteral("desk@example.in"), QStringLiteral("gym"), QStringLiteral("tok"));
        // A first widget lies under the page, so that popping the page leaves the navigator
        // something to show.
        nav.push(new QWidget);
        nav.push(page);
        nav.resize(400, 300);
        nav.show();
    }
    // Makes a runner for the page whose messages are collected in shown instead of appearing on
    // screen. The presenter keeps a pointer to this Screen, so the runner must not be used after
    // the Screen is gone; tests declare it later, which destroys it earlier.
    std::unique_ptr<CallRunner> runner(FailureTexts texts = {})
    {
        auto r = std::make_unique<CallRunner>(page, std::move(texts));
        r->setErrorPresenter([this](const QString &m) { shown << m; });
        return r;
    }
};

// Shared by many tests, which script their own answer for /echo. It is const: a test wanting
// another body kind changes a copy.
const CallShape kEcho = CallShape::post(QStringLiteral("/echo"), 2000);

// The typed value that the two readers below make out of an answer, to show that a call can return
// more than plain JSON.
struct Member
{
    QString name;
};
// The reader's contract: return a value, or return nullopt with the reason in *why. This one's
// reason is written for developers, so the runner has to replace it with plain words before
// anything reaches the user.
const Call<Member> kMember{CallShape::post(QStringLiteral("/member"), 2000), [](const QJsonObject &a, QString *why) -> std::optional<Member> {
                               // A missing key reads as undefined, so an absent member and one of
                               // the wrong type both end up here.
                               if (!a.value("member").isObject()) {
                                   *why = QStringLiteral("the answer held no member");
                                   return std::nullopt;
                               }
                               // A member without a name is still accepted, with an empty string,
                               // since toString() gives that for a missing value.
                               return Member{a.value("member").toObject().value("name").toString()};
                           }};

// A reader that finds a refusal inside an accepted answer and gives its words.
const Call<Member> kMemberOrWords{CallShape::post(QStringLiteral("/member"), 2000), [](const QJsonObject &a, QString *why) -> std::optional<Member> {
                                      // The two failures differ in whose words they carry.
                                      // {"error":"Member not found"} passes on the answer's text,
                                      // while {"member":"Ravi"} yields a reason of the reader's
                                      // own, which must stay hidden.
                                      if (a.value("member").isObject())
                                          return Member{a.value("member").toObject().value("name").toString()};
                                      *why = a.value("error").isString() ? a.value("error").toString()
                                                                         : QStringLiteral("'member' is not an object");
                                      return std::nullopt;
                                  }};

} // namespace

// Tests that go through the server or the navigator build a fresh Screen, once per data row, so
// neither requests nor messages carry over. SessionEvents is one shared instance, which is why
// spies on it are made inside the test and count from there.
class TestCallRunner : public QObject
{
    Q_OBJECT

private slots:
    // A call naming 2,500 ids goes as three at once, each naming at most
    // the calls' limit, in order, every id once; their outcomes come back in
    // that order, and a batch that fails is said once, however many fail.
    void idsGoInBatches()
    {
        Screen s;
        s.server.on("POST", "/marks", [](const ScriptedServer::Request &r) {
            const QStringList ids = r.form().queryItemValue("ids").split(',', Qt::SkipEmptyParts);
            // 1500 falls into the second batch and 2400 into the third, so two calls fail while
            // the first succeeds. Both failures carry the same text, which may be shown only once.
            if (ids.contains("1500") || ids.contains("2400"))
                return ScriptedServer::json(500, R"({"success":false})");
            // Each answer names the first id of its batch, which ties an outcome to the request
            // behind it. value(0) gives an empty string for the call that names no ids, where [0]
            // would be out of range.
            return ScriptedServer::json(200, QByteArray(R"({"success":true,"first":")") + ids.value(0).toUtf8() + "\"}");
        });
        FailureTexts texts;
        texts.statusTexts.insert(500, QStringLiteral("The marks could not be loaded."));
        auto runner = s.runner(texts);
        QStringList ids;
        for (int i = 0; i < 2500; ++i)
            ids << QString::number(i);
        // Called once per batch to turn its share of the ids into the fields of that request.
        const auto input = [](const QStringList &batch) { return CallInput{{"ids", batch.join(',')}}; };
        const auto outcomes = await(runner->runInBatches(CallShape::post(QStringLiteral("/marks"), 2000), ids, input));
        QCOMPARE(outcomes.size(), 3);
        // "0" is the first id of the first batch, so outcomes follow the order of the ids and not
        // that in which answers arrive.
        QCOMPARE(outcomes[0].value->value("first").toString(), QStringLiteral("0"));
        QVERIFY(!outcomes[1].value && !outcomes[2].value);
        QCOMPARE(s.shown, QStringList{QStringLiteral("The marks could not be loaded.")});
        QStringList named;
        for (const auto &request : s.server.requestsTo("/marks")) {
            const QStringList batch = request.form().queryItemValue("ids").split(',');
            QVERIFY(batch.size() <= Calls::kIdsPerCall);
            named += batch;
        }
        // The batches travel at the same time and may reach the server in any order, hence the
        // sort. It goes by number, because as text "10" would come before "2".
        std::sort(named.begin(), named.end(), [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
        // Equality with the full list rules out a lost id as well as one sent twice.
        QCOMPARE(named, ids);
        // No ids: one call all the same, naming none.
        const auto none = await(runner->runInBatches(CallShape::post(QStringLiteral("/marks"), 2000), {}, input));
        QCOMPARE(none.size(), 1);
        // Three requests from the first run and one from the empty one make four.
        QCOMPARE(s.server.requestsTo("/marks").size(), 4);
    }

    // Each kind of answer, and what the screen is told (the screen's texts).
    void answers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("message");
        // The two prefixes set in answers() mark the path taken: "Failed: " for a refusal, "Error:
        // " for an answer that could not be read. Status texts and the 429 words carry neither.
        QTest::newRow("accepted") << 200 << QByteArray(R"({"success":true,"n":1})") << true << "";
        QTest::newRow("refused with error") << 200 << QByteArray(R"({"success":false,"error":"Duplicate phone"})") << false
                                            << "Failed: Duplicate phone";
        // With a failing status the status text wins and "Bad input" is left out, because these
        // texts do not ask for the answer's words.
        QTest::newRow("refused with message") << 400 << QByteArray(R"({"success":false,"message":"Bad input"})") << false
                                              << "HTTP Error: 400";
        // The text "true" is not taken for the flag, and as the answer holds no message or error
        // either, the fallback words are used.
        QTest::newRow("success as text is no success") << 200 << QByteArray(R"({"success":"true"})") << false
                                                       << "Failed: Unknown error";
        QTest::newRow("not json") << 200 << QByteArray("<html>oops</html>") << false << "Error: The server's answer could not be read. (HTTP 200)";
        QTest::newRow("server error") << 500 << QByteArray(R"({"success":false})") << false << "HTTP Error: 500";
        QTest::newRow("rate limited, answer's words") << 429 << QByteArray(R"({"error":"Slow down"})") << false << "Slow down";
    }
    void answers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, accepted);
        QFETCH(QString, message);
        Screen s;
        s.server.on("POST", "/echo", ScriptedServer::json(status, body));
        FailureTexts texts;
        texts.refusedPrefix = QStringLiteral("Failed: ");
        texts.unreadablePrefix = QStringLiteral("Error: ");
        auto runner = s.runner(texts);
        const auto outcome = await(runner->run(kEcho, {{"a", 1}}));
        // A failure is not a dropped call: dropped tells the caller to stop, while a failed
        // outcome is still the caller's to handle.
        QVERIFY(!outcome.dropped);
        QCOMPARE(bool(outcome), accepted);
        if (accepted) {
            QCOMPARE(outcome.value->value("n").toInt(), 1);
            QVERIFY(s.shown.isEmpty());
        } else {
            QCOMPARE(s.shown.size(), 1);
            // An empty message would match any text here, but the only row with one is the
            // accepted row, which takes the other branch.
            QVERIFY2(s.shown[0].startsWith(message), qPrintable(s.shown[0]));
        }
    }

    // The screen's finer wording: which answer keys a refusal reads, a status
    // said mid-sentence, a JSON answer that is no object, failing statuses
    // whose body must be an object, and a 403 that keeps the session.
    void finerWording_data()
    {
        // The option names the one change finerWording() makes to the texts; an empty option
        // leaves the defaults in place.
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        const int refused = int(Failure::Kind::Refused), status = int(Failure::Kind::Status),
                  unreadable = int(Failure::Kind::Unreadable), limited = int(Failure::Kind::RateLimited),
                  lost = int(Failure::Kind::SessionLost);
        // With "error" as the sole key, the message "m" is passed over. By default message is read
        // before error, as the third row shows for the same body.
        QTest::newRow("error key only") << "errorKey" << 200 << QByteArray(R"({"success":false,"message":"m","error":"e"})") << refused << "e";
        QTest::newRow("error key only, none") << "errorKey" << 200 << QByteArray(R"({"success":false,"message":"m"})") << refused << "Unknown error";
        QTest::newRow("both keys, message first") << "" << 200 << QByteArray(R"({"success":false,"message":"m","error":"e"})") << refused << "m";
        QTest::newRow("status mid-sentence") << "suffix" << 502 << QByteArray("{}") << status << "Server error (502). Please try again.";
        // [1] parses but is no object, and gets the screen's own text. <x> in the next row does
        // not parse and keeps the general words although the same option is set.
        QTest::newRow("not an object") << "notObject" << 200 << QByteArray("[1]") << unreadable << "Unexpected server response";
        QTest::newRow("not JSON in plain words") << "notObject" << 200 << QByteArray("<x>") << unreadable << "The server's answer could not be read. (HTTP 200)";
        // Where an object is required, a 429 with a plain body is no longer treated as a rate
        // limit but as an unreadable answer. With an object it stays one and its words are used.
        QTest::newRow("429 not JSON, unreadable") << "needsObject" << 429 << QByteArray("busy") << unreadable << "The server's answer could not be read. (HTTP 429)";
        QTest::newRow("429 with object stays a 429") << "needsObject" << 429 << QByteArray(R"({"error":"Wait"})") << limited << "Wait";
        QTest::newRow("500 not JSON, unreadable") << "needsObject" << 500 << QByteArray("boom") << unreadable << "The server's answer could not be read. (HTTP 500)";
        QTest::newRow("500 not JSON, plain") << "" << 500 << QByteArray("boom") << status << "HTTP Error: 500";
        // The flag has to be present and false for the session to survive a 403. When it is true,
        // or the body is no JSON and the flag cannot be read, the session is lost.
        QTest::newRow("403 keeping the session") << "kept" << 403 << QByteArray(R"({"tokenExpired":false})") << status << "HTTP Error: 403";
        QTest::newRow("403 with the flag true") << "kept" << 403 << QByteArray(R"({"tokenExpired":true})") << lost << "";
        QTest::newRow("403 not JSON") << "kept" << 403 << QByteArray("no") << lost << "";
    }
    void finerWording()
    {
        QFETCH(QString, option);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, kind);
        QFETCH(QString, message);
        Screen s;
        s.server.on("POST", "/echo", ScriptedServer::json(status, body));
        FailureTexts texts;
        if (option == "errorKey")
            texts.messageKeys = {QStringLiteral("error")};
        if (option == "suffix") {
            texts.statusFormat = QStringLiteral("Server error (%1). Please try again.");
        }
        if (option == "notObject")
            texts.notAnObject = QStringLiteral("Unexpected server response");
        // One option sets both switches, as its rows cover a 429 as well as a 500.
        if (option == "needsObject")
            texts.rateLimitedNeedsObject = texts.statusNeedsObject = true;
        if (option == "kept")
            texts.sessionKeptKey = QStringLiteral("tokenExpired");
        auto runner = s.runner(texts);
        QSignalSpy ended(&SessionEvents::instance(), &SessionEvents::sessionLost);
        const auto outcome = await(runner->run(kEcho, {}));
        QCOMPARE(int(outcome.failure.kind), kind);
        // One signal when the session is lost and none for the other kinds, so a wording option
        // cannot end a session by accident.
        QCOMPARE(ended.size(), kind == int(Failure::Kind::SessionLost) ? 1 : 0);
        // How a lost session is told to the user is the subject of lostSession(); here its kind
        // and its signal are enough.
        if (kind == int(Failure::Kind::SessionLost))
            return;
        if (message.endsWith('*'))
            QVERIFY2(outcome.failure.message.startsWith(message.chopped(1)), qPrintable(outcome.failure.message));
        else
            QCOMPARE(outcome.failure.message, message);
        QCOMPARE(s.shown.size(), 1);
    }

    // Fixed query items travel beside a form or JSON body.
    void fixedQueryBesideTheBody()
    {
        Screen s;
        s.server.on("POST", "/echo", ScriptedServer::json(200, R"({"success":true})"));
        auto runner = s.runner();
        // withQuery puts the item in the address, while the fields given to run() make up the
        // body. The checks below would fail if either leaked into the other's place.
        CallShape shape = CallShape::post(QStringLiteral("/echo"), 2000, CallShape::Body::Json).withQuery("action", "mark_read");
        await(runner->run(shape, {{"id", 3}}));
        const auto &r = s.server.requests();
        QCOMPARE(r.size(), 1);
        QCOMPARE(r[0].query.queryItemValue("action"), QStringLiteral("mark_read"));
        QCOMPARE(r[0].body, QByteArray(R"({"id":3})"));
    }

    // Code without a screen: a typed call read, and a lost session ended once,
    // whether the back end refused the token or there was none to send.
    void performAndLostSessions()
    {
        Screen s;
        s.server.on("POST", "/member", ScriptedServer::json(200, R"({"success":true,"member":{"name":"Ravi"}})"));
        // perform needs no page and no runner: it sends, reads and returns the outcome, and leaves
        // acting on a failure to the caller.
        const auto found = await(Calls::perform(kMember, CallInput{}, FailureTexts{}));
        QCOMPARE(found.value->name, QStringLiteral("Ravi"));

        s.server.on("POST", "/echo", ScriptedServer::json(401, "{}"));
        QSignalSpy ended(&SessionEvents::instance(), &SessionEvents::sessionLost);
        const auto refused = await(Calls::perform(kEcho, CallInput{}, FailureTexts{}));
        QCOMPARE(refused.failure.kind, Failure::Kind::SessionLost);
        QCOMPARE(ended.size(), 0); // perform itself ends nothing
        // A refused token and a missing one give the same failure kind, but here the session is
        // still standing, so this call has to end it.
        await(Calls::endLostSession(refused.result, refused.failure));
        QCOMPARE(ended.size(), 1);
        QVERIFY(!AuthService::getCurrentUser());

        // The session has just ended, so there is no token to send and this call fails before
        // reaching the server.
        const auto unsent = await(Calls::perform(kEcho, CallInput{}, FailureTexts{}));
        QCOMPARE(unsent.failure.kind, Failure::Kind::SessionLost);
        QCOMPARE(ended.size(), 2); // the request layer ended it, having nothing to send
        await(Calls::endLostSession(unsent.result, unsent.failure));
        QCOMPARE(ended.size(), 2); // not a second time
        // Just the call answered with 401 arrived; the one without a token did not.
        QCOMPARE(s.server.requestsTo("/echo").size(), 1);
    }

    // A watch taken before an await that is no call tells afterwards whether
    // the screen is still there and shown.
    void watchFollowsTheScreen()
    {
        Screen s;
        auto runner = s.runner();
        // A watch is no snapshot: the same const object reads true now and false after the pop, so
        // it can be tested again after any await.
        const CallRunner::Watch whileShown = runner->watch();
        QVERIFY(whileShown);
        // Only the page leaves here. The runner is still alive, so it is the screen's going that
        // turns the watch off.
        s.nav.pop();
        QVERIFY(!whileShown);

        // The reverse case: this page stays on top and just its runner is destroyed. The watch
        // outlives the runner and has to read false without relying on it.
        auto *page = new QWidget;
        s.nav.push(page);
        auto second = std::make_unique<CallRunner>(page);
        const CallRunner::Watch watch = second->watch();
        QVERIFY(watch);
        second.reset(); // the screen's runner goes with the screen
        QVERIFY(!watch);
    }

    void fieldsTravelByBodyKind()
    {
        Screen s;
        s.server.on("POST", "/echo", ScriptedServer::json(200, R"({"success":true})"));
        s.server.on("GET", "/echo", ScriptedServer::json(200, R"({"success":true})"));
        auto runner = s.runner();
        // The default body is a form, where everything is text: the number 3 arrives as "3" and
        // the boolean as "true".
        await(runner->run(kEcho, {{"user_id", "7"}, {"n", 3}, {"ok", true}}));
        CallShape json = kEcho;
        json.body = CallShape::Body::Json;
        // JSON keeps the types, so "7" stays quoted and 3 does not. The fields also keep the order
        // they were given in; a QJsonObject would sort n before user_id.
        await(runner->run(json, {{"user_id", "7"}, {"n", 3}}));
        // A GET carries its fields in the query, and the blank in "a b" has to survive being
        // encoded and decoded.
        await(runner->run(CallShape::get(QStringLiteral("/echo")), {{"q", "a b"}}));
        const auto &r = s.server.requests();
        QCOMPARE(r.size(), 3);
        QCOMPARE(r[0].form().queryItemValue("n"), QStringLiteral("3"));
        QCOMPARE(r[0].form().queryItemValue("ok"), QStringLiteral("true"));
        QCOMPARE(r[1].body, QByteArray(R"({"user_id":"7","n":3})"));
        QCOMPARE(r[2].query.queryItemValue("q"), QStringLiteral("a b"));
        for (const auto &req : r)
            QCOMPARE(req.header("Authorization"), QByteArray("Bearer tok"));
    }

    // What a reader says of an answer it cannot use reaches the user only
    // when they are the answer's own words; its own reasons never do.
    void readerWordsOnlyTheAnswersOwn_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("shown");
        // The flag says success but there is no member, so the reader turns the answer down, and
        // the text it found under error is shown after the screen's prefix.
        QTest::newRow("the answer's own words") << QByteArray(R"({"success":true,"error":"Member not found"})")
                                                << "Failed to load member data: Member not found";
        // The reader's reason, "'member' is not an object", is swapped for the general words; the
        // prefix stays.
        QTest::newRow("a type the reader cannot use") << QByteArray(R"({"success":true,"member":"Ravi"})")
                                                      << "Failed to load member data: The server's answer could not be read. (HTTP 200)";
    }
    void readerWordsOnlyTheAnswersOwn()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, shown);
        Screen s;
        s.server.on("POST", "/member", ScriptedServer::json(200, body));
        FailureTexts texts;
        texts.unreadablePrefix = QStringLiteral("Failed to load member data: ");
        auto runner = s.runner(texts);
        const auto outcome = await(runner->run(kMemberOrWords, {}));
        QVERIFY(!outcome);
        QCOMPARE(s.shown, QStringList{shown});
        // The same wording has to come out without a screen, where it is handed back in the
        // failure and not shown.
        const auto performed = await(Calls::perform(kMemberOrWords, CallInput{}, texts));
        QCOMPARE(performed.failure.message, shown);
    }

    void readerTurnsAnswersIntoValues()
    {
        Screen s;
        // The id decides the answer: 1 gets a member, anything else a success without one, so a
        // single route serves both halves of the test.
        s.server.on("POST", "/member", [](const ScriptedServer::Request &req) {
            return req.form().queryItemValue("id") == QLatin1String("1")
                       ? ScriptedServer::json(200, R"({"success":true,"member":{"name":"Ravi"}})")
                       : ScriptedServer::json(200, R"({"success":true})");
        });
        FailureTexts texts;
        texts.unreadablePrefix = QStringLiteral("Failed to load member data: ");
        auto runner = s.runner(texts);
        const auto found = await(runner->run(kMember, {{"id", 1}}));
        QCOMPARE(found.value->name, QStringLiteral("Ravi"));
        const auto empty = await(runner->run(kMember, {{"id", 2}}));
        QVERIFY(!empty);
        // The server did say success, so this is no refusal: an answer the reader rejects counts
        // as unreadable.
        QCOMPARE(empty.failure.kind, Failure::Kind::Unreadable);
        // The reader's reason is for the console; the user reads plain words.
        QCOMPARE(s.shown, QStringList{"Failed to load member data: The server's answer could not be read. (HTTP 200)"});
    }

    // 401 (and 403 where the screen says so) ends the session: the screen's
    // words, logout, and nothing more for the caller to do.
    void lostSession_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("forbiddenEnds");
        QTest::addColumn<bool>("lost");
        // 401 ends the session without being asked to. The two 403 rows differ just in
        // forbiddenMeansSessionLoss, which decides between a loss and a plain refusal.
        QTest::newRow("401") << 401 << false << true;
        QTest::newRow("403 that ends it") << 403 << true << true;
        QTest::newRow("403 that is a refusal") << 403 << false << false;
    }
    void lostSession()
    {
        QFETCH(int, status);
        QFETCH(bool, forbiddenEnds);
        QFETCH(bool, lost);
        Screen s;
        s.server.on("POST", "/echo", ScriptedServer::json(status, R"({"success":false})"));
        FailureTexts texts;
        texts.sessionExpired = QStringLiteral("Session expired. Please login again.");
        texts.forbiddenMeansSessionLoss = forbiddenEnds;
        // Built directly and not through s.runner(), so no presenter collects the messages and the
        // SnackBar check at the end looks at the runner's own way of showing them.
        CallRunner runner(s.page, texts);
        QSignalSpy ended(&SessionEvents::instance(), &SessionEvents::sessionLost);
        const auto outcome = await(runner.run(kEcho, {}));
        // A lost session is dropped as far as the caller is concerned, so it needs no handling of
        // its own. A 403 that is a refusal comes back as a normal failure.
        QCOMPARE(outcome.dropped, lost);
        QCOMPARE(ended.size(), lost ? 1 : 0);
        QCOMPARE(AuthService::getCurrentUser().has_value(), !lost);
        // The screen's words go to the login screen that follows, not on a
        // bar that would end with the session.
        QCOMPARE(AppHarness::loginNotice(s.nav), lost ? texts.sessionExpired : QString());
        QVERIFY(!SnackBar::shown(s.page).contains(texts.sessionExpired));
    }

    void noTokenSendsNothing()
    {
        Screen s;
        await(AuthService::clearTokenData());
        // The route would answer with success, so an empty request list means the call was held
        // back and not that the server turned it down.
        s.server.on("POST", "/echo", ScriptedServer::json(200, R"({"success":true})"));
        auto runner = s.runner();
        const auto outcome = await(runner->run(kEcho, {}));
        QVERIFY(outcome.dropped);
        QVERIFY(s.server.requests().isEmpty());
    }

    void submitStaysOffWhileBusyAndForTheWait()
    {
        Screen s;
        s.server.on("POST", "/echo", [](const ScriptedServer::Request &) {
            return ScriptedServer::json(429, R"({"error":"Too many","retry_after":5})");
        });
        auto runner = s.runner();
        auto *button = new QPushButton(s.page);
        button->setToolTip(QStringLiteral("Send it"));
        bool offWhileSent = false;
        // The task is started but not yet awaited. The button must be off at this point already,
        // or a second press could send the form twice before the answer comes.
        auto task = runner->run(kEcho, {}, {QString(), {button}, true, {}});
        offWhileSent = !button->isEnabled();
        // Awaiting takes the task over, hence the move; it is not used again afterwards.
        const auto outcome = await(std::move(task));
        QVERIFY(offWhileSent);
        QCOMPARE(outcome.failure.kind, Failure::Kind::RateLimited);
        QCOMPARE(outcome.failure.retryAfterSeconds, 5);
        // Still off for the wait, its tooltip saying why as it counts down, then on again with its own.
        QVERIFY(!button->isEnabled());
        QCOMPARE(button->toolTip(), QStringLiteral("Please wait 5 seconds"));
        // The last second is worded in the singular. Waiting for that text also proves that the
        // tooltip is rewritten as time passes.
        QVERIFY(waitUntil([&] { return button->toolTip() == QLatin1String("Please wait 1 second"); }));
        QVERIFY(!button->isEnabled());
        QVERIFY(waitUntil([&] { return button->isEnabled(); }));
        // The tooltip from before the call is put back, so the runner has to remember it while its
        // own text is on the control.
        QCOMPARE(button->toolTip(), QStringLiteral("Send it"));

        // A plain failure frees it at once; a control disabled before stays so.
        s.server.on("POST", "/echo", ScriptedServer::json(500, "{}"));
        // The route now answers 500 in place of the 429, so there is no wait to sit out and the
        // button is back as soon as the call ends.
        await(runner->run(kEcho, {}, {QString(), {button}, true, {}}));
        QVERIFY(button->isEnabled());
        // The runner gives back the state it found. Simply enabling the control after the call
        // would switch on one that the screen had turned off itself.
        button->setEnabled(false);
        await(runner->run(kEcho, {}, {QString(), {button}, true, {}}));
        QVERIFY(!button->isEnabled());
    }

    // The pointer resting on the greyed control: its tooltip on show counts
    // down with the wait, and goes when the wait ends.
    void shownWaitTooltipFollowsTheCountdown()
    {
        Screen s;
        s.server.on("POST", "/echo", [](const ScriptedServer::Request &) {
            return ScriptedServer::json(429, R"({"error":"Too many","retry_after":4})");
        });
        auto runner = s.runner();
        auto *button = new QPushButton(QStringLiteral("Apply Filters"), s.page);
        button->setToolTip(QStringLiteral("Send it"));
        button->show();
        // The window has to be on screen before the button's global position is taken and a
        // tooltip is asked for.
        QVERIFY(QTest::qWaitForWindowExposed(&s.nav));
        await(runner->run(kEcho, {}, {QString(), {button}, true, {}}));
        QVERIFY(!button->isEnabled());
        const QPoint middle = button->mapToGlobal(button->rect().center());
        QCursor::setPos(middle);
        // The help event is sent by hand, which spares the test the hover delay; the cursor is put
        // on the same spot so that pointer and event agree.
        QHelpEvent hover(QEvent::ToolTip, button->rect().center(), middle);
        QApplication::sendEvent(button, &hover);
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("Please wait 4 seconds"));
        for (const QString &words : {QStringLiteral("Please wait 3 seconds"), QStringLiteral("Please wait 2 seconds"),
                                     QStringLiteral("Please wait 1 second")}) {
            // The wait also stops when the tooltip disappears. A tooltip hidden too early then
            // fails on the next line at once, without the wait having to run out.
            QVERIFY2(waitUntil([&] { return !QToolTip::isVisible() || QToolTip::text() == words; }), qPrintable(words));
            QVERIFY(QToolTip::isVisible());
            QCOMPARE(QToolTip::text(), words);
        }
        QVERIFY(waitUntil([&] { return button->isEnabled(); }));
        // Once the button is usable again, a tooltip left on show would still tell the user to
        // wait, so it has to go as well.
        QVERIFY(waitUntil([&] { return !QToolTip::isVisible(); }));
        QCOMPARE(button->toolTip(), QStringLiteral("Send it"));
    }

    void timeoutsUseTheScreensWords()
    {
        Screen s;
        ScriptedServer::Reply silent;
        // The server takes the request and never answers, so the client's time limit is what ends
        // the call.
        silent.silent = true;
        s.server.on("POST", "/slow", silent);
        FailureTexts texts;
        texts.timeout = QStringLiteral("Error loading members: the request timed out");
        auto runner = s.runner(texts);
        const auto outcome = await(runner->run(CallShape::post(QStringLiteral("/slow"), 3000), {}));
        QCOMPARE(outcome.failure.kind, Failure::Kind::Timeout);
        // The screen's text replaces the whole message; no prefix or detail is added to it.
        QCOMPARE(s.shown, QStringList{texts.timeout});
    }

    // An answer for a selection that is no longer current is dropped, even
    // when it arrives last.
    void staleAnswersAreDropped()
    {
        Screen s;
        ScriptedServer::Reply silent;
        silent.silent = true;
        s.server.on("POST", "/slow", silent);
        s.server.on("POST", "/echo", ScriptedServer::json(200, R"({"success":true,"q":"new"})"));
        auto runner = s.runner();
        // The first option is the slot. This call is started and left running, so that the next
        // one with the same slot name overtakes it.
        auto old = runner->run(CallShape::post(QStringLiteral("/slow"), 2000), {}, {QStringLiteral("search"), {}, true, {}});
        const auto fresh = await(runner->run(kEcho, {}, {QStringLiteral("search"), {}, true, {}}));
        // The newer answer is in, yet the slot still counts as busy, because the overtaken call
        // has not ended.
        QVERIFY(runner->isBusy(QStringLiteral("search")));
        // The old call runs into its time limit after the new one has succeeded. Its outcome is
        // dropped, so it can neither overwrite the result nor report a failure.
        const auto late = await(std::move(old));
        QCOMPARE(fresh.value->value("q").toString(), QStringLiteral("new"));
        QVERIFY(late.dropped);
        QVERIFY(s.shown.isEmpty()); // the old one's time-out is not shown
        QVERIFY(!runner->isBusy(QStringLiteral("search")));

        // Calls without a slot run side by side; none makes another stale.
        s.server.on("POST", "/other", ScriptedServer::json(200, R"({"success":true,"q":"other"})"));
        // /echo still answers with "new" as scripted above, so the checks below show that both
        // calls kept their own answer even though they overlapped.
        auto first = runner->run(kEcho, {});
        const auto second = await(runner->run(CallShape::post(QStringLiteral("/other")), {}));
        const auto earlier = await(std::move(first));
        QVERIFY(!earlier.dropped);
        QCOMPARE(earlier.value->value("q").toString(), QStringLiteral("new"));
        QCOMPARE(second.value->value("q").toString(), QStringLiteral("other"));
    }

    // How a transport result is judged, beyond the common kinds: answers
    // taken whatever their status, calls without the session's token, the
    // content type, and the fixed words some screens use.
    void judging_data()
    {
        // The enums travel as int and are cast back in judging(). Message is compared in full, so
        // the fixed texts set there have to match these rows exactly.
        QTest::addColumn<int>("accept");
        QTest::addColumn<int>("auth");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("rateLimited");
        QTest::addColumn<bool>("tokenRefused");
        const int flag = int(CallShape::Accept::SuccessFlag), any = int(CallShape::Accept::AnyStatus);
        const int json = int(CallShape::Accept::JsonObject);
        const int session = int(ApiRequest::Auth::Session), none = int(ApiRequest::Auth::None), token = int(ApiRequest::Auth::Token);
        const QByteArray js = "application/json";
        const int ok = int(Failure::Kind::None);
        // With AnyStatus the caller wants the body whatever the status, so a 400 is accepted and
        // its kind is None.
        QTest::newRow("any status: 400 is the answer") << any << none << 400 << js << QByteArray(R"({"success":false,"code":"X"})") << true
                                                       << ok << "" << false << false;
        // Accepted and rate limited at once: the flag lets the caller notice the 429 although no
        // failure is reported.
        QTest::newRow("any status: 429 is the answer, said") << any << token << 429 << js << QByteArray(R"({"retryAfter":30})") << true
                                                             << ok << "" << true << false;
        // Here the call carries a token of its own, not the session's. The 401 is reported through
        // tokenRefused and no session is lost.
        QTest::newRow("any status: 401 refuses the flow's token") << any << token << 401 << js << QByteArray(R"({"code":"SESSION_EXPIRED"})")
                                                                  << true << ok << "" << false << true;
        QTest::newRow("any status: a body of no JSON") << any << none << 500 << js << QByteArray("<html/>") << false
                                                       << int(Failure::Kind::Unreadable) << "Unexpected." << false << false;
        // The body alone would pass. It is turned down for its Content-Type, because judging()
        // asks for onlyJsonContent on the AnyStatus rows.
        QTest::newRow("any status: JSON not said to be") << any << none << 200 << QByteArray("text/html") << QByteArray(R"({"success":true})")
                                                         << false << int(Failure::Kind::Unreadable) << "Unexpected." << false << false;
        QTest::newRow("any status: a list") << any << none << 200 << js << QByteArray("[1]") << false << int(Failure::Kind::Unreadable)
                                            << "Not an object." << false << false;
        // A call sent without the session cannot lose it, so the 401 is an ordinary status, worded
        // by the answer if it has a message and by "Code 401!" if not.
        QTest::newRow("no token: 401 is a status") << flag << none << 401 << js << QByteArray(R"({"message":"Bad captcha"})") << false
                                                   << int(Failure::Kind::Status) << "Bad captcha" << false << false;
        QTest::newRow("no token: 401 without words") << json << none << 401 << js << QByteArray("{}") << false
                                                     << int(Failure::Kind::Status) << "Code 401!" << false << false;
        QTest::newRow("session: 401 is lost") << flag << session << 401 << js << QByteArray("{}") << false
                                              << int(Failure::Kind::SessionLost) << "Expired." << false << false;
        // The body lacks tokenExpired, so nothing vouches for the token and the session is lost,
        // in the words kept for 403. The next row sends the flag as false and gets a plain status.
        QTest::newRow("session: 403 in its own words") << flag << session << 403 << js << QByteArray("{}") << false
                                                       << int(Failure::Kind::SessionLost) << "Invalid." << false << false;
        QTest::newRow("session: 403 keeping a valid token") << flag << session << 403 << js << QByteArray(R"({"tokenExpired":false})")
                                                            << false << int(Failure::Kind::Status) << "Code 403!" << false << false;
        QTest::newRow("a status in the answer's words") << flag << session << 500 << js << QByteArray(R"({"message":"Down for a bit"})")
                                                        << false << int(Failure::Kind::Status) << "Down for a bit" << false << false;
        // A success with no body at all has words of its own; a failing one does not.
        QTest::newRow("an empty answer") << flag << session << 200 << js << QByteArray() << false << int(Failure::Kind::Unreadable)
                                         << "Empty." << false << false;
        // White space alone counts as no body: " \r\n" gets the same words as zero bytes.
        QTest::newRow("a blank answer") << json << session << 200 << QByteArray("text/plain") << QByteArray(" \r\n") << false
                                        << int(Failure::Kind::Unreadable) << "Empty." << false << false;
        // The words for an empty answer belong to successes. A failing status must hold an object
        // under these texts, so an empty 500 is worded as no JSON.
        QTest::newRow("an empty failing status") << flag << session << 500 << js << QByteArray() << false
                                                 << int(Failure::Kind::Unreadable) << "Unexpected." << false << false;
    }
    void judging()
    {
        QFETCH(int, accept);
        QFETCH(int, auth);
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(bool, accepted);
        QFETCH(int, kind);
        QFETCH(QString, message);
        QFETCH(bool, rateLimited);
        QFETCH(bool, tokenRefused);
        CallShape shape = CallShape::post(QStringLiteral("/x"));
        shape.accept = CallShape::Accept(accept);
        shape.auth = ApiRequest::Auth(auth);
        // Changes the shape in place: from here on, an answer has to declare itself as JSON to be
        // accepted.
        if (shape.accept == CallShape::Accept::AnyStatus)
            shape.onlyJsonContent();
        FailureTexts texts;
        texts.sessionExpired = QStringLiteral("Expired.");
        texts.forbidden = QStringLiteral("Invalid.");
        texts.sessionKeptKey = QStringLiteral("tokenExpired");
        texts.statusFromAnswer = true;
        texts.statusFormat = QStringLiteral("Code %1!");
        texts.statusNeedsObject = true;
        texts.notJson = QStringLiteral("Unexpected.");
        texts.notAnObject = QStringLiteral("Not an object.");
        texts.emptyAnswer = QStringLiteral("Empty.");
        if (shape.accept == CallShape::Accept::JsonObject)
            texts.statusNeedsObject = false;
        // The transport result is filled in by hand, so judge is tested without a server, a page
        // or a token.
        ApiResult result;
        result.status = status;
        result.body = body;
        result.headers = {{"Content-Type", contentType}};
        // Everything the verdict depends on is passed in: how the call was shaped, what came back,
        // and the screen's words.
        const CallReply<QJsonObject> reply = Calls::judge(shape, result, texts);
        QCOMPARE(bool(reply), accepted);
        QCOMPARE(int(reply.failure.kind), kind);
        QCOMPARE(reply.failure.message, message);
        QCOMPARE(reply.rateLimited, rateLimited);
        QCOMPARE(reply.tokenRefused, tokenRefused);
    }

    // Transport failures in fixed words, and the headers a call names.
    void fixedNetworkWordsAndHeaders()
    {
        Screen s;
        s.server.on("GET", "/echo", ScriptedServer::json(200, R"({"success":true})"));
        auto runner = s.runner();
        await(runner->run(CallShape::get(QStringLiteral("/echo")).withHeader("Accept", "application/json"), {}));
        // value(0) gives a default request when none arrived, so the comparison fails cleanly
        // where [0] would be out of range.
        QCOMPARE(s.server.requests().value(0).header("Accept"), QByteArray("application/json"));

        ApiResult unreachable;
        unreachable.error = ApiResult::Error::Network;
        unreachable.errorText = QStringLiteral("Connection refused");
        FailureTexts texts;
        // The detail is appended straight to the prefix, as "again.Connection refused" below
        // shows, so a prefix meant to be followed by a detail has to end in its own blank.
        texts.networkPrefix = QStringLiteral("Network error. Pull down to try again.");
        QCOMPARE(ApiErrors::classify(unreachable, texts).message, QStringLiteral("Network error. Pull down to try again.Connection refused"));
        // With the detail off the prefix is the whole message, which suits texts that are complete
        // sentences.
        texts.networkDetail = false;
        QCOMPARE(ApiErrors::classify(unreachable, texts).message, QStringLiteral("Network error. Pull down to try again."));
    }

    // A call made before sign-in that meets a 401 leaves the signed-in
    // session as it is.
    void callsWithoutTheSessionCannotLoseIt()
    {
        Screen s;
        s.server.on("POST", "/login", ScriptedServer::json(401, R"({"message":"Session expired. Please log in again."})"));
        auto runner = s.runner();
        QSignalSpy ended(&SessionEvents::instance(), &SessionEvents::sessionLost);
        // Screen has signed someone in, so there is a token that could be sent and a session that
        // could be lost; Auth::None must prevent both.
        const auto outcome = await(runner->run(CallShape::post(QStringLiteral("/login")).withAuth(ApiRequest::Auth::None), {}));
        QVERIFY(!outcome.dropped);
        // The answer talks of an expired session, but the kind follows from how the call was made
        // and not from its wording.
        QCOMPARE(outcome.failure.kind, Failure::Kind::Status);
        QCOMPARE(ended.size(), 0);
        QVERIFY(AuthService::getCurrentUser());
        QVERIFY(s.server.requests().value(0).header("Authorization").isEmpty());
    }

    // A screen that sets its controls' state itself hears when the runner
    // takes or gives them back, and asks whether they are still held: for
    // the call, and for a 429's wait.
    // A control turned off with the keyboard in it (a press leaves it
    // there) does not hand the keyboard on down the tab chain, so a scrolled
    // form does not run to the next control: the form stays put, and the
    // keyboard comes back with the control, plain failure or 429 wait,
    // unless the person took it elsewhere meanwhile.
    void keyboardStaysPutWhileTheControlIsOff_data()
    {
        // Status decides whether the button returns when the call ends or after a wait;
        // typedElsewhere decides whether the focus may be given back to it.
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("typedElsewhere");
        QTest::newRow("refused") << 500 << false;
        QTest::newRow("429 wait") << 429 << false;
        QTest::newRow("a field taken meanwhile") << 500 << true;
    }
    void keyboardStaysPutWhileTheControlIsOff()
    {
        QFETCH(int, status);
        QFETCH(bool, typedElsewhere);
        Screen s;
        // One body serves both statuses: retry_after matters for the 429 row, where the button
        // stays off a second longer.
        s.server.on("POST", "/echo", ScriptedServer::json(status, R"({"error":"No","retry_after":1})"));
        auto runner = s.runner();
        auto *scroll = new QScrollArea(s.page);
        scroll->setWidgetResizable(true);
        scroll->resize(300, 200);
        auto *column = new QWidget;
        auto *rows = new QVBoxLayout(column);
        auto *top = new QLineEdit;
        rows->addWidget(top);
        // 600 pixels of space in an area 200 high force the form to scroll, so an unwanted focus
        // move becomes visible in the scroll bar.
        rows->addSpacing(600);
        auto *button = new QPushButton(QStringLiteral("Send"));
        rows->addWidget(button);
        scroll->setWidget(column);
        // Made after the button, as a line added to a form is: next in the tab chain.
        auto *later = new QLineEdit;
        // It sits just below the top field, far from the button, although it follows the button in
        // the tab chain. If the keyboard moved on to it, the form would jump upwards.
        rows->insertWidget(1, later);
        scroll->show();
        s.nav.activateWindow();
        // Focus is only reported for the active window, so focusWidget() below would give nothing
        // without this.
        QVERIFY(QTest::qWaitForWindowActive(&s.nav));
        QScrollBar *bar = scroll->verticalScrollBar();
        bar->setValue(bar->maximum());
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), button);
        // Read after the click, so that any scrolling the click itself causes is not blamed on the
        // runner.
        const int scrolled = bar->value();
        auto task = runner->run(kEcho, {}, {QString(), {button}, true, {}});
        QVERIFY(!button->isEnabled());
        QCOMPARE(bar->value(), scrolled);
        QVERIFY(!later->hasFocus() && !top->hasFocus());
        // Has to happen between starting the call and awaiting it: the person moves to another
        // field while the button is off.
        if (typedElsewhere)
            top->setFocus(Qt::MouseFocusReason);
        await(std::move(task));
        QVERIFY(waitUntil([&] { return button->isEnabled(); }));
        // The cast gives both branches a common type, which a QLineEdit pointer and a QPushButton
        // pointer do not have by themselves.
        QCOMPARE(QApplication::focusWidget(), typedElsewhere ? static_cast<QWidget *>(top) : button);
        // Skipped when the top field was taken, because giving it the focus may rightly scroll the
        // form to it.
        if (!typedElsewhere)
            QCOMPARE(bar->value(), scrolled);
    }

    void busyHandlerAndHolds()
    {
        Screen s;
        s.server.on("POST", "/echo", ScriptedServer::json(429, R"({"error":"Too many","retry_after":3})"));
        auto runner = s.runner();
        auto *button = new QPushButton(s.page);
        QList<bool> heard;
        // The handler asks holds() while it is being called, so the list records what a screen
        // would see at that moment. The runner therefore has to update its state before it calls
        // the handler.
        runner->setBusyHandler([&] { heard << runner->holds(button); });
        CallOptions options;
        options.busy = {button};
        auto task = runner->run(kEcho, {}, options);
        QVERIFY(runner->holds(button));
        const auto outcome = await(std::move(task));
        QCOMPARE(outcome.failure.kind, Failure::Kind::RateLimited);
        QVERIFY(runner->holds(button)); // the wait is still on
        // Still a single entry: the button passes from the call straight into the wait, and the
        // handler is not told of a release that did not happen.
        QCOMPARE(heard, QList<bool>{true});
        QVERIFY(waitUntil([&] { return !runner->holds(button); }));
        QCOMPARE(heard, (QList<bool>{true, false})); // told again when the wait ends
        QVERIFY(button->isEnabled());
    }

    // Nothing sent for want of a token: the screen still says so, once, in
    // its own way (a screen shown without the root leaves for the login).
    void noTokenTellsTheScreen()
    {
        Screen s;
        await(AuthService::clearTokenData());
        auto runner = s.runner();
        int told = 0;
        // Counts how often the screen is told. The loss itself is announced separately, through
        // the signal that the spy below counts.
        runner->setSessionLostHandler([&](const Failure &, const QJsonObject &) { ++told; });
        QSignalSpy ended(&SessionEvents::instance(), &SessionEvents::sessionLost);
        const auto outcome = await(runner->run(kEcho, {}));
        QVERIFY(outcome.dropped);
        QCOMPARE(told, 1);
        QCOMPARE(ended.size(), 1); // by the request layer, not again
        QVERIFY(s.server.requests().isEmpty());
    }

    // The screen went away while its call ran: the caller is told to stop,
    // and nothing is shown.
    void goneScreensGetNothing()
    {
        Screen s;
        ScriptedServer::Reply silent;
        silent.silent = true;
        // A silent route keeps the call running long enough for the page to leave before there is
        // an outcome.
        s.server.on("POST", "/slow", silent);
        {
            auto runner = s.runner();
            auto task = runner->run(CallShape::post(QStringLiteral("/slow"), 2000), {});
            // The runner is still alive in this half and just its page has gone, yet the outcome
            // has to be dropped.
            s.nav.pop(); // the page leaves the stack
            const auto outcome = await(std::move(task));
            QVERIFY(outcome.dropped);
        }
        {
            auto *page = new QWidget;
            s.nav.push(page);
            auto runner = std::make_unique<CallRunner>(page);
            auto task = runner->run(CallShape::post(QStringLiteral("/slow"), 2000), {});
            // Now the runner goes while its call is under way. The task has to finish without it
            // and still tell the caller to stop.
            runner.reset(); // the screen and its runner are destroyed
            s.nav.pop();
            const auto outcome = await(std::move(task));
            QVERIFY(outcome.dropped);
        }
        // The call of the first half ran into its time limit, a failure that would normally be
        // shown; with its page gone, it must stay silent.
        QVERIFY(s.shown.isEmpty());
    }
};

// These tests use widgets, tooltips and keyboard focus, which need a QApplication, so the guiless
// macro of the ApiService tests would not do here.
TESSA_TEST_MAIN(TestCallRunner)
#include "test_call_runner.moc"
