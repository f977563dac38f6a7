// The main window with a fake application module loaded in-process: hidden
// until the first frame, the services handed over in key order, the
// arguments passed through, the view shut down on close, and every way
// starting the module can fail.
#include "connectivity.h"
#include "engine_window.h"
#include "fake_app_report.h"
#include "file_selector.h"
#include "first_frame_report.h"
#include "pdf_viewer.h"
#include "permissions.h"
#include "plugins.h"
#include "secure_store.h"
#include "share_service.h"
#include "url_launcher.h"
#include "test_main.h"
#include "test_time.h"

#include <QEventLoop>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <optional>

namespace {

// Position 10,10 and size 1280 by 720. The view is measured inside the window, so it is expected
// at 0,0 with the same size.
const QRect kProgramGeometry(10, 10, 1280, 720);

// EngineProject takes the folder that holds the module, not the path of the module itself.
QString fakeModuleFolder()
{
    return QFileInfo(QStringLiteral(TESSA_FAKE_APP_MODULE)).absolutePath();
}

bool openLikeTheProgram(EngineWindow &window)
{
    return window.Open(QStringLiteral("tessarivolund"), kProgramGeometry.topLeft(), kProgramGeometry.size());
}

// The moment a window is first exposed, painted and flushed: the filter sees
// the exposure before the window handles it, and the handler paints before
// it returns.
class ExposeClock : public QObject
{
public:
    // The value behind "at" must start at 0, which stands for "not exposed yet", and must outlive
    // the window's events. A plain function pointer is enough for the clock, since a lambda
    // without captures converts to one.
    ExposeClock(QWindow *window, qint64 *at, qint64 (*now)())
        : m_at(at)
        , m_now(now)
    {
        window->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // An Expose event is also sent when a window stops being exposed, hence the isExposed()
        // test. The check for 0 keeps the first time and ignores later exposures.
        if (event->type() == QEvent::Expose && !*m_at && static_cast<QWindow *>(watched)->isExposed())
            *m_at = m_now();
        return false;
    }

private:
    qint64 *m_at;
    qint64 (*m_now)();
};

// A quit asked for during one test could make event loops of the next one return at once. A
// complete run of the application's loop clears that. The exit is queued because exec() blocks,
// and an exit called before it would not end it.
void clearEngineQuitRequest()
{
    QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    QCoreApplication::exec();
}

} // namespace

// Each test opens a window on the real fake module and then compares the window's state with the
// lines the module reported. Calling sendPostedEvents() delivers what Open() left posted without
// starting a loop, so a test can look at the window both before and after its first frame.
class TestEngineWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_report;

    // Reads the file anew on each call, so lines added since the last call are seen.
    QList<QJsonObject> report() const { return readFakeAppReport(m_report); }
    void setMode(const char *mode) { qputenv("TESSA_FAKE_APP_MODE", mode); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QFileInfo::exists(QStringLiteral(TESSA_FAKE_APP_MODULE)));
        // Closing the last window must not end the application by itself: the tests close windows
        // often, and the closing test has to see the exit that SetExitOnClose() asks for.
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void init()
    {
        // init() runs before each test and each data row, and the module only appends. A new name
        // each time (report-1.jsonl, then report-2.jsonl) keeps the lines of one run out of the
        // next.
        static int run = 0;
        m_report = m_dir.filePath(QStringLiteral("report-%1.jsonl").arg(++run));
        qputenv("TESSA_FAKE_APP_REPORT", m_report.toLocal8Bit());
        setMode("stay");
    }

    void cleanup() { clearEngineQuitRequest(); }

    void hiddenUntilTheFirstFrameThenShownNormal()
    {
        EngineWindow window{EngineProject(fakeModuleFolder())};
        QSignalSpy firstFrame(&window, &EngineWindow::firstFrameShown);
        QVERIFY(openLikeTheProgram(window));
        QVERIFY(!window.isVisible());
        // Read before any posted event is delivered: the entry has run inside Open(), but no
        // "shown" line may exist yet.
        QCOMPARE(fakeAppEvents(report()), QStringList{"entry"});
        QCOMPARE(fakeAppEvent(report(), "entry").value("visible"), QJsonValue(false));

        QCoreApplication::sendPostedEvents();
        QCOMPARE(firstFrame.count(), 1);
        QVERIFY(window.isVisible());
        QCOMPARE(window.windowState(), Qt::WindowNoState);

        // At the moment it became visible, the view had been laid out and painted.
        const QJsonObject shown = fakeAppEvent(report(), "shown");
        // The watcher samples this as the window is being shown, so a count of 1 or more means
        // that the view was painted while still hidden.
        QVERIFY(shown.value("paints").toInt() >= 1);
        QVERIFY(shown.value("laidOut").toBool());
        QVERIFY(shown.value("normalState").toBool());
        QCOMPARE(jsonRect(shown.value("viewGeometry")), QRect(QPoint(0, 0), kProgramGeometry.size()));
        QCOMPARE(fakeAppEvents(report()), (QStringList{"entry", "shown"}));

        // Further events must not announce the first frame a second time.
        QCoreApplication::processEvents();
        QCOMPARE(firstFrame.count(), 1);
    }

    void theModuleGetsTheWindowSizedAndTitled()
    {
        EngineWindow window{EngineProject(fakeModuleFolder())};
        QVERIFY(openLikeTheProgram(window));
        // The entry line holds what the module saw on being called, so this fails if Open() sets
        // the title or geometry only afterwards.
        const QJsonObject entry = fakeAppEvent(report(), "entry");
        QCOMPARE(entry.value("title").toString(), QStringLiteral("tessarivolund"));
        QCOMPARE(jsonRect(entry.value("geometry")), kProgramGeometry);
        QCOMPARE(window.windowTitle(), QStringLiteral("tessarivolund"));
        QCOMPARE(window.geometry(), kProgramGeometry);
    }

    void theViewFillsTheWindowAndHasTheFocus()
    {
        EngineWindow window{EngineProject(fakeModuleFolder())};
        QVERIFY(openLikeTheProgram(window));
        QCoreApplication::sendPostedEvents();
        QWidget *view = window.centralWidget();
        QVERIFY(view);
        QCOMPARE(view->geometry(), window.ClientRect());
        // QWidget::focusWidget() names the child chosen for focus even when the window is not the
        // active one, so this does not depend on a window manager.
        QCOMPARE(window.focusWidget(), view);

        // The view must follow a later resize too, not just take the size it had at the start.
        window.resize(1000, 600);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(view->geometry(), QRect(0, 0, 1000, 600));
    }

    void servicesAreRegisteredInKeyOrderBeforeTheEntryRuns()
    {
        EngineWindow window{EngineProject(fakeModuleFolder())};
        QVERIFY(openLikeTheProgram(window));
        // Keys in alphabetical order. The class names below pair up with them by position:
        // "connectivity" with SystemConnectivity, "file_selector" with DialogFileSelector, and so
        // on.
        const QStringList expected{"connectivity", "file_selector", "pdf_viewer", "permissions", "secure_storage", "share", "url_launcher"};
        QCOMPARE(window.plugins().keys(), expected);
        // The entry already saw all of them, in that order.
        const QJsonObject entry = fakeAppEvent(report(), "entry");
        QCOMPARE(jsonStrings(entry.value("plugins")), expected);
        QCOMPARE(jsonStrings(entry.value("pluginClasses")),
                 (QStringList{"SystemConnectivity", "DialogFileSelector", "WindowPdfViewer", "DesktopPermissions",
                              "KeychainSecureStore", "ShareService", "DesktopUrlLauncher"}));
    }

    void theConnectivityMonitorStartsOnceTheFirstFrameIsPainted()
    {
        EngineWindow window{EngineProject(fakeModuleFolder())};
        QVERIFY(openLikeTheProgram(window));
        auto *monitor = window.plugins().get<SystemConnectivity>(QString::fromLatin1(PluginKeys::Connectivity));
        QVERIFY(monitor);
        // The entry has run and built its view: nothing was on screen yet.
        QVERIFY(!monitor->started());
        QCOMPARE(monitor->current(), QList<NetworkKind>{NetworkKind::Other});
        QCoreApplication::sendPostedEvents();
        QVERIFY(window.isVisible());
        // Waits with a timeout, because the start may come some events after the window is shown.
        QTRY_VERIFY(monitor->started());
    }

    void eachServiceServesItsInterface_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("served");
        QTest::newRow("connectivity") << PluginKeys::Connectivity << true;
        QTest::newRow("permissions") << PluginKeys::Permissions << true;
        QTest::newRow("secure storage") << PluginKeys::SecureStorage << true;
        QTest::newRow("url launcher") << PluginKeys::UrlLauncher << true;
        QTest::newRow("file selector") << PluginKeys::FileSelector << true;
        QTest::newRow("share") << PluginKeys::Share << true;
        QTest::newRow("pdf viewer") << PluginKeys::PdfViewer << true;
    }
    // Registers the services without a window, so a plain QObject is enough as their owner. The
    // interface is a template argument and cannot be a data column, hence the chain of keys; its
    // last branch makes a new row fail until a check is added for it.
    void eachServiceServesItsInterface()
    {
        QFETCH(QString, key);
        QFETCH(bool, served);
        PluginRegistry registry;
        QObject owner;
        RegisterAllPlugins(registry, &owner);
        QObject *plugin = registry.plugin(key);
        QCOMPARE(plugin != nullptr, served);
        if (!served)
            return;
        // The owner is the parent, so the services are deleted with it.
        QCOMPARE(plugin->parent(), &owner);
        if (key == PluginKeys::Connectivity)
            QVERIFY(registry.get<Connectivity>(key));
        else if (key == PluginKeys::Permissions)
            QVERIFY(registry.get<Permissions>(key));
        else if (key == PluginKeys::SecureStorage)
            QVERIFY(registry.get<SecureStore>(key));
        else if (key == PluginKeys::UrlLauncher)
            QVERIFY(registry.get<UrlLauncher>(key));
        else if (key == PluginKeys::FileSelector)
            QVERIFY(registry.get<FileSelector>(key));
        else if (key == PluginKeys::Share)
            QVERIFY(registry.get<ShareService>(key));
        else if (key == PluginKeys::PdfViewer)
            QVERIFY(registry.get<PdfViewer>(key));
        else
            QFAIL("a served key without an interface check");
    }

    // The desktop's launcher says a link was taken only when its opener
    // says a handler took it (QDesktopServices only says the opener
    // started): an opener that finds no handler, or none at all, is a
    // failure.
    void theLauncherSaysWhetherTheLinkWasTaken_data()
    {
        // Each opener is the last line of a shell script that stands in for xdg-open, and its exit
        // status picks the expected reason: 3 and 4 have wording of their own, while 9 is quoted
        // in the text.
        QTest::addColumn<QString>("opener");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("why");
        QTest::newRow("a handler took it") << "exit 0" << true << "";
        QTest::newRow("no handler for it") << "exit 3" << false << "no application is set to open this kind of link";
        QTest::newRow("the handler failed") << "exit 4" << false << "the application that opens such links failed";
        QTest::newRow("another status") << "exit 9" << false << "the link opener ended with status 9";
        // The shell kills itself, so the process ends by a signal and has no exit status to
        // report.
        QTest::newRow("the opener crashed") << "kill -9 $$" << false << "the link opener stopped unexpectedly";
        // An empty opener means that no script is written, so there is nothing to start; the
        // answer is then a failure with an empty reason.
        QTest::newRow("no opener") << "" << false << "";
    }
    void theLauncherSaysWhetherTheLinkWasTaken()
    {
#ifndef Q_OS_LINUX
        QSKIP("links go through xdg-open on Linux only");
#endif
        QFETCH(QString, opener);
        QFETCH(bool, taken);
        QFETCH(QString, why);
        QTemporaryDir bin;
        QVERIFY(bin.isValid());
        if (!opener.isEmpty()) {
            QFile script(bin.filePath(QStringLiteral("xdg-open")));
            QVERIFY(script.open(QIODevice::WriteOnly));
            // The script first saves the link it was given and then runs the row's command. Both
            // values go into one arg() call, so a percent sign in the folder's path is not taken
            // for a placeholder.
            script.write(QStringLiteral("#!/bin/sh\necho \"$1\" > \"%1\"\n%2\n").arg(bin.filePath("asked"), opener).toUtf8());
            script.close();
            script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        }
        const QByteArray path = qgetenv("PATH");
        // PATH holds only this folder, so the desktop's real opener cannot be found, even in the
        // row without a script. The script still works because /bin/sh is given in full and echo
        // and kill are built into the shell.
        qputenv("PATH", bin.path().toLocal8Bit());
        // Restores PATH on every way out, since a failing QVERIFY or QCOMPARE returns from the
        // function early.
        const auto back = qScopeGuard([&] { qputenv("PATH", path); });
        DesktopUrlLauncher launcher;
        QObject asker;
        // Empty until the launcher answers, which tells "no answer yet" apart from an answer of
        // false.
        std::optional<bool> said;
        QString reason;
        launcher.openExplained(QUrl(QStringLiteral("https://wa.me/919876543210?text=Hi%20there")), &asker,
                               [&](bool answer, const QString &because) {
                                   said = answer;
                                   reason = because;
                               });
        QTRY_VERIFY(said.has_value());
        QCOMPARE(*said, taken);
        QCOMPARE(reason, why);
        if (!opener.isEmpty()) {
            QFile asked(bin.filePath("asked"));
            QVERIFY(asked.open(QIODevice::ReadOnly));
            // The link must arrive still encoded: a %20 turned into a blank would change what the
            // handler receives.
            QCOMPARE(asked.readAll().trimmed(), QByteArray("https://wa.me/919876543210?text=Hi%20there"));
        }
    }

    void argumentsArePassedThrough_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("none") << QStringList{};
        QTest::newRow("one with a blank, then another") << QStringList{"a b", "c"};
        // Dropping the empty strings would turn three arguments into one and shift the positions
        // of the rest.
        QTest::newRow("empty ones keep their place") << QStringList{"", "x", ""};
        QTest::newRow("non-ASCII and options") << QStringList{"--mode=ünïcødé", "ठीक", "-v"};
    }
    void argumentsArePassedThrough()
    {
        QFETCH(QStringList, arguments);
        EngineProject project(fakeModuleFolder());
        project.arguments = arguments;
        EngineWindow window{project};
        QVERIFY(openLikeTheProgram(window));
        QCOMPARE(jsonStrings(fakeAppEvent(report(), "entry").value("arguments")), arguments);
        QCOMPARE(window.project().arguments, arguments);
    }

    void failedStartShowsNothing_data()
    {
        // The events show how far the start got: none if the entry was never called, and
        // "view-destroyed" where a view had been built and must be taken down again.
        QTest::addColumn<QString>("module"); // what data/app.so is
        QTest::addColumn<QByteArray>("mode");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("module missing") << "missing" << QByteArray("stay") << QStringList{};
        QTest::newRow("not a library") << "garbage" << QByteArray("stay") << QStringList{};
        QTest::newRow("no entry") << "no-entry" << QByteArray("stay") << QStringList{};
        QTest::newRow("entry refuses") << "fake" << QByteArray("fail") << QStringList{"entry", "view-destroyed"};
        QTest::newRow("entry builds no view") << "fake" << QByteArray("noview") << QStringList{"entry"};
    }
    void failedStartShowsNothing()
    {
        QFETCH(QString, module);
        QFETCH(QByteArray, mode);
        QFETCH(QStringList, events);
        setMode(mode.constData());
        // Named after the row, so that no row finds a file left by another. For "missing" the
        // folder just stays empty.
        QString folder = m_dir.filePath(QStringLiteral("data-") + QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(QDir().mkpath(folder));
        const QString target = QDir(folder).filePath(QString::fromLatin1(kAppModuleFileName));
        if (module == QLatin1String("garbage")) {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("this is not a shared library\n");
        } else if (module == QLatin1String("no-entry")) {
            // This build of the module loads but exports its entry under another name, so the
            // lookup is what fails.
            folder = QFileInfo(QStringLiteral(TESSA_FAKE_APP_NO_ENTRY_MODULE)).absolutePath();
        } else if (module == QLatin1String("fake")) {
            folder = fakeModuleFolder();
        }

        EngineWindow window{EngineProject(folder)};
        QSignalSpy firstFrame(&window, &EngineWindow::firstFrameShown);
        QVERIFY(!openLikeTheProgram(window));
        // Delivers whatever the failed start may have left posted, so a window that appears late
        // is caught as well.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QVERIFY(!window.isVisible());
        QVERIFY(!window.centralWidget());
        QCOMPARE(firstFrame.count(), 0);
        QCOMPARE(fakeAppEvents(report()), events);
    }

    void closingShutsTheViewDownBeforeTheLoopEnds()
    {
        EngineWindow window{EngineProject(fakeModuleFolder())};
        QVERIFY(openLikeTheProgram(window));
        window.SetExitOnClose(true);
        QCoreApplication::sendPostedEvents();
        QVERIFY(window.isVisible());

        QEventLoop loop;
        constexpr int kStillRunning = 42;
        // Queued, so that the close happens while the loop is running; the view's loopLevel can
        // only be 1 or more then.
        QMetaObject::invokeMethod(
            &loop,
            [&] {
                window.close();
                // A way out if closing does not end the loop: the test then fails with 42 instead
                // of 0 and does not hang. It is queued after close(), so an exit requested by the
                // close takes effect first.
                QMetaObject::invokeMethod(
                    &loop,
                    [&] {
                        if (loop.isRunning())
                            loop.exit(kStillRunning);
                    },
                    Qt::QueuedConnection);
            },
            Qt::QueuedConnection);
        QCOMPARE(loop.exec(), 0);

        QVERIFY(!window.centralWidget());
        QVERIFY(!window.isVisible());
        const QJsonObject destroyed = fakeAppEvent(report(), "view-destroyed");
        // At least 1 means that the view was destroyed inside the loop, not later when the window
        // goes out of scope.
        QVERIFY(destroyed.value("loopLevel").toInt() >= 1);
        QVERIFY(destroyed.value("serviceAlive").toBool());
    }

    void destroyingTheWindowShutsTheViewDownBeforeTheServices()
    {
        {
            EngineWindow window{EngineProject(fakeModuleFolder())};
            QVERIFY(openLikeTheProgram(window));
            QCoreApplication::sendPostedEvents();
        }
        const QJsonObject destroyed = fakeAppEvent(report(), "view-destroyed");
        // Tells a view that was never destroyed from one destroyed too late, as a missing line
        // would also read as false below.
        QVERIFY(!destroyed.isEmpty());
        QVERIFY(destroyed.value("serviceAlive").toBool());
    }

    void closedBeforeItsFirstFrameStaysHidden()
    {
        EngineWindow window{EngineProject(fakeModuleFolder())};
        QSignalSpy firstFrame(&window, &EngineWindow::firstFrameShown);
        QVERIFY(openLikeTheProgram(window));
        // The first frame is still pending here. Closing must cancel it, or the posted events
        // would show a window whose view is gone.
        window.Close();
        QCoreApplication::sendPostedEvents();
        QVERIFY(!window.isVisible());
        QCOMPARE(firstFrame.count(), 0);
        QCOMPARE(fakeAppEvents(report()), (QStringList{"entry", "view-destroyed"}));
    }

    void openingAgainRestartsTheModule()
    {
        EngineWindow window{EngineProject(fakeModuleFolder())};
        QVERIFY(openLikeTheProgram(window));
        QCoreApplication::sendPostedEvents();
        QVERIFY(openLikeTheProgram(window));
        QVERIFY(!window.isVisible());
        // The old view goes before the entry runs again, so the module never has two views in the
        // window. The last "entry" has no "shown" after it because the window is hidden until its
        // new first frame.
        QCOMPARE(fakeAppEvents(report()), (QStringList{"entry", "shown", "view-destroyed", "entry"}));
        // The services are kept: the new entry finds the same ones.
        QCOMPARE(window.plugins().keys().size(), 7);
        QCoreApplication::sendPostedEvents();
        QVERIFY(window.isVisible());
    }

    // The stamp is taken once the first frame has reached the screen: after
    // the window's first exposure has been painted, never at the moment it
    // is merely shown.
    void firstFrameTimeIsWrittenWhenAsked()
    {
        const QString file = m_dir.filePath(QStringLiteral("first-frame"));
        qputenv(kFirstFrameFileVariable, file.toLocal8Bit());
        EngineWindow window{EngineProject(fakeModuleFolder())};
        // The variable has to be read during this call, since it is removed right after; windows
        // opened by later tests then write no such file.
        ReportFirstFrameWhenAsked(window);
        qunsetenv(kFirstFrameFileVariable);

        // The steady clock in nanoseconds, to match steadyNs in the report. Times of the wall
        // clock could not be compared with it.
        const auto now = [] {
            return qint64(std::chrono::nanoseconds(std::chrono::steady_clock::now().time_since_epoch()).count());
        };
        const qint64 before = now();
        QVERIFY(openLikeTheProgram(window));
        QVERIFY(!QFileInfo::exists(file));
        qint64 exposedAt = 0;
        // Open() has already created the native window although it is hidden, so the clock is in
        // place before the first exposure.
        ExposeClock exposes(window.windowHandle(), &exposedAt, now);
        QCoreApplication::sendPostedEvents();
        QVERIFY(window.isVisible());
        QVERIFY(TestTime::settle([&] { return QFileInfo::exists(file); }));
        const qint64 after = now();

        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const std::optional<FirstFrameReport> read = ReadFirstFrameReport(written.readAll());
        QVERIFY(read);
        const qint64 stamp = read->steadyNs;
        // Checked first because an exposure that was never seen leaves 0, and the comparison below
        // would then hold for nearly any stamp.
        QVERIFY(exposedAt > 0);
        QVERIFY(stamp >= exposedAt);
        QVERIFY(stamp >= before);
        QVERIFY(stamp <= after);
#ifdef Q_OS_LINUX
        // What the process held then: its processor time, its memory and
        // the libraries it had mapped.
        QVERIFY(read->processorNs.value_or(0) > 0);
        QVERIFY(read->residentKiB.value_or(0) > 0);
        // The test itself uses Qt Widgets, so a list of mapped libraries without it cannot be
        // complete.
        QVERIFY(std::any_of(read->libraries.cbegin(), read->libraries.cend(),
                            [](const QString &library) { return library.contains(QLatin1String("libQt6Widgets")); }));
#endif
    }
};

TESSA_TEST_MAIN(TestEngineWindow)
#include "test_engine_window.moc"
