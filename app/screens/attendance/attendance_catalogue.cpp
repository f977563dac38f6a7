// The attendance screens of every business kind: employees' check-in and
// report (gym, institute, library), members' marking and views (gym,
// library), the hotel's staff, the institute's students by teacher and
// batch, and the gym's and library's attendance hubs.
#include "attendance_uses.h"
#include "student_attendance_pages.h"
#include "ui/attendance/attendance_card_pages.h"
#include "ui/attendance/attendance_pages.h"
#include "ui/records/record_hub.h"
#include "ui/screen_catalogue.h"

namespace {

constexpr char16_t kAttendanceIcon = 0xe614; // event_note
constexpr char16_t kFactCheckIcon = 0xf0c5;  // fact_check

RecordHubSetup memberAttendanceHub(BusinessKind kind)
{
    RecordHubSetup s;
    s.kind = kind;
    s.title = QStringLiteral("Member Attendance");
    s.ownMenuEntry = QStringLiteral("Member Attendance");
    s.ownEntryStays = true;
    s.loadingIcon = kAttendanceIcon;
    const QString mark = QStringLiteral("/institute/folder_images/attendanceimage.jpg");
    const QString view = QStringLiteral("/institute/folder_images/seeattendanceimage.jpg");
    if (kind == BusinessKind::Gym) {
        s.screenName = QStringLiteral("MemAttendInfoScreen");
        s.welcome = QStringLiteral("Manage member attendance efficiently with all tools in one place");
        s.heading = QStringLiteral("Attendance Management");
        s.cards = {{"Mark Member Attendance", "Mark attendance for gym members", mark, {}, "MemberAttendanceScreen", kAttendanceIcon},
                   {"View Member Attendance", "View all member attendance records", view, {}, "MemberAttendanceViewScreen",
                    kFactCheckIcon}};
        s.footNote = QStringLiteral("Quick Tips\n• Mark attendance daily to track member participation and engagement.\n"
                                    "• Use the search bar in the sidebar to quickly navigate to other sections.");
        s.columnsAbove = {{600, 2}};
    } else {
        s.screenName = QStringLiteral("LibMattenInfoScreen");
        s.welcome = QStringLiteral("Manage member attendance efficiently");
        s.cards = {{"Mark Member Attendance", "Mark member attendance for today", mark, {}, "LibraryMemberAttendanceScreen",
                    kAttendanceIcon},
                   {"View Member Attendance", "View all member attendance records", view, {}, "LibraryAttendanceViewScreen",
                    kFactCheckIcon}};
        s.cardsNeedOnline = true;
    }
    return s;
}

RecordHubSetup employeeAttendanceHub(BusinessKind kind)
{
    RecordHubSetup s;
    s.kind = kind;
    s.screenName = QStringLiteral("AttendanceInfoScreen");
    s.ownMenuEntry = QStringLiteral("Employee Attendance");
    s.ownEntryStays = true;
    s.loadingIcon = kFactCheckIcon;
    s.loadingName = QStringLiteral("Employee Attendance");
    s.columnsAbove = {{600, 2}};
    const QString form = QStringLiteral("/institute/folder_images/employee-attendance.jpg");
    const QString report = QStringLiteral("/institute/folder_images/employee-attednace-view.jpg");
    if (kind == BusinessKind::Gym) {
        s.title = QStringLiteral("Attendance");
        s.welcome = QStringLiteral("Track employee attendance efficiently");
        s.heading = QStringLiteral("Employee Attendance Options");
        s.cards = {{"Employee Attendance", "Mark daily attendance for employees", form, {}, "EmployeeAttendance", kAttendanceIcon},
                   {"Attendance Report", "View employee attendance records and reports", report, {},
                    "EmployeeAttendanceReportScreen", kFactCheckIcon}};
        s.footNote = QStringLiteral("About Attendance Management\nUse the Employee Attendance form to mark daily attendance. "
                                    "Access the Attendance Report to view, filter, and export attendance records.");
    } else {
        s.title = QStringLiteral("Employee Attendance");
        s.welcome = QStringLiteral("Manage employee attendance efficiently");
        s.cards = {{"Employee Attendance Form", "Add employee attendance information to the system", form, {},
                    "EmployeeAttendance", kAttendanceIcon},
                   {"Employee Attendance Report", "View employee attendance records and reports", report, {},
                    "EmployeeAttendanceReportScreen", kFactCheckIcon}};
        s.cardsNeedOnline = true;
    }
    return s;
}

} // namespace

TESSA_SCREENS(registerAttendanceScreens)
{
    for (const BusinessKind kind : {BusinessKind::Gym, BusinessKind::Institute, BusinessKind::Library}) {
        ScreenCatalogue::add({"EmployeeAttendance", kind, {}, AttendanceUses::employeeMarking(kind).title,
                              [kind](const ScreenContext &) { return new AttendanceMarkPage(AttendanceUses::employeeMarking(kind)); }});
        ScreenCatalogue::add({"EmployeeAttendanceReportScreen", kind, {}, AttendanceUses::employeeReport(kind).title,
                              [kind](const ScreenContext &) { return new AttendanceReportPage(AttendanceUses::employeeReport(kind)); }});
    }
    for (const BusinessKind kind : {BusinessKind::Gym, BusinessKind::Library}) {
        const bool gym = kind == BusinessKind::Gym;
        const AttendanceSetup mark = AttendanceUses::memberMarking(kind);
        const AttendanceSetup view = AttendanceUses::memberView(kind);
        // The gym's hubs open them by their route keys.
        ScreenCatalogue::add({mark.screenName, kind, gym ? "/member_attendance" : "", mark.title,
                              [kind](const ScreenContext &) { return new RollCallPage(AttendanceUses::memberRollCall(kind)); }});
        ScreenCatalogue::add({view.screenName, kind, gym ? "/member_attendance_view" : "", view.title,
                              [kind](const ScreenContext &) { return new AttendanceReviewPage(AttendanceUses::memberReview(kind)); }});
        const RecordHubSetup members = memberAttendanceHub(kind);
        ScreenCatalogue::add({members.screenName, kind, {}, members.title,
                              [kind](const ScreenContext &) { return new RecordHubScreen(memberAttendanceHub(kind)); }});
        ScreenCatalogue::add({"AttendanceInfoScreen", kind, kind == BusinessKind::Gym ? "/attendanceinfo" : "",
                              QStringLiteral("Employee Attendance"),
                              [kind](const ScreenContext &) { return new RecordHubScreen(employeeAttendanceHub(kind)); }});
    }
    ScreenCatalogue::add({"HotelStaffAttendanceScreen", BusinessKind::Hotel, {}, QStringLiteral("Staff Attendance"),
                          [](const ScreenContext &) { return new RollCallPage(AttendanceUses::staffRollCall()); }});
    ScreenCatalogue::add({"StaffAttendanceViewScreen", BusinessKind::Hotel, {}, QStringLiteral("Staff Attendance View"),
                          [](const ScreenContext &) { return new AttendanceReviewPage(AttendanceUses::staffReview()); }});
    ScreenCatalogue::add({"AttendanceScreen", BusinessKind::Institute, {}, QStringLiteral("Mark Student Attendance"),
                          [](const ScreenContext &) { return new StudentMarkingPage; }});
    ScreenCatalogue::add({"AttendanceViewScreen", BusinessKind::Institute, {}, QStringLiteral("View Student Attendance"),
                          [](const ScreenContext &) { return new StudentAttendanceViewPage; }});
}
