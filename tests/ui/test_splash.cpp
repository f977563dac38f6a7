#include "core/app_services.h"
#include "core/clock.h"
#include "screens/splash_screen.h"
#include "services/auth_service.h"
#include "test_env.h"
#include "ui/navigator.h"
#include "ui/spinner.h"
#include "ui/start_look.h"
#include "ui/theme.h"
#include "test_main.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>
#include <QTest>

namespace {
// Records what the splash asks and answers as configured.
class CountingPermissions : public Permissions
{
public:
    PermissionStatus answer = PermissionStatus::Granted;
    QList<Permission> statusAsked, requested;
    QCoro::Task<PermissionStatus> status(Permission p) override
    {
        statusAsked << p;
        co_return answer;
    }
    QCoro::Task<PermissionStatus> request(Permission p) override
    {
        requested << p;
        co_return PermissionStatus::Granted;
    }
};

// Counts the paints a widget gets.
struct PaintCount : QObject
{
    int count = 0;
    explicit PaintCount(QWidget *widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::Paint;
        return false;
    }
};

// A page stack with the real routes and the splash as home.
struct Harness
{
    Navigator nav;
    SplashScreen *splash = new SplashScreen;
    Harness()
    {
        QHash<QString, RouteBuilder> routes;
        for (const char *name : {"/home", "/login", "/institute-dashboard", "/gym-dashboard", "/library-dashboard", "/hotel-dashboard-overview"})
            routes.insert(QString::fromLatin1(name), [] { return new QWidget; });
        nav.setRoutes(routes);
        nav.push(splash);
        nav.resize(800, 600);
        nav.show();
    }
    // What the window last put on the screen (the offscreen screen shows
    // its backing store), the spinner's turning arc painted over.
    QImage frame() const
    {
        QImage shot = nav.screen()->grabWindow(nav.winId()).toImage();
        const auto *spinner = splash->findChild<Spinner *>();
        QPainter(&shot).fillRect(QRect(spinner->mapTo(&nav, QPoint()), spinner->size()), Qt::black);
        return shot;
    }
    QString landedOn()
    {
        waitUntil([&] { return nav.top() != splash; });
        return Navigator::routeNameOf(nav.top());
    }
};
} // namespace

class TestSplash : public QObject
{
    Q_OBJECT
private slots:
    void decision_data()
    {
        QTest::addColumn<bool>("firstRun");
        QTest::addColumn<QString>("category"); // empty: no session stored
        QTest::addColumn<qint64>("lifetime");
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("sessionAfter");
        QTest::newRow("first run wins over a session") << true << "gym" << qint64(3600) << "/home" << true;
        QTest::newRow("gym in capitals") << false << "GYM" << qint64(3600) << "/gym-dashboard" << true;
        QTest::newRow("institute") << false << "institute" << qint64(3600) << "/institute-dashboard" << true;
        QTest::newRow("library") << false << "Library" << qint64(3600) << "/library-dashboard" << true;
        QTest::newRow("hotel") << false << "hotel" << qint64(3600) << "/hotel-dashboard-overview" << true;
        QTest::newRow("unknown category keeps session") << false << "school" << qint64(3600) << "/login" << true;
        QTest::newRow("expired token") << false << "gym" << qint64(-1) << "/login" << false;
        QTest::newRow("no session") << false << "" << qint64(0) << "/login" << false;
    }
    void decision()
    {
        QFETCH(bool, firstRun);
        QFETCH(QString, category);
        QFETCH(qint64, lifetime);
        QFETCH(QString, route);
        QFETCH(bool, sessionAfter);
        TestEnv env;
        if (!firstRun)
            env.prefs.setBool("isFirstTime", false);
        if (!category.isEmpty())
            env.signIn(5, "owner@x.test", category, "tok", lifetime);
        Harness h;
        QCOMPARE(h.landedOn(), route);
        QCOMPARE(env.prefs.getBool("isFirstTime"), std::optional<bool>(false));
        QCOMPARE(AuthService::getCurrentUser().has_value(), sessionAfter);
        if (QTest::currentDataTag() == QByteArray("expired token"))
            QVERIFY(!env.secure.entries().contains("access_token"));
        QCOMPARE(h.nav.depth(), 1); // the splash never stays below
    }

    void userWithoutTokenLogsOut()
    {
        TestEnv env;
        env.prefs.setBool("isFirstTime", false);
        env.signIn(5, "owner@x.test", "gym", "tok");
        await(AuthService::clearTokenData());
        Harness h;
        QCOMPARE(h.landedOn(), QStringLiteral("/login"));
        QVERIFY(!AuthService::getCurrentUser());
        QCOMPARE(env.prefs.getBool("is_logged_in"), std::optional<bool>(false));
    }

    void storageFailureMeansLogin()
    {
        TestEnv env;
        env.prefs.setBool("isFirstTime", false);
        env.signIn(5, "owner@x.test", "gym", "tok");
        env.secure.setFailure("key store locked");
        Harness h;
        QCOMPARE(h.landedOn(), QStringLiteral("/login"));
    }

    void grantedPermissionsAreNotRequested()
    {
        TestEnv env;
        env.prefs.setBool("isFirstTime", false);
        CountingPermissions perms;
        AppServices::setPermissions(&perms);
        {
            Harness h;
            QCOMPARE(h.landedOn(), QStringLiteral("/login"));
        }
        QCOMPARE(perms.statusAsked, (QList<Permission>{Permission::Storage, Permission::Camera}));
        QVERIFY(perms.requested.isEmpty());
        perms.answer = PermissionStatus::Denied;
        perms.statusAsked.clear();
        {
            Harness h;
            QCOMPARE(h.landedOn(), QStringLiteral("/login"));
        }
        QCOMPARE(perms.requested, (QList<Permission>{Permission::Storage, Permission::Camera}));
        AppServices::setPermissions(nullptr);
    }

    void firstFrameLooksAsOnceTheSheetHasCome()
    {
        // The program paints the splash before the application sheet exists
        // and sets the sheet a moment later: that must change nothing on
        // screen (the hint drawn as a button and then as a link, the column
        // moving, were seen as a flash).
        TestEnv env;
        qApp->setStyleSheet(QString());
        const auto restore = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        StartLook::applyPalette(*qApp);
        // The style with no sheet (a sheet puts a style of its own in front).
        const QStyle *const plain = QApplication::style();
        Harness h;
        const auto places = [&] {
            QList<QRect> out;
            for (const QWidget *child : h.splash->findChildren<QWidget *>())
                out << child->geometry();
            return out;
        };
        const QList<QRect> placesAtShow = places();
        auto *hint = h.splash->findChild<QPushButton *>("continueHint");
        PaintCount hintPaints(hint);
        // Real turns of the loop (frames wait for the screen's pace), not the
        // test's clock: the splash's pause must not run out and take it away.
        QVERIFY(QTest::qWaitFor([&] { return hintPaints.count > 0; }));
        QCoreApplication::processEvents();
        QVERIFY(qApp->styleSheet().isEmpty());
        // No style sheet is parsed or styles a widget for the first frame.
        for (const QWidget *widget : h.splash->findChildren<QWidget *>()) {
            QVERIFY(widget->styleSheet().isEmpty());
            QCOMPARE(widget->style(), plain);
        }
        const QImage first = h.frame();
        const QList<QRect> placesFirst = places();

        Theme::applyAfterFirstFrame(*qApp, &h.nav);
        h.nav.update();
        QVERIFY(QTest::qWaitFor([] { return !qApp->styleSheet().isEmpty(); }));
        // Settled: the layout done and everything painted anew.
        QCoreApplication::processEvents();
        const int paintsBefore = hintPaints.count;
        for (QWidget *widget : h.splash->findChildren<QWidget *>())
            widget->update();
        QVERIFY(QTest::qWaitFor([&] { return hintPaints.count > paintsBefore; }));
        QCOMPARE(h.nav.top(), h.splash);
        QCOMPARE(places(), placesFirst);
        // Already in place when shown: a window system may paint the first
        // exposure before any posted layout request is handled.
        QCOMPARE(placesAtShow, placesFirst);
        const QImage later = h.frame();
        QCOMPARE(later.size(), first.size());
        QVERIFY(later == first);
        // And it is the link: the tokens' blue on the page, no button face.
        const QImage hintLook = later.copy(QRect(hint->mapTo(&h.nav, QPoint()), hint->size()));
        bool blue = false;
        for (int y = 0; y < hintLook.height(); ++y)
            for (int x = 0; x < hintLook.width(); ++x) {
                const QColor c = hintLook.pixelColor(x, y);
                blue |= c == Tokens::primary;
                // The blue blended into the page, nothing grey.
                const bool linkInk = c == Tokens::page || (c.blue() - c.red()) * 10 >= (255 - c.red()) * 6;
                QVERIFY2(linkInk, qPrintable(QStringLiteral("not the link's ink at %1,%2: %3").arg(x).arg(y).arg(c.name())));
            }
        QVERIFY(blue);
    }

    void hintRestartsDecisionButOnlyOneNavigates()
    {
        TestEnv env;
        env.prefs.setBool("isFirstTime", false);
        Harness h;
        auto *hint = h.splash->findChild<QPushButton *>("continueHint");
        auto *status = h.splash->findChild<QLabel *>("status");
        QVERIFY(waitUntil([&] { return hint->isVisible(); }));
        QCOMPARE(status->text(), QStringLiteral("Loading..."));
        int topChanges = 0;
        QObject::connect(&h.nav, &Navigator::topChanged, [&] { ++topChanges; });
        QPointer<SplashScreen> splash = h.splash;
        hint->click(); // a second decision during the first one's pause
        QCOMPARE(h.landedOn(), QStringLiteral("/login"));
        // Once the splash is gone neither decision can navigate any more.
        QVERIFY(waitUntil([&] { return splash.isNull(); }));
        QCOMPARE(topChanges, 1);
        QCOMPARE(h.nav.depth(), 1);
    }
};

TESSA_TEST_MAIN(TestSplash)
#include "test_splash.moc"
