// Which calls change records, over the requests the screens really build,
// and what a change that went out leaves behind: the signed-in user's cards
// marked, over real HTTP on loopback, whatever the answer; a read marks none.

#include "test_main.h"
#include "net/call.h"
#include "net/record_changes.h"
#include "scripted_server.h"
#include "services/dashboard_cache_service.h"
#include "test_env.h"

#include "core/clock.h"

#include <QTest>

// Tests the judgement of which calls change records, first on its own and then through a sent
// call. The judged() rows are turned into requests by Calls::request and handed straight to
// RecordChanges::changes, with no server involved. changesMarkTheCards() performs a call against a
// scripted server and reads two static results: the count in RecordChanges and the time
// DashboardCacheService holds for the user. Both tests are table driven, so each runs once per row
// of its _data slot. The two declarations here let the row columns carry these types.
Q_DECLARE_METATYPE(CallShape)
using Fields = QList<QPair<QString, QJsonValue>>;
// The alias is needed: the macro takes one argument, and the comma inside the QPair would split
// the type in two.
Q_DECLARE_METATYPE(Fields)

class TestRecordChanges : public QObject
{
    Q_OBJECT
private slots:
    // Each column's name and type must match a QFETCH in judged().
    void judged_data()
    {
        QTest::addColumn<CallShape>("shape");
        QTest::addColumn<Fields>("fields");
        QTest::addColumn<bool>("changes");
        const auto form = [](const char *path) { return CallShape::post(QString::fromLatin1(path)); };
        // The 30000 has to be written out because the body kind is the third positional argument.
        const auto json = [](const char *path) { return CallShape::post(QString::fromLatin1(path), 30000, CallShape::Body::Json); };
        const auto multipart = [](const char *path) { return CallShape::post(QString::fromLatin1(path), 30000, CallShape::Body::Multipart); };
        QTest::newRow("a save by its path") << form("/institute/submit_sale1") << Fields{{"user_id", "7"}} << true;
        QTest::newRow("an expense, multipart") << multipart("/institute/process_expense1") << Fields{{"save_other", "1"}} << true;
        QTest::newRow("a delete by its path") << form("/institute/delete_note1") << Fields{{"id", "3"}} << true;
        QTest::newRow("a list by its path") << form("/institute/get_employees1") << Fields{{"user_id", "7"}} << false;
        QTest::newRow("a count") << form("/institute/get_tickets_count") << Fields{{"time", "month"}} << false;
        // The path contains "update" and still counts as a read, so such a word anywhere in a path
        // is not enough.
        QTest::newRow("an update check reads") << json("/institute/check_app_update") << Fields{{"platform", "windows"}} << false;
        // Here the action outweighs the path: "change" stands in the path, but get_staff makes it
        // a read.
        QTest::newRow("a read by its action") << form("/institute/hotel_staff_change_mobile1") << Fields{{"action", "get_staff"}} << false;
        QTest::newRow("a change by its action") << form("/institute/sales_mobile_api1") << Fields{{"action", "update_sale"}} << true;
        QTest::newRow("a JSON action") << json("/institute/hotel_notes_mobile1") << Fields{{"action", "delete_note"}} << true;
        QTest::newRow("a JSON read flag") << json("/institute/inventory_mobile1") << Fields{{"get_inventory", "true"}} << false;
        QTest::newRow("a JSON change flag") << json("/institute/inventory_mobile1") << Fields{{"delete_item", "true"}, {"id", 4}} << true;
        QTest::newRow("a multipart change flag") << multipart("/institute/inventory_mobile1") << Fields{{"update_item", "true"}} << true;
        QTest::newRow("a restore") << form("/institute/user_deleted_data") << Fields{{"action", "restore"}} << true;
        QTest::newRow("a check-in") << form("/institute/employee_check_in1") << Fields{{"user_id", "7"}} << true;
        QTest::newRow("a GET never") << CallShape::get(QStringLiteral("/institute/delete_everything")) << Fields{} << false;
        // The opposite of the row before: the path starts with "get_", yet the method alone makes
        // it a change.
        QTest::newRow("a DELETE always") << CallShape::get(QStringLiteral("/institute/get_library_inventory")).withMethod(ApiRequest::Method::Delete)
                                         << Fields{} << true;
        // The same path as the first row, which is judged a change; the call's own word overrides
        // it.
        QTest::newRow("said by the call") << form("/institute/submit_sale1").changing(false) << Fields{} << false;
    }
    void judged()
    {
        QFETCH(CallShape, shape);
        QFETCH(Fields, fields);
        QFETCH(bool, changes);
        CallInput input;
        input.fields = fields;
        QCOMPARE(RecordChanges::changes(Calls::request(shape, input)), changes);
    }

    // A change marks the signed-in user's cards once it went out, refused or
    // not; a read leaves them as they were.
    void changesMarkTheCards_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("marks");
        QTest::newRow("saved") << QStringLiteral("/institute/submit_sale1") << 200 << true;
        // The scripted body says success in this row too, so only the status differs from "saved".
        QTest::newRow("refused") << QStringLiteral("/institute/submit_sale1") << 500 << true;
        QTest::newRow("read") << QStringLiteral("/institute/get_sales1") << 200 << false;
    }
    void changesMarkTheCards()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(bool, marks);
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        env.signIn(7, QStringLiteral("desk@example.in"), QStringLiteral("gym"), QStringLiteral("tok"));
        server.on("POST", path, ScriptedServer::json(status, R"({"success":true})"));
        // A baseline, since the count belongs to no object and earlier rows may have raised it;
        // only growth is compared.
        const quint64 before = RecordChanges::count();
        QVERIFY(!DashboardCacheService::changedAt(QStringLiteral("7")));
        await(Calls::perform(CallShape::post(path, 2000), CallInput{{"user_id", "7"}}));
        // Without this, the "read" row would also pass if nothing had been sent.
        QCOMPARE(server.requestsTo(path).size(), 1);
        QCOMPARE(RecordChanges::count() > before, marks);
        QCOMPARE(DashboardCacheService::changedAt(QStringLiteral("7")).has_value(), marks);
        // Exact equality relies on Clock standing still between the mark and this line. The
        // dereference is reached only after has_value() matched a true marks.
        if (marks)
            QCOMPARE(*DashboardCacheService::changedAt(QStringLiteral("7")), Clock::nowMs());
        // Cleared with the user's cards.
        DashboardCacheService::clearForUser(QStringLiteral("7"));
        QVERIFY(!DashboardCacheService::changedAt(QStringLiteral("7")));
    }
};

TESSA_TEST_MAIN(TestRecordChanges)
#include "test_record_changes.moc"
