// A second press never erases what a day holds, on every attendance screen
// (employees of the gym, the institute and the library, the hotel's staff,
// gym and library members, the institute's students), over the real
// screens and the stand-in: where the screen knows the day's times or saved
// marks, it asks first and names them, and "Keep" leaves them as stored;
// where it could not know (they were stored elsewhere after it read the
// day), the stand-in keeps them and the screen says why.
#include "test_main.h"
#include "app_harness.h"
#include "attendance_world.h"

#include "screens/attendance/attendance_card_pages.h"
#include "screens/attendance/employee_attendance_page.h"
#include "screens/attendance/student_marking_page.h"
#include "store/record_kinds.h"
#include "store/record_shapes.h"
#include "store/record_store.h"
#include "ui/lists/list_states.h"
#include "ui/snack_bar.h"

#include <QLabel>
#include <QPushButton>
#include <functional>

namespace {

namespace Kinds = tessa::backend::RecordKinds;

// One attendance screen: who it marks, where the stand-in keeps the day,
// what a finished day holds there and how a person presses over it.
struct FinishedDayScreen
{
    BusinessKind kind = BusinessKind::Gym;
    QString peopleKind, personData; // the record kind and its name key
    QString markKind, personKey;
    QJsonObject held;               // what the day holds
    QString asked;                  // what the question names of it ("%date": the day's)
    QString kept;                   // what the screen says when the stand-in kept it
    QString changedKey, changedFrom; // what a replacement changes
    // Opens the screen at the person (loaded); none when it did not open.
    std::function<QWidget *(AppHarness &, qint64 person)> open;
    // Presses what would replace the day.
    std::function<void(AppHarness &, QWidget *page, qint64 person)> press;
};

QJsonObject fdStored(AppHarness &app, const FinishedDayScreen &s, qint64 person)
{
    return AttendanceWorld::storedMarks(app, s.kind, s.markKind, s.personKey, person).value(AttendanceWorld::today().toString(Qt::ISODate));
}

void fdStore(AppHarness &app, const FinishedDayScreen &s, qint64 person)
{
    QJsonObject data = s.held;
    data.insert(s.personKey, person);
    data.insert("date", AttendanceWorld::today().toString(Qt::ISODate));
    QVERIFY(app.standIn().backend->records().insert(AttendanceWorld::accountOf(app, s.kind), s.markKind, data));
}

QJsonObject fdFinished()
{
    return {{"status", "present"}, {"check_in_time", "21:50:23"}, {"check_out_time", "21:50:38"}, {"notes", ""}};
}

FinishedDayScreen fdEmployees(BusinessKind kind)
{
    FinishedDayScreen s;
    s.kind = kind;
    s.peopleKind = tessa::backend::RecordShapes::employee().kind;
    s.personData = "employee_name";
    s.markKind = Kinds::employeeAttendance;
    s.personKey = "employee_id";
    s.held = fdFinished();
    s.asked = "Kiran checked in at 9:50:23 PM and out at 9:50:38 PM on";
    s.kept = "check-in 21:50:23, check-out 21:50:38; nothing was replaced.";
    s.changedKey = "check_in_time";
    s.changedFrom = "21:50:23";
    s.open = [kind](AppHarness &app, qint64) -> QWidget * {
        auto *page = app.open<EmployeeAttendancePage>("EmployeeAttendance", kind);
        if (!page || !app.waitFor([&] { return !page->isLoading() && page->grid()->count() == 1; }))
            return nullptr;
        const QPoint at = page->grid()->cardRect(0).center().toPoint();
        QTest::mousePress(page->grid(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(page->grid(), Qt::LeftButton, {}, at);
        return page->formLayer()->isVisible() ? page : nullptr;
    };
    s.press = [](AppHarness &app, QWidget *w, qint64) {
        auto *page = static_cast<EmployeeAttendancePage *>(w);
        QVERIFY(app.waitFor([&] { return page->checkInButton()->isVisible() && page->checkInButton()->isEnabled(); }));
        app.click(page->checkInButton());
    };
    return s;
}

FinishedDayScreen fdRollCall(BusinessKind kind, QString screen, QString peopleKind, QString nameKey, QString markKind,
                             QString personKey)
{
    FinishedDayScreen s;
    s.kind = kind;
    s.peopleKind = peopleKind;
    s.personData = nameKey;
    s.markKind = markKind;
    s.personKey = personKey;
    s.held = fdFinished();
    s.asked = "Kiran is marked Present on %date, in at 9:50:23 PM and out at 9:50:38 PM. Marking Present replaces this mark and its times.";
    s.kept = "check-in 21:50:23, check-out 21:50:38; nothing was replaced.";
    s.changedKey = "check_in_time";
    s.changedFrom = "21:50:23";
    s.open = [kind, screen](AppHarness &app, qint64) -> QWidget * {
        auto *page = app.open<RollCallPage>(screen, kind);
        if (!page || !app.waitFor([&] { return !page->isLoading() && page->states()->showsContent() && page->cards()->dayKnown(); }))
            return nullptr;
        return page;
    };
    s.press = [](AppHarness &app, QWidget *w, qint64 person) {
        auto *page = static_cast<RollCallPage *>(w);
        QVERIFY(app.waitFor([&] { return !page->isMarking() && page->cards()->dayKnown(); }));
        AttendanceCardGrid *grid = page->grid();
        grid->doItemsLayout();
        app.settle();
        const QPoint at = grid->buttonCentre(QString::number(person), "present");
        QVERIFY(!at.isNull() && grid->viewport()->rect().contains(at));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    };
    return s;
}

FinishedDayScreen fdStudents()
{
    FinishedDayScreen s;
    s.kind = BusinessKind::Institute;
    s.peopleKind = Kinds::student;
    s.personData = "name";
    s.markKind = Kinds::studentAttendance;
    s.personKey = "student_id";
    s.held = {{"status", "present"}, {"batch_time", "09:00:00"}, {"check_in_time", ""}, {"check_out_time", ""}};
    s.asked = "is already saved for Kiran (Present). Saving replaces that mark.";
    s.kept = "is already saved for 1 of these students; nothing was replaced.";
    s.changedKey = "status";
    s.changedFrom = "present";
    s.open = [](AppHarness &app, qint64) -> QWidget * {
        auto *page = app.open<StudentMarkingPage>("AttendanceScreen", BusinessKind::Institute);
        if (!page || !app.waitFor([&] { return page->teacherGrid()->count() == 1; }))
            return nullptr;
        QTest::mouseClick(page->teacherGrid(), Qt::LeftButton, {}, page->teacherGrid()->cellRect(0).center());
        if (!app.waitFor([&] { return page->panel() && page->savedState() == StudentMarkingPage::Saved::Known; }))
            return nullptr;
        return page;
    };
    s.press = [](AppHarness &app, QWidget *w, qint64) {
        auto *page = static_cast<StudentMarkingPage *>(w);
        QVERIFY(page->panel());
        StudentMarkGrid *grid = page->panel()->grid();
        QTest::mouseClick(grid, Qt::LeftButton, {}, grid->buttonRect(0, "absent").center());
        QVERIFY(page->panel()->saveButton()->isVisible());
        app.click(page->panel()->saveButton());
    };
    return s;
}

} // namespace

Q_DECLARE_METATYPE(FinishedDayScreen)

class FinishedDays : public QObject
{
    Q_OBJECT
private slots:
    void secondPressKeepsTheDay_data()
    {
        QTest::addColumn<FinishedDayScreen>("screen");
        QTest::addColumn<bool>("knownFirst"); // the day was stored before the screen read it
        const QList<std::pair<const char *, FinishedDayScreen>> screens{
            {"gym employees", fdEmployees(BusinessKind::Gym)},
            {"institute employees", fdEmployees(BusinessKind::Institute)},
            {"library employees", fdEmployees(BusinessKind::Library)},
            {"hotel staff", fdRollCall(BusinessKind::Hotel, "HotelStaffAttendanceScreen", tessa::backend::RecordShapes::employee().kind,
                                       "employee_name", Kinds::employeeAttendance, "employee_id")},
            {"gym members", fdRollCall(BusinessKind::Gym, "MemberAttendanceScreen", Kinds::gymMember, "member_name",
                                       "gym_member_attendance", "member_id")},
            {"library members", fdRollCall(BusinessKind::Library, "LibraryMemberAttendanceScreen", Kinds::libraryMember,
                                           "member_name", "library_member_attendance", "member_id")},
            {"institute students", fdStudents()}};
        for (const auto &[name, screen] : screens) {
            QTest::newRow(qPrintable(QString("%1, shown").arg(name))) << screen << true;
            QTest::newRow(qPrintable(QString("%1, stored elsewhere").arg(name))) << screen << false;
        }
    }
    void secondPressKeepsTheDay()
    {
        QFETCH(FinishedDayScreen, screen);
        QFETCH(bool, knownFirst);
        AppHarness app({1280, 820}, AppHarness::Backend::StandIn);
        app.signIn(screen.kind);
        QJsonObject person{{screen.personData, "Kiran"}};
        if (screen.kind == BusinessKind::Institute && screen.peopleKind == Kinds::student)
            person = {{"name", "Kiran"}, {"teacher_name", "R. Iyer"}, {"batch_time", "09:00:00"}};
        const qint64 kiran = AttendanceWorld::addPerson(app, screen.kind, screen.peopleKind, person);
        QVERIFY(kiran > 0);
        if (knownFirst)
            fdStore(app, screen, kiran);
        QWidget *page = screen.open(app, kiran);
        QVERIFY(page);
        if (!knownFirst)
            fdStore(app, screen, kiran); // another device, after the screen read the day
        const QJsonObject before = fdStored(app, screen, kiran);
        QCOMPARE(before.value(screen.changedKey).toString(), screen.changedFrom);

        app.advance(23 * 60'000);
        screen.press(app, page, kiran);
        if (!knownFirst) {
            // Nothing asked (nothing known); the stand-in keeps the day and
            // the screen says so where the user looks.
            QString said;
            QVERIFY(app.waitFor([&] {
                for (const QString &text : SnackBar::shown(app.window()))
                    if (text.contains(screen.kept))
                        said = text;
                return !said.isEmpty();
            }, 20'000));
            QCOMPARE(app.unseenSnack(said), QString());
            QCOMPARE(fdStored(app, screen, kiran), before);
            return;
        }
        QVERIFY(app.waitFor([&] { return app.find<QWidget>("keepStored") != nullptr; }));
        auto *question = app.find<QLabel>("replaceQuestion");
        QVERIFY(question);
        const QString asked = QString(screen.asked).replace("%date", QLocale::c().toString(AttendanceWorld::today(), "MMM dd, yyyy"));
        QVERIFY2(question->text().contains(asked), qPrintable(question->text()));
        VERIFY_SEEN(question);
        app.click(app.find<QWidget>("keepStored"));
        app.settle();
        app.advance(1000);
        QCOMPARE(fdStored(app, screen, kiran), before); // the day survives the second press

        // Replace, once agreed: what the press stands for is stored.
        screen.press(app, page, kiran);
        QVERIFY(app.waitFor([&] { return app.find<QWidget>("replaceStored") != nullptr; }));
        app.click(app.find<QWidget>("replaceStored"));
        QVERIFY(app.waitFor([&] { return fdStored(app, screen, kiran).value(screen.changedKey).toString() != screen.changedFrom; }));
    }
};

TESSA_TEST_MAIN(FinishedDays)
#include "test_finished_days.moc"
