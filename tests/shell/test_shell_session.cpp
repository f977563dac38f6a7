/*
 * Checks how the dashboard shell shows the unread count and how a session is kept or ended: by a
 * refused request, a confirmed or silent logout, or a start with no user. Apart from the badge
 * text table, each case builds its own ShellWindow, whose app supplies the stores and the scripted
 * server. Where a user is needed, sign-in comes before the shell opens, and a reply is scripted
 * before the call that fetches it. The end of a session is judged from two sides: what the stores
 * still hold, and whether the login screen is the sole page.
 */
#include "scripted_server.h"
#include "services/auth_service.h"
#include "services/dashboard_cache_service.h"
#include "shell_test_util.h"
#include "test_env.h"
#include "ui/placeholder_page.h"
#include "ui/snack_bar.h"
#include "test_main.h"

#include <QTest>

#include "business_kind_metatype.h"

namespace {
// Shared by the kinds despite its first segment: gym, hotel and library cases script or count
// requests here too.
const QString kPath = QStringLiteral("/institute/get_unread_count1");

// The stored session is gone: no user, flag off, no identity or token.
QString leftOfSession(TestEnv &env)
{
    // Returns the names of the leftovers instead of a bool, so a failed comparison with an empty
    // string prints them, for example "is_logged_in, user_id".
    QStringList left;
    if (env.prefs.getString("current_user"))
        left << "current_user";
    // A flag that is absent and one stored as false both count as gone, while current_user above
    // counts as left by mere presence.
    if (env.prefs.getBool("is_logged_in").value_or(false))
        left << "is_logged_in";
    // These live in the secure store and are judged by key alone, so a key kept with an empty
    // value still counts as left.
    for (const char *key : {"access_token", "token_expires_at", "user_id", "user_email"})
        if (env.secure.entries().contains(key))
            left << key;
    return left.join(", ");
}

// Depth must be exactly 1, so a login screen pushed on top of the dashboard does not pass. The
// test for a null top matters because this is polled while pages are being swapped.
bool onlyLoginLeft(const ShellWindow &w)
{
    return w.nav().depth() == 1 && w.nav().top() && w.nav().top()->objectName() == QLatin1String("loginScreen");
}

ScriptedServer::Reply answer(int status, const QByteArray &body) { return ScriptedServer::json(status, body); }
} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus "_data". The body runs once per row, so windows and stores built inside it are not shared
// between rows.
class TestShellSession : public QObject
{
    Q_OBJECT
private slots:
    void badgeText_data()
    {
        // The rows sit on both sides of the cap: 9 is the last count shown as itself, 10 the first
        // shown as "9+".
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("1") << 1 << "1";
        QTest::newRow("9") << 9 << "9";
        QTest::newRow("10") << 10 << "9+";
        QTest::newRow("250") << 250 << "9+";
    }
    void badgeText()
    {
        QFETCH(int, count);
        QFETCH(QString, text);
        QCOMPARE(DashboardShell::badgeText(count), text);
    }

    // What an answer does to a badge that showed 4.
    void unreadCountAnswers_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<QString>("badge"); // "" when hidden
        QTest::newRow("seven") << QByteArray(R"({"success":true,"unread_count":7})") << 200 << false << "7";
        QTest::newRow("ten") << QByteArray(R"({"success":true,"unread_count":10})") << 200 << false << "9+";
        QTest::newRow("250") << QByteArray(R"({"success":true,"unread_count":250})") << 200 << false << "9+";
        // This row and the next three are accepted answers without a positive count. They hide the
        // badge: -3 is not shown as a number, and a missing or null count is taken as zero.
        QTest::newRow("zero") << QByteArray(R"({"success":true,"unread_count":0})") << 200 << false << "";
        QTest::newRow("negative") << QByteArray(R"({"success":true,"unread_count":-3})") << 200 << false << "";
        QTest::newRow("missing") << QByteArray(R"({"success":true})") << 200 << false << "";
        QTest::newRow("null") << QByteArray(R"({"success":true,"unread_count":null})") << 200 << false << "";
        // From here on the answer is rejected and the old 4 stays. The types are strict: "true" as
        // text is not success, and "3" as text is neither converted to 3 nor treated like a
        // missing count.
        QTest::newRow("not success") << QByteArray(R"({"success":false,"unread_count":5})") << 200 << false << "4";
        QTest::newRow("success as text") << QByteArray(R"({"success":"true","unread_count":5})") << 200 << false << "4";
        QTest::newRow("count as text") << QByteArray(R"({"success":true,"unread_count":"3"})") << 200 << false << "4";
        QTest::newRow("not json") << QByteArray("<html>") << 200 << false << "4";
        // The body alone would set the badge to 1; the 500 has to win over it.
        QTest::newRow("server error") << QByteArray(R"({"success":true,"unread_count":1})") << 500 << false << "4";
        QTest::newRow("no answer in 5 s") << QByteArray() << 200 << true << "4";
    }
    void unreadCountAnswers()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(bool, silent);
        QFETCH(QString, badge);
        ShellWindow w;
        TestEnv &env = w.app.env;
        ScriptedServer &server = w.app.server();
        env.signIn(42, "owner@example.in", "gym", "tok-42");
        w.open(BusinessKind::Gym);
        // The starting 4 appears in no later answer, so a badge that still reads 4 was kept and
        // not set again.
        server.on("POST", kPath, answer(200, R"({"success":true,"unread_count":4})"));
        await(w.shell->loadUnreadCount());
        // The pointer is used again after the second load, so the shell has to update or hide this
        // same label and not replace it.
        auto *label = w.shell->findChild<QLabel *>("unreadBadge");
        // isVisible() is true only if every parent is shown as well, so this also needs the window
        // itself to be on screen.
        QVERIFY(label->isVisible());
        QCOMPARE(label->text(), QStringLiteral("4"));

        ScriptedServer::Reply reply = answer(status, body);
        reply.silent = silent;
        // Scripting the same path again has to take over from the first reply, or the second load
        // would see 4 once more.
        server.on("POST", kPath, reply);
        await(w.shell->loadUnreadCount());
        // A bad answer must not end the session: even after a 500 or a timeout the shell is still
        // there.
        QVERIFY(w.shell);
        // An empty expected text means hidden, and the text of a hidden label is left unchecked.
        QCOMPARE(label->isVisible(), !badge.isEmpty());
        if (!badge.isEmpty())
            QCOMPARE(label->text(), badge);
        // The request: the user's id, the bearer token.
        const auto sent = server.requestsTo(kPath).last();
        // The last request belongs to the second load. The numeric id 42 travels as form text.
        QCOMPARE(sent.form().queryItemValue("user_id"), QStringLiteral("42"));
        QCOMPARE(sent.header("Authorization"), QByteArray("Bearer tok-42"));
    }

    // A refused session on the unread count ends it on every kind: nothing of
    // it stays and the login screen is the only page. 403 does so where the kind says.
    void unreadCountSessionRefused_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("ends");
        QTest::newRow("gym 401") << BusinessKind::Gym << 401 << true;
        QTest::newRow("institute 401") << BusinessKind::Institute << 401 << true;
        QTest::newRow("hotel 401") << BusinessKind::Hotel << 401 << true;
        QTest::newRow("library 401") << BusinessKind::Library << 401 << true;
        // A 401 ends the session on all four kinds, but 403 splits them: gym and institute keep
        // it, hotel and library end it.
        QTest::newRow("gym 403") << BusinessKind::Gym << 403 << false;
        QTest::newRow("institute 403") << BusinessKind::Institute << 403 << false;
        QTest::newRow("hotel 403") << BusinessKind::Hotel << 403 << true;
        QTest::newRow("library 403") << BusinessKind::Library << 403 << true;
    }
    void unreadCountSessionRefused()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(int, status);
        QFETCH(bool, ends);
        ShellWindow w;
        TestEnv &env = w.app.env;
        ScriptedServer &server = w.app.server();
        // Every row signs in with "gym"; the kind passed to open() is what varies the outcome.
        env.signIn(42, "owner@example.in", "gym", "tok-42");
        // Without this stored card the cache check at the end would pass even if nothing had been
        // cleared.
        DashboardCacheService::write("42", "members", {{"count", 3}}, QDateTime::currentDateTimeUtc());
        w.open(kind);
        // Makes the depth 2, so an ended session has to remove the page above as well as the
        // dashboard, and a kept one has to leave both.
        w.nav().push(new QLabel("a page above"));
        server.on("POST", kPath, answer(status, R"({"success":false})"));
        await(w.shell->loadUnreadCount());
        if (!ends) {
            QCOMPARE(w.nav().depth(), 2);
            QCOMPARE(leftOfSession(env).isEmpty(), false);
            return;
        }
        // Polled, because the change of pages may finish later than the awaited load.
        QVERIFY(waitUntil([&] { return onlyLoginLeft(w); }));
        QCOMPARE(leftOfSession(env), QString());
        QVERIFY(!DashboardCacheService::read("42", "members"));
        // The login screen that is left says why.
        QCOMPARE(AppHarness::loginNotice(w.nav()), ShellProfile::of(kind).sessionExpiredText);
    }

    void noUserNoRequest()
    {
        ShellWindow w;
        ScriptedServer &server = w.app.server();
        w.open(BusinessKind::Hotel);
        // Nobody signed in here, so the load has to finish by itself without posting anything.
        await(w.shell->loadUnreadCount());
        QCOMPARE(server.requestsTo(kPath).size(), 0);
        QCOMPARE(w.nav().depth(), 1);
    }

    // The bell opens the notifications and reloads the count when they close,
    // however they are closed.
    void bellReloadsTheCountOnReturn()
    {
        ShellWindow w;
        TestEnv &env = w.app.env;
        ScriptedServer &server = w.app.server();
        env.signIn(42, "owner@example.in", "library", "tok-42");
        env.connectivity.set({NetworkKind::None}); // the bell works offline too
        int answered = 0;
        // The two replies differ so that a reload can be seen: the first gives 12, shown as "9+",
        // the second gives 2.
        server.on("POST", kPath, [&](const ScriptedServer::Request &) {
            ++answered;
            return answer(200, answered == 1 ? R"({"success":true,"unread_count":12})" : R"({"success":true,"unread_count":2})");
        });
        w.open(BusinessKind::Library);
        await(w.shell->loadUnreadCount());
        QCOMPARE(w.shell->findChild<QLabel *>("unreadBadge")->text(), QStringLiteral("9+"));
        QTest::mouseClick(w.shell->findChild<QAbstractButton *>("bellButton"), Qt::LeftButton);
        QWidget *page = w.nav().top();
        QCOMPARE(page->objectName(), QStringLiteral("NotificationScreen"));
        // Still only the explicit load above: neither opening the shell nor tapping the bell asks
        // for the count. The reload belongs to the return.
        QCOMPARE(server.requestsTo(kPath).size(), 1);
        QTest::mouseClick(page->findChild<QAbstractButton *>("backButton"), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return w.shell->badgeCount() == 2; }));
        QCOMPARE(w.shell->findChild<QLabel *>("unreadBadge")->text(), QStringLiteral("2"));
        // Exactly one more request, so a single close must not trigger the reload twice.
        QCOMPARE(server.requestsTo(kPath).size(), 2);
    }

    // "Log Out" asks first; only "Logout" ends the session, and then the
    // login screen is the only page and no session key is left.
    void confirmedLogout_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("answer"); // "cancel", "outside", "logout"
        // Four kinds times three answers give twelve rows, such as "hotel outside". The names stay
        // plain C strings because addRow formats them with %s.
        for (auto [kind, name] : {std::pair{BusinessKind::Gym, "gym"}, {BusinessKind::Hotel, "hotel"},
                                  {BusinessKind::Institute, "institute"}, {BusinessKind::Library, "library"}}) {
            QTest::addRow("%s cancel", name) << kind << "cancel";
            QTest::addRow("%s outside", name) << kind << "outside";
            QTest::addRow("%s logout", name) << kind << "logout";
        }
    }
    void confirmedLogout()
    {
        QFETCH(BusinessKind, kind);
        // This local hides the answer() helper inside this method.
        QFETCH(QString, answer);
        ShellWindow w;
        TestEnv &env = w.app.env;
        env.signIn(42, "owner@example.in", "gym", "tok-42");
        // Both cards are written before the logout so that the final reads can tell clearing one
        // user's cards from emptying the whole cache.
        DashboardCacheService::write("42", "members", {{"count", 3}}, QDateTime::currentDateTimeUtc());
        DashboardCacheService::write("7", "members", {{"count", 9}}, QDateTime::currentDateTimeUtc());
        w.open(kind);
        QVERIFY(tapMenu(*w.shell, "Log Out"));
        QVERIFY(!w.shell->isDrawerOpen());
        auto *dialog = w.shell->findChild<QWidget *>("logoutDialog");
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->findChild<QLabel *>("logoutTitle")->text(), QStringLiteral("Logout"));
        QCOMPARE(dialog->findChild<QLabel *>("logoutText")->text(), QStringLiteral("Are you sure you want to logout?"));
        // The outside click goes to the dialog widget itself, near its corner at (10, 10). The
        // widget therefore has to reach beyond the visible box and treat that point as a
        // dismissal.
        if (answer == "cancel")
            QTest::mouseClick(dialog->findChild<QAbstractButton *>("logoutCancel"), Qt::LeftButton);
        else if (answer == "outside")
            QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(10, 10));
        else
            QTest::mouseClick(dialog->findChild<QAbstractButton *>("logoutConfirm"), Qt::LeftButton);

        if (answer != "logout") {
            // Waits until the dialog can no longer be found under the shell; merely hiding it
            // would not be enough.
            QVERIFY(waitUntil([&] { return !w.shell->findChild<QWidget *>("logoutDialog"); }));
            QCOMPARE(w.nav().top(), w.shell.data());
            QVERIFY(AuthService::getCurrentUser());
            QVERIFY(env.secure.entries().contains("access_token"));
            return;
        }
        QVERIFY(waitUntil([&] { return onlyLoginLeft(w); }));
        QCOMPARE(leftOfSession(env), QString());
        QVERIFY(!DashboardCacheService::read("42", "members"));
        QVERIFY(DashboardCacheService::read("7", "members")); // another user's cards stay
    }

    // The logout method named for the confirmed logout on each kind; on hotel
    // and library `logoutUser` is the silent one.
    void logoutMethodNames_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<bool>("logoutUserAsks");
        QTest::newRow("gym") << BusinessKind::Gym << true;
        QTest::newRow("institute") << BusinessKind::Institute << true;
        QTest::newRow("hotel") << BusinessKind::Hotel << false;
        QTest::newRow("library") << BusinessKind::Library << false;
    }
    void logoutMethodNames()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(bool, logoutUserAsks);
        ShellWindow w;
        TestEnv &env = w.app.env;
        env.signIn(42, "owner@example.in", "gym", "tok-42");
        w.open(kind);
        // Called directly, without the menu. Where it asks, the dialog must exist as soon as the
        // call returns, since the check below does not wait, and the user must still be stored.
        w.shell->logoutUser();
        if (logoutUserAsks) {
            QVERIFY(w.shell->findChild<QWidget *>("logoutDialog"));
            QVERIFY(AuthService::getCurrentUser());
            return;
        }
        QVERIFY(waitUntil([&] { return onlyLoginLeft(w); }));
        QCOMPARE(leftOfSession(env), QString());
    }

    // Hotel and library leave for the login screen when they start without a
    // user; gym and institute only say so.
    void startWithoutUser_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<bool>("leaves");
        QTest::newRow("gym") << BusinessKind::Gym << false;
        QTest::newRow("institute") << BusinessKind::Institute << false;
        QTest::newRow("hotel") << BusinessKind::Hotel << true;
        QTest::newRow("library") << BusinessKind::Library << true;
    }
    void startWithoutUser()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(bool, leaves);
        ShellWindow w;
        // No sign-in comes first, and the empty user is passed explicitly.
        w.open(kind, SignedInUser{});
        await(w.shell->handleMissingUser());
        // Said where the user is left: on the dashboard, or on the login screen that replaced it.
        if (leaves)
            QCOMPARE(AppHarness::loginNotice(w.nav()), QStringLiteral("User session expired"));
        else
            VERIFY_SNACK_SEEN(w.app, QStringLiteral("User session expired"));
        // Checks both directions: for gym and institute the depth is 1 too, but the top page must
        // not be the login screen.
        QCOMPARE(onlyLoginLeft(w), leaves);
    }

    // A storage fault during logout: every other key still goes, the login
    // screen is the only page, and the user is told.
    void failedLogoutStepStillClearsAndSaysSo()
    {
        ShellWindow w;
        TestEnv &env = w.app.env;
        env.signIn(42, "owner@example.in", "gym", "tok-42");
        w.open(BusinessKind::Gym);
        // Switched on only after sign-in and opening, so the session is stored normally and just
        // the logout meets failing writes. The secure store is not affected by this call.
        env.prefs.setFailWrites(true);
        QVERIFY(tapMenu(*w.shell, "Log Out"));
        QTest::mouseClick(w.shell->findChild<QAbstractButton *>("logoutConfirm"), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return onlyLoginLeft(w); }));
        // leftOfSession() would not fit here, as it also reports the preference entries, which may
        // remain when their writes fail.
        for (const char *key : {"access_token", "token_expires_at", "user_id", "user_email"})
            QVERIFY2(!env.secure.entries().contains(key), key);
        // Only the start of the message is fixed; the full text as shown is then passed on to the
        // check below.
        const QString said = SnackBar::current(w.window());
        QVERIFY2(said.startsWith("Logged out, but some saved sign-in data could not be removed"), qPrintable(said));
        VERIFY_SNACK_SEEN(w.app, said);
    }
};

// The moc include has to follow because a Q_OBJECT class declared in a source file needs its
// generated code compiled in the same unit.
TESSA_TEST_MAIN(TestShellSession)
#include "test_shell_session.moc"
