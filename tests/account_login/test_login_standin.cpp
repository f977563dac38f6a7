// The real login screen against the real stand-in back end.
#include "core/clock.h"
#include "login_test_kit.h"
#include "screens/account/login_widgets.h"
#include "services/auth_service.h"
#include "standin.h"
#include "test_env.h"
#include "tour.h"
#include "ui/theme.h"
#include "test_main.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class TestLoginStandIn : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    void signsInToTheDashboard_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("route");
        QTest::newRow("gym") << "gym" << "/gym-dashboard";
        QTest::newRow("hotel") << "hotel" << "/hotel-dashboard-overview";
        QTest::newRow("library") << "library" << "/library-dashboard";
        QTest::newRow("institute") << "institute" << "/institute-dashboard";
    }
    void signsInToTheDashboard()
    {
        QFETCH(QString, category);
        QFETCH(QString, route);
        AppHarness app({1280, 720}, AppHarness::Backend::StandIn);
        StandIn &standIn = app.standIn();
        const qint64 id = standIn.addAccount("owner@" + category + ".test", category);
        LoginHarness h(app, {1280, 720}, true);
        QVERIFY(waitUntil([&] { return h.captchaReady(); }));
        // Capitals in the address and a lower-case answer are cleaned before sending.
        h.fill("Owner@" + category.toUpper() + ".test", StandIn::password, "abc234");
        h.clickLogin();
        QVERIFY(waitUntil([&] { return h.screen.isNull(); }));
        QCOMPARE(Navigator::routeNameOf(h.nav.top()), route);
        // Depth 1 means the dashboard took the login screen's place instead of being stacked on
        // top of it.
        QCOMPARE(h.nav.depth(), 1);
        QCOMPARE(AuthService::getCurrentUser()->id, id);
        QVERIFY(await(AuthService::getValidAccessToken()).value.has_value());
    }

    void wrongPasswordThenRight()
    {
        AppHarness app({1280, 720}, AppHarness::Backend::StandIn);
        StandIn &standIn = app.standIn();
        standIn.addAccount("owner@gym.test", "gym");
        LoginHarness h(app);
        QVERIFY(waitUntil([&] { return h.captchaReady(); }));
        tourSnapshot(*app.window(), "login-standin-captcha");
        h.fill("owner@gym.test", "not it", StandIn::captchaAnswer);
        h.clickLogin();
        // The error text alone is not enough to wait for: the second attempt needs a captcha that
        // is ready again.
        QVERIFY(waitUntil([&] { return !h.errorText().isEmpty() && h.captchaReady(); }));
        QVERIFY2(h.errorText().startsWith("Invalid email or password."), qPrintable(h.errorText()));
        VERIFY_SEEN(h.find<QWidget>(QStringLiteral("errorBox")));
        // Failures are counted in the preferences under a key that ends with the address, so one
        // wrong password gives 1 for this account.
        QCOMPARE(app.env.prefs.getInt("failed_attempts_owner@gym.test"), std::optional<qint64>(1));

        Clock::advance(2000);
        h.fill("owner@gym.test", StandIn::password, StandIn::captchaAnswer);
        h.clickLogin();
        QVERIFY(waitUntil([&] { return h.screen.isNull(); }));
        QCOMPARE(Navigator::routeNameOf(h.nav.top()), QStringLiteral("/gym-dashboard"));
    }

    void unfinishedRegistrationGoesToCompletion()
    {
        AppHarness app({1280, 720}, AppHarness::Backend::StandIn);
        StandIn &standIn = app.standIn();
        // The third argument, "pending", is all that sets this account up differently from the gym
        // account above.
        standIn.addAccount("late@gym.test", "gym", "pending");
        LoginHarness h(app, {1280, 720}, true);
        QVERIFY(waitUntil([&] { return h.captchaReady(); }));
        h.fill("late@gym.test", StandIn::password, StandIn::captchaAnswer);
        h.clickLogin();
        QVERIFY(waitUntil([&] { return h.screen.isNull(); }));
        QCOMPARE(h.nav.depth(), 1);
        QCOMPARE(screenNameOf(h.nav.top()), QStringLiteral("RegisterIncompleteScreen"));
        // A correct password does not make a current user here, although the login screen has
        // gone.
        QVERIFY(!AuthService::getCurrentUser());
    }
};

TESSA_TEST_MAIN(TestLoginStandIn)
#include "test_login_standin.moc"
