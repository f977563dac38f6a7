// The stand-in against an outsider: sessions that end, bodies bounded by
// their route before they are read, connections that stall, and sign-in
// answers that tell nobody which addresses have accounts.

#include "backend_test_kit.h"
#include "store/database.h"
#include "test_main.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QSqlQuery>
#include <QTcpSocket>
#include <QTest>
#include <QUrlQuery>

using namespace tessa::backend;
using namespace tessa::backend::testkit;

namespace {

const QString kLimitsUserData = QStringLiteral("/institute/get_user_data1");
const QString kReset = QStringLiteral("/mobile/forgot-password_mobile1");

// A login sent from another loopback address.
QJsonObject loginFrom(Fixture &f, const QHostAddress &from, const QString &email, const QString &password)
{
    const QByteArray body = QJsonDocument(QJsonObject{{"email", email}, {"password", password}, {"captcha_id", f.client->captchaId()},
                                                      {"captcha_answer", kCaptchaAnswer}, {"age_confirmed", true}})
                                .toJson(QJsonDocument::Compact);
    return postFrom(f, from, QStringLiteral("/mobile/login.php"), "application/json", body).second;
}

// A password-reset step sent from another loopback address.
std::pair<int, QJsonObject> resetFrom(Fixture &f, const QHostAddress &from, const QList<QPair<QString, QString>> &fields)
{
    QUrlQuery form;
    form.setQueryItems(fields);
    return postFrom(f, from, kReset, "application/x-www-form-urlencoded", form.toString(QUrl::FullyEncoded).toLatin1());
}

QString wrongCodeFor(const QString &code)
{
    return code == QLatin1String("000000") ? QStringLiteral("111111") : QStringLiteral("000000");
}

}  // namespace

class StandInLimitsTest : public QObject {
    Q_OBJECT
private slots:
    void oldTokenFailsAfterPasswordReset();
    void tokensEndAfterAWeek();
    void blockedAccountWritesNothing();
    void bodyOverTheRoutesLimitRefusedBeforeItIsRead_data();
    void bodyOverTheRoutesLimitRefusedBeforeItIsRead();
    void halfSentRequestIsClosed();
    void connectionCloseIsHonoured();
    void loginAnswersAlikeForKnownAndUnknownAddresses();
    void lockOutsGrowAndStayWithTheirClient();
    void wrongResetCodesLockOutTheirClientOnly();
    void addressLookupsAreRateLimited();
    void readCallsWriteNothing();
    void filesAreTheOwnersOnlyAndPicturesWrittenAgain();
};

void StandInLimitsTest::oldTokenFailsAfterPasswordReset()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner owner = addOwner(f, QStringLiteral("owner@gym.test"));
    const QString second = f.backend->issueToken(owner.id, 3600); // another device
    QCOMPARE(f.client->postForm(kLimitsUserData, {{"user_id", QString::number(owner.id)}}, owner.token).status, 200);

    f.client->postForm(kReset, {{"email", owner.email}, {"action", "send_otp"}});
    const Answer verified = f.client->postForm(
        kReset, {{"email", owner.email}, {"otp", f.backend->lastCodeSentTo(owner.email)}, {"action", "verify_otp"}});
    const QString token = verified.json.value("token").toString();
    QVERIFY(!token.isEmpty());
    const Answer reset = f.client->postForm(
        kReset, {{"email", owner.email}, {"token", token}, {"new_password", "brand-new-secret-1"}, {"action", "reset_password"}});
    QCOMPARE(reset.json.value("status"), QJsonValue("success"));

    for (const QString &old : {owner.token, second}) {
        const Answer after = f.client->postForm(kLimitsUserData, {{"user_id", QString::number(owner.id)}}, old);
        QCOMPARE(after.status, 401);
    }
    // The new password signs in afresh.
    QCOMPARE(f.client->loginFresh(owner.email, QStringLiteral("brand-new-secret-1")).json.value("success"), QJsonValue(true));
}

void StandInLimitsTest::tokensEndAfterAWeek()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const qint64 id = f.addAccount(QStringLiteral("owner@gym.test"));
    const Answer login = f.client->loginFresh(QStringLiteral("owner@gym.test"), kPassword);
    const QString token = login.json.value("token").toString();
    QVERIFY(!token.isEmpty());
    QVERIFY(login.json.value("expiresIn").toInteger() <= 7 * 24 * 3600);
    f.advance(login.json.value("expiresIn").toInteger() * 1000 - 1000);
    QCOMPARE(f.client->postForm(kLimitsUserData, {{"user_id", QString::number(id)}}, token).status, 200);
    f.advance(2000);
    QCOMPARE(f.client->postForm(kLimitsUserData, {{"user_id", QString::number(id)}}, token).status, 401);
}

void StandInLimitsTest::blockedAccountWritesNothing()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner owner = addOwner(f, QStringLiteral("owner@gym.test"));
    QVERIFY(f.backend->setAccountStatus(owner.id, QStringLiteral("blocked")));
    const QString id = QString::number(owner.id);
    const Answer consent = f.client->postForm(
        kLimitsUserData, {{"user_id", id}, {"action", "save_consent"}, {"consent_terms", "1"}, {"consent_privacy", "1"}}, owner.token);
    QCOMPARE(consent.status, 403);
    QCOMPARE(consent.json.value("code"), QJsonValue("ACCOUNT_BLOCKED"));
    // Reading its own record still works, and shows no consent saved.
    const Answer record = f.client->postForm(kLimitsUserData, {{"user_id", id}}, owner.token);
    QCOMPARE(record.status, 200);
    QVERIFY(!record.json.value("consent").toBool());
}

void StandInLimitsTest::bodyOverTheRoutesLimitRefusedBeforeItIsRead_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<bool>("withToken");
    QTest::addColumn<qint64>("length");
    QTest::addColumn<int>("status");
    QTest::newRow("logo, 300 MB, signed in") << QByteArray("/institute/upload_company_image_mobile1") << true << 300LL * 1024 * 1024 << 413;
    QTest::newRow("logo, 300 MB, no token") << QByteArray("/institute/upload_company_image_mobile1") << false << 300LL * 1024 * 1024 << 413;
    QTest::newRow("logo, 4 MB, no token") << QByteArray("/institute/upload_company_image_mobile1") << false << 4LL * 1024 * 1024 << 401;
    QTest::newRow("login, 2 MB") << QByteArray("/mobile/login.php") << false << 2LL * 1024 * 1024 << 413;
    QTest::newRow("unknown path, 2 MB") << QByteArray("/nowhere") << false << 2LL * 1024 * 1024 << 413;
}

void StandInLimitsTest::bodyOverTheRoutesLimitRefusedBeforeItIsRead()
{
    QFETCH(QByteArray, target);
    QFETCH(bool, withToken);
    QFETCH(qint64, length);
    QFETCH(int, status);
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner owner = addOwner(f, QStringLiteral("owner@gym.test"));
    RawConnection c(f.backend->baseUrl());
    QByteArray head = "POST " + target + " HTTP/1.1\r\nHost: stand-in\r\nContent-Type: multipart/form-data; boundary=b\r\n";
    if (withToken)
        head += "Authorization: Bearer " + owner.token.toLatin1() + "\r\n";
    c.send(head + "Content-Length: " + QByteArray::number(length) + "\r\n\r\n" + QByteArray(1024, 'x'));
    // Answered on the head alone: almost none of the body was sent.
    if (status == 413) {
        // Over the limit: closed at once, the body never read.
        QVERIFY(c.waitForClose());
    } else {
        // Within it: the rest of the body is taken (and dropped) before the close,
        // so a client still sending does not lose the answer to a reset.
        QVERIFY(c.waitForAnswers(1));
        QVERIFY(!c.closed);
        c.send(QByteArray(length - 1024, 'x'));
        QVERIFY(c.waitForClose());
    }
    QCOMPARE(c.firstStatus(), status);
    QCOMPARE(c.received.count("HTTP/1.1 "), 1);
    QVERIFY(c.received.contains("Connection: close"));
}

void StandInLimitsTest::halfSentRequestIsClosed()
{
    Fixture f([](BackendConfig &c) {
        c.http.requestTimeoutMs = 300;
        c.http.idleTimeoutMs = 300;
    });
    QVERIFY2(f.started(), qPrintable(f.startError()));
    // A head that never ends, a body that never comes, and nothing at all.
    RawConnection head(f.backend->baseUrl());
    head.send("GET /mobile/captcha.php HTTP/1.1\r\nHost: stand-in\r\nX-Slow: ");
    RawConnection body(f.backend->baseUrl());
    body.send("POST /mobile/login.php HTTP/1.1\r\nHost: stand-in\r\nContent-Type: application/json\r\nContent-Length: 100\r\n\r\n{\"em");
    RawConnection silent(f.backend->baseUrl());
    QVERIFY(head.waitForClose());
    QVERIFY(body.waitForClose());
    QVERIFY(silent.waitForClose());
    QCOMPARE(head.firstStatus(), 408);
    QCOMPARE(body.firstStatus(), 408);
    QVERIFY(silent.received.isEmpty());

    // After a complete answer, a kept-alive connection that says nothing more is closed too.
    RawConnection idle(f.backend->baseUrl());
    idle.send("GET /mobile/captcha.php HTTP/1.1\r\nHost: stand-in\r\n\r\n");
    QVERIFY(idle.waitForAnswers(1));
    QCOMPARE(idle.firstStatus(), 200);
    QVERIFY(idle.waitForClose());
}

void StandInLimitsTest::connectionCloseIsHonoured()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    // Kept alive: two requests in one write, two answers, the connection stays.
    RawConnection alive(f.backend->baseUrl());
    const QByteArray get = "GET /mobile/captcha.php HTTP/1.1\r\nHost: stand-in\r\n\r\n";
    alive.send(get + get);
    QVERIFY(alive.waitForAnswers(2));
    QVERIFY(!alive.closed);
    // Asked to close: one answer, then the server closes.
    RawConnection closing(f.backend->baseUrl());
    closing.send("GET /mobile/captcha.php HTTP/1.1\r\nHost: stand-in\r\nConnection: close\r\n\r\n" + get);
    QVERIFY(closing.waitForClose());
    QCOMPARE(closing.firstStatus(), 200);
    QCOMPARE(closing.received.count("HTTP/1.1 "), 1);
    QVERIFY(closing.received.contains("Connection: close"));
}

void StandInLimitsTest::loginAnswersAlikeForKnownAndUnknownAddresses()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    f.addAccount(QStringLiteral("owner@gym.test"));
    const Answer known = f.client->loginFresh(QStringLiteral("owner@gym.test"), QStringLiteral("not-the-password-1"));
    const Answer unknown = f.client->loginFresh(QStringLiteral("nobody@gym.test"), QStringLiteral("not-the-password-1"));
    QCOMPARE(known.status, unknown.status);
    QCOMPARE(unknown.json, known.json);
    QCOMPARE(unknown.json.value("success"), QJsonValue(false));
    // Locked alike after as many failures.
    Answer lastKnown, lastUnknown;
    for (int i = 0; i < 4; ++i) {
        lastKnown = f.client->loginFresh(QStringLiteral("owner@gym.test"), QStringLiteral("not-the-password-1"));
        lastUnknown = f.client->loginFresh(QStringLiteral("nobody@gym.test"), QStringLiteral("not-the-password-1"));
    }
    QCOMPARE(lastUnknown.json, lastKnown.json);
    QCOMPARE(lastKnown.json.value("locked"), QJsonValue(true));
}

void StandInLimitsTest::lockOutsGrowAndStayWithTheirClient()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    f.addAccount(QStringLiteral("owner@gym.test"));
    const auto failFiveTimes = [&f] {
        Answer last;
        for (int i = 0; i < 5; ++i)
            last = f.client->loginFresh(QStringLiteral("owner@gym.test"), QStringLiteral("guessing-123"));
        return last;
    };
    const Answer first = failFiveTimes();
    QCOMPARE(first.json.value("locked"), QJsonValue(true));
    QCOMPARE(first.json.value("retry_after").toInt(), 600);
    // The owner on another client is not locked out by the attacker's tries.
    const QJsonObject owner = loginFrom(f, QHostAddress(QStringLiteral("127.0.0.2")), QStringLiteral("owner@gym.test"), kPassword);
    QCOMPARE(owner.value("success"), QJsonValue(true));
    // The next lock of the same client and address lasts twice as long.
    f.advance(600'000);
    const Answer second = failFiveTimes();
    QCOMPARE(second.json.value("locked"), QJsonValue(true));
    QCOMPARE(second.json.value("retry_after").toInt(), 1200);
    // A day without failures forgets the locks.
    f.advance(24LL * 3600 * 1000);
    QCOMPARE(failFiveTimes().json.value("retry_after").toInt(), 600);
}

void StandInLimitsTest::wrongResetCodesLockOutTheirClientOnly()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const QString email = QStringLiteral("owner@gym.test");
    f.addAccount(email);
    const BackendConfig &config = f.backend->config();
    const QHostAddress stranger(QStringLiteral("127.0.0.2"));
    const auto ownerSends = [&] {
        return f.client->postForm(kReset, {{"email", email}, {"action", "send_otp"}}).json.value("status").toString();
    };
    const auto strangerGuesses = [&](const QString &code) {
        std::pair<int, QJsonObject> last;
        for (int i = 0; i < config.resetCodeMaxFailures; ++i)
            last = resetFrom(f, stranger, {{"email", email}, {"action", "verify_otp"}, {"otp", wrongCodeFor(code)}});
        return last;
    };

    QCOMPARE(ownerSends(), QStringLiteral("success"));
    const auto [status, locked] = strangerGuesses(f.backend->lastCodeSentTo(email));
    QCOMPARE(status, 429);
    QCOMPARE(locked.value("locked"), QJsonValue(true));
    QCOMPARE(locked.value("remaining_time").toInt(), int(config.resetLockSeconds));
    // Locked out of that address: no check, even of a right code, and no new code.
    f.advance(config.codeResendCooldownSeconds * 1000);
    QCOMPARE(resetFrom(f, stranger, {{"email", email}, {"action", "send_otp"}}).second.value("cooldown_type"),
             QJsonValue("long"));

    // The owner is not: the guessed code is gone, a new one comes at once and works.
    QCOMPARE(ownerSends(), QStringLiteral("success"));
    const Answer passed = f.client->postForm(
        kReset, {{"email", email}, {"action", "verify_otp"}, {"otp", f.backend->lastCodeSentTo(email)}});
    QCOMPARE(passed.json.value("status"), QJsonValue("success"));
    QVERIFY(!passed.json.value("token").toString().isEmpty());
    QCOMPARE(resetFrom(f, stranger, {{"email", email}, {"action", "verify_otp"}, {"otp", "123456"}}).second.value("locked"),
             QJsonValue(true));

    // The stranger's next lock on the address lasts twice as long.
    f.advance(config.resetLockSeconds * 1000);
    QCOMPARE(resetFrom(f, stranger, {{"email", email}, {"action", "send_otp"}}).second.value("status"), QJsonValue("success"));
    const auto [again, second] = strangerGuesses(f.backend->lastCodeSentTo(email));
    QCOMPARE(again, 429);
    QCOMPARE(second.value("remaining_time").toInt(), 2 * int(config.resetLockSeconds));
}

void StandInLimitsTest::addressLookupsAreRateLimited()
{
    Fixture f([](BackendConfig &c) { c.lookupRateLimit = {5, 60}; });
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const QString path = QStringLiteral("/mobile/register_mobile/check_email?email=a%1%40gym.test");
    for (int i = 0; i < 5; ++i)
        QCOMPARE(f.client->get(path.arg(i)).status, 200);
    const Answer refused = f.client->get(path.arg(9));
    QCOMPARE(refused.status, 429);
    QVERIFY(refused.retryAfter.toInt() > 0);
    f.advance(61'000);
    QCOMPARE(f.client->get(path.arg(10)).status, 200);
}

void StandInLimitsTest::readCallsWriteNothing()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner owner = addOwner(f, QStringLiteral("owner@gym.test"));
    const auto changes = [&f] {
        QSqlQuery q(f.backend->database().handle());
        return q.exec(QStringLiteral("SELECT total_changes()")) && q.next() ? q.value(0).toLongLong() : -1;
    };
    const qint64 before = changes();
    QVERIFY(before >= 0);
    const QString id = QString::number(owner.id);
    for (const QString &path : {QStringLiteral("/institute/get_members1"), kLimitsUserData, QStringLiteral("/institute/get_unread_count1")})
        QCOMPARE(f.client->postForm(path, {{"user_id", id}}, owner.token).status, 200);
    QCOMPARE(changes(), before);
}

void StandInLimitsTest::filesAreTheOwnersOnlyAndPicturesWrittenAgain()
{
    QTemporaryDir data;
    const QString store = data.filePath(QStringLiteral("store"));
    Fixture f([&](BackendConfig &c) {
        c.databasePath = store + QStringLiteral("/stand-in.sqlite");
        c.outboxDir = data.filePath(QStringLiteral("outbox"));
        c.uploadsDir = data.filePath(QStringLiteral("uploads"));
    });
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner owner = addOwner(f, QStringLiteral("owner@gym.test"));
    f.client->postForm(kReset, {{"email", owner.email}, {"action", "send_otp"}}); // a mail in the outbox

    // A real picture with a script after its end: only the picture is kept.
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const QByteArray script("<?php system($_GET['c']); ?>");
    const Answer uploaded = f.client->postMultipart(QStringLiteral("/institute/upload_company_image_mobile1"),
                                                    {{"user_id", QString::number(owner.id)}}, QStringLiteral("company_image"),
                                                    QStringLiteral("logo.png"), "image/png", png + script, owner.token);
    QCOMPARE(uploaded.status, 200);

    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                        | QFileDevice::WriteOther | QFileDevice::ExeOther;
    int files = 0;
    for (const QString &folder : {store, data.filePath(QStringLiteral("outbox")), data.filePath(QStringLiteral("uploads/company_images"))}) {
        QVERIFY2(QFileInfo(folder).isDir(), qPrintable(folder));
        QCOMPARE(QFile::permissions(folder) & others, QFileDevice::Permissions());
        for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files)) {
            ++files;
            QVERIFY2((file.permissions() & others) == QFileDevice::Permissions(), qPrintable(file.filePath()));
            if (file.suffix() == QLatin1String("png")) {
                QFile kept(file.filePath());
                QVERIFY(kept.open(QIODevice::ReadOnly));
                const QByteArray bytes = kept.readAll();
                QVERIFY(!bytes.contains(script));
                QCOMPARE(QImage::fromData(bytes).size(), image.size());
            }
        }
    }
    QVERIFY(files >= 3); // the database, a mail, the logo
}

TESSA_TEST_CLASS(StandInLimitsTest, Gui, tessa::backend::testkit::prepareProcess)
#include "test_stand_in_limits.moc"
