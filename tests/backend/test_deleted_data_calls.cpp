// The deleted-records bins of the four businesses over real HTTP: every
// tab of every bin lists the account's records deleted within 30 days and
// restores one (a table of all of them), another account's are neither
// listed nor restored, no restore without a usable id, an expense only from
// its own table, every kind deleted by its own call and, restored, back in
// its own list, the values the cards read, and the demo accounts' bins.

#include "backend_test_kit.h"
#include "handlers/deleted_data.h"
#include "handlers/uploaded_files.h"
#include "store/record_store.h"
#include "test_main.h"
#include "test_pictures.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkRequest>
#include <QUrlQuery>
#include <QTest>

using namespace tessa::backend;
using namespace tessa::backend::testkit;

namespace {

using Fields = QList<QPair<QString, QString>>;

// The account as form fields. It goes beside the token in each call, and the two must name the
// same account or the call is refused with 403.
Fields identity(const Owner &o)
{
    return {{"user_id", QString::number(o.id)}, {"user_email", o.email}};
}

// All tabs of a bin share one path; the tab's list action in the form picks the records.
Answer listOf(Fixture &f, const Owner &o, const QString &path, const DeletedData::Tab &t)
{
    Fields fields = identity(o);
    fields.append({"action", t.listAction});
    return f.client->postForm(path, fields, o.token);
}

// The id is passed as text so that tests can also send what is no id, such as "abc" or "12.5". The
// table goes out for expenses only and is the right one unless a test names another.
Answer restoreOf(Fixture &f, const Owner &o, const QString &path, const DeletedData::Tab &t, const QString &id,
                 const QString &table = QStringLiteral("expenses"))
{
    // Tabs differ in the name of the field that carries the id, so it is read from the tab.
    Fields fields{{t.idField, id}};
    if (t.kind == QLatin1String("expense"))
        fields.append({"expense_table", table});
    fields.append(identity(o));
    fields.append({"action", t.restoreAction});
    return f.client->postForm(path, fields, o.token);
}

// A call as a kind's own screen makes it: "%id" stands for the record's id,
// "%uid" and "%email" for the account's (in a JSON body the ids are numbers
// and "#true" is true); PathId puts the id at the end of the path.
struct OwnCall {
    // Query calls go out as GET whatever stands here. With a Form body keep POST, since for other
    // verbs sendOwn() fills in a body only when it is JSON.
    QByteArray verb = "POST";
    QString path;
    enum class Body { Form, Json, Query, PathId } body = Body::Form;
    Fields fields;
};

// Fills in the markers once for both shapes, a list of fields and a JSON object, and then uses the
// one the call asks for. The client's own helpers cover GET, POST with a form and POST with JSON;
// what is left, such as DELETE, is built by hand further down.
Answer sendOwn(Fixture &f, const Owner &o, const OwnCall &c, qint64 id)
{
    Fields fields;
    QJsonObject json;
    for (const auto &[name, value] : c.fields) {
        QString v = value;
        // Here a marker is also replaced inside a longer text, while the number form below needs
        // the value to be the marker alone.
        v.replace("%id", QString::number(id)).replace("%uid", QString::number(o.id)).replace("%email", o.email);
        fields.append({name, v});
        // The test is on the text as written in the table, not on the filled-in one, so a literal
        // "11" for a month stays a string in JSON while "%id" becomes a number.
        if (value == "%id" || value == "%uid")
            json.insert(name, v.toLongLong());
        else if (value == "#true")
            json.insert(name, true);
        else
            json.insert(name, v);
    }
    // The breaks lead to the hand-built request after the switch; the returns are the ordinary
    // cases.
    switch (c.body) {
    case OwnCall::Body::Query:
        return f.client->get(c.path, fields, o.token);
    case OwnCall::Body::Form:
        if (c.verb == "POST")
            return f.client->postForm(c.path, fields, o.token);
        break;
    case OwnCall::Body::Json:
        if (c.verb == "POST")
            return f.client->postJson(c.path, json, o.token);
        break;
    case OwnCall::Body::PathId:
        break;
    }
    // With PathId, record 42 of the library inventory is addressed as
    // /institute/get_library_inventory/42; other calls keep their path.
    QUrl url = f.backend->baseUrl().resolved(QUrl(c.path + (c.body == OwnCall::Body::PathId ? "/" + QString::number(id) : QString())));
    QUrlQuery query;
    // Only a PathId call carries its fields in the query. A JSON call has them in the body
    // already.
    if (c.body == OwnCall::Body::PathId)
        for (const auto &[name, value] : fields)
            query.addQueryItem(name, value);
    url.setQuery(query);
    QNetworkRequest request(url);
    // The client's helpers are handed the token as an argument; a request built here has to bring
    // the header itself.
    request.setRawHeader("Authorization", "Bearer " + o.token.toUtf8());
    QByteArray body;
    if (c.body == OwnCall::Body::Json) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        body = QJsonDocument(json).toJson(QJsonDocument::Compact);
    }
    return f.client->send(request, c.verb, body);
}

// Each kind the stand-in soft-deletes: a record as its screens keep it,
// deleted by its own call, found in its business's bin, restored there and
// listed again by its own list.
struct RoundTrip {
    const char *name;
    int bin;           // in DeletedData::bins(): gym, library, hotel, institute
    QString answerKey; // the bin's tab
    // Put into the store directly, so it must hold what the kind's own list filters by, above all
    // the dates.
    QJsonObject data;
    // %id in either call is the record under test. The list call is made three times: before
    // deletion, after it and after the restore.
    OwnCall remove, list;
    QString listKey;   // the list's records in its answer
};

// The list is a static local, built on the first call and kept, so the references and the row
// numbers taken from it stay valid for the whole run.
const QList<RoundTrip> &roundTrips()
{
    using B = OwnCall::Body;
    // Many lists below ask for month 11 of 2023. Moving this day into another month means changing
    // those fields too, or the records are not listed even before they are deleted.
    const QString day = QStringLiteral("2023-11-14"); // the fixture's day
    const Fields me{{"user_id", "%uid"}, {"user_email", "%email"}};
    const Fields month{{"user_id", "%uid"}, {"user_email", "%email"}, {"month", "11"}, {"year", "2023"}, {"search", ""}};
    const QJsonObject member{{"member_name", "Asha Rao"}, {"phone", "98200"}, {"joining_date", day}};
    // One shape for the receipts of the gym, the hotel and the institute: the person and the date
    // are stored under each name in use, and a list reads the ones it knows.
    const QJsonObject receipt{{"member_name", "Asha Rao"}, {"student_name", "Asha Rao"}, {"guest_name", "Asha Rao"},
                              {"receipt_date", day}, {"date", day}, {"total_amount", "1000"}, {"amount", "1000"},
                              {"amount_paid", "1000"}, {"remaining_balance", "0"}};
    // A copy, because the two values added below are for the library's receipt only and the shared
    // shape is used again further down.
    QJsonObject libraryReceipt = receipt;
    libraryReceipt.insert("purpose", "Monthly");
    libraryReceipt.insert("table_number", "T-7");
    const QJsonObject invoice{{"invoice_number", "INV-1"}, {"customer_name", "Ravi"}, {"invoice_date", day}, {"date", day},
                              {"total_amount", 100}, {"amount_paid", 0}};
    const QJsonObject item{{"item_name", "Chair"}, {"category", "Furniture"}, {"quantity", 3}, {"unit_price", 100},
                           {"purchase_date", day}};
    const QJsonObject sale{{"sale_date", day}, {"customer_name", "Karan"}, {"subtotal", 100.0}, {"discount", 0.0},
                           {"tax_percentage", 0.0}, {"grand_total", 100.0}, {"payment_method", "UPI"}, {"items", QJsonArray()}};
    const QJsonObject note{{"title", "Plan"}, {"content", "Leg day"}};
    const QJsonObject employee{{"employee_name", "Sunil"}, {"position", "Trainer"}, {"joining_date", "2023-11-01"},
                               {"salary_type", "monthly"}, {"salary_amount", 20000}};
    const QJsonObject expense{{"expense_type", "rent"}, {"payee_name", "Sharma"}, {"payment_date", day}, {"total_amount", 100.0},
                              {"payment_method", "Cash"}};
    // employee_id names an employee and not this record, which is why holdsRecord() passes over
    // that key.
    const QJsonObject salary{{"employee_id", 1}, {"employee_name", "Sunil"}, {"period_start", "2023-11-01"},
                             {"period_end", "2023-11-30"}, {"net_salary", 20000}, {"created_at", "2023-11-14T10:00:00Z"}};
    // Shared by the expense rows of all four businesses; the table has to be named when deleting,
    // as it is when restoring.
    const OwnCall expenseDelete{"POST", "/institute/get_expense_information1", B::Form,
                                {{"action", "delete_expense"}, {"delete_id", "%id"}, {"table", "expenses"}}};
    // Sends no account fields, so whose expenses are listed follows from the token.
    const OwnCall expenseList{"GET", "/institute/get_expense_information1", B::Query,
                              {{"action", "get_expenses"}, {"month", "11"}, {"year", "2023"}}};
    // A DELETE with a JSON body, which takes the hand-built way through sendOwn().
    const OwnCall employeeDelete{"DELETE", "/institute/get_employee_details1", B::Json, {{"employee_id", "%id"}, {"user_id", "%uid"}}};
    const OwnCall employeeList{"POST", "/institute/get_employees1", B::Form, {{"user_id", "%uid"}, {"search", ""}}};
    const OwnCall invoiceDelete{"POST", "/institute/delete_invoice1", B::Form, {{"user_id", "%uid"}, {"id", "%id"}}};
    // The month and year are strings in the JSON body, since only the id markers turn into
    // numbers.
    const OwnCall invoiceList{"POST", "/institute/get_invoices1", B::Json, {{"filter", "month"}, {"month", "11"}, {"year", "2023"}, {"search", ""}}};
    // A row joins the bin's number, the tab's answer key, the record, the call that deletes it,
    // the call that lists it and the place of the records in that answer. The position in the list
    // is the row value of everyKindRoundTrip(), so nothing else may depend on it.
    static const QList<RoundTrip> all{
        {"gym member", 0, "members", member,
         {"POST", "/institute/delete_member_api1", B::Form, {{"user_id", "%uid"}, {"member_id", "%id"}}},
         {"POST", "/institute/get_members1", B::Form, me}, "members"},
        {"gym receipt", 0, "receipts", receipt,
         {"POST", "/institute/gym_receipt_mobile_api1", B::Form, {{"action", "delete_receipt"}, {"user_id", "%uid"}, {"receipt_id", "%id"}}},
         {"POST", "/institute/gym_receipt_mobile_api1", B::Form, {{"action", "get_receipts"}, {"user_id", "%uid"}, {"month", "11"}, {"year", "2023"}}},
         "receipts"},
        {"gym invoice", 0, "invoices", invoice, invoiceDelete, invoiceList, "invoices"},
        {"gym item", 0, "inventory", item,
         {"POST", "/institute/delete_inventory_api2", B::Form, {{"user_id", "%uid"}, {"item_id", "%id"}}},
         {"POST", "/institute/view_inventory_api2", B::Form, {{"user_id", "%uid"}}}, "inventory_items"},
        {"gym sale", 0, "sales", sale,
         {"POST", "/institute/sales_mobile_api1", B::Form, {{"user_id", "%uid"}, {"action", "delete_sale"}, {"sale_id", "%id"}}},
         {"POST", "/institute/sales_mobile_api1", B::Form, {{"user_id", "%uid"}, {"action", "get_sales"}, {"month", "11"}, {"year", "2023"}}},
         "sales"},
        {"gym note", 0, "notes", note,
         {"POST", "/institute/gym/get_gym_notes1", B::Json, {{"note_id", "%id"}, {"user_id", "%uid"}, {"delete_note", "1"}}},
         {"POST", "/institute/gym/get_gym_notes1", B::Json, me}, "notes"},
        {"gym employee", 0, "employees", employee, employeeDelete, employeeList, "employees"},
        {"gym expense", 0, "expenses", expense, expenseDelete, expenseList, "expenses"},

        {"library member", 1, "members", member,
         {"POST", "/library/delete_library_member_mobile1", B::Form, {{"id", "%id"}, {"user_email", "%email"}}},
         {"POST", "/institute/get_library_members_api1", B::Form, me}, "members"},
        {"library receipt", 1, "receipts", libraryReceipt,
         {"POST", "/institute/delete_library_receipt_mobile1", B::Form, {{"user_id", "%uid"}, {"id", "%id"}}},
         {"POST", "/institute/get_library_receipts_mobile1", B::Form, month}, "receipts"},
        {"library book", 1, "books", QJsonObject{{"title", "Gita"}, {"author", "Vyasa"}, {"quantity", 2}},
         {"POST", "/institute/get_books_inventory_mobile1", B::Form, {{"user_id", "%uid"}, {"book_id", "%id"}}},
         {"POST", "/institute/get_books_inventory_mobile1", B::Form, {{"user_id", "%uid"}}}, "books"},
        {"library item", 1, "inventory", item, {"DELETE", "/institute/get_library_inventory", B::PathId, {{"user_id", "%uid"}}},
         {"GET", "/institute/get_library_inventory", B::Query, {{"user_id", "%uid"}}}, "inventory_items"},
        {"library note", 1, "notes", note, {"DELETE", "/institute/delete_library_note1", B::Json, {{"note_id", "%id"}, {"user_id", "%uid"}}},
         {"POST", "/institute/get_library_notes_mobile1", B::Form, me}, "notes"},
        {"library employee", 1, "employees", employee, employeeDelete, employeeList, "employees"},
        {"library expense", 1, "expenses", expense, expenseDelete, expenseList, "expenses"},
        {"library salary", 1, "salaries", salary,
         {"POST", "/institute/delete_salary_record1", B::Form, {{"user_id", "%uid"}, {"record_id", "%id"}}},
         {"POST", "/institute/get_salary_records1", B::Form, {{"user_id", "%uid"}, {"user_email", "%email"}, {"page", "1"}}}, "records"},
        {"library invoice", 1, "invoices", invoice, invoiceDelete, invoiceList, "invoices"},
        {"library sale", 1, "sales", sale,
         {"POST", "/institute/libraryviewsales_delete", B::Form, {{"user_id", "%uid"}, {"sale_id", "%id"}}},
         {"POST", "/institute/libraryviewsales", B::Form, {{"user_id", "%uid"}, {"month", "11"}, {"year", "2023"}}}, "sales"},

        {"hotel guest", 2, "guests",
         QJsonObject{{"name", "Farah"}, {"contact_number", "98111"}, {"checkin_date", day}, {"room_number", "204"}, {"status", "checked_out"}},
         {"POST", "/institute/guest_data_mobile1", B::Form, {{"guest_id", "%id"}, {"user_email", "%email"}, {"delete_guest", "1"}}},
         {"POST", "/institute/guest_data_mobile1", B::Form, me}, "guests"},
        {"hotel bill", 2, "bills", receipt,
         {"POST", "/institute/get_bill_details_mobile1", B::Form, {{"action", "delete_receipt"}, {"user_id", "%uid"}, {"receipt_id", "%id"}}},
         {"POST", "/institute/get_bill_details_mobile1", B::Form, {{"action", "get_receipts"}, {"user_id", "%uid"}, {"month", "11"}, {"year", "2023"}}},
         "receipts"},
        {"hotel expense", 2, "expenses", expense, expenseDelete, expenseList, "expenses"},
        {"hotel room", 2, "rooms", QJsonObject{{"room_number", "305"}, {"floor", "3"}, {"room_type", "Deluxe"}, {"price_per_night", "3200"}},
         {"POST", "/institute/hotel_room_data_mobile1", B::Json, {{"operation", "delete_room"}, {"room_id", "%id"}}},
         {"GET", "/institute/hotel_room_data_mobile1", B::Query, me}, "data.rooms"},
        {"hotel item", 2, "inventory", item,
         {"POST", "/institute/inventory_mobile1", B::Json, {{"user_email", "%email"}, {"delete_item", "#true"}, {"id", "%id"}}},
         {"POST", "/institute/inventory_mobile1", B::Json, {{"user_email", "%email"}, {"get_inventory", "#true"}, {"user_id", "%uid"}}},
         "data"},
        {"hotel staff", 2, "staff", employee,
         {"POST", "/institute/hotel_staff_change_mobile1", B::Form, {{"user_id", "%uid"}, {"user_email", "%email"}, {"action", "delete_staff"}, {"staff_id", "%id"}}},
         {"POST", "/institute/hotel_staff_change_mobile1", B::Form, {{"user_id", "%uid"}, {"user_email", "%email"}, {"action", "get_staff"}}},
         "staff"},
        {"hotel sale", 2, "sales", sale,
         {"POST", "/institute/delete_sale_record_mobile1", B::Json, {{"user_email", "%email"}, {"sale_id", "%id"}}},
         {"POST", "/institute/get_sales_records_mobile1", B::Json, {{"user_email", "%email"}, {"filter", "all"}}}, "sales"},
        {"hotel note", 2, "notes", note,
         {"POST", "/institute/hotel_notes_mobile1", B::Json, {{"note_id", "%id"}, {"user_id", "%uid"}, {"action", "delete_note"}}},
         {"POST", "/institute/hotel_notes_mobile1", B::Json, {{"user_id", "%uid"}, {"user_email", "%email"}, {"action", "get_notes"}}},
         "notes"},

        {"institute receipt", 3, "receipts", receipt, {"POST", "/institute/delete_receipt1", B::Json, {{"user_id", "%uid"}, {"id", "%id"}}},
         {"POST", "/institute/get_receipts2", B::Form, {{"user_id", "%uid"}, {"month", "11"}, {"year", "2023"}, {"search", ""}}}, "receipts"},
        {"institute student", 3, "students", QJsonObject{{"name", "Ishaan"}, {"roll_number", "R-1"}, {"joining_date", day}},
         {"POST", "/institute/student_operations", B::Json, {{"operation", "delete_student"}, {"user_id", "%uid"}, {"student_id", "%id"}}},
         {"POST", "/institute/get_students2", B::Form, {{"user_id", "%uid"}, {"search", ""}}}, "students"},
        {"institute test record", 3, "test_records", QJsonObject{{"subject", "Maths"}, {"class_course", "X"}, {"test_date", day}},
         {"POST", "/institute/test_result_api1", B::Json, {{"action", "delete"}, {"test_id", "%id"}, {"user_id", "%uid"}}},
         {"GET", "/institute/test_result_api1", B::Query, {{"filter_type", "all"}, {"user_id", "%uid"}}}, "tests"},
        {"institute visitor", 3, "visitor_records", QJsonObject{{"student_name", "Riya"}, {"visit_date", day}, {"phone", "98300"}},
         {"POST", "/institute/delete_visitor_record1", B::Json, {{"delete_id", "%id"}}},
         {"POST", "/institute/get_visitor_records1", B::Json, {{"user_id", "%uid"}}}, "visitors"},
        {"institute note", 3, "notes", note, {"POST", "/institute/delete_note1", B::Form, {{"note_id", "%id"}, {"user_id", "%uid"}, {"user_email", "%email"}}},
         {"GET", "/institute/get_notes1", B::Query, me}, "notes"},
        {"institute employee", 3, "employees", employee, employeeDelete, employeeList, "employees"},
        {"institute salary record", 3, "salary_records", salary,
         {"POST", "/institute/delete_salary_record1", B::Form, {{"user_id", "%uid"}, {"record_id", "%id"}}},
         {"POST", "/institute/get_salary_records1", B::Form, {{"user_id", "%uid"}, {"user_email", "%email"}, {"page", "1"}}}, "records"},
        {"institute expense", 3, "expenses", expense, expenseDelete, expenseList, "expenses"},
        {"institute invoice", 3, "invoices", invoice, invoiceDelete, invoiceList, "invoices"},
        {"institute item", 3, "inventory", item,
         {"POST", "/institute/view_institute_inventory", B::Json, {{"action", "delete"}, {"user_id", "%uid"}, {"id", "%id"}}},
         {"POST", "/institute/view_institute_inventory", B::Json, {{"action", "list"}, {"user_id", "%uid"}}}, "items"},
    };
    return all;
}

// The records of a list answer, wherever it keeps them ("data.sales" reads a nested list).
QJsonArray listedIn(const Answer &a, const QString &key)
{
    // "data.rooms" steps into data and takes rooms. A missing step ends in an empty list, so a
    // wrong key shows up as a record that is not listed.
    QJsonValue v = a.json;
    for (const QString &part : key.split('.'))
        v = v.toObject().value(part);
    return v.toArray();
}

// Lists name the id differently, so "id" and each key ending in "_id" are tried. user_id and
// employee_id are passed over: they count other things, and in a fresh store a small number such
// as 1 could match by chance.
bool holdsRecord(const QJsonArray &records, qint64 id)
{
    for (const QJsonValue &r : records) {
        const QJsonObject o = r.toObject();
        // Going through a variant reads the id whether the list writes it as a number or as a
        // string.
        for (const QString &key : o.keys())
            if ((key == "id" || key.endsWith("_id")) && o.value(key).toVariant().toLongLong() == id && key != "user_id" && key != "employee_id")
                return true;
    }
    return false;
}

// A real picture of one colour, 8 by 8 pixels, small enough to be carried in a list; tests compare
// the bytes that come back with these.
QByteArray smallPng()
{
    return TestPictures::png(TestPictures::halves({8, 8}, Qt::darkCyan, Qt::darkCyan, TestPictures::Depth::FullColour));
}

// Works on the store directly, so a bin can be tested without the call that normally deletes the
// kind. Returns 0 when storing or deleting fails, which is why callers check for more than 0
// before using the id.
qint64 deletedRecord(Fixture &f, const Owner &o, const QString &kind, const QJsonObject &data)
{
    const std::optional<qint64> id = f.backend->records().insert(o.id, kind, data);
    if (!id || !f.backend->records().softDelete(o.id, *id))
        return 0;
    return *id;
}

} // namespace

// A test that needs a back end builds its own Fixture, so a bin starts out empty for each row, and
// exact sizes such as 1 can be expected.
class DeletedDataCallsTest : public QObject {
    Q_OBJECT
private slots:
    void everyTab_data();
    void everyTab();
    void anotherAccountsNeitherListedNorRestored_data();
    void anotherAccountsNeitherListedNorRestored();
    void restoreNeedsAUsableId_data();
    void restoreNeedsAUsableId();
    void expenseOnlyFromItsTable();
    void pastTheWindowGone();
    void restoredBackInItsOwnList();
    void everyKindRoundTrip_data();
    void everyKindRoundTrip();
    void roundTripsCoverEveryTab();
    void listedWithWhatTheCardsRead();
    void itemFilesCarriedWithinBounds();
    void cardFilesOpenWhereTheCardsAsk_data();
    void cardFilesOpenWhereTheCardsAsk();
    void guarded();
    void demoBinsHoldSeveralKinds();
};

// The rows come from DeletedData::bins() itself, so a tab added there is tested without a change
// here. A row holds two positions and is named after the end of the bin's path and the tab's list
// action.
void DeletedDataCallsTest::everyTab_data()
{
    QTest::addColumn<int>("bin");
    QTest::addColumn<int>("tab");
    for (int b = 0; b < DeletedData::bins().size(); ++b)
        for (int t = 0; t < DeletedData::bins()[b].tabs.size(); ++t)
            QTest::addRow("%s %s", qPrintable(DeletedData::bins()[b].path.section('/', -1)),
                          qPrintable(DeletedData::bins()[b].tabs[t].listAction))
                << b << t;
}

// Listed with its id, its days and the names its card reads; restored once;
// gone from the bin and live again.
void DeletedDataCallsTest::everyTab()
{
    QFETCH(int, bin);
    QFETCH(int, tab);
    const DeletedData::Bin &b = DeletedData::bins()[bin];
    const DeletedData::Tab &t = b.tabs[tab];
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = addOwner(f, "me@bin.test");
    // A live record of the same kind next to the deleted one: it must stay out of the bin's list
    // and must still be live after the restore.
    const qint64 live = *f.backend->records().insert(me.id, t.kind, {{"label", "still here"}});
    const qint64 id = deletedRecord(f, me, t.kind, {{"label", "deleted one"}});
    QVERIFY(id > 0);

    const Answer listed = listOf(f, me, b.path, t);
    QCOMPARE(listed.status, 200);
    QCOMPARE(listed.json.value("success"), QJsonValue(true));
    const QJsonArray records = listed.json.value(t.answerKey).toArray();
    QCOMPARE(records.size(), 1); // the live record is not in the bin
    const QJsonObject record = records[0].toObject();
    QCOMPARE(record.value("id").toInteger(), id);
    QCOMPARE(record.value("label").toString(), QString("deleted one"));
    // The text carries no time zone, so both values are read as local time; that is where the hour
    // of tolerance comes from.
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    const QDateTime deleted = QDateTime::fromString(record.value("delete_date").toString(), format);
    const QDateTime permanent = QDateTime::fromString(record.value("permanent_delete_date").toString(), format);
    // The permanent date needs no such check: with an unreadable one msecsTo() gives 0, which
    // misses the window by its full length.
    QVERIFY(deleted.isValid());
    // 30 days later (an hour either way where the clocks change).
    QVERIFY(qAbs(deleted.msecsTo(permanent) - RecordStore::kRestoreWindowMs) <= 3600 * 1000);
    // Values the tab promises for every record, whatever is stored; a tab without any passes
    // through here untested.
    for (auto it = t.fixed.begin(); it != t.fixed.end(); ++it)
        QCOMPARE(record.value(it.key()), it.value());

    const Answer back = restoreOf(f, me, b.path, t, QString::number(id));
    QCOMPARE(back.status, 200);
    QCOMPARE(back.json.value("success"), QJsonValue(true));
    // The store's get() finds live records only, so a value here means the record has left the
    // bin.
    QVERIFY(f.backend->records().get(me.id, id).has_value());
    QVERIFY(f.backend->records().get(me.id, live).has_value());
    QVERIFY(listOf(f, me, b.path, t).json.value(t.answerKey).toArray().isEmpty());
    // Restored records are no longer in the bin, so a second attempt finds nothing and gets the
    // answer of an unknown id.
    QCOMPARE(restoreOf(f, me, b.path, t, QString::number(id)).status, 404); // once only
}

void DeletedDataCallsTest::anotherAccountsNeitherListedNorRestored_data()
{
    // Fills the current table with the rows of everyTab(), so both tests go through the same tabs.
    everyTab_data();
}

void DeletedDataCallsTest::anotherAccountsNeitherListedNorRestored()
{
    QFETCH(int, bin);
    QFETCH(int, tab);
    const DeletedData::Bin &b = DeletedData::bins()[bin];
    const DeletedData::Tab &t = b.tabs[tab];
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = addOwner(f, "me@bin.test");
    const Owner other = addOwner(f, "other@bin.test");
    const qint64 theirs = deletedRecord(f, other, t.kind, {{"label", "theirs"}});
    QVERIFY(theirs > 0);

    // The call itself is in order, so it is answered with 200 and an empty list, not refused.
    const Answer listed = listOf(f, me, b.path, t);
    QCOMPARE(listed.status, 200);
    QVERIFY(listed.json.value(t.answerKey).toArray().isEmpty());
    // The answer is 404, the same as for an id that does not exist, so it does not tell that the
    // record is there.
    QCOMPARE(restoreOf(f, me, b.path, t, QString::number(theirs)).status, 404);
    QVERIFY(!f.backend->records().get(other.id, theirs).has_value()); // still deleted
    // Naming the other account in the fields changes nothing.
    Fields asOther{{"user_id", QString::number(other.id)}, {"user_email", other.email}, {"action", t.listAction}};
    // My token with the other account's id and address: the mismatch is refused before any list is
    // made.
    QCOMPARE(f.client->postForm(b.path, asOther, me.token).status, 403);
}

void DeletedDataCallsTest::restoreNeedsAUsableId_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("status");
    // The field is still sent, with nothing in it.
    QTest::newRow("none") << QString() << 400;
    QTest::newRow("zero") << "0" << 400;
    QTest::newRow("negative") << "-3" << 400;
    QTest::newRow("letters") << "abc" << 400;
    // Must not be cut down to 12, which could be a record's id.
    QTest::newRow("fraction") << "12.5" << 400;
    // A well-formed id that matches nothing: 404, where an unusable one gives 400.
    QTest::newRow("unknown") << "987654" << 404;
}

void DeletedDataCallsTest::restoreNeedsAUsableId()
{
    QFETCH(QString, id);
    QFETCH(int, status);
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = addOwner(f, "me@bin.test");
    const DeletedData::Bin &gym = DeletedData::bins().first();
    // The result is used without a check against end(), so the gym's bin must have a tab that
    // answers with "notes".
    const DeletedData::Tab &notes = *std::find_if(gym.tabs.begin(), gym.tabs.end(),
                                                  [](const DeletedData::Tab &t) { return t.answerKey == "notes"; });
    QVERIFY(deletedRecord(f, me, notes.kind, {{"title", "kept"}}) > 0);
    const Answer a = restoreOf(f, me, gym.path, notes, id);
    QCOMPARE(a.status, status);
    // Whatever the id was, the one record in the bin must still be there: a refused restore may
    // not fall back to some other record.
    QCOMPARE(listOf(f, me, gym.path, notes).json.value("notes").toArray().size(), 1);
}

void DeletedDataCallsTest::expenseOnlyFromItsTable()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = addOwner(f, "me@bin.test");
    // One account goes through all the bins. Its record is restored at the end of each pass, so
    // the first entry of the next list is again the one just deleted.
    for (const DeletedData::Bin &b : DeletedData::bins()) {
        const DeletedData::Tab &t = *std::find_if(b.tabs.begin(), b.tabs.end(),
                                                  [](const DeletedData::Tab &x) { return x.answerKey == "expenses"; });
        const qint64 id = deletedRecord(f, me, t.kind, {{"payee_name", "Sharma"}});
        QCOMPARE(listOf(f, me, b.path, t).json.value("expenses").toArray()[0].toObject().value("table").toString(),
                 QString("expenses"));
        // The id is right and the table is not, so nothing is found; the next line makes sure the
        // record has stayed deleted.
        QCOMPARE(restoreOf(f, me, b.path, t, QString::number(id), "rent_payments").status, 404);
        QVERIFY(!f.backend->records().get(me.id, id).has_value());
        QCOMPARE(restoreOf(f, me, b.path, t, QString::number(id)).status, 200);
    }
}

void DeletedDataCallsTest::pastTheWindowGone()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    // Not const, because the token is replaced once the clock has moved.
    Owner me = addOwner(f, "me@bin.test");
    const DeletedData::Bin &hotel = DeletedData::bins()[2];
    // Picked by position; the next line stops the test if the order of the tabs has changed.
    const DeletedData::Tab &rooms = hotel.tabs[3];
    QCOMPARE(rooms.answerKey, QString("rooms"));
    const qint64 old = deletedRecord(f, me, rooms.kind, {{"room_number", "101"}});
    // The LL suffix matters: 29 days are 2,505,600,000 ms, more than a 32-bit int holds.
    f.advance(29LL * 24 * 3600 * 1000);
    const qint64 recent = deletedRecord(f, me, rooms.kind, {{"room_number", "102"}});
    // Day 31 by now. The first room was deleted 31 days ago and is past the window of 30, the
    // second 2 days ago.
    f.advance(2LL * 24 * 3600 * 1000);
    // The token from addOwner() is as old as the first record, 31 days on this clock, so a fresh
    // one is issued for the calls below.
    me.token = f.backend->issueToken(me.id);
    const QJsonArray listed = listOf(f, me, hotel.path, rooms).json.value("rooms").toArray();
    QCOMPARE(listed.size(), 1);
    QCOMPARE(listed[0].toObject().value("id").toInteger(), recent);
    // Past the window the restore must fail as well, not just the listing.
    QCOMPARE(restoreOf(f, me, hotel.path, rooms, QString::number(old)).status, 404);
    QCOMPARE(restoreOf(f, me, hotel.path, rooms, QString::number(recent)).status, 200);
}

// Deleted through their own calls, restored from the bin, listed again by those calls.
void DeletedDataCallsTest::restoredBackInItsOwnList()
{
    // Unlike everyKindRoundTrip(), this test also creates the record through its own call, so the
    // values in the bin are those the call stored.
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = addOwner(f, "me@bin.test");
    Fields member = identity(me);
    member.append({{"member_name", "Asha Rao"}, {"phone", "98200"}, {"city", "Pune"}});
    const Answer added = f.client->postMultipart("/institute/submit_member1", member, QString(), {}, {}, {}, me.token);
    QCOMPARE(added.status, 200);
    const QString id = QString::number(added.json.value("member_id").toInteger());
    // Asks the back end again at each use, so the same expression gives 1, then 0 after deletion,
    // then 1 after the restore.
    const auto members = [&] {
        return f.client->postForm("/institute/get_members1", identity(me), me.token).json.value("members").toArray();
    };
    QCOMPARE(members().size(), 1);
    Fields remove = identity(me);
    remove.append({"member_id", id});
    QCOMPARE(f.client->postForm("/institute/delete_member_api1", remove, me.token).status, 200);
    QCOMPARE(members().size(), 0);

    const DeletedData::Bin &gym = DeletedData::bins().first();
    // Relies on the members being the gym's first tab. With another order the answer would have no
    // "members" and the size check would fail.
    const QJsonArray bin = listOf(f, me, gym.path, gym.tabs[0]).json.value("members").toArray();
    QCOMPARE(bin.size(), 1);
    QCOMPARE(bin[0].toObject().value("member_name").toString(), QString("Asha Rao"));
    QCOMPARE(restoreOf(f, me, gym.path, gym.tabs[0], id).status, 200);
    QCOMPARE(members().size(), 1);
    QCOMPARE(members()[0].toObject().value("member_name").toString(), QString("Asha Rao"));
}

void DeletedDataCallsTest::everyKindRoundTrip_data()
{
    // The row carries only the position in roundTrips(), since a RoundTrip is not a type the table
    // knows.
    QTest::addColumn<int>("trip");
    for (int i = 0; i < roundTrips().size(); ++i)
        QTest::newRow(roundTrips()[i].name) << i;
}

// Deleted by its own call, in its bin, restored, listed again by its own list.
void DeletedDataCallsTest::everyKindRoundTrip()
{
    QFETCH(int, trip);
    const RoundTrip &t = roundTrips()[trip];
    const DeletedData::Bin &b = DeletedData::bins()[t.bin];
    // Found by answer key and not by position, so tabs may be reordered; a key the bin does not
    // have fails on the next line.
    const auto tab = std::find_if(b.tabs.begin(), b.tabs.end(), [&](const DeletedData::Tab &x) { return x.answerKey == t.answerKey; });
    QVERIFY(tab != b.tabs.end());
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = addOwner(f, "me@bin.test");
    // Stored under the tab's kind. A tab that reads another kind than the business's own list
    // would thus fail at the first check.
    const qint64 id = *f.backend->records().insert(me.id, tab->kind, t.data);
    const auto ownList = [&] { return sendOwn(f, me, t.list, id); };
    const Answer before = ownList();
    // The list must show the record before it is deleted; otherwise its absence afterwards would
    // prove nothing. The start of the answer is printed when it does not.
    QVERIFY2(holdsRecord(listedIn(before, t.listKey), id), before.body.left(600).constData());

    const Answer removed = sendOwn(f, me, t.remove, id);
    QVERIFY2(removed.status == 200, removed.body.left(300).constData());
    // The store is asked as well, since a 200 alone does not show that this record was the one
    // deleted.
    QVERIFY2(!f.backend->records().get(me.id, id).has_value(), "still live");
    QVERIFY(!holdsRecord(listedIn(ownList(), t.listKey), id));
    const QJsonArray inBin = listOf(f, me, b.path, *tab).json.value(tab->answerKey).toArray();
    // Exactly one: the fixture is new and nothing else was deleted.
    QCOMPARE(inBin.size(), 1);
    QCOMPARE(inBin[0].toObject().value("id").toInteger(), id);

    const Answer back = restoreOf(f, me, b.path, *tab, QString::number(id));
    QVERIFY2(back.status == 200, back.body.constData());
    const Answer after = ownList();
    // The same check as at the start, now showing that the restored record still has what its list
    // needs.
    QVERIFY2(holdsRecord(listedIn(after, t.listKey), id), after.body.left(600).constData());
    QVERIFY(listOf(f, me, b.path, *tab).json.value(tab->answerKey).toArray().isEmpty());
}

// No tab of any bin is left without its round trip.
void DeletedDataCallsTest::roundTripsCoverEveryTab()
{
    for (int b = 0; b < DeletedData::bins().size(); ++b)
        for (const DeletedData::Tab &t : DeletedData::bins()[b].tabs) {
            // The bin's number has to match too, because several bins use the same answer key,
            // "notes" for one. A round trip for a tab that does not exist is caught by
            // everyKindRoundTrip() instead.
            const bool covered = std::any_of(roundTrips().begin(), roundTrips().end(),
                                             [&](const RoundTrip &r) { return r.bin == b && r.answerKey == t.answerKey; });
            QVERIFY2(covered, qPrintable(DeletedData::bins()[b].path + " " + t.answerKey));
        }
}

// A sale's items under the names the cards read, their count and summary;
// an invoice's balance and count of lines; the day a record was made; a
// salary record's employee code and photo.
void DeletedDataCallsTest::listedWithWhatTheCardsRead()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = addOwner(f, "me@bin.test");
    const DeletedData::Bin &hotel = DeletedData::bins()[2];
    const DeletedData::Tab &sales = *std::find_if(hotel.tabs.begin(), hotel.tabs.end(), [](const auto &t) { return t.answerKey == "sales"; });
    const DeletedData::Tab &notes = *std::find_if(hotel.tabs.begin(), hotel.tabs.end(), [](const auto &t) { return t.answerKey == "notes"; });
    const DeletedData::Bin &institute = DeletedData::bins()[3];
    const DeletedData::Tab &invoices =
        *std::find_if(institute.tabs.begin(), institute.tabs.end(), [](const auto &t) { return t.answerKey == "invoices"; });
    // Stored under the names a sale is kept with: grand_total, tax_amount, and name and total in
    // the lines. The cards read total_amount, tax, product_name and total_price, so the list has
    // to translate.
    QVERIFY(deletedRecord(f, me, sales.kind,
                          {{"customer_name", "Meera"}, {"grand_total", 450}, {"tax_amount", 18},
                           {"items", QJsonArray{QJsonObject{{"name", "Towel"}, {"quantity", 3}, {"unit_price", 150}, {"total", 450}},
                                                QJsonObject{{"name", "Soap"}, {"quantity", 1}, {"unit_price", 0}, {"total", 0}}}}}) > 0);
    // Stored without a created_at, so the list has to take the day from the record itself.
    QVERIFY(deletedRecord(f, me, notes.kind, {{"title", "Menu"}}) > 0);
    // The total is text and the paid amount a number; both must be read for the balance of 1050.50
    // - 50 = 1000.5.
    QVERIFY(deletedRecord(f, me, invoices.kind,
                          {{"invoice_number", "INV-1"}, {"total_amount", "1050.50"}, {"amount_paid", 50},
                           {"items", QJsonArray{QJsonObject{{"description", "Fees"}}}}}) > 0);

    const QJsonObject sale = listOf(f, me, hotel.path, sales).json.value("sales").toArray().first().toObject();
    QCOMPARE(sale.value("item_count").toInt(), 2);
    // The names of the lines in their order, joined by a comma and a blank.
    QCOMPARE(sale.value("items_summary").toString(), QString("Towel, Soap"));
    QCOMPARE(sale.value("total_amount").toDouble(), 450.0);
    QCOMPARE(sale.value("tax").toDouble(), 18.0);
    const QJsonObject line = sale.value("items").toArray().first().toObject();
    QCOMPARE(line.value("product_name").toString(), QString("Towel"));
    QCOMPARE(line.value("total_price").toDouble(), 450.0);
    const QJsonObject note = listOf(f, me, hotel.path, notes).json.value("notes").toArray().first().toObject();
    // The clock has not been moved since the note was stored, so its time of creation is still the
    // present one.
    QCOMPARE(note.value("created_at").toString(), QDateTime::fromMSecsSinceEpoch(*f.now).toString("yyyy-MM-dd HH:mm:ss"));
    const QJsonObject invoice = listOf(f, me, institute.path, invoices).json.value("invoices").toArray().first().toObject();
    QCOMPARE(invoice.value("balance_due").toDouble(), 1000.5);
    QCOMPARE(invoice.value("item_count").toInt(), 1);

    // A salary record: its employee's own code and photo; another account's employee lends nothing.
    const DeletedData::Tab &salaries =
        *std::find_if(institute.tabs.begin(), institute.tabs.end(), [](const auto &t) { return t.answerKey == "salary_records"; });
    // Two different ids: the record's own number, which salary records point to, and the code
    // "EMP-7" stored in its employee_id field, which the card shows.
    const qint64 employee = *f.backend->records().insert(
        me.id, "employee", {{"employee_name", "Sunil"}, {"employee_id", "EMP-7"}, {"employee_image_path", "employee_images/s.png"}});
    const Owner other = addOwner(f, "other@bin.test");
    const qint64 theirs = *f.backend->records().insert(other.id, "employee", {{"employee_id", "THEIRS"}});
    QVERIFY(deletedRecord(f, me, salaries.kind, {{"employee_id", employee}, {"employee_name", "Sunil"}}) > 0);
    // Points to the other account's employee. The salary record is still listed, but without a
    // code, as the last check shows.
    QVERIFY(deletedRecord(f, me, salaries.kind, {{"employee_id", theirs}, {"employee_name", "Borrowed"}}) > 0);
    const QJsonArray listed = listOf(f, me, institute.path, salaries).json.value("salary_records").toArray();
    QCOMPARE(listed.size(), 2);
    // The entries are expected in the order they were stored: the own employee first, the borrowed
    // one second.
    QCOMPARE(listed[0].toObject().value("employee_code").toString(), QString("EMP-7"));
    QCOMPARE(listed[0].toObject().value("employee_image_path").toString(), QString("employee_images/s.png"));
    QVERIFY(!listed[1].toObject().contains("employee_code"));
}

// An item's stored file travels in the list as its cards read it: the
// institute's picture with its type and name, its PDF named only, the gym's
// picture as base64; a file past the bound, or past what one list may
// carry, is left out, and the item is listed all the same.
void DeletedDataCallsTest::itemFilesCarriedWithinBounds()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = addOwner(f, "me@bin.test");
    const QString folder = f.backend->uploadsDir() + "/inventory_images";
    // Writes the file into the uploads folder and a deleted item that refers to it. The stored
    // name is chosen by storeSeeded(), so the path is put together from what it returns.
    const auto item = [&](const QString &name, const QByteArray &bytes, const QString &extension) {
        const QString stored = UploadedFiles::storeSeeded(folder, bytes, extension);
        return deletedRecord(f, me, "inventory_item", {{"item_name", name}, {"image_path", "inventory_images/" + stored}});
    };
    const QByteArray png = smallPng();
    const QByteArray pdf = "%PDF-1.4\n%%EOF\n";
    // The PNG signature followed by as many zero bytes as the bound allows: eight bytes too many,
    // so this file is just past it.
    const QByteArray heavy = QByteArray("\x89PNG\r\n\x1A\n") + QByteArray(int(DeletedData::kCarriedFileBytes), '\0');
    // Three quarters of the bound each: two fit in what one list carries.
    const QByteArray share = QByteArray("\x89PNG\r\n\x1A\n") + QByteArray(int(DeletedData::kCarriedFileBytes * 3 / 4), '\0');
    QVERIFY(item("Marker", png, "png") > 0);
    QVERIFY(item("Manual", pdf, "pdf") > 0);
    QVERIFY(item("Huge", heavy, "png") > 0);
    // Two of these make one and a half times the bound for a single file, three make two and a
    // quarter; what a list may carry lies between.
    for (const char *name : {"Share 1", "Share 2", "Share 3"})
        QVERIFY(item(name, share, "png") > 0);
    // An item that never had a file, to be told apart from one whose file was left out.
    QVERIFY(deletedRecord(f, me, "inventory_item", {{"item_name", "Bare"}}) > 0);

    const DeletedData::Bin &institute = DeletedData::bins()[3];
    const DeletedData::Tab &items =
        *std::find_if(institute.tabs.begin(), institute.tabs.end(), [](const auto &t) { return t.answerKey == "inventory"; });
    const Answer listed = listOf(f, me, institute.path, items);
    QCOMPARE(listed.status, 200);
    // Keyed by name, so the checks below do not depend on the order of the list.
    QHash<QString, QJsonObject> byName;
    for (const QJsonValue &v : listed.json.value("inventory").toArray())
        byName.insert(v.toObject().value("item_name").toString(), v.toObject());
    // Marker, Manual, Huge, three shares and Bare: leaving out a file must not drop its item.
    QCOMPARE(byName.size(), 7);
    const QJsonObject marker = byName.value("Marker");
    QCOMPARE(marker.value("image_mime").toString(), QString("image/png"));
    QCOMPARE(QByteArray::fromBase64(marker.value("image_base64").toString().toLatin1()), png);
    // The name is the last part of the stored path, without the folder.
    QCOMPARE(marker.value("image_name").toString(), marker.value("image_path").toString().section('/', -1));
    const QJsonObject manual = byName.value("Manual");
    QCOMPARE(manual.value("image_mime").toString(), QString("application/pdf"));
    QVERIFY(manual.value("image_name").toString().endsWith(".pdf"));
    // A PDF has its type and name in the list, but its bytes are not carried.
    QVERIFY(!manual.contains("image_base64"));
    // With the file left out the type goes too, so the card is not told of a picture it does not
    // get.
    for (const char *name : {"Huge", "Bare"}) {
        QVERIFY2(!byName.value(name).contains("image_base64"), name);
        QVERIFY2(!byName.value(name).contains("image_mime"), name);
    }
    // Counts how many were carried and not which, so the order in which a list fills up is left
    // open.
    int carried = 0;
    for (const char *name : {"Share 1", "Share 2", "Share 3"})
        carried += byName.value(name).contains("image_base64") ? 1 : 0;
    QCOMPARE(carried, 2);
    // The limit is on the whole answer as sent, where base64 makes each file a third larger than
    // it is on disk.
    QVERIFY(listed.body.size() < 8 * 1024 * 1024);

    // The gym's item: its picture under the name its card reads.
    const DeletedData::Bin &gym = DeletedData::bins()[0];
    // The same deleted items seen through another bin: nothing new is stored for the gym.
    const DeletedData::Tab &gymItems =
        *std::find_if(gym.tabs.begin(), gym.tabs.end(), [](const auto &t) { return t.answerKey == "inventory"; });
    const QJsonArray gymListed = listOf(f, me, gym.path, gymItems).json.value("inventory").toArray();
    // Without this flag a list that lacks the item would skip the comparison and pass.
    bool found = false;
    for (const QJsonValue &v : gymListed)
        if (v.toObject().value("product_name").toString() == "Marker") {
            found = true;
            QCOMPARE(QByteArray::fromBase64(v.toObject().value("product_image").toString().toLatin1()), png);
        }
    QVERIFY(found);
}

void DeletedDataCallsTest::cardFilesOpenWhereTheCardsAsk_data()
{
    // The bin (in DeletedData::bins()), the record's kind, the uploads folder
    // and the stored key and its prefix; the key the card reads and where it
    // opens the path.
    QTest::addColumn<int>("bin");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("storedKey");
    QTest::addColumn<QString>("storedPrefix");
    QTest::addColumn<QString>("cardKey");
    QTest::addColumn<QString>("openAt");
    // Positions in DeletedData::bins(), given names so the rows can be read.
    const int gym = 0, institute = 3;
    // The record keeps the bare file name, the list gives it under another key, and the card opens
    // it below /institute/.
    QTest::newRow("institute receipt picture") << institute << "fee_receipt" << "receipt_images" << "image_name" << ""
                                               << "receipt_image" << "/institute/";
    // The same kind of record as the row above, but the gym keeps its pictures in another folder
    // and opens the path from the root.
    QTest::newRow("gym receipt picture") << gym << "fee_receipt" << "gym_receipt_images" << "image_name" << ""
                                         << "receipt_image" << "/";
    // This record keeps the folder in front of the name, and is read under the key it is stored
    // with.
    QTest::newRow("question paper") << institute << "test_record" << "question_papers" << "question_paper_path"
                                    << "question_papers/" << "question_paper_path" << "/institute/";
    // The prefix in the record is not the folder on disk: the file lies in expense_bills and is
    // addressed as expensereceipt/.
    QTest::newRow("expense bill") << institute << "expense" << "expense_bills" << "bill_image" << "expensereceipt/"
                                  << "bill_image" << "/";
}

// A deleted record's file: named in its bin's list under the key its card
// reads, and fetched at the address the card makes of it, by its owner alone.
void DeletedDataCallsTest::cardFilesOpenWhereTheCardsAsk()
{
    QFETCH(int, bin);
    QFETCH(QString, kind);
    QFETCH(QString, folder);
    QFETCH(QString, storedKey);
    QFETCH(QString, storedPrefix);
    QFETCH(QString, cardKey);
    QFETCH(QString, openAt);
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = addOwner(f, "me@bin.test");
    const QByteArray png = smallPng();
    const QString stored = UploadedFiles::storeSeeded(f.backend->uploadsDir() + "/" + folder, png, "png");
    // An empty name means that the file was not written.
    QVERIFY(!stored.isEmpty());
    QVERIFY(deletedRecord(f, me, kind, {{storedKey, storedPrefix + stored}}) > 0);

    const DeletedData::Bin &b = DeletedData::bins()[bin];
    // The tab is looked up by kind here, because the row names what is stored and not how the bin
    // answers.
    const auto tab = std::find_if(b.tabs.begin(), b.tabs.end(), [&](const auto &t) { return t.kind == kind; });
    QVERIFY(tab != b.tabs.end());
    const QJsonArray listed = listOf(f, me, b.path, *tab).json.value(tab->answerKey).toArray();
    QCOMPARE(listed.size(), 1);
    const QString path = listed[0].toObject().value(cardKey).toString();
    // The end alone is compared, since the list may put a folder in front of the stored name.
    QVERIFY2(path.endsWith(stored), qPrintable(path));

    // Puts the address together as the card does, from the fixed start and the path in the list.
    // The record is still deleted at this point, and its file must open all the same.
    const Answer file = f.client->get(openAt + path, me.token);
    QVERIFY2(file.status == 200, file.body.left(200).constData());
    QCOMPARE(file.body, png);
    const Owner other = addOwner(f, "other@bin.test");
    // A valid token of another account gets 404, as if there were no such file.
    QCOMPARE(f.client->get(openAt + path, other.token).status, 404);
}

void DeletedDataCallsTest::guarded()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = addOwner(f, "me@bin.test");
    for (const DeletedData::Bin &b : DeletedData::bins()) {
        // The account id is a real one, but without a token it counts for nothing.
        QCOMPARE(f.client->postForm(b.path, {{"user_id", QString::number(me.id)}, {"action", b.tabs[0].listAction}}).status,
                 401);
        // With a token, an action that belongs to no tab is refused as a bad request.
        QCOMPARE(f.client->postForm(b.path, {{"user_id", QString::number(me.id)}, {"action", "empty_bin"}}, me.token).status,
                 400);
    }
}

void DeletedDataCallsTest::demoBinsHoldSeveralKinds()
{
    // The callback changes the configuration, and with demo on the accounts looked up below exist.
    Fixture f([](BackendConfig &c) { c.demo = true; });
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const QStringList categories{"gym", "library", "hotel", "institute"}; // in the order of the bins
    for (int i = 0; i < categories.size(); ++i) {
        const auto account = f.backend->accountByEmail(categories[i] + "@demo.tessarivolund.test");
        QVERIFY(account);
        // The token is issued directly, so the test needs no password for the demo account.
        const Owner o{account->id, account->email, f.backend->issueToken(account->id)};
        const DeletedData::Bin &b = DeletedData::bins()[i];
        int kinds = 0;
        bool withFile = false, withPicture = false;
        for (const DeletedData::Tab &t : b.tabs) {
            const QJsonArray records = listOf(f, o, b.path, t).json.value(t.answerKey).toArray();
            // Counts tabs with something in them, not records: five deleted notes would still be
            // one kind.
            kinds += records.isEmpty() ? 0 : 1;
            for (const QJsonValue &r : records) {
                withFile = withFile || !r.toObject().value("file_path").toString().isEmpty();
                // Only a tab that carries files has a key for the picture, so that is checked
                // before the key is used.
                withPicture = withPicture || (t.carried && !r.toObject().value(t.carried->base64Key).toString().isEmpty());
            }
        }
        QVERIFY2(kinds >= 3, qPrintable(categories[i]));
        QVERIFY2(withFile, qPrintable(categories[i]));
        // The institute's deleted item comes with its picture.
        QCOMPARE(withPicture, categories[i] == "institute");
    }
}

// The include after this line brings in moc's output for the class above; it has to follow the
// class and go when the class moves to a header.
TESSA_TEST_CLASS(DeletedDataCallsTest, Gui, tessa::backend::testkit::prepareProcess)
#include "test_deleted_data_calls.moc"
