// Attendance's entries in the drawer and the search palette, by kind; the
// numbers place them among the kind's other entries.
#include "ui/screen_catalogue.h"
#include "ui/shell/search_catalogue_rows.h"
#include "ui/shell/shell_glyphs.h"
#include "ui/shell/shell_menu.h"

namespace {
// The library's attendance screens are opened with the account's email alone.
QVariantMap attendanceEmailArgs(const SearchPaletteParams &p)
{
    // The map has one key, and the email goes through optionalArg rather than straight in. Of the
    // form rows below, just the Library's two member rows use this; the others pass userArgs.
    return {{"userEmail", SearchCatalogue::optionalArg(p.userEmail)}};
}
} // namespace

// Fills two catalogues: the drawer through ShellMenu and the search palette through
// SearchCatalogue. A palette row either names its screen outright (pageEntry) or carries a form
// key (formEntry), and each form key has a formAction of the same kind at the end of the function
// that names the screen. The Gym's "employee_attendance", for example, leads to
// EmployeeAttendance. Add, rename or remove a form row and its action together.
TESSA_SCREENS(registerAttendanceEntries)
{
    // memberBase in attendance_uses.cpp holds this same name as backTo of the Gym's member pages,
    // so a rename has to be made there as well. LibMattenInfoScreen below is tied to the Library's
    // pages in the same way.
    ShellMenu::add(BusinessKind::Gym, 20, ShellMenu::entry(ShellIcons::EventNote, "Member Attendance", "MemAttendInfoScreen"));
    // This entry goes by a route path; the other drawer entries here go by a screen name.
    ShellMenu::add(BusinessKind::Gym, 120, ShellMenu::routed(ShellIcons::Checklist, "Employee Attendance", "/attendanceinfo"));
    // addTo takes a group id besides the kind; 30 is used once under studentMgmt and once under
    // teacherMgmt.
    ShellMenu::addTo(BusinessKind::Institute, QStringLiteral("studentMgmt"), 30, ShellMenu::entry(ShellIcons::EditCalendar, "Mark Student Attendance", "AttendanceScreen"));
    ShellMenu::addTo(BusinessKind::Institute, QStringLiteral("studentMgmt"), 40, ShellMenu::entry(ShellIcons::FactCheck, "View Student Attendance", "AttendanceViewScreen"));
    ShellMenu::addTo(BusinessKind::Institute, QStringLiteral("teacherMgmt"), 20, ShellMenu::entry(ShellIcons::EditCalendar, "Mark Teachers Attendance", "EmployeeAttendance"));
    ShellMenu::addTo(BusinessKind::Institute, QStringLiteral("teacherMgmt"), 30, ShellMenu::entry(ShellIcons::FactCheck, "View Employee Attendance", "EmployeeAttendanceReportScreen"));
    ShellMenu::add(BusinessKind::Library, 20, ShellMenu::entry(ShellIcons::EventNote, "Member Attendance", "LibMattenInfoScreen"));
    ShellMenu::add(BusinessKind::Library, 90, ShellMenu::entry(ShellIcons::FactCheck, "Employee Attendance", "AttendanceInfoScreen"));
    using namespace SearchCatalogueRows;
    SearchCatalogue::add(BusinessKind::Gym, 100, formEntry("Employee Attendance", "Track and manage Employee attendance", "Gym Dashboard", folder("employee-attendance.jpg"), "employee_attendance", userArgs));
    SearchCatalogue::add(BusinessKind::Gym, 110, formEntry("Member Attendance Mark", "Mark attendance for gym members", "Gym Dashboard", secondary("attendanceimage.jpg"), "member_attendance_mark", userArgs));
    SearchCatalogue::add(BusinessKind::Gym, 120, formEntry("View Member Attendance", "View all member attendance records", "Gym Dashboard", secondary("seeattendanceimage.jpg"), "member_attendance_view", userArgs));
    SearchCatalogue::add(BusinessKind::Gym, 230, pageEntry("Employee Attendance Report", "Track employee attendance and working hours", "Gym Show Data", folder("employee-attednace-view.jpg"), "EmployeeAttendanceReportScreen"));
    // The Hotel gets palette rows here but no drawer entry. Both screen names are also the
    // screenName values that staffMarking and staffView set.
    SearchCatalogue::add(BusinessKind::Hotel, 60, pageEntry("Mark Staff Attendance", "Mark daily attendance for staff members", "Staff Management", secondary("attendanceimage.jpg"), "HotelStaffAttendanceScreen"));
    SearchCatalogue::add(BusinessKind::Hotel, 70, pageEntry("View Staff Attendance", "View daily/monthly attendance records of all staff", "Staff Management", secondary("seeattendanceimage.jpg"), "StaffAttendanceViewScreen"));
    // The key is plain "attendance"; its action opens AttendanceScreen, the screen behind the
    // drawer's "Mark Student Attendance".
    SearchCatalogue::add(BusinessKind::Institute, 80, formEntry("Student Attendance", "Track and manage student attendance", "Institute Dashboard", folder("attendanceimage.jpg"), "attendance", userArgs));
    SearchCatalogue::add(BusinessKind::Institute, 110, formEntry("Employee Attendance", "Track and manage Employee attendance", "Institute Dashboard", folder("employee-attendance.jpg"), "employee_attendance", userArgs));
    SearchCatalogue::add(BusinessKind::Institute, 210, pageEntry("Attendance", "View attendance records", "Institute Show Data", folder("seeattendanceimage.jpg"), "AttendanceViewScreen"));
    SearchCatalogue::add(BusinessKind::Institute, 250, pageEntry("Employee Attendance Report", "View employee attendance reports", "Institute Show Data", folder("employee-attednace-view.jpg"), "EmployeeAttendanceReportScreen"));
    // The Library opens EmployeeAttendance as a page, where Gym and Institute reach it through a
    // form key, so no employee_attendance action is added for it below. Turning this row into a
    // formEntry would call for one.
    SearchCatalogue::add(BusinessKind::Library, 120, pageEntry("Employee Attendance", "Add employee attendance information and track also", "Library Dashboard", folder("employee-attendance.jpg"), "EmployeeAttendance"));
    SearchCatalogue::add(BusinessKind::Library, 230, pageEntry("Employee Attendance Report", "View employee attendance records", "Library Data Show", folder("employee-attednace-view.jpg"), "EmployeeAttendanceReportScreen"));
    SearchCatalogue::add(BusinessKind::Library, 340, formEntry("Member Attendance Mark", "Mark member attendance for today", "Library Attendance", secondary("attendanceimage.jpg"), "member_attendance_mark", attendanceEmailArgs));
    SearchCatalogue::add(BusinessKind::Library, 350, formEntry("View Member Attendance", "View all member attendance records", "Library Attendance", secondary("seeattendanceimage.jpg"), "member_attendance_view", attendanceEmailArgs));
    SearchCatalogue::addAction(BusinessKind::Gym, formAction("employee_attendance", "EmployeeAttendance"));
    SearchCatalogue::addAction(BusinessKind::Gym, formAction("member_attendance_mark", "MemberAttendanceScreen"));
    SearchCatalogue::addAction(BusinessKind::Gym, formAction("member_attendance_view", "MemberAttendanceViewScreen"));
    SearchCatalogue::addAction(BusinessKind::Institute, formAction("attendance", "AttendanceScreen"));
    SearchCatalogue::addAction(BusinessKind::Institute, formAction("employee_attendance", "EmployeeAttendance"));
    // These keys repeat the Gym's but lead to the Library's own screens: member_attendance_mark is
    // MemberAttendanceScreen for one kind and LibraryMemberAttendanceScreen for the other. An
    // action therefore has to be added under the right kind, not just the right key.
    SearchCatalogue::addAction(BusinessKind::Library, formAction("member_attendance_mark", "LibraryMemberAttendanceScreen"));
    SearchCatalogue::addAction(BusinessKind::Library, formAction("member_attendance_view", "LibraryAttendanceViewScreen"));
}
