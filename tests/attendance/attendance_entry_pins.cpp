// Where the drawer and search palette entries of screens/attendance/attendance_entries.cpp stand, by kind:
// each with its title, what it opens and the entry it follows. The shell
// and palette tests hold them against every kind's menu and catalogue.
#include "entry_pins.h"

TESSA_ENTRY_PINS(attendance,
    {
        {BusinessKind::Gym, "", "Member Attendance", "MemAttendInfoScreen", "/gymmemberinfo"},
        {BusinessKind::Gym, "", "Employee Attendance", "/attendanceinfo", "/gymemployeeinfo"},
        {BusinessKind::Institute, "studentMgmt", "Mark Student Attendance", "AttendanceScreen", "ShowStudentScreen"},
        {BusinessKind::Institute, "studentMgmt", "View Student Attendance", "AttendanceViewScreen", "AttendanceScreen"},
        {BusinessKind::Institute, "teacherMgmt", "Mark Teachers Attendance", "EmployeeAttendance", "EmployeeDetailsScreen"},
        {BusinessKind::Institute, "teacherMgmt", "View Employee Attendance", "EmployeeAttendanceReportScreen", "EmployeeAttendance"},
        {BusinessKind::Library, "", "Member Attendance", "LibMattenInfoScreen", "IssueBookInfoScreen"},
        {BusinessKind::Library, "", "Employee Attendance", "AttendanceInfoScreen", "LibraryExpenseeScreen"},
    },
    {
        {BusinessKind::Gym, "Employee Attendance", "employee_attendance", "New Employee"},
        {BusinessKind::Gym, "Member Attendance Mark", "member_attendance_mark", "Employee Attendance"},
        {BusinessKind::Gym, "View Member Attendance", "member_attendance_view", "Member Attendance Mark"},
        {BusinessKind::Gym, "Employee Attendance Report", "EmployeeAttendanceReportScreen", "View Notes"},
        {BusinessKind::Hotel, "Mark Staff Attendance", "HotelStaffAttendanceScreen", "Save Notes"},
        {BusinessKind::Hotel, "View Staff Attendance", "StaffAttendanceViewScreen", "Mark Staff Attendance"},
        {BusinessKind::Institute, "Student Attendance", "attendance", "Student Visitor Form"},
        {BusinessKind::Institute, "Employee Attendance", "employee_attendance", "New Employee"},
        {BusinessKind::Institute, "Attendance", "AttendanceViewScreen", "Visitors"},
        {BusinessKind::Institute, "Employee Attendance Report", "EmployeeAttendanceReportScreen", "Complete Student Data"},
        {BusinessKind::Library, "Employee Attendance", "EmployeeAttendance", "New Employee"},
        {BusinessKind::Library, "Employee Attendance Report", "EmployeeAttendanceReportScreen", "Library Inventory Data"},
        {BusinessKind::Library, "Member Attendance Mark", "member_attendance_mark", "Dashboard Overview"},
        {BusinessKind::Library, "View Member Attendance", "member_attendance_view", "Member Attendance Mark"},
    })
