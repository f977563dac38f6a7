// The card engine: freshness of cached values per card kind at their edges,
// cache keys per user and kind, staleness and its labels, single flight.
#include "core/clock.h"
#include "scripted_server.h"
#include "screens/dashboards/common/card_engine.h"
#include "screens/dashboards/common/card_presenter.h"
#include "screens/dashboards/common/dashboard_requests.h"
#include "services/dashboard_cache_service.h"
#include "test_env.h"
#include "test_main.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

#include "business_kind_metatype.h"

namespace {
// 2026-12-17 14:05:00 local time.
qint64 at(int y, int mo, int d, int h = 14, int mi = 5, int s = 0, int ms = 0)
{
    // Built in local time, like the month and date edges and the clock times in the labels, so the
    // expectations hold in any time zone.
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms)).toMSecsSinceEpoch();
}
// The fixed "now" behind the labels: 14:05 less 30 minutes is the "1:35 PM" in the staleness rows.
const qint64 kNow = at(2026, 12, 17);

// The answer with the figure at `path` taken out, made a word or an object.
QJsonValue spoilValue(const QJsonValue &at, QStringList path, const QString &how)
{
    // The end of the walk: the value itself is swapped for a word or for an object. "missing" is
    // dealt with one level higher, since only the parent can drop an entry.
    if (path.isEmpty())
        return how == QLatin1String("string") ? QJsonValue("n/a") : QJsonValue(QJsonObject{{"value", 1}});
    // The path is a copy of its own, so taking the first step shortens it for the deeper calls and
    // leaves the caller's path whole.
    const QString step = path.takeFirst();
    if (at.isArray()) {
        QJsonArray a = at.toArray();
        // Inside a list the step is an index written as text, as the "0" in
        // "reminders.0.remaining_balance".
        const int i = step.toInt();
        if (path.isEmpty() && how == QLatin1String("missing"))
            a[i] = QJsonObject(); // the entry without its figures
        else
            a[i] = spoilValue(a.at(i), path, how);
        return a;
    }
    // Works on a copy and puts the changed child back into it, so each level returns a rebuilt
    // value and the answer passed in keeps its figures.
    QJsonObject o = at.toObject();
    if (path.isEmpty() && how == QLatin1String("missing"))
        o.remove(step);
    else
        o.insert(step, spoilValue(o.value(step), path, how));
    return o;
}

// For example, "data.total_value" with "missing" turns
// {"success":true,"data":{"total_items":3,"total_value":1500}} into the same answer with only
// total_items under data.
QJsonObject spoil(const QJsonObject &answer, const QStringList &path, const QString &how)
{
    return spoilValue(answer, path, how).toObject();
}

// Earlier calls of the card (a count of its own) fail; the last one answers.
void answerLastCall(ScriptedServer &server, const CardDef &card, const QByteArray &body)
{
    // The last call is recognised by its address, which works only because the loop takes
    // references. A copy in the loop would make every call answer 500.
    for (const CardCall &call : card.calls)
        server.on(call.body == CardCall::Body::Get ? "GET" : "POST", call.path,
                  &call == &card.calls.last() ? ScriptedServer::json(200, body) : ScriptedServer::json(500, "{}"));
}

} // namespace

class TestCardEngine : public QObject
{
    Q_OBJECT
private slots:
    // Cached values carry a "month" or a "date" stamp, or none. Whether the stamp matters depends
    // on the card, so the same last-month value is refused for monthly sales and accepted for
    // members.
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
        // A card bound to a month does not trust a value without its stamp: a missing month counts
        // as out of date.
        QTest::newRow("gym monthly sales no month") << BusinessKind::Gym << "monthlySales" << noMonth << false;
        QTest::newRow("gym tickets last month") << BusinessKind::Gym << "supportTickets" << lastMonth << false;
        QTest::newRow("gym today employees today") << BusinessKind::Gym << "todayEmployees" << today << true;
        QTest::newRow("gym today employees yesterday") << BusinessKind::Gym << "todayEmployees" << yesterday << false;
        // The stamp is from last month, yet the value still applies, as this card is not tied to a
        // period.
        QTest::newRow("gym members of any age") << BusinessKind::Gym << "members" << lastMonth << true;
        QTest::newRow("hotel month sales last month") << BusinessKind::Hotel << "monthSales" << lastMonth << false;
        QTest::newRow("hotel guests this month") << BusinessKind::Hotel << "monthlyGuests" << thisMonth << true;
        QTest::newRow("hotel tickets last month") << BusinessKind::Hotel << "tickets" << lastMonth << false;
        QTest::newRow("hotel rooms") << BusinessKind::Hotel << "rooms" << noMonth << true;
        QTest::newRow("institute receipts last month") << BusinessKind::Institute << "receipts" << lastMonth << false;
        QTest::newRow("institute invoices this month") << BusinessKind::Institute << "invoices" << thisMonth << true;
        QTest::newRow("institute schedule yesterday") << BusinessKind::Institute << "schedule" << yesterday << false;
        // The same key as the gym's card but a different rule: the gym refuses last month's
        // tickets and the institute still shows them. Look freshness up by kind and key, never by
        // key alone.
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
        // The lookup gives a null pointer for a key the kind does not have, so this check has to
        // come before the card is used.
        QVERIFY(card);
        QCOMPARE(CardEngine::isCacheEntryCurrent(*card, data, QDateTime::fromMSecsSinceEpoch(kNow)), current);
    }

    void monthEdge()
    {
        // The last millisecond of a month and the first of the next.
        const CardDef &card = *DashboardConfig::gym().card("monthlySales");
        const QJsonObject nov{{"month", "2026-11"}};
        // The two moments are one millisecond apart. What counts is the calendar month in local
        // time and not the age of the value, so November's figure expires at midnight however
        // recently it was fetched.
        QVERIFY(CardEngine::isCacheEntryCurrent(card, nov, QDateTime::fromMSecsSinceEpoch(at(2026, 11, 30, 23, 59, 59, 999))));
        QVERIFY(!CardEngine::isCacheEntryCurrent(card, nov, QDateTime::fromMSecsSinceEpoch(at(2026, 12, 1, 0, 0, 0, 0))));
    }

    // Staleness goes by age alone and is separate from freshness. The limit is 30 minutes for gym,
    // institute and library and 10 for the hotel, and reaching it exactly already counts as stale.
    void staleness_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<qint64>("age");
        QTest::addColumn<bool>("stale");
        QTest::addColumn<QString>("label");
        // 30 * 60000 - 1 = 1,799,999 ms, one short of the limit. Minutes are cut and not rounded,
        // so the label says 29, and the fetch time 13:35:00.001 shows as 1:35 PM.
        QTest::newRow("gym 29:59.999") << BusinessKind::Gym << qint64(30 * 60000 - 1) << false << "Updated 1:35 PM · 29 min ago";
        QTest::newRow("gym 30:00 exactly") << BusinessKind::Gym << qint64(30 * 60000) << true << "Outdated · 1:35 PM";
        // Under a full minute there is no count. 30 seconds before 14:05:00 is 14:04:30, hence
        // 2:04 PM.
        QTest::newRow("gym just now") << BusinessKind::Gym << qint64(30000) << false << "Updated 2:04 PM · just now";
        QTest::newRow("gym 5 min") << BusinessKind::Gym << qint64(5 * 60000) << false << "Updated 2:00 PM · 5 min ago";
        // A negative age puts the fetch at 14:06, a minute ahead of the clock. It counts as fresh
        // and "just now", with no negative minutes.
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
        // The clock is fixed before anything is cached or read, so the ages come out to the
        // millisecond.
        Clock::setFixed(kNow);
        const DashboardConfig &config = DashboardConfig::of(kind);
        // Every card cached as current at that age; the pass fetches nothing then.
        for (const CardDef &card : config.cards) {
            // Both stamps match the fixed day, so the value is current for monthly and daily cards
            // alike and its age is all that varies.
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
        // The cache is already filled at this point, but the engine has not read it yet, so the
        // label is the waiting one.
        QCOMPARE(engine.lastFetchedLabel(key), QStringLiteral("Fetching…"));
        // Not awaited on purpose: the checks below look at what the cached values give as soon as
        // the call returns.
        engine.initCards();
        QVERIFY(engine.cardsReady());
        QCOMPARE(engine.isStale(key), stale);
        QCOMPARE(engine.lastFetchedLabel(key), label);
        QCOMPARE(engine.showStalePrompt(), stale);
        QVERIFY(engine.isWatching());
        if (stale) {
            // The cards were all cached at the same age, so either none is stale or all are, and
            // the prompt names the kind's full number of cards. The hotel's 600,000 ms limit reads
            // as 10 minutes.
            const int n = int(config.cards.size());
            QCOMPARE(engine.stalePromptText(), QStringLiteral("%1 cards are showing data older than %2 minutes.")
                                                   .arg(n).arg(config.staleThresholdMs / 60000));
            engine.dismissStalePrompt();
            QVERIFY(!engine.showStalePrompt());
            engine.updateStalePrompt(); // a tick keeps it put off
            QVERIFY(!engine.showStalePrompt());
        }
        // The fixed time is shared by the whole test program. Left in place, it would carry over
        // into tests that use the real clock.
        Clock::setFixed(std::nullopt);
    }

    // Only missing cards are fetched at start-up; the hotel also fetches
    // stale ones. Asked ahead (with the account record), they are the same
    // cards, and nothing they bring is shown or kept until initCards takes
    // it, asking none again. Forgotten (the page may not show them), they
    // leave no card marked as loading: the next start asks them anew.
    void startupFetchesMissingAndHotelStale_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<qint64>("age"); // of every card's cached value; -1: none cached
        QTest::addColumn<bool>("ahead");
        QTest::addColumn<bool>("forget");
        QTest::addColumn<int>("fetched");
        for (const bool ahead : {false, true}) {
            const char *how = ahead ? ", asked ahead" : "";
            // The expected number counts requests that reach the server and not cards shown, so a
            // card whose answer lacks its figure still counts.
            QTest::addRow("gym nothing cached: all%s", how) << BusinessKind::Gym << qint64(-1) << ahead << false << 10;
            // 40 minutes is past the gym's limit of 30, but the start only fetches what is
            // missing. Stale values stay and lead to the prompt instead.
            QTest::addRow("gym current 40 min old: none%s", how) << BusinessKind::Gym << qint64(40 * 60000) << ahead << false << 0;
            // 11 minutes is past the hotel's limit of 10, and the hotel alone fetches again at
            // start for that reason. The 9-minute row shows the other side of the limit.
            QTest::addRow("hotel 11 min old: all%s", how) << BusinessKind::Hotel << qint64(11 * 60000) << ahead << false << 10;
            QTest::addRow("hotel 9 min old: none%s", how) << BusinessKind::Hotel << qint64(9 * 60000) << ahead << false << 0;
        }
        // The 15 requests are asked once ahead and, after being forgotten, once more by the start,
        // which makes 30.
        QTest::newRow("library, asked ahead and forgotten") << BusinessKind::Library << qint64(-1) << true << true << 15;
    }
    void startupFetchesMissingAndHotelStale()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(qint64, age);
        QFETCH(bool, ahead);
        QFETCH(bool, forget);
        QFETCH(int, fetched);
        TestEnv env;
        Clock::setFixed(kNow);
        ScriptedServer server;
        int calls = 0;
        const DashboardConfig &config = DashboardConfig::of(kind);
        const QDateTime cachedAt = QDateTime::fromMSecsSinceEpoch(kNow - age);
        for (const CardDef &card : config.cards) {
            // An age of -1 leaves the cache empty, so each card is missing.
            if (age >= 0)
                DashboardCacheService::write("7", config.cachePrefix + card.key, {{"count", 1}, {"month", "2026-12"}, {"date", "2026-12-17"}},
                                             cachedAt);
            // Each call of each card gets a counting answer. The body names several figures at
            // once so that cards with different readers can find one; the rest find none and are
            // not counted as taken further down.
            for (const CardCall &call : card.calls)
                server.on(call.body == CardCall::Body::Get ? "GET" : "POST", call.path, [&calls](const ScriptedServer::Request &) {
                    ++calls;
                    return ScriptedServer::json(200, R"({"success":true,"count":2,"employee_count":2,"present_count":2,"ticket_count":2})");
                });
        }
        env.setServiceHost(server.baseUrl());
        env.signIn(7, "o@example.in", BusinessKinds::category(kind), "tok");
        DashboardRequests requests(config);
        CardEngine engine(config, &requests);
        engine.setUser("7", "o@example.in");
        if (ahead) {
            engine.askCards();
            // The asking is not awaited here, so the requests need time to run their course before
            // they are counted.
            TestTime::settle();
            QCOMPARE(calls, fetched);
            // The answers have arrived by now but must stay out of sight: the engine is not ready
            // and no card has a fetch time.
            QVERIFY(!engine.cardsReady());
            for (const CardDef &card : config.cards) {
                QVERIFY(!engine.fetchedAt(card.key));
                const auto kept = DashboardCacheService::read("7", config.cachePrefix + card.key);
                // The cache has to look as it did before the asking: an entry where the row put
                // one, with its old fetch time, and nothing where there was none.
                QCOMPARE(kept.has_value(), age >= 0);
                if (kept)
                    QCOMPARE(kept->fetchedAt.toMSecsSinceEpoch(), cachedAt.toMSecsSinceEpoch());
            }
            if (forget)
                engine.forgetAsked();
        }
        await(engine.initCards());
        // Taking answers that were asked ahead costs no further request, so the total equals that
        // of a plain start. Only forgetting doubles it.
        QCOMPARE(calls, forget ? 2 * fetched : fetched);
        int taken = 0;
        for (const CardDef &card : config.cards) {
            QVERIFY(!engine.isLoading(card.key));
            const auto kept = DashboardCacheService::read("7", config.cachePrefix + card.key);
            // A cache entry stamped with the fixed time came from this start. Older entries and
            // cards left without a figure are passed over.
            if (!kept || kept->fetchedAt.toMSecsSinceEpoch() != kNow)
                continue;
            ++taken;
            QCOMPARE(engine.fetchedAt(card.key)->toMSecsSinceEpoch(), kNow);
            // Only count cards are compared with the 2 in the answer; the other cards may derive
            // their value in another way.
            if (card.show == CardDef::Show::Count)
                QCOMPARE(engine.data(card.key).value(card.valueKey).toInt(), 2);
        }
        // Some of each kind's cards read a figure of the answer.
        QCOMPARE(taken > 1, fetched > 0);
        Clock::setFixed(std::nullopt);
    }

    // Per user and per kind: the hotel's entries carry its prefix, and another
    // user's entries are never read.
    void cacheKeys_data()
    {
        // The full preference key is the common start, the user id, the kind's prefix and the card
        // key. Only the hotel's row shows a prefix, "hotel_", so the other kinds store plain card
        // keys under the user.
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
        // One body serves all four rows. It offers five of everything, as a total or as a list of
        // five entries, and each card reads the form it knows.
        server.on(call.body == CardCall::Body::Get ? "GET" : "POST", call.path,
                  ScriptedServer::json(200, R"({"success":true,"total_students":5,"rooms":[1,2,3,4,5],"notes":[1,2,3,4,5],"members":[1,2,3,4,5]})"));
        env.setServiceHost(server.baseUrl());
        env.signIn(7, "o@example.in", "gym", "tok");
        // Another user's value under the same card must not show.
        DashboardCacheService::write("8", config.cachePrefix + key, {{"count", 99}}, QDateTime::currentDateTime());
        DashboardRequests requests(config);
        CardEngine engine(config, &requests);
        engine.setUser("7", "o@example.in");
        // Awaited to the end, because the preference entry checked below is written by a
        // successful refresh.
        QVERIFY(await(engine.refreshCard(key, true)));
        // The engine's key leaves the user out. The id goes in when the cache service builds the
        // preference key, which is how the same card keeps separate values for users 7 and 8.
        QCOMPARE(engine.cacheKey(key), config.cachePrefix + key);
        QVERIFY(env.prefs.getString(prefKey).has_value());
        QCOMPARE(engine.data(key).value("count").toInt(), 5);
        // The refresh for user 7 must neither read nor overwrite the other user's 99.
        QCOMPARE(DashboardCacheService::read("8", config.cachePrefix + key)->data.value("count").toInt(), 99);
    }

    // A figure the card draws that is missing, a word or an object is no
    // answer: the card says it failed (never 0), over real HTTP for every
    // kind of reader. A good answer of the same shape gives its figure.
    void badFiguresFail_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("answer");  // a good answer of the card's last call
        QTest::addColumn<QString>("figure");  // where the figure sits in it: "a.b", "list.0.field"
        QTest::addColumn<double>("value");    // the figure the good answer gives
        QTest::addColumn<QString>("bad");     // missing | string | object
        // One line for each card under test; the loop below turns it into four tests, the good
        // answer and three spoiled ones. The values are what the reader makes of the answer:
        // 100.50 + 20 = 120.5 for the gym's pending fees, while the library's two books give 2,
        // the number of entries and not the sum of their quantities.
        const struct Row {
            BusinessKind kind;
            const char *key;
            const char *answer;
            const char *figure;
            double value;
        } rows[] = {
            {BusinessKind::Gym, "pendingFees", R"({"success":true,"reminders":[{"membership_fee":"100.50","remaining_balance":"20"}]})", "reminders.0.remaining_balance", 120.5},
            {BusinessKind::Gym, "monthlySales", R"({"success":true,"total_monthly_sales":"347294.00"})", "total_monthly_sales", 347294},
            {BusinessKind::Gym, "inventory", R"({"success":true,"data":{"total_items":3,"total_value":1500}})", "data.total_value", 1500},
            {BusinessKind::Gym, "members", R"({"success":true,"members":[{},{}]})", "members", 2},
            {BusinessKind::Gym, "employees", R"({"success":true,"employee_count":7})", "employee_count", 7},
            {BusinessKind::Hotel, "monthSales", R"({"success":true,"totals":{"total_amount":112700,"total_sales":4}})", "totals.total_amount", 112700},
            {BusinessKind::Hotel, "monthlyGuests", R"({"success":true,"total_guests":9,"checked_in_guests":5,"checked_out_guests":4})", "total_guests", 9},
            {BusinessKind::Hotel, "rooms", R"({"success":true,"data":{"rooms":[{},{},{}]}})", "data.rooms", 3},
            {BusinessKind::Institute, "students", R"({"success":true,"students":[{},{},{},{}]})", "students", 4},
            {BusinessKind::Institute, "pendingFees", R"({"success":true,"due_reminders":[{"fee_amount":"2500"}]})", "due_reminders.0.fee_amount", 2500},
            {BusinessKind::Institute, "receipts", R"({"success":true,"total_amount":"9000.00","count":3})", "total_amount", 9000},
            {BusinessKind::Institute, "inventory", R"({"success":true,"total_value":640,"count":2})", "total_value", 640},
            {BusinessKind::Library, "monthSales", R"({"success":true,"total_amount":450,"count":2})", "total_amount", 450},
            {BusinessKind::Library, "monthSalary", R"({"success":true,"total_salary":"30000","count":2})", "total_salary", 30000},
            {BusinessKind::Library, "pendingFees", R"({"success":true,"reminders":[{"membership_fee":500,"remaining_balance":0}]})", "reminders.0.membership_fee", 500},
            {BusinessKind::Library, "totalInventory", R"({"success":true,"summary":{"total_items":5,"total_value":"820.25"}})", "summary.total_value", 820.25},
            {BusinessKind::Library, "bookInventory", R"({"success":true,"books":[{"quantity":2},{"quantity":3}]})", "books.1.quantity", 2},
        };
        for (const Row &r : rows) {
            const QString name = QStringLiteral("%1 %2").arg(DashboardConfig::of(r.kind).title, QLatin1String(r.key));
            // An empty last column marks the good answer, which the test leaves unspoiled.
            QTest::newRow(qPrintable(name + " good")) << r.kind << r.key << r.answer << r.figure << r.value << "";
            for (const char *bad : {"missing", "string", "object"})
                QTest::newRow(qPrintable(name + " " + bad)) << r.kind << r.key << r.answer << r.figure << r.value << bad;
        }
    }
    void badFiguresFail()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, key);
        QFETCH(QString, answer);
        QFETCH(QString, figure);
        QFETCH(double, value);
        QFETCH(QString, bad);
        // The rows keep their answers as text. Parsing first lets a single figure be spoiled by
        // its path while the rest of the answer stays valid, so the failure can only come from
        // that figure.
        QJsonObject root = QJsonDocument::fromJson(answer.toUtf8()).object();
        if (!bad.isEmpty())
            root = spoil(root, figure.split('.'), bad);
        TestEnv env;
        ScriptedServer server;
        const DashboardConfig &config = DashboardConfig::of(kind);
        const CardDef &card = *config.card(key);
        // Cards with several calls get their figure from the last one here, since the earlier
        // calls fail with a 500.
        answerLastCall(server, card, QJsonDocument(root).toJson());
        env.setServiceHost(server.baseUrl());
        env.signIn(7, "o@example.in", "gym", "tok");
        DashboardRequests requests(config);
        CardEngine engine(config, &requests);
        engine.setUser("7", "o@example.in");
        engine.showCachedCards();
        const bool loaded = await(engine.refreshCard(key, false));
        const MetricCard::Status status = CardPresenter::status(card, engine);
        if (bad.isEmpty()) {
            QVERIFY(loaded);
            // Good rows prove that the answer's shape is right. Without them a spoiled row could
            // fail for an unrelated reason and still pass.
            QCOMPARE(engine.data(key).value(card.valueKey).toDouble(), value);
            QVERIFY(status.hasValue);
            return;
        }
        // No figure is made up for an answer without one: the card was never fetched.
        QVERIFY(!loaded);
        // Without a fetch time the card cannot pass for an old value or a zero; its label says
        // that it was not fetched.
        QVERIFY(!engine.fetchedAt(key).has_value());
        QVERIFY(!status.hasValue);
        QCOMPARE(status.fetchedLabel, QStringLiteral("Not fetched yet"));
    }

    // A card whose answer carries every record (beside its figure, or as the
    // figure's list) is read at a size past a plain answer's limit: the
    // records stream, the card gets its figure. Each row's answer takes more
    // than the limit, over real HTTP.
    void cardsOverEveryRecordReadPastThePlainLimit_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("front"); // the answer before its list, its key and "["
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<double>("value");
        // Must match the 40000 written out in two of the answers below and in the loop that builds
        // the body.
        constexpr int n = 40000;
        // The filler is 232 bytes long, so 40,000 records come to more than 9 MB before their own
        // fields are counted.
        const QByteArray pad = "\"remarks\":\"" + QByteArray(220, 'x') + "\"";
        QTest::newRow("institute completed students, its count beside them")
            << BusinessKind::Institute << "completedStudents" << QByteArray(R"({"success":true,"count":40000,"students":[)")
            << QByteArray(R"({"id":1,"name":"Asha","status":"completed",)" + pad + "}") << double(n);
        QTest::newRow("institute students, counted")
            << BusinessKind::Institute << "students" << QByteArray(R"({"success":true,"students":[)")
            << QByteArray(R"({"id":1,"name":"Asha",)" + pad + "}") << double(n);
        // The fee is text in the answer and is summed as a number: 40,000 * 2 = 80,000.
        QTest::newRow("institute due fees, summed")
            << BusinessKind::Institute << "pendingFees" << QByteArray(R"({"success":true,"due_reminders":[)")
            << QByteArray(R"({"fee_amount":"2",)" + pad + "}") << double(2 * n);
        QTest::newRow("library pre-registrations, their count beside them")
            << BusinessKind::Library << "preRegistered" << QByteArray(R"({"success":true,"count":40000,"members":[)")
            << QByteArray(R"({"id":1,"member_name":"Asha",)" + pad + "}") << double(n);
        // Each reminder adds both of its amounts, one text and one number: 2 + 1.5 = 3.5, so
        // 140,000 in all. The empty "due_today" list before it must not end the reading or change
        // the sum.
        QTest::newRow("gym pending fees, summed")
            << BusinessKind::Gym << "pendingFees" << QByteArray(R"({"success":true,"due_today":[],"reminders":[)")
            << QByteArray(R"({"membership_fee":"2","remaining_balance":1.5,)" + pad + "}") << double(3.5 * n);
        QTest::newRow("library pending fees, summed")
            << BusinessKind::Library << "pendingFees" << QByteArray(R"({"success":true,"reminders":[)")
            << QByteArray(R"({"membership_fee":2,"remaining_balance":"0",)" + pad + "}") << double(2 * n);
        QTest::newRow("gym members, counted")
            << BusinessKind::Gym << "members" << QByteArray(R"({"success":true,"members":[)")
            << QByteArray(R"({"id":1,"name":"Ravi",)" + pad + "}") << double(n);
    }
    void cardsOverEveryRecordReadPastThePlainLimit()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, key);
        QFETCH(QByteArray, front);
        QFETCH(QByteArray, record);
        QFETCH(double, value);
        QByteArray body = front;
        // Room for each record and its comma is taken once, so the body does not have to be moved
        // again and again as it grows.
        body.reserve(40000 * (record.size() + 1) + 16);
        for (int i = 0; i < 40000; ++i)
            body += (i > 0 ? "," : "") + record;
        // Closes the list and the object that the row's front left open.
        body += "]}";
        // Keeps the test honest: should the plain limit be raised above this size, the test fails
        // here instead of passing without having streamed anything.
        QVERIFY(body.size() > Api::kJsonAnswerBytes);
        TestEnv env;
        ScriptedServer server;
        const DashboardConfig &config = DashboardConfig::of(kind);
        const CardDef &card = *config.card(key);
        answerLastCall(server, card, body);
        env.setServiceHost(server.baseUrl());
        env.signIn(7, "o@example.in", "gym", "tok");
        DashboardRequests requests(config);
        CardEngine engine(config, &requests);
        engine.setUser("7", "o@example.in");
        engine.showCachedCards();
        QVERIFY(await(engine.refreshCard(key, false)));
        QCOMPARE(engine.data(key).value(card.valueKey).toDouble(), value);
        QVERIFY(CardPresenter::status(card, engine).hasValue);
    }

    // The pending fees' answer holds its rows three times over (every
    // reminder, those owing, those due today): each list is read as it
    // comes, none left in the answer read whole; the card sums the reminders.
    void pendingFeesListsReadAsTheyCome_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::newRow("gym") << BusinessKind::Gym;
        QTest::newRow("library") << BusinessKind::Library;
    }
    void pendingFeesListsReadAsTheyCome()
    {
        QFETCH(BusinessKind, kind);
        const QByteArray row = R"({"id":1,"member_name":"Asha","membership_fee":"100","remaining_balance":"50"})";
        // One row due today, two owing and two reminders, with "success" after all of them, so the
        // lists have gone by before the answer says whether it succeeded.
        const QByteArray body = "{\"due_today\":[" + row + "],\"pending_fees\":[" + row + "," + row + "],\"reminders\":[" + row + ","
                                + row + "],\"success\":true}";
        TestEnv env;
        ScriptedServer server;
        const DashboardConfig &config = DashboardConfig::of(kind);
        const CardDef &card = *config.card(QStringLiteral("pendingFees"));
        answerLastCall(server, card, body);
        env.setServiceHost(server.baseUrl());
        env.signIn(7, "o@example.in", "gym", "tok");
        DashboardRequests requests(config);
        // Calls the request layer directly, without an engine, because the engine would only show
        // the finished figure and not how the lists were read.
        const CallOutcome<QJsonObject> outcome = await(requests.call(card.calls.last(), "7", "o@example.in"));
        QVERIFY(outcome);
        // Read for their totals as they came: left empty in the answer, no record kept.
        for (const char *list : {"reminders", "pending_fees", "due_today"}) {
            QCOMPARE(outcome.value->value(QLatin1String(list)).toArray().size(), 0);
            QVERIFY2(outcome.totals.contains(QLatin1String(list)), list);
        }
        // The answer's lists can be kept as records or reduced to totals. These are reduced, so no
        // rows may be left over here.
        QVERIFY(outcome.lists.isEmpty());
        QCOMPARE(outcome.totals.value("pending_fees").records, 2);
        QCOMPARE(outcome.totals.value("due_today").records, 1);
        // The reader needs all three parts, since the answer alone now holds empty lists and would
        // give it nothing to sum.
        const std::optional<QJsonObject> figures = card.calls.last().reduce.read(CardAnswer{*outcome.value, outcome.lists, outcome.totals});
        QVERIFY(figures);
        // Two reminders of 100 + 50 make 300. Adding the other two lists as well would count the
        // same rows again and give 750.
        QCOMPARE(figures->value("amount").toDouble(), 300.0);
        QCOMPARE(figures->value("count").toInt(), 2);
    }

    void failedRefreshKeepsValue()
    {
        TestEnv env;
        ScriptedServer server;
        server.on("POST", "/institute/get_employees_count", ScriptedServer::json(500, "{}"));
        env.setServiceHost(server.baseUrl());
        env.signIn(7, "o@example.in", "gym", "tok");
        // A minute old, so the value is well within the gym's limit and its label starts with
        // "Updated".
        const QDateTime earlier = Clock::now().addSecs(-60);
        // The gym uses no prefix, so the plain card key is the full cache key.
        DashboardCacheService::write("7", "employees", {{"count", 4}}, earlier);
        const DashboardConfig &config = DashboardConfig::gym();
        DashboardRequests requests(config);
        CardEngine engine(config, &requests);
        engine.setUser("7", "o@example.in");
        QSignalSpy messages(&engine, &CardEngine::errorMessage);
        await(engine.initCards());
        // Taken before the failing refresh, to be compared with the label after it.
        const QString label = engine.lastFetchedLabel("employees");
        QVERIFY2(label.startsWith(QStringLiteral("Updated ")), qPrintable(label));
        QVERIFY(!await(engine.refreshCard("employees", true)));
        // Value, fetch time and label stay as they were.
        QCOMPARE(engine.lastFetchedLabel("employees"), label);
        QCOMPARE(engine.data("employees").value("count").toInt(), 4);
        QCOMPARE(engine.fetchedAt("employees")->toMSecsSinceEpoch(), earlier.toMSecsSinceEpoch());
        // The last message is the one from the refresh. Earlier ones may stem from the start,
        // which also asks for the cards that have nothing cached.
        QCOMPARE(messages.last().first().toString(), QStringLiteral("Could not refresh. Showing the last saved data."));
    }

    void singleFlight()
    {
        TestEnv env;
        ScriptedServer server;
        ScriptedServer::Reply silent;
        // A request that gets no answer keeps the first refresh open for as long as the test needs
        // it.
        silent.silent = true;
        server.on("POST", "/institute/get_employees_count", silent);
        env.setServiceHost(server.baseUrl());
        env.signIn(7, "o@example.in", "gym", "tok");
        const DashboardConfig &config = DashboardConfig::gym();
        DashboardRequests requests(config);
        CardEngine engine(config, &requests);
        engine.setUser("7", "o@example.in");
        auto first = engine.refreshCard("employees", true);
        // The loading mark is set before the refresh first waits, so a second press right after it
        // already sees the card as busy.
        QVERIFY(engine.isLoading("employees"));
        // A press on a busy card counts as handled: it returns true without waiting for the first
        // refresh and says nothing about how that one ends.
        QVERIFY(await(engine.refreshCard("employees", true))); // at once, no second call
        // The request travels over a real connection, so its arrival is waited for before it is
        // counted.
        QVERIFY(waitUntil([&] { return server.requestsTo("/institute/get_employees_count").size() == 1; }));
        QCOMPARE(server.requestsTo("/institute/get_employees_count").size(), 1);
        QVERIFY(!await(std::move(first))); // the time limit ends it
        // A refresh that ran out of time must release the card, or each later press would be taken
        // for a second one.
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
        // Replaced on the engine itself, and before the first refresh, so both calls below see the
        // device as offline.
        engine.isOnline = [] { return false; };
        QSignalSpy offline(&engine, &CardEngine::noInternet);
        QVERIFY(!await(engine.refreshCard("rooms", true)));
        await(engine.refreshAll());
        // One signal from the single card and one from refreshing all: the full refresh reports
        // the lost connection once and not for each card.
        QCOMPARE(offline.size(), 2);
        QCOMPARE(server.requests().size(), 0);
    }
};

TESSA_TEST_MAIN(TestCardEngine)
#include "test_card_engine.moc"
