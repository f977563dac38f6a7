// The real program, started as a user would: laid out in a folder of its own
// with a fake application module as data/app.so, from another working folder.
#include "fake_app_report.h"
#include "first_frame_report.h"
#include "test_main.h"

#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace {

#ifdef Q_OS_WIN
const QString kModuleName = QStringLiteral("app.dll");
#else
const QString kModuleName = QStringLiteral("app.so");
#endif

// Gives false only when the copy itself fails, which the callers turn into a failed test through
// QVERIFY. QFile::copy carries the permissions over, so a copied program can still be started.
bool copyFile(const QString &from, const QString &to)
{
    // QFile::copy refuses to overwrite, so an existing target has to go first. The result is
    // ignored: a target that was not there is fine, and one that could not be removed makes the
    // copy fail.
    QFile::remove(to);
    return QFile::copy(from, to);
}

} // namespace

class TestRunnerProgram : public QObject
{
    Q_OBJECT
private slots:
    // A failure here makes Qt Test skip the remaining tests, so a wrong program path shows up once
    // and not as a failure in every row.
    void initTestCase()
    {
        QVERIFY(QFileInfo(QStringLiteral(TESSA_PROGRAM)).isExecutable());
    }

    // The module column picks what is put in the data folder, and mode reaches the module through
    // the environment. The events are the complete trace expected, in order; an empty list also
    // ends the test function before it looks at the entry.
    void exitCodeAndWhatTheModuleSaw_data()
    {
        QTest::addColumn<QString>("module"); // what data/app.so is
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("events");

        const QStringList none;
        // The arguments hold a space, an empty string and letters outside ASCII, so splitting,
        // dropping or wrongly decoding one of them changes the list the module reports.
        QTest::newRow("shown, then closed")
            << "fake" << "close" << QStringList{"a b", "c", "", "ünï"} << 0
            << QStringList{"entry", "shown", "view-destroyed"};
        QTest::newRow("no arguments") << "fake" << "close" << none << 0
                                      << QStringList{"entry", "shown", "view-destroyed"};
        // Exit code 1 alone does not tell the failures apart, the trace does: here a view exists
        // and has to be destroyed, while in the next row there is none and the trace stops at the
        // entry.
        QTest::newRow("entry refuses") << "fake" << "fail" << none << 1 << QStringList{"entry", "view-destroyed"};
        QTest::newRow("entry builds no view") << "fake" << "noview" << none << 1 << QStringList{"entry"};
        // From this row on the entry is never reached, so no event is expected and the mode has no
        // effect.
        QTest::newRow("module without the entry") << "no-entry" << "close" << none << 1 << QStringList{};
        QTest::newRow("module is not a library") << "garbage" << "close" << none << 1 << QStringList{};
        QTest::newRow("module missing") << "missing" << "close" << none << 1 << QStringList{};
        QTest::newRow("data folder missing") << "no-data" << "close" << none << 1 << QStringList{};
    }
    void exitCodeAndWhatTheModuleSaw()
    {
        QFETCH(QString, module);
        QFETCH(QString, mode);
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QStringList, events);

        // Each row gets a fresh folder, so no module or report from an earlier row can be picked
        // up. It is declared before the process and therefore outlives it.
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QDir dir(root.path());
        QVERIFY(dir.mkpath(QStringLiteral("bin")) && dir.mkpath(QStringLiteral("elsewhere"))
                && dir.mkpath(QStringLiteral("home")));
        const QDir bin(dir.filePath(QStringLiteral("bin")));
        // A copy, not a link: the program finds data/ beside its real file.
        const QString program = bin.filePath(QFileInfo(QStringLiteral(TESSA_PROGRAM)).fileName());
        QVERIFY(copyFile(QStringLiteral(TESSA_PROGRAM), program));

        // The row "missing" matches none of the inner branches and leaves an empty data folder,
        // whereas "no-data" does not even get the folder.
        if (module != QLatin1String("no-data")) {
            QVERIFY(bin.mkpath(QStringLiteral("data")));
            const QString target = bin.filePath(QStringLiteral("data/") + kModuleName);
            if (module == QLatin1String("fake")) {
                QVERIFY(copyFile(QStringLiteral(TESSA_FAKE_APP_MODULE), target));
            } else if (module == QLatin1String("no-entry")) {
                QVERIFY(copyFile(QStringLiteral(TESSA_FAKE_APP_NO_ENTRY_MODULE), target));
            } else if (module == QLatin1String("garbage")) {
                // The file object ends with this block, which flushes and closes it before the
                // program starts.
                QFile file(target);
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write("not a library\n");
            }
        }

        const QString reportFile = dir.filePath(QStringLiteral("report.jsonl"));
        // Starting from the caller's environment keeps what the child needs to run, such as
        // library search paths; only the names set below differ.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("TESSA_FAKE_APP_MODE"), mode);
        env.insert(QStringLiteral("TESSA_FAKE_APP_REPORT"), reportFile);
        // Home and the XDG folders point into the temporary folder, so the user's own settings
        // neither influence the run nor get changed by it.
        env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("home/config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("home/data")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), dir.filePath(QStringLiteral("home/cache")));
        // A value inherited from the caller would otherwise be passed on to the child; only the
        // other test asks for the stamp.
        env.remove(QStringLiteral("TESSARIVOLUND_FIRST_FRAME_FILE"));

        QProcess process;
        process.setProcessEnvironment(env);
        // This folder is empty, so a program that looked for data/ relative to the working folder
        // would find no module and fail the rows that expect one.
        process.setWorkingDirectory(dir.filePath(QStringLiteral("elsewhere")));
        process.start(program, arguments);
        // This is also false when the program could not be started at all.
        QVERIFY2(process.waitForFinished(120000), "the program did not end");
        const QByteArray out = process.readAllStandardOutput();
        const QByteArray err = process.readAllStandardError();
        // Checked before the exit code, because QProcess gives a meaningful code only after a
        // normal exit. What the child wrote to its error stream becomes the failure message.
        QVERIFY2(process.exitStatus() == QProcess::NormalExit, err.constData());
        QCOMPARE(process.exitCode(), exitCode);
        QVERIFY2(out.isEmpty(), out.constData()); // the program prints nothing of its own

        const QList<QJsonObject> lines = readFakeAppReport(reportFile);
        // The whole list is compared, so a missing, repeated or reordered event fails.
        QCOMPARE(fakeAppEvents(lines), events);
        if (events.isEmpty())
            return;

        const QJsonObject entry = fakeAppEvent(lines, QStringLiteral("entry"));
        // Compared as a JSON value and not through toBool(), which would also give false if the
        // key were absent.
        QCOMPARE(entry.value("visible"), QJsonValue(false));
        QCOMPARE(jsonStrings(entry.value("arguments")), arguments);
        // An exact comparison that includes the order: a plugin added to or removed from the
        // program needs the same change here.
        QCOMPARE(jsonStrings(entry.value("plugins")),
                 (QStringList{"connectivity", "file_selector", "pdf_viewer", "permissions", "secure_storage", "share", "url_launcher"}));
        QCOMPARE(entry.value("organization").toString(), QStringLiteral("com.tessarivolund"));
        QCOMPARE(entry.value("application").toString(), QStringLiteral("tessarivolund"));
        QCOMPARE(entry.value("version").toString(), QStringLiteral("6.0.0"));
        QCOMPARE(entry.value("title").toString(), QStringLiteral("tessarivolund"));
        QCOMPARE(jsonRect(entry.value("geometry")), QRect(10, 10, 1280, 720));

        // Only the rows that end in a shown window go in here; a refused entry has its view
        // destroyed without this event.
        if (events.contains(QStringLiteral("shown"))) {
            const QJsonObject shown = fakeAppEvent(lines, QStringLiteral("shown"));
            QVERIFY(shown.value("paints").toInt() >= 1);
            QVERIFY(shown.value("laidOut").toBool());
            QVERIFY(shown.value("normalState").toBool());
            // The window was placed at (10, 10) above, while the view is expected at (0, 0) with
            // the full 1280 by 720.
            QCOMPARE(jsonRect(shown.value("viewGeometry")), QRect(0, 0, 1280, 720));
        }
        // The refused entry reports a destroyed view too, but with exit code 1, so it is not held
        // to these two checks.
        if (exitCode == 0) {
            // Shut down while the event loop still ran, services still there.
            const QJsonObject destroyed = fakeAppEvent(lines, QStringLiteral("view-destroyed"));
            QVERIFY(destroyed.value("loopLevel").toInt() >= 1);
            QVERIFY(destroyed.value("serviceAlive").toBool());
        }
    }

    void realModuleReachesItsFirstFrame()
    {
        // The program with its own module (loaded with its symbols bound
        // first within itself) starts, paints its first frame and stamps it.
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QString stamp = QDir(home.path()).filePath(QStringLiteral("first-frame"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
        env.insert(QStringLiteral("TESSARIVOLUND_FIRST_FRAME_FILE"), stamp);

        // Declared after the temporary home, so the process object goes first and the folder is
        // removed last.
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(TESSA_PROGRAM), {});
        QVERIFY(process.waitForStarted());
        // Nothing here asks the program to end, so it is killed on every way out, including the
        // early return of a failed check. Waiting afterwards lets it be gone before its home
        // folder is removed.
        const auto stop = qScopeGuard([&process] {
            process.kill();
            process.waitForFinished();
        });
        // The wait also ends when the process does, so a crash at startup does not use up the two
        // minutes. The next check tells the two outcomes apart.
        QTRY_VERIFY2_WITH_TIMEOUT(QFileInfo::exists(stamp) || process.state() == QProcess::NotRunning,
                                  "no first frame", 120000);
        QVERIFY2(process.state() == QProcess::Running, process.readAllStandardError().constData());
        QFile file(stamp);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const std::optional<FirstFrameReport> report = ReadFirstFrameReport(file.readAll());
        QVERIFY(report);
        QVERIFY(report->steadyNs > 0);
#ifdef Q_OS_LINUX
        // The first frame (the splash) comes from the start library alone:
        // the rest of the client, and the PDF pages, video, printing and
        // the network with what they bring, wait until it is on screen or
        // asked for.
        const QString mapped = report->libraries.join(QLatin1Char('\n'));
        // This has to hold before the absences below mean anything: an empty library list would
        // pass all of them.
        QVERIFY2(mapped.contains(QLatin1String("libtessarivolund-start")), qPrintable(mapped));
        // The names are matched as substrings, so "libQt6Pdf" also rules out libQt6PdfWidgets.
        for (const char *late : {"libtessarivolund-features", "libtessarivolund-ui", "libtessarivolund-base", "libQt6Network",
                                 "libQt6Pdf", "libQt6Multimedia", "libQt6PrintSupport", "tessarivolund-pdf", "tessarivolund-video",
                                 "tessarivolund-print", "tessarivolund-network", "tessarivolund-zip", "libquazip"})
            QVERIFY2(!mapped.contains(QLatin1String(late)), late);
        // Once it is, the client follows.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&process] {
                // The file is opened anew on each try, because the mappings change while the
                // program loads. If it cannot be opened the result is false and the wait goes on
                // until its timeout.
                QFile maps(QStringLiteral("/proc/%1/maps").arg(process.processId()));
                return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libtessarivolund-features");
            }(),
            120000);
        QVERIFY2(process.state() == QProcess::Running, process.readAllStandardError().constData());
        // The client loaded, the zip library (QuaZip and what it brings) still waits for a workbook.
        QFile maps(QStringLiteral("/proc/%1/maps").arg(process.processId()));
        // Read once more after the wait, so the absences are checked against a process that has
        // the client mapped.
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray client = maps.readAll();
        for (const char *late : {"tessarivolund-zip", "libquazip", "libQt6Core5Compat"})
            QVERIFY2(!client.contains(late), late);
#endif
    }
};

TESSA_TEST_GUILESS_MAIN(TestRunnerProgram)
#include "test_runner_program.moc"
