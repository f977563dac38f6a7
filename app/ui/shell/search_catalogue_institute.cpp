/*
 * Supplies the institute's search rows and the screens its form actions open. Forms pass their
 * arguments through the action table, where keys are picked and defaults applied. Some pages carry
 * arguments too, but a page has no action to convert them, so these are written ready for the
 * screen when the row is made. The newer groups, from inventory to payroll, use built-in pictures
 * instead of web addresses.
 */
#include "search_catalogue_rows.h"

using namespace SearchCatalogueRows;
using SearchCatalogue::optionalArg;
using SearchCatalogue::templateArg;
using SearchCatalogue::textArg;

// The arguments are fixed when the list is made, so another user or receipt design needs a new
// list.
QList<GlobalSearchEntry> SearchCatalogue::instituteEntries(const SearchPaletteParams &p)
{
    // An absent id or e-mail stays in the map as null; it is not replaced by empty text at this
    // stage.
    const QVariantMap user{{"userId", optionalArg(p.userId)}, {"userEmail", optionalArg(p.userEmail)}};
    // Only the change_template row uses this map, and its action turns a null design into 1. The
    // e-mail is left out because that action doesn't read it.
    const QVariantMap tmpl{{"userId", optionalArg(p.userId)}, {"currentTemplateId", optionalArg(p.templateId)}};
    // These go to a page, so no action will rename keys or fill gaps later. That is why the
    // referrer keys are used at once and value_or() supplies empty text in place of a null. The
    // name is a fixed word; the palette's userName is not consulted.
    const QVariantMap refer{{"referrerId", p.userId.value_or(QString())},
                            {"referrerEmail", p.userEmail.value_or(QString())},
                            {"referrerName", QStringLiteral("User")}};
    // The two schedule pages are created with an account name, here empty text. The key is given
    // so that the argument is present.
    const QVariantMap noAccount{{"accountName", QString()}};
    // Categories matter more here than for the other kinds, because the institute's search reads
    // them too. "payroll" stands in neither the title nor the description of the two salary rows,
    // yet finds both through "HR & Payroll".
    const char *dash = "Institute Dashboard";
    const char *show = "Institute Show Data";
    const char *details = "Institute Details";
    // A picture beginning with "assets/" has to match a path in the table of built-in pictures
    // exactly, or assetPicture() returns a null pixmap. The other pictures go through folder().
    // One picture may serve several rows, as the inventory and invoice pairs show, since it plays
    // no part in searching or in telling rows apart.
    return {
        form("New Student Data", "Add new student information to the system", dash, folder("new-icon-vector-5.jpg"), "new_student", user),
        form("Create Student Fees With Details", "Create Fees By Using Student Details", dash, folder("studentfeesbydetails.jpg"), "student_fees_details", user),
        form("Fee Reminders", "Create and manage fee payment reminders", dash, folder("fee-reminder.jpg"), "fee_reminders", user),
        form("Edit Student Data", "Update existing student records", dash, folder("editpage.jpg"), "edit_student", user),
        form("Create Fees", "Generate fee receipts for students", dash, folder("fees-icon-design-free-vector.jpg"), "create_fees", user),
        form("Change Fees Template", "Select different fee receipt designs", dash, folder("Charging-Environmental-Fees.JPEG"), "change_template", tmpl),
        form("Save Notes", "Store important documents and notes", dash, folder("savenotes2.jpg"), "save_notes", user),
        form("Student Visitor Form", "Record student visit information", dash, folder("new-visit image.jpg"), "visitor_form", user),
        form("Student Attendance", "Track and manage student attendance", dash, folder("attendanceimage.jpg"), "attendance", user),
        form("Save Test Record", "Save Student Test Record", dash, folder("testrecord.jpg"), "test_record", user),
        form("New Employee", "Add new employee information to the system", dash, folder("new-employee.jpg"), "new_employee", user),
        form("Employee Attendance", "Track and manage Employee attendance", dash, folder("employee-attendance.jpg"), "employee_attendance", user),
        form("Create Completed Students", "Create students who have completed courses", dash, folder("complatestudentimage.jpg"), "complete_student", user),
        page("Students", "View and manage student information and records", show, folder("stdimage.jpg"), "ShowStudentScreen"),
        page("Fees Reminders", "Manage student fee reminders", show, folder("see-fees-list.jpg"), "FeesReminderListScreen"),
        page("Profit/Loss", "View financial analysis and reports", show, folder("ProfitAndLossAccount.jpeg"), "ProfitLossScreen"),
        page("Receipts", "View and manage payment receipts", show, folder("Benefits-of-using-fee-management-software-in-schools.jpeg"), "ReceiptListScreen"),
        page("Expenses", "Track and manage expenses", show, folder("expenseimage.jpeg"), "GetExpensesScreen"),
        page("Notes", "Access and manage your notes", show, folder("seesavenote.jpg"), "ViewNotesScreen"),
        page("Employees", "Manage employee details and information", show, folder("empoyee-edit.jpg"), "EmployeeDetailsScreen"),
        page("Visitors", "Manage visitor information", show, folder("view_visit_recoard.jpg"), "ViewVisitorsScreen"),
        page("Attendance", "View attendance records", show, folder("seeattendanceimage.jpg"), "AttendanceViewScreen"),
        page("Student Test Record", "View and manage student test records", show, folder("testrecordresult.jpg"), "TestResultScreen"),
        page("Reminders", "View and manage your reminders", show, folder("fee_reminder_details.png"), "ViewRemindersScreen"),
        page("Complete Student Data", "Access comprehensive student information", show, folder("seecomplateimage.jpg"), "CompleteStudentDataScreen"),
        page("Employee Attendance Report", "View employee attendance reports", show, folder("employee-attednace-view.jpg"), "EmployeeAttendanceReportScreen"),
        page("Refer a Friend", "Refer friends and earn rewards", details, folder("refer_image.png"), "ReferScreen", refer),
        page("Customer Support", "Get customer support", details, folder("customer-support.png"), "CustomerSupportScreen"),
        page("Video Tutorial", "View video tutorials", details, folder("video_tutorial.jpg"), "VideoTutorialScreen"),
        page("View Application Official Page", "View app home page", details, folder("apphome.jpg"), "HomePage"),
        page("Add Expense", "Add new expense record", "Institute Expense", folder("otherexpense.jpeg"), "ExpenseeScreen"),
        page("Dashboard Overview", "View institute dashboard overview", dash, folder("dashboard_overview.jpg"), "DashboardOverviewScreen"),
        page("Create Inventory", "Add a new item to your institute stock", "Inventory", "assets/feature_inventory.png", "InstituteInventoryScreen"),
        page("View Inventory", "Browse, edit, and manage all inventory items", "Inventory", "assets/feature_inventory.png", "ViewInstituteInventoryScreen"),
        page("Create Invoice", "Generate a new invoice for a customer or student", "Invoices", "assets/feature_invoices.png", "CreateInvoiceScreen"),
        page("View Invoices", "Browse, download, share and manage all invoices", "Invoices", "assets/feature_invoices.png", "ViewInvoiceScreen"),
        page("Create Schedule", "Build the schedule for a day with multiple slots", "Schedule", "assets/feature_schedule.png", "CreateScheduleScreen", noAccount),
        page("View Schedule", "View, share and manage the daily schedule", "Schedule", "assets/feature_schedule.png", "ViewScheduleScreen", noAccount),
        page("Create Salary", "Calculate and save an employee salary for a period", "HR & Payroll", "assets/feature_hr_payroll.png", "CreateSalaryScreen"),
        page("View Salary", "Browse saved salary records and download details", "HR & Payroll", "assets/feature_hr_payroll.png", "ViewSalaryScreen"),
    };
}

// Holds an action for each form row above, joined by name. Renaming one side alone would cut the
// form off from its screen and could also bring that screen back as a menu entry.
QList<SearchFormAction> SearchCatalogue::instituteFormActions()
{
    // Two rows may lead to one screen: the fee reminders form opens the same list as the Fees
    // Reminders page. menuEntries() collects screens in a set, so this counts once there.
    return {
        action("new_student", "StudentManagementScreen"),
        action("student_fees_details", "StudentFeesByDetails"),
        // "Fee Reminders" opens the list of fee reminders rather than nothing.
        action("fee_reminders", "FeesReminderListScreen"),
        action("edit_student", "EditStudentScreen"),
        action("create_fees", "StudentFeesCreate"),
        action("change_template", "ChangeFeesTemplateScreen",
               [](const QVariantMap &a) {
                   // Picks the two keys of the tmpl map and makes them non-null: an absent user
                   // gives empty text, an absent design gives 1, and design 4 stays 4.
                   return QVariantMap{{"userId", textArg(a, "userId")},
                                      {"currentTemplateId", templateArg(a, "currentTemplateId")}};
               }),
        action("save_notes", "SaveNotesScreen"),
        action("visitor_form", "StudentVisitorForm"),
        action("attendance", "AttendanceScreen"),
        action("test_record", "CreateTestRecordScreen"),
        action("new_employee", "EmployeeManagementScreen"),
        action("employee_attendance", "EmployeeAttendance"),
        action("complete_student", "CompleteStudentScreen"),
    };
}
