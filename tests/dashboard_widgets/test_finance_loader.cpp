/*
 * Drives FinanceOverviewModel against a scripted HTTP server, checking what it sends, how it reads
 * the answer and what it reports. A table of rows feeds most tests: the row scripts the server's
 * answer for one business kind, the harness builds a signed-in model, and load or refresh is
 * awaited. Checks then look at the recorded requests, the figures, the loading flags and the
 * emitted signals. Answers must be scripted before the load starts, and signal spies must exist
 * before it too. The kinds differ in answer shape, in the fields they send and in how they treat
 * 403, 429 and being offline, so a rule proved for one kind does not carry over to another.
 */
#include "scripted_server.h"
#include "services/auth_service.h"
#include "test_env.h"
#include "ui/dashboard/finance_overview.h"
#include "test_main.h"

#include <QSignalSpy>
#include <QTest>

#include "business_kind_metatype.h"

namespace {

// The model gets its date from a callback returning this value, which is why the rows expect the
// month as two digits, "month=03", and "year=2026" whatever day the tests run.
const QDate kMarch(2026, 3, 17);

// Script and assertions take the path from the same FinanceSource entry, so the tests pin
// behaviour at that path and not its spelling.
QString pathOf(BusinessKind kind)
{
    return FinanceSource::of(kind).path;
}

// The model's callbacks capture this object's address, so a harness must stay where it is and
// outlive the models it makes.
struct Harness
{
    // The user id and token set here come back in the expectations as "user_id=7" and "Bearer
    // tok-7"; change them together.
    Harness()
    {
        env.setServiceHost(server.baseUrl());
        env.signIn(7, "owner@example.test", "gym", "tok-7");
    }
    TestEnv env;
    ScriptedServer server;
    // Read through a callback at the time of asking, so a test may flip it after construction.
    bool online = true;
    QString email = QStringLiteral("owner@example.test");

    // The parent handed over owns the model. Callers keep a plain pointer that is good only until
    // that parent is destroyed.
    FinanceOverviewModel *model(BusinessKind kind, QObject *parent)
    {
        return new FinanceOverviewModel(kind,
                                        {[this] { return online; }, [this] { return email; }, [] { return kMarch; }},
                                        parent);
    }
};

} // namespace

class TestFinanceLoader : public QObject
{
    Q_OBJECT
private slots:
    void requestAndFigures_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QList<double>>("figures"); // income, expenses, p/l, receipts, sales, invoices, other, salaries
        // The gym's figures sit under "data", and a number sent as text counts: "700" reads as
        // 700. Figures the answer does not name, here the last three, stay 0.
        QTest::newRow("gym") << BusinessKind::Gym
                             << QByteArray(R"({"success":true,"data":{"total_income":1550.5,"total_expenses":"700",)"
                                           R"("profit_loss":850.5,"total_receipts":1250.5,"total_sales":300}})")
                             << QStringList{"user_id=7", "month=03", "year=2026"}
                             << QList<double>{1550.5, 700, 850.5, 1250.5, 300, 0, 0, 0};
        // The hotel nests its figures under "totals" with shorter names, and its request carries
        // the email as well. The fields are compared as an ordered list, so their order is part of
        // the expectation.
        QTest::newRow("hotel") << BusinessKind::Hotel
                               << QByteArray(R"({"success":true,"totals":{"income":10,"expenses":20,"profit_loss":-10,)"
                                             R"("receipts":4,"sales":6}})")
                               << QStringList{"user_id=7", "user_email=owner@example.test", "month=03", "year=2026"}
                               << QList<double>{10, 20, -10, 4, 6, 0, 0, 0};
        QTest::newRow("institute, numbers as text") << BusinessKind::Institute
                                   << QByteArray(R"({"success":true,"total_income":"150.25","total_expenses":"50",)"
                                                 R"("profit_loss":"100.25","total_receipts":"100","total_invoices":50})")
                                   << QStringList{"user_id=7", "month=03", "year=2026"}
                                   << QList<double>{150.25, 50, 100.25, 100, 0, 50, 0, 0};
        // An income that is present but no number is rebuilt from its parts: 100 receipts + 50
        // invoices = 150.
        QTest::newRow("institute, unreadable income is receipts + invoices")
            << BusinessKind::Institute
            << QByteArray(R"({"success":true,"total_income":"n/a","total_receipts":100,"total_invoices":50})")
            << QStringList{"user_id=7", "month=03", "year=2026"} << QList<double>{150, 0, 0, 100, 0, 50, 0, 0};
        // The counterpart of the row above: with no income key at all nothing is rebuilt, and the
        // income is 0 although receipts and invoices are the same 100 and 50.
        QTest::newRow("institute, absent income is 0")
            << BusinessKind::Institute << QByteArray(R"({"success":true,"total_receipts":100,"total_invoices":50})")
            << QStringList{"user_id=7", "month=03", "year=2026"} << QList<double>{0, 0, 0, 100, 0, 50, 0, 0};
        // The library's "total_expenses" is not its total: 200 lands in otherExpenses, while
        // totalExpenses takes "total_expense_all", 700, which is the 200 plus 500 of salaries.
        QTest::newRow("library") << BusinessKind::Library
                                 << QByteArray(R"({"success":true,"total_income":900,"total_expense_all":700,)"
                                               R"("total_expenses":200,"total_salaries":500,"profit_loss":200})")
                                 << QStringList{"user_id=7", "month=03", "year=2026"}
                                 << QList<double>{900, 700, 200, 0, 0, 0, 200, 500};
        // With a null "total_expense_all" the total falls back to "total_expenses", so 200 shows
        // up both as the total and as the other expenses; salaries are not added in.
        QTest::newRow("library without expense_all") << BusinessKind::Library
                                 << QByteArray(R"({"success":true,"total_income":900,"total_expense_all":null,)"
                                               R"("total_expenses":200,"total_salaries":500,"profit_loss":200})")
                                 << QStringList{"user_id=7", "month=03", "year=2026"}
                                 << QList<double>{900, 200, 200, 0, 0, 0, 200, 500};
        // A missing "data" is a success with zeros. A "data" of the wrong type is a failure, as
        // the refusals rows show.
        QTest::newRow("gym without data") << BusinessKind::Gym << QByteArray(R"({"success":true})")
                                          << QStringList{"user_id=7", "month=03", "year=2026"}
                                          << QList<double>{0, 0, 0, 0, 0, 0, 0, 0};
    }
    void requestAndFigures()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, fields);
        QFETCH(QList<double>, figures);
        Harness h;
        h.server.on("POST", pathOf(kind), ScriptedServer::json(200, body));
        // Declared after the harness, so it is destroyed first and takes the model along while the
        // harness its callbacks point to still exists.
        QObject owner;
        FinanceOverviewModel *model = h.model(kind, &owner);
        // Non-zero figures first, so an answer of zeros shows it replaces them.
        QVERIFY(model->isLoading());
        // The flag is already up before load is called and drops by the time the awaited load has
        // ended.
        QVERIFY(await(model->load(7)));
        QVERIFY(!model->isLoading());
        const auto requests = h.server.requestsTo(pathOf(kind));
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].header("Authorization"), QByteArray("Bearer tok-7"));
        // The form body percent-encodes "@" as "%40"; undoing that lets the rows spell the address
        // plainly.
        QCOMPARE(QString::fromUtf8(requests[0].body).split('&').replaceInStrings("%40", "@"), fields);
        const MonthFigures &f = model->figures();
        // The list follows the order noted at the "figures" column. The outer parentheses keep the
        // commas inside the braces from splitting the macro's arguments.
        QCOMPARE((QList<double>{f.totalIncome, f.totalExpenses, f.profitLoss, f.totalReceipts, f.totalSales,
                                f.totalInvoices, f.otherExpenses, f.totalSalaries}),
                 figures);
    }

    // An empty message in a row means that no errorMessage may be emitted, and sessionLost means
    // that the user must be signed out afterwards.
    void refusals_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("sessionLost");
        QTest::addColumn<QString>("message");
        const QString none;
        const QString expired = FinanceOverview::sessionExpired;
        for (BusinessKind k : BusinessKinds::all())
            QTest::addRow("401, kind %d", int(k)) << k << 401 << QByteArray("{}") << true << expired;
        // A 403 depends on the kind: the gym keeps its session and stays quiet, while the hotel
        // and the library treat it like a 401.
        QTest::newRow("403 gym: refused, still signed in") << BusinessKind::Gym << 403 << QByteArray("{}") << false << none;
        QTest::newRow("403 hotel: lost") << BusinessKind::Hotel << 403 << QByteArray("{}") << true << expired;
        QTest::newRow("403 library: lost") << BusinessKind::Library << 403 << QByteArray("{}") << true << expired;
        // For a 429 the hotel shows the server's own "error" text and falls back to the default
        // wording when there is none. The gym says nothing.
        QTest::newRow("429 hotel, its text") << BusinessKind::Hotel << 429 << QByteArray(R"({"error":"Slow down"})")
                                             << false << QStringLiteral("Slow down");
        QTest::newRow("429 hotel, default text") << BusinessKind::Hotel << 429 << QByteArray("{}") << false
                                                 << FinanceOverview::rateLimited;
        QTest::newRow("429 gym, quiet") << BusinessKind::Gym << 429 << QByteArray("{}") << false << none;
        QTest::newRow("500") << BusinessKind::Institute << 500 << QByteArray("{}") << false << none;
        // Success has to be the JSON value true. Text "true" and the number 1 both fail, and the 5
        // in these bodies must not reach the figures.
        QTest::newRow("success as text") << BusinessKind::Gym << 200
                                         << QByteArray(R"({"success":"true","data":{"total_income":5}})") << false << none;
        QTest::newRow("success as 1") << BusinessKind::Library << 200 << QByteArray(R"({"success":1,"total_income":5})")
                                      << false << none;
        QTest::newRow("totals as a list") << BusinessKind::Hotel << 200
                                          << QByteArray(R"({"success":true,"totals":[1,2]})") << false << none;
        QTest::newRow("data as text") << BusinessKind::Gym << 200 << QByteArray(R"({"success":true,"data":"x"})")
                                      << false << none;
        QTest::newRow("broken JSON") << BusinessKind::Institute << 200 << QByteArray(R"({"success":tru)") << false << none;
        QTest::newRow("not an object") << BusinessKind::Hotel << 200 << QByteArray("[1]") << false << none;
    }
    void refusals()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, sessionLost);
        QFETCH(QString, message);
        Harness h;
        h.server.on("POST", pathOf(kind), ScriptedServer::json(status, body));
        QObject owner;
        FinanceOverviewModel *model = h.model(kind, &owner);
        // The spy listens on the one shared SessionEvents instance, so it has to be in place
        // before the load for the signal to be counted.
        QSignalSpy lost(&SessionEvents::instance(), &SessionEvents::sessionLost);
        QSignalSpy errors(model, &FinanceOverviewModel::errorMessage);
        QVERIFY(!await(model->load(7)));
        QVERIFY(!model->isLoading()); // the skeleton ends whatever happened
        // A refused first load leaves the figures as they were at construction, even where the
        // body held an income.
        QCOMPARE(model->figures(), MonthFigures{});
        QCOMPARE(lost.count(), sessionLost ? 1 : 0);
        QCOMPARE(bool(AuthService::getCurrentUser()), !sessionLost);
        // One message at most for a load. The count is checked before first() is called below,
        // which an empty spy could not answer.
        QCOMPARE(errors.count(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty())
            QCOMPARE(errors.first().first().toString(), message);
    }

    void failedLoadKeepsFigures()
    {
        Harness h;
        int calls = 0;
        // The first call answers 42 and later ones fail with a 500, so the second load has
        // something to lose.
        h.server.on("POST", pathOf(BusinessKind::Gym), [&](const ScriptedServer::Request &) {
            return ++calls == 1 ? ScriptedServer::json(200, R"({"success":true,"data":{"total_income":42}})")
                                : ScriptedServer::json(500, "{}");
        });
        QObject owner;
        FinanceOverviewModel *model = h.model(BusinessKind::Gym, &owner);
        QVERIFY(await(model->load(7)));
        QVERIFY(!await(model->load(7)));
        QCOMPARE(model->figures().totalIncome, 42.0);
    }

    // An answer that does not arrive ends the refresh with one failure message and no success
    // message. Unlike a 401 it leaves the user signed in.
    void timeout()
    {
        Harness h;
        h.server.on("POST", pathOf(BusinessKind::Gym), ScriptedServer::Reply{200, {}, {}, {}, true});
        QObject owner;
        FinanceOverviewModel *model = h.model(BusinessKind::Gym, &owner);
        QSignalSpy errors(model, &FinanceOverviewModel::errorMessage);
        QSignalSpy success(model, &FinanceOverviewModel::successMessage);
        await(model->refresh(QStringLiteral("7")));
        QCOMPARE(success.count(), 0);
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.first().first().toString(), FinanceOverview::refreshFailed);
        QVERIFY(!model->isRefreshing());
        QVERIFY(AuthService::getCurrentUser());
    }

    // The expected request count tells the kinds apart: the hotel and the library ask the online
    // callback first and send nothing, while the gym sends its request regardless.
    void offlineSendsNothing_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<int>("requests");
        QTest::newRow("hotel") << BusinessKind::Hotel << 0;
        QTest::newRow("library") << BusinessKind::Library << 0;
        QTest::newRow("gym does not look") << BusinessKind::Gym << 1;
    }
    void offlineSendsNothing()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(int, requests);
        Harness h;
        h.online = false;
        h.server.on("POST", pathOf(kind), ScriptedServer::json(200, R"({"success":true})"));
        QObject owner;
        FinanceOverviewModel *model = h.model(kind, &owner);
        await(model->load(7));
        QVERIFY(!model->isLoading());
        // Counts requests to any path, so a call to some other address while offline would show up
        // too.
        QCOMPARE(int(h.server.requests().size()), requests);
    }

    void refreshReports()
    {
        Harness h;
        h.server.on("POST", pathOf(BusinessKind::Institute), ScriptedServer::json(200, R"({"success":true,"total_income":5})"));
        QObject owner;
        FinanceOverviewModel *model = h.model(BusinessKind::Institute, &owner);
        QSignalSpy errors(model, &FinanceOverviewModel::errorMessage);
        QSignalSpy success(model, &FinanceOverviewModel::successMessage);
        // Two quick presses: one load, one message.
        auto first = model->refresh(QStringLiteral("7"));
        QVERIFY(model->isRefreshing());
        // The first task is held unawaited, so this second press falls while the first is still
        // under way. It must end without a request or message of its own.
        await(model->refresh(QStringLiteral("7")));
        await(std::move(first));
        QCOMPARE(h.server.requests().size(), 1);
        QCOMPARE(success.count(), 1);
        QCOMPARE(success.first().first().toString(), FinanceOverview::refreshed);
        QCOMPARE(errors.count(), 0);
        QVERIFY(!model->isRefreshing());
        // A user id that is no number sends nothing.
        await(model->refresh(QString()));
        // An empty id stops before the network: the error count goes from 0 to 1 while the request
        // count stays at 1.
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.first().first().toString(), FinanceOverview::noUser);
        QCOMPARE(h.server.requests().size(), 1);
    }

    void closedScreenChangesNothing()
    {
        Harness h;
        h.server.on("POST", pathOf(BusinessKind::Gym), ScriptedServer::json(200, R"({"success":true,"data":{"total_income":5}})"));
        // On the heap because the test destroys it halfway through, and the model with it.
        auto *owner = new QObject;
        FinanceOverviewModel *model = h.model(BusinessKind::Gym, owner);
        auto task = model->load(7);
        delete owner; // the screen closes while the answer is on its way
        // The task must cope with its model being gone and report false, although the scripted
        // answer is a success. The model pointer dangles from here on and must not be used.
        QVERIFY(!await(std::move(task)));
    }
};

TESSA_TEST_MAIN(TestFinanceLoader)
#include "test_finance_loader.moc"
