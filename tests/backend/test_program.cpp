// The tessarivolund-backend program as a run script uses it.

#include "backend_test_kit.h"
#include "test_main.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace tessa::backend::testkit;

namespace {

// Runs the built backend as a child process and judges it from outside, by its printed lines, HTTP
// answers and exit code. One test starts it on a store in a temporary directory, takes the port
// and the login password from standard output and then talks to it over HTTP. The other passes one
// bad option at a time and expects exit code 2 with no listening line. Both find the program
// through TESSA_BUILD_DIR and skip themselves when it is empty.
QString programPath()
{
    return qEnvironmentVariable("TESSA_BUILD_DIR") + QStringLiteral("/tessarivolund-backend");
}

// Reads standard output until a line matches; all lines read so far.
QStringList readUntil(QProcess &process, const QRegularExpression &pattern)
{
    QStringList lines;
    // Output can outlive the process: complete lines still in the buffer are read after it has
    // ended. The result may also end without a match, so callers must test the last line again.
    while (process.state() != QProcess::NotRunning || process.canReadLine()) {
        while (process.canReadLine()) {
            lines.append(QString::fromUtf8(process.readLine()).trimmed());
            if (pattern.match(lines.last()).hasMatch())
                return lines;
        }
        // A bound against a hung program only.
        if (!process.waitForReadyRead(30000))
            break;
    }
    return lines;
}

}  // namespace

class ProgramTest : public QObject {
    Q_OBJECT
private slots:
    void startsOnFreePortAndServes();
    void refusesBadOptions_data();
    void refusesBadOptions();
};

void ProgramTest::startsOnFreePortAndServes()
{
    if (qEnvironmentVariableIsEmpty("TESSA_BUILD_DIR"))
        QSKIP("TESSA_BUILD_DIR is not set (run through CTest)");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());

    QProcess process;
    process.setProgram(programPath());
    // Port 0 lets the system pick a free port, so runs side by side do not collide. The store,
    // outbox and uploads lie under dir, which is declared before the process and so outlives it.
    process.setArguments({"--port", "0", "--database", dir.filePath("store.sqlite"), "--outbox", dir.filePath("outbox"),
                          "--uploads", dir.filePath("uploads"), "--demo", "--test-captcha-answer", "abc234"});
    process.start();
    QVERIFY2(process.waitForStarted(), qPrintable(process.errorString()));

    const QRegularExpression listening(QStringLiteral("^listening on 127\\.0\\.0\\.1:(\\d+)$"));
    const QStringList lines = readUntil(process, listening);
    QVERIFY2(!lines.isEmpty() && listening.match(lines.last()).hasMatch(), qPrintable(lines.join('\n')));
    const int port = listening.match(lines.last()).captured(1).toInt();
    QVERIFY(port > 0 && port != 8765);

    QString password;
    const QRegularExpression passwordLine(QStringLiteral("password.*: (\\S+)$"));
    for (const QString &line : lines) {
        if (const auto match = passwordLine.match(line); match.hasMatch())
            password = match.captured(1);
    }
    QVERIFY2(!password.isEmpty(), qPrintable(lines.join('\n')));

    Client client(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port)));
    const Answer health = client.get(QStringLiteral("/health"));
    QCOMPARE(health.status, 200);
    // scripts/run.sh knows its own stand-in by this.
    QCOMPARE(health.json.value("service"), QJsonValue("tessarivolund-backend"));
    // The fixed answer was given in lower case; the client sends upper case.
    const Answer login = client.loginFresh(QStringLiteral("library@demo.tessarivolund.test"), password);
    QCOMPARE(login.json.value("success"), QJsonValue(true));

    // kill() returns at once; the wait makes sure the program is gone before dir removes its
    // files.
    process.kill();
    QVERIFY(process.waitForFinished());
}

void ProgramTest::refusesBadOptions_data()
{
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("captcha answer too short") << QStringList{"--test-captcha-answer", "ABC"};
    // Six characters, as many as the accepted "abc234", so the length cannot be the cause of this
    // refusal.
    QTest::newRow("captcha answer with a sign") << QStringList{"--test-captcha-answer", "ABC-23"};
    QTest::newRow("port out of range") << QStringList{"--port", "70000"};
    QTest::newRow("not an address") << QStringList{"--listen", "here"};
    QTest::newRow("token lifetime zero") << QStringList{"--token-lifetime", "0"};
}

void ProgramTest::refusesBadOptions()
{
    QFETCH(QStringList, arguments);
    if (qEnvironmentVariableIsEmpty("TESSA_BUILD_DIR"))
        QSKIP("TESSA_BUILD_DIR is not set (run through CTest)");

    QProcess process;
    process.start(programPath(), arguments + QStringList{"--database", ":memory:"});
    // A program that took the option would go on serving; the wait then runs out after its default
    // 30 seconds and fails the test.
    QVERIFY(process.waitForFinished());
    // exitCode() means something only after a normal exit, so a crash is ruled out first.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 2);
    QVERIFY(!process.readAllStandardOutput().contains("listening on"));
    QVERIFY(!process.readAllStandardError().isEmpty());
}

TESSA_TEST_CLASS(ProgramTest, Gui, tessa::backend::testkit::prepareProcess)
#include "test_program.moc"
