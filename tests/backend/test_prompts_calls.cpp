// The update check's installer (address and checksum) and the special offers.

#include "backend_test_kit.h"
#include "test_main.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QTest>

using namespace tessa::backend;
using namespace tessa::backend::testkit;

namespace {
// Checks two calls of a backend over HTTP: the answer to an app's version check and the list of
// special offers. Each test sets up its own Fixture with a changed configuration, adds an account
// and sends that account's token. The update tests compare the installer's address and checksum
// with the served file or the configured values; the offer tests count the offers returned and
// look inside the demo pictures.
const QString kCheck = QStringLiteral("/institute/check_app_update");
const QString kOffers = QStringLiteral("/institute/special_offer");
} // namespace

class PromptsCallsTest : public QObject {
    Q_OBJECT
private slots:
    void installerChecksumMatchesServedFile();
    void configuredInstallerKeepsItsChecksum();
    void offersCurrentToday();
    void demoOffersCarryPoster();
};

void PromptsCallsTest::installerChecksumMatchesServedFile()
{
    Fixture f([](BackendConfig &c) { c.latestVersion = QStringLiteral("6.1.0"); });
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const qint64 id = f.addAccount(QStringLiteral("owner@gym.test"));
    const Answer check = f.client->postJson(kCheck, {{"platform", "windows"}, {"current_version", "6.0.0"}}, f.backend->issueToken(id));
    QCOMPARE(check.status, 200);
    QVERIFY(check.json.value("should_update").toBool());
    const QUrl url(check.json.value("update_url").toString());
    QCOMPARE(url.host(), QStringLiteral("127.0.0.1"));
    QCOMPARE(url.port(), int(f.backend->port()));
    // Only the path goes to the client, so the host and port in the address had to be compared
    // separately above.
    const Answer file = f.client->get(url.path());
    QCOMPARE(file.status, 200);
    // An empty file would match its own checksum too; the size makes sure that something real was
    // served.
    QVERIFY(file.body.size() > 1000);
    // toHex() writes lower-case digits and the comparison minds case, so the backend must send the
    // 64 digits in lower case.
    QCOMPARE(check.json.value("update_sha256").toString(),
             QString::fromLatin1(QCryptographicHash::hash(file.body, QCryptographicHash::Sha256).toHex()));
}

void PromptsCallsTest::configuredInstallerKeepsItsChecksum()
{
    Fixture f([](BackendConfig &c) {
        c.latestVersion = QStringLiteral("6.1.0");
        c.updateUrl = QStringLiteral("https://downloads.tessarivolund.test/setup.exe");
        // Far too short for a SHA-256 sum in hex, which has 64 digits: when it comes back, it was
        // passed through from the configuration and not computed.
        c.updateSha256 = QStringLiteral("ab12");
    });
    QVERIFY(f.started());
    const qint64 id = f.addAccount(QStringLiteral("owner@gym.test"));
    Answer check = f.client->postJson(kCheck, {{"platform", "windows"}, {"current_version", "6.0.0"}}, f.backend->issueToken(id));
    QCOMPARE(check.json.value("update_url").toString(), QStringLiteral("https://downloads.tessarivolund.test/setup.exe"));
    QCOMPARE(check.json.value("update_sha256").toString(), QStringLiteral("ab12"));
    // Up to date: no address and no checksum.
    check = f.client->postJson(kCheck, {{"platform", "windows"}, {"current_version", "6.1.0"}}, f.backend->issueToken(id));
    // toString() gives an empty string for a missing key and for null as well, so the test leaves
    // open how the absence is sent.
    QCOMPARE(check.json.value("update_url").toString(), QString());
    QCOMPARE(check.json.value("update_sha256").toString(), QString());
}

void PromptsCallsTest::offersCurrentToday()
{
    Fixture f([](BackendConfig &c) {
        // The first offer has no dates and counts as current; the second ended in 2000 and the
        // third starts in 2999. The expected single offer therefore does not hang on the day the
        // test runs.
        c.specialOffers = QJsonArray{
            QJsonObject{{"id", 1}, {"title", "Open"}, {"offer_code", "OPEN"}},
            QJsonObject{{"id", 2}, {"title", "Ended"}, {"valid_until", "2000-01-01"}},
            QJsonObject{{"id", 3}, {"title", "Later"}, {"valid_from", "2999-01-01"}},
        };
    });
    QVERIFY(f.started());
    const qint64 id = f.addAccount(QStringLiteral("owner@gym.test"));
    QCOMPARE(f.client->postJson(kOffers, {}).status, 401);
    const Answer answer = f.client->postJson(kOffers, {}, f.backend->issueToken(id));
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.json.value("success"), QJsonValue(true));
    const QJsonArray offers = answer.json.value("offers").toArray();
    QCOMPARE(offers.size(), 1);
    QCOMPARE(offers[0].toObject().value("title").toString(), QStringLiteral("Open"));
}

void PromptsCallsTest::demoOffersCarryPoster()
{
    Fixture f([](BackendConfig &c) { c.demoOffers = true; });
    QVERIFY(f.started());
    const qint64 id = f.addAccount(QStringLiteral("owner@gym.test"));
    const Answer answer = f.client->postJson(kOffers, {}, f.backend->issueToken(id));
    const QJsonArray offers = answer.json.value("offers").toArray();
    QCOMPARE(offers.size(), 3);
    bool poster = false;
    for (const QJsonValue &o : offers) {
        const QString image = o.toObject().value("offer_image").toString();
        if (!image.isEmpty()) {
            // The base64 text is what follows the comma of a data address. Without a comma
            // indexOf() gives -1, so mid(0) decodes the whole text.
            const QByteArray bytes = QByteArray::fromBase64(image.mid(image.indexOf(',') + 1).toLatin1());
            poster = bytes.startsWith("\x89PNG");
        }
    }
    QVERIFY(poster);
}

TESSA_TEST_CLASS(PromptsCallsTest, Gui, tessa::backend::testkit::prepareProcess)
#include "test_prompts_calls.moc"
