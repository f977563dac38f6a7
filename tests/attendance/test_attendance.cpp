// Attendance over real widgets and real HTTP: the kit's rules (statuses
// compared alike everywhere, night shifts, times as chosen, batches by time
// of day), each use's marking and views against the stand-in (a back-dated
// check-in and check-out). The members' and the hotel staff's cards:
// test_attendance_cards.cpp; the institute's students:
// test_student_attendance.cpp.
#include "test_main.h"
#include "app_harness.h"
#include "attendance_world.h"
#include "scripted_server.h"
#include "business_kind_metatype.h"

#include "core/clock.h"

#include "screens/attendance/attendance_uses.h"
#include "standin.h"
#include "store/record_kinds.h"
#include "store/record_shapes.h"
#include "store/record_store.h"
#include "ui/attendance/attendance_pages.h"
#include "ui/attendance/attendance_rules.h"
#include "ui/connection_watch.h"
#include "ui/glass/glass_dialog.h"
#include "ui/theme.h"

#include <QComboBox>
#include <QDateEdit>
#include <QJsonArray>
#include <QJsonDocument>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimeEdit>

namespace {
namespace Kinds = tessa::backend::RecordKinds;
using AttendanceWorld::addPerson;
using AttendanceWorld::storedMarks;
using AttendanceWorld::today;
} // namespace

class AttendanceRulesTest : public QObject
{
    Q_OBJECT
private slots:
    void statusesComparedAlike_data()
    {
        QTest::addColumn<QJsonValue>("given");
        QTest::addColumn<QString>("normalised");
        QTest::newRow("lower") << QJsonValue("present") << "present";
        QTest::newRow("capital") << QJsonValue("Present") << "present";
        QTest::newRow("blanks") << QJsonValue("  ABSENT ") << "absent";
        QTest::newRow("half day") << QJsonValue("Half Day") << "half_day";
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << "";
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << "";
        QTest::newRow("blank") << QJsonValue("  ") << "";
        QTest::newRow("not marked") << QJsonValue("not_marked") << "";
        QTest::newRow("number") << QJsonValue(1) << "";
    }
    void statusesComparedAlike()
    {
        QFETCH(QJsonValue, given);
        QFETCH(QString, normalised);
        QCOMPARE(AttendanceRules::normalise(given), normalised);
    }

    // The day's counts, the month's counts and the tiles read one status
    // the same way, whatever its case; a mark without status is not marked.
    void countsAndTilesAgree()
    {
        const QList<AttendanceStatus> statuses = AttendanceUses::memberMarking(BusinessKind::Gym).statuses;
        const QDate day(2026, 3, 5);
        auto entry = [&](const QString &id, const QJsonValue &status) {
            AttendanceMark m;
            m.status = AttendanceRules::normalise(status);
            m.date = day;
            return AttendanceEntry{id, m};
        };
        const QList<AttendanceEntry> entries{entry("1", "Present"), entry("2", "present"), entry("3", QJsonValue::Null),
                                             entry("4", "LATE")};
        AttendanceCalendarModel tiles;
        tiles.setMonth(day, entries);
        const QHash<QString, int> onDay = tiles.countsOn(day);
        QCOMPARE(onDay.value("present"), 2);
        QCOMPARE(onDay.value("late"), 1);
        QCOMPARE(onDay.value(""), 1);
        QList<AttendancePerson> people;
        for (const QString id : {"1", "2", "3", "4"})
            people.append({id, "P" + id, {}, {}});
        AttendanceMonthModel month(statuses);
        month.setMonth(people, entries, day, day);
        QCOMPARE(month.countsOf("1").value("present"), 1);
        QCOMPARE(month.countsOf("1").value(""), 4); // the 1st to the 4th hold no mark
        QCOMPARE(month.countsOf("3").value(""), 5); // a record without status marks nothing
        QCOMPARE(month.countsOf("4").value("late"), 1);
        AttendanceDayModel dayModel(statuses);
        dayModel.setPeople(people);
        QHash<QString, AttendanceMark> marks;
        for (const AttendanceEntry &e : entries)
            marks.insert(e.personId, e.mark);
        dayModel.setMarks(marks);
        QCOMPARE(dayModel.counts().value("present"), onDay.value("present"));
        QCOMPARE(dayModel.index(2, AttendanceDayModel::Status).data().toString(), QString("Not Marked"));
        QCOMPARE(dayModel.index(0, AttendanceDayModel::Status).data().toString(), QString("Present"));
    }

    // "Not Marked" in a month is the days a person could have been marked
    // on and was not: none after today, none before they joined.
    void monthNotMarked_data()
    {
        QTest::addColumn<QDate>("month");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("joined");
        QTest::addColumn<QStringList>("marks"); // "day:status"
        QTest::addColumn<int>("notMarked");
        QTest::addColumn<int>("present");
        QTest::addColumn<QString>("share");
        const QDate april(2026, 4, 1);
        QTest::newRow("month gone by, nothing marked") << april << QDate(2026, 5, 10) << QDate() << QStringList() << 30 << 0 << "-";
        QTest::newRow("month gone by, two marked") << april << QDate(2026, 5, 10) << QDate()
                                                   << QStringList{"3:present", "4:absent"} << 28 << 1 << "50.0%";
        QTest::newRow("up to today") << april << QDate(2026, 4, 10) << QDate() << QStringList{"10:present"} << 9 << 1
                                     << "100.0%";
        QTest::newRow("joined mid-month") << april << QDate(2026, 5, 1) << QDate(2026, 4, 21) << QStringList{"21:late"} << 9
                                          << 0 << "0.0%";
        QTest::newRow("joined and today") << april << QDate(2026, 4, 25) << QDate(2026, 4, 21) << QStringList() << 5 << 0 << "-";
        QTest::newRow("joined before the month") << april << QDate(2026, 6, 1) << QDate(2025, 1, 1) << QStringList{"30:present"}
                                                 << 29 << 1 << "100.0%";
        QTest::newRow("record without status") << april << QDate(2026, 4, 5) << QDate() << QStringList{"2:", "3:Present"} << 4
                                               << 1 << "100.0%";
        QTest::newRow("a month to come") << QDate(2026, 6, 1) << QDate(2026, 4, 5) << QDate() << QStringList() << 0 << 0 << "-";
        QTest::newRow("joined after the month") << april << QDate(2026, 6, 5) << QDate(2026, 5, 2) << QStringList() << 0 << 0
                                                << "-";
        QTest::newRow("a mark before joining") << april << QDate(2026, 5, 1) << QDate(2026, 4, 29)
                                               << QStringList{"10:present", "29:present"} << 1 << 2 << "100.0%";
    }
    void monthNotMarked()
    {
        QFETCH(QDate, month);
        QFETCH(QDate, today);
        QFETCH(QDate, joined);
        QFETCH(QStringList, marks);
        QFETCH(int, notMarked);
        QFETCH(int, present);
        QFETCH(QString, share);
        const QList<AttendanceStatus> statuses = AttendanceUses::memberView(BusinessKind::Gym).statuses;
        AttendancePerson person{"7", "Kiran", {}, joined, {}};
        QList<AttendanceEntry> entries;
        for (const QString &m : marks) {
            AttendanceMark mark;
            mark.date = QDate(month.year(), month.month(), m.section(':', 0, 0).toInt());
            mark.status = AttendanceRules::normalise(m.section(':', 1));
            entries.append({"7", mark});
        }
        AttendanceMonthModel model(statuses);
        model.setMonth({person}, entries, month, today);
        QCOMPARE(model.countsOf("7").value(""), notMarked);
        QCOMPARE(model.countsOf("7").value("present"), present);
        const int notMarkedColumn = int(statuses.size()) + 1;
        QCOMPARE(model.headerData(notMarkedColumn, Qt::Horizontal).toString(), QString("Not Marked"));
        QCOMPARE(model.index(0, notMarkedColumn).data().toInt(), notMarked);
        QCOMPARE(model.index(0, notMarkedColumn + 1).data().toString(), share);
    }

    void durations_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("shown");
        QTest::newRow("day") << "09:00:00" << "17:30:00" << "8h 30m";
        QTest::newRow("night") << "22:00" << "02:00" << "4h 0m";
        QTest::newRow("night minutes") << "21:40:00" << "06:10:00" << "8h 30m";
        QTest::newRow("same") << "09:00" << "09:00" << "0h 0m";
        QTest::newRow("no out") << "09:00" << "" << "-";
        QTest::newRow("one-digit hour") << "9:05" << "17:00" << "-";
        QTest::newRow("not a time") << "25:00" << "17:00" << "-";
    }
    void durations()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QFETCH(QString, shown);
        QCOMPARE(AttendanceRules::displayDuration(AttendanceRules::durationMinutes(in, out)), shown);
    }

    void times()
    {
        QCOMPARE(AttendanceRules::displayTime("13:05:00"), QString("1:05 PM"));
        QCOMPARE(AttendanceRules::displayTime("00:30"), QString("12:30 AM"));
        QCOMPARE(AttendanceRules::displayTime("late"), QString("late"));
        QCOMPARE(AttendanceRules::displayTime(""), QString("-"));
        QCOMPARE(AttendanceRules::wireTime(QTime(6, 7)), QString("06:07:00"));
    }

    void batchesByTimeOfDay()
    {
        QCOMPARE(AttendanceRules::sortedBatches({"10:00:00", "9:00", "Unknown", "07:30 PM", "08:00"}),
                 QStringList({"08:00", "9:00", "10:00:00", "07:30 PM", "Unknown"}));
        QCOMPARE(AttendanceRules::batchWire("9:00"), QString("09:00"));
        QCOMPARE(AttendanceRules::batchWire("07:30:00"), QString("07:30"));
        QCOMPARE(AttendanceRules::batchWire("7:30 pm"), QString("19:30"));
        QCOMPARE(AttendanceRules::batchWire("Morning"), QString("Morning"));
    }
};

class AttendanceOnStandIn : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    // A back-dated check-in at night and a check-out the next morning go
    // out with the times chosen; the report shows the shift's hours.
    void employeeBackDatedShift()
    {
        AppHarness app({1280, 820}, AppHarness::Backend::StandIn);
        app.signIn(BusinessKind::Gym);
        const qint64 asha = addPerson(app, BusinessKind::Gym, tessa::backend::RecordShapes::employee().kind,
                                      {{"employee_name", "Asha Rao"}, {"employee_id", "E-7"}, {"position", "Trainer"}});
        // The kit's marking page in its employees' setup (the screen itself has a page of its own).
        auto *page = app.push(new AttendanceMarkPage(AttendanceUses::employeeMarking(BusinessKind::Gym)));
        QVERIFY(page);
        QVERIFY(app.waitFor([&] { return page->model()->rowCount() == 1 && page->summary()->text().contains("Present 0"); }));
        const QDate yesterday = today().addDays(-1);
        page->dateEdit()->setDate(yesterday);
        QVERIFY(app.waitFor([&] { return page->summary()->text().startsWith(yesterday.toString("dddd")); }));
        page->selectPeople({QString::number(asha)});
        page->timeEdit()->setTime(QTime(21, 40));
        QCOMPARE(page->markButton()->text(), QString("Check In"));
        QVERIFY(page->markButton()->isEnabled());
        QVERIFY(!page->checkOutButton()->isEnabled());
        app.click(page->markButton());
        QVERIFY(app.waitFor([&] { return page->model()->markOf(QString::number(asha)).checkedIn; }));
        QVERIFY(page->checkOutButton()->isEnabled());
        page->timeEdit()->setTime(QTime(6, 10));
        app.click(page->checkOutButton());
        QVERIFY(app.waitFor([&] { return !page->model()->markOf(QString::number(asha)).checkOut.isEmpty(); }));
        const QJsonObject stored = storedMarks(app, BusinessKind::Gym, Kinds::employeeAttendance, "employee_id", asha)
                                       .value(yesterday.toString(Qt::ISODate));
        QCOMPARE(stored.value("status").toString(), QString("present"));
        QCOMPARE(stored.value("check_in_time").toString(), QString("21:40:00"));
        QCOMPARE(stored.value("check_out_time").toString(), QString("06:10:00"));
        QCOMPARE(page->model()->index(0, AttendanceDayModel::Duration).data().toString(), QString("8h 30m"));

        // An absent mark on another day goes without a time.
        page->dateEdit()->setDate(yesterday.addDays(-1));
        QVERIFY(app.waitFor([&] { return page->summary()->text().startsWith(yesterday.addDays(-1).toString("dddd")); }));
        page->selectPeople({QString::number(asha)});
        app.click(page->statusButton("absent"));
        QCOMPARE(page->markButton()->text(), QString("Mark Attendance"));
        app.click(page->markButton());
        QVERIFY(app.waitFor([&] { return page->model()->markOf(QString::number(asha)).status == "absent"; }));
        const QJsonObject absent = storedMarks(app, BusinessKind::Gym, Kinds::employeeAttendance, "employee_id", asha)
                                       .value(yesterday.addDays(-1).toString(Qt::ISODate));
        QCOMPARE(absent.value("check_in_time").toString(), QString());

        auto *report = app.push(new AttendanceReportPage(AttendanceUses::employeeReport(BusinessKind::Gym)));
        QVERIFY(report);
        QVERIFY(app.waitFor([&] { return report->peopleView()->model()->rowCount() == 1; }));
        report->monthBox()->setCurrentIndex(yesterday.month() - 1);
        report->yearBox()->setCurrentIndex(report->yearBox()->findData(yesterday.year()));
        report->choosePerson(0);
        QVERIFY(app.waitFor([&] { return report->records()->model()->rowCount() >= 1; }));
        const auto *records = report->records()->model();
        bool shift = false;
        for (int row = 0; row < records->rowCount(); ++row)
            shift = shift || records->index(row, AttendanceRecordsModel::Duration).data().toString() == "8h 30m";
        QVERIFY(shift);
    }
};

class AttendanceOnScriptedServer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    // Opened offline, the report asks nothing and loads its employees when
    // the connection returns; offline again, a chosen employee loads
    // nothing and says why, and the report loads once back online.
    void reportFollowsConnection()
    {
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Gym);
        app.server().on("POST", "/institute/get_employees1",
                        ScriptedServer::json(200, R"({"success":true,"employees":[{"id":4,"employee_name":"Asha Rao"},
                                                                                  {"id":9,"employee_name":"Vikram"}]})"));
        app.server().on("POST", "/institute/get_employee_attendance1",
                        ScriptedServer::json(200, R"({"success":true,"attendance_records":[
                            {"date":"2026-03-02","status":"present","check_in_time":"09:00:00","check_out_time":"17:00:00"}],
                            "selected_employee":{"employee_name":"Asha Rao"}})"));
        app.env.connectivity.set({NetworkKind::None});
        auto *report = app.push(new AttendanceReportPage(AttendanceUses::employeeReport(BusinessKind::Gym)));
        QVERIFY(report);
        app.settle();
        QVERIFY(report->connection());
        QVERIFY(app.server().requestsTo("/institute/get_employees1").isEmpty());
        QVERIFY(report->connection()->banner()->isVisibleTo(report));
        QVERIFY(report->connection()->mark()->isVisibleTo(report));
        QVERIFY2(app.snacks().contains("No internet connection. Some features may not work."),
                 qPrintable(app.snacks().join(" / ")));

        app.env.connectivity.set({NetworkKind::Wifi});
        app.settle();
        QVERIFY2(app.snacks().contains("Internet connection restored!"), qPrintable(app.snacks().join(" / ")));
        QVERIFY(app.waitFor([&] { return report->peopleView()->model()->rowCount() == 2; }));
        QCOMPARE(app.server().requestsTo("/institute/get_employees1").size(), 1);
        QVERIFY(!report->connection()->banner()->isVisibleTo(report));
        report->choosePerson(0);
        QVERIFY(app.waitFor([&] { return report->records()->model()->rowCount() == 1; }));

        app.env.connectivity.set({NetworkKind::None});
        app.settle();
        app.server().clearRequests();
        report->choosePerson(1);
        app.click(report->applyButton());
        app.settle();
        QVERIFY(app.server().requestsTo("/institute/get_employee_attendance1").isEmpty());
        QCOMPARE(report->records()->model()->rowCount(), 1); // what was shown stays

        app.env.connectivity.set({NetworkKind::Ethernet});
        QVERIFY(app.waitFor([&] { return app.server().requestsTo("/institute/get_employee_attendance1").size() == 1; }));
        QCOMPARE(app.server().requestsTo("/institute/get_employee_attendance1").first().form().queryItemValue("employee_id"),
                 QString("9"));
        QVERIFY(app.server().requestsTo("/institute/get_employees1").isEmpty()); // loaded once is enough
    }
};

TESSA_TEST_MAIN(AttendanceRulesTest)
TESSA_TEST_MAIN(AttendanceOnStandIn)
TESSA_TEST_MAIN(AttendanceOnScriptedServer)
#include "test_attendance.moc"
