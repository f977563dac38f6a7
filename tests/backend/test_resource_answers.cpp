// What the stand-in's record calls answer: every delete as its client reads
// it, to the byte (the note, and the day the record goes for good where the
// kind says it), touching only the caller's own record of its kind: moved
// to the bin where a bin offers it back, else removed for good; a
// resource's texts worded for its noun.

#include "backend_test_kit.h"
#include "handlers/record_resource.h"
#include "store/account_store.h"
#include "store/record_store.h"
#include "test_main.h"

#include <QJsonDocument>
#include <QTest>

using namespace tessa::backend;
using namespace tessa::backend::testkit;

namespace {

// Monday 10 March 2025, noon UTC.
constexpr qint64 kAnswersNow = 1741608000000;

}  // namespace

// softDelete drives a running backend once per record kind, while wording needs no backend and
// reads the texts a RecordResource builds. Qt Test pairs a slot with the slot of the same name
// plus _data, so renaming one without the other leaves the test without its rows.
class ResourceAnswersTest : public QObject {
    Q_OBJECT
private slots:
    void softDelete_data();
    void softDelete();
    void wording_data();
    void wording();
};

void ResourceAnswersTest::softDelete_data()
{
    // The column names and types must match the QFETCH calls in softDelete, and each row must
    // stream its values in this order.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("path");
    // Names and values alternate: {"id", "%1"} is one field, {"operation", "delete_room",
    // "room_id", "%1"} is two. The sending loop drops an unpaired last entry.
    QTest::addColumn<QStringList>("fields"); // "%1": the record's id
    QTest::addColumn<bool>("json");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("binned"); // false: gone for good, as its deleting screen says
    // The expected keys stand in alphabetical order, as QJsonObject writes them. The date is 30
    // days after kAnswersNow in the process's local time, 2025-04-09 12:00:00 under UTC. The LL
    // suffix matters: 2,592,000,000 ms does not fit a 32-bit int.
    QTest::newRow("invoice") << "invoice" << "/institute/delete_invoice1" << QStringList{"id", "%1"} << false
                             << QByteArray(R"({"message":"Invoice moved to Deleted Data","restore_before":")"
                                           + QDateTime::fromMSecsSinceEpoch(kAnswersNow + 30LL * 24 * 3600 * 1000)
                                                 .toString("yyyy-MM-dd HH:mm:ss").toLatin1()
                                           + R"(","success":true})")
                             << true;
    QTest::newRow("room") << "hotel_room" << "/institute/hotel_room_data_mobile1"
                          << QStringList{"operation", "delete_room", "room_id", "%1"} << true
                          << QByteArray(R"({"message":"Room deleted successfully.","success":true})") << true;
    QTest::newRow("guest") << "hotel_guest" << "/institute/guest_data_mobile1"
                           << QStringList{"delete_guest", "1", "guest_id", "%1"} << false
                           << QByteArray(R"({"message":"Guest record deleted. It can be restored from Deleted Data within 30 days.","success":true})")
                           << true;
    // With binned false, softDelete expects the record to be missing from the deleted records too,
    // not just from the live ones.
    QTest::newRow("booking") << "hotel_booking" << "/institute/delete_advance_booking1"
                             << QStringList{"booking_id", "%1"} << false
                             << QByteArray(R"({"message":"Booking deleted","success":true})") << false;
    QTest::newRow("schedule slot") << "schedule" << "/institute/create_schedule1" << QStringList{"action", "delete", "id", "%1"}
                                   << true << QByteArray(R"({"message":"Slot deleted","success":true})") << false;
    // The action sits in the query string while the id goes in the JSON body, so the path must
    // reach the server with its query intact.
    QTest::newRow("notification") << "notification" << "/institute/notification_get?action=delete_notification"
                                  << QStringList{"id", "%1"} << true << QByteArray(R"({"success":true})") << false;
    QTest::newRow("book") << "book" << "/institute/get_books_inventory_mobile1" << QStringList{"book_id", "%1"} << false
                          << QByteArray(R"({"message":"Book moved to Deleted Data","success":true})") << true;
    QTest::newRow("gym member") << "gym_member" << "/institute/delete_member_api1" << QStringList{"member_id", "%1"}
                                << false << QByteArray(R"({"message":"Member moved to Deleted Data","success":true})") << true;
}

void ResourceAnswersTest::softDelete()
{
    QFETCH(QString, kind);
    QFETCH(QString, path);
    QFETCH(QStringList, fields);
    QFETCH(bool, json);
    QFETCH(QByteArray, answer);
    QFETCH(bool, binned);
    Fixture f;
    *f.now = kAnswersNow;
    // The clock is set before the delete is sent, because the invoice row's restore_before is
    // reckoned from kAnswersNow.
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = addOwner(f, "me@delete.test");
    const Owner other = addOwner(f, "other@delete.test");
    RecordStore &records = f.backend->records();
    const qint64 mine = records.insert(me.id, kind, {{"name", "Mine"}}).value_or(-1);
    const qint64 theirs = records.insert(other.id, kind, {{"name", "Theirs"}}).value_or(-1);
    // No row uses the kind "expense", so this record differs in kind from the one under test in
    // every row. A failed insert becomes -1 and stops the test below, so a later 404 cannot come
    // from a record that was not stored.
    const qint64 otherKind = records.insert(me.id, QStringLiteral("expense"), {{"name", "Other kind"}}).value_or(-1);
    QVERIFY(mine > 0 && theirs > 0 && otherKind > 0);

    // Sends the row's delete for one id, signed in as me. With id 7 the room row sends
    // operation=delete_room and room_id=7 after the two user fields.
    const auto remove = [&](qint64 id) {
        QList<QPair<QString, QString>> sent{{"user_id", QString::number(me.id)}, {"user_email", me.email}};
        for (qsizetype i = 0; i + 1 < fields.size(); i += 2)
            sent.append({fields.at(i), QString(fields.at(i + 1)).replace("%1", QString::number(id))});
        if (!json)
            return f.client->postForm(path, sent, me.token);
        // The JSON body carries ids as strings, since the pairs in sent hold text.
        QJsonObject body;
        for (const auto &[key, value] : sent)
            body.insert(key, value);
        return f.client->postJson(path, body, me.token);
    };
    // Another account's record, and my record of another kind: not found, and kept.
    for (const qint64 id : {theirs, otherKind}) {
        const Answer refused = remove(id);
        QCOMPARE(refused.status, 404);
        QCOMPARE(refused.json.value("success"), QJsonValue(false));
    }
    // A refusal could still have changed something, so the store is asked directly, under each
    // record's own owner.
    QVERIFY(records.get(other.id, theirs).has_value());
    QVERIFY(records.get(me.id, otherKind).has_value());

    const Answer done = remove(mine);
    QCOMPARE(done.status, 200);
    // This compares the raw body, not parsed JSON, so key order and spacing count.
    QCOMPARE(done.body, answer);
    // In the bin, or gone for good; the other account's stays as it was.
    QVERIFY(!records.get(me.id, mine).has_value());
    QCOMPARE(records.get(me.id, mine, RecordStore::Which::Deleted).has_value(), binned);
    // Deleted and All must agree: a binned record shows up in both, one removed for good in
    // neither.
    QCOMPARE(records.get(me.id, mine, RecordStore::Which::All).has_value(), binned);
    QVERIFY(records.get(other.id, theirs).has_value());
    // A record already in the bin counts as not found, so repeating the delete does not report
    // success twice.
    QCOMPARE(remove(mine).status, 404);
}

void ResourceAnswersTest::wording_data()
{
    QTest::addColumn<QString>("noun");
    QTest::addColumn<QStringList>("texts");
    // The texts follow the order of the fields listed in wording. The failure texts take the noun
    // in lower case, "Failed to add member", while the others start with it as given.
    QTest::newRow("member") << "Member"
                            << QStringList{"Member added successfully", "Member updated", "Member moved to Deleted Data",
                                           "Member restored", "Member not found", "Member cannot be restored",
                                           "Failed to add member", "Failed to update member", "Failed to delete member"};
    QTest::newRow("student") << "Student"
                             << QStringList{"Student added successfully", "Student updated",
                                            "Student moved to Deleted Data", "Student restored", "Student not found",
                                            "Student cannot be restored", "Failed to add student",
                                            "Failed to update student", "Failed to delete student"};
}

void ResourceAnswersTest::wording()
{
    QFETCH(QString, noun);
    QFETCH(QStringList, texts);
    RecordResource r;
    r.wordFor(noun);
    // The outer parentheses are needed: braces do not stop the preprocessor from splitting macro
    // arguments at commas.
    QCOMPARE((QStringList{r.created, r.updated, r.deleted, r.restored, r.notFound, r.notRestored, r.failedCreate,
                          r.failedUpdate, r.failedDelete}),
             texts);
}

TESSA_TEST_CLASS(ResourceAnswersTest, Gui, tessa::backend::testkit::prepareProcess)
#include "test_resource_answers.moc"
