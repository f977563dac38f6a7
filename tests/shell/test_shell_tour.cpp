/*
 * Takes pictures of the dashboard shell of four business kinds in the states a user can bring it
 * to. Each data row signs in, pushes one shell and waits until the scripted unread count reaches
 * its badge; drawer, menu search, lost connection and logout question then follow on that same
 * window. Because the steps share the window, the search is cleared, the drawer closed and the
 * width restored before the pictures that come after.
 */
#include "app_harness.h"
#include "scripted_server.h"
#include "shell_test_util.h"
#include "test_env.h"
#include "tour.h"
#include "ui/shell/dashboard_placeholder.h"
#include "ui/theme.h"
#include "test_main.h"

#include <QAbstractAnimation>
#include <QApplication>
#include <QTest>

#include "business_kind_metatype.h"

class TestShellTour : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    void shells_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("screen");
        QTest::newRow("gym") << BusinessKind::Gym << "gym" << "GymDashboardOverviewScreen";
        QTest::newRow("hotel") << BusinessKind::Hotel << "hotel" << "HotelDashboardOverviewScreen";
        QTest::newRow("institute") << BusinessKind::Institute << "institute" << "DashboardOverviewScreen";
        QTest::newRow("library") << BusinessKind::Library << "library" << "LibraryDashboardOverviewScreen";
    }
    void shells()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, name);
        QFETCH(QString, screen);
        AppHarness app({1280, 720});
        TestEnv &env = app.env;
        env.signIn(42, "owner@example.in", name, "tok-42");
        // Scripted before the shell is pushed, so a count asked for at once finds its answer.
        app.server().on("POST", "/institute/get_unread_count1", ScriptedServer::json(200, R"({"success":true,"unread_count":3})"));
        QWidget &window = *app.window();
        auto *shell = qobject_cast<DashboardShell *>(app.push(ShellPages::createDashboardPlaceholder(kind, screen)));
        QVERIFY(shell);
        QVERIFY(waitUntil([&] { return shell->badgeCount() == 3; }));
        tourSnapshot(window, "shell-" + name);

        // The drawer, with a group open where the kind has groups.
        shell->openDrawer();
        // Only the first group is opened; a kind without groups keeps its menu as it is.
        for (const auto &e : shell->profile().menu)
            if (e.isGroup()) {
                shell->toggleGroup(e.groupId);
                break;
            }
        // Waits for the animation objects to be gone, not merely stopped.
        QVERIFY(waitUntil([&] {
            return shell->findChildren<QAbstractAnimation *>().isEmpty(); // arrow and block have settled
        }));
        tourSnapshot(window, "shell-" + name + "-drawer");

        // Searching the menu, once with results and once without.
        auto *search = shell->findChild<QLineEdit *>("sidebarSearch");
        QTest::keyClicks(search, "in");
        tourSnapshot(window, "shell-" + name + "-drawer-search");
        // keyClicks adds to what is there: uncleared, the search would be for "inzzz".
        search->clear();
        QTest::keyClicks(search, "zzz");
        tourSnapshot(window, "shell-" + name + "-drawer-no-results");
        search->clear();
        shell->closeDrawer();

        // Offline: banner and app-bar icon; then at a narrow width.
        env.connectivity.set({NetworkKind::None});
        tourSnapshot(window, "shell-" + name + "-offline");
        app.resize({480, 720});
        tourSnapshot(window, "shell-" + name + "-offline-narrow");
        app.resize({1280, 720});

        // The logout question.
        shell->confirmAndLogout();
        QCoreApplication::processEvents();
        // The connection is still set to none here.
        tourSnapshot(window, "shell-" + name + "-logout");
    }
};

TESSA_TEST_MAIN(TestShellTour)
#include "test_shell_tour.moc"
