// The employees' daily attendance and monthly report over real widgets and
// real HTTP: the times sent are the clock's at each press (also when the
// screen has been open a while), a back-dated mark takes the time set, the
// page's layout at its widths, an answer for a date or an employee no longer
// chosen dropped, a failed load shown with Retry rather than as an empty
// list, submits off while they run, and the report's display rules.
#include "test_main.h"
#include "app_harness.h"
#include "still_places.h"
#include "floating_cover.h"
#include "attendance_world.h"
#include "scripted_server.h"
#include "business_kind_metatype.h"

#include "core/clock.h"

#include "screens/attendance/attendance_state.h"
#include "screens/attendance/employee_attendance_page.h"
#include "screens/attendance/employee_attendance_report_page.h"
#include "screens/attendance/employee_attendance_rules.h"
#include "standin.h"
#include "store/record_kinds.h"
#include "store/record_shapes.h"
#include "store/record_store.h"
#include "ui/connection_watch.h"
#include "ui/forms/form_fields.h"
#include "ui/theme.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QCalendarWidget>
#include <QDialog>
#include <algorithm>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include "ui/forms/form_page.h"
#include "ui/site/site_kit.h"
#include <QStyleOptionButton>

namespace {

namespace Rules = EmployeeAttendanceRules;
using tessa::backend::Record;

using AttendanceWorld::clockNow;
// Days the tests compute from the present, such as yesterday with addDays(-1), start from this
// helper, so they hold on whatever date the suite runs. Fixed dates appear where a test needs a
// known answer, like 2024-03-07 in datePickerOfTheForm.
QDate todayHere()
{
    return AttendanceWorld::today();
}

qint64 ownerOf(AppHarness &app, BusinessKind kind)
{
    return AttendanceWorld::accountOf(app, kind);
}

// The returned id is what ties the layers together: storedMark compares it with a mark's
// employee_id, and the checked-in list's rows are looked up by its text, QString::number(id). The
// tests add their employees before opening a page, because the page's list is then awaited by its
// count.
qint64 addEmployee(AppHarness &app, BusinessKind kind, const QJsonObject &data)
{
    return AttendanceWorld::addPerson(app, kind, tessa::backend::RecordShapes::employee().kind, data);
}

// The stand-in's mark of an employee on a day.
QJsonObject storedMark(AppHarness &app, BusinessKind kind, qint64 employee, const QDate &day)
{
    // Both the employee and the ISO date have to match, and the first such record wins.
    // toInteger() gives 0 for a value that is not a number, so an employee_id stored as text would
    // not be found here.
    for (const Record &r : app.standIn().backend->records().list(ownerOf(app, kind), tessa::backend::RecordKinds::employeeAttendance))
        if (r.data.value("employee_id").toInteger() == employee && r.data.value("date").toString() == day.toString(Qt::ISODate))
            return r.data;
    // No mark gives an empty object. The tests use isEmpty() on it to show that nothing was
    // stored. Reading a key from it gives an empty string, just as a mark without that time does,
    // so an empty check_out_time alone does not tell the two apart.
    return {};
}

// The words a field shows under it for its error.
QLabel *errorOf(FormField *field)
{
    // A field can hold several labels, its heading among them, so the error's label is recognised
    // by its text. The test for a non-empty error comes first because an empty error would
    // otherwise match any label that is blank.
    for (QLabel *l : field->findChildren<QLabel *>())
        if (!field->error().isEmpty() && l->text() == field->error())
            return l;
    // Null means either that the field has no error or that no label in it carries the error's
    // words.
    return nullptr;
}

// The cards are rectangles within the one grid widget, so the tap is a press and a release at the
// card's centre in the grid's own coordinates. QTest hands the events straight to the grid, so a
// tap arrives even while a layer lies over it. pastDayCheckOutFromTheList relies on that when it
// taps a card with the checked-in list still open.
void tapCard(EmployeeCardGrid *grid, int row)
{
    const QPoint at = grid->cardRect(row).center().toPoint();
    QTest::mousePress(grid, Qt::LeftButton, {}, at);
    QTest::mouseRelease(grid, Qt::LeftButton, {}, at);
}

// The two employees differ on purpose in shape. One id is a number and the other a text, and
// failedLoadOffersRetry expects both to go out as texts, ["4","9"]. The first has a blank email, a
// "NULL" one and a padded usable one; the second has no more than an id and a name, so the pages
// must cope with the missing keys.
const char *kTwoEmployees = R"({"success":true,"employees":[
    {"id":4,"employee_id":"E-4","employee_name":"Asha Rao","position":"Trainer","employee_email":" ","email":"NULL",
     "user_email":"  asha@example.in  "},
    {"id":"9","employee_name":"Vikram"}]})";

// The report opened and its first employee chosen, the answer a month of 28 present days.
EmployeeAttendanceReportPage *reportOfAMonth(AppHarness &app, BusinessKind kind)
{
    // The replies are scripted before the page opens, since opening it already asks for the
    // employees. Unlike openOverTwo, this helper does not sign in: the caller has to call
    // app.signIn(kind) first.
    app.server().on("POST", "/institute/get_employees1", ScriptedServer::json(200, kTwoEmployees));
    QJsonArray days;
    // arg(d, 2, 10, '0') pads the day to two digits, so 1 gives "2026-03-01" and 28 gives
    // "2026-03-28". The reply is fixed and ignores the month asked for, so the 28 rows come back
    // whatever the current month is.
    for (int d = 1; d <= 28; ++d)
        days.append(QJsonObject{{"date", QStringLiteral("2026-03-%1").arg(d, 2, 10, QLatin1Char('0'))}, {"status", "present"}});
    const QJsonObject answer{{"success", true}, {"attendance_records", days}, {"selected_employee", QJsonObject{{"employee_name", "Asha Rao"}}}};
    app.server().on("POST", "/institute/get_employee_attendance1",
                    ScriptedServer::json(200, QJsonDocument(answer).toJson(QJsonDocument::Compact)));
    auto *report = app.open<EmployeeAttendanceReportPage>("EmployeeAttendanceReportScreen", kind);
    // Null here, or after the second wait, tells the caller that the report did not get that far.
    // Callers check the pointer with QVERIFY before they use it, because a helper that returns a
    // value cannot use QVERIFY itself.
    if (!report || !app.waitFor([&] { return report->employees()->rowCount() == 2; }))
        return nullptr;
    // Choosing an employee is what asks for the days. The row count of 28 then shows that the
    // answer has arrived and been put into the model, so a caller may scroll or measure at once.
    report->chooseEmployee(0);
    return app.waitFor([&] { return report->days()->rowCount() == 28; }) ? report : nullptr;
}

// The day's page, loaded, over two employees and a day without marks.
EmployeeAttendancePage *openOverTwo(AppHarness &app, BusinessKind kind)
{
    // This helper signs in itself, so a test calls it right after making the harness. It scripts
    // only the employees and the day's statuses. A reply for another path, such as a held
    // check-in, can be set before the call and stays in force.
    app.signIn(kind);
    app.server().on("POST", "/institute/get_employees1", ScriptedServer::json(200, kTwoEmployees));
    app.server().on("POST", "/institute/check_attendance_status1",
                    ScriptedServer::json(200, R"({"success":true,"attendance_status":{}})"));
    auto *page = app.open<EmployeeAttendancePage>("EmployeeAttendance", kind);
    // The count alone would not do. While loading, the grid counts its placeholders, two rows of
    // them; in a window 500 wide there is one column, so two placeholders would pass for the two
    // employees. isLoading() tells them apart.
    if (!page || !app.waitFor([&] { return !page->isLoading() && page->grid()->count() == 2; }))
        return nullptr;
    return page;
}

} // namespace

// Checks the rules as plain functions, without a window, a harness or a server: JSON values,
// texts, times and widths go in and the expected words or numbers are compared. The page tests
// below build on these, using Rules::panelTime, Rules::duration and Rules::columnsFor to work out
// what a page should show, so a wrong rule should be looked for here first.
class EmployeeAttendanceRulesTest : public QObject
{
    Q_OBJECT
private slots:
    // The flag has three states, true, false and not there, so its column is a QVariant: an
    // invalid one stands for a missing key. The rows show that the flag counts for "present"
    // alone, that a missing flag reads as checked out, and that the status is compared exactly,
    // "Present" with a capital being no known status.
    void badges_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QVariant>("checkedIn");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("checkOut");
        QTest::newRow("in") << "present" << QVariant(true) << "Checked In" << true;
        QTest::newRow("out") << "present" << QVariant(false) << "Checked Out" << false;
        QTest::newRow("no flag") << "present" << QVariant() << "Checked Out" << false;
        QTest::newRow("absent in") << "absent" << QVariant(true) << "Absent" << false;
        QTest::newRow("leave") << "leave" << QVariant() << "Leave" << false;
        QTest::newRow("holiday") << "holiday" << QVariant() << "Holiday" << false;
        QTest::newRow("capital") << "Present" << QVariant(true) << "Not Marked" << false;
        QTest::newRow("late") << "late" << QVariant() << "Not Marked" << false;
    }
    // Turns one row into the JSON entry a server would send, reads it with entryOf, and checks the
    // two things a card takes from it: the badge's words and the action offered.
    void badges()
    {
        QFETCH(QString, status);
        QFETCH(QVariant, checkedIn);
        QFETCH(QString, text);
        QFETCH(bool, checkOut);
        QJsonObject entry{{"status", status}};
        // For an invalid QVariant the key is left out. Writing toBool() regardless would send
        // false and turn the "no flag" row into a copy of "out".
        if (checkedIn.isValid())
            entry.insert("has_checked_in", checkedIn.toBool());
        const auto e = Rules::entryOf(entry);
        QCOMPARE(Rules::badgeOf(e).text, text);
        // The column only says whether a check-out is offered, so for the other rows the test does
        // not say which action stands in its place.
        QCOMPARE(Rules::actionFor(e) == Rules::Action::CheckOut, checkOut);
        // No entry at all is an employee without a mark for the day. It reads "Not Marked" and
        // offers the check-in. This does not depend on the row and is simply repeated with each.
        QCOMPARE(Rules::badgeOf(std::nullopt).text, QString("Not Marked"));
        QCOMPARE(Rules::actionFor(std::nullopt), Rules::Action::CheckIn);
    }

    // Gathers the small text rules of the cards, the form and the checked-in list, most of them
    // for values that are missing or badly formed.
    void cardTexts()
    {
        // The blank and the "NULL" addresses are passed over and the third is taken with its
        // spaces trimmed. The next check shows that "null" in small letters is passed over as well
        // and that "N/A" stands where nothing usable is left.
        QCOMPARE(Rules::emailOf(QJsonDocument::fromJson(R"({"employee_email":" ","email":"NULL","user_email":" a@b.in "})").object()),
                 QString("a@b.in"));
        QCOMPARE(Rules::emailOf({{"email", "null"}}), QString("N/A"));
        QCOMPARE(Rules::photoPathOf({{"employee_image_path", "photos/a.jpg"}}), QString("/institute/photos/a.jpg"));
        QCOMPARE(Rules::photoPathOf({{"employee_image_path", ""}}), QString("/institute/placeholder.jpg"));
        QCOMPARE(Rules::photoPathOf({}), QString("/institute/placeholder.jpg"));
        // An id is handled as text whatever its JSON type, so the number 12 becomes "12". A
        // missing id becomes the word "null", not an empty text.
        QCOMPARE(Rules::idOf({{"id", 12}}), QString("12"));
        QCOMPARE(Rules::idOf({}), QString("null"));
        QCOMPARE(Rules::checkInLabel("present"), QString("Check In"));
        QCOMPARE(Rules::checkInLabel("leave"), QString("Mark Attendance"));
        // Midnight and noon are the cases that a plain "hour minus 12" gets wrong: 00:30 has to
        // read 12:30 AM and 12:00 has to read 12:00 PM. Text that cannot be read as a time comes
        // back as it was ("9", "ab:cd", empty). Minutes are not padded, so "9:5" becomes "9:5 AM".
        const QList<std::pair<QString, QString>> times{{"09:05:00", "9:05 AM"}, {"00:30:00", "12:30 AM"}, {"12:00:00", "12:00 PM"},
                                                       {"23:59:59", "11:59 PM"}, {"", ""},          {"9", "9"},
                                                       {"ab:cd", "ab:cd"},       {"9:5", "9:5 AM"}, {"13:05", "1:05 PM"}};
        for (const auto &[in, out] : times)
            QCOMPARE(Rules::panelTime(in), out);
        using Order = Rules::CheckOutOrder;
        // The order is decided by whole minutes: a check-in at 21:40:59 and a check-out at 21:40
        // count as the same, though the seconds would put the check-out before it. Earlier is the
        // case the form treats as a night shift. A check-in that is missing, or written "9:00"
        // without its leading zero, gives Unknown, not a guess.
        const QList<std::tuple<QString, QTime, Order>> orders{
            {"09:00:00", QTime(17, 30), Order::Later}, {"21:40:00", QTime(21, 40), Order::Same},
            {"21:40:59", QTime(21, 40), Order::Same},  {"21:40:00", QTime(6, 10), Order::Earlier},
            {"", QTime(6, 10), Order::Unknown},        {"9:00", QTime(6, 10), Order::Unknown}};
        for (const auto &[in, out, order] : orders)
            QCOMPARE(Rules::checkOutOrder(in, out), order);
        // entryOf keeps the check-in time with its seconds. That is the form checkOutOrder is
        // given above.
        QCOMPARE(Rules::entryOf(QJsonObject{{"status", "present"}, {"check_in_time", "21:40:00"}}).checkInTime, QString("21:40:00"));
    }

    // Checks the width rules as numbers; layoutByWidth then checks that the real page follows
    // them.
    void widths()
    {
        // The widths come in pairs on both sides of each step, 599 and 600, 899 and 900, 1299 and
        // 1300, so a comparison changed from "less than" to "at most" is caught. The taller ratio
        // belongs to the single column alone.
        const QList<std::tuple<int, int, double>> grid{{599, 1, 0.98}, {600, 2, 0.78}, {899, 2, 0.78},
                                                       {900, 3, 0.78}, {1299, 3, 0.78}, {1300, 4, 0.78}};
        for (const auto &[w, columns, ratio] : grid) {
            QCOMPARE(Rules::columnsFor(w), columns);
            QCOMPARE(Rules::ratioFor(w), ratio);
        }
        // Each row is width, side margin, form width, panel width. In the numbers, 450 is nine
        // tenths of 500 and 378 of 420; 420 is six tenths of 700, and 490 is seven tenths of it.
        // At 1000 and 2000 the results are the same, 480 and 640, which shows that both widths
        // stop growing. The panel's 460 and 380 leave 40 of the window free.
        const QList<std::tuple<int, int, int, int>> page{{500, 16, 450, 460}, {420, 16, 378, 380}, {700, 24, 420, 490}, {1000, 32, 480, 640},
                                                         {2000, 32, 480, 640}};
        for (const auto &[w, side, form, panel] : page) {
            QCOMPARE(Rules::sideMarginFor(w), side);
            QCOMPARE(Rules::formWidthFor(w), form);
            QCOMPARE(Rules::panelWidthFor(w), panel);
        }
    }

    // Gathers the report's rules for worked time, times, dates, words and colours. The shared idea
    // is that a value that cannot be read is shown as it came or as a dash, rather than as
    // something made up.
    void reportTexts()
    {
        // Seconds count before they are dropped: 09:00:45 to 17:30:10 is 8 hours 29 minutes 25
        // seconds and so reads "8h 29m", not 30. An end before the start is taken as the next day,
        // so 17:30 to 09:00 gives 15h 30m. A missing time, or one without its leading zero, gives
        // "-".
        const QList<std::tuple<QString, QString, QString>> durations{
            {"09:00", "17:30", "8h 30m"}, {"09:00:45", "17:30:10", "8h 29m"}, {"22:00", "02:00", "4h 0m"}, // a night shift
            {"17:30", "09:00", "15h 30m"}, {"", "17:00", "-"}, {"9:00", "17:00", "-"}, {"09:00", "", "-"}};
        for (const auto &[in, out, worked] : durations)
            QCOMPARE(Rules::duration(in, out), worked);
        // Seconds are cut off and nothing else is changed: "9:05" is not padded. The report uses
        // 24-hour times, unlike panelTime's AM and PM.
        QCOMPARE(Rules::reportTime("09:05:00"), QString("09:05"));
        QCOMPARE(Rules::reportTime("14:30"), QString("14:30"));
        QCOMPARE(Rules::reportTime("9:05"), QString("9:05"));
        QCOMPARE(Rules::reportDate("2024-03-05"), QString("5 Mar 2024"));
        QCOMPARE(Rules::dayName("2024-03-05"), QString("Tue"));
        QCOMPARE(Rules::dayName("2024-03-03"), QString("Sun"));
        // A date that is not in ISO form is shown unchanged, while its weekday is left empty,
        // since no day can be worked out from it.
        QCOMPARE(Rules::reportDate("03/03/2024"), QString("03/03/2024"));
        QCOMPARE(Rules::dayName("03/03/2024"), QString());
        // Only the first letter changes, so the underscore stays. Empty text has no first letter
        // to change and must come back empty.
        QCOMPARE(Rules::capitalizeFirst("not_marked"), QString("Not_marked"));
        QCOMPARE(Rules::capitalizeFirst(""), QString());
        // The colour is looked up by the exact word, so "Present" with a capital falls among the
        // unknown ones, as it does for the badges. The two checks compare colours with one
        // another, so changing a shade in the rules does not break them.
        QCOMPARE(Rules::recordColor("Present"), Rules::recordColor("late")); // grey for words outside the four
        QVERIFY(Rules::recordColor("present") != Rules::recordColor("late"));
    }
};

class EmployeeAttendanceOnStandIn : public QObject
{
    Q_OBJECT
private slots:
    // QTest calls this once, before the first test of the class. The sizes, fonts and colours
    // measured later are those of the themed application, so the theme has to be in place before a
    // page is built.
    void initTestCase() { Theme::apply(*qApp); }

    // The screen open for a while: the check-in and the check-out each go
    // with the clock of their press, and the report reads them back.
    void timesAreThoseOfEachPress_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::newRow("gym") << BusinessKind::Gym;
        QTest::newRow("institute") << BusinessKind::Institute;
        QTest::newRow("library") << BusinessKind::Library;
    }
    // Follows one employee through a whole day: check-in, check-out, then the report that reads
    // both back. The clock is moved between the steps so that the time of opening, of the check-in
    // and of the check-out all differ; a page that kept an older time would store a wrong one and
    // fail here.
    void timesAreThoseOfEachPress()
    {
        QFETCH(BusinessKind, kind);
        AppHarness app({1280, 820}, AppHarness::Backend::StandIn);
        app.signIn(kind);
        const qint64 asha = addEmployee(app, kind, {{"employee_name", "Asha Rao"}, {"employee_id", "E-7"}, {"position", "Trainer"}});
        auto *page = app.open<EmployeeAttendancePage>("EmployeeAttendance", kind);
        QVERIFY(page);
        QCOMPARE(page->frame()->header()->titleLabel()->text(), QString("Employee Attendance"));
        QVERIFY(app.waitFor([&] { return !page->isLoading() && page->grid()->count() == 1; }));
        QCOMPARE(page->grid()->badgeText(0), QString("Not Marked"));

        // 100'000 ms is 1 minute 40 seconds, enough for the time at the opening and the time at
        // the press to differ. Without this step a page that remembered the time it was opened
        // could still pass.
        Clock::advance(100'000); // the screen has been open a while
        tapCard(page->grid(), 0);
        QVERIFY(page->formLayer()->isVisible());
        QCOMPARE(page->formEmployee()->text(), QString("Employee: Asha Rao"));
        QVERIFY(page->checkInButton()->isVisible());
        QVERIFY(!page->checkOutButton()->isVisible());
        QVERIFY(!page->timeField()->isVisible()); // today: the clock decides
        // Read after the clock was moved and just before the press, so this is the time that
        // belongs to this press.
        const QString inAt = clockNow();
        app.click(page->checkInButton());
        QVERIFY(app.waitFor([&] { return page->grid()->badgeText(0) == "Checked In"; }));
        VERIFY_SNACK_SEEN(app, "Successfully checked in");
        // The stored mark is compared, not the page's text, so this shows which time went over
        // HTTP.
        QCOMPARE(storedMark(app, kind, asha, todayHere()).value("check_in_time").toString(), inAt);
        QVERIFY(page->formLayer()->isVisible()); // the form stays, now offering the check-out
        QVERIFY(page->checkOutButton()->isVisible());
        QVERIFY(!page->checkInButton()->isVisible());

        // 65 minutes make the two times differ and give the report a known length: the last check
        // of this test expects "1h 5m" from them.
        Clock::advance(65 * 60'000);
        const QString outAt = clockNow();
        QVERIFY(outAt != inAt);
        app.click(page->checkOutButton());
        QVERIFY(app.waitFor([&] { return page->grid()->badgeText(0) == "Checked Out"; }));
        const QJsonObject stored = storedMark(app, kind, asha, todayHere());
        // The check-in's time is read again after the check-out, because a check-out that wrote a
        // new mark over the old one could lose or change it.
        QCOMPARE(stored.value("check_in_time").toString(), inAt);
        QCOMPARE(stored.value("check_out_time").toString(), outAt);

        auto *report = app.open<EmployeeAttendanceReportPage>("EmployeeAttendanceReportScreen", kind);
        QVERIFY(report);
        // The row count shows that the employees have arrived, the hidden loading view that the
        // page has finished with them. Until an employee is chosen the report side shows its
        // prompt.
        QVERIFY(app.waitFor([&] { return report->employees()->rowCount() == 1 && report->loadingView()->isHidden(); }));
        QCOMPARE(report->reportPromptTitle()->text(), QString("Select an Employee"));
        report->chooseEmployee(0);
        QVERIFY(app.waitFor([&] { return report->days()->rowCount() == 1; }));
        // No month or year was picked, so the heading also shows that the report opens on the
        // current month. That is why the mark made a moment ago is in it.
        QCOMPARE(report->reportHeading()->text(),
                 QString("Asha Rao's Attendance - %1 %2").arg(Rules::monthFullName(todayHere().month())).arg(todayHere().year()));
        VERIFY_SEEN(report->reportHeading());
        const QJsonObject day = report->days()->rows().first();
        // The times come from the row the report loaded, so the whole way is covered: press,
        // store, answer, model. The clock moved exactly 65 minutes between the presses, hence 1
        // hour 5 minutes.
        QCOMPARE(Rules::duration(day.value("check_in_time").toString(), day.value("check_out_time").toString()), QString("1h 5m"));
    }

    // Another day than today: a present check-in and a check-out take the
    // time set in the form, and nothing goes until it is set; other
    // statuses go with the clock and say "Mark Attendance".
    void backDatedMarksTakeTheTimeSet()
    {
        // Walks one employee's yesterday through each answer the form can give to a time: none
        // set, the same minute as the check-in, an earlier one refused, the same one agreed to.
        // After each refusal the stored mark is read again, so a message that appears while the
        // request goes out anyway would be caught.
        AppHarness app({1280, 820}, AppHarness::Backend::StandIn);
        app.signIn(BusinessKind::Gym);
        const qint64 ravi = addEmployee(app, BusinessKind::Gym, {{"employee_name", "Ravi"}});
        auto *page = app.open<EmployeeAttendancePage>("EmployeeAttendance", BusinessKind::Gym);
        QVERIFY(app.waitFor([&] { return !page->isLoading() && page->grid()->count() == 1; }));
        tapCard(page->grid(), 0);
        const QDate yesterday = todayHere().addDays(-1);
        QVERIFY(page->dateField()->pickDate(yesterday));
        // The form was opened on today, where this employee is "Not Marked" as well, so the badge
        // alone would not show that yesterday's statuses have arrived. The button is enabled again
        // once the chosen day is known, as staleDayDropped also checks.
        QVERIFY(app.waitFor([&] { return page->grid()->badgeText(0) == "Not Marked" && page->checkInButton()->isEnabled(); }));
        QVERIFY(page->timeField()->isVisible());
        app.click(page->checkInButton());
        // Settling gives a wrongly sent request the chance to reach the store before the check
        // that nothing is there.
        app.settle();
        QVERIFY(!page->timeField()->error().isEmpty());
        QVERIFY(storedMark(app, BusinessKind::Gym, ravi, yesterday).isEmpty());
        page->timeField()->pickTime(QTime(21, 40));
        app.click(page->checkInButton());
        // The check-out button appears once the check-in is accepted. The same time field now
        // serves the check-out, which is why its label and its value are looked at next.
        QVERIFY(app.waitFor([&] { return page->checkOutButton()->isVisible(); }));
        QCOMPARE(page->timeField()->labelText(), QString("Check-out time"));
        // The check-out's time starts empty: the check-in's is not taken for it.
        QCOMPARE(page->timeField()->value(), QString());
        app.click(page->checkOutButton());
        app.settle();
        VERIFY_SEEN(errorOf(page->timeField()));
        QVERIFY(storedMark(app, BusinessKind::Gym, ravi, yesterday).value("check_out_time").toString().isEmpty());
        // The very minute of the check-in would be no time worked.
        page->timeField()->pickTime(QTime(21, 40));
        // A check-out at 21:40 against a check-in at 21:40:00 is the order Same in
        // Rules::checkOutOrder. It is refused with a message at the field, while an earlier time
        // leads to a question.
        app.click(page->checkOutButton());
        app.settle();
        QVERIFY(page->timeField()->error().contains("check-in time"));
        VERIFY_SEEN(errorOf(page->timeField()));
        QVERIFY(storedMark(app, BusinessKind::Gym, ravi, yesterday).value("check_out_time").toString().isEmpty());
        // Before the check-in: the next morning, asked first.
        page->timeField()->pickTime(QTime(6, 10));
        app.click(page->checkOutButton());
        // 06:10 is before 21:40, the order Earlier. The dialog is awaited by the names of its
        // buttons, because it opens in answer to the press.
        QVERIFY(app.waitFor([&] { return app.find<QPushButton>("nightShiftCancel") != nullptr; }));
        VERIFY_SEEN(app.find<QPushButton>("nightShiftConfirm"));
        app.click(app.find<QPushButton>("nightShiftCancel"));
        app.settle();
        QVERIFY(storedMark(app, BusinessKind::Gym, ravi, yesterday).value("check_out_time").toString().isEmpty());
        // No time is picked again here: the field still holds 06:10 after the cancel, so the same
        // press brings the same question.
        app.click(page->checkOutButton());
        QVERIFY(app.waitFor([&] { return app.find<QPushButton>("nightShiftConfirm") != nullptr; }));
        app.click(app.find<QPushButton>("nightShiftConfirm"));
        QVERIFY(app.waitFor([&] { return page->grid()->badgeText(0) == "Checked Out"; }));
        // Picked times are stored with seconds of zero. The check-out is kept under yesterday's
        // mark as plain 06:10:00, with no sign of the next day in it; Rules::duration adds the day
        // when it reads the pair, and 21:40 to 06:10 makes 8h 30m.
        QJsonObject stored = storedMark(app, BusinessKind::Gym, ravi, yesterday);
        QCOMPARE(stored.value("check_in_time").toString(), QString("21:40:00"));
        QCOMPARE(stored.value("check_out_time").toString(), QString("06:10:00"));

        // The status chosen belongs to the screen, and is kept for the next employee.
        app.click(page->statusOption("leave"));
        // The date is still yesterday, so it is the status "leave" that hides the time field and
        // changes the button's words.
        QCOMPARE(page->checkInButton()->text(), QString("Mark Attendance"));
        QVERIFY(!page->timeField()->isVisible());
        // The finished day's times go only once the user agreed.
        app.click(page->checkInButton());
        QVERIFY(app.waitFor([&] { return app.find<QWidget>("replaceStored") != nullptr; }));
        // The question names the stored times in panelTime's form, so 21:40:00 reads 9:40 PM and
        // 06:10:00 reads 6:10 AM.
        QVERIFY(app.find<QLabel>("replaceQuestion")->text().contains("in at 9:40 PM and out at 6:10 AM"));
        app.click(app.find<QWidget>("replaceStored"));
        QVERIFY(app.waitFor([&] { return page->grid()->badgeText(0) == "Leave"; }));
        QCOMPARE(storedMark(app, BusinessKind::Gym, ravi, yesterday).value("status").toString(), QString("leave"));
        app.click(page->formClose());
        QVERIFY(!page->formLayer()->isVisible());
        QCOMPARE(page->selectedStatus(), QString("leave"));
    }

    // The checked-in list: its rows with their check-in times, a check-out
    // from a row reloading the list and the badges.
    void checkedInList()
    {
        // Opens the list twice, first empty and then with one row, and checks out from that row.
        // Asha is card 0, being both the first added and the first by name.
        AppHarness app({1000, 820}, AppHarness::Backend::StandIn);
        app.signIn(BusinessKind::Library);
        const qint64 a = addEmployee(app, BusinessKind::Library, {{"employee_name", "Asha"}, {"employee_id", "L-1"}});
        addEmployee(app, BusinessKind::Library, {{"employee_name", "Meera"}});
        auto *page = app.open<EmployeeAttendancePage>("EmployeeAttendance", BusinessKind::Library);
        QVERIFY(app.waitFor([&] { return !page->isLoading() && page->grid()->count() == 2; }));
        app.click(page->viewCheckedInButton());
        QVERIFY(app.waitFor([&] { return page->panelLayer()->isVisible(); }));
        QVERIFY(page->panelEmpty()->isVisible());
        QCOMPARE(page->panelEmpty()->text(), QString("No employees checked in for this date."));
        VERIFY_SEEN(page->panelEmpty());
        app.click(page->panelClose());
        QVERIFY(!page->panelLayer()->isVisible());

        tapCard(page->grid(), 0);
        // The press time is kept as the clock gives it and compared with the row's label through
        // Rules::panelTime, since the list shows 9:05 AM where the store has 09:05:00.
        const QString at = clockNow();
        app.click(page->checkInButton());
        QVERIFY(app.waitFor([&] { return page->grid()->badgeText(0) == "Checked In"; }));
        app.click(page->viewCheckedInButton());
        QVERIFY(app.waitFor([&] { return page->panelLayer()->isVisible() && page->panelRows().size() == 1; }));
        QVERIFY(!page->formLayer()->isVisible()); // the list and the form never show together
        // The list has a date field of its own, and it must open on the day the page shows.
        QCOMPARE(page->panelDate()->value(), todayHere().toString(Qt::ISODate));
        QCOMPARE(page->panelRows().first()->findChild<QLabel *>("checkInTime")->text(), Rules::panelTime(at));
        VERIFY_SEEN(page->panelRows().first()->findChild<QLabel *>("checkInTime"));
        // Rows are looked up by the employee's id as text. The result is null where the row offers
        // no check-out, which the test uses further down to show that the button has gone.
        QToolButton *out = page->rowCheckOut(QString::number(a));
        QVERIFY(out);
        // Three hours pass while the list stands open. The time stored at the end must be that of
        // the press on the row, not that of the list's loading.
        Clock::advance(3 * 3600'000);
        const QString outAt = clockNow();
        app.click(out);
        QVERIFY(app.waitFor([&] { return page->grid()->badgeText(0) == "Checked Out"; }));
        // The list stays open after the check-out and shows the new state, so several employees
        // can be checked out one after another.
        QVERIFY(page->panelLayer()->isVisible());
        QVERIFY(!page->rowCheckOut(QString::number(a))); // checked out: no button
        VERIFY_SNACK_SEEN(app, "Successfully checked out");
        QCOMPARE(storedMark(app, BusinessKind::Library, a, todayHere()).value("check_out_time").toString(), outAt);
    }

    // Another day than today, from the checked-in list: the row asks for the
    // time the employee left, and nothing goes without it (never the
    // check-in's time, nor a time set in the form for another employee).
    void pastDayCheckOutFromTheList()
    {
        // Sets two traps for the row's time: the check-in's own 09:00, and 11:15 left in the form
        // for Meera. The row has to start empty in spite of both, and the stored check-out has to
        // be the 17:30 set in the row itself.
        AppHarness app({1000, 820}, AppHarness::Backend::StandIn);
        app.signIn(BusinessKind::Institute);
        const qint64 asha = addEmployee(app, BusinessKind::Institute, {{"employee_name", "Asha"}});
        addEmployee(app, BusinessKind::Institute, {{"employee_name", "Meera"}});
        auto *page = app.open<EmployeeAttendancePage>("EmployeeAttendance", BusinessKind::Institute);
        QVERIFY(app.waitFor([&] { return !page->isLoading() && page->grid()->count() == 2; }));
        const QDate day = todayHere().addDays(-2);
        tapCard(page->grid(), 0);
        QVERIFY(page->dateField()->pickDate(day));
        // After a date change the button stays disabled until that day's statuses have come.
        // Pressing earlier would do nothing and the wait below would run out.
        QVERIFY(app.waitFor([&] { return page->checkInButton()->isEnabled(); }));
        page->timeField()->pickTime(QTime(9, 0));
        app.click(page->checkInButton());
        QVERIFY(app.waitFor([&] { return page->grid()->badgeText(0) == "Checked In"; }));
        app.click(page->formClose());
        // Another employee's form opened and closed, a time left in it.
        tapCard(page->grid(), 1);
        page->timeField()->pickTime(QTime(11, 15));
        app.click(page->formClose());

        app.click(page->viewCheckedInButton());
        QVERIFY(app.waitFor([&] { return page->panelLayer()->isVisible() && page->panelRows().size() == 1; }));
        const QString id = QString::number(asha);
        // The row has a time field because the day is not today. The end of this test checks the
        // opposite, that today's row holds no PickerField.
        PickerField *when = page->rowCheckOutTime(id);
        QVERIFY(when);
        VERIFY_SEEN(when);
        // Empty means neither 09:00 nor 11:15 was carried over.
        QCOMPARE(when->value(), QString());
        app.click(page->rowCheckOut(id));
        // As with the form, time is given for a wrong request to arrive before the store is read.
        app.settle();
        VERIFY_SEEN(errorOf(when));
        QVERIFY(storedMark(app, BusinessKind::Institute, asha, day).value("check_out_time").toString().isEmpty());
        when->pickTime(QTime(17, 30));
        app.click(page->rowCheckOut(id));
        QVERIFY(app.waitFor([&] { return page->grid()->badgeText(0) == "Checked Out"; }));
        QVERIFY(page->panelLayer()->isVisible());
        const QJsonObject stored = storedMark(app, BusinessKind::Institute, asha, day);
        QCOMPARE(stored.value("check_in_time").toString(), QString("09:00:00"));
        QCOMPARE(stored.value("check_out_time").toString(), QString("17:30:00"));
        QVERIFY(!page->rowCheckOut(id));

        // Today's rows take the clock at the press and ask for nothing.
        tapCard(page->grid(), 1);
        // The date goes back to today with Meera's form open. Asha has no mark today, so the list
        // that follows holds Meera's row alone, although Asha was marked two days ago.
        QVERIFY(page->dateField()->pickDate(todayHere()));
        QVERIFY(app.waitFor([&] { return page->checkInButton()->isEnabled(); }));
        app.click(page->checkInButton());
        QVERIFY(app.waitFor([&] { return page->grid()->badgeText(1) == "Checked In"; }));
        app.click(page->viewCheckedInButton());
        QVERIFY(app.waitFor([&] { return page->panelLayer()->isVisible() && page->panelRows().size() == 1; }));
        for (QWidget *row : page->panelRows())
            QVERIFY(row->findChildren<PickerField *>().isEmpty());
    }

    // Each picker of the page (the form's date and time, a checked-in row's
    // check-out time) opens by its field: right under it (above it where the
    // window has no room below), its start at the field's or within the
    // window's sides, never over the field, inside the window.
    void pickersOpenByTheirFields_data()
    {
        // The widths fall into the four column bands, one, two, three and four columns, and so
        // into different placings of the form. The heights differ too, 720 being the least, so
        // that the room below a field is not the same in each.
        QTest::addColumn<QSize>("window");
        QTest::newRow("500 wide") << QSize(500, 900);
        QTest::newRow("700 wide") << QSize(700, 820);
        QTest::newRow("1280 wide") << QSize(1280, 720);
        QTest::newRow("2000 wide") << QSize(2000, 900);
    }
    void pickersOpenByTheirFields()
    {
        // One lambda checks a picker's place and is used for three fields: the form's date, the
        // form's time and a row's check-out time. The steps between the checks make the next field
        // appear, since the times are asked only for a day other than today and the row exists
        // only after a check-in.
        QFETCH(QSize, window);
        AppHarness app(window, AppHarness::Backend::StandIn);
        app.signIn(BusinessKind::Library);
        const qint64 asha = addEmployee(app, BusinessKind::Library, {{"employee_name", "Asha"}});
        auto *page = app.open<EmployeeAttendancePage>("EmployeeAttendance", BusinessKind::Library);
        QVERIFY(app.waitFor([&] { return !page->isLoading() && page->grid()->count() == 1; }));
        // Returns an empty text when the place is right. Otherwise it gives the reason with both
        // rectangles, so that QCOMPARE against QString() prints where the picker really was.
        auto opensByItsField = [&](PickerField *field) -> QString {
            auto *button = field->findChild<QToolButton *>();
            if (!button || !button->isVisible())
                return "no picker button";
            app.click(button);
            QDialog *picker = nullptr;
            // The pointer is set inside the condition because the dialog exists only some time
            // after the click. It is looked for among the field's children, so another field's
            // picker cannot be taken for it.
            if (!app.waitFor([&] { return (picker = field->findChild<QDialog *>()) && picker->isVisible(); }))
                return "no picker";
            // The place is measured from the row that holds the line edit, not from the whole
            // field, whose heading and error would shift the edges. Everything is in global
            // coordinates, because the dialog is a window of its own.
            const QWidget *row = field->lineEdit()->parentWidget();
            const QRect at(row->mapToGlobal(QPoint(0, 0)), row->size());
            const QRect shown = picker->frameGeometry(), bounds = app.window()->geometry();
            QString why;
            // QRect::bottom() is the last row inside the rectangle. For a row at 100 with a height
            // of 40 it is 139, so the picker must start at 144 and rows 140 to 143 stay free.
            // Above, it must end at 95, again with four rows between. The left edges must agree,
            // unless the picker was pushed in and ends at the window's right side.
            if (shown.intersects(at))
                why = "over its field";
            else if (shown.top() != at.bottom() + 5 && shown.bottom() != at.top() - 5)
                why = "not by its field";
            else if (shown.left() != at.left() && shown.right() != bounds.right())
                why = "not at the field's start";
            else if (!bounds.contains(shown))
                why = "outside the window";
            else if (field->internalWinId() || page->form()->internalWinId())
                why = "its field made a window of its own"; // each then paints apart from the page

            // The rectangles were read before this. Rejecting the dialog leaves the field's value
            // alone, so looking at a picker does not change the steps that follow.
            picker->reject();
            app.settle();
            return why.isEmpty() ? why : QString("%1: field %2,%3 %4x%5, picker %6,%7 %8x%9").arg(why)
                                                 .arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height())
                                                 .arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height());
        };
        tapCard(page->grid(), 0);
        QCOMPARE(opensByItsField(page->dateField()), QString());
        const QDate day = todayHere().addDays(-1);
        QVERIFY(page->dateField()->pickDate(day));
        // The time field shows only for another day than today, and the button is awaited so that
        // the day's statuses are known before the check-in below.
        QVERIFY(app.waitFor([&] { return page->checkInButton()->isEnabled() && page->timeField()->isVisible(); }));
        QCOMPARE(opensByItsField(page->timeField()), QString());
        page->timeField()->pickTime(QTime(9, 0));
        app.click(page->checkInButton());
        QVERIFY(app.waitFor([&] { return page->grid()->badgeText(0) == "Checked In"; }));
        app.click(page->viewCheckedInButton());
        QVERIFY(app.waitFor([&] { return page->panelLayer()->isVisible() && page->panelRows().size() == 1; }));
        QCOMPARE(opensByItsField(page->rowCheckOutTime(QString::number(asha))), QString());
    }

    // The page at the widths it is drawn for: margins, columns, the form's
    // and the list's widths, every text of the form whole.
    void layoutByWidth_data()
    {
        // The columns of the table are the window's width followed by what the page should make of
        // it. They match the numbers checked in the widths() test of the rules.
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("form");
        QTest::addColumn<int>("panel");
        QTest::newRow("500") << 500 << 1 << 16 << 450 << 460; // 475 would pass the margins of 20
        QTest::newRow("700") << 700 << 2 << 24 << 420 << 490;
        QTest::newRow("1000") << 1000 << 3 << 32 << 480 << 640;
        QTest::newRow("1400") << 1400 << 4 << 32 << 480 << 640;
        QTest::newRow("2000") << 2000 << 4 << 32 << 480 << 640; // the column 1400 wide, centred
    }
    // Measures the page as it opens, again after the window was wider for a while, then the form
    // and the list. The second round catches heights that were worked out for the wider window and
    // not worked out again.
    void layoutByWidth()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        QFETCH(int, side);
        QFETCH(int, form);
        QFETCH(int, panel);
        AppHarness app({width, 820}, AppHarness::Backend::StandIn);
        app.signIn(BusinessKind::Institute);
        // Five employees fill more than one row even at four columns, so the grid's height and
        // last row mean something at each width.
        for (const char *name : {"Asha", "Meera", "Kiran", "Dev", "Ravi"})
            addEmployee(app, BusinessKind::Institute, {{"employee_name", name}, {"position", "Teacher"}});
        auto *page = app.open<EmployeeAttendancePage>("EmployeeAttendance", BusinessKind::Institute);
        QVERIFY(app.waitFor([&] { return !page->isLoading() && page->grid()->count() == 5; }));
        QCOMPARE(page->grid()->columns(), columns);
        QCOMPARE(page->sideMargin(), side);
        // geometry().bottom() is the last row of the button, one less than its top plus its
        // height. The extra 1 taken off leaves the number of free rows between the two, which must
        // be 16.
        QCOMPARE(page->grid()->geometry().top() - page->viewCheckedInButton()->geometry().bottom() - 1, 16);
        QCOMPARE(page->grid()->height(), page->grid()->heightForWidth(page->grid()->width()));
        // The same after the window was wider for a while.
        app.resize({width + 600, 820});
        app.settle();
        // With 600 more, the 500 wide window passes from one column to three and back. The checks
        // that follow must give the same results as before.
        app.resize({width, 820});
        app.settle();
        QCOMPARE(page->grid()->columns(), columns);
        QCOMPARE(page->grid()->geometry().top() - page->viewCheckedInButton()->geometry().bottom() - 1, 16);
        QCOMPARE(page->grid()->height(), page->grid()->heightForWidth(page->grid()->width()));
        const QRectF first = page->grid()->cardRect(0);
        // The card's sides are compared as a ratio rounded to two places, so 0.98 and 0.78 are
        // compared as 98 and 78 and a small fraction in the rectangle does not matter.
        QCOMPARE(qRound(first.width() / first.height() * 100), qRound(page->grid()->cardRatio() * 100));
        // The width is taken from the scroll area's viewport. At 2000 the viewport less its
        // margins is wider than the limit, so kMaxColumnWidth decides; at the smaller widths the
        // margins do.
        QCOMPARE(page->grid()->width(), qMin(page->content()->viewport()->width() - 2 * side, Rules::kMaxColumnWidth));
        const int left = page->grid()->mapTo(page->content()->viewport(), QPoint(0, 0)).x();
        // The free space on both sides is equal when twice the left edge plus the width makes the
        // viewport's width. One pixel of difference is allowed, because an odd remainder cannot be
        // halved.
        QVERIFY(qAbs(2 * left + page->grid()->width() - page->content()->viewport()->width()) <= 1); // centred
        tapCard(page->grid(), 0);
        QCOMPARE(page->form()->width(), form);
        VERIFY_SEEN(page->formEmployee());
        VERIFY_SEEN(page->checkInButton());
        for (const QString s : {"present", "absent", "leave", "holiday"})
            VERIFY_SEEN(page->statusOption(s));
        // The "Status" heading reads as the "Date" heading above it.
        auto *statusHeading = page->form()->findChild<QLabel *>("statusHeading");
        QLabel *dateHeading = nullptr;
        // The date field's heading has no object name to go by here, so it is found by its text.
        // Font and colour are then compared with each other and not with fixed values, so both may
        // change together.
        for (QLabel *l : page->dateField()->findChildren<QLabel *>())
            if (l->text() == "Date")
                dateHeading = l;
        QVERIFY(statusHeading && dateHeading);
        VERIFY_SEEN(statusHeading);
        QCOMPARE(statusHeading->font(), dateHeading->font());
        QCOMPARE(statusHeading->palette().color(QPalette::WindowText), dateHeading->palette().color(QPalette::WindowText));
        app.click(page->formClose());
        app.click(page->viewCheckedInButton());
        QVERIFY(app.waitFor([&] { return page->panelLayer()->isVisible(); }));
        QCOMPARE(page->panel()->width(), panel);
        VERIFY_SEEN(page->panelEmpty());
        VERIFY_SEEN(page->searchButton());
    }
};

// Runs the pages against replies written by each test. A reply can be held, which leaves its
// request unanswered until release() is called or the page gives up; that is how late answers,
// running submits and loading states are made. requestsTo() shows what was sent, and calling on()
// again for a path changes its answer from then on.
class EmployeeAttendanceOnScriptedServer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    // A window made wider (cards and placeholders alike): the grid stands
    // 16 under the button (or at the column's top) and holds its last row
    // whole, with no band left over from the narrower width.
    void widerWindowKeepsTheGridWhole_data()
    {
        // In rows such as 600 to 899 the number of columns stays at two. The cards grow wider, and
        // at a ratio of 0.78 also taller, so the grid needs more height although nothing else has
        // changed. The row 599 to 1300 goes from one column to four instead.
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("placeholders");
        QTest::newRow("600 to 899") << 600 << 899 << false;
        QTest::newRow("900 to 1299") << 900 << 1299 << false;
        QTest::newRow("1000 to 1200") << 1000 << 1200 << false;
        QTest::newRow("1200 to 1280") << 1200 << 1280 << false;
        QTest::newRow("599 to 1300, placeholders") << 599 << 1300 << true;
        QTest::newRow("600 to 899, placeholders") << 600 << 899 << true;
    }
    // Opens at the first width, then checks the same things at both widths. With placeholders the
    // employees' reply is held, so the page stays in its loading state for the whole test.
    void widerWindowKeepsTheGridWhole()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, placeholders);
        AppHarness app({from, 820});
        app.signIn(BusinessKind::Gym);
        QJsonArray five;
        for (int i = 1; i <= 5; ++i)
            five.append(QJsonObject{{"id", i}, {"employee_name", QString("Employee %1").arg(i)}, {"position", "Trainer"}});
        ScriptedServer::Reply employees =
            ScriptedServer::json(200, QJsonDocument(QJsonObject{{"success", true}, {"employees", five}}).toJson());
        employees.held = placeholders;
        app.server().on("POST", "/institute/get_employees1", employees);
        app.server().on("POST", "/institute/check_attendance_status1",
                        ScriptedServer::json(200, R"({"success":true,"attendance_status":{}})"));
        auto *page = app.open<EmployeeAttendancePage>("EmployeeAttendance", BusinessKind::Gym);
        // With the reply held the page does not finish loading, so the wait is for the request
        // itself. Otherwise it is for the five loaded cards.
        QVERIFY(app.waitFor([&] {
            return placeholders ? app.server().requestsTo("/institute/get_employees1").size() == 1
                                : !page->isLoading() && page->grid()->count() == 5;
        }));
        QCOMPARE(page->grid()->placeholders(), placeholders);
        for (const int width : {from, to}) {
            app.resize({width, 820});
            app.settle();
            EmployeeCardGrid *grid = page->grid();
            // The columns are worked out from the width of the frame's body, which is what the
            // page has to lay out in, and not from the window's.
            QCOMPARE(grid->columns(), Rules::columnsFor(page->frame()->body()->width()));
            // While loading, the button is hidden and the grid begins at the top of the column.
            // Otherwise it begins 16 below the button; the 1 is there because bottom() is the
            // button's own last row.
            const int top = placeholders ? 0 : page->viewCheckedInButton()->geometry().bottom() + 1 + 16;
            QCOMPARE(grid->geometry().top(), top);
            QCOMPARE(grid->height(), grid->heightForWidth(grid->width()));
            // cardRect() is in the grid's coordinates, so the last card's lower edge must lie
            // within the grid's height. If it did not, the card would be cut off.
            QVERIFY(grid->cardRect(grid->count() - 1).bottom() <= grid->height());
            // Scrolled to its end, the last row is still whole.
            page->content()->verticalScrollBar()->setValue(page->content()->verticalScrollBar()->maximum());
            app.settle();
            QCOMPARE(grid->height(), grid->heightForWidth(grid->width()));
        }
        // The held answer is let go at the end, and release() must report success, which also
        // shows that the reply was in fact being held.
        if (placeholders)
            QVERIFY(app.server().release("/institute/get_employees1"));
    }

    // A failed first load says so with Retry, not "No employees found";
    // Retry loads them; the ids go as a JSON array of texts.
    void failedLoadOffersRetry()
    {
        // Goes through three outcomes of the first load: a server error, the Retry that succeeds,
        // and an account that has no employees. Each must show its own view, since an error shown
        // as an empty list would tell the user that the employees are gone.
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Gym);
        app.server().on("POST", "/institute/get_employees1", ScriptedServer::json(500, R"({"success":false})"));
        auto *page = app.open<EmployeeAttendancePage>("EmployeeAttendance", BusinessKind::Gym);
        QVERIFY(app.waitFor([&] { return !page->isLoading(); }));
        QVERIFY(page->noEmployees()->isHidden());
        VERIFY_SEEN(page->failedMessage());
        QCOMPARE(page->failedMessage()->text(), QString("HTTP Error: 500"));
        // The statuses are asked for a list of ids, so without employees no such request may go
        // out.
        QVERIFY(app.server().requestsTo("/institute/check_attendance_status1").isEmpty());
        app.server().on("POST", "/institute/get_employees1", ScriptedServer::json(200, kTwoEmployees));
        // Here attendance_status is an empty list, where other replies have an object. The page
        // has to read it as a day on which no one is marked.
        app.server().on("POST", "/institute/check_attendance_status1",
                        ScriptedServer::json(200, R"({"success":true,"attendance_status":[]})"));
        app.click(page->retryButton());
        QVERIFY(app.waitFor([&] { return page->grid()->count() == 2 && !page->isLoading(); }));
        QVERIFY(page->failedView()->isHidden());
        // first() is the request made after Retry, since the check above found none before it. The
        // ids 4 and "9" came as a number and a text and both leave as texts.
        const auto sent = app.server().requestsTo("/institute/check_attendance_status1").first().form();
        QCOMPARE(sent.queryItemValue("employee_ids"), QString(R"(["4","9"])"));
        QCOMPARE(page->grid()->badgeText(0), QString("Not Marked")); // an empty list is a day without marks

        // An empty account: the no-employees block, no status request.
        app.server().on("POST", "/institute/get_employees1", ScriptedServer::json(200, R"({"success":true,"employees":[]})"));
        // A second page is opened instead of reloading the first, so the empty account is met as a
        // first load.
        auto *empty = app.open<EmployeeAttendancePage>("EmployeeAttendance", BusinessKind::Gym);
        QVERIFY(app.waitFor([&] { return !empty->isLoading(); }));
        VERIFY_SEEN(empty->noEmployees());
        QVERIFY(empty->viewCheckedInButton()->isHidden());
    }

    // While the first load runs: twice a row of placeholders, pulsing
    // between 0.4 and 1.0; the report's employees failing say so with Retry.
    void placeholdersWhileLoading()
    {
        // At 1000 wide there are three columns, so two rows of placeholders make the 6 expected
        // below.
        AppHarness app({1000, 820});
        app.signIn(BusinessKind::Institute);
        ScriptedServer::Reply held = ScriptedServer::json(200, kTwoEmployees);
        held.held = true;
        app.server().on("POST", "/institute/get_employees1", held);
        auto *page = app.open<EmployeeAttendancePage>("EmployeeAttendance", BusinessKind::Institute);
        QVERIFY(app.waitFor([&] { return app.server().requestsTo("/institute/get_employees1").size() == 1; }));
        QVERIFY(page->grid()->placeholders());
        QCOMPARE(page->grid()->count(), 6);
        QVERIFY(page->viewCheckedInButton()->isHidden());
        QList<qreal> seen;
        // Twelve steps of 200 ms cover 2.4 seconds of the pulse. The samples need not hit its
        // ends: a spread of more than 0.3, half of the range from 0.4 to 1.0, shows that it moves,
        // and the loop after it that it stays within its bounds.
        for (int i = 0; i < 12; ++i) {
            app.advance(200);
            seen.append(page->grid()->pulse());
        }
        QVERIFY(*std::max_element(seen.begin(), seen.end()) - *std::min_element(seen.begin(), seen.end()) > 0.3);
        // The small margin allows for rounding in the floating-point values at the two ends.
        for (qreal v : seen)
            QVERIFY(v >= 0.4 - 1e-9 && v <= 1.0 + 1e-9);
        QVERIFY(app.server().release("/institute/get_employees1"));
        QVERIFY(app.waitFor([&] { return !page->isLoading(); }));
        QVERIFY(!page->grid()->placeholders());

        // This failure comes with status 200 and success false, so the page has to read the body.
        // The text shown is the server's own "Locked", where a failed HTTP status gives "HTTP
        // Error: 500".
        app.server().on("POST", "/institute/get_employees1", ScriptedServer::json(200, R"({"success":false,"error":"Locked"})"));
        auto *report = app.open<EmployeeAttendanceReportPage>("EmployeeAttendanceReportScreen", BusinessKind::Institute);
        QVERIFY(app.waitFor([&] { return report->loadingView()->isHidden(); }));
        QCOMPARE(report->employeesFailure()->text(), QString("Locked"));
        VERIFY_SEEN(report->employeesRetry());
        QVERIFY(report->employeesEmpty()->isHidden());
        app.server().on("POST", "/institute/get_employees1", ScriptedServer::json(200, kTwoEmployees));
        app.click(report->employeesRetry());
        QVERIFY(app.waitFor([&] { return report->employees()->rowCount() == 2; }));
        VERIFY_SEEN(report->employeesView());
    }

    // The offline banner over the report's cards, grabbed as what lies under
    // it scrolls (the column where narrow, the days where wide): it keeps its
    // row and its look from the first wheel step on, no ink of the cards
    // shows between the bar and it, and no word is cut under its edge.
    void reportBannerStandsStillAsTheCardsScroll_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QSize>("size");
        // Three kinds at two sizes make six rows. 1400 gives the wide layout and 420 the narrow
        // one, and the two differ in what scrolls under the banner.
        for (BusinessKind kind : {BusinessKind::Gym, BusinessKind::Institute, BusinessKind::Library})
            for (const QSize size : {QSize(1400, 600), QSize(420, 700)})
                QTest::addRow("%s %d", qPrintable(BusinessKinds::category(kind)), size.width()) << kind << size;
    }
    // The first part, the wheel steps, runs in both layouts. The rest, the ground, the cover and
    // the return of the connection, is for the narrow layout, where the column passes under the
    // banner.
    void reportBannerStandsStillAsTheCardsScroll()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QSize, size);
        AppHarness app(size);
        app.signIn(kind);
        auto *report = reportOfAMonth(app, kind);
        QVERIFY(report);
        // The month is loaded while online and only then is the connection dropped, so the banner
        // comes over cards that are already full.
        QWidget *banner = report->connection()->banner();
        app.env.connectivity.set({NetworkKind::None});
        QVERIFY(app.waitFor([&] { return banner->isVisible(); }));
        app.settle();

        // What scrolls under it: the column where narrow, the days where wide
        // (the wide cards scroll only by the room kept above them).
        QAbstractScrollArea *scroll = report->daysView();
        // The area sought is the visible one that holds "Apply Filters". When wide, the only such
        // area is "reportWide", which is left out by its name, so the list of days set above stays
        // the choice.
        for (QScrollArea *area : report->findChildren<QScrollArea *>())
            if (area->isVisible() && area->widget() && area->widget()->isAncestorOf(report->applyButton())
                && area->objectName() != QLatin1String("reportWide"))
                scroll = area;
        QWidget *window = app.window();
        const QString still = wheelStepsFault(window, scroll, banner, [&] { app.settle(); });
        // The helpers return an empty text when nothing is wrong and a description otherwise,
        // which QVERIFY2 then prints.
        QVERIFY2(still.isEmpty(), qPrintable(still));
        QScrollBar *bar = scroll->verticalScrollBar();
        // One notch of a wheel moves a scroll bar by its single step times the lines set for the
        // application: a single step of 20 and 3 lines would make 60.
        const int step = bar->singleStep() * QApplication::wheelScrollLines();
        // The return also keeps the list of days out of the steps below, which need a QScrollArea
        // with a widget inside it. The list is a view, and the cast further down would give null
        // for it.
        if (scroll == report->daysView())
            return; // wide, the days pass under no banner

        // Beside the banner's box, and above it, its ground is the narrow
        // column's own (white), no band of the frame's grey across the top.
        QWidget *stack = banner->parentWidget();
        const qreal dpr = window->devicePixelRatioF();
        // Tried unscrolled, after one notch and after three, so the ground is checked both before
        // and after the cards have moved under the banner.
        for (const int n : {0, 1, 3}) {
            bar->setValue(n * step);
            app.settle();
            const auto [with, bare] = withAndBare(window, stack, [&] { app.settle(); });
            const QPoint at = stack->mapTo(window, QPoint());
            // The lower end of the banner in the window. It is worked out again at each position
            // and multiplied by the pixel ratio, since positions in the pictures are in device
            // pixels.
            const int end = banner->mapTo(window, QPoint()).y() + banner->height();
            const QString ground = groundFault(with, bare, int(at.x() * dpr), int(at.y() * dpr), int(end * dpr), 3);
            QVERIFY2(ground.isEmpty(), qPrintable(QStringLiteral("%1 steps down: %2").arg(n).arg(ground)));
        }

        // The cards' words and marks: dark ink.
        ScrolledCover cover = scrolledCoverOf(window, scroll, banner, [&] { app.settle(); },
                                              [](const QColor &ink) { return ink.lightness() < 100; });
        cover.inset = 2;
        cover.groundEdge = true;
        // Hidden whole, "Apply" (50 high) takes the filter card's bare rim under it along.
        cover.reach = 80;
        const QString fault = scrolledCoverFaults(cover);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));

        // Back online while scrolled, the pointer over the cards: the banner
        // goes and nothing under it moves.
        bar->setValue(step);
        app.settle();
        // A real user's pointer would be resting on a card when the connection returns, and what
        // lies under it must not change. So the pointer is placed before the positions are taken.
        QVERIFY(StillPlaces::pointerOver(scroll->viewport(), scroll->viewport()->rect().center()));
        StillPlaces before;
        before.take(qobject_cast<QScrollArea *>(scroll)->widget(), banner);
        // Without this, an empty list of places would also report that nothing moved. The banner
        // is left out of the list, as it is meant to go.
        QVERIFY(before.places.size() > 5);
        app.env.connectivity.set({NetworkKind::Wifi});
        QVERIFY(app.waitFor([&] { return !banner->isVisible(); }));
        app.settle();
        // The scroll value and the places are both checked, so a layout that shifts and scrolls
        // back by the same amount is noticed too.
        QCOMPARE(bar->value(), step);
        QVERIFY2(before.moved().isEmpty(), qPrintable(before.moved().join('\n')));
    }

    // Offline, at every place the page is scrolled to, the report's heading
    // band the banner reaches goes whole, its blue ground with its words,
    // or stays whole: never its ground bare under the banner; in a short
    // window the days' cards go a whole line at a time, and the filter
    // card's foot goes with "Apply Filters".
    void reportPartsUnderTheBannerGoWhole_data()
    {
        // The two flags say what can be reached by scrolling at each size. They make the test fail
        // when something is no longer reached, as well as when it is reached and drawn wrongly.
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("reportReached"); // the page scrolls the report card under it
        QTest::addColumn<bool>("footReached"); // the page scrolls "Apply Filters" under it
        for (const auto &[size, band, foot] : {std::tuple{QSize(1400, 600), true, false}, {QSize(1400, 400), true, true},
                                               {QSize(900, 500), true, false}, {QSize(420, 800), false, true}})
            QTest::addRow("%dx%d", size.width(), size.height()) << size << band << foot;
    }
    // Scrolls the page three times from top to bottom in steps of 2 and looks each time at another
    // part that the banner's lower edge crosses: the report's heading band, the days' cards, and
    // the foot of the filter card.
    void reportPartsUnderTheBannerGoWhole()
    {
        QFETCH(QSize, size);
        QFETCH(bool, reportReached);
        QFETCH(bool, footReached);
        AppHarness app(size);
        app.signIn(BusinessKind::Library);
        auto *report = reportOfAMonth(app, BusinessKind::Library);
        QVERIFY(report);
        QWidget *band = report->findChild<QWidget *>(QStringLiteral("reportHeader"));
        // reportTop() is the part shown at the top of the report. With days loaded it is the
        // heading band; after a failure or without days it is another widget, so this also shows
        // that the month is on the page.
        QVERIFY(band && report->reportTop() == band);
        QWidget *banner = report->connection()->banner();
        app.env.connectivity.set({NetworkKind::None});
        QVERIFY(app.waitFor([&] { return banner->isVisible(); }));
        app.settle();
        QWidget *window = app.window();
        QWidget *stack = banner->parentWidget();
        QScrollArea *page = nullptr;
        // The layouts have scroll areas of their own. The one wanted is visible and holds the
        // heading band, and its bar is the one moved in the loops below.
        for (QScrollArea *area : report->findChildren<QScrollArea *>())
            if (area->isVisible() && area->widget() && area->widget()->isAncestorOf(band))
                page = area;
        QVERIFY(page);
        QScrollBar *bar = page->verticalScrollBar();
        // Counts the positions at which the check was really made. A loop that skipped each of
        // them would otherwise pass without having looked at anything.
        int reached = 0;
        for (int v = 0; v <= bar->maximum(); v += 2) {
            bar->setValue(v);
            app.settle();
            const int edge = banner->mapTo(window, QPoint()).y() + banner->height();
            const int top = band->mapTo(window, QPoint()).y();
            // Only a band that the banner's edge cuts through is of interest. With the edge at
            // 120, a band from 120 on is not touched yet and one that ends at 120 is wholly behind
            // it; one from 100 to 140 is checked.
            if (top >= edge || top + band->height() <= edge)
                continue;
            ++reached;
            const QString fault = wholeOrGoneFault(window, stack, band, [&] { app.settle(); });
            QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("scrolled %1: %2").arg(v).arg(fault)));
        }
        // Compared as yes or no in both directions: where the table says the band cannot be
        // reached, reaching it is a failure too.
        QCOMPARE(reached > 0, reportReached);
        // Scrolled on, the days' cards pass under it: their lines (dark
        // ink) go whole, none cut at its edge.
        const qreal dpr = window->devicePixelRatioF();
        QWidget *days = report->daysView()->viewport();
        int passed = 0;
        for (int v = 0; v <= bar->maximum(); v += 2) {
            bar->setValue(v);
            app.settle();
            const int edge = banner->mapTo(window, QPoint()).y() + banner->height();
            const QRect view(days->mapTo(window, QPoint()), days->size());
            // The banner's edge has to lie inside the list of days. Above or below it no card is
            // being cut.
            if (edge <= view.top() || edge >= view.bottom())
                continue;
            ++passed;
            const auto [with, bare] = withAndBare(window, stack, [&] { app.settle(); });
            // The area begins at the top of the page's viewport and not at the list's, so it
            // includes the banner and whatever it covers. It is in device pixels, like the
            // pictures.
            const QRect area(QPoint(view.left(), page->viewport()->mapTo(window, QPoint()).y()) * dpr, view.bottomRight() * dpr);
            int bottom = -1;
            // Dark pixels, with a lightness under 100, count as words. Besides the fault, the call
            // gives in bottom the device row at which the cover ends, which the next steps use.
            const QString fault = coverFault(with, bare, area, [](const QColor &ink) { return ink.lightness() < 100; }, &bottom);
            QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("scrolled %1: %2").arg(v).arg(fault)));
            // Under where it ends, the card it ends in shows words again: no bare foot of a card is left.
            const QPoint in = days->mapFrom(window, QPoint(view.center().x(), int(bottom / dpr)));
            // Where the cover ends between two cards the index is not valid, and there is no card
            // whose foot could be bare.
            const QModelIndex index = report->daysView()->indexAt(in);
            if (!index.isValid())
                continue;
            // visualRect() is in the list's viewport, so it is moved by the viewport's place in
            // the window to be compared with the cover's end.
            const QRect card = report->daysView()->visualRect(index).translated(view.topLeft());
            // (Its margin under it, as white as the card holding the list, tells nothing.)
            bool words = int(bottom / dpr) <= card.top() || int(bottom / dpr) >= card.bottom() - 6;
            // Looks downwards from the end of the cover to the foot of the card and stops at the
            // first dark pixel. One is enough, since it shows that the part of the card left in
            // sight still carries words.
            for (int y = bottom; !words && y < qMin(int((card.bottom() + 1) * dpr), area.bottom()); ++y)
                for (int x = int(card.left() * dpr); !words && x < int(card.right() * dpr); ++x)
                    words = with.pixelColor(x, y).lightness() < 100;
            QVERIFY2(words, qPrintable(QStringLiteral("scrolled %1: the banner's cover ends at %2, over a card's bare foot (rows %3..%4)")
                                           .arg(v).arg(bottom).arg(card.top()).arg(card.bottom())));
        }
        // Where the page scrolls only by the room kept over the cards, the days pass under no banner.
        QCOMPARE(passed > 0, reportReached && bar->maximum() > 60);
        // Once it hides "Apply Filters", the filter card's foot goes with it:
        // no bare white rim of the card is left under it.
        QWidget *filter = report->filterCard();
        // Brings widgets from different parents into one set of coordinates, the window's, in
        // which the banner's edge is measured as well.
        const auto inWindow = [&](QWidget *w) { return QRect(w->mapTo(window, QPoint()), w->size()); };
        int footPassed = 0;
        for (int v = 0; v <= bar->maximum(); v += 2) {
            bar->setValue(v);
            app.settle();
            const int edge = banner->mapTo(window, QPoint()).y() + banner->height();
            const QRect card = inWindow(filter);
            const QRect apply = inWindow(report->applyButton());
            // Its last line reached, the rows under it down to the card's foot (its rim too).
            if (edge <= apply.top() || edge >= card.bottom() - 2)
                continue;
            ++footPassed;
            // Only the first picture of the pair is needed: the card's ground is compared with the
            // page's ground in the same picture.
            const QImage with = withAndBare(window, stack, [&] { app.settle(); }).first;
            // Down to its rim, it shows the page's ground, as beside the card.
            const int ground = int((card.left() - 6) * dpr);
            // Each pixel is compared with the one in its own row 6 to the left of the card, so no
            // fixed colour is needed. The sides of the card are left out by 14, and each row is
            // sampled at every fourth pixel.
            for (int y = int(edge * dpr); y <= int(card.bottom() * dpr) && y < with.height(); ++y)
                for (int x = int((card.left() + 14) * dpr); x <= int((card.right() - 14) * dpr); x += 4)
                    QVERIFY2(with.pixel(x, y) == with.pixel(ground, y),
                             qPrintable(QStringLiteral("scrolled %1: the banner ends at %2 over the filter card's bare foot (to %3): %4 at %5,%6")
                                            .arg(v).arg(edge).arg(card.bottom())
                                            .arg(with.pixelColor(x, y).name()).arg(x).arg(y)));
        }
        // As for the band, the count must agree with the table, so the foot is looked at where it
        // can be reached and nowhere else.
        QCOMPARE(footPassed > 0, footReached);
    }

    // The Employees list scrolled to its end, the pointer over a card: as the
    // banner comes and goes, that card stays under the pointer, and a click
    // there chooses it.
    void employeeUnderThePointerStaysAsTheBannerComesAndGoes_data()
    {
        QTest::addColumn<QSize>("size");
        for (const QSize size : {QSize(1400, 600), QSize(1400, 400)})
            QTest::addRow("%dx%d", size.width(), size.height()) << size;
    }
    // The banner could move the list in two ways, by shifting the page or by changing the list's
    // height while it stands at its end. Both would put another card under the resting pointer,
    // and a click would choose the wrong employee.
    void employeeUnderThePointerStaysAsTheBannerComesAndGoes()
    {
        QFETCH(QSize, size);
        AppHarness app(size);
        app.signIn(BusinessKind::Gym);
        QJsonArray people;
        // Twelve people are more than the list can show at these heights. Their ids run from 1 to
        // 12 in the order of the rows, so row 11 is id "12"; the last check relies on this.
        for (int i = 1; i <= 12; ++i)
            people.append(QJsonObject{{"id", i}, {"employee_id", QStringLiteral("E-%1").arg(i)},
                                      {"employee_name", QStringLiteral("Person %1").arg(i)}});
        app.server().on("POST", "/institute/get_employees1",
                        ScriptedServer::json(200, QJsonDocument(QJsonObject{{"success", true}, {"employees", people}}).toJson(QJsonDocument::Compact)));
        app.server().on("POST", "/institute/get_employee_attendance1",
                        ScriptedServer::json(200, R"({"success":true,"attendance_records":[]})"));
        auto *report = app.open<EmployeeAttendanceReportPage>("EmployeeAttendanceReportScreen", BusinessKind::Gym);
        QVERIFY(report && app.waitFor([&] { return report->employees()->rowCount() == 12; }));
        app.settle();
        // A short window's page scrolled to its foot, where the list shows.
        auto *wide = report->findChild<QScrollArea *>(QStringLiteral("reportWide"));
        QVERIFY(wide && wide->isVisible());
        wide->verticalScrollBar()->setValue(wide->verticalScrollBar()->maximum());
        app.settle();
        QListView *list = report->employeesView();
        QScrollBar *own = list->verticalScrollBar();
        // The list has to scroll by itself, or its end would be the same as its beginning and the
        // case would not arise.
        QVERIFY(own->maximum() > 0);
        own->setValue(own->maximum());
        app.settle();
        QWidget *view = list->viewport();
        // Over the last card the window shows.
        const QRect seen = (QRect(view->mapTo(app.window(), QPoint()), view->size()) & app.window()->rect())
                               .translated(-view->mapTo(app.window(), QPoint()));
        // A point 30 above the lower edge of what the window shows of the list. The rectangle was
        // cut to the window first, because in a short window part of the viewport may lie outside
        // it.
        const QPoint at(seen.center().x(), seen.bottom() - 30);
        const QModelIndex pointed = list->indexAt(at);
        QVERIFY(pointed.isValid());
        QVERIFY(StillPlaces::pointerOver(view, at));
        const QPoint place = view->mapTo(app.window(), list->visualRect(pointed).topLeft());
        QWidget *banner = report->connection()->banner();
        // Offline first, then online again. The condition reads "visible differs from online": the
        // banner must show when offline and be gone when online.
        for (const bool online : {false, true}) {
            app.env.connectivity.set({online ? NetworkKind::Wifi : NetworkKind::None});
            QVERIFY(app.waitFor([&] { return banner->isVisible() != online; }));
            app.settle();
            // Three more seconds pass, so that anything the page does a moment after the change is
            // over before the card's place is compared.
            app.advance(3000);
            app.settle();
            // Two checks: the same card is under the point, and it stands at the same pixel. The
            // first alone would miss a shift smaller than a card.
            QCOMPARE(list->indexAt(at), pointed);
            QCOMPARE(view->mapTo(app.window(), list->visualRect(pointed).topLeft()), place);
        }
        QTest::mouseClick(view, Qt::LeftButton, {}, at);
        QVERIFY(app.waitFor([&] { return !app.server().requestsTo("/institute/get_employee_attendance1").isEmpty(); }));
        // The click must ask for the card that was pointed at before the banner came and went.
        // Rows count from 0 and ids from 1, hence the 1 added.
        QCOMPARE(app.server().requestsTo("/institute/get_employee_attendance1").last().form().queryItemValue("employee_id"),
                 QString::number(pointed.row() + 1));
    }

    // Wide, the cards share a window that holds them, the page scrolling
    // not at all; a shorter one squeezes no control below its own height:
    // the page scrolls instead, down to "Apply Filters" whole.
    void wideReportKeepsItsControlsWhole_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("fits");
        // Four heights for each kind, twelve rows in all. 600 still holds the cards and 560 does
        // not, so the change to a scrolling page lies between them.
        for (BusinessKind kind : {BusinessKind::Gym, BusinessKind::Institute, BusinessKind::Library})
            for (const auto &[size, fits] : {std::pair{QSize(1400, 900), true}, {QSize(1400, 600), true},
                                              {QSize(1400, 560), false}, {QSize(1400, 400), false}})
                QTest::addRow("%s %dx%d", qPrintable(BusinessKinds::category(kind)), size.width(), size.height())
                    << kind << size << fits;
    }
    void wideReportKeepsItsControlsWhole()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QSize, size);
        QFETCH(bool, fits);
        AppHarness app(size);
        app.signIn(kind);
        app.server().on("POST", "/institute/get_employees1", ScriptedServer::json(200, kTwoEmployees));
        auto *report = app.open<EmployeeAttendanceReportPage>("EmployeeAttendanceReportScreen", kind);
        QVERIFY(report && app.waitFor([&] { return report->employees()->rowCount() == 2; }));
        app.settle();
        QVERIFY(report->isWide());
        auto *wide = report->findChild<QScrollArea *>(QStringLiteral("reportWide"));
        QVERIFY(wide && wide->isVisible());
        QScrollBar *bar = wide->verticalScrollBar();
        // A bar whose maximum is 0 has nothing to scroll. The comparison works both ways: a short
        // window must scroll, and one that holds the cards must not.
        QCOMPARE(bar->maximum() == 0, fits);
        SectionCard *filter = report->filterCard();
        // The height the card needs. A layout with wrapping text depends on its width, so
        // heightForWidth() is asked where it applies, and the minimum size hint otherwise.
        const int own = filter->hasHeightForWidth() ? filter->heightForWidth(filter->width()) : filter->minimumSizeHint().height();
        QVERIFY2(filter->height() >= own, qPrintable(QStringLiteral("the filter card is %1 high of its %2").arg(filter->height()).arg(own)));
        // The card can be high enough while a control inside it is squeezed, so the two boxes and
        // the button are measured one by one against their own size hints.
        for (QWidget *w : std::initializer_list<QWidget *>{report->monthBox(), report->yearBox(), report->applyButton()})
            QVERIFY2(w->height() >= w->sizeHint().height(),
                     qPrintable(QStringLiteral("%1 is %2 high of its %3").arg(w->objectName()).arg(w->height()).arg(w->sizeHint().height())));
        // Scrolled to its foot, "Apply Filters" shows whole; held, the report card too.
        bar->setValue(bar->maximum());
        app.settle();
        const QRect shown(wide->viewport()->mapTo(app.window(), QPoint()), wide->viewport()->size());
        const auto inWindow = [&](QWidget *w) { return QRect(w->mapTo(app.window(), QPoint()), w->size()); };
        // contains() needs the whole rectangle, so a button cut by a single row at the viewport's
        // edge fails.
        QVERIFY(shown.contains(inWindow(report->applyButton())));
        if (fits)
            QVERIFY(shown.contains(inWindow(report->reportCard())));
    }

    // Narrow, "Apply Filters" answered with no days leaves the page where
    // the user has it: nothing new to bring into sight.
    void narrowApplyWithNoDaysScrollsNothing_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("420") << QSize(420, 800);
        QTest::newRow("360") << QSize(360, 800);
    }
    // An answer with days may bring the report into view in the narrow layout, but one without
    // days has nothing to show. The test presses "Apply Filters" from two positions and expects
    // the scroll bar to stay at each.
    void narrowApplyWithNoDaysScrollsNothing()
    {
        QFETCH(QSize, size);
        AppHarness app(size);
        app.signIn(BusinessKind::Gym);
        app.server().on("POST", "/institute/get_employees1", ScriptedServer::json(200, kTwoEmployees));
        app.server().on("POST", "/institute/get_employee_attendance1",
                        ScriptedServer::json(200, R"({"success":true,"attendance_records":[],"selected_employee":{"employee_name":"Asha Rao"}})"));
        auto *report = app.open<EmployeeAttendanceReportPage>("EmployeeAttendanceReportScreen", BusinessKind::Gym);
        QVERIFY(report && app.waitFor([&] { return report->employees()->rowCount() == 2; }));
        report->chooseEmployee(0);
        // The first answer, from choosing the employee, has to be in before the bar is set, or its
        // effect could be taken for that of the button.
        QVERIFY(app.waitFor([&] { return report->reportPromptTitle()->text() == QLatin1String("No attendance records found"); }));
        app.settle();
        QVERIFY(!report->isWide());
        QScrollArea *column = nullptr;
        for (QScrollArea *area : report->findChildren<QScrollArea *>())
            if (area->isVisible() && area->widget() && area->widget()->isAncestorOf(report->applyButton()))
                column = area;
        QVERIFY(column);
        QScrollBar *bar = column->verticalScrollBar();
        // The page must be able to scroll, as a bar with no range would stay where it is whatever
        // the page did.
        QVERIFY(bar->maximum() > 0);
        for (const int at : {0, qMin(40, bar->maximum())}) {
            bar->setValue(at);
            app.settle();
            // The text is the same before and after, so it cannot show that the second answer
            // came. The number of requests, taken before the press, is what the wait goes by.
            const int asked = app.server().requestsTo("/institute/get_employee_attendance1").size();
            app.click(report->applyButton());
            QVERIFY(app.waitFor([&] { return app.server().requestsTo("/institute/get_employee_attendance1").size() > asked; }));
            app.settle();
            QCOMPARE(report->reportPromptTitle()->text(), QStringLiteral("No attendance records found"));
            QCOMPARE(bar->value(), at);
        }
    }

    // Opened offline, the report asks nothing and says so; its employees
    // load when the connection returns; a choice made offline loads nothing.
    void reportFollowsConnection()
    {
        // Goes through the connection's changes in order: opened offline, back online, offline
        // again with a choice made, and online once more. The requests are counted along the way,
        // since the page must ask for nothing while offline.
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Gym);
        app.server().on("POST", "/institute/get_employees1", ScriptedServer::json(200, kTwoEmployees));
        app.server().on("POST", "/institute/get_employee_attendance1",
                        ScriptedServer::json(200, R"({"success":true,"attendance_records":[{"date":"2026-03-02","status":"present"}],
                                                      "selected_employee":{"employee_name":"Asha Rao"}})"));
        // Set before the page is opened, so that the page meets no connection at its very first
        // load.
        app.env.connectivity.set({NetworkKind::None});
        auto *report = app.open<EmployeeAttendanceReportPage>("EmployeeAttendanceReportScreen", BusinessKind::Gym);
        // No request is made, yet the loading view must go, or the user would wait for something
        // that is not coming.
        QVERIFY(app.waitFor([&] { return report->loadingView()->isHidden(); }));
        QVERIFY(app.server().requestsTo("/institute/get_employees1").isEmpty());
        VERIFY_SEEN(report->connection()->banner());
        VERIFY_SEEN(report->employeesFailure());
        app.env.connectivity.set({NetworkKind::Wifi});
        // Neither Retry nor another press is used here: the employees load because the connection
        // has come back.
        QVERIFY(app.waitFor([&] { return report->employees()->rowCount() == 2; }));
        VERIFY_SNACK_SEEN(app, "Internet connection restored!");
        QWidget *banner = report->connection()->banner();
        app.settle();
        // What floats over the cards: the banner on its ground. What holds
        // the room kept at the cards' top scrolls by it.
        QWidget *floating = banner->parentWidget();
        StillPlaces before;
        before.take(floating->parentWidget(), floating);
        // The parameter is auto, so the compiler does not know the type of first in advance; the
        // word "template" is needed before findChild<QWidget *>. The widgets holding "keptTopRoom"
        // are taken out because their place is meant to change.
        before.places.removeIf([&](const auto &place) { return place.first->template findChild<QWidget *>("keptTopRoom") != nullptr; });
        // Guards the comparison below against a list that has become empty.
        QVERIFY(before.places.size() > 5);
        app.env.connectivity.set({NetworkKind::None});
        app.settle();
        // The banner comes over the cards' top: nothing under the pointer moves or is covered.
        VERIFY_SEEN(banner);
        QVERIFY2(before.moved().isEmpty(), qPrintable(before.moved().join('\n')));
        QVERIFY2(StillPlaces::covered(report, banner).isEmpty(), qPrintable(StillPlaces::covered(report, banner).join(", ")));
        report->chooseEmployee(0);
        app.settle();
        QVERIFY(app.server().requestsTo("/institute/get_employee_attendance1").isEmpty());
        // The choice itself is kept while offline, only its days are not loaded. "Apply Filters"
        // then loads them once there is a connection.
        QCOMPARE(report->chosenId(), QString("4")); // the card shows chosen all the same
        app.env.connectivity.set({NetworkKind::Ethernet});
        app.settle();
        app.click(report->applyButton());
        QVERIFY(app.waitFor([&] { return report->days()->rowCount() == 1; }));
    }

    // The form's date through its own picker: it offers 1 January 2000 to
    // 1 January 2100 and opens on today whatever day is chosen; Cancel
    // changes nothing and asks for nothing; a pick shows at once in the
    // field and the day's statuses are asked for it.
    void datePickerOfTheForm()
    {
        // Uses the picker as a user does, through its button, calendar and dialog buttons, where
        // other tests set the date directly with pickDate(). Each opening is checked for the day
        // it starts on, and each closing for what it did to the page and to the requests.
        AppHarness app({1280, 820});
        auto *page = openOverTwo(app, BusinessKind::Institute);
        QVERIFY(page);
        tapCard(page->grid(), 0);
        // Gives the requests made so far at each call, so the same helper serves for the count
        // before and after a step.
        const auto statusAsks = [&] { return app.server().requestsTo("/institute/check_attendance_status1"); };
        const qsizetype asked = statusAsks().size();
        // Opens the picker and returns its calendar, or null when there is none, which each caller
        // checks with QVERIFY. The calendar is found by its name within the dialog that belongs to
        // the date field.
        auto open = [&]() -> QCalendarWidget * {
            app.click(page->dateField()->findChild<QToolButton *>());
            QDialog *picker = nullptr;
            app.waitFor([&] { return (picker = page->dateField()->findChild<QDialog *>()) && picker->isVisible(); });
            return picker ? picker->findChild<QCalendarWidget *>("pickerCalendar") : nullptr;
        };
        // The buttons are reached from the calendar's parent by their standard role, so the test
        // does not depend on their words.
        auto press = [&](QCalendarWidget *calendar, QDialogButtonBox::StandardButton which) {
            app.click(calendar->parentWidget()->findChild<QDialogButtonBox *>()->button(which));
            app.settle();
        };
        QCalendarWidget *calendar = open();
        QVERIFY(calendar);
        QCOMPARE(calendar->minimumDate(), QDate(2000, 1, 1));
        QCOMPARE(calendar->maximumDate(), QDate(2100, 1, 1));
        QCOMPARE(calendar->selectedDate(), todayHere());
        calendar->setSelectedDate(QDate(2031, 7, 9)); // a future day too
        press(calendar, QDialogButtonBox::Cancel);
        QCOMPARE(page->selectedDate(), todayHere());
        QCOMPARE(page->dateField()->value(), todayHere().toString(Qt::ISODate));
        // Together with the two checks above it, this shows that Cancel left three things alone:
        // the page's date, the field's text and the number of requests.
        QCOMPARE(statusAsks().size(), asked);
        calendar = open();
        QVERIFY(calendar);
        calendar->setSelectedDate(QDate(2024, 3, 7));
        press(calendar, QDialogButtonBox::Ok);
        QCOMPARE(page->dateField()->value(), QString("2024-03-07"));
        // Exactly one more request than before: the cancelled opening added none, and the pick
        // asks once.
        QVERIFY(app.waitFor([&] { return statusAsks().size() == asked + 1; }));
        QCOMPARE(statusAsks().last().form().queryItemValue("date"), QString("2024-03-07"));
        // The next opening starts on today again, not on the day chosen.
        calendar = open();
        QVERIFY(calendar);
        QCOMPARE(calendar->selectedDate(), todayHere());
        press(calendar, QDialogButtonBox::Cancel);
        QCOMPARE(page->selectedDate(), QDate(2024, 3, 7));
    }

    // A day's statuses that come after the date changed are not shown under
    // the new date; meanwhile nothing of the old day is offered.
    void staleDayDropped()
    {
        // Makes the answers arrive in the wrong order. The old day is asked for and held, the date
        // goes back to today, and only then is the old answer released. It says present and
        // checked in while today says absent, so if it were applied the badge would change.
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Gym);
        app.server().on("POST", "/institute/get_employees1", ScriptedServer::json(200, kTwoEmployees));
        const QDate old = todayHere().addDays(-3);
        // The handler answers by the date in the request and holds only the old day's reply. This
        // lets today's reply, asked for later, overtake it.
        app.server().on("POST", "/institute/check_attendance_status1", [old](const ScriptedServer::Request &r) {
            const bool first = r.form().queryItemValue("date") == old.toString(Qt::ISODate);
            ScriptedServer::Reply reply = ScriptedServer::json(
                200, first ? R"({"success":true,"attendance_status":{"4":{"status":"present","has_checked_in":true}}})"
                           : R"({"success":true,"attendance_status":{"4":{"status":"absent"}}})");
            reply.held = first;
            return reply;
        });
        auto *page = app.open<EmployeeAttendancePage>("EmployeeAttendance", BusinessKind::Gym);
        QVERIFY(app.waitFor([&] { return !page->isLoading() && page->grid()->badgeText(0) == "Absent"; }));
        tapCard(page->grid(), 0);
        QVERIFY(page->dateField()->pickDate(old));
        // The first request came from opening the page, the second is for the old day. Waiting for
        // it makes sure that the late answer is really under way.
        QVERIFY(app.waitFor([&] { return app.server().requestsTo("/institute/check_attendance_status1").size() == 2; }));
        // Empty is not the same as "Not Marked": it says that the day's statuses have not come,
        // and the disabled button keeps a mark from being made on that uncertain ground.
        QCOMPARE(page->grid()->badgeText(0), QString()); // the day is not known yet
        QVERIFY(!page->checkInButton()->isEnabled());
        QVERIFY(page->dateField()->pickDate(todayHere()));
        QVERIFY(app.waitFor([&] { return page->grid()->badgeText(0) == "Absent"; }));
        // The old answer comes only now, with today already on the page. After settling, the badge
        // must still be today's "Absent" and not "Checked In".
        QVERIFY(app.server().release("/institute/check_attendance_status1"));
        app.settle();
        QCOMPARE(page->grid()->badgeText(0), QString("Absent"));
        QVERIFY(page->checkInButton()->isVisible());
    }

    // The bars: the day's icon and title together in the middle; the
    // report's product logo 40 high before its title, which stays on one
    // line and elides at a narrow window; the chosen status's dot in blue;
    // no employees: a warning in a grey circle.
    void barsAndMarks()
    {
        // Checks drawn details: places in the header, colours of single pixels, and a title that
        // has to shorten itself. Three pages are opened in turn, as each has its own bar or view.
        AppHarness app({1280, 820});
        auto *page = openOverTwo(app, BusinessKind::Gym);
        QVERIFY(page);
        PageHeader *bar = page->frame()->header();
        auto *icon = bar->findChild<QWidget *>("headerIcon");
        QVERIFY(icon);
        QLabel *title = bar->titleLabel();
        // Icon and title may have different parents, so both are mapped to the bar before their
        // edges are compared.
        const QRect iconAt(icon->mapTo(bar, QPoint()), icon->size());
        const QRect titleAt(title->mapTo(bar, QPoint()), title->size());
        QVERIFY(iconAt.right() < titleAt.left() && titleAt.left() - iconAt.right() <= 12);
        // The icon's left edge and the title's right edge are taken as the ends of one group,
        // whose middle must lie within 4 of the bar's. In a bar 1280 wide, a group from 500 to 780
        // has its middle at 640.
        QVERIFY(qAbs((iconAt.left() + titleAt.right()) / 2 - bar->width() / 2) <= 4);
        QCOMPARE(title->text(), QString("Employee Attendance"));

        tapCard(page->grid(), 0);
        // Asks the style where the dot of a radio button lies and reads the pixel at its centre
        // from a picture of the button. initFrom() does not say whether the button is checked, so
        // that state is added by hand.
        const auto dotOf = [](QRadioButton *option) {
            QStyleOptionButton o;
            o.initFrom(option);
            o.state |= option->isChecked() ? QStyle::State_On : QStyle::State_Off;
            const QRect dot = option->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &o, option);
            return option->grab().toImage().pixelColor(dot.center());
        };
        QVERIFY(page->statusOption("present")->isChecked());
        const QColor chosen = dotOf(page->statusOption("present"));
        const QColor blue(0x34, 0x98, 0xDB);
        // The differences of the three colour parts are added up and must stay under 30, which
        // leaves room for small changes from drawing. The unchosen option's centre must be exactly
        // white.
        QVERIFY2(qAbs(chosen.red() - blue.red()) + qAbs(chosen.green() - blue.green()) + qAbs(chosen.blue() - blue.blue()) < 30,
                 qPrintable(chosen.name()));
        QCOMPARE(dotOf(page->statusOption("absent")), QColor(Qt::white));

        auto *report = app.open<EmployeeAttendanceReportPage>("EmployeeAttendanceReportScreen", BusinessKind::Gym);
        QVERIFY(app.waitFor([&] { return report->loadingView()->isHidden(); }));
        PageHeader *reportBar = report->frame()->header();
        QVERIFY(!reportBar->findChild<QWidget *>("headerIcon")); // the logo in the business icon's place
        auto *logo = reportBar->findChild<SiteKit::LogoTile *>("reportLogo");
        QVERIFY(logo);
        QCOMPARE(logo->height(), 40);
        QCOMPARE(logo->content(), SiteKit::LogoTile::Content::Logo);
        VERIFY_SEEN(logo);
        QCOMPARE(reportBar->titleLabel()->text(), QString("Employee Attendance Report"));
        // 420 is too narrow for the logo and the whole title. The title must then end in an
        // ellipsis on one line and offer its full words as a tool tip.
        app.resize({420, 820});
        app.settle();
        QLabel *heading = reportBar->titleLabel();
        QVERIFY(!heading->wordWrap());
        QVERIFY2(heading->text().endsWith(QChar(0x2026)), qPrintable(heading->text()));
        QCOMPARE(heading->toolTip(), QString("Employee Attendance Report"));
        QVERIFY(heading->fontMetrics().horizontalAdvance(heading->text()) <= heading->width());
        // Less than two line spacings high means that the label has stayed at one line.
        QVERIFY(heading->height() < 2 * heading->fontMetrics().lineSpacing());
        VERIFY_SEEN(heading);
        app.resize({1280, 820});
        app.settle();
        // Wide again, the title must be whole once more and its tool tip gone, so the shortening
        // is worked out from the full title and not from the text already cut.
        QCOMPARE(heading->text(), QString("Employee Attendance Report"));
        QCOMPARE(heading->toolTip(), QString());

        app.server().on("POST", "/institute/get_employees1", ScriptedServer::json(200, R"({"success":true,"employees":[]})"));
        auto *empty = app.open<EmployeeAttendancePage>("EmployeeAttendance", BusinessKind::Gym);
        QVERIFY(app.waitFor([&] { return !empty->isLoading(); }));
        auto *disc = empty->noEmployees()->findChild<QWidget *>("noEmployeesIcon");
        QVERIFY(disc);
        VERIFY_SEEN(disc);
        QCOMPARE(disc->size(), QSize(96, 96));
        const QImage drawn = disc->grab().toImage();
        // The disc is 96 wide with its centre at 48,48. The point 48,3 is 45 from the centre and
        // so inside the radius of 48; the point 3,3 is about 64 away and so outside. This tells a
        // circle from a filled square.
        QCOMPARE(drawn.pixelColor(48, 3), QColor(0xE0, 0xE0, 0xE0)); // the circle's edge, light grey on the page
        QVERIFY(drawn.pixelColor(3, 3) != QColor(0xE0, 0xE0, 0xE0)); // outside it, at a corner
        int ink = 0; // the grey warning inside it
        // Each comparison adds 1 or 0, so ink counts the pixels of exactly this grey. Blended
        // pixels at the edges do not count, which is why a lower limit is used and not an exact
        // number.
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                ink += drawn.pixelColor(x, y) == QColor(0x9E, 0x9E, 0x9E);
        QVERIFY2(ink > 300, qPrintable(QString::number(ink)));
    }

    // A date picked with the form open whose day cannot be read: the form
    // says so with Retry (not the page under it), and Retry brings the day.
    void failedDayShownInTheForm()
    {
        // Makes only the picked day fail: the page has loaded normally, and the silent reply is
        // set afterwards.
        AppHarness app({1280, 820});
        auto *page = openOverTwo(app, BusinessKind::Library);
        QVERIFY(page);
        tapCard(page->grid(), 0);
        ScriptedServer::Reply silent = ScriptedServer::json(200, R"({"success":true,"attendance_status":{}})");
        // This reply is held and not released, so the page's own time limit has to end the
        // request. That is what gives the "timed out" message.
        silent.held = true;
        app.server().on("POST", "/institute/check_attendance_status1", silent);
        QVERIFY(page->dateField()->pickDate(todayHere().addDays(-1)));
        QVERIFY(app.waitFor([&] { return page->formDayState()->retryButton()->isVisible(); }));
        // The day is unknown after the failure, so no mark may be made until Retry has brought its
        // statuses.
        QVERIFY(!page->checkInButton()->isEnabled());
        QVERIFY(page->formDayState()->text().contains("timed out", Qt::CaseInsensitive));
        VERIFY_SEEN(page->formDayState()->retryButton());
        VERIFY_SEEN(page->formDayState()->findChild<QLabel *>());
        // The new answer is scripted before Retry is pressed, as the press sends its request at
        // once. "Leave" is a status the page did not show before, so the badge proves that this
        // answer was used.
        app.server().on("POST", "/institute/check_attendance_status1",
                        ScriptedServer::json(200, R"({"success":true,"attendance_status":{"4":{"status":"leave"}}})"));
        app.click(page->formDayState()->retryButton());
        QVERIFY(app.waitFor([&] { return page->grid()->badgeText(0) == "Leave"; }));
        QVERIFY(page->checkInButton()->isEnabled());
        QVERIFY(page->formDayState()->retryButton()->isHidden());
    }

    // The progress card shows its longest text whole, wide and narrow.
    void progressTextWhole_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("1280") << 1280;
        QTest::newRow("500") << 500;
    }
    // Holds the list's reply so that the progress card stays in view long enough to be measured,
    // then releases it and expects the card to go.
    void progressTextWhole()
    {
        QFETCH(int, width);
        AppHarness app({width, 820});
        ScriptedServer::Reply held = ScriptedServer::json(200, R"({"success":true,"employees":[]})");
        held.held = true;
        // Scripted before the page is opened by openOverTwo, which sets other paths and leaves
        // this one as it is.
        app.server().on("POST", "/institute/get_checked_in_employees1", held);
        auto *page = openOverTwo(app, BusinessKind::Gym);
        QVERIFY(page);
        app.click(page->viewCheckedInButton());
        QVERIFY(app.waitFor([&] { return app.server().requestsTo("/institute/get_checked_in_employees1").size() == 1; }));
        QVERIFY(page->progressLayer()->isVisible());
        QLabel *text = page->progressText();
        QCOMPARE(text->text(), QString("Loading checked-in employees..."));
        VERIFY_SEEN(text);
        // The space the words need in the label's own font. A label narrower than this would cut
        // them, even though text() still gave them whole.
        const QRect need = text->fontMetrics().boundingRect(text->text());
        QVERIFY2(text->width() >= need.width() && text->height() >= text->fontMetrics().height(),
                 qPrintable(QString("%1x%2 for %3x%4").arg(text->width()).arg(text->height()).arg(need.width()).arg(need.height())));
        QVERIFY(app.server().release("/institute/get_checked_in_employees1"));
        QVERIFY(app.waitFor([&] { return !page->progressLayer()->isVisible(); }));
    }

    // While a check-in runs, the progress card says so under the open form,
    // whose close stays usable, and no second press sends anything.
    void submitOffWhileItRuns()
    {
        // Holds the check-in's reply and looks at the page while it is under way: what is shown,
        // what is switched off, what still works, and that a second press sends nothing.
        AppHarness app({1280, 820});
        ScriptedServer::Reply held = ScriptedServer::json(200, R"({"success":true,"message":"Checked in."})");
        held.held = true;
        app.server().on("POST", "/institute/employee_check_in1", held);
        auto *page = openOverTwo(app, BusinessKind::Gym);
        QVERIFY(page);
        // Card 1 is the employee whose id came as the text "9", which is what the request must
        // carry further down.
        tapCard(page->grid(), 1);
        app.click(page->checkInButton());
        QVERIFY(app.waitFor([&] { return app.server().requestsTo("/institute/employee_check_in1").size() == 1; }));
        QVERIFY(page->progressLayer()->isVisible());
        QCOMPARE(page->progressText()->text(), QString("Marking attendance..."));
        // The card and the form share a parent: later children lie above.
        QWidget *card = page->progressText()->parentWidget();
        const QObjectList stack = card->parentWidget()->children();
        // An order among children tells which lies on top only if both are children of the same
        // widget, so this is checked first.
        QVERIFY(stack.contains(page->formLayer()));
        QVERIFY(stack.indexOf(card) < stack.indexOf(page->formLayer()));
        QVERIFY(!AppHarness::unseen(page->progressText()).isEmpty()); // the form hides it
        QVERIFY(!page->checkInButton()->isEnabled());
        QVERIFY(!page->viewCheckedInButton()->isEnabled());
        // The press is tried although the button is disabled, and the count must stay at 1 after
        // settling. A second check-in would otherwise go out for an impatient double press.
        app.click(page->checkInButton());
        app.settle();
        QCOMPARE(app.server().requestsTo("/institute/employee_check_in1").size(), 1);
        QVERIFY(app.click(page->formClose()));
        QVERIFY(!page->formLayer()->isVisible());
        // With the form closed, the same progress text that was covered before must now be in
        // sight, as the request is still running.
        VERIFY_SEEN(page->progressText());
        const auto sent = app.server().requestsTo("/institute/employee_check_in1").first().form();
        QCOMPARE(sent.queryItemValue("employee_id"), QString("9"));
        QCOMPARE(sent.queryItemValue("status"), QString("present"));
        QVERIFY(app.server().release("/institute/employee_check_in1"));
        QVERIFY(app.waitFor([&] { return !page->progressLayer()->isVisible(); }));
        // The message shown is the one from the server's reply, which this test wrote itself.
        VERIFY_SNACK_SEEN(app, "Checked in.");
    }

    // The report: an answer for an employee no longer chosen is dropped; a
    // failed load shows its error, not an empty month; wide from 768.
    void reportChoicesAndFailures()
    {
        // Three parts on one page: a late answer for an employee no longer chosen, a failed load
        // followed by Retry, and the width at which the layout changes.
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Library);
        app.server().on("POST", "/institute/get_employees1", ScriptedServer::json(200, kTwoEmployees));
        // Only the reply for id 4 is held. Its one day against the two days of the other employee
        // makes it plain from the row count whose days are shown.
        app.server().on("POST", "/institute/get_employee_attendance1", [](const ScriptedServer::Request &r) {
            const bool asha = r.form().queryItemValue("employee_id") == "4";
            ScriptedServer::Reply reply = ScriptedServer::json(
                200, asha ? R"({"success":true,"attendance_records":[{"date":"2026-03-02","status":"present",
                               "check_in_time":"09:00:00","check_out_time":"17:30:00"}],"selected_employee":{"employee_name":"Asha Rao"}})"
                          : R"({"success":true,"attendance_records":[{"date":"2026-03-03","status":"absent"},
                               {"date":"2026-03-04","status":"leave"}],"selected_employee":{"employee_name":"Vikram"}})");
            reply.held = asha;
            return reply;
        });
        auto *report = app.open<EmployeeAttendanceReportPage>("EmployeeAttendanceReportScreen", BusinessKind::Library);
        QVERIFY(app.waitFor([&] { return report->employees()->rowCount() == 2 && report->loadingView()->isHidden(); }));
        QVERIFY(report->isWide());
        QCOMPARE(report->monthBox()->count(), 12);
        QCOMPARE(report->monthBox()->itemText(0), QString("January"));
        // The item shows a month's name and carries its number as two digits, so index 2 is March
        // and sends "03".
        QCOMPARE(report->monthBox()->itemData(2).toString(), QString("03"));
        QCOMPARE(report->yearBox()->count(), 6);
        report->monthBox()->setCurrentIndex(2);
        // The year is found by its data and not by its place in the box, so the test does not
        // depend on the order of the years.
        report->yearBox()->setCurrentIndex(report->yearBox()->findData(QString::number(todayHere().year())));
        report->chooseEmployee(0);
        QVERIFY(app.waitFor([&] { return app.server().requestsTo("/institute/get_employee_attendance1").size() == 1; }));
        const auto sent = app.server().requestsTo("/institute/get_employee_attendance1").first().form();
        QCOMPARE(sent.queryItemValue("month"), QString("03"));
        QCOMPARE(sent.queryItemValue("employee_id"), QString("4"));
        // The second employee is chosen while the first one's answer is still held. The two rows
        // that come are the second one's.
        report->chooseEmployee(1);
        QVERIFY(app.waitFor([&] { return report->days()->rowCount() == 2; }));
        QVERIFY(app.server().release("/institute/get_employee_attendance1"));
        app.settle();
        QCOMPARE(report->days()->rowCount(), 2); // Asha's late answer changed nothing
        QVERIFY(report->reportHeading()->text().startsWith("Vikram's Attendance - March"));

        app.server().on("POST", "/institute/get_employee_attendance1", ScriptedServer::json(500, R"({"success":false})"));
        app.click(report->applyButton());
        // The object name of reportTop() tells which view stands at the top of the report:
        // "reportFailed" after an error, "reportPrompt" when there are no days to list.
        QVERIFY(app.waitFor([&] { return report->reportTop()->objectName() == "reportFailed"; }));
        VERIFY_SEEN(report->reportRetry());
        QVERIFY(report->daysView()->isHidden());
        // The prompt may keep an old text while hidden, so the check accepts either a hidden
        // prompt or other words. What it rules out is a failure shown as a month without records.
        QVERIFY(report->reportPromptTitle()->isHidden() || report->reportPromptTitle()->text() != "No attendance records found");

        app.server().on("POST", "/institute/get_employee_attendance1",
                        ScriptedServer::json(200, R"({"success":true,"attendance_records":[],"selected_employee":{"employee_name":"Vikram"}})"));
        app.click(report->reportRetry());
        QVERIFY(app.waitFor([&] { return report->reportTop()->objectName() == "reportPrompt"; }));
        QCOMPARE(report->reportPromptTitle()->text(), QString("No attendance records found"));

        // 767 and 768 are the two sides of the step between the layouts. In the narrow one the
        // list of days is at most 300 high, since it shares one column with the other cards.
        app.resize({767, 820});
        app.settle();
        QVERIFY(!report->isWide());
        QCOMPARE(report->daysView()->maximumHeight(), 300);
        app.resize({768, 820});
        app.settle();
        QVERIFY(report->isWide());
    }

    // A month of days scrolled to its end, then another employee tapped:
    // the new days show from their first.
    void anotherEmployeesDaysFromTheirFirst()
    {
        // Both employees get the same 31 days, so the second load changes neither the number of
        // rows nor their content. A view that kept its scroll position would then stay at the end,
        // which is the case looked for.
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Gym);
        app.server().on("POST", "/institute/get_employees1", ScriptedServer::json(200, kTwoEmployees));
        app.server().on("POST", "/institute/get_employee_attendance1", [](const ScriptedServer::Request &) {
            QJsonArray days;
            for (int d = 1; d <= 31; ++d)
                days.append(QJsonObject{{"date", QString("2026-03-%1").arg(d, 2, 10, QLatin1Char('0'))}, {"status", "present"},
                                        {"check_in_time", "09:00:00"}, {"check_out_time", "17:00:00"}});
            return ScriptedServer::json(200, QJsonDocument(QJsonObject{{"success", true}, {"attendance_records", days},
                                                                       {"selected_employee", QJsonObject{{"employee_name", "Asha Rao"}}}})
                                                 .toJson());
        });
        auto *report = app.open<EmployeeAttendanceReportPage>("EmployeeAttendanceReportScreen", BusinessKind::Gym);
        QVERIFY(app.waitFor([&] { return report->employees()->rowCount() == 2 && report->loadingView()->isHidden(); }));
        QListView *people = report->employeesView();
        // A real click on the row in the list, so the way from the tap to the request is covered,
        // where other tests call chooseEmployee().
        const auto tap = [&](int row) {
            QTest::mouseClick(people->viewport(), Qt::LeftButton, {}, people->visualRect(people->model()->index(row, 0)).center());
        };
        tap(0);
        QVERIFY(app.waitFor([&] { return report->days()->rowCount() == 31 && report->daysView()->isVisible(); }));
        QScrollBar *bar = report->daysView()->verticalScrollBar();
        // The days have to be more than the list can show, as otherwise the bar is at 0 from the
        // start and the last check says nothing.
        QVERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        const int asked = app.server().requestsTo("/institute/get_employee_attendance1").size();
        tap(1);
        // The row count is 31 before and after, so the wait goes by the number of requests. The
        // bar is read only after settling, when the new days are in.
        QVERIFY(app.waitFor([&] { return app.server().requestsTo("/institute/get_employee_attendance1").size() == asked + 1; }));
        app.settle();
        QCOMPARE(report->days()->rowCount(), 31);
        QCOMPARE(bar->value(), 0);
    }
};

// The three classes have Q_OBJECT and are defined in this source file, so the output of moc has to
// be included at its end, after their definitions. Without that include their meta-objects would
// be missing when linking.
TESSA_TEST_MAIN(EmployeeAttendanceRulesTest)
TESSA_TEST_MAIN(EmployeeAttendanceOnStandIn)
TESSA_TEST_MAIN(EmployeeAttendanceOnScriptedServer)
#include "test_employee_attendance.moc"
