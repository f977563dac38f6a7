// The checks shared by every business call, the account record and the
// update check, over real HTTP.

#include "backend_test_kit.h"
#include "test_main.h"

#include <QSet>
#include <QTest>

using namespace tessa::backend;
using namespace tessa::backend::testkit;

namespace {

const QString kUserData = QStringLiteral("/institute/get_user_data1");
const QString kAppUpdate = QStringLiteral("/institute/check_app_update");

}  // namespace

// Qt Test runs each private slot as a test, and a slot named X_data fills the table whose rows are
// then passed to X one at a time. Every test body builds its own Fixture, so accounts, tokens,
// server settings and clock position do not carry over from one row to the next, and rows can be
// added or reordered freely.
class BusinessCallsTest : public QObject {
    Q_OBJECT
private slots:
    void tokenExpiryEdge_data();
    void tokenExpiryEdge();
    void guard_data();
    void guard();
    void blockedAccount_data();
    void blockedAccount();
    void userDataRecord_data();
    void userDataRecord();
    void appUpdate_data();
    void appUpdate();
    void routing_data();
    void routing();
    void blockedScreen_data();
    void blockedScreen();
    void blockedScreenNeedsSession();
};

void BusinessCallsTest::tokenExpiryEdge_data()
{
    // The column name and type must match the QFETCH in tokenExpiryEdge; a mismatch shows up only
    // when the test runs, not when it compiles.
    QTest::addColumn<qint64>("elapsedMs");
    QTest::addColumn<int>("status");

    QTest::newRow("fresh") << qint64(0) << 200;
    // The token below is issued for 100 seconds, which is 100'000 ms on the clock. This row and
    // the next pin the edge: the expiry instant itself still counts as valid, and the first
    // refusal comes one millisecond later.
    QTest::newRow("at the expiry instant") << qint64(100'000) << 200;
    QTest::newRow("one millisecond later") << qint64(100'001) << 401;
    // The LL suffix keeps the product in 64 bits: 30 * 24 * 3600 * 1000 is 2,592,000,000, more
    // than a 32-bit int can hold.
    QTest::newRow("a month later") << qint64(30LL * 24 * 3600 * 1000) << 401;
}

void BusinessCallsTest::tokenExpiryEdge()
{
    QFETCH(qint64, elapsedMs);
    QFETCH(int, status);

    Fixture f;
    // QVERIFY2 returns from the test function on failure, so nothing below runs against a server
    // that did not start, and the log carries the start error.
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const qint64 id = f.addAccount(QStringLiteral("owner@gym.test"));
    // The lifetime is given in seconds while advance() takes milliseconds; the rows depend on that
    // factor of 1000.
    const QString token = f.backend->issueToken(id, 100);
    QVERIFY(!token.isEmpty());

    // The token has to be issued before the clock moves, because its lifetime counts from the
    // moment of issue. Moving the fixture's clock lets the month-long row run without waiting.
    f.advance(elapsedMs);
    const Answer answer = f.client->postForm(kUserData, {{"user_id", QString::number(id)}}, token);
    QCOMPARE(answer.status, status);
    QCOMPARE(answer.contentType, QByteArray("application/json; charset=utf-8"));
    // Comparing whole QJsonValues checks the type too: a missing key, the string "true" or the
    // number 1 would fail where toBool() might hide the difference.
    QCOMPARE(answer.json.value("success"), QJsonValue(status == 200));
    if (status == 401) {
        QCOMPARE(answer.json.value("tokenExpired"), QJsonValue(true));
        QVERIFY(answer.json.value("error").toString().contains(QLatin1String("expired")));
    }
}

void BusinessCallsTest::guard_data()
{
    // How the request is sent: "form", "json" or "query" carries user_id /
    // user_email; the token is the caller's own, another scheme, garbage,
    // expired or absent.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("carrier");
    QTest::addColumn<QString>("userId");     // "self", "other", or literal text; "" for none
    QTest::addColumn<QString>("userEmail");  // "self", "other" or ""
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("code");

    const QString form = QStringLiteral("form");
    QTest::newRow("no token") << kUserData << "none" << form << "self" << "" << 401 << "NO_TOKEN";
    QTest::newRow("unknown token") << kUserData << "garbage" << form << "self" << "" << 401 << "INVALID_TOKEN";
    // This row sends the caller's valid token under the Basic scheme. The expected code is
    // NO_TOKEN and not INVALID_TOKEN, so a header of another scheme counts as no token at all.
    QTest::newRow("not a bearer") << kUserData << "basic" << form << "self" << "" << 401 << "NO_TOKEN";
    QTest::newRow("expired token") << kUserData << "expired" << form << "self" << "" << 401 << "TOKEN_EXPIRED";
    QTest::newRow("another's user_id") << kUserData << "own" << form << "other" << "" << 403 << "FORBIDDEN";
    // The text must be refused as a whole. A parser that stopped at the first non-digit would read
    // it as 1, which could be a real account id.
    QTest::newRow("user_id not a number") << kUserData << "own" << form << "1 OR 1=1" << "" << 403 << "FORBIDDEN";
    // The user_id is the caller's own here and only the email is foreign, so a match on one field
    // must not excuse a mismatch on the other.
    QTest::newRow("another's user_email") << kUserData << "own" << form << "self" << "other" << 403 << "FORBIDDEN";
    // The same foreign id is sent through the query string here and through a JSON body in the
    // next row, so the ownership check has to cover each way a field can arrive, not just form
    // bodies.
    QTest::newRow("another's user_id in the query") << kUserData << "own" << "query" << "other" << "" << 403
                                                    << "FORBIDDEN";
    QTest::newRow("another's user_id in JSON") << kAppUpdate << "own" << "json" << "other" << "" << 403
                                               << "FORBIDDEN";
    QTest::newRow("own user_id") << kUserData << "own" << form << "self" << "self" << 200 << "";
    // With no user_id the account is taken from the token, and guard() confirms that the record
    // returned is the caller's own.
    QTest::newRow("no user_id") << kUserData << "own" << form << "" << "" << 200 << "";
    QTest::newRow("update check, no token") << kAppUpdate << "none" << "json" << "" << "" << 401 << "NO_TOKEN";
    QTest::newRow("update check, expired") << kAppUpdate << "expired" << "json" << "" << "" << 401
                                           << "TOKEN_EXPIRED";
    QTest::newRow("update check, own") << kAppUpdate << "own" << "json" << "self" << "" << 200 << "";
}

void BusinessCallsTest::guard()
{
    QFETCH(QString, path);
    QFETCH(QString, token);
    QFETCH(QString, carrier);
    QFETCH(QString, userId);
    QFETCH(QString, userEmail);
    QFETCH(int, status);
    QFETCH(QString, code);

    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const qint64 self = f.addAccount(QStringLiteral("self@gym.test"));
    const qint64 other = f.addAccount(QStringLiteral("other@gym.test"));
    QVERIFY(self > 0 && other > 0);
    const QString own = f.backend->issueToken(self, 3600);
    // Both tokens belong to the same account, and the "own" rows also require that issuing this
    // second token leaves the first one valid.
    const QString expired = f.backend->issueToken(self, 10);
    // 10,001 ms puts the 10-second token one millisecond past its end, while the 3600-second token
    // still has almost an hour left. One clock step therefore serves the "expired" and the "own"
    // rows alike.
    f.advance(10'001);

    // Anything other than "self" or "other" is sent literally, which is how "1 OR 1=1" gets
    // through. An empty string stays empty, and the field is then left out further down.
    const QString id = userId == QLatin1String("self")    ? QString::number(self)
                     : userId == QLatin1String("other") ? QString::number(other)
                                                        : userId;
    const QString email = userEmail == QLatin1String("self")    ? QStringLiteral("SELF@gym.test")
                        : userEmail == QLatin1String("other") ? QStringLiteral("other@gym.test")
                                                              : QString();

    // The leading slash is dropped so that the path resolves relative to the base URL; with the
    // slash it would replace any path the base URL already has.
    QNetworkRequest request(f.backend->baseUrl().resolved(QUrl(path.mid(1))));
    // The value "none" matches no branch, so the request goes out without an Authorization header.
    if (token == QLatin1String("own"))
        request.setRawHeader("Authorization", "Bearer " + own.toLatin1());
    else if (token == QLatin1String("expired"))
        request.setRawHeader("Authorization", "Bearer " + expired.toLatin1());
    else if (token == QLatin1String("garbage"))
        request.setRawHeader("Authorization", "Bearer 0123456789abcdef");
    else if (token == QLatin1String("basic"))
        request.setRawHeader("Authorization", "Basic " + own.toLatin1());

    QByteArray body;
    if (carrier == QLatin1String("json")) {
        QJsonObject object{{"platform", "windows"}, {"current_version", "6.0.0"}};
        // The foreign id is sent as a JSON number and the caller's own as a string of digits.
        // Between them the JSON rows require that a number is not overlooked by the ownership
        // check and that a string of digits is accepted.
        if (!id.isEmpty())
            object.insert("user_id", userId == QLatin1String("other") ? QJsonValue(other) : QJsonValue(id));
        if (!email.isEmpty())
            object.insert("user_email", email);
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        body = QJsonDocument(object).toJson();
    } else {
        QUrlQuery fields;
        // addQueryItem expects its value already percent-encoded, so it is encoded first: "1 OR
        // 1=1" becomes 1%20OR%201%3D1 and its equals sign cannot be taken for a separator.
        if (!id.isEmpty())
            fields.addQueryItem("user_id", QString::fromLatin1(QUrl::toPercentEncoding(id)));
        if (!email.isEmpty())
            fields.addQueryItem("user_email", QString::fromLatin1(QUrl::toPercentEncoding(email)));
        // For "query" the fields move into the URL and the body stays empty, though the request is
        // still a POST with the form content type.
        if (carrier == QLatin1String("query")) {
            QUrl url = request.url();
            url.setQuery(fields);
            request.setUrl(url);
        } else {
            body = fields.toString(QUrl::FullyEncoded).toLatin1();
        }
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    }

    const Answer answer = f.client->send(request, "POST", body);
    QCOMPARE(answer.status, status);
    QCOMPARE(answer.contentType, QByteArray("application/json; charset=utf-8"));
    QVERIFY(answer.isObject);
    QCOMPARE(answer.json.value("success"), QJsonValue(status == 200));
    if (status == 200) {
        // A 200 alone would not show whose record came back; the id ties the answer to the token's
        // account. The update check returns no record, so it is skipped here.
        if (path == kUserData)
            QCOMPARE(answer.json.value("id").toInteger(), self);
        return;
    }
    QCOMPARE(answer.json.value("code").toString(), code);
    QVERIFY(answer.json.value("error").isString());
    QVERIFY(!answer.json.value("error").toString().isEmpty());
    if (status == 403) {
        // The session itself is sound: the client must not treat this as a lost token.
        QCOMPARE(answer.json.value("tokenExpired"), QJsonValue(false));
    }
    // Only refusals reach this line. None of them may reveal the other account's address, not even
    // by echoing it back in the row where the caller sent it.
    QVERIFY(!answer.body.contains("other@gym.test"));
}

void BusinessCallsTest::blockedAccount_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("expected");

    // A blocked account may still read its own record, but the update check refuses it. The active
    // row shows that the 403 comes from the status and not from the request itself.
    QTest::newRow("blocked, own record") << "blocked" << kUserData << 200;
    // The spaces and capitals are deliberate: the update check must still recognise " Blocked " as
    // blocked, so the status has to be trimmed and compared without regard to case.
    QTest::newRow("blocked, capitals, own record") << " Blocked " << kUserData << 200;
    QTest::newRow("blocked, update check") << "blocked" << kAppUpdate << 403;
    QTest::newRow("blocked, capitals, update check") << " Blocked " << kAppUpdate << 403;
    QTest::newRow("active, update check") << "active" << kAppUpdate << 200;
}

void BusinessCallsTest::blockedAccount()
{
    QFETCH(QString, status);
    QFETCH(QString, path);
    QFETCH(int, expected);

    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const qint64 id = f.addAccount(QStringLiteral("owner@gym.test"));
    const QString token = f.backend->issueToken(id);
    // Blocked after signing in: the token stays, the business calls stop.
    QVERIFY(f.backend->setAccountStatus(id, status));

    const Answer answer = path == kUserData
        ? f.client->postForm(path, {{"user_id", QString::number(id)}}, token)
        : f.client->postJson(path, {{"platform", "windows"}, {"current_version", "6.0.0"}}, token);
    QCOMPARE(answer.status, expected);
    QCOMPARE(answer.json.value("success"), QJsonValue(expected == 200));
    // The record gives the status exactly as it was set, so " Blocked " comes back with its spaces
    // and capital. Normalising belongs to the blocked check, not to the stored or returned value.
    if (path == kUserData)
        QCOMPARE(answer.json.value("status").toString(), status);
    // These three fields let a client tell a block from a lost session: the code and the flag name
    // the block, while tokenExpired stays false because the token is still good.
    if (expected == 403) {
        QCOMPARE(answer.json.value("code"), QJsonValue("ACCOUNT_BLOCKED"));
        QCOMPARE(answer.json.value("blocked"), QJsonValue(true));
        QCOMPARE(answer.json.value("tokenExpired"), QJsonValue(false));
    }
}

void BusinessCallsTest::userDataRecord_data()
{
    QTest::addColumn<QString>("securityPassword");
    QTest::addColumn<int>("selectedTemplate");

    QTest::newRow("page password set") << "Pg-Secret-42" << 3;
    QTest::newRow("no page password") << "" << 1;
}

void BusinessCallsTest::userDataRecord()
{
    QFETCH(QString, securityPassword);
    QFETCH(int, selectedTemplate);

    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const qint64 id = f.addAccount(QStringLiteral("owner@library.test"), [&](NewAccount &a) {
        a.category = QStringLiteral("library");
        a.name = QStringLiteral("Kavya Menon");
        // The rupee sign is outside ASCII and Latin-1, so it shows that the text survives storage
        // and JSON encoding as Unicode.
        a.companyName = QStringLiteral("Reading Room \u20b9");
        a.companyImagePath = QStringLiteral("/uploads/logo-1.png");
        a.phoneNumber = QStringLiteral("9876543210");
        a.address = QStringLiteral("1 Main Road");
        a.pincode = QStringLiteral("560001");
        a.gstNumber = QStringLiteral("29ABCDE1234F1Z5");
        a.selectedTemplate = selectedTemplate;
        a.appUpdate = QStringLiteral("1");
        a.newUpdate = QStringLiteral("Version 6.1 is out");
        a.canViewProfitloss = QStringLiteral("1");
        a.securityPassword = securityPassword;
    });
    QVERIFY(id > 0);
    const QString token = f.backend->issueToken(id);

    const Answer answer = f.client->postForm(kUserData, {{"user_id", QString::number(id)}}, token);
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.contentType, QByteArray("application/json; charset=utf-8"));
    const QJsonObject &json = answer.json;

    // These fields must be JSON strings even when they look like numbers or flags: app_update is
    // set to "1" above and has to come back as text.
    const QSet<QString> texts{"name", "email", "company_name", "company_image_path", "phone_number", "status",
                              "address", "pincode", "gst_number", "app_update", "new_update",
                              "can_view_profitloss", "can_view_expense", "can_view_sales"};
    QSet<QString> expectedKeys = texts;
    // A new account has not given its consent yet: the answer says so.
    expectedKeys += QSet<QString>{"success", "id", "selected_template", "security_password", "consent"};
    // The sets must be equal, so an unexpected extra key fails the test just as a missing one
    // does. A field added to the record has to be added here as well.
    QCOMPARE(keySet(json), expectedKeys);
    QCOMPARE(json.value("consent"), QJsonValue(false));

    QCOMPARE(json.value("success"), QJsonValue(true));
    for (const QString &key : texts)
        QVERIFY2(json.value(key).isString(), qPrintable(key));
    // This looks at the raw body because QJsonValue has a single number type, and once parsed, 3
    // and 3.0 look the same.
    QVERIFY(rawInteger(answer.body, QStringLiteral("id")));
    QVERIFY(rawInteger(answer.body, QStringLiteral("selected_template")));
    QCOMPARE(json.value("id").toInteger(), id);
    QCOMPARE(json.value("selected_template").toInt(), selectedTemplate);
    // The answer says only whether a page password exists: true for "Pg-Secret-42", false for the
    // empty one.
    QCOMPARE(json.value("security_password"), QJsonValue(!securityPassword.isEmpty()));
    QCOMPARE(json.value("company_name"), QJsonValue(QStringLiteral("Reading Room \u20b9")));
    QCOMPARE(json.value("status"), QJsonValue("active"));
    // The callback above never sets this field, and the answer must carry it as an empty string,
    // not as null or a missing key.
    QCOMPARE(json.value("can_view_expense"), QJsonValue(""));

    // The check is skipped for an empty password because every byte array contains the empty
    // string, so the assertion would fail for a correct answer.
    if (!securityPassword.isEmpty())
        QVERIFY(!answer.body.contains(securityPassword.toUtf8()));
    // Encoded Argon2 hashes start with this tag, so the line catches a hash in the answer, where
    // the plain-text checks around it would see nothing.
    QVERIFY(!answer.body.contains("argon2"));
    QVERIFY(!answer.body.contains(kPassword.toUtf8()));
}

void BusinessCallsTest::appUpdate_data()
{
    QTest::addColumn<QString>("offered");
    QTest::addColumn<bool>("forced");
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("shouldUpdate");

    QTest::newRow("nothing offered") << "" << false << "6.0.0" << false;
    QTest::newRow("newer") << "6.1.0" << false << "6.0.0" << true;
    QTest::newRow("newer and required") << "6.1.0" << true << "6.0.0" << true;
    // The update is marked as required, yet the client already has that version, so both
    // should_update and force_update must be false.
    QTest::newRow("same") << "6.0.0" << true << "6.0.0" << false;
    // The offered version has two parts and the current one three, so the comparison must cope
    // with different lengths, and an older offer must not cause a downgrade.
    QTest::newRow("older") << "5.9" << false << "6.0.0" << false;
    // As text, "6.0.10" sorts before "6.0.9" because 1 comes before 9. Compared part by part as
    // numbers, 10 is greater than 9 and the update is offered.
    QTest::newRow("compared as numbers") << "6.0.10" << false << "6.0.9" << true;
}

void BusinessCallsTest::appUpdate()
{
    QFETCH(QString, offered);
    QFETCH(bool, forced);
    QFETCH(QString, current);
    QFETCH(bool, shouldUpdate);

    Fixture f([&](BackendConfig &c) {
        c.latestVersion = offered;
        c.forceUpdate = forced;
        c.updateUrl = QStringLiteral("https://downloads.tessarivolund.test/setup.exe");
        c.releaseNotes = QStringLiteral("Faster receipts.");
    });
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const qint64 id = f.addAccount(QStringLiteral("owner@gym.test"));

    const Answer answer = f.client->postJson(kAppUpdate, {{"platform", "windows"}, {"current_version", current}},
                                             f.backend->issueToken(id));
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.contentType, QByteArray("application/json; charset=utf-8"));
    const QJsonObject &json = answer.json;
    QCOMPARE(json.value("success"), QJsonValue(true));
    // The types are checked before the values and for every row, so a client can rely on all five
    // fields even when nothing is offered.
    for (const char *key : {"should_update", "force_update"})
        QVERIFY2(json.value(QLatin1String(key)).isBool(), key);
    for (const char *key : {"latest_version", "update_url", "release_notes"})
        QVERIFY2(json.value(QLatin1String(key)).isString(), key);

    QCOMPARE(json.value("should_update").toBool(), shouldUpdate);
    // The configured flag only counts when there is something to install: in the "same" row,
    // forced is true but the expected result is false && true, which is false.
    QCOMPARE(json.value("force_update").toBool(), shouldUpdate && forced);
    // When no update is due, the contents of the three text fields are left open; only their type
    // was fixed above.
    if (shouldUpdate) {
        QCOMPARE(json.value("latest_version").toString(), offered);
        QCOMPARE(json.value("update_url").toString(), QStringLiteral("https://downloads.tessarivolund.test/setup.exe"));
        QCOMPARE(json.value("release_notes").toString(), QStringLiteral("Faster receipts."));
    }
}

void BusinessCallsTest::routing_data()
{
    // The rows wrap the verb in QByteArray because the streamed type must match the column; a bare
    // "GET" literal would not.
    QTest::addColumn<QByteArray>("verb");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");

    QTest::newRow("health") << QByteArray("GET") << "/health" << 200;
    // The extra slash at the front must be tolerated, whereas the case-sensitive row below shows
    // that letter case is not.
    QTest::newRow("doubled slash") << QByteArray("GET") << "//mobile/captcha.php" << 200;
    QTest::newRow("unknown path") << QByteArray("GET") << "/institute/nothing_here" << 404;
    QTest::newRow("path is case-sensitive") << QByteArray("GET") << "/Mobile/Captcha.php" << 404;
    // A known path called with the wrong verb answers 405, which keeps it distinct from the 404
    // for a path that does not exist.
    QTest::newRow("login by GET") << QByteArray("GET") << "/mobile/login.php" << 405;
    QTest::newRow("captcha by POST") << QByteArray("POST") << "/mobile/captcha.php" << 405;
}

void BusinessCallsTest::routing()
{
    QFETCH(QByteArray, verb);
    QFETCH(QString, path);
    QFETCH(int, status);

    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    QUrl url = f.backend->baseUrl();
    // setPath replaces the path literally and keeps the doubled slash. Resolving
    // "//mobile/captcha.php" as a relative URL would instead read "mobile" as a host name.
    url.setPath(path);
    const Answer answer = f.client->send(QNetworkRequest(url), verb);
    QCOMPARE(answer.status, status);
    // Routing errors must use the same JSON form as ordinary answers, so this and the success
    // check also hold for 404 and 405.
    QCOMPARE(answer.contentType, QByteArray("application/json; charset=utf-8"));
    QCOMPARE(answer.json.value("success"), QJsonValue(status == 200));
}

void BusinessCallsTest::blockedScreen_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("withReason");
    QTest::addColumn<QString>("userId");  // "self", "other" or "" (none sent)
    QTest::addColumn<int>("httpStatus");

    QTest::newRow("blocked, with reason") << "blocked" << true << "self" << 200;
    // As with the account record, leaving out user_id means the account behind the token.
    QTest::newRow("blocked, no user_id") << "blocked" << true << "" << 200;
    QTest::newRow("blocked, no reason recorded") << "blocked" << false << "self" << 200;
    // A lifted block: the old reason is not shown.
    QTest::newRow("active again") << "active" << true << "self" << 200;
    QTest::newRow("another's user_id") << "blocked" << true << "other" << 403;
}

void BusinessCallsTest::blockedScreen()
{
    QFETCH(QString, status);
    QFETCH(bool, withReason);
    QFETCH(QString, userId);
    QFETCH(int, httpStatus);

    Fixture f([](BackendConfig &c) { c.supportEmail = QStringLiteral("help@tessarivolund.test"); });
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const qint64 id = f.addAccount(QStringLiteral("owner@gym.test"), [](NewAccount &a) {
        a.name = QStringLiteral("Rohan Mehta");
        a.companyName = QStringLiteral("Iron Pulse Fitness");
        a.phoneNumber = QStringLiteral("9876501234");
    });
    const qint64 other = f.addAccount(QStringLiteral("other@gym.test"));
    const QString token = f.backend->issueToken(id);
    QVERIFY(f.backend->setAccountStatus(id, status));
    // The byte 0x89 cannot stand alone in UTF-8, so these images cannot travel as plain JSON text
    // and have to survive the base64 round trip below. Their differing endings show whether two
    // images were swapped.
    const QByteArray first("\x89PNG first");
    const QByteArray third("\x89PNG third");
    // The middle image is empty on purpose. The answer must leave image2 as an empty string and
    // keep the third image in image3, not move it up into the gap.
    if (withReason)
        QVERIFY(f.backend->setBlockReason(id, QStringLiteral("Unpaid subscription"),
                                          QStringLiteral("Three invoices are overdue."), {first, {}, third}));

    QList<QPair<QString, QString>> form;
    if (!userId.isEmpty())
        form.append({"user_id", QString::number(userId == QLatin1String("self") ? id : other)});
    const Answer answer = f.client->postForm(QStringLiteral("/institute/blocked_screen"), form, token);
    QCOMPARE(answer.status, httpStatus);
    QCOMPARE(answer.contentType, QByteArray("application/json; charset=utf-8"));
    // The refused request comes from an account that does have a recorded reason, so the body
    // check makes sure that the refusal does not leak it.
    if (httpStatus != 200) {
        QCOMPARE(answer.json.value("success"), QJsonValue(false));
        QVERIFY(!answer.body.contains("Unpaid"));
        return;
    }

    const QJsonObject &json = answer.json;
    // The "reason" key is present in every successful answer; when there is nothing to show its
    // value is null and the key is not dropped.
    QCOMPARE(keySet(json), (QSet<QString>{"success", "blocked", "support_email", "user", "reason"}));
    QCOMPARE(json.value("success"), QJsonValue(true));
    QCOMPARE(json.value("blocked"), QJsonValue(status == QLatin1String("blocked")));
    QCOMPARE(json.value("support_email"), QJsonValue("help@tessarivolund.test"));
    const QJsonObject user = json.value("user").toObject();
    QCOMPARE(user.value("name"), QJsonValue("Rohan Mehta"));
    QCOMPARE(user.value("email"), QJsonValue("owner@gym.test"));
    QCOMPARE(user.value("company_name"), QJsonValue("Iron Pulse Fitness"));
    QCOMPARE(user.value("phone_number"), QJsonValue("9876501234"));

    // Two cases share this branch: a block with no recorded reason, and an active account whose
    // earlier reason is still recorded. Both must give null.
    if (!withReason || status != QLatin1String("blocked")) {
        QVERIFY(json.value("reason").isNull());
        return;
    }
    const QJsonObject reason = json.value("reason").toObject();
    QCOMPARE(keySet(reason),
             (QSet<QString>{"title", "description", "blocked_at", "image1", "image2", "image3"}));
    QCOMPARE(reason.value("title"), QJsonValue("Unpaid subscription"));
    QCOMPARE(reason.value("description"), QJsonValue("Three invoices are overdue."));
    const QDateTime blockedAt = QDateTime::fromString(reason.value("blocked_at").toString(), Qt::ISODate);
    QVERIFY2(blockedAt.isValid(), qPrintable(reason.value("blocked_at").toString()));
    // The clock is not advanced in this test, so the moment of the block equals the current
    // fixture time to the millisecond. The text also has to state its offset from UTC, since a
    // time without one is parsed as local time and would be off in other zones.
    QCOMPARE(blockedAt.toMSecsSinceEpoch(), *f.now);
    QCOMPARE(QByteArray::fromBase64(reason.value("image1").toString().toLatin1()), first);
    QCOMPARE(reason.value("image2"), QJsonValue(""));
    QCOMPARE(QByteArray::fromBase64(reason.value("image3").toString().toLatin1()), third);
}

// The account exists, is blocked and is named by its correct user_id, but no token is sent. The id
// alone must not open the screen, even though blocked accounts are the ones meant to see it.
void BusinessCallsTest::blockedScreenNeedsSession()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const qint64 id = f.addAccount(QStringLiteral("owner@gym.test"));
    QVERIFY(f.backend->setAccountStatus(id, QStringLiteral("blocked")));
    const Answer answer = f.client->postForm(QStringLiteral("/institute/blocked_screen"),
                                             {{"user_id", QString::number(id)}});
    QCOMPARE(answer.status, 401);
    QCOMPARE(answer.json.value("success"), QJsonValue(false));
}

// The class is defined in a source file and uses Q_OBJECT, so the generated .moc file has to be
// included after it; without that include the program would not link.
TESSA_TEST_CLASS(BusinessCallsTest, Gui, tessa::backend::testkit::prepareProcess)
#include "test_business_calls.moc"
