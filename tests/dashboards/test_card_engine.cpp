// The card engine: freshness of cached values per card kind at their edges,
// cache keys per user and kind, staleness and its labels, single flight.
#include "core/clock.h"
#include "scripted_server.h"
#include "screens/dashboards/common/card_engine.h"
#include "screens/dashboards/common/dashboard_requests.h"
#include "services/dashboard_cache_service.h"
#include "test_env.h"
#include "test_main.h"

#include <QSignalSpy>
#include <QTest>

#include "business_kind_metatype.h"

namespace {
// 2026-12-17 14:05:00 local time.
qint64 at(int y, int mo, int d, int h = 14, int mi = 5, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms)).toMSecsSinceEpoch();
}
const qint64 kNow = at(2026, 12, 17);
} // namespace

class TestCardEngine : public QObject
{
    Q_OBJECT
private slots:
    void freshness_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonObject>("data");
        QTest::addColumn<bool>("current");
        const QJsonObject thisMonth{{"count", 1}, {"month", "2026-12"}};
        const QJsonObject lastMonth{{"count", 1}, {"month", "2026-11"}};
        const QJsonObject noMonth{{"count", 1}};
        const QJsonObject today{{"count", 1}, {"date", "2026-12-17"}};
        const QJsonObject yesterday{{"count", 1}, {"date", "2026-12-16"}};
        QTest::newRow("gym monthly sales this month") << BusinessKind::Gym << "monthlySales" << thisMonth << true;
        QTest::newRow("gym monthly sales last month") << BusinessKind::Gym << "monthlySales" << lastMonth << false;
        QTest::newRow("gym monthly sales no month") << BusinessKind::Gym << "monthlySales" << noMonth << false;
        QTest::newRow("gym tickets last month") << BusinessKind::Gym << "supportTickets" << lastMonth << false;
        QTest::newRow("gym today employees today") << BusinessKind::Gym << "todayEmployees" << today << true;
        QTest::newRow("gym today employees yesterday") << BusinessKind::Gym << "todayEmployees" << yesterday << false;
        QTest::newRow("gym members of any age") << BusinessKind::Gym << "members" << lastMonth << true;
        QTest::newRow("hotel month sales last month") << BusinessKind::Hotel << "monthSales" << lastMonth << false;
        QTest::newRow("hotel guests this month") << BusinessKind::Hotel << "monthlyGuests" << thisMonth << true;
        QTest::newRow("hotel tickets last month") << BusinessKind::Hotel << "tickets" << lastMonth << false;
        QTest::newRow("hotel rooms") << BusinessKind::Hotel << "rooms" << noMonth << true;
        QTest::newRow("institute receipts last month") << BusinessKind::Institute << "receipts" << lastMonth << false;
        QTest::newRow("institute invoices this month") << BusinessKind::Institute << "invoices" << thisMonth << true;
        QTest::newRow("institute schedule yesterday") << BusinessKind::Institute << "schedule" << yesterday << false;
        QTest::newRow("institute tickets last month still apply") << BusinessKind::Institute << "supportTickets" << lastMonth << true;
        QTest::newRow("library returned books last month") << BusinessKind::Library << "returnedBooks" << lastMonth << false;
        QTest::newRow("library salary this month") << BusinessKind::Library << "monthSalary" << thisMonth << true;
        QTest::newRow("library today employees yesterday") << BusinessKind::Library << "todayEmployees" << yesterday << false;
        QTest::newRow("library notes") << BusinessKind::Library << "libraryNotes" << noMonth << true;
    }
    void freshness()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, key);
        QFETCH(QJsonObject, data);
        QFETCH(bool, current);
        const CardDef *card = DashboardConfig::of(kind).card(key);
        QVERIFY(card);
        QCOMPARE(CardEngine::isCacheEntryCurrent(*card, data, QDateTime::fromMSecsSinceEpoch(kNow)), current);
    }

    void monthEdge()
    {
        // The last millisecond of a month and the first of the next.
        const CardDef &card = *DashboardConfig::gym().card("monthlySales");
        const QJsonObject nov{{"month", "2026-11"}};
        QVERIFY(CardEngine::isCacheEntryCurrent(card, nov, QDateTime::fromMSecsSinceEpoch(at(2026, 11, 30, 23, 59, 59, 999))));
        QVERIFY(!CardEngine::isCacheEntryCurrent(card, nov, QDateTime::fromMSecsSinceEpoch(at(2026, 12, 1, 0, 0, 0, 0))));
    }

    void staleness_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<qint64>("age");
        QTest::addColumn<bool>("stale");
        QTest::addColumn<QString>("label");
        QTest::newRow("gym 29:59.999") << BusinessKind::Gym << qint64(30 * 60000 - 1) << false << "Updated 1:35 PM · 29 min ago";
        QTest::newRow("gym 30:00 exactly") << BusinessKind::Gym << qint64(30 * 60000) << true << "Outdated · 1:35 PM";
        QTest::newRow("gym just now") << BusinessKind::Gym << qint64(30000) << false << "Updated 2:04 PM · just now";
        QTest::newRow("gym 5 min") << BusinessKind::Gym << qint64(5 * 60000) << false << "Updated 2:00 PM · 5 min ago";
        QTest::newRow("gym fetched in the future") << BusinessKind::Gym << qint64(-60000) << false << "Updated 2:06 PM · just now";
        QTest::newRow("hotel 9:59.999") << BusinessKind::Hotel << qint64(10 * 60000 - 1) << false << "Updated 1:55 PM · 9 min ago";
        QTest::newRow("hotel 10:00") << BusinessKind::Hotel << qint64(10 * 60000) << true << "Outdated · 1:55 PM";
        QTest::newRow("institute 30:00") << BusinessKind::Institute << qint64(30 * 60000) << true << "Outdated · 1:35 PM";
        QTest::newRow("library 29:59.999") << BusinessKind::Library << qint64(30 * 60000 - 1) << false << "Updated 1:35 PM · 29 min ago";
    }
    void staleness()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(qint64, age);
        QFETCH(bool, stale);
        QFETCH(QString, label);
        TestEnv env;
        Clock::setFixed(kNow);
        const DashboardConfig &config = DashboardConfig::of(kind);
        // Every card cached as current at that age; the pass fetches nothing then.
        for (const CardDef &card : config.cards) {
            QJsonObject data{{"count", 1}, {"month", "2026-12"}, {"date", "2026-12-17"}};
            DashboardCacheService::write("7", config.cachePrefix + card.key, data, QDateTime::fromMSecsSinceEpoch(kNow - age));
        }
        ScriptedServer server; // answers nothing: a fetch would fail
        env.setServiceHost(server.baseUrl());
        env.signIn(7, "o@example.in", "gym", "tok");
        DashboardRequests requests(config);
        CardEngine engine(config, &requests);
        engine.setUser("7", "o@example.in");
        const QString key = config.cards.first().key;
        QCOMPARE(engine.lastFetchedLabel(key), QStringLiteral("Fetching…"));
        engine.initCards();
        QVERIFY(engine.cardsReady());
        QCOMPARE(engine.isStale(key), stale);
        QCOMPARE(engine.lastFetchedLabel(key), label);
        QCOMPARE(engine.showStalePrompt(), stale);
        QVERIFY(engine.isWatching());
        if (stale) {
            const int n = int(config.cards.size());
            QCOMPARE(engine.stalePromptText(), QStringLiteral("%1 cards are showing data older than %2 minutes.")
                                                   .arg(n).arg(config.staleThresholdMs / 60000));
            engine.dismissStalePrompt();
            QVERIFY(!engine.showStalePrompt());
            engine.updateStalePrompt(); // a tick keeps it put off
            QVERIFY(!engine.showStalePrompt());
        }
        Clock::setFixed(std::nullopt);
    }

    // Only missing cards are fetched at start-up; the hotel also fetches stale ones.
    void startupFetchesMissingAndHotelStale_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<qint64>("age");
        QTest::addColumn<int>("fetched");
        QTest::newRow("gym current 40 min old: none") << BusinessKind::Gym << qint64(40 * 60000) << 0;
        QTest::newRow("hotel 11 min old: all") << BusinessKind::Hotel << qint64(11 * 60000) << 10;
        QTest::newRow("hotel 9 min old: none") << BusinessKind::Hotel << qint64(9 * 60000) << 0;
    }
    void startupFetchesMissingAndHotelStale()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(qint64, age);
        QFETCH(int, fetched);
        TestEnv env;
        Clock::setFixed(kNow);
        ScriptedServer server;
        int calls = 0;
        const DashboardConfig &config = DashboardConfig::of(kind);
        for (const CardDef &card : config.cards) {
            DashboardCacheService::write("7", config.cachePrefix + card.key,
                                         {{"count", 1}, {"month", "2026-12"}, {"date", "2026-12-17"}},
                                         QDateTime::fromMSecsSinceEpoch(kNow - age));
            for (const CardCall &call : card.calls)
                server.on(call.body == CardCall::Body::Get ? "GET" : "POST", call.path, [&calls](const ScriptedServer::Request &) {
                    ++calls;
                    return ScriptedServer::json(200, R"({"success":true})");
                });
        }
        env.setServiceHost(server.baseUrl());
        env.signIn(7, "o@example.in", "hotel", "tok");
        DashboardRequests requests(config);
        CardEngine engine(config, &requests);
        engine.setUser("7", "o@example.in");
        await(engine.initCards());
        QCOMPARE(calls, fetched);
        Clock::setFixed(std::nullopt);
    }

    // Per user and per kind: the hotel's entries carry its prefix, and another
    // user's entries are never read.
    void cacheKeys_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("prefKey");
        QTest::newRow("gym") << BusinessKind::Gym << "members" << "dashboard_card_cache_7_members";
        QTest::newRow("hotel") << BusinessKind::Hotel << "rooms" << "dashboard_card_cache_7_hotel_rooms";
        QTest::newRow("institute") << BusinessKind::Institute << "students" << "dashboard_card_cache_7_students";
        QTest::newRow("library") << BusinessKind::Library << "libraryNotes" << "dashboard_card_cache_7_libraryNotes";
    }
    void cacheKeys()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, key);
        QFETCH(QString, prefKey);
        TestEnv env;
        ScriptedServer server;
        const DashboardConfig &config = DashboardConfig::of(kind);
        const CardCall &call = config.card(key)->calls.first();
        server.on(call.body == CardCall::Body::Get ? "GET" : "POST", call.path,
                  ScriptedServer::json(200, R"({"success":true,"total_students":5,"rooms":[1,2,3,4,5],"notes":[1,2,3,4,5],"members":[1,2,3,4,5]})"));
        env.setServiceHost(server.baseUrl());
        env.signIn(7, "o@example.in", "gym", "tok");
        // Another user's value under the same card must not show.
        DashboardCacheService::write("8", config.cachePrefix + key, {{"count", 99}}, QDateTime::currentDateTime());
        DashboardRequests requests(config);
        CardEngine engine(config, &requests);
        engine.setUser("7", "o@example.in");
        QVERIFY(await(engine.refreshCard(key, true)));
        QCOMPARE(engine.cacheKey(key), config.cachePrefix + key);
        QVERIFY(env.prefs.getString(prefKey).has_value());
        QCOMPARE(engine.data(key).value("count").toInt(), 5);
        QCOMPARE(DashboardCacheService::read("8", config.cachePrefix + key)->data.value("count").toInt(), 99);
    }

    void failedRefreshKeepsValue()
    {
        TestEnv env;
        ScriptedServer server;
        server.on("POST", "/institute/get_employees_count", ScriptedServer::json(500, "{}"));
        env.setServiceHost(server.baseUrl());
        env.signIn(7, "o@example.in", "gym", "tok");
        const QDateTime earlier = QDateTime::currentDateTime().addSecs(-60);
        DashboardCacheService::write("7", "employees", {{"count", 4}}, earlier);
        const DashboardConfig &config = DashboardConfig::gym();
        DashboardRequests requests(config);
        CardEngine engine(config, &requests);
        engine.setUser("7", "o@example.in");
        QSignalSpy messages(&engine, &CardEngine::errorMessage);
        await(engine.initCards());
        QVERIFY(!await(engine.refreshCard("employees", true)));
        QCOMPARE(engine.data("employees").value("count").toInt(), 4);
        QCOMPARE(engine.fetchedAt("employees")->toMSecsSinceEpoch(), earlier.toMSecsSinceEpoch());
        QCOMPARE(messages.last().first().toString(), QStringLiteral("Could not refresh. Showing the last saved data."));
    }

    void singleFlight()
    {
        TestEnv env;
        ScriptedServer server;
        ScriptedServer::Reply silent;
        silent.silent = true;
        server.on("POST", "/institute/get_employees_count", silent);
        env.setServiceHost(server.baseUrl());
        env.signIn(7, "o@example.in", "gym", "tok");
        const DashboardConfig &config = DashboardConfig::gym();
        DashboardRequests requests(config);
        CardEngine engine(config, &requests);
        engine.setUser("7", "o@example.in");
        auto first = engine.refreshCard("employees", true);
        QVERIFY(engine.isLoading("employees"));
        QVERIFY(await(engine.refreshCard("employees", true))); // at once, no second call
        QVERIFY(waitUntil([&] { return server.requestsTo("/institute/get_employees_count").size() == 1; }));
        QCOMPARE(server.requestsTo("/institute/get_employees_count").size(), 1);
        QVERIFY(!await(std::move(first))); // the time limit ends it
        QVERIFY(!engine.isLoading("employees"));
    }

    void offlineHotelDoesNotCall()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        env.signIn(7, "o@example.in", "hotel", "tok");
        const DashboardConfig &config = DashboardConfig::hotel();
        DashboardRequests requests(config);
        CardEngine engine(config, &requests);
        engine.setUser("7", "o@example.in");
        engine.isOnline = [] { return false; };
        QSignalSpy offline(&engine, &CardEngine::noInternet);
        QVERIFY(!await(engine.refreshCard("rooms", true)));
        await(engine.refreshAll());
        QCOMPARE(offline.size(), 2);
        QCOMPARE(server.requests().size(), 0);
    }
};

TESSA_TEST_MAIN(TestCardEngine)
#include "test_card_engine.moc"
