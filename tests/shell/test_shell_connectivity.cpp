/*
 * Feeds network reports to the dashboard shell and checks what the user is told: the offline
 * banner and icon, the snack bar messages and the refusal of search. A report goes in through
 * env.connectivity.set(), the shell judges it by the rules of its business kind, and the messages
 * are read back from SnackBar as a history, a current message and a queue. Gym and institute share
 * one set of rules about what counts as online, hotel and library another, so most tests are
 * tables over the kind. A report set before open() is the state the shell starts in; one set later
 * is a change.
 */
#include "shell_test_util.h"
#include "test_env.h"
#include "ui/connection_watch.h"
#include "ui/snack_bar.h"
#include "test_main.h"

#include <QSignalSpy>
#include <QTest>

#include "business_kind_metatype.h"

namespace {
using Kinds = QList<NetworkKind>;
// Messages are compared whole, so these must match the shell's wording to the letter. Gym and
// institute use the red text when offline; hotel and library use the orange one and alone announce
// the return.
const QString redText = QStringLiteral("No internet connection");
const QString orangeText = QStringLiteral("No internet connection. Some features may not work.");
const QString restored = QStringLiteral("Internet connection restored!");

// Every message the window has shown or queued since the shell was made
// (one on show may have given way to a later one already).
struct Notices
{
    // Messages already shown come first, then those still waiting, which is the order the user
    // meets them in. Repeats are kept, so a message given three times counts three times.
    QStringList seen;
    void take(QWidget *w) { seen = SnackBar::shown(w) + SnackBar::queued(w); }
};
} // namespace

// Qt Test runs the private slots. A slot named like another with _data added fills that one's
// table, and the test then runs once per row. Names and types in addColumn() have to match those
// in QFETCH, or the fetch fails.
class TestShellConnectivity : public QObject
{
    Q_OBJECT
private slots:
    void onlineRules_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<Kinds>("report");
        QTest::addColumn<bool>("online");
        const QList<BusinessKind> a{BusinessKind::Gym, BusinessKind::Institute};
        const QList<BusinessKind> b{BusinessKind::Hotel, BusinessKind::Library};
        // onlineA holds for the kinds in a, onlineB for those in b. The two differ only where
        // Bluetooth is the first kind in the report.
        struct Case { const char *name; Kinds report; bool onlineA; bool onlineB; };
        const QList<Case> cases{
            {"wifi", {NetworkKind::Wifi}, true, true},
            {"ethernet", {NetworkKind::Ethernet}, true, true},
            {"mobile", {NetworkKind::Mobile}, true, true},
            {"vpn", {NetworkKind::Vpn}, true, true},
            {"satellite", {NetworkKind::Satellite}, true, true},
            {"other (no monitor)", {NetworkKind::Other}, true, true},
            {"bluetooth", {NetworkKind::Bluetooth}, true, false},
            {"none", {NetworkKind::None}, false, false},
            {"empty", {}, false, false},
            {"only the first kind counts", {NetworkKind::None, NetworkKind::Wifi}, false, false},
            {"bluetooth first", {NetworkKind::Bluetooth, NetworkKind::Wifi}, true, false},
        };
        for (const auto &c : cases) {
            for (auto k : a)
                QTest::addRow("%s %s", k == BusinessKind::Gym ? "gym" : "institute", c.name) << k << c.report << c.onlineA;
            for (auto k : b)
                QTest::addRow("%s %s", k == BusinessKind::Hotel ? "hotel" : "library", c.name) << k << c.report << c.onlineB;
        }
    }
    void onlineRules()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(Kinds, report);
        QFETCH(bool, online);
        QCOMPARE(ShellProfile::of(kind).isOnline(report), online);

        // The shell starting with that report shows it: banner and app-bar icon.
        ShellWindow w;
        TestEnv &env = w.app.env;
        // Set before open(), so that the shell has to find out the state for itself; no change is
        // reported to it afterwards.
        env.connectivity.set(report);
        w.open(kind);
        QCOMPARE(w.shell->isConnected(), online);
        // isVisible() is true only when the parents show as well, so the shell must be on screen
        // for the offline rows to pass.
        QCOMPARE(w.shell->findChild<QWidget *>("noInternetBanner")->isVisible(), !online);
        QCOMPARE(w.shell->findChild<QWidget *>("offlineIcon")->isVisible(), !online);
    }

    // Which messages a run of reports gives, per kind.
    void noticesPerKind_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QList<Kinds>>("reports");
        QTest::addColumn<QStringList>("notices");
        QTest::addColumn<int>("refreshes");
        // None is offline for all four kinds, but the Bluetooth report in the middle is offline
        // for hotel and library and online for gym. Hotel speaks only when online turns to
        // offline, so once; library speaks at None, Bluetooth and None, three times; gym speaks at
        // both Nones, twice.
        const QList<Kinds> flapping{{NetworkKind::Wifi}, {NetworkKind::None}, {NetworkKind::Bluetooth}, {NetworkKind::None}};
        QTest::newRow("hotel: once, on going offline") << BusinessKind::Hotel << flapping << QStringList{orangeText} << 0;
        QTest::newRow("library: every offline report") << BusinessKind::Library << flapping
                                                       << QStringList{orangeText, orangeText, orangeText} << 0;
        QTest::newRow("gym: bluetooth is online") << BusinessKind::Gym << flapping << QStringList{redText, redText} << 0;
        // Ethernet after None is the return, and gives one message and one connectionRestored
        // where the kind has them. Vpn after Ethernet is online to online and must add nothing.
        const QList<Kinds> backAgain{{NetworkKind::None}, {NetworkKind::Ethernet}, {NetworkKind::Vpn}};
        QTest::newRow("hotel restored") << BusinessKind::Hotel << backAgain << QStringList{orangeText, restored} << 1;
        QTest::newRow("library restored") << BusinessKind::Library << backAgain << QStringList{orangeText, restored} << 1;
        QTest::newRow("gym: nothing when back") << BusinessKind::Gym << backAgain << QStringList{redText} << 0;
        QTest::newRow("institute: nothing when back") << BusinessKind::Institute << backAgain << QStringList{redText} << 0;
        QTest::newRow("institute: none then empty") << BusinessKind::Institute << QList<Kinds>{{NetworkKind::None}, {}}
                                                    << QStringList{redText, redText} << 0;
        QTest::newRow("library: wifi to vpn, nothing") << BusinessKind::Library
                                                       << QList<Kinds>{{NetworkKind::Wifi}, {NetworkKind::Vpn}}
                                                       << QStringList{} << 0;
    }
    void noticesPerKind()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QList<Kinds>, reports);
        QFETCH(QStringList, notices);
        QFETCH(int, refreshes);
        ShellWindow w;
        TestEnv &env = w.app.env;
        w.open(kind);
        // The spy needs the shell, so it comes after open(); it has to be there before the first
        // report, or a signal could be missed.
        QSignalSpy restoredSpy(w.shell.data(), &DashboardShell::connectionRestored);
        for (const Kinds &report : reports)
            env.connectivity.set(report);
        Notices n;
        n.take(w.shell);
        QCOMPARE(n.seen, notices);
        WAIT_COMPARE(restoredSpy.count(), refreshes);
        QCOMPARE(w.shell->isConnected(), ShellProfile::of(kind).isOnline(reports.last()));
        // Those not given way to a later one are seen where they show.
        QStringList left = SnackBar::queued(w.shell);
        if (!SnackBar::current(w.shell).isEmpty())
            left.prepend(SnackBar::current(w.shell));
        for (const QString &notice : left)
            VERIFY_SNACK_SEEN(w.app, notice);
    }

    // Only the page on top speaks of the connection: the dashboard under a
    // page says nothing, its words go as soon as a page covers it, and the
    // page's offline words give way at once to its return.
    void onlyThePageOnTopSpeaksOfTheConnection_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("below");
        QTest::newRow("gym") << BusinessKind::Gym << redText;
        QTest::newRow("institute") << BusinessKind::Institute << redText;
        QTest::newRow("hotel") << BusinessKind::Hotel << orangeText;
        QTest::newRow("library") << BusinessKind::Library << orangeText;
    }
    void onlyThePageOnTopSpeaksOfTheConnection()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, below);
        ShellWindow w;
        TestEnv &env = w.app.env;
        w.open(kind);
        ConnectionWatchSetup says;
        says.offlineSaid = QStringLiteral("Page offline");
        says.restored = QStringLiteral("Page back");
        const auto pageWithWords = [&] {
            auto *page = new QWidget;
            new ConnectionWatch(page, says);
            return page;
        };
        w.app.push(pageWithWords());
        QCoreApplication::processEvents();
        env.connectivity.set({NetworkKind::None});
        // One message in the history and none in the queue show that the dashboard below stayed
        // silent: had it spoken too, its words would be in one of the two.
        QCOMPARE(SnackBar::shown(w.window()), QStringList{"Page offline"});
        QCOMPARE(SnackBar::queued(w.window()), QStringList());
        VERIFY_SNACK_SEEN(w.app, QStringLiteral("Page offline"));
        env.connectivity.set({NetworkKind::Wifi});
        QCOMPARE(SnackBar::current(w.window()), QStringLiteral("Page back"));
        QCOMPARE(SnackBar::queued(w.window()), QStringList());
        QCOMPARE(SnackBar::shown(w.window()), (QStringList{"Page offline", "Page back"}));
        VERIFY_SNACK_SEEN(w.app, QStringLiteral("Page back"));

        // Offline on the dashboard, then a page over it that says so itself.
        w.nav().pop();
        QCoreApplication::processEvents();
        QCOMPARE(SnackBar::current(w.window()), QString());
        env.connectivity.set({NetworkKind::None});
        QCOMPARE(SnackBar::current(w.window()), below);
        w.app.push(pageWithWords());
        // The page is pushed when the connection is already lost, so its watch has to speak
        // without a new report. Its words replace the dashboard's instead of waiting behind them.
        QVERIFY(w.app.waitFor([&] { return SnackBar::current(w.window()) == QStringLiteral("Page offline"); }, 1000));
        QCOMPARE(SnackBar::queued(w.window()), QStringList());

        // Under a page with nothing to say of it, the dashboard keeps quiet too.
        w.nav().pop();
        env.connectivity.set({NetworkKind::Wifi});
        w.app.push(new QWidget);
        QCoreApplication::processEvents();
        // Counted after the return, which hotel and library announce themselves; from here on the
        // history must not grow.
        const qsizetype said = SnackBar::shown(w.window()).size();
        env.connectivity.set({NetworkKind::None});
        w.app.settle();
        QCOMPARE(SnackBar::shown(w.window()).size(), said);
        QCOMPARE(SnackBar::current(w.window()), QString());
        QCOMPARE(SnackBar::queued(w.window()), QStringList());
    }

    // Back online, what still says the connection is lost goes, on show or
    // waiting; other messages keep their turn.
    void returnDropsWhatSaysTheConnectionIsLost_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("offline");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QStringList>("waiting");
        // Hotel would not do for this table: it gives no second message for a repeated offline
        // report, so the queue checked below would lack it.
        QTest::newRow("gym: no words for the return") << BusinessKind::Gym << redText << "Saved" << QStringList{};
        QTest::newRow("library: the return at once") << BusinessKind::Library << orangeText << restored << QStringList{"Saved"};
    }
    void returnDropsWhatSaysTheConnectionIsLost()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, offline);
        QFETCH(QString, current);
        QFETCH(QStringList, waiting);
        ShellWindow w;
        TestEnv &env = w.app.env;
        w.open(kind);
        // Builds a line with the lost message at both ends: None shows it, "Saved" waits behind
        // it, and the empty report, offline again, queues it once more.
        env.connectivity.set({NetworkKind::None});
        SnackBar::show(w.shell, QStringLiteral("Saved"), {SnackBar::successColor, 3000});
        env.connectivity.set({});
        QCOMPARE(SnackBar::current(w.window()), offline);
        QCOMPARE(SnackBar::queued(w.window()), (QStringList{"Saved", offline}));
        // The message on show and the one at the back both go. In gym that brings "Saved" forward
        // and leaves nothing waiting; in library the return takes the place on show and "Saved"
        // still waits.
        env.connectivity.set({NetworkKind::Wifi});
        QCOMPARE(SnackBar::current(w.window()), current);
        QCOMPARE(SnackBar::queued(w.window()), waiting);
        VERIFY_SNACK_SEEN(w.app, current);
    }

    void startingOfflineShowsTheNoticeOnce_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("notice");
        QTest::newRow("gym") << BusinessKind::Gym << redText;
        QTest::newRow("institute") << BusinessKind::Institute << redText;
        QTest::newRow("hotel") << BusinessKind::Hotel << orangeText;
        QTest::newRow("library") << BusinessKind::Library << orangeText;
    }
    void startingOfflineShowsTheNoticeOnce()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, notice);
        ShellWindow w;
        TestEnv &env = w.app.env;
        env.connectivity.set({NetworkKind::None});
        w.open(kind);
        Notices n;
        n.take(w.shell);
        QCOMPARE(n.seen, QStringList{notice});
        VERIFY_SNACK_SEEN(w.app, notice);
    }

    // Reports that come after the page left the stack change nothing.
    void reportsAfterThePageClosedAreDropped()
    {
        ShellWindow w;
        TestEnv &env = w.app.env;
        w.open(BusinessKind::Library);
        w.nav().push(new QWidget);
        w.nav().resetTo(new QWidget);
        // The shell is no longer on the stack, so the check goes through the window and w.shell is
        // left alone from here.
        env.connectivity.set({NetworkKind::None});
        QCOMPARE(SnackBar::current(w.window()), QString());
    }

    void searchOfflineOnlyWhereTheKindAllows_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<bool>("refused");
        QTest::newRow("gym") << BusinessKind::Gym << false;
        QTest::newRow("institute") << BusinessKind::Institute << false;
        QTest::newRow("hotel") << BusinessKind::Hotel << true;
        QTest::newRow("library") << BusinessKind::Library << true;
    }
    void searchOfflineOnlyWhereTheKindAllows()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(bool, refused);
        ShellWindow w;
        TestEnv &env = w.app.env;
        w.open(kind);
        env.connectivity.set({NetworkKind::None});
        // Going offline has already given hotel and library this text once, so only the difference
        // counts: one before and three after, a refusal for each of the two buttons, gives 2.
        // count() compares whole strings, so the red text, which is the start of the orange one,
        // is not counted.
        const QStringList before = SnackBar::queued(w.shell) << SnackBar::current(w.shell);
        for (const char *button : {"searchButton", "floatingSearchButton"}) {
            QTest::mouseClick(w.shell->findChild<QAbstractButton *>(button), Qt::LeftButton);
        }
        const QStringList after = SnackBar::queued(w.shell) << SnackBar::current(w.shell);
        QCOMPARE(after.count(orangeText) - before.count(orangeText), refused ? 2 : 0);
        if (refused)
            VERIFY_SNACK_SEEN(w.app, orangeText);
    }

    void offlineIconFollowsTheWidthBreakpoint_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("size");
        QTest::newRow("narrow") << 480 << 16;
        QTest::newRow("wide") << 1280 << 18;
    }
    void offlineIconFollowsTheWidthBreakpoint()
    {
        QFETCH(int, width);
        QFETCH(int, size);
        ShellWindow w(QSize(width, 720));
        TestEnv &env = w.app.env;
        env.connectivity.set({NetworkKind::None});
        w.open(BusinessKind::Gym);
        // Measured in device-independent pixels: on a screen with a ratio of 2, a 16 wide icon has
        // a 32 wide pixmap and still passes.
        WAIT_COMPARE(w.shell->findChild<QLabel *>("offlineIcon")->pixmap().deviceIndependentSize().toSize(), QSize(size, size));
    }
};

// The class with Q_OBJECT is defined in a .cpp, so moc's output for it is included after it;
// without that the meta-object would be missing when linking.
TESSA_TEST_MAIN(TestShellConnectivity)
#include "test_shell_connectivity.moc"
