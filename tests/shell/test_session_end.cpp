// How a session ends on screen, over real HTTP: a 401 or an expired token
// leaves the login screen saying why; a logout or a lost session takes every
// message and dialog of the old session with it; and an answer that comes
// after its session ended says nothing, anywhere.
#include "app_harness.h"
#include "net/call.h"
#include "scripted_server.h"
#include "screens/dashboards/common/dashboard_screen.h"
#include "services/auth_service.h"
#include "test_env.h"
#include "test_main.h"
#include "ui/call_runner.h"
#include "ui/dashboard/finance_overview.h"
#include "ui/glass/glass_dialog.h"
#include "ui/image_viewer.h"
#include "ui/navigator.h"
#include "ui/session_end.h"
#include "ui/snack_bar.h"

#include <QLabel>
#include <QTest>

#include "business_kind_metatype.h"

namespace {

const QString kEndsRecord = QStringLiteral("/institute/get_user_data1");
const QString kEndsEcho = QStringLiteral("/echo");

QString endsCategory(BusinessKind kind) { return BusinessKinds::category(kind); }

// A signed-in account of the kind whose dashboard, cards and account record answer.
void answerDashboard(AppHarness &app, BusinessKind kind)
{
    ScriptedServer &server = app.server();
    for (const CardDef &card : DashboardConfig::of(kind).cards)
        for (const CardCall &call : card.calls)
            server.on(call.body == CardCall::Body::Get ? "GET" : "POST", call.path, ScriptedServer::json(200, R"({"success":true})"));
    server.on("POST", "/institute/get_unread_count1", ScriptedServer::json(200, R"({"success":true,"unread_count":0})"));
    server.on("POST", kEndsRecord,
              ScriptedServer::json(200, R"({"success":true,"id":7,"name":"Asha Verma","email":"o@example.in","status":"active"})"));
    app.env.signIn(7, "o@example.in", endsCategory(kind), "tok");
}

DashboardScreen *openDashboard(AppHarness &app, BusinessKind kind)
{
    return static_cast<DashboardScreen *>(app.resetTo(app.nav().host([kind] { return new DashboardScreen(DashboardConfig::of(kind)); })));
}

bool loginOnly(const AppHarness &app)
{
    return app.depth() == 1 && app.top() && app.top()->objectName() == QLatin1String("loginScreen");
}

// A page of the session with its own calls.
struct CallingPage
{
    QPointer<QWidget> page;
    CallRunner *runner = nullptr;
    explicit CallingPage(AppHarness &app, FailureTexts texts = {})
    {
        page = app.push(new QWidget);
        page->setObjectName(QStringLiteral("callingPage"));
        runner = new CallRunner(page, std::move(texts));
        QObject::connect(page, &QObject::destroyed, [r = runner] { delete r; });
    }
};

const CallShape kEndsEchoCall = CallShape::post(kEndsEcho, 30000);

QCoro::Task<> callThrough(CallRunner *runner, std::optional<CallOutcome<QJsonObject>> *outcome)
{
    const CallInput none;
    const CallOptions options;
    *outcome = co_await runner->run(kEndsEchoCall, none, options);
}

QCoro::Task<> callWithout(std::optional<CallReply<QJsonObject>> *reply)
{
    const CallInput none;
    const FailureTexts texts;
    *reply = co_await Calls::perform(kEndsEchoCall, none, texts);
}

} // namespace

class TestSessionEnd : public QObject
{
    Q_OBJECT
private slots:
    void init() { DashboardScreen::setStartupPrompts(DashboardScreen::StartupPrompts([](DashboardScreen *) -> QCoro::Task<> { co_return; })); }
    void cleanup() { DashboardScreen::setStartupPrompts(std::nullopt); }

    // A 401 on every kind's financial overview: the login screen is the only
    // page and says the session expired, and the overview's own failure of
    // the refresh never shows there.
    void refusedRefreshEndsAtLogin_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        for (const BusinessKind kind : BusinessKinds::all())
            QTest::addRow("%s", qPrintable(endsCategory(kind))) << kind;
    }
    void refusedRefreshEndsAtLogin()
    {
        QFETCH(BusinessKind, kind);
        AppHarness app;
        answerDashboard(app, kind);
        DashboardScreen *dashboard = openDashboard(app, kind);
        QVERIFY(app.waitFor([&] { return dashboard->findChild<QWidget *>(QStringLiteral("financeRefreshButton")); }));
        app.settle();
        app.server().on("POST", FinanceSource::of(kind).path, ScriptedServer::json(401, R"({"success":false,"error":"Unauthorized"})"));
        QVERIFY(app.click(dashboard->findChild<QWidget *>(QStringLiteral("financeRefreshButton"))));
        QVERIFY(app.waitFor([&] { return loginOnly(app); }));
        app.advance(5000);
        QCOMPARE(app.loginNotice(), FinanceOverview::sessionExpired);
        QVERIFY2(!app.snacks().contains(FinanceOverview::refreshFailed), qPrintable(app.snacks().join(" | ")));
        QCOMPARE(app.snack(), QString());
    }

    // A screen's 401, and a token that expired before a call: the login
    // screen says so in the screen's words, where the user looks.
    void lostSessionSaysSo_data()
    {
        QTest::addColumn<bool>("expired");
        QTest::newRow("401") << false;
        QTest::newRow("token expired") << true;
    }
    void lostSessionSaysSo()
    {
        QFETCH(bool, expired);
        AppHarness app;
        app.env.signIn(7, "o@example.in", "gym", "tok", 60);
        app.server().on("POST", kEndsEcho, ScriptedServer::json(401, R"({"success":false})"));
        FailureTexts texts;
        texts.sessionExpired = QStringLiteral("Session expired. Please login again.");
        CallingPage screen(app, texts);
        if (expired)
            app.advance(61'000);
        std::optional<CallOutcome<QJsonObject>> ran;
        await(callThrough(screen.runner, &ran));
        const CallOutcome<QJsonObject> outcome = *ran;
        QVERIFY(outcome.dropped);
        QVERIFY(app.waitFor([&] { return loginOnly(app); }));
        QCOMPARE(app.server().requestsTo(kEndsEcho).size(), expired ? 0 : 1);
        QCOMPARE(app.loginNotice(), texts.sessionExpired);
        // The next attempt clears it, as any of the screen's own errors.
        QVERIFY(!AuthService::getCurrentUser());
    }

    // A logout takes the old session's message bars (one that stays until
    // its button is pressed, or one on show with others waiting) and its
    // dialogs; the login screen says nothing of it, and its own messages show.
    void logoutTakesMessagesAndDialogs_data()
    {
        QTest::addColumn<bool>("persistent");
        QTest::newRow("a bar that stays") << true;
        QTest::newRow("a bar with others waiting") << false;
    }
    void logoutTakesMessagesAndDialogs()
    {
        QFETCH(bool, persistent);
        AppHarness app;
        app.env.signIn(7, "o@example.in", "gym", "tok");
        CallingPage screen(app);
        if (persistent) {
            SnackBar::Style kept{SnackBar::successColor};
            kept.persistent = true;
            kept.action = QStringLiteral("DISMISS");
            SnackBar::show(screen.page, QStringLiteral("Profile updated successfully!"), kept);
            app.advance(60'000);
            VERIFY_SNACK_SEEN(app, QStringLiteral("Profile updated successfully!"));
        } else {
            SnackBar::show(screen.page, QStringLiteral("Member saved"), {SnackBar::successColor});
            SnackBar::show(screen.page, QStringLiteral("Fee reminder sent"), {SnackBar::successColor});
            VERIFY_SNACK_SEEN(app, QStringLiteral("Member saved"));
            QCOMPARE(SnackBar::queued(app.window()), QStringList{QStringLiteral("Fee reminder sent")});
        }
        openGlassDialog(screen.page, QStringLiteral("Delete member"), new QLabel(QStringLiteral("Delete Asha?")));
        QPointer<ModalOverlay> overlay = new ModalOverlay(screen.page);
        overlay->present();
        await(SessionEnd::logoutAndShowLogin(screen.page));
        QVERIFY(app.waitFor([&] { return loginOnly(app); }));
        app.settle();
        QCOMPARE(app.snack(), QString());
        QCOMPARE(SnackBar::queued(app.window()), QStringList());
        app.advance(10'000);
        QCOMPARE(app.snack(), QString());
        QCOMPARE(GlassDialog::openOn(app.window()).size(), 0);
        QVERIFY(!overlay);
        QCOMPARE(app.loginNotice(), QString());
        SnackBar::show(app.top(), QStringLiteral("Logged out"), {SnackBar::successColor});
        QCOMPARE(app.snack(), QStringLiteral("Logged out"));
    }

    // An answer that comes after its session ended (a logout while it was
    // on its way) says nothing: no message bar, nothing on the login screen,
    // and the caller is told to do nothing, through the runner or without one.
    void lateAnswerSaysNothing_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("via"); // a screen's runner, an engine's (no screen), no runner
        for (const QString via : {"screen", "engine", "none"}) {
            QTest::addRow("500, %s", qPrintable(via)) << 500 << QByteArray("{}") << via;
            QTest::addRow("refusal, %s", qPrintable(via)) << 200 << QByteArray(R"({"success":false,"message":"Record not found"})") << via;
            QTest::addRow("401, %s", qPrintable(via)) << 401 << QByteArray(R"({"success":false})") << via;
            QTest::addRow("HTML, %s", qPrintable(via)) << 502 << QByteArray("<html>Bad gateway</html>") << via;
            QTest::addRow("success, %s", qPrintable(via)) << 200 << QByteArray(R"({"success":true})") << via;
        }
    }
    void lateAnswerSaysNothing()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, via);
        AppHarness app;
        app.env.signIn(7, "o@example.in", "gym", "tok");
        ScriptedServer::Reply late = ScriptedServer::json(status, body);
        late.held = true;
        app.server().on("POST", kEndsEcho, late);
        CallingPage screen(app);
        CallRunner engine(nullptr);
        QStringList told;
        engine.setErrorPresenter([&told](const QString &message) { told << message; });
        std::optional<CallOutcome<QJsonObject>> outcome;
        std::optional<CallReply<QJsonObject>> reply;
        auto call = via == QLatin1String("none") ? callWithout(&reply) : callThrough(via == QLatin1String("engine") ? &engine : screen.runner, &outcome);
        QVERIFY(app.waitFor([&] { return app.server().requestsTo(kEndsEcho).size() == 1; }));
        await(SessionEnd::logoutAndShowLogin(screen.page));
        QVERIFY(loginOnly(app));
        // Someone else signs in before the answer comes.
        app.env.signIn(8, "next@example.in", "gym", "tok-8");
        QSignalSpy lost(&SessionEvents::instance(), &SessionEvents::sessionLost);
        QVERIFY(app.server().release(kEndsEcho));
        await(std::move(call));
        app.advance(5000);
        if (reply) {
            QVERIFY(!reply->value);
            QCOMPARE(reply->failure.kind, Failure::Kind::SessionEnded);
            QCOMPARE(reply->failure.message, QString());
        } else {
            QVERIFY(outcome && outcome->dropped && !outcome->value);
        }
        QCOMPARE(told, QStringList());
        QCOMPARE(app.snacks(), QStringList());
        QCOMPARE(app.loginNotice(), QString());
        // The next session stands.
        QCOMPARE(lost.size(), 0);
        QVERIFY(AuthService::getCurrentUser().has_value());
    }

    // A page of an ended session that speaks later (its model still living)
    // shows nothing; the page that follows does.
    void endedPageSaysNothing()
    {
        AppHarness app;
        app.env.signIn(7, "o@example.in", "gym", "tok");
        CallingPage screen(app);
        QPointer<QWidget> old = screen.page;
        await(SessionEnd::logoutAndShowLogin(screen.page));
        QVERIFY(old); // not deleted yet
        SnackBar::show(old, FinanceOverview::refreshFailed, {SnackBar::errorColor});
        QCOMPARE(app.snacks(), QStringList());
        SnackBar::show(app.top(), QStringLiteral("Welcome back"), {SnackBar::successColor});
        QCOMPARE(app.snack(), QStringLiteral("Welcome back"));
    }
};

TESSA_TEST_MAIN(TestSessionEnd)
#include "test_session_end.moc"
