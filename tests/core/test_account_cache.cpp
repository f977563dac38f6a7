/*
 * Follows the account record from the server through UserDataStore's memory copy and the stored
 * preference to UserDataProvider, and the dashboard's card values through DashboardCacheService to
 * the same preferences. Tests that touch storage begin with a TestEnv, which supplies the
 * preferences and secure storage they inspect; sign-in comes next where a refresh needs a user and
 * a token. UserDataStore and AppServices are shared by the whole process, so a test that swaps the
 * preferences swaps them back. Time is moved by hand through Clock and TestTime, and the server's
 * answers are scripted.
 */
#include "core/app_services.h"
#include "core/clock.h"
#include "preferences.h"
#include "providers/user_data_provider.h"
#include "scripted_server.h"
#include "services/auth_service.h"
#include "services/dashboard_cache_service.h"
#include "services/user_data_store.h"
#include "test_env.h"
#include "test_time.h"
#include "test_main.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace {
// One answer as the server sends it: besides the record it carries success, which belongs to the
// answer, the password in clear text, and a field the record does not know. The save test checks
// what becomes of each.
const QByteArray kRecord = R"({"success":true,"id":7,"name":"Owner","email":"a@b.c","company_name":"Iron Gym",
  "selected_template":2,"gst_number":"29ABCDE1234F1Z5","security_password":"hunter2","extra":"kept"})";
}

class TestAccountCache : public QObject
{
    Q_OBJECT
private slots:
    void memoryWindowThenPreference()
    {
        TestEnv env;
        auto &store = UserDataStore::instance();
        // The store is one instance for the process, yet it has to be empty here: a fresh TestEnv
        // starts without a record.
        QVERIFY(!store.getUserData());
        QVERIFY(store.saveUserData(QJsonObject{{"company_name", "First"}}));
        // Within 300 s the memory copy answers, even if the preference changes.
        env.prefs.setString("user_data_store", R"({"company_name":"Second"})");
        // The window is 300,000 ms: at 299,999 the memory copy still answers, and one millisecond
        // more makes the store read the preference again.
        Clock::advance(299'999);
        QCOMPARE(store.getUserData()->companyName, QStringLiteral("First"));
        Clock::advance(1);
        QCOMPARE(store.getUserData()->companyName, QStringLiteral("Second"));
        // Reloading starts a new window.
        env.prefs.setString("user_data_store", R"({"company_name":"Third"})");
        // Counted from the reload, not from the first save; otherwise this read, 599,999 ms after
        // the save, would return Third.
        Clock::advance(299'999);
        QCOMPARE(store.getUserData()->companyName, QStringLiteral("Second"));
    }

    void unreadablePreferenceIsNone()
    {
        TestEnv env;
        // Valid JSON whose template is text where a number is expected counts as unreadable, the
        // same as no JSON at all.
        env.prefs.setString("user_data_store", R"({"selected_template":"x"})");
        QVERIFY(!UserDataStore::instance().getUserData());
        env.prefs.setString("user_data_store", "garbage");
        QVERIFY(!UserDataStore::instance().getUserData());
        // A screen reading it says so on the console and goes on with the signed-in user.
        env.signIn(7, "owner@example.in", "gym", "tok-1");
        // Expected messages must be registered before the call that prints them, and the test
        // fails if one does not arrive, so these lines also prove that both warnings are given.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Error decoding user data: FormatException: "));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Error loading user data from store: FormatException: "));
        QCOMPARE(UserDataStore::signedInUser().email, QStringLiteral("owner@example.in"));
        // Nothing stored is no failure.
        env.prefs.remove("user_data_store");
        // From here on the same warning fails the test, which is why this stands after the call
        // that is meant to warn.
        QTest::failOnWarning(QRegularExpression("^Error loading user data from store"));
        QCOMPARE(UserDataStore::signedInUser().userId, QStringLiteral("7"));
    }

    // Only the record's own fields are stored: what else an answer carries
    // (however large) stays out of the preferences.
    void saveKeepsTheRecordButNotThePasswordOrExtras()
    {
        TestEnv env;
        QVERIFY(UserDataStore::instance().saveUserData(QJsonDocument::fromJson(kRecord).object()));
        const QJsonObject stored = QJsonDocument::fromJson(env.prefs.getString("user_data_store")->toUtf8()).object();
        // The password is reduced to true: enough to know that one is set, which
        // hasSecurityPassword reads back below, without its text reaching the preferences.
        QCOMPARE(stored.value("security_password"), QJsonValue(true));
        QVERIFY(!env.prefs.getString("user_data_store")->contains("hunter2"));
        QVERIFY(!stored.contains("extra"));
        QVERIFY(!stored.contains("success"));
        QCOMPARE(stored.value("company_name").toString(), QStringLiteral("Iron Gym"));
        QCOMPARE(stored.value("gst_number").toString(), QStringLiteral("29ABCDE1234F1Z5"));
        QVERIFY(env.prefs.contains("user_data_last_updated"));
        // Read back from the preferences alone, the record is whole.
        Clock::advance(10 * 60 * 1000);
        // Ten minutes is 600,000 ms, twice the memory window, so this read has to come from the
        // preference.
        const auto again = UserDataStore::instance().getUserData();
        QVERIFY(again.has_value());
        QCOMPARE(again->companyName, QStringLiteral("Iron Gym"));
        QCOMPARE(again->selectedTemplate, 2);
        QVERIFY(again->hasSecurityPassword);
    }

    void saveOfBadRecordChangesNothing()
    {
        TestEnv env;
        auto &store = UserDataStore::instance();
        QVERIFY(store.saveUserData(QJsonObject{{"company_name", "Kept"}}));
        const auto before = env.prefs.getString("user_data_store");
        // A template number sent as text makes the whole record invalid. The check has to come
        // before either copy is written, or a bad answer would replace good data.
        QVERIFY(!store.saveUserData(QJsonObject{{"selected_template", "3"}}));
        QCOMPARE(env.prefs.getString("user_data_store"), before);
        QCOMPARE(store.getUserData()->companyName, QStringLiteral("Kept"));
    }

    void refreshSendsUserIdWithBearer()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        server.on("POST", "/institute/get_user_data1", ScriptedServer::json(200, kRecord));
        env.signIn(7, "a@b.c", "gym", "tok-7");
        const auto record = await(UserDataStore::instance().refreshUserData());
        QVERIFY(record);
        QCOMPARE(record->companyName, QStringLiteral("Iron Gym"));
        QCOMPARE(record->selectedTemplate, 2);
        const auto sent = server.requestsTo("/institute/get_user_data1");
        // Checked before sent[0] is read: QCOMPARE leaves the function on a mismatch, so an empty
        // list is never indexed.
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].header("Authorization"), QByteArray("Bearer tok-7"));
        // The user id 7 travels as text in a URL-encoded form body, the token in the header.
        QCOMPARE(sent[0].form().queryItemValue("user_id"), QStringLiteral("7"));
        // The memory copy is still whole after the refresh handed it out.
        QCOMPARE(UserDataStore::instance().getUserData()->companyName, QStringLiteral("Iron Gym"));
        QVERIFY(sent[0].header("Content-Type").startsWith("application/x-www-form-urlencoded"));
    }

    void refreshFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("tokenKept");
        // Among these rows only status 401 costs the token; a server error, a refusal or an
        // unreadable body leaves the session as it was.
        QTest::newRow("401 drops the token") << 401 << QByteArray("{}") << false;
        QTest::newRow("500") << 500 << QByteArray("<html>oops</html>") << true;
        QTest::newRow("success false") << 200 << QByteArray(R"({"success":false,"error":"nope"})") << true;
        // success has to be the JSON value true; the same word as text counts as a failure, even
        // with a usable company name beside it.
        QTest::newRow("success as text") << 200 << QByteArray(R"({"success":"true","company_name":"X"})") << true;
        QTest::newRow("not json") << 200 << QByteArray("<html>") << true;
    }
    void refreshFailures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, tokenKept);
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        server.on("POST", "/institute/get_user_data1", ScriptedServer::json(status, body));
        env.signIn(7, "a@b.c", "gym", "tok");
        auto &store = UserDataStore::instance();
        // An earlier record is put in place first, so the checks after the refresh can tell a kept
        // record from one that was never there.
        QVERIFY(store.saveUserData(QJsonObject{{"company_name", "Before"}}));
        QVERIFY(!await(store.refreshUserData()));
        QCOMPARE(env.secure.entries().contains("access_token"), tokenKept);
        // The record in memory and in the preference stays.
        QCOMPARE(store.getUserData()->companyName, QStringLiteral("Before"));
        QVERIFY(env.prefs.getString("user_data_store")->contains("Before"));
        // The user outlives the token: even after a 401 the app still knows who was signed in.
        QVERIFY(AuthService::getCurrentUser());
    }

    void refreshWithoutUserOrTokenSendsNothing()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        server.on("POST", "/institute/get_user_data1", ScriptedServer::json(200, kRecord));
        // Nobody is signed in yet, so there is no id to send and the refresh gives up before the
        // network.
        QVERIFY(!await(UserDataStore::instance().refreshUserData()));
        // A user but no token: the call is not sent and the session is lost.
        env.signIn(7, "a@b.c", "gym", "tok");
        await(AuthService::clearTokenData());
        // The spy is created after the token is cleared, so the one signal counted comes from the
        // refresh, not from the setup.
        QSignalSpy lost(&SessionEvents::instance(), &SessionEvents::sessionLost);
        QVERIFY(!await(UserDataStore::instance().refreshUserData()));
        QCOMPARE(lost.count(), 1);
        QVERIFY(server.requests().isEmpty());
    }

    void refreshTimesOut()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        // The last field makes the server take the request and stay silent, so await returns only
        // once the store gives up. The single request counted afterwards shows that it does not
        // try again.
        server.on("POST", "/institute/get_user_data1", ScriptedServer::Reply{200, {}, {}, {}, true});
        env.signIn(7, "a@b.c", "gym", "tok");
        QVERIFY(!await(UserDataStore::instance().refreshUserData()));
        QCOMPARE(server.requests().size(), 1);
    }

    void providerRefreshesOneAtATime()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        server.on("POST", "/institute/get_user_data1", ScriptedServer::json(200, kRecord));
        env.signIn(7, "a@b.c", "gym", "tok");
        UserDataProvider provider;
        QSignalSpy changed(&provider, &UserDataProvider::changed);
        // The call runs up to its first wait before it returns, so isRefreshing() is true before
        // anything is awaited.
        auto first = provider.refreshUserData();
        QVERIFY(provider.isRefreshing());
        QCOMPARE(await(provider.refreshUserData()), false); // refused at once
        QCOMPARE(await(std::move(first)), true);
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(provider.userData()->companyName, QStringLiteral("Iron Gym"));
        QVERIFY(!provider.isRefreshing());
        QVERIFY(changed.count() >= 2);
    }

    void providerKeepsRecordWhenRefreshFails()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        server.on("POST", "/institute/get_user_data1", ScriptedServer::json(500, "{}"));
        env.signIn(7, "a@b.c", "gym", "tok");
        // Has to precede the provider, which reads the stored record as it is built.
        UserDataStore::instance().saveUserData(QJsonObject{{"company_name", "Cached"}});
        UserDataProvider provider; // loads the cached record on creation
        QCOMPARE(provider.userData()->companyName, QStringLiteral("Cached"));
        QCOMPARE(await(provider.refreshUserData()), false);
        QCOMPARE(provider.userData()->companyName, QStringLiteral("Cached"));
    }

    void providerAutoRefreshStopsAfterClear()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        server.on("POST", "/institute/get_user_data1", ScriptedServer::json(200, kRecord));
        env.signIn(7, "a@b.c", "gym", "tok");
        UserDataProvider provider;
        QVERIFY(provider.autoRefreshActive());
        // No refresh is asked for here: the request comes from the provider itself. Waiting until
        // it has finished keeps a late answer from bringing the record back after clearUserData().
        QVERIFY(waitUntil([&] { return server.requests().size() >= 1 && !provider.isRefreshing(); }));
        provider.clearUserData();
        QVERIFY(!provider.autoRefreshActive());
        QVERIFY(!provider.userData());
        QVERIFY(!env.prefs.contains("user_data_store"));
    }

    void providerForgetsRecordOnLogout()
    {
        TestEnv env;
        UserDataStore::instance().saveUserData(QJsonObject{{"company_name", "Old Business"}});
        UserDataProvider provider;
        QVERIFY(provider.userData());
        // The test tells the provider nothing; it has to notice the logout by itself, or the next
        // user would see the former business.
        await(AuthService::logout());
        QVERIFY(!provider.userData());
    }

    void cardCacheRoundTripAndClear()
    {
        TestEnv env;
        // The odd 123 ms would be lost if the time were stored in whole seconds; fetchedAt has to
        // come back equal.
        const QDateTime at = QDateTime::fromMSecsSinceEpoch(1'700'000'000'123);
        DashboardCacheService::write("1", "members", {{"count", 5}}, at);
        DashboardCacheService::write("1", "pending_fees_month", {{"total", 1200.5}}, at);
        // User 12 matters because its id begins with 1. Keys join the prefix, user and card with
        // underscores, and clearing user 1 has to match up to the underscore after the id, or user
        // 12's cards would go too.
        DashboardCacheService::write("12", "members", {{"count", 9}}, at);
        const auto entry = DashboardCacheService::read("1", "pending_fees_month");
        QVERIFY(entry);
        QCOMPARE(entry->fetchedAt, at);
        QCOMPARE(entry->data.value("total").toDouble(), 1200.5);
        DashboardCacheService::write("1", "members", {{"count", 6}}, at);
        QCOMPARE(DashboardCacheService::read("1", "members")->data.value("count").toInt(), 6);
        DashboardCacheService::clearForUser("1");
        QVERIFY(!DashboardCacheService::read("1", "members"));
        QVERIFY(!DashboardCacheService::read("1", "pending_fees_month"));
        QCOMPARE(DashboardCacheService::read("12", "members")->data.value("count").toInt(), 9);
        QVERIFY(env.prefs.contains("dashboard_card_cache_12_members"));
    }

    // A dashboard's burst of card values is read back at once and reaches
    // the file in one write a moment later, or with any write before that;
    // values cleared before their write are never written after it.
    void cardValuesReachTheFileTogether()
    {
        TestEnv env;
        const QString path = env.dir.filePath(QStringLiteral("prefs/preferences.json"));
        JsonFilePreferences file(path);
        AppServices::setPreferences(&file);
        const QDateTime at = QDateTime::fromMSecsSinceEpoch(1'700'000'000'123);
        // Opens the file afresh, so it sees what is on disk; file itself also answers for values
        // kept in memory and not yet written.
        const auto stored = [&path](const char *key) { return JsonFilePreferences(path).contains(QLatin1String(key)); };
        for (int i = 0; i < 5; ++i)
            DashboardCacheService::write("1", QStringLiteral("card%1").arg(i), {{"count", i}}, at);
        QCOMPARE(DashboardCacheService::read("1", "card4")->data.value("count").toInt(), 4);
        QCOMPARE(file.writeCount(), 0);
        QVERIFY(!stored("dashboard_card_cache_1_card0"));
        // Five values, one delay: when it has passed, the file is written once with card0 to
        // card4.
        TestTime::advance(DashboardCacheService::kWriteAfterMs);
        QCOMPARE(file.writeCount(), 1);
        for (int i = 0; i < 5; ++i)
            QVERIFY(stored(qPrintable(QStringLiteral("dashboard_card_cache_1_card%1").arg(i))));

        // Another write before their own takes them along; theirs then writes nothing.
        DashboardCacheService::write("1", "card5", {{"count", 5}}, at);
        QVERIFY(file.setString(QStringLiteral("other"), QStringLiteral("x")));
        QCOMPARE(file.writeCount(), 2);
        QVERIFY(stored("dashboard_card_cache_1_card5"));
        // setString already wrote the waiting card along with its own value, so nothing is left
        // for the delayed write and the count stays at 2.
        TestTime::advance(DashboardCacheService::kWriteAfterMs);
        QCOMPARE(file.writeCount(), 2);

        // Cleared before their write: gone from the file and from memory, and no later write brings them back.
        DashboardCacheService::write("2", "members", {{"count", 9}}, at);
        // The clear has to discard the waiting value as well as any stored one; otherwise the
        // delayed write would bring the cleared user's figures back.
        DashboardCacheService::clearForUser("2");
        QVERIFY(!DashboardCacheService::read("2", "members"));
        TestTime::advance(DashboardCacheService::kWriteAfterMs);
        QVERIFY(!stored("dashboard_card_cache_2_members"));
        QVERIFY(!file.contains(QStringLiteral("dashboard_card_cache_2_members")));

        // Kept values still unwritten when the store goes are written as it goes.
        {
            // The inner scope ends the life of last while the value still waits: its destruction
            // is what writes the file, with no time advanced.
            JsonFilePreferences last(env.dir.filePath(QStringLiteral("prefs/last.json")));
            AppServices::setPreferences(&last);
            DashboardCacheService::write("3", "members", {{"count", 3}}, at);
            QCOMPARE(last.writeCount(), 0);
        }
        // file and last are local to this test, so the shared services have to point at env.prefs
        // again before anything else uses the preferences.
        AppServices::setPreferences(&env.prefs);
        QVERIFY(JsonFilePreferences(env.dir.filePath(QStringLiteral("prefs/last.json"))).contains(QStringLiteral("dashboard_card_cache_3_members")));
    }

    // The dashboard's record is read back at once and reaches the file a
    // moment later, with the cards' values kept meanwhile, in one write.
    void recordWrittenSoonWithTheCards()
    {
        TestEnv env;
        const QString path = env.dir.filePath(QStringLiteral("prefs/preferences.json"));
        JsonFilePreferences file(path);
        AppServices::setPreferences(&file);
        auto &store = UserDataStore::instance();
        QVERIFY(store.saveUserData(QJsonDocument::fromJson(kRecord).object(), UserDataStore::Write::Soon));
        DashboardCacheService::write("7", "members", {{"count", 5}}, QDateTime::fromMSecsSinceEpoch(1'700'000'000'123));
        QCOMPARE(store.getUserData()->companyName, QStringLiteral("Iron Gym"));
        // file answers from memory with the kept record, while the fresh reader below finds
        // nothing on disk yet.
        QVERIFY(file.contains(QStringLiteral("user_data_store")));
        QCOMPARE(file.writeCount(), 0);
        QVERIFY(!JsonFilePreferences(path).contains(QStringLiteral("user_data_store")));
        TestTime::advance(AppServices::kWriteKeptAfterMs);
        QCOMPARE(file.writeCount(), 1);
        const JsonFilePreferences again(path);
        QVERIFY(again.getString(QStringLiteral("user_data_store"))->contains(QLatin1String("Iron Gym")));
        QVERIFY(again.contains(QStringLiteral("dashboard_card_cache_7_members")));
        // Written now, the record's write is its own, at once.
        QVERIFY(store.saveUserData(QJsonObject{{"company_name", "Now"}}));
        // Without Write::Soon the save goes to disk at once, so the count rises from 1 to 2 with
        // no time advanced.
        QCOMPARE(file.writeCount(), 2);
        QVERIFY(JsonFilePreferences(path).getString(QStringLiteral("user_data_store"))->contains(QLatin1String("Now")));
        // Cleared while file is still in place, so the removal goes to that store and no record
        // stays in memory for the next test.
        store.clearUserData();
        AppServices::setPreferences(&env.prefs);
    }

    void cardCacheBadEntriesAreMisses_data()
    {
        QTest::addColumn<QString>("stored");
        // Each row breaks one rule: the text is JSON, data is an object, and fetchedAt is there
        // and is a number.
        QTest::newRow("fetchedAt as text") << QStringLiteral(R"({"data":{},"fetchedAt":"123"})");
        QTest::newRow("data not object") << QStringLiteral(R"({"data":[1],"fetchedAt":123})");
        QTest::newRow("not json") << QStringLiteral("{");
        QTest::newRow("no fetchedAt") << QStringLiteral(R"({"data":{}})");
    }
    void cardCacheBadEntriesAreMisses()
    {
        QFETCH(QString, stored);
        TestEnv env;
        env.prefs.setString("dashboard_card_cache_1_members", stored);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Dashboard cache read error \\(members\\):"));
        QVERIFY(!DashboardCacheService::read("1", "members"));
        // A miss does not delete the bad entry; it stays until something overwrites or clears it.
        QVERIFY(env.prefs.contains("dashboard_card_cache_1_members"));
    }
};

TESSA_TEST_GUILESS_MAIN(TestAccountCache)
#include "test_account_cache.moc"
