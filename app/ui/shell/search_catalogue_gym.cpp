/*
 * Supplies the gym's search rows and the table that turns its form actions into screens. A form
 * row carries an action name and a map of arguments taken from the palette's parameters; the
 * matching action row names the screen and, where needed, rebuilds that map with the keys the
 * screen expects. Page rows name their screen directly and need no action. The two lists are tied
 * together only by the action strings, so a name has to be changed in both.
 */
#include "search_catalogue_rows.h"

using namespace SearchCatalogueRows;
using SearchCatalogue::optionalArg;
using SearchCatalogue::templateArg;
using SearchCatalogue::textArg;

// Builds the whole list anew from the parameters at each call, so the arguments in the rows are a
// snapshot: a receipt design chosen later appears only in a list made after it.
QList<GlobalSearchEntry> SearchCatalogue::gymEntries(const SearchPaletteParams &p)
{
    // The keys are always present, even when the opener gave no value; the value is then null. The
    // default is applied later, when an action reads the map, so an absent user and one with empty
    // text look the same to the refer screen.
    const QVariantMap user{{"userId", optionalArg(p.userId)}, {"userEmail", optionalArg(p.userEmail)}};
    // The parameter is called templateId but the argument currentTemplateId, the key that the
    // change_template action reads below. With design 3 in force the row carries 3; with none it
    // carries null, which that action reads as 1.
    const QVariantMap tmpl{{"userId", optionalArg(p.userId)}, {"currentTemplateId", optionalArg(p.templateId)}};
    // These labels become the rows' categories. They count in a search only when matching() is
    // told to look at categories.
    const char *dash = "Gym Dashboard";
    const char *show = "Gym Show Data";
    const char *details = "Gym Details";
    const char *expense = "Gym Expense";
    // Titles and descriptions are also the text that is searched. "pre-register" finds Create Full
    // Member through its description, since the hyphen and the blank fold alike. Two rows may open
    // one screen, as both expense lists do; each is then found by its own words, and menuEntries()
    // still counts the screen once.
    return {
        form("New Member", "Add new gym member information to the system", dash, folder("new-icon-vector-5.jpg"), "new_member", user),
        form("Create Full Member", "Create Full Member By using Pre Register", dash, folder("gympreresult.jpg"), "create_full_member", user),
        form("Edit Member", "Update existing Member records", dash, folder("editpage.jpg"), "edit_member", user),
        form("Member Fees", "Create member fees by member details", dash, folder("gymfeesbymember.jpg"), "member_fees", user),
        form("Create Fees", "Generate fee receipts for Gym Member", dash, folder("fees-icon-design-free-vector.jpg"), "create_fees", user),
        form("Change Fees Template", "Select different fee receipt designs", dash, folder("Charging-Environmental-Fees.JPEG"), "change_template", tmpl),
        form("Product Inventory", "Manage your gym products and equipment", dash, folder("gyminventory.jpg"), "product_inventory", user),
        form("Create Product Sales", "Record product sales and update inventory", dash, folder("gymsale.jpg"), "create_product_sales", user),
        form("Save Notes", "Store important documents, notes, and videos", dash, folder("seesavenote.jpg"), "save_notes", user),
        form("New Employee", "Add new employee information to the system", dash, folder("new-employee.jpg"), "new_employee", user),
        form("Employee Attendance", "Track and manage Employee attendance", dash, folder("employee-attendance.jpg"), "employee_attendance", user),
        form("Member Attendance Mark", "Mark attendance for gym members", dash, secondary("attendanceimage.jpg"), "member_attendance_mark", user),
        form("View Member Attendance", "View all member attendance records", dash, secondary("seeattendanceimage.jpg"), "member_attendance_view", user),
        form("Refer a Friend", "Refer friends and earn rewards", dash, secondary("refer_image.png"), "refer_friend", user),
        page("Show Members", "View and manage all gym members", show, folder("stdimage.jpg"), "ShowGymMembersScreen"),
        page("Member Fees List", "Track Member Fees Reminder And List", show, folder("see-fees-list.jpg"), "GymFeeReminderListScreen"),
        page("Profit/Loss Analysis", "Track your financial performance", show, folder("ProfitAndLossAccount.jpeg"), "GymProfitLossScreen"),
        page("Fees Record", "View Share And Delete Fees Receipt", show, folder("Benefits-of-using-fee-management-software-in-schools.jpeg"), "GymReceiptListScreen"),
        page("Member Fees Reminder", "View fees reminder details", show, folder("gymfees-reminder.jpg"), "GymViewReminderScreen"),
        page("Expenses", "Manage and track all your business expenses", show, folder("expenseimage.jpeg"), "GetExpensesScreen"),
        page("Inventory View", "Track GYM Inventory Data Edit and Delete", show, folder("inventory-view.jpg"), "ViewInventoryScreen"),
        page("Sales Details", "View detailed sales reports and analytics", show, folder("sale-view.jpg"), "SalesDetailsScreen"),
        page("View Notes", "Track Important notes and delete", show, folder("savenotes2.jpg"), "ViewGymNotesScreen"),
        page("Employee Attendance Report", "Track employee attendance and working hours", show, folder("employee-attednace-view.jpg"), "EmployeeAttendanceReportScreen"),
        page("Employee Details", "Manage employee information and details", show, folder("empoyee-edit.jpg"), "EmployeeDetailsScreen"),
        page("Dashboard Overview", "View All Dashboard Activity In One Place", details, folder("dashboard-overview.jpg"), "GymDashboardOverviewScreen"),
        page("Customer Support", "Get customer support", details, folder("customer-support.png"), "CustomerSupportScreen"),
        page("Generate QR", "Generate or view QR code", details, folder("genrate-qr.jpg"), "QRCodeScreen"),
        page("Video Tutorial", "View video tutorials", details, folder("video_tutorial.jpg"), "VideoTutorialPage"),
        page("App Home Page", "View Application Official Page", details, folder("apphome.jpg"), "HomePage"),
        page("Add Expense", "Add new expense record", expense, folder("otherexpense.jpeg"), "GymExpenseeScreen"),
        page("View All Expenses", "View and manage all expenses", expense, folder("expenseimage.jpeg"), "GetExpensesScreen"),
    };
}

// Has one action for every form row above. menuEntries() relies on such pairs as well: it learns
// from them which screens the forms already open, and leaves those out of the menu's entries.
QList<SearchFormAction> SearchCatalogue::gymFormActions()
{
    // Most rows name just the action and the screen. A function is given where the screen's
    // arguments need other keys or a default.
    return {
        action("new_member", "NewMemberScreen"),
        action("create_full_member", "GymSelfResultScreen"),
        action("edit_member", "EditMemberScreen"),
        action("member_fees", "CreateFeesMemberScreen"),
        action("create_fees", "GymFeesCreateScreen"),
        action("change_template", "TemplateSelectionScreen",
               [](const QVariantMap &a) {
                   // Reads the map made as tmpl above. An absent user becomes empty text and an
                   // absent design becomes 1, so the screen never receives a null here.
                   return QVariantMap{{"userId", textArg(a, "userId")},
                                      {"currentTemplateId", templateArg(a, "currentTemplateId")}};
               },
               true),
        action("product_inventory", "ProductInventoryScreen"),
        action("create_product_sales", "CreateProductSaleScreen"),
        action("save_notes", "SaveNotesScreen"),
        action("new_employee", "NewEmployeeScreen"),
        action("employee_attendance", "EmployeeAttendance"),
        action("member_attendance_mark", "MemberAttendanceScreen"),
        action("member_attendance_view", "MemberAttendanceViewScreen"),
        action("refer_friend", "ReferScreen",
               [](const QVariantMap &a) {
                   // Renames the user keys to the referrer keys this screen takes. The gym's row
                   // carries no user name, so the name is passed as empty text.
                   return QVariantMap{{"referrerId", textArg(a, "userId")},
                                      {"referrerEmail", textArg(a, "userEmail")},
                                      {"referrerName", QString()}};
               }),
    };
}
