// Logout on the stand-in: the call ends the session of the token it comes
// with, and only that one.

#include "backend_test_kit.h"
#include "test_main.h"

#include <QTest>

using namespace tessa::backend;
using namespace tessa::backend::testkit;

// Logs an account out through the HTTP client and uses the account record call to see which tokens
// still work. Each test starts its own Fixture, and addOwner supplies the account with its first
// token. The data rows vary the account's status, and a second token for the same account shows
// what a logout leaves alone. A logout sent without a token must end nothing.
class SessionEndTest : public QObject {
    Q_OBJECT
private slots:
    void logoutEndsItsOwnSessionOnly_data();
    void logoutEndsItsOwnSessionOnly();
    void logoutWithoutToken();
};

namespace {

const QString kLogout = QStringLiteral("/mobile/logout.php");
const QString kRecordCall = QStringLiteral("/institute/get_user_data1");

}  // namespace

void SessionEndTest::logoutEndsItsOwnSessionOnly_data()
{
    QTest::addColumn<QString>("status");
    QTest::newRow("active account") << QStringLiteral("active");
    QTest::newRow("blocked account") << QStringLiteral("blocked");
}

void SessionEndTest::logoutEndsItsOwnSessionOnly()
{
    QFETCH(QString, status);
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner owner = addOwner(f, QStringLiteral("owner@gym.test"));
    // The status changes after addOwner has given the token, so the blocked row also shows that
    // the status alone stops neither the record call nor the logout.
    QVERIFY(f.backend->setAccountStatus(owner.id, status));
    const QString other = f.backend->issueToken(owner.id, 3600); // the same account on another machine
    const QList<QPair<QString, QString>> own{{"user_id", QString::number(owner.id)}};
    // Asked before the logout, so the 401 further down is the logout's doing and not a token that
    // had failed all along.
    QCOMPARE(f.client->postForm(kRecordCall, own, owner.token).status, 200);

    const Answer out = f.client->postJson(kLogout, {}, owner.token);
    QCOMPARE(out.status, 200);
    QCOMPARE(out.json.value("success"), QJsonValue(true));
    const Answer after = f.client->postForm(kRecordCall, own, owner.token);
    QCOMPARE(after.status, 401);
    QCOMPARE(after.json.value("code"), QJsonValue("INVALID_TOKEN"));
    QCOMPARE(f.client->postForm(kRecordCall, own, other).status, 200);

    // Again with the ended token: answered alike, nothing else ends.
    QCOMPARE(f.client->postJson(kLogout, {}, owner.token).status, 200);
    QCOMPARE(f.client->postForm(kRecordCall, own, other).status, 200);
}

void SessionEndTest::logoutWithoutToken()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner owner = addOwner(f, QStringLiteral("owner@gym.test"));
    const Answer out = f.client->postJson(kLogout, {});
    QCOMPARE(out.status, 401);
    QCOMPARE(out.json.value("code"), QJsonValue("NO_TOKEN"));
    // The owner's token was not sent with that logout, so it still opens the record.
    QCOMPARE(f.client->postForm(kRecordCall, {{"user_id", QString::number(owner.id)}}, owner.token).status, 200);
}

TESSA_TEST_CLASS(SessionEndTest, Gui, tessa::backend::testkit::prepareProcess)
#include "test_session_end.moc"
