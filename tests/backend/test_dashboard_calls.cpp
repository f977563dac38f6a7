// The dashboard card calls of the stand-in: figures worked out from the
// caller's own records, zero where none are stored, in the exact JSON types
// the cards read; the consent and the QR pictures.

#include "backend_test_kit.h"
#include "demo/demo_dashboard_records.h"
#include "store/record_kinds.h"
#include "store/record_store.h"
#include "test_main.h"

#include <QImage>
#include <QJsonArray>
#include <QTest>

using namespace tessa::backend;
using namespace tessa::backend::testkit;
namespace K = RecordKinds;

namespace {

// One request as a table row describes it, sent for whichever account send() is given. The form
// values $id and $email stand for that account, so one Call serves several owners. A non-empty
// json wins over the form, and any method but GET goes out as a POST.
struct Call {
    QString method;
    QString path;
    // Pairs in a list, not a map, so the fields keep the order in which the row wrote them.
    QList<QPair<QString, QString>> form;
    QJsonObject json;
};

// The category is set in the callback, on the details the account is made from. It has to be the
// business whose demo records are seeded later, since the tests pass the same word to
// addDemoDashboardRecords().
Owner addDashboardOwner(Fixture &f, const QString &email, const QString &category)
{
    return testkit::addOwner(f, email, [&](NewAccount &a) { a.category = category; });
}

// Takes the call by value: the markers are replaced in the copy, so figures() can send one Call
// for the bare account, then for the full one, then for the bare one again.
Answer send(Fixture &f, const Owner &o, Call call)
{
    // Bound by reference, so the replacement lands in call.form. A value is replaced only when it
    // is the marker and nothing else; text that merely contains $id goes out as written.
    for (auto &[name, value] : call.form) {
        if (value == QLatin1String("$id"))
            value = QString::number(o.id);
        if (value == QLatin1String("$email"))
            value = o.email;
    }
    // A GET ignores both form and json and carries the account in the query. The address is put in
    // as it stands, so test addresses must keep to characters that need no escaping there.
    if (call.method == QLatin1String("GET"))
        return f.client->get(call.path + "?user_id=" + QString::number(o.id) + "&user_email=" + o.email, o.token);
    // An empty object counts as no JSON body. Callers that want JSON without fields of their own
    // therefore put in a member such as "json": true, which is sent along.
    if (!call.json.isEmpty()) {
        // The id goes out as a JSON string, "7" and not 7, and replaces a user_id the caller may
        // have put in.
        call.json.insert("user_id", QString::number(o.id));
        call.json.insert("user_email", o.email);
        return f.client->postJson(call.path, call.json, o.token);
    }
    // No identity is added to a form, so a row without user_id or user_email leaves the token as
    // the only sign of who is asking.
    return f.client->postForm(call.path, call.form, o.token);
}

// The day on the fixture's clock, in local time, not the machine's own day. Records dated from it
// stay in step when the fixture's time differs from real time.
QDate today(Fixture &f)
{
    return QDateTime::fromMSecsSinceEpoch(*f.now).date();
}

// A value as a dotted path: "data.total_items", "reminders#" (list length).
QJsonValue at(const QJsonObject &root, const QString &path)
{
    QJsonValue v = root;
    for (QString part : path.split('.')) {
        const bool length = part.endsWith('#');
        if (length)
            part.chop(1);
        v = v.toObject().value(part);
        // The mark ends the walk at once, so it belongs on the last part of a path. Something
        // other than a list gives null instead of a length.
        if (length)
            return v.isArray() ? QJsonValue(v.toArray().size()) : QJsonValue();
    }
    return v;
}

}  // namespace

// Each test builds its own Fixture, so accounts and records of one row are not seen by the next
// and rows may be added in any order.
class DashboardCallsTest : public QObject {
    Q_OBJECT
private slots:
    void figures_data()
    {
        // The values streamed into a row must have the column's exact type, which is why whole
        // figures are written 4.0: a plain 4 is an int and does not fit a double column.
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("fields");  // name=value pairs; "json" marks a JSON body
        QTest::addColumn<QString>("key");
        QTest::addColumn<double>("empty");   // the figure of an account without records
        QTest::addColumn<double>("seeded");  // with the demo records
        QTest::addColumn<bool>("integer");   // written as a JSON integer
        // Fields are written name=value and cut at the first equals sign in figures(); the markers
        // are filled in later by send().
        const QStringList uid{"user_id=$id"};
        const QStringList both{"user_id=$id", "user_email=$email"};
        QTest::newRow("gym reminders") << "gym" << "POST" << "/institute/get_gym_fee_reminders1" << uid << "reminders#" << 0.0 << 4.0 << true;
        QTest::newRow("gym month sales") << "gym" << "POST" << "/institute/sales_mobile_api1"
                                         << (both + QStringList{"action=get_monthly_sales_total"}) << "total_monthly_sales" << 0.0 << 6050.5 << false;
        // Two rows share this call and differ in the key they read, because one answer feeds two
        // figures: a count written as an integer and a value that need not be one.
        QTest::newRow("gym inventory items") << "gym" << "POST" << "/institute/get_inventory_summary_api1" << both << "data.total_items" << 0.0 << 2.0 << true;
        QTest::newRow("gym inventory value") << "gym" << "POST" << "/institute/get_inventory_summary_api1" << both << "data.total_value" << 0.0 << 18424.0 << false;
        QTest::newRow("gym members") << "gym" << "POST" << "/institute/showgymmembers_api1" << (uid + QStringList{"search="}) << "members#" << 0.0 << 4.0 << true;
        QTest::newRow("gym self registered") << "gym" << "POST" << "/institute/gymself_mobile1" << both << "members#" << 0.0 << 1.0 << true;
        QTest::newRow("employees") << "gym" << "POST" << "/institute/get_employees_count" << uid << "employee_count" << 0.0 << 3.0 << true;
        QTest::newRow("present today") << "library" << "POST" << "/institute/get_today_employee_attendance_count" << both << "present_count" << 0.0 << 2.0 << true;
        QTest::newRow("gym notes") << "gym" << "POST" << "/institute/get_gym_notes_count1" << uid << "count" << 0.0 << 2.0 << true;
        // The month is asked for by a field; monthAndDayBounds() shows that the same call without
        // it counts older tickets too.
        QTest::newRow("tickets this month") << "hotel" << "POST" << "/institute/get_tickets_count" << (uid + QStringList{"time=month"}) << "ticket_count" << 0.0 << 2.0 << true;
        QTest::newRow("hotel month sales") << "hotel" << "POST" << "/institute/get_sales_records_mobile1" << (both + QStringList{"filter=this_month"}) << "totals.total_sales" << 0.0 << 2.0 << true;
        QTest::newRow("hotel active guests") << "hotel" << "POST" << "/institute/get_active_guests_count_mobile1" << (both + QStringList{"get_count_only=true"}) << "total_active_guests" << 0.0 << 1.0 << true;
        // With "json" alone the body holds that one member and the identity send() adds.
        QTest::newRow("hotel pending advance") << "hotel" << "POST" << "/institute/get_pending_advance_bookings_count1" << QStringList{"json"} << "pending_count" << 0.0 << 1.0 << true;
        QTest::newRow("hotel month guests") << "hotel" << "POST" << "/institute/get_monthly_guest_count1" << QStringList{"json"} << "total_guests" << 0.0 << 2.0 << true;
        QTest::newRow("hotel month checkouts") << "hotel" << "POST" << "/institute/get_monthly_guest_count1" << QStringList{"json"} << "total_checkout_in_month" << 0.0 << 1.0 << true;
        // A GET row leaves its fields empty, since send() would not use them.
        QTest::newRow("hotel rooms") << "hotel" << "GET" << "/institute/hotel_room_data_mobile1" << QStringList{} << "data.rooms#" << 0.0 << 3.0 << true;
        QTest::newRow("hotel staff") << "hotel" << "POST" << "/institute/hotel_staff_change_mobile1" << (both + QStringList{"action=get_staff"}) << "staff#" << 0.0 << 3.0 << true;
        // Becomes the JSON object with json, action, user_id and user_email; the order of the
        // entries does not matter.
        QTest::newRow("hotel notes") << "hotel" << "POST" << "/institute/hotel_notes_mobile1" << QStringList{"json", "action=get_notes"} << "notes#" << 0.0 << 2.0 << true;
        QTest::newRow("students") << "institute" << "POST" << "/institute/get_students_count" << uid << "total_students" << 0.0 << 3.0 << true;
        QTest::newRow("students list") << "institute" << "POST" << "/institute/get_students2" << (uid + QStringList{"search="}) << "students#" << 0.0 << 3.0 << true;
        QTest::newRow("fee dues") << "institute" << "POST" << "/institute/get_fee_reminders_summary" << uid << "due_reminders#" << 0.0 << 2.0 << true;
        QTest::newRow("visitors") << "institute" << "POST" << "/institute/get_visitors_count" << uid << "visitor_count" << 0.0 << 1.0 << true;
        QTest::newRow("students present") << "institute" << "POST" << "/institute/attendance_view1" << (uid + QStringList{"action=get_today_attendance_count"}) << "present_count" << 0.0 << 2.0 << true;
        QTest::newRow("tests this month") << "institute" << "GET" << "/institute/get_monthly_test_count" << QStringList{} << "test_count" << 0.0 << 1.0 << true;
        QTest::newRow("institute notes") << "institute" << "POST" << "/institute/get_notes_count" << both << "total_notes" << 0.0 << 2.0 << true;
        QTest::newRow("completed students") << "institute" << "POST" << "/institute/completestudentdata1" << uid << "count" << 0.0 << 1.0 << true;
        // One path answers several cards and the card field picks which. No user_id is sent, so
        // the account comes from the token. The sum is a whole number here but is not marked as an
        // integer, so how it is written is left open.
        QTest::newRow("card receipts") << "institute" << "POST" << "/institute/dashboard_card_value" << QStringList{"card=receipts"} << "total_amount" << 0.0 << 8500.0 << false;
        QTest::newRow("card invoices count") << "institute" << "POST" << "/institute/dashboard_card_value" << QStringList{"card=invoices"} << "count" << 0.0 << 2.0 << true;
        QTest::newRow("card schedule entries") << "institute" << "POST" << "/institute/dashboard_card_value" << QStringList{"card=schedule"} << "count" << 0.0 << 2.0 << true;
        QTest::newRow("library sales") << "library" << "POST" << "/institute/library_dashboard_sales_card1" << uid << "total_amount" << 0.0 << 6050.5 << false;
        QTest::newRow("library invoices") << "library" << "POST" << "/institute/library_dashboard_invoice_card1" << uid << "total_amount" << 0.0 << 21250.75 << false;
        QTest::newRow("library reminders") << "library" << "POST" << "/institute/library_fees_reminder_mobile1" << uid << "reminders#" << 0.0 << 2.0 << true;
        // Names the account by its address alone, without an id.
        QTest::newRow("library members") << "library" << "POST" << "/library/get_library_members_count_api1" << QStringList{"user_email=$email"} << "total_members" << 0.0 << 3.0 << true;
        QTest::newRow("issued books") << "library" << "POST" << "/institute/get_return_book_mobile1" << uid << "issues#" << 0.0 << 1.0 << true;
        QTest::newRow("pre-registered") << "library" << "POST" << "/institute/get_preregistered_members1" << both << "count" << 0.0 << 1.0 << true;
        QTest::newRow("salary") << "library" << "POST" << "/institute/library_dashboard_salary_card1" << uid << "total_salary" << 0.0 << 54000.0 << false;
        QTest::newRow("books") << "library" << "POST" << "/institute/get_books_inventory_mobile1" << uid << "books#" << 0.0 << 3.0 << true;
        QTest::newRow("library inventory") << "library" << "GET" << "/institute/get_library_inventory/summary" << QStringList{} << "summary.total_items" << 0.0 << 2.0 << true;
        QTest::newRow("library notes") << "library" << "POST" << "/institute/get_library_notes_mobile1" << uid << "notes#" << 0.0 << 2.0 << true;
    }
    // Runs the same call three times: for an account without records, for a second one with the
    // demo records, and for the first again. The last pass would show the other account's figures
    // leaking into the bare one.
    void figures()
    {
        QFETCH(QString, category);
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QStringList, fields);
        QFETCH(QString, key);
        QFETCH(double, empty);
        QFETCH(double, seeded);
        QFETCH(bool, integer);
        Fixture f;
        QVERIFY(f.started());
        Call call{method, path, {}, {}};
        bool json = false;
        // Turns the row's strings into form pairs; the word "json" is a switch and not a field, so
        // it may stand anywhere in the list.
        for (const QString &field : fields) {
            if (field == QLatin1String("json")) {
                json = true;
                continue;
            }
            // "action=get_staff" becomes action and get_staff, and "search=" becomes search with
            // an empty value, so an empty field is really sent.
            const int eq = int(field.indexOf('='));
            call.form.append({field.left(eq), field.mid(eq + 1)});
        }
        // Moves the pairs over to the JSON body. Markers must not be used in a JSON row: send()
        // replaces them in the form only, and the form is emptied here.
        if (json) {
            call.json.insert("json", true);
            for (const auto &[name, value] : call.form)
                call.json.insert(name, value);
            call.form.clear();
        }
        const Owner bare = addDashboardOwner(f, "bare@" + category + ".test", category);
        const Answer none = send(f, bare, call);
        QCOMPARE(none.status, 200);
        QCOMPARE(none.json.value("success"), QJsonValue(true));
        // A missing key would also read as 0, so this line alone does not show that the figure is
        // there. The seeded column is above zero in every row and settles that; keep it so in new
        // rows.
        QCOMPARE(at(none.json, key).toDouble(), empty);

        const Owner full = addDashboardOwner(f, "full@" + category + ".test", category);
        // The seeder is given the fixture's day, the same day the month and today figures are
        // measured by.
        QVERIFY(addDemoDashboardRecords(f.backend->records(), full.id, category, today(f)));
        const Answer answer = send(f, full, call);
        QCOMPARE(answer.status, 200);
        QCOMPARE(at(answer.json, key).toDouble(), seeded);
        if (integer && !key.endsWith('#'))
            QVERIFY2(rawInteger(answer.body, key.section('.', -1)), answer.body.constData());
        // The bare account still sees only its own.
        QCOMPARE(at(send(f, bare, call).json, key).toDouble(), empty);
    }

    // The counts and the member list read the store's live records only:
    // a deleted record is counted nowhere.
    void countsLeaveDeletedOut_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("path");
        // A flat list here, name and value in turn, unlike the name=value strings of
        // figures_data().
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("key");
        QTest::newRow("employees") << "gym" << "/institute/get_employees_count" << QStringList{} << K::employee << "employee_count";
        QTest::newRow("gym notes") << "gym" << "/institute/get_gym_notes_count1" << QStringList{} << K::note << "count";
        QTest::newRow("institute notes") << "institute" << "/institute/get_notes_count" << QStringList{} << K::note << "total_notes";
        QTest::newRow("library members") << "library" << "/library/get_library_members_count_api1" << QStringList{}
                                         << K::libraryMember << "total_members";
        QTest::newRow("tickets") << "gym" << "/institute/get_tickets_count" << QStringList{} << K::supportTicket << "ticket_count";
        QTest::newRow("gym members") << "gym" << "/institute/showgymmembers_api1" << QStringList{"search", ""} << K::gymMember
                                     << "members#";
    }
    void countsLeaveDeletedOut()
    {
        QFETCH(QString, category);
        QFETCH(QString, path);
        QFETCH(QStringList, fields);
        QFETCH(QString, kind);
        QFETCH(QString, key);
        Fixture f;
        QVERIFY(f.started());
        const Owner o = addDashboardOwner(f, "c@" + category + ".test", category);
        RecordStore &r = f.backend->records();
        // The name is stored under both keys, so one shape of record serves all the kinds in the
        // table. Two are stored and one is deleted: an answer of 2 would mean the deleted one is
        // counted, 0 that the live one is lost.
        const std::optional<qint64> kept = r.insert(o.id, kind, {{"member_name", "Asha"}, {"name", "Asha"}});
        const std::optional<qint64> gone = r.insert(o.id, kind, {{"member_name", "Ravi"}, {"name", "Ravi"}});
        QVERIFY(kept && gone);
        QVERIFY(r.softDelete(o.id, *gone));
        Call call{"POST", path, {{"user_id", "$id"}, {"user_email", "$email"}}, {}};
        // Steps by two and stops before a name that has no value behind it; {"search", ""} adds
        // one pair.
        for (qsizetype i = 0; i + 1 < fields.size(); i += 2)
            call.form.append({fields[i], fields[i + 1]});
        const Answer a = send(f, o, call);
        QCOMPARE(a.status, 200);
        QCOMPARE(at(a.json, key).toInt(), 1);
    }

    // The member list's search: a part of the name in any case, or of the phone.
    void memberSearch_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("names");
        // An empty search filters nothing. The names must be listed in the order the test stores
        // them, since the lists are compared position by position.
        QTest::newRow("all") << "" << QStringList{"Asha Rao", "Ravi Kumar"};
        QTest::newRow("name, any case") << "rao" << QStringList{"Asha Rao"};
        // Found in 9845022222 but not in 9000011111, so the phone alone decides.
        QTest::newRow("phone") << "9845" << QStringList{"Ravi Kumar"};
        // The blanks must be cut off before matching; with them the text occurs in neither name.
        QTest::newRow("blanks around") << "  kumar " << QStringList{"Ravi Kumar"};
        // No match is still a successful answer, with an empty list.
        QTest::newRow("none") << "zz" << QStringList{};
    }
    void memberSearch()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, names);
        Fixture f;
        QVERIFY(f.started());
        const Owner o = addDashboardOwner(f, "s@gym.test", "gym");
        RecordStore &r = f.backend->records();
        const std::optional<qint64> asha = r.insert(o.id, K::gymMember, {{"member_name", "Asha Rao"}, {"phone", "9000011111"}});
        QVERIFY(asha);
        QVERIFY(r.insert(o.id, K::gymMember, {{"member_name", "Ravi Kumar"}, {"phone", "9845022222"}}));
        const Answer a = send(f, o, {"POST", "/institute/showgymmembers_api1", {{"user_id", "$id"}, {"search", search}}, {}});
        QCOMPARE(a.status, 200);
        QCOMPARE(a.json.value("success"), QJsonValue(true));
        QStringList got;
        for (const QJsonValue &m : a.json.value("members").toArray()) {
            got.append(m.toObject().value("member_name").toString());
            // Each member with its id beside its stored values.
            if (m.toObject().value("member_name") == QJsonValue("Asha Rao"))
                QCOMPARE(m.toObject().value("id").toInteger(), *asha);
        }
        QCOMPARE(got, names);
    }

    // Puts records on either side of the month and day limits. With the clock on 14 November 2023
    // the sales fall on 14 November, 14 October and 14 November again.
    void monthAndDayBounds()
    {
        Fixture f;
        const Owner o = addDashboardOwner(f, "m@gym.test", "gym");
        const QDate now = today(f);
        RecordStore &r = f.backend->records();
        r.insert(o.id, K::sale, {{"sale_date", now.toString(Qt::ISODate)}, {"grand_total", "100.10"}});
        // addMonths() moves to the last day of a shorter month when the day does not exist there,
        // so this date lies in the month before on any day of the year.
        r.insert(o.id, K::sale, {{"sale_date", now.addMonths(-1).toString(Qt::ISODate)}, {"grand_total", 900}});
        r.insert(o.id, K::sale, {{"sale_date", now.toString(Qt::ISODate)}, {"grand_total", 0.2}});
        // Present, but yesterday: the count for today must stay 0.
        r.insert(o.id, K::employeeAttendance, {{"date", now.addDays(-1).toString(Qt::ISODate)}, {"status", "present"}});
        r.insert(o.id, K::supportTicket, {{"created_at", now.addMonths(-2).toString(Qt::ISODate)}});
        const Answer sales = send(f, o, {"POST", "/institute/sales_mobile_api1", {{"user_id", "$id"}, {"user_email", "$email"}, {"action", "get_monthly_sales_total"}}, {}});
        // 100.10 stored as text and 0.2 stored as a number both count, and last month's 900 does
        // not: 100.3. QCOMPARE allows doubles a tiny relative difference, which this binary sum
        // needs.
        QCOMPARE(sales.json.value("total_monthly_sales").toDouble(), 100.3);
        QCOMPARE(sales.json.value("month").toString(), now.toString("yyyy-MM"));
        const Answer present = send(f, o, {"POST", "/institute/get_today_employee_attendance_count", {{"user_id", "$id"}, {"user_email", "$email"}}, {}});
        QCOMPARE(present.json.value("present_count").toInt(), 0);
        // The ticket is two months old, so it is left out for the month and counted in the next
        // call, which names no period.
        const Answer month = send(f, o, {"POST", "/institute/get_tickets_count", {{"user_id", "$id"}, {"time", "month"}}, {}});
        QCOMPARE(month.json.value("ticket_count").toInt(), 0);
        const Answer all = send(f, o, {"POST", "/institute/get_tickets_count", {{"user_id", "$id"}}, {}});
        QCOMPARE(all.json.value("ticket_count").toInt(), 1);
    }

    void returnedBooksMonth_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("year");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("count");
        // Counts the book returned on 31 March, the last day of the month. The other one also
        // belongs to March but by its issue date, and is still out.
        QTest::newRow("that month") << "3" << "2026" << 200 << 1;
        // The same return must not spill over into April.
        QTest::newRow("another month") << "4" << "2026" << 200 << 0;
        // 0 and 13 lie just outside the valid months. A refused month gives 400, not a count of 0,
        // and the count column is then not looked at.
        QTest::newRow("month 0") << "0" << "2026" << 400 << 0;
        QTest::newRow("month 13") << "13" << "2026" << 400 << 0;
        QTest::newRow("no number") << "march" << "2026" << 400 << 0;
    }
    void returnedBooksMonth()
    {
        QFETCH(QString, month);
        QFETCH(QString, year);
        QFETCH(int, status);
        QFETCH(int, count);
        Fixture f;
        const Owner o = addDashboardOwner(f, "r@library.test", "library");
        // Fixed dates are enough here because the call names its month and year, so the fixture's
        // clock plays no part.
        f.backend->records().insert(o.id, K::bookIssue, {{"status", "returned"}, {"return_date", "2026-03-31"}});
        f.backend->records().insert(o.id, K::bookIssue, {{"status", "issued"}, {"issue_date", "2026-03-02"}});
        const Answer a = send(f, o, {"POST", "/library/get_returned_books_count_mobile1", {{"user_id", "$id"}, {"month", month}, {"year", year}}, {}});
        QCOMPARE(a.status, status);
        if (status == 200)
            QCOMPARE(a.json.value("count").toInt(), count);
    }

    void qrCodes_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("json");
        QTest::newRow("gym") << "gym" << "/institute/check_existing_qr" << false;
        QTest::newRow("hotel") << "hotel" << "/institute/check_existing_hotel_qr" << true;
        QTest::newRow("library") << "library" << "/library/check_existing_qr1" << false;
    }
    void qrCodes()
    {
        QFETCH(QString, category);
        QFETCH(QString, path);
        QFETCH(bool, json);
        Fixture f;
        const Owner bare = addDashboardOwner(f, "q@" + category + ".test", category);
        Call call{"POST", path, {{"user_id", "$id"}}, {}};
        // The JSON variant replaces the whole call; its json member only keeps the object from
        // being empty, and send() adds the account.
        if (json)
            call = {"POST", path, {}, QJsonObject{{"json", true}}};
        const Answer none = send(f, bare, call);
        QCOMPARE(none.json.value("success"), QJsonValue(true));
        // Having no code is an ordinary answer, success with has_qr false, not an error.
        QCOMPARE(none.json.value("has_qr"), QJsonValue(false));
        const Owner full = addDashboardOwner(f, "full@" + category + ".test", category);
        QVERIFY(addDemoDashboardRecords(f.backend->records(), full.id, category, today(f)));
        const Answer some = send(f, full, call);
        QCOMPARE(some.json.value("has_qr"), QJsonValue(true));
        QImage image;
        // qr_data must be plain base64 of a PNG file. A data URI head in front would be decoded
        // along with the rest, and the picture would not load.
        QVERIFY(image.loadFromData(QByteArray::fromBase64(some.json.value("qr_data").toString().toLatin1()), "PNG"));
        // The smallest QR code is 21 modules wide, so 168 pixels leaves it eight pixels a module.
        QVERIFY(image.width() >= 21 * 8);
    }

    void consent()
    {
        Fixture f;
        const Owner o = addDashboardOwner(f, "c@gym.test", "gym");
        const Owner other = addDashboardOwner(f, "d@gym.test", "gym");
        // A new account was never asked: its answer says consent is not given, so the client asks.
        Answer a = send(f, o, {"POST", "/institute/get_user_data1", {{"user_id", "$id"}}, {}});
        // Compared as a JSON value and not through toBool(), so a missing key fails instead of
        // passing as false.
        QCOMPARE(a.json.value("consent"), QJsonValue(false));
        // A stored record is not consent by itself: its given value decides.
        f.backend->records().insert(o.id, K::consent, {{"given", false}});
        a = send(f, o, {"POST", "/institute/get_user_data1", {{"user_id", "$id"}}, {}});
        QCOMPARE(a.json.value("consent"), QJsonValue(false));
        // Both must be accepted.
        a = send(f, o, {"POST", "/institute/get_user_data1", {{"user_id", "$id"}, {"action", "save_consent"}, {"consent_terms", "1"}}, {}});
        // Only the terms were accepted, so the call is refused.
        QCOMPARE(a.status, 400);
        QCOMPARE(a.json.value("success"), QJsonValue(false));
        a = send(f, o, {"POST", "/institute/get_user_data1", {{"user_id", "$id"}, {"action", "save_consent"}, {"consent_terms", "1"}, {"consent_privacy", "1"}}, {}});
        QCOMPARE(a.json.value("success"), QJsonValue(true));
        a = send(f, o, {"POST", "/institute/get_user_data1", {{"user_id", "$id"}}, {}});
        QCOMPARE(a.json.value("consent"), QJsonValue(true));
        // One record was stored above and one is there after saving: the call must update it, not
        // add a second one beside it.
        QCOMPARE(f.backend->records().list(o.id, K::consent).size(), 1);
        // Another account's id in the field is refused, its record untouched.
        a = f.client->postForm("/institute/get_user_data1", {{"user_id", QString::number(other.id)}, {"action", "save_consent"},
                                                             {"consent_terms", "1"}, {"consent_privacy", "1"}}, o.token);
        // The token belongs to one account and the field names another. The refusal has to come
        // before anything is written, which the next line checks in the store.
        QCOMPARE(a.status, 403);
        QVERIFY(f.backend->records().list(other.id, K::consent).isEmpty());
    }

    void cardCallsNeedToken()
    {
        Fixture f;
        const Owner o = addDashboardOwner(f, "t@gym.test", "gym");
        // Sent without a token. The id is that of a real account, which must not be enough.
        const Answer a = f.client->postForm("/institute/get_employees_count", {{"user_id", QString::number(o.id)}});
        QCOMPARE(a.status, 401);
    }
};

// The class is declared in this .cpp, so moc's output for it has to be included here, after the
// class; without that include its meta-object is undefined and the program does not link.
TESSA_TEST_MAIN(DashboardCallsTest)
#include "test_dashboard_calls.moc"
