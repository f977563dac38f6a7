// The update check, its 12-hour rule, the update prompt and the update
// screen's download against a scripted loopback server.
#include "app_harness.h"
#include "core/app_services.h"
#include "core/clock.h"
#include "installer_launcher.h"
#include "ui/prompts/app_update_popup.h"
#include "screens/prompts/app_update_screen.h"
#include "screens/prompts/installer_download.h"
#include "scripted_server.h"
#include "services/auth_service.h"
#include "services/update_check.h"
#include "test_env.h"
#include "tour.h"
#include "ui/navigator.h"
#include "ui/placeholder_page.h"
#include "ui/snack_bar.h"
#include "ui/theme.h"
#include "test_main.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QJsonDocument>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTest>
#include <optional>

using Reply = ScriptedServer::Reply;

namespace {

// Paths as the scripted server sees them, with the leading slash. Where an address is built from
// one, mid(1) drops that slash so it resolves relative to the server's base URL.
const QString checkPath = QStringLiteral("/institute/check_app_update");
const QString installerPath = QStringLiteral("/files/setup.exe");

// Records what would be started instead of starting it.
class RecordingLauncher : public InstallerLauncher
{
public:
    // With refuse set, this text is the reason the screen must show; the "unsigned" row below
    // expects it in the snack, between "Update failed: " and ", so it was deleted". Otherwise the
    // base class decides.
    QString verify(const QString &path) const override { return refuse ? QStringLiteral("the installer has no valid signature") : InstallerLauncher::verify(path); }
    bool checksSigner() const override { return signs; }
    QString start(const QString &path) override
    {
        // Keeps the path so a test can compare the whole list: one entry means started exactly
        // once, an empty list means never started. The empty string returned reports no error.
        started.append(path);
        return {};
    }
    bool refuse = false;
    bool signs = false; // as the Windows launcher, which checks the signer
    QStringList started;
};

// The 18 characters of text plus 204,800 x's make 204,818 bytes. Index 100 lies in the run of x's,
// so a test that writes 'y' there changes the content but not the length.
QByteArray installerBytes()
{
    QByteArray b("MZ test installer ");
    b.append(QByteArray(200 * 1024, 'x'));
    return b;
}

// Gives 64 lower-case hex digits, the form the answers below carry in update_sha256.
QString sha(const QByteArray &b) { return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex()); }

// An empty sum is still sent, as an empty update_sha256 field, so "no checksum" here means an
// empty value and not an absent key. The version is fixed at 6.1.0, which is why the saved
// installer is expected as app_update_6.1.0.exe.
QByteArray answer(bool should, bool force, const QString &url, const QString &sum = {}, const QString &notes = QStringLiteral("Faster start-up.\nNew reports."))
{
    return QJsonDocument(QJsonObject{{"success", true}, {"should_update", should}, {"force_update", force}, {"update_url", url},
                                     {"release_notes", notes}, {"latest_version", "6.1.0"}, {"update_sha256", sum}})
        .toJson();
}

// Puts the launcher and the download rules back whatever a test does.
struct Restore
{
    // Done in a destructor because a failing QVERIFY or QCOMPARE returns from the test at once,
    // which would skip clean-up written at its end. These settings are shared by the whole
    // process, so a value left behind would change later tests.
    ~Restore()
    {
        InstallerLauncher::setInstance(nullptr);
        InstallerDownload::policy() = InstallerDownload::Policy();
        // An empty name ends the override. Tests that expect thisSystem() depend on this, as they
        // would otherwise see the name set by the last row of updateNowOnScreen.
        UpdateCheck::setPlatformName({});
    }
};

// The platform name of the system the tests run on, as its kernel says.
QString thisSystem()
{
    // QSysInfo gives "winnt" on Windows and "darwin" on macOS, which are mapped to the names the
    // update check sends. Other kernel names pass through unchanged, so Linux gives "linux".
    const QString kernel = QSysInfo::kernelType();
    return kernel == QLatin1String("winnt") ? QStringLiteral("windows") : kernel == QLatin1String("darwin") ? QStringLiteral("macos") : kernel;
}

// A signed-in user whose update check answers `body`.
struct CheckWorld
{
    TestEnv env;
    ScriptedServer server;
    explicit CheckWorld(const QByteArray &body)
    {
        // The host and the user must be in place before a check is run. User id 7 is the "7" that
        // the tests pass to isDue and dashboardCheck.
        env.setServiceHost(server.baseUrl());
        env.signIn(7, "a@b.in", "gym", "tok");
        server.on("POST", checkPath, ScriptedServer::json(200, body));
    }
};

// Hidden files are listed too, so a partial download under a dot name would be noticed. A folder
// that does not exist gives an empty list, so comparing with an empty list holds whether nothing
// was written or everything was removed.
QStringList filesIn(const QString &folder) { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }

// The update screen in `nav`, sized and shown; over a dashboard when asked.
AppUpdateScreen *openUpdateScreen(Navigator &nav, QSize size, bool overDashboard)
{
    nav.resize(size);
    // The page below gives a way back something to return to. Without it, a test that the user
    // cannot go back would prove nothing about the forced update.
    if (overDashboard)
        nav.push(new PlaceholderPage("Dashboard"));
    auto *screen = new AppUpdateScreen;
    nav.push(screen);
    nav.show();
    return screen;
}
} // namespace

class TestUpdatePrompts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Theme::apply(*static_cast<QApplication *>(QCoreApplication::instance())); }

    void dueRule_data()
    {
        QTest::addColumn<std::optional<qint64>>("elapsed"); // none: never checked
        QTest::addColumn<bool>("due");
        // The rows are built from the constant itself, so they check how the limit is applied at
        // its edges and not how long the period is.
        const qint64 h12 = UpdateCheck::kPeriodMs;
        QTest::newRow("never checked") << std::optional<qint64>() << true;
        QTest::newRow("just checked") << std::optional<qint64>(0) << false;
        QTest::newRow("one ms before 12 h") << std::optional<qint64>(h12 - 1) << false;
        // The limit is inclusive: one millisecond less is not due, the exact period is.
        QTest::newRow("exactly 12 h") << std::optional<qint64>(h12) << true;
        QTest::newRow("after 12 h") << std::optional<qint64>(h12 + 1) << true;
        // An elapsed time of -1 stores a record one millisecond in the future. That counts as due;
        // otherwise a clock put back by a month would silence the check for that month.
        QTest::newRow("clock set back") << std::optional<qint64>(-1) << true;
    }
    void dueRule()
    {
        QFETCH(std::optional<qint64>, elapsed);
        QFETCH(bool, due);
        TestEnv env;
        // With the clock fixed, the time used to write the record and the time isDue reads are the
        // same. On a running clock the row one millisecond short of the limit could tip over it.
        // For 12 hours, the record lies 43,200,000 ms before this, at 1,799,956,800,000.
        Clock::setFixed(1'800'000'000'000);
        // For "never checked" no key is written at all, which is a different case from a record of
        // zero.
        if (elapsed)
            env.prefs.setInt(UpdateCheck::preferenceKey("7"), Clock::nowMs() - *elapsed);
        QCOMPARE(UpdateCheck::isDue("7"), due);
        // Another user's record never counts for this one.
        QVERIFY(UpdateCheck::isDue("8"));
    }

    void dueRuleReadsOnlyWholeNumbers()
    {
        TestEnv env;
        // The text holds the present time, which as an integer would make the check not due. Being
        // due therefore shows that a record of the wrong type is treated as no record.
        env.prefs.setString(UpdateCheck::preferenceKey("7"), QString::number(Clock::nowMs()));
        QVERIFY(UpdateCheck::isDue("7"));
    }

    void dashboardCheckRecordsOnlySuccess()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        env.signIn(7, "a@b.in", "gym", "tok");
        server.on("POST", checkPath, ScriptedServer::json(500, "{}"));
        // A failed check gives an empty result and leaves no record, so the next start tries again
        // instead of waiting out the period.
        QVERIFY(!await(UpdateCheck::dashboardCheck("7")));
        QVERIFY(UpdateCheck::isDue("7"));

        // Registering the same method and path again replaces the scripted answer, so the second
        // check meets a working server.
        server.on("POST", checkPath, ScriptedServer::json(200, answer(true, false, "https://x.example/setup.exe")));
        const auto info = await(UpdateCheck::dashboardCheck("7"));
        QVERIFY(info && info->shouldUpdate);
        QCOMPARE(info->releaseNotes, QStringLiteral("Faster start-up.\nNew reports."));
        // The successful, optional answer has now written the record that the last part of this
        // test relies on.
        QVERIFY(!UpdateCheck::isDue("7"));
        const auto body = server.requestsTo(checkPath).last().json();
        QCOMPARE(body.value("platform").toString(), thisSystem());
        QCOMPARE(body.value("current_version").toString(), QStringLiteral("6.0.0"));
        // Within 12 hours nothing is asked.
        const auto sent = server.requestsTo(checkPath).size();
        // An empty result alone would not do, since a failed check gives the same. The unchanged
        // request count shows that the server was not asked.
        QVERIFY(!await(UpdateCheck::dashboardCheck("7")));
        QCOMPARE(server.requestsTo(checkPath).size(), sent);
    }

    // A required update is not recorded: every start asks again, so a
    // restart within 12 hours cannot pass over it; an optional one waits.
    void requiredUpdateAskedAtEveryStart()
    {
        CheckWorld w(answer(true, true, "https://x.example/setup.exe"));
        ScriptedServer &server = w.server;
        // The server's log keeps growing over the loop, so after round 1 it must hold one request
        // and after round 2 two. A check skipped in the second round would leave it at 1.
        for (int start = 1; start <= 2; ++start) {
            const auto info = await(UpdateCheck::dashboardCheck("7"));
            QVERIFY(info && info->shouldUpdate && info->forceUpdate);
            QVERIFY(UpdateCheck::isDue("7"));
            QCOMPARE(server.requestsTo(checkPath).size(), start);
        }
        // The same user now gets an optional update, and this time the answer is recorded. The
        // force flag alone makes the difference.
        server.on("POST", checkPath, ScriptedServer::json(200, answer(true, false, "https://x.example/setup.exe")));
        QVERIFY(await(UpdateCheck::dashboardCheck("7")));
        QVERIFY(!UpdateCheck::isDue("7"));
    }

    void versionCutAtPlus()
    {
        // The part from the plus sign on is dropped, so "6.0.0+42" becomes "6.0.0", the form the
        // server receives as current_version.
        QCOMPARE(UpdateCheck::versionBefore("6.0.0+42"), QStringLiteral("6.0.0"));
        QCOMPARE(UpdateCheck::versionBefore(""), QString());
    }

    void parseIsStrict_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("error");
        // A missing field is accepted, while a field of the wrong type fails the whole answer:
        // leaving out should_update parses, sending it as 1 does not.
        QTest::newRow("no should_update") << QByteArray(R"({"success":true})") << true << QString();
        QTest::newRow("should_update number") << QByteArray(R"({"success":true,"should_update":1})") << false << QStringLiteral("Error checking for updates: ");
        QTest::newRow("version number") << QByteArray(R"({"success":true,"latest_version":6})") << false << QStringLiteral("Error checking for updates: ");
        // A null error counts as no text, so the general message is used. The next row shows that
        // a real text is passed on as it is.
        QTest::newRow("error null") << QByteArray(R"({"success":false,"error":null})") << false << QStringLiteral("Failed to check for updates");
        QTest::newRow("error text") << QByteArray(R"({"success":false,"error":"Down for upkeep"})") << false << QStringLiteral("Down for upkeep");
        // The text "true" is not the boolean true. It is reported as a malformed answer, not as a
        // refusal by the server.
        QTest::newRow("success as text") << QByteArray(R"({"success":"true"})") << false << QStringLiteral("Error checking for updates: ");
    }
    void parseIsStrict()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, ok);
        QFETCH(QString, error);
        QString message;
        const auto info = UpdateCheck::parse(QJsonDocument::fromJson(json).object(), &message);
        QCOMPARE(info.has_value(), ok);
        // Only the start is compared, because the messages ending in a colon go on with details of
        // what was wrong.
        if (!ok)
            QVERIFY2(message.startsWith(error), qPrintable(message));
    }

    void addressRule_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("loopbackAllowed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("https") << "https://dl.example.com/a.exe" << false << true;
        // Loopback is allowed in this row, yet the address is refused: the permission covers this
        // machine only, not plain HTTP in general.
        QTest::newRow("http remote") << "http://dl.example.com/a.exe" << true << false;
        QTest::newRow("http loopback, not allowed") << "http://127.0.0.1:9/a.exe" << false << false;
        QTest::newRow("http loopback, allowed") << "http://127.0.0.1:9/a.exe" << true << true;
        QTest::newRow("ftp") << "ftp://dl.example.com/a.exe" << true << false;
        QTest::newRow("file") << "file:///tmp/a.exe" << true << false;
    }
    void addressRule()
    {
        QFETCH(QString, url);
        QFETCH(bool, loopbackAllowed);
        QFETCH(bool, accepted);
        InstallerDownload::policy().allowLoopbackHttp = loopbackAllowed;
        // refusal() returns the reason as text, so an empty string means the address is accepted.
        QCOMPARE(InstallerDownload::refusal(QUrl(url)).isEmpty(), accepted);
        InstallerDownload::policy().allowLoopbackHttp = false;
    }

    // Only a build whose back end is on this machine takes plain HTTP, and
    // then only from this machine.
    void loopbackFollowsServiceHost_data()
    {
        QTest::addColumn<QString>("serviceHost");
        QTest::addColumn<bool>("loopbackAccepted");
        QTest::newRow("local stand-in") << "http://127.0.0.1:8765/" << true;
        QTest::newRow("localhost") << "http://localhost:8765/" << true;
        QTest::newRow("https back end") << "https://api.example.com/" << false;
        // Plain HTTP to the back end is not enough to open the loopback exception; the back end's
        // host itself has to be this machine.
        QTest::newRow("http elsewhere") << "http://192.0.2.7/" << false;
    }
    void loopbackFollowsServiceHost()
    {
        QFETCH(QString, serviceHost);
        QFETCH(bool, loopbackAccepted);
        Restore restore;
        InstallerDownload::followServiceHost(QUrl(serviceHost));
        // The address is the same for each row, so only the service host decides. In the
        // "localhost" row the two host names differ and the address is still accepted, so the rule
        // is about loopback and not about equal names.
        QCOMPARE(InstallerDownload::refusal(QUrl("http://127.0.0.1:8765/institute/app_update/installer.exe")).isEmpty(), loopbackAccepted);
        // These two hold for every service host: remote plain HTTP stays refused and HTTPS stays
        // accepted, whatever the exception says.
        QVERIFY(!InstallerDownload::refusal(QUrl("http://dl.example.com/a.exe")).isEmpty());
        QVERIFY(InstallerDownload::refusal(QUrl("https://dl.example.com/a.exe")).isEmpty());
    }

    void fileName_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "6.0.0" << "app_update_6.0.0.exe";
        QTest::newRow("empty") << "" << "app_update_.exe";
        // Both kinds of slash become underscores and the dots stay, so 6/1\..x turns into 6_1_..x.
        // Without a separator left, the version sent by the server cannot move the file into
        // another folder.
        QTest::newRow("slashes") << "6/1\\..x" << "app_update_6_1_..x.exe";
    }
    void fileName()
    {
        QFETCH(QString, version);
        QFETCH(QString, name);
        QCOMPARE(InstallerDownload::fileNameFor(version), name);
    }

    void progressText_data()
    {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<QString>("text");
        // Exactly zero shows no percentage. As soon as anything has arrived the number appears,
        // even when it rounds to 0 as in the next row (0.004 is 0.4%).
        QTest::newRow("none") << 0.0 << "Downloading...";
        QTest::newRow("tiny") << 0.004 << "Downloading... 0%";
        // 0.425 is 42.5%, and the half rounds up to 43. In the next row 99.5% rounds to 100
        // although the download is not quite complete.
        QTest::newRow("half up") << 0.425 << "Downloading... 43%";
        QTest::newRow("almost") << 0.995 << "Downloading... 100%";
    }
    void progressText()
    {
        QFETCH(double, fraction);
        QFETCH(QString, text);
        QCOMPARE(AppUpdateScreen::progressText(fraction), text);
    }

    // The download itself: success, a changed file, a 404, a stall.
    void downloadChecksAndCleansUp()
    {
        TestEnv env;
        ScriptedServer server;
        Restore restore;
        InstallerDownload::policy().allowLoopbackHttp = true;
        const QString folder = env.dir.filePath("dl");
        const QString target = QDir(folder).filePath("app_update_6.1.0.exe");
        const QUrl url = server.baseUrl().resolved(QUrl(installerPath.mid(1)));
        const QByteArray bytes = installerBytes();
        Reply file{200, bytes, "application/octet-stream", {}, false};
        server.on("GET", installerPath, file);

        qint64 lastTotal = 0;
        // download() returns the error text, with an empty string for success. The callback keeps
        // the total from its last call, which must be the full 204,818 bytes.
        QString failed = await(InstallerDownload::download(url, target, sha(bytes), [&](qint64, qint64 total) { lastTotal = total; }));
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        QCOMPARE(lastTotal, qint64(bytes.size()));
        QFile done(target);
        QVERIFY(done.open(QIODevice::ReadOnly));
        QCOMPARE(done.readAll(), bytes);
        done.close();

        // A file that does not match its checksum never takes the name; the
        // earlier good file stays, and no partial file is left.
        QByteArray changed = bytes;
        // One byte differs and the length is the same, so a check of the size alone would let this
        // file through; only the digest tells it apart.
        changed[100] = 'y';
        server.on("GET", installerPath, Reply{200, changed, "application/octet-stream", {}, false});
        failed = await(InstallerDownload::download(url, target, sha(bytes), {}));
        QVERIFY(failed.contains("checksum"));
        // The whole folder is compared, not just the target, so a leftover under a temporary name
        // fails the test as well.
        QCOMPARE(filesIn(folder), QStringList{"app_update_6.1.0.exe"});
        QFile kept(target);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), bytes);

        // A 404 writes nothing.
        const QString other = QDir(folder).filePath("app_update_7.exe");
        server.on("GET", installerPath, ScriptedServer::json(404, "not here"));
        // No checksum is given, yet the error names the 404, so the request did go out. An empty
        // checksum does not by itself stop download() here.
        failed = await(InstallerDownload::download(url, other, {}, {}));
        QVERIFY(failed.contains("404"));
        QVERIFY(!QFile::exists(other));

        // A server that never answers ends at the time limit, file removed.
        server.on("GET", installerPath, Reply{200, {}, "application/octet-stream", {}, true});
        failed = await(InstallerDownload::download(url, other, {}, {}));
        // Either limit may end the wait, the one for no progress or the one for the whole
        // download, so both messages are accepted.
        QVERIFY2(failed.contains("stalled") || failed.contains("too long"), qPrintable(failed));
        // The good file from the first step is still the only one: the stalled download removed
        // its own leftovers and touched nothing else.
        QCOMPARE(filesIn(folder), QStringList{"app_update_6.1.0.exe"});
        InstallerDownload::policy().allowLoopbackHttp = false;
    }

    // "Update Now" on the update page, clicked as a user would: a refused
    // address, a download that is checked and started, and a changed file.
    void updateNowOnScreen_data()
    {
        QTest::addColumn<QString>("kind");
        // Each kind changes one condition of the same scenario. The word also picks the branch of
        // expectations further down and goes into the snapshot's name, so a new kind needs its own
        // branch, or it falls into the last one, for the changed file.
        QTest::newRow("refused address") << "refused";
        QTest::newRow("checked and started") << "good";
        QTest::newRow("changed file") << "changed";
        QTest::newRow("no checksum") << "unsummed";
        QTest::newRow("checksum of another kind") << "badsum";
        QTest::newRow("no checksum, signer checked") << "signed";
        QTest::newRow("no checksum, signer refused") << "unsigned";
        QTest::newRow("a system without an installer") << "elsewhere";
    }
    void updateNowOnScreen()
    {
        QFETCH(QString, kind);
        TestEnv env;
        ScriptedServer server;
        Restore restore;
        RecordingLauncher launcher;
        InstallerLauncher::setInstance(&launcher);
        // The scripted server speaks plain HTTP on this machine. Without this permission every
        // kind would be refused for its address, and the later stages would never be reached.
        InstallerDownload::policy().allowLoopbackHttp = true;
        const QString folder = env.dir.filePath("dl");
        // Downloads go into the test's own folder, where filesIn can tell exactly what was left
        // behind.
        InstallerDownload::policy().folderOverride = folder;
        env.setServiceHost(server.baseUrl());
        env.signIn(7, "a@b.in", "gym", "tok");

        const QByteArray bytes = installerBytes();
        QByteArray served = bytes;
        if (kind == "changed")
            served[100] = 'y';
        // The installer is on offer for every kind, including those that must not fetch it. An
        // empty request log then shows that the program held back.
        server.on("GET", installerPath, Reply{200, served, "application/octet-stream", {}, false});
        const QString url = kind == "refused" ? QStringLiteral("http://dl.example.com/setup.exe")
                                              : server.baseUrl().resolved(QUrl(installerPath.mid(1))).toString();
        // An MD5 digest is 32 hex digits where SHA-256 has 64. The "changed" kind gets the digest
        // of the untouched bytes, so the served file cannot match it.
        const QString sum = kind == "badsum" ? QStringLiteral("d41d8cd98f00b204e9800998ecf8427e") // an MD5
            : (kind == "unsummed" || kind == "signed" || kind == "unsigned") ? QString()
                                                                              : sha(bytes);
        // A launcher that checks the signer makes up for a missing checksum: "signed" and
        // "unsummed" both send none, but only "signed" is downloaded and started.
        launcher.signs = kind == "signed" || kind == "unsigned";
        launcher.refuse = kind == "unsigned";
        // As built for Windows (whose launcher checks the signer), for macOS,
        // or for a system no installer is made for.
        const QString platform = kind == "elsewhere" ? QStringLiteral("linux") : launcher.signs ? QStringLiteral("windows") : QStringLiteral("macos");
        // Set before the screen is opened, because the check sent on opening carries this name and
        // the screen displays it.
        UpdateCheck::setPlatformName(platform);
        server.on("POST", checkPath, ScriptedServer::json(200, answer(true, false, url, sum)));

        Navigator nav;
        AppUpdateScreen *screen = openUpdateScreen(nav, QSize(800, 760), true);
        // The button is looked up only after the answer is in, since it belongs to the contents
        // shown for an available update.
        QVERIFY(waitUntil([&] { return !screen->isChecking(); }));
        auto *button = screen->findChild<QPushButton *>("updateButton");
        QVERIFY(button);
        QCOMPARE(button->text().trimmed(), QStringLiteral("Update Now"));
        QCOMPARE(screen->findChild<QLabel *>("platformValue")->text(), platform.toUpper());
        // The request carries the lower-case name, while the label above shows the same name in
        // capitals.
        QCOMPARE(server.requestsTo(checkPath).last().json().value("platform").toString(), platform);
        QTest::mouseClick(button, Qt::LeftButton);
        // This is also true when no download ever began, so it says nothing about the outcome. The
        // snack, the request log, the launcher's list and the folder do that below.
        QVERIFY(waitUntil([&] { return !screen->isDownloading(); }));
        // Let the replaced contents go, then paint what is left.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!nav.grab().isNull());

        const QString target = QDir(folder).filePath("app_update_6.1.0.exe");
        if (kind == "elsewhere") {
            // Said plainly, and nothing fetched that this system could not start.
            QCOMPARE(AppHarness::unseenSnackOn(&nav, QStringLiteral("Updates are not supported on this platform.")), QString());
            // Address and checksum are both good in this kind, so the platform name alone is what
            // stops the download.
            QVERIFY(server.requestsTo(installerPath).isEmpty());
            QVERIFY(launcher.started.isEmpty());
            QCOMPARE(filesIn(folder), QStringList());
        } else if (kind == "refused") {
            // unseenSnackOn returns an empty string when the expected text was shown, hence the
            // comparison with an empty QString.
            QCOMPARE(AppHarness::unseenSnackOn(&nav, QStringLiteral("Update failed: only secure (HTTPS) update addresses are accepted")), QString());
            QVERIFY(server.requestsTo(installerPath).isEmpty());
            QVERIFY(launcher.started.isEmpty());
        } else if (kind == "unsummed" || kind == "badsum") {
            // Nothing that could not be checked is fetched, let alone started.
            QCOMPARE(AppHarness::unseenSnackOn(&nav,
                     kind == "unsummed"
                         ? QStringLiteral("Update failed: the update gives no checksum for the installer, so it cannot be checked and was not downloaded")
                         : QStringLiteral("Update failed: the update's checksum for the installer is not a SHA-256 digest, so it was not downloaded")), QString());
            QVERIFY(server.requestsTo(installerPath).isEmpty());
            QVERIFY(launcher.started.isEmpty());
            QCOMPARE(filesIn(folder), QStringList());
        } else if (kind == "unsigned") {
            // The signature can only be checked on a file that has arrived, so unlike the kinds
            // above this one does fetch the installer. What counts is that it is neither started
            // nor kept.
            QCOMPARE(AppHarness::unseenSnackOn(&nav, QStringLiteral("Update failed: the installer has no valid signature, so it was deleted")), QString());
            QVERIFY(launcher.started.isEmpty());
            QCOMPARE(filesIn(folder), QStringList());
        } else if (kind == "good" || kind == "signed") {
            // Said once started: the installer at work where the system runs
            // it (it checks the signer), else where it was saved.
            QCOMPARE(AppHarness::unseenSnackOn(&nav, kind == "signed"
                         ? QStringLiteral("The installer has started. Follow its steps to finish the update.")
                         : QStringLiteral("The installer is saved as %1 and was handed to the system to open.").arg(QDir::toNativeSeparators(target))),
                     QString());
            // Started once, and under the final name, not under a temporary one.
            QCOMPARE(launcher.started, QStringList{target});
            // The file must still be there, and complete, after the launcher was called, because
            // the system may go on reading it once start() has returned.
            QFile file(target);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), bytes);
        } else {
            // Only "changed" comes here. The file was fetched, failed its digest and was deleted
            // before the launcher could be called.
            QCOMPARE(AppHarness::unseenSnackOn(&nav,
                     QStringLiteral("Update failed: the downloaded file does not match its published checksum, so it was deleted")), QString());
            QVERIFY(launcher.started.isEmpty());
            QCOMPARE(filesIn(folder), QStringList());
        }
        // The button is back for another try.
        auto *again = screen->findChild<QPushButton *>("updateButton");
        // The contents are replaced as the state changes, so the button is looked up again instead
        // of using the earlier pointer, which may belong to a deleted widget.
        QVERIFY(again && again->isEnabled());
        tourSnapshot(nav, "app_update_" + kind);
    }

    void forcedUpdateHasNoWayBack()
    {
        CheckWorld w(answer(true, true, "https://dl.example.com/a.exe"));
        Navigator nav;
        AppUpdateScreen *screen = openUpdateScreen(nav, QSize(800, 760), true);
        QVERIFY(waitUntil([&] { return !screen->isChecking(); }));
        // There is a dashboard underneath, so the refusal comes from the forced update and not
        // from an empty history.
        QVERIFY(!screen->canGoBack());
        // The back button still exists and is only hidden, whereas the button to check again is
        // not there at all. isVisibleTo asks about the state within the screen, whether or not the
        // window itself is showing.
        QVERIFY(!screen->findChild<QPushButton *>("backButton")->isVisibleTo(screen));
        QVERIFY(!screen->findChild<QPushButton *>("checkAgainButton"));
        QVERIFY(screen->findChild<QLabel *>("requiredLine"));
        QCOMPARE(screen->findChild<QLabel *>("platformValue")->text(), thisSystem().toUpper());
        // The title stays in the middle of the bar without the back button.
        auto *title = screen->findChild<QLabel *>("appUpdateTitle");
        auto *bar = screen->findChild<QWidget *>("appUpdateBar");
        QVERIFY(title && bar);
        // The title's centre is mapped into the bar's coordinates and may be up to 4 pixels off.
        // In a bar 800 wide the centre is at 399, so 395 to 403 passes; a gap left for the hidden
        // back button would push it further.
        QVERIFY(qAbs(title->mapTo(bar, title->rect().center()).x() - bar->rect().center().x()) <= 4);
        tourSnapshot(nav, "app_update_required");
        // No way back, but a way on: the program closed.
        auto *close = screen->findChild<QPushButton *>("closeProgramButton");
        QVERIFY(close && close->isVisibleTo(screen) && close->isEnabled());
        QTest::mouseClick(close, Qt::LeftButton);
        // Closing the program is seen here as the top-level window no longer being visible.
        QVERIFY(!nav.isVisible());
    }

    // A 403 ends the session unless its answer says the token has not expired.
    void forbiddenCheck_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("signedIn");
        // Only an explicit false keeps the user signed in. A body that is empty or cannot be
        // parsed counts like an expired token, as the last two rows show.
        QTest::newRow("tokenExpired false") << QByteArray(R"({"tokenExpired":false})") << true;
        QTest::newRow("tokenExpired true") << QByteArray(R"({"tokenExpired":true})") << false;
        QTest::newRow("empty body") << QByteArray() << false;
        QTest::newRow("not JSON") << QByteArray("denied") << false;
    }
    void forbiddenCheck()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, signedIn);
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        env.signIn(7, "a@b.in", "gym", "tok");
        server.on("POST", checkPath, ScriptedServer::json(403, body));
        // The spy is set up before the screen is opened, so a signal sent early is still counted.
        QSignalSpy lost(&SessionEvents::instance(), &SessionEvents::sessionLost);
        Navigator nav;
        AppUpdateScreen *screen = openUpdateScreen(nav, QSize(800, 700), true);
        // The screen goes with the session, so it is read as the session ends.
        QPointer<AppUpdateScreen> guard(screen);
        // Starts empty so that three cases stay apart: the signal never reached the lambda, it
        // came during the check, or it came after the check had ended.
        std::optional<bool> checkingAtTheEnd;
        // The screen is the context object, so the connection goes when the screen does.
        // SessionEvents outlives this test, and the lambda refers to local variables that would no
        // longer exist in the next row.
        QObject::connect(&SessionEvents::instance(), &SessionEvents::sessionLost, screen,
                         [&] { checkingAtTheEnd = guard && guard->isChecking(); });
        if (signedIn) {
            QVERIFY(waitUntil([&] { return !screen->isChecking(); }));
            QCOMPARE(AppHarness::unseenSnackOn(&nav, QStringLiteral("HTTP Error: 403")), QString());
            QVERIFY(AuthService::getCurrentUser());
            QCOMPARE(lost.count(), 0);
        } else {
            // The wait looks at the spy and not at the screen, which may already be deleted when
            // the session ends.
            QVERIFY(waitUntil([&] { return lost.count() == 1; }));
            QVERIFY(!AuthService::getCurrentUser());
            QCOMPARE(checkingAtTheEnd, std::optional<bool>(true)); // nothing of the answer is shown
        }
    }

    // A failed check says so: neither "up to date" for no answer nor an
    // earlier answer repeated as if it were current.
    void failedCheckSaysSo_data()
    {
        // With an earlier answer the first check succeeds and a second one fails; without one the
        // first check fails. Both ways must end in the same display.
        QTest::addColumn<QByteArray>("earlier"); // empty: the first check fails
        QTest::addColumn<bool>("hangUp");
        QTest::addColumn<QString>("snack");
        QTest::newRow("first check refused") << QByteArray() << false << QStringLiteral("HTTP Error: 500");
        // An empty snack means that its text is not compared in this row; the state of the screen
        // is still checked in full.
        QTest::newRow("update seen, then the line lost") << answer(true, false, "https://dl.example.com/a.exe") << true << QString();
        QTest::newRow("up to date seen, then refused") << answer(false, false, QString()) << false << QStringLiteral("HTTP Error: 500");
    }
    void failedCheckSaysSo()
    {
        QFETCH(QByteArray, earlier);
        QFETCH(bool, hangUp);
        QFETCH(QString, snack);
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        env.signIn(7, "a@b.in", "gym", "tok");
        ScriptedServer::Reply failing = ScriptedServer::json(500, "{}");
        failing.hangUp = hangUp;
        server.on("POST", checkPath, earlier.isEmpty() ? failing : ScriptedServer::json(200, earlier));
        Navigator nav;
        AppUpdateScreen *screen = openUpdateScreen(nav, QSize(800, 700), false);
        QVERIFY(waitUntil([&] { return !screen->isChecking(); }));
        if (!earlier.isEmpty()) {
            // Confirms that the earlier answer really was on display. Without this, the later
            // "N/A" would not show that an old version had been cleared away.
            QCOMPARE(screen->findChild<QLabel *>("latestVersionValue")->text(), QStringLiteral("6.1.0"));
            server.on("POST", checkPath, failing);
            auto *again = screen->findChild<QPushButton *>("checkAgainButton");
            QVERIFY(again);
            QTest::mouseClick(again, Qt::LeftButton);
            // The start of the second check is awaited first. Otherwise the next wait could pass
            // at once, on the idle state left by the first check.
            QVERIFY(waitUntil([&] { return screen->isChecking(); }));
            QVERIFY(waitUntil([&] { return !screen->isChecking(); }));
        }
        if (!snack.isEmpty())
            QCOMPARE(AppHarness::unseenSnackOn(&nav, snack), QString());
        QCOMPARE(screen->findChild<QLabel *>("statusTitle")->text(), QStringLiteral("Failed to check for updates"));
        QCOMPARE(screen->findChild<QLabel *>("latestVersionValue")->text(), QStringLiteral("N/A"));
        // The installed version does not come from the server, so it is still shown when the check
        // fails.
        QVERIFY(!screen->findChild<QLabel *>("currentVersionValue")->text().isEmpty());
        // Neither result may be claimed after a failure: no "up to date" box, no update button and
        // no notes kept from an earlier answer.
        QVERIFY(!screen->findChild<QWidget *>("upToDateBox"));
        QVERIFY(!screen->findChild<QWidget *>("updateButton"));
        QVERIFY(!screen->findChild<QWidget *>("notesCard"));
        auto *again = screen->findChild<QPushButton *>("checkAgainButton");
        QVERIFY(again && again->isVisibleTo(screen) && again->isEnabled());
    }

    void promptForms()
    {
        TestEnv env;
        QWidget window;
        window.resize(900, 700);
        window.show();
        // Optional: Escape gives no answer, "Maybe Later" false, "Update Now" true.
        {
            auto *popup = AppUpdatePopup::open(&window, {"6.0.0", "6.1.0", "Faster start-up.", false});
            QCOMPARE(popup->findChild<QLabel *>("currentChip")->text(), QStringLiteral("v6.0.0"));
            QCOMPARE(popup->findChild<QLabel *>("latestChip")->text(), QStringLiteral("v6.1.0"));
            QVERIFY(popup->findChild<QPushButton *>("maybeLaterButton"));
            QVERIFY(popup->findChild<QPushButton *>("closeButton"));
            tourSnapshot(window, "update_prompt_optional");
            // Deleted here so that the lookup by type in the next block finds the new prompt and
            // not this one.
            delete popup;
        }
        {
            // The outer optional tells whether ask() has finished, the inner one holds the answer.
            // Escape must give a filled outer and an empty inner value, which a single optional
            // could not tell from a prompt still open.
            std::optional<std::optional<bool>> result;
            const AppUpdatePopup::Params empty{"", "", "", false};
            // The lambda is kept in a named variable because the coroutine uses its captures for
            // as long as it runs; a temporary lambda would be gone after the first suspension.
            auto task = [&]() -> QCoro::Task<> { result = co_await AppUpdatePopup::ask(&window, empty); };
            auto running = task();
            // A QCoro task runs at once up to its first suspension, so the prompt already exists
            // when task() returns.
            auto *popup = window.findChild<AppUpdatePopup *>();
            QVERIFY(popup);
            // An empty version gives "N/A" without the "v" that stands before a real one, and
            // empty notes leave out their box altogether.
            QCOMPARE(popup->findChild<QLabel *>("currentChip")->text(), QStringLiteral("N/A"));
            QVERIFY(!popup->findChild<QWidget *>("notesBox"));
            QTest::keyClick(popup, Qt::Key_Escape);
            QVERIFY(waitUntil([&] { return result.has_value(); }));
            QVERIFY(!result->has_value());
        }
        // Required: no "Maybe Later", no close; Escape and clicks beside do nothing.
        {
            std::optional<std::optional<bool>> result;
            // Thirty lines of notes are far more than fit the box, so the height limit checked
            // below is really put to use.
            const AppUpdatePopup::Params forced{"6.0.0", "7.0.0", QString("line\n").repeated(30), true};
            auto task = [&]() -> QCoro::Task<> { result = co_await AppUpdatePopup::ask(&window, forced); };
            auto running = task();
            TestTime::settle();
            AppUpdatePopup *popup = nullptr;
            // The prompt from the block before may still be a child of the window, waiting to be
            // deleted. The force flag picks out the right one.
            for (auto *p : window.findChildren<AppUpdatePopup *>())
                if (p->params().forceUpdate)
                    popup = p;
            QVERIFY(popup);
            QVERIFY(!popup->findChild<QPushButton *>("maybeLaterButton"));
            QVERIFY(!popup->findChild<QPushButton *>("closeButton"));
            QVERIFY(popup->findChild<QLabel *>("requiredWarning"));
            QVERIFY(popup->findChild<QWidget *>("notesBox")->maximumHeight() <= 130);
            tourSnapshot(window, "update_prompt_required");
            QTest::keyClick(popup, Qt::Key_Escape);
            // The point near the corner lies on the prompt's own widget but beside its card, where
            // a click might otherwise dismiss it.
            QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(3, 3));
            // Lets queued events run first, so a prompt wrongly closed by the key or the click
            // would have delivered its result before the next line looks.
            QCoreApplication::processEvents();
            QVERIFY(!result.has_value());
            QTest::mouseClick(popup->findChild<QPushButton *>("updateNowButton"), Qt::LeftButton);
            QVERIFY(waitUntil([&] { return result.has_value(); }));
            QCOMPARE(*result, std::optional<bool>(true));
        }
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the generated .moc has to be included after it;
// without that the class's meta-object code would be missing when linking.
TESSA_TEST_MAIN(TestUpdatePrompts)
#include "test_update_prompts.moc"
