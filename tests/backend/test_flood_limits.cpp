// The stand-in against a flood from one client: registrations and
// completion codes limited per client and per address before any costly
// work, a share of the connections per client, and folders nobody else may
// read.

#include "backend_test_kit.h"
#include "store/private_files.h"
#include "test_main.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

#include <list>

using namespace tessa::backend;
using namespace tessa::backend::testkit;

class FloodLimitsTest : public QObject {
    Q_OBJECT
private slots:
    void accountCodesLimitedPerClientAndAddress_data();
    void accountCodesLimitedPerClientAndAddress();
    void oneClientHoldsOnlyItsShareOfConnections();
    void foldersAreOwnerOnlyFromTheTop();
};

namespace {

const QString kRegistration = QStringLiteral("/mobile/register_mobile/register");
const QString kCompletionCode = QStringLiteral("/mobile/register_incomplete_mobile/send_otp");

QHostAddress loopback(int last)
{
    return QHostAddress(QStringLiteral("127.0.0.%1").arg(last));
}

// The registration's details for an address; a phone number the checks
// refuse when `valid` is false.
QByteArray registrationBody(const QString &email, bool valid)
{
    return QJsonDocument(QJsonObject{{"name", "Ravi Kumar"},
                                     {"company_name", "Ravi Yoga Studio"},
                                     {"address", "4 Lake View, Indore"},
                                     {"pincode", "452001"},
                                     {"email", email},
                                     {"phone_number", valid ? "9123456780" : "12"},
                                     {"password", "Flood test 99"}})
        .toJson(QJsonDocument::Compact);
}

QByteArray completionBody(const QString &email, bool)
{
    return QJsonDocument(QJsonObject{{"email", email}}).toJson(QJsonDocument::Compact);
}

}  // namespace

Q_DECLARE_METATYPE(QByteArray (*)(const QString &, bool))

void FloodLimitsTest::accountCodesLimitedPerClientAndAddress_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray (*)(const QString &, bool)>("body");
    QTest::newRow("registration") << kRegistration << &registrationBody;
    QTest::newRow("completion code") << kCompletionCode << &completionBody;
}

// Ten calls a minute per client, ten per address in ten minutes (the
// defaults); past them 429 with the wait, and nothing done.
void FloodLimitsTest::accountCodesLimitedPerClientAndAddress()
{
    using Body = QByteArray (*)(const QString &, bool);
    QFETCH(QString, path);
    QFETCH(Body, body);
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const auto post = [&](int client, const QString &email, bool valid = true) {
        return postFrom(f, loopback(client), path, "application/json", body(email, valid));
    };
    const auto checkRefused = [](const std::pair<int, QJsonObject> &answer, int atMost) {
        QCOMPARE(answer.first, 429);
        QCOMPARE(answer.second.value("code"), QJsonValue("RATE_LIMITED"));
        const int wait = answer.second.value("retry_after").toInt();
        QVERIFY2(wait >= 1 && wait <= atMost, qPrintable(QString::number(wait)));
        QCOMPARE(answer.second.value("retryAfter").toInt(), wait);
    };

    // One client, a new address each time.
    for (int i = 0; i < 10; ++i) {
        const auto answer = post(2, QStringLiteral("new%1@flood.test").arg(i));
        QVERIFY2(answer.first != 429, qPrintable(QString::number(i)));
    }
    const auto refused = post(2, QStringLiteral("late@flood.test"));
    checkRefused(refused, 60);
    // Refused before any work: no account, no mail.
    QVERIFY(!f.backend->accountByEmail(QStringLiteral("late@flood.test")));
    QVERIFY(f.backend->mails(QStringLiteral("late@flood.test")).isEmpty());
    // Another client is not held up.
    QVERIFY(post(3, QStringLiteral("other@flood.test")).first != 429);

    // One address from many clients: refused details count too.
    for (int client = 10; client < 20; ++client)
        QVERIFY(post(client, QStringLiteral("target@flood.test"), false).first != 429);
    checkRefused(post(20, QStringLiteral("target@flood.test")), 600);
    QVERIFY(!f.backend->accountByEmail(QStringLiteral("target@flood.test")));
    QVERIFY(post(20, QStringLiteral("someone.else@flood.test")).first != 429);

    // Once the windows have passed, both are let in again.
    f.advance(600 * 1000);
    QVERIFY(post(2, QStringLiteral("later@flood.test")).first != 429);
    QVERIFY(post(21, QStringLiteral("target@flood.test")).first != 429);
}

void FloodLimitsTest::oneClientHoldsOnlyItsShareOfConnections()
{
    Fixture f([](BackendConfig &c) { c.http.maxConnectionsPerClient = 3; });
    QVERIFY2(f.started(), qPrintable(f.startError()));
    // Whether the connection is served: an answer, or closed unanswered.
    const auto answers = [](RawConnection &c) {
        c.send("GET /health HTTP/1.1\r\nHost: stand-in\r\n\r\n");
        return QTest::qWaitFor([&c] { return c.closed || c.received.contains("\r\n\r\n"); }, 10000)
            && c.firstStatus() == 200;
    };
    std::list<RawConnection> held;
    for (int i = 0; i < 3; ++i)
        held.emplace_back(f.backend->baseUrl(), loopback(2));
    for (RawConnection &c : held)
        QVERIFY(answers(c));
    // The fourth from that client is closed at once, unanswered.
    RawConnection fourth(f.backend->baseUrl(), loopback(2));
    QVERIFY(fourth.waitForClose());
    QVERIFY(fourth.received.isEmpty());
    // Another client is served.
    RawConnection stranger(f.backend->baseUrl(), loopback(3));
    QVERIFY(answers(stranger));
    // One closed, one more is let in.
    held.front().socket.disconnectFromHost();
    QVERIFY(QTest::qWaitFor([&] {
        RawConnection again(f.backend->baseUrl(), loopback(2));
        return answers(again);
    }, 10000));
}

void FloodLimitsTest::foldersAreOwnerOnlyFromTheTop()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString uploads = root.filePath(QStringLiteral("data/stand-in/uploads"));
    Fixture f([&](BackendConfig &c) { c.uploadsDir = uploads; });
    QVERIFY2(f.started(), qPrintable(f.startError()));
    // A folder made later below, through every level it needs.
    QVERIFY(PrivateFiles::makeFolder(uploads + QStringLiteral("/receipts/2024")));
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    for (const QString &folder : {QStringLiteral("data"), QStringLiteral("data/stand-in"), QStringLiteral("data/stand-in/uploads"),
                                  QStringLiteral("data/stand-in/uploads/receipts"), QStringLiteral("data/stand-in/uploads/receipts/2024")}) {
        const QFileInfo info(root.filePath(folder));
        QVERIFY2(info.isDir(), qPrintable(folder));
        // The owner's bits as the file system reports them (user, not "this process").
        const QFileDevice::Permissions bits = info.permissions()
            & (ownerOnly | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
               | QFileDevice::WriteOther | QFileDevice::ExeOther);
        QVERIFY2(bits == ownerOnly, qPrintable(folder + QStringLiteral(": %1").arg(int(bits), 0, 8)));
    }
    // An uploads folder left readable by an older start is narrowed.
    QVERIFY(QFile::setPermissions(uploads, ownerOnly | QFileDevice::ReadOther | QFileDevice::ExeOther));
    Fixture again([&](BackendConfig &c) { c.uploadsDir = uploads; });
    QVERIFY2(again.started(), qPrintable(again.startError()));
    QCOMPARE(QFileInfo(uploads).permissions() & (QFileDevice::ReadOther | QFileDevice::ExeOther), QFileDevice::Permissions());
}

TESSA_TEST_CLASS(FloodLimitsTest, Gui, tessa::backend::testkit::prepareProcess)
#include "test_flood_limits.moc"
