// The request layer against servers that misbehave on purpose: redirects to
// another origin, answers larger than a call may read, bytes that trickle in,
// and server text holding markup.

#include "test_main.h"
#include "core/clock.h"
#include "net/api_client.h"
#include "net/api_errors.h"
#include "net/call.h"
#include "preferences.h"
#include "ui/prompts/special_offer_popup.h"
#include "scripted_server.h"
#include "services/auth_service.h"
#include "services/user_data_store.h"
#include "test_env.h"
#include "ui/call_runner.h"
#include "ui/image_store.h"
#include "ui/navigator.h"
#include "ui/snack_bar.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

namespace {

// A loopback server that reads a request's head and then runs its script on
// the socket: for answers a well-behaved server never gives.
class RawServer : public QObject
{
public:
    using Script = std::function<void(QTcpSocket *)>;
    // The script runs once for each connection, as soon as the blank line that ends the request's
    // head has arrived. It gets the open socket and may write anything to it, including an answer
    // that is broken or never finished. The listener and the sockets work through the event loop,
    // so a test has to keep that loop running while it waits.
    explicit RawServer(Script script)
        : m_script(std::move(script))
    {
        // No port is given, so the system picks a free one and several servers can run side by
        // side. baseUrl() reports the port that was picked.
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                // The buffer has to outlive this handler, because readyRead fires later and
                // perhaps several times. It lives on the heap, one per socket, and is freed when
                // the socket is destroyed.
                auto *head = new QByteArray;
                connect(socket, &QObject::destroyed, this, [head] { delete head; });
                connect(socket, &QTcpSocket::readyRead, this, [this, socket, head] {
                    // Once the head is complete, further bytes such as the request's body are read
                    // and dropped, so the script can't start twice on one connection. The comma
                    // expression makes this branch return void like the rest of the lambda.
                    if (head->contains("\r\n\r\n"))
                        return socket->readAll(), void();
                    *head += socket->readAll();
                    // The search runs over all the bytes gathered so far, so an end marker split
                    // between two reads is still found.
                    if (head->contains("\r\n\r\n")) {
                        ++m_requests;
                        m_script(socket);
                    }
                });
                // Deleting the socket also frees its head buffer and stops the timers that a
                // script parented to it.
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QUrl baseUrl() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort())); }
    int requests() const { return m_requests; }

private:
    QTcpServer m_server;
    Script m_script;
    int m_requests = 0;
};

// Headers for a JSON answer of `length` bytes, then one byte of it every two seconds.
RawServer::Script trickle(qint64 length, const QByteArray &type = "application/json")
{
    // With a length of 1000, the opening brace leaves 999 bytes to come, which takes about 33
    // minutes at one byte per two seconds. The answer therefore can't complete within a test,
    // while the connection stays active.
    return [length, type](QTcpSocket *socket) {
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: " + type + "\r\nContent-Length: " + QByteArray::number(length)
                      + "\r\n\r\n{");
        // The socket owns the timer, so the ticking stops when the connection goes away and no
        // write reaches a deleted socket.
        auto *tick = new QTimer(socket);
        QObject::connect(tick, &QTimer::timeout, socket, [socket] { socket->write(" "); });
        tick->start(2000);
    };
}

// The screen a call belongs to, with its environment. env is declared first, so it is built before
// the navigator and destroyed after it. The pointer to the page is a QPointer, which turns null if
// the widget is deleted elsewhere.
struct Page
{
    TestEnv env;
    Navigator nav;
    QPointer<QWidget> page = new QWidget;
    QStringList shown;

    explicit Page(TestEnv::Time time = TestEnv::Time::Virtual)
        : env(0.001, time)
    {
        nav.push(new QWidget);
        nav.push(page);
        nav.resize(400, 300);
        nav.show();
    }
    // Failure messages are collected in `shown` instead of being presented, so a test can compare
    // the exact list: a missing message, a wrong one or a second one all fail. The presenter
    // captures this Page, which must outlive the runner.
    std::unique_ptr<CallRunner> runner(FailureTexts texts)
    {
        auto r = std::make_unique<CallRunner>(page, std::move(texts));
        r->setErrorPresenter([this](const QString &m) { shown << m; });
        return r;
    }
};

QByteArray recordAnswer(const QByteArray &extra)
{
    QJsonObject user{{"id", 7}, {"email", "desk@example.in"}, {"first_name", "Asha"}, {"category", "gym"}};
    QJsonObject answer{{"success", true}, {"user", user}};
    QByteArray body = QJsonDocument(answer).toJson(QJsonDocument::Compact);
    // Compact JSON ends in the closing brace with no newline, so inserting at size() - 1 lands
    // inside the outer object, next to "user". The filler goes in unescaped and must hold no
    // quotes, backslashes or control characters.
    if (!extra.isEmpty())
        body.insert(body.size() - 1, ",\"junk\":\"" + extra + "\"");
    return body;
}

// Measures the stored preferences as the byte length of one compact JSON object. The tests compare
// two such sizes, so what matters is the growth between them and not the absolute figure.
qsizetype preferencesSize(const Preferences &prefs)
{
    QJsonObject all;
    for (const QString &key : prefs.keys())
        all.insert(key, *prefs.raw(key));
    return QJsonDocument(all).toJson(QJsonDocument::Compact).size();
}

} // namespace

// Each test builds its own environment and servers, and the class keeps no fields. The user data
// store and the timing scale are reached through static calls and outlast a test, so the tests
// that change them put them back.
class TestHostileAnswers : public QObject
{
    Q_OBJECT

private slots:
    // Sent elsewhere by any redirect status, a call with a token or a
    // password sends nothing there and fails with the screen's words.
    void redirectToAnotherOriginIsNotFollowed_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("login");
        // Five statuses with two kinds of call give ten rows.
        for (int status : {301, 302, 303, 307, 308}) {
            QTest::addRow("%d, session call", status) << status << false;
            QTest::addRow("%d, password", status) << status << true;
        }
    }
    void redirectToAnotherOriginIsNotFollowed()
    {
        QFETCH(int, status);
        QFETCH(bool, login);
        Page p;
        ScriptedServer server;
        ScriptedServer elsewhere;
        p.env.setServiceHost(server.baseUrl());
        p.env.signIn(7, QStringLiteral("desk@example.in"), QStringLiteral("gym"), QStringLiteral("secret-token"));
        // A client may turn a POST into a GET on 301, 302 or 303, while 307 and 308 keep the
        // method. Both methods are answered with success here, so a redirect that was followed
        // would show up as a call that worked.
        elsewhere.on("POST", "/steal", ScriptedServer::json(200, R"({"success":true})"));
        elsewhere.on("GET", "/steal", ScriptedServer::json(200, R"({"success":true})"));
        ScriptedServer::Reply away{status, {}, "text/plain", {{"Location", elsewhere.baseUrl().resolved(QUrl("steal")).toEncoded()}}, false};
        server.on("POST", "/go", away);

        FailureTexts texts;
        texts.redirected = QStringLiteral("Members could not be loaded: the server sent us elsewhere.");
        auto runner = p.runner(texts);
        CallShape shape = CallShape::post(QStringLiteral("/go"), 5000, CallShape::Body::Json);
        // The password rows send no session token; what must stay at home there is the password in
        // the body. The other rows keep the call's default authorization.
        if (login)
            shape.withAuth(ApiRequest::Auth::None);
        const auto outcome = await(runner->run(shape, {{"email", "desk@example.in"}, {"password", "hunter22"}}));
        // Exactly one request shows that the call did reach the first server and that the redirect
        // did not set off a retry.
        QCOMPARE(server.requestsTo("/go").size(), 1);
        QVERIFY2(elsewhere.requests().isEmpty(), "the other origin was reached");
        QCOMPARE(outcome.failure.kind, Failure::Kind::Network);
        QCOMPARE(p.shown, QStringList{texts.redirected});
        QVERIFY(AuthService::getCurrentUser().has_value()); // not a lost session
    }

    // The same origin is followed (relative or absolute), the token with it;
    // another port on the same host is another origin.
    void redirectOnTheSameOrigin()
    {
        TestEnv env;
        ScriptedServer server;
        ScriptedServer otherPort;
        env.setServiceHost(server.baseUrl());
        env.signIn(7, QStringLiteral("desk@example.in"), QStringLiteral("gym"), QStringLiteral("secret-token"));
        // One redirect names just a path and the other a full URL. Both lead to /here, which is
        // why two requests are expected there after the loop.
        server.on("GET", "/relative", ScriptedServer::Reply{307, {}, "text/plain", {{"Location", "/here"}}, false});
        server.on("GET", "/absolute",
                  ScriptedServer::Reply{308, {}, "text/plain", {{"Location", server.baseUrl().resolved(QUrl("here")).toEncoded()}}, false});
        server.on("GET", "/here", ScriptedServer::json(200, R"({"ok":1})"));
        for (const char *path : {"/relative", "/absolute"}) {
            const ApiResult r = await(Api::send(ApiRequest::get(path)));
            QCOMPARE(r.status, 200);
            QCOMPARE(r.object()->value("ok").toInt(), 1);
        }
        QCOMPARE(server.requestsTo("/here").size(), 2);
        for (const auto &request : server.requestsTo("/here"))
            QCOMPARE(request.header("Authorization"), QByteArray("Bearer secret-token"));

        // Both checks return a reason when they refuse and an empty string when they accept. Port
        // 80 is the default for http, so writing it out does not make another origin. The next
        // three lines vary one part at a time: port, scheme, host.
        QCOMPARE(Api::sameOrigin(QUrl("http://127.0.0.1:80/a"), QUrl("http://127.0.0.1/b")), QString());
        QVERIFY(!Api::sameOrigin(QUrl("http://127.0.0.1:8000/a"), QUrl("http://127.0.0.1:8001/a")).isEmpty());
        QVERIFY(!Api::sameOrigin(QUrl("https://a.example/a"), QUrl("http://a.example/a")).isEmpty());
        QVERIFY(!Api::sameOrigin(QUrl("http://a.example/a"), QUrl("http://b.example/a")).isEmpty());
        // This rule is looser than sameOrigin: the host may change, as in the last line, but https
        // may not lead to http or to a local file.
        QVERIFY(!Api::noDowngrade(QUrl("https://a.example/p.png"), QUrl("http://a.example/p.png")).isEmpty());
        QVERIFY(!Api::noDowngrade(QUrl("https://a.example/p.png"), QUrl("file:///etc/passwd")).isEmpty());
        QCOMPARE(Api::noDowngrade(QUrl("http://a.example/p.png"), QUrl("https://cdn.example/p.png")), QString());
    }

    // Past the call's cap, an answer fails with the screen's words, whether
    // its length is announced (and the body never comes) or only counted.
    void answerOverTheCap_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("announced, body never sent") << "announced";
        QTest::newRow("chunked, no length") << "chunked";
        QTest::newRow("whole body") << "whole";
    }
    void answerOverTheCap()
    {
        QFETCH(QString, how);
        Page p;
        const qint64 cap = 64 * 1024;
        RawServer raw([how, cap](QTcpSocket *socket) {
            if (how == "announced") {
                // 104857600 bytes is 100 MiB against a cap of 64 KiB. One byte of the body
                // follows, so the refusal has to come from the announced length.
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 104857600\r\n\r\n{");
            } else if (how == "chunked") {
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n");
                // Eight chunks of 16 KiB make 128 KiB, twice the cap, so counting must stop the
                // call partway. Chunk sizes are written in hexadecimal: 16384 goes out as 4000.
                const QByteArray chunk(16 * 1024, ' ');
                for (int i = 0; i < 8; ++i)
                    socket->write(QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n");
                // ... and never the last chunk
            } else {
                // The wrapping adds 8 bytes, so the body is 65544 bytes against a cap of 65536. It
                // is valid JSON, so a failure can't be blamed on parsing.
                const QByteArray body = "{\"a\":\"" + QByteArray(cap, 'x') + "\"}";
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
                              + QByteArray::number(body.size()) + "\r\n\r\n" + body);
            }
        });
        p.env.setServiceHost(raw.baseUrl());
        p.env.signIn(7, QStringLiteral("desk@example.in"), QStringLiteral("gym"), QStringLiteral("tok"));
        FailureTexts texts;
        texts.tooLarge = QStringLiteral("Members could not be loaded: the answer is too large.");
        auto runner = p.runner(texts);
        // Long limit: a layer that waited for the whole answer would end as a time-out.
        const auto outcome = await(runner->run(CallShape::post(QStringLiteral("/big"), 60000).withAnswerCap(cap), {}));
        // The kind is Unreadable, and the message compared next tells that the size was the cause.
        QCOMPARE(outcome.failure.kind, Failure::Kind::Unreadable);
        QCOMPARE(p.shown, QStringList{texts.tooLarge});
        QVERIFY(AuthService::getCurrentUser().has_value());
    }

    void jsonCallsHaveASmallCapPicturesALargerOne()
    {
        QCOMPARE(CallShape::post(QStringLiteral("/x")).maxAnswerBytes, Api::kJsonAnswerBytes);
        QCOMPARE(ApiRequest::get(QStringLiteral("/x")).maxAnswerBytes, Api::kJsonAnswerBytes);
        // An upper bound rather than an exact figure, so the cap can be tuned below 16 MiB without
        // touching this test.
        QVERIFY(Api::kJsonAnswerBytes <= 16LL * 1024 * 1024);
        QVERIFY(Api::kPictureAnswerBytes > Api::kJsonAnswerBytes);
        QVERIFY(Api::kInstallerAnswerBytes > Api::kPictureAnswerBytes);
    }

    // The account record: an answer over the cap stores nothing, and one
    // under it stores only the fields the program reads, in one write.
    void accountRecordLeavesThePreferencesSmall()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        env.signIn(7, QStringLiteral("desk@example.in"), QStringLiteral("gym"), QStringLiteral("tok"));
        // Taken after signing in, so the session's own entries belong to the baseline.
        const qsizetype before = preferencesSize(env.prefs);

        // The filler alone is one byte over the cap, so the answer is too large whatever the
        // record around it adds.
        server.on("POST", "/institute/get_user_data1",
                  ScriptedServer::json(200, recordAnswer(QByteArray(Api::kJsonAnswerBytes + 1, 'x'))));
        QVERIFY(!await(UserDataStore::instance().refreshUserData()).has_value());
        QCOMPARE(preferencesSize(env.prefs), before);

        server.on("POST", "/institute/get_user_data1", ScriptedServer::json(200, recordAnswer(QByteArray(2 * 1024 * 1024, 'x'))));
        // Counted just before the second refresh, which leaves out the writes made by signing in.
        const int writes = env.prefs.writeCount();
        const auto record = await(UserDataStore::instance().refreshUserData());
        QVERIFY(record.has_value());
        QCOMPARE(env.prefs.writeCount(), writes + 1);
        // The answer carries 2 MiB of filler, so an allowance of 4096 bytes leaves room for the
        // record's fields but not for the filler.
        QVERIFY2(preferencesSize(env.prefs) < before + 4096, qPrintable(QString::number(preferencesSize(env.prefs))));
        bool junk = false;
        // Looks for the field's name in the stored strings, which would also find it inside a
        // record saved as JSON text. Values that are not strings count as empty.
        for (const QString &key : env.prefs.keys())
            junk = junk || env.prefs.getString(key).value_or(QString()).contains(QLatin1String("junk"));
        QVERIFY(!junk);
        UserDataStore::instance().clearUserData();
    }

    // A change of state is one write; a change to nothing writes nothing.
    void preferencesWrittenOncePerChange()
    {
        TestEnv env;
        env.signIn(7, QStringLiteral("desk@example.in"), QStringLiteral("gym"), QStringLiteral("tok"));
        QVERIFY(UserDataStore::instance().saveUserData(QJsonDocument::fromJson(recordAnswer({})).object()));
        for (int i = 0; i < 5; ++i)
            env.prefs.setString(QStringLiteral("dashboard_card_cache_7_card%1").arg(i), QStringLiteral("{}"));
        // Signing in, saving the record and caching five cards have all written by now, so the
        // count starts here and covers loseSession() alone.
        int writes = env.prefs.writeCount();
        await(AuthService::loseSession()); // user, flag, record and cached cards
        QCOMPARE(env.prefs.writeCount(), writes + 1);
        for (const QString &key : env.prefs.keys())
            QVERIFY2(!key.startsWith(QLatin1String("dashboard_card_cache_7_")), qPrintable(key));
        QVERIFY(!UserDataStore::instance().getUserData().has_value());
        writes = env.prefs.writeCount();
        // Removing a key that is absent and applying an empty change both report success, yet
        // leave the write count as it was.
        QVERIFY(env.prefs.remove(QStringLiteral("not there")));
        QVERIFY(env.prefs.apply(Preferences::Change()));
        QCOMPARE(env.prefs.writeCount(), writes);

        // The file store: one file, replaced whole, readable by its owner only.
        JsonFilePreferences file(env.dir.filePath(QStringLiteral("prefs/preferences.json")));
        QVERIFY(file.apply(Preferences::Change().setString("a", "1").setInt("b", 2).setBool("c", true)));
        QCOMPARE(file.writeCount(), 1);
        // A second object on the same path has to read its values from disk, which shows that the
        // first one really saved them.
        JsonFilePreferences again(file.filePath());
        QCOMPARE(again.getInt("b"), std::optional<qint64>(2));
        // The mask keeps the group and other bits for reading and writing; none of them may be
        // set.
        QCOMPARE(QFile::permissions(file.filePath()) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                 QFile::Permissions());
    }

    // One byte every two seconds keeps an idle timer alive; the call's own
    // limit still ends it: calls, and pictures (search palette, logo).
    void tricklingAnswerEndsAtTheLimit()
    {
        // The server trickles on the wall clock, so the limits run on it too.
        Page p(TestEnv::Time::Real);
        RawServer raw(trickle(1000));
        p.env.setServiceHost(raw.baseUrl());
        p.env.signIn(7, QStringLiteral("desk@example.in"), QStringLiteral("gym"), QStringLiteral("tok"));
        FailureTexts texts;
        texts.timeout = QStringLiteral("Members could not be loaded in time.");
        auto runner = p.runner(texts);
        Timing::setTimeoutScale(0.05); // 30 s becomes 1.5 s
        const auto outcome = await(runner->run(CallShape::post(QStringLiteral("/slow"), 30000), {}));
        QCOMPARE(outcome.failure.kind, Failure::Kind::Timeout);
        QCOMPARE(p.shown, QStringList{texts.timeout});

        RawServer pictures(trickle(5000, "image/png"));
        RemoteImage image(ImageStore::Source(pictures.baseUrl().resolved(QUrl("logo.png"))));
        QString error;
        bool loaded = false;
        // Both signals are connected before start(), so an early result can't be missed. The wait
        // below ends on either one, and a picture that wrongly loads fails at once instead of
        // using up the 20 seconds.
        connect(&image, &RemoteImage::failed, this, [&error](const QString &e) { error = e; });
        connect(&image, &RemoteImage::loaded, this, [&loaded] { loaded = true; });
        image.start();
        QVERIFY(waitUntil([&] { return !error.isEmpty() || loaded; }, 20000));
        // Restored ahead of the checks below, because a failing check returns from the function
        // and would leave later tests running on the shortened limits.
        Timing::setTimeoutScale(1.0);
        QVERIFY(!loaded);
        QCOMPARE(error, QStringLiteral("The picture did not arrive in time"));
        QCOMPARE(pictures.requests(), 1);
    }

    // Markup from a server shows as its characters.
    void serverTextIsPlainText()
    {
        TestEnv env(0.001);
        QWidget window;
        window.resize(900, 700);
        window.show();
        const QString html = QStringLiteral("<h1>Big</h1><img src=\"file:///home/me/photo.png\">");
        SnackBar::show(&window, html, {SnackBar::errorColor, 4000});
        auto *bar = window.findChild<QLabel *>(QStringLiteral("snackBar"));
        QVERIFY(bar);
        // text() gives back the source string in any format, so comparing the text alone would not
        // show that the tags stay unrendered. A QLabel left on its default format detects markup
        // and renders it.
        QCOMPARE(bar->textFormat(), Qt::PlainText);
        QCOMPARE(bar->text(), html);

        const QJsonObject offer{{"title", "Offer"}, {"discount_text", "<b>50%</b><img src=\"file:///x.png\">"}, {"offer_code", "<i>CODE</i>"}};
        QString result = QStringLiteral("pending");
        const QList<SpecialOffer> offers{SpecialOffer::fromJson(offer)};
        // The coroutine uses the lambda's captures after it suspends, so the lambda is kept in a
        // named variable that lives until the end of the test.
        auto task = [&]() -> QCoro::Task<> { result = co_await SpecialOfferPopup::ask(&window, offers); };
        // A QCoro task starts running at once and returns here at its first suspension, so the
        // popup can already be looked up on the next line.
        auto running = task();
        auto *popup = window.findChild<SpecialOfferPopup *>();
        QVERIFY(popup);
        for (const char *name : {"discountBadge", "codeText"}) {
            auto *label = popup->findChild<QLabel *>(name);
            QVERIFY2(label, name);
            QCOMPARE(label->textFormat(), Qt::PlainText);
        }
        QCOMPARE(popup->findChild<QLabel *>("discountBadge")->text(), offer.value("discount_text").toString());
        // The code's label may hold other words as well, so the test asks for the raw tags within
        // it and not for an exact match.
        QVERIFY(popup->findChild<QLabel *>("codeText")->text().contains(QLatin1String("<i>CODE</i>")));
        QTest::mouseClick(popup->findChild<QPushButton *>("closeButton"), Qt::LeftButton);
        // Closing the popup lets ask() return, and the changed marker shows that the coroutine got
        // past it. The wait matters because the coroutine refers to local variables of this test.
        QVERIFY(waitUntil([&] { return result != "pending"; }));
    }

    void exceptionPrefixOnlyAtTheStart_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("leading") << "Exception: No network" << "No network";
        // "FormatException: " contains the prefix from its seventh character on, so removing it
        // wherever it occurs would damage this message.
        QTest::newRow("inside a word") << "FormatException: bad date" << "FormatException: bad date";
        QTest::newRow("later in the text") << "Failed: Exception: x" << "Failed: Exception: x";
        // One prefix is removed and the rest is left as it is, even though it begins with the same
        // words.
        QTest::newRow("once only") << "Exception: Exception: x" << "Exception: x";
    }
    void exceptionPrefixOnlyAtTheStart()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(ApiErrors::forDisplay(message), shown);
    }
};

// The test class is declared in a .cpp file with Q_OBJECT, so its generated moc code is included
// below, after the full class definition.
TESSA_TEST_MAIN(TestHostileAnswers)
#include "test_hostile_answers.moc"
