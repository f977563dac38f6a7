// Screens that menus, cards, hubs and palettes already name but that are not
// built yet: each opens a page with its title that says so. A feature that
// lands registers its screens in its own folder and removes its lines here.
#include "ui/screen_catalogue.h"

namespace {
struct Planned
{
    const char *name;
    std::optional<BusinessKind> kind;
    const char *title;
    const char *route;
};

constexpr auto Gym = BusinessKind::Gym;
constexpr auto Hotel = BusinessKind::Hotel;
constexpr auto Institute = BusinessKind::Institute;
constexpr auto Library = BusinessKind::Library;

const Planned kPlanned[] = {
    // Gym
    {"ActiveTicketsScreen", Gym, "Active Tickets", nullptr},
    {"AttendanceInfoScreen", Gym, "Employee Attendance", "/attendanceinfo"},
    {"CreateProductSaleScreen", Gym, "Create Product Sales", nullptr},
    {"CreateSalesInfoScreen", Gym, "Sales Create/View", "/createsalesinfo"},
    {"EmployeeAttendance", Gym, "Employee Attendance", nullptr},
    {"EmployeeAttendanceReportScreen", Gym, "Employee Attendance Report", nullptr},
    {"GymFinancialDataScreen", Gym, "Financial Data", "/gymfinancialdata"},
    {"GymProfitLossScreen", Gym, "Profit/Loss Analysis", nullptr},
    {"MemAttendInfoScreen", Gym, "Member Attendance", nullptr},
    {"MemberAttendanceScreen", Gym, "Member Attendance Mark", nullptr},
    {"MemberAttendanceViewScreen", Gym, "View Member Attendance", nullptr},
    {"SalesDetailsScreen", Gym, "Sales Details", nullptr},
    // Hotel
    {"ActiveTicketsScreen", Hotel, "Active Tickets", nullptr},
    {"FinancialDataScreen", Hotel, "Financial Data", nullptr},
    {"HotelProfitLossScreen", Hotel, "Profit/Loss", nullptr},
    {"HotelStaffAttendanceScreen", Hotel, "Mark Staff Attendance", nullptr},
    {"SalesPage", Hotel, "Sales", nullptr},
    {"SalesRecordsScreen", Hotel, "Sales Records", nullptr},
    {"StaffAttendanceViewScreen", Hotel, "View Staff Attendance", nullptr},
    // Institute
    {"ActiveTicketsScreen", Institute, "Active Tickets", nullptr},
    {"AttendanceScreen", Institute, "Mark Student Attendance", nullptr},
    {"AttendanceViewScreen", Institute, "View Student Attendance", nullptr},
    {"CreateSalaryScreen", Institute, "Create Employee Salary", nullptr},
    {"CreateScheduleScreen", Institute, "Create Schedule", nullptr},
    {"CreateTestRecordScreen", Institute, "Save Test Record", nullptr},
    {"EmployeeAttendance", Institute, "Mark Teachers Attendance", nullptr},
    {"EmployeeAttendanceReportScreen", Institute, "View Employee Attendance", nullptr},
    {"InstituteUserDeletedDataScreen", Institute, "Deleted Data", nullptr},
    {"ProfitLossScreen", Institute, "Profit/Loss Analysis", nullptr},
    {"StudentVisitorForm", Institute, "New Query Form", "/student_visitor_form"},
    {"TestResultScreen", Institute, "Student Test Records", nullptr},
    {"ViewSalaryScreen", Institute, "View Employee Salary", nullptr},
    {"ViewScheduleScreen", Institute, "View & Share Schedule", nullptr},
    {"ViewVisitorsScreen", Institute, "View Visitors", nullptr},
    // Library
    {"ActiveTicketsScreen", Library, "Active Tickets", nullptr},
    {"AttendanceInfoScreen", Library, "Employee Attendance", nullptr},
    {"CreateFeesInfoScreen", Library, "Member Fees Create", nullptr},
    {"CreateSalaryScreen", Library, "Create Salary", nullptr},
    {"EmployeeAttendance", Library, "Employee Attendance", nullptr},
    {"EmployeeAttendanceReportScreen", Library, "Employee Attendance Report", nullptr},
    {"FeesReminderInfoScreen", Library, "Member Fees Reminder", nullptr},
    {"FinancialDataScreen", Library, "Financial Data", nullptr},
    {"LibMattenInfoScreen", Library, "Member Attendance", nullptr},
    {"LibraryAttendanceViewScreen", Library, "View Member Attendance", nullptr},
    {"LibraryCreateSalesScreen", Library, "Create Sales", nullptr},
    {"LibraryFeesCreateScreen", Library, "Create Fees", nullptr},
    {"LibraryFeesReminderListScreen", Library, "Fees List", nullptr},
    {"LibraryMemberAttendanceScreen", Library, "Member Attendance Mark", nullptr},
    {"LibraryMemberFeesCreateScreen", Library, "Create Fees By Member", nullptr},
    {"LibraryProfitLossScreen", Library, "Profit Loss", nullptr},
    {"LibraryReceiptListScreen", Library, "Fees Record", nullptr},
    {"LibraryUserDeletedDataScreen", Library, "Deleted Data", nullptr},
    {"LibraryViewReminderScreen", Library, "View Fees Reminder Details", nullptr},
    {"LibraryViewSalesScreen", Library, "View Sales", nullptr},
    {"ViewSalaryScreen", Library, "View Salary", nullptr},
};
} // namespace

TESSA_SCREENS(registerPlannedScreens)
{
    for (const Planned &p : kPlanned)
        ScreenCatalogue::plan(p.name, p.kind, p.title, p.route);
}
