/*
 * Checks a session from sign-in to its end by expiry, logout or loss. Its state is spread over two
 * stores: the secure one holds the token, its expiry and the user's id and email, while the
 * preferences hold the current user, the logged-in flag and the failed attempts. A test creates
 * its TestEnv before it touches either store, then signs in or writes single keys to reach the
 * state it needs. Time is moved by the test itself, so that limits can be met to the millisecond,
 * and await brings an asynchronous call to its result.
 */
#include "core/clock.h"
#include "scripted_server.h"
#include "services/auth_service.h"
#include "services/dashboard_cache_service.h"
#include "services/user_data_store.h"
#include "test_env.h"
#include "test_main.h"

#include <QSignalSpy>
#include <QTest>

class TestSession : public QObject
{
    Q_OBJECT
private slots:
    void tokenValidUntilExactExpiry()
    {
        TestEnv env;
        // A lifetime of 0 seconds puts the expiry at the present instant.
        QVERIFY(await(AuthService::saveToken("tok", 0)).isEmpty());
        // At exactly the stored instant the token still counts.
        QCOMPARE(await(AuthService::getValidAccessToken()).value, std::optional<QString>("tok"));
        // One millisecond later the token is refused, and the asking itself removes both the token
        // and its expiry from the store.
        Clock::advance(1);
        QCOMPARE(await(AuthService::getValidAccessToken()).value, std::nullopt);
        QVERIFY(!env.secure.entries().contains("access_token"));
        QVERIFY(!env.secure.entries().contains("token_expires_at"));
    }

    void tokenStoredWithExpiryInMs()
    {
        TestEnv env;
        await(AuthService::saveToken("tok", 2592000));
        // The lifetime comes in seconds and is stored as an instant in milliseconds. 2592000
        // seconds make 2592000000 ms, more than a 32-bit int holds, hence the LL.
        QCOMPARE(env.secure.entries().value("token_expires_at"), QString::number(Clock::nowMs() + 2592000LL * 1000));
        Clock::advance(2592000LL * 1000);
        QVERIFY(await(AuthService::getValidAccessToken()).value);
        Clock::advance(1);
        QVERIFY(!await(AuthService::getValidAccessToken()).value);
    }

    void unreadableExpiryCountsAsExpired_data()
    {
        QTest::addColumn<QString>("expiry");
        // An expiry that is not a whole number must end the session, not leave a token that lasts
        // for good.
        QTest::newRow("text") << QStringLiteral("abc");
        QTest::newRow("empty") << QString();
        QTest::newRow("fraction") << QStringLiteral("1.5");
    }
    void unreadableExpiryCountsAsExpired()
    {
        QFETCH(QString, expiry);
        TestEnv env;
        env.signIn(1, "a@b.c", "gym", "tok");
        // Only the expiry is overwritten after a full sign-in, so nothing else can be the reason
        // for the refusal.
        await(env.secure.write("token_expires_at", expiry));
        QVERIFY(!await(AuthService::getValidAccessToken()).value);
        QVERIFY(!env.secure.entries().contains("access_token"));
        // Only the token goes: the user and the flag stay.
        QVERIFY(AuthService::getCurrentUser().has_value());
        QCOMPARE(env.prefs.getBool("is_logged_in"), std::optional<bool>(true));
    }

    void missingExpiryCountsAsExpired()
    {
        TestEnv env;
        // Written straight to the store, because saveToken would add an expiry.
        await(env.secure.write("access_token", "tok"));
        QVERIFY(!await(AuthService::getValidAccessToken()).value);
        // getAccessToken does not look at the expiry.
        await(env.secure.write("access_token", "tok"));
        QCOMPARE(await(AuthService::getAccessToken()).value, std::optional<QString>("tok"));
    }

    void isLoggedInNeedsFlagAndValidToken()
    {
        TestEnv env;
        env.signIn(1, "a@b.c", "gym", "tok");
        QVERIFY(await(AuthService::isLoggedIn()));
        // The two conditions are taken away one at a time: first the token goes while the flag
        // stays, then the token is put back and the flag removed.
        await(AuthService::clearTokenData());
        QVERIFY(!await(AuthService::isLoggedIn()));
        await(AuthService::saveToken("tok", 60));
        QVERIFY(env.prefs.remove("is_logged_in"));
        QVERIFY(!await(AuthService::isLoggedIn()));
    }

    void saveUserWritesBothStores()
    {
        TestEnv env;
        env.signIn(42, "owner@gym.test", "gym", "tok");
        // The secure store holds texts, so the id is "42" there, while the user read from the
        // preferences has it as a number.
        QCOMPARE(env.secure.entries().value("user_id"), QStringLiteral("42"));
        QCOMPARE(env.secure.entries().value("user_email"), QStringLiteral("owner@gym.test"));
        const auto user = AuthService::getCurrentUser();
        QVERIFY(user);
        QCOMPARE(user->id, 42);
        QCOMPARE(user->category, QStringLiteral("gym"));
    }

    void unreadableCurrentUserIsNone()
    {
        TestEnv env;
        // JSON without an id and text that is not JSON both count as nobody being signed in.
        env.prefs.setString("current_user", "{\"email\":\"no id\"}");
        QVERIFY(!AuthService::getCurrentUser());
        env.prefs.setString("current_user", "not json");
        QVERIFY(!AuthService::getCurrentUser());
    }

    void logoutClearsSessionAndAccountRecord()
    {
        TestEnv env;
        env.signIn(1, "a@b.c", "gym", "tok");
        QVERIFY(UserDataStore::instance().saveUserData(QJsonObject{{"company_name", "Iron Gym"}, {"gst_number", "29ABCDE1234F1Z5"}}));
        // The spy must be connected before the logout, as it counts only signals sent after that.
        QSignalSpy loggedOut(&SessionEvents::instance(), &SessionEvents::loggedOut);
        QVERIFY(await(AuthService::logout()).isEmpty());
        QVERIFY(!env.prefs.contains("current_user"));
        // The flag is written as false and not removed.
        QCOMPARE(env.prefs.getBool("is_logged_in"), std::optional<bool>(false));
        QVERIFY(env.secure.entries().isEmpty());
        // The next account on this machine must not see this business.
        QVERIFY(!UserDataStore::instance().getUserData());
        // The account record is looked for through the store and in the preferences, since a copy
        // could be left in either.
        QVERIFY(!env.prefs.contains("user_data_store"));
        QCOMPARE(loggedOut.count(), 1);
    }

    // The back end is told with the session's token, but the logout here is
    // over before its answer: a back end that never answers delays nothing,
    // and its call ends at its own time limit.
    void logoutTellsTheBackEndWithoutWaiting()
    {
        TestEnv env;
        ScriptedServer server;
        ScriptedServer::Reply never;
        never.silent = true;
        server.on("POST", "/mobile/logout.php", never);
        env.setServiceHost(server.baseUrl());
        env.signIn(1, "a@b.c", "gym", "tok");
        const qint64 before = Timing::virtualNow();
        QVERIFY(await(AuthService::logout()).isEmpty());
        // Virtual time has not moved, so the logout did not wait for the silent server.
        QCOMPARE(Timing::virtualNow(), before);
        QVERIFY(env.secure.entries().isEmpty());
        QVERIFY(!AuthService::getCurrentUser());
        // Waits until the request has arrived and the server holds no open call, which with a
        // silent reply means that the caller has given up.
        QVERIFY(waitUntil([&] { return ScriptedServer::heldFor(server.baseUrl()) == 0 && !server.requests().isEmpty(); }));
        QCOMPARE(server.requests().size(), 1);
        // The secure store was already empty above, yet the request carries the token: it has to
        // be read before the keys are cleared.
        QCOMPARE(server.requests().first().header("Authorization"), QByteArray("Bearer tok"));
        QVERIFY2(Timing::virtualNow() - before <= 5000, qPrintable(QString::number(Timing::virtualNow() - before)));

        // With no session there is nothing to tell.
        QVERIFY(await(AuthService::logout()).isEmpty());
        // Gives a stray second request time to arrive before the count is taken again.
        TestTime::settle();
        QCOMPARE(server.requests().size(), 1);
    }

    void logoutPassesStorageFailureOn()
    {
        TestEnv env;
        env.signIn(1, "a@b.c", "gym", "tok");
        // Set after the sign-in, which has to write to the same store.
        env.secure.setFailure("key store locked");
        QCOMPARE(await(AuthService::logout()), QStringLiteral("key store locked"));
        QCOMPARE(await(env.secure.write("x", "y")), QStringLiteral("key store locked")); // still failing
        // The other steps still ran.
        QVERIFY(!env.prefs.contains("current_user"));
        QCOMPARE(env.prefs.getBool("is_logged_in"), std::optional<bool>(false));
    }

    void logoutTriesEveryKeyWhenOneFails()
    {
        TestEnv env;
        env.signIn(1, "a@b.c", "gym", "tok");
        // This time the preferences refuse; the error must be reported, but it must not stop the
        // steps that follow.
        env.prefs.setFailWrites(true);
        QVERIFY(!await(AuthService::logout()).isEmpty());
        env.prefs.setFailWrites(false);
        // The preference store refused, but the secure keys are gone all the same.
        QVERIFY(env.secure.entries().isEmpty());
    }

    void failedAttemptsWindow()
    {
        TestEnv env;
        QVERIFY(AuthService::saveFailedAttempts("a@b.c", 3));
        // Exactly 86400000 ms, or 24 hours, after the last save the count still stands. One
        // millisecond more and it reads as 0, and that read removes both keys.
        Clock::advance(86400000);
        QCOMPARE(AuthService::getFailedAttempts("a@b.c"), 3);
        Clock::advance(1);
        QCOMPARE(AuthService::getFailedAttempts("a@b.c"), 0);
        QVERIFY(!env.prefs.contains("failed_attempts_a@b.c"));
        QVERIFY(!env.prefs.contains("attempts_timestamp_a@b.c"));
    }

    void failedAttemptsWithoutTimestampAreDropped()
    {
        TestEnv env;
        // With no timestamp the age of the count cannot be told, so it is dropped; otherwise it
        // would never run out.
        env.prefs.setInt("failed_attempts_a@b.c", 4);
        QCOMPARE(AuthService::getFailedAttempts("a@b.c"), 0);
        QVERIFY(!env.prefs.contains("failed_attempts_a@b.c"));
        QCOMPARE(AuthService::getFailedAttempts("other@b.c"), 0);
    }

    void loseSessionClearsCardsAndTellsTheRoot()
    {
        TestEnv env;
        env.signIn(7, "a@b.c", "gym", "tok");
        // Cached cards are filed under the user's id as text, so "7" belongs to the user signed in
        // above.
        DashboardCacheService::write("7", "members", {{"count", 3}}, Clock::now());
        QSignalSpy lost(&SessionEvents::instance(), &SessionEvents::sessionLost);
        await(AuthService::loseSession());
        // The loss has a signal of its own, apart from loggedOut, and it must be sent exactly
        // once.
        QCOMPARE(lost.count(), 1);
        QVERIFY(!DashboardCacheService::read("7", "members"));
        QVERIFY(!AuthService::getCurrentUser());
    }
};

TESSA_TEST_GUILESS_MAIN(TestSession)
#include "test_session.moc"
