/*
 * Lists what the library vertical offers in the search palette, and the screens behind its form
 * rows. Page rows name their screen directly; form rows carry only an action id and a map of
 * arguments. When a form row is chosen, the palette looks for the same id in its kind's action
 * list and passes the row's arguments through that action's function to get what the screen
 * receives. The two lists are tied together by nothing but the spelling of the ids, so they have
 * to change together.
 */
#include "search_catalogue_rows.h"

using namespace SearchCatalogueRows;
using SearchCatalogue::optionalArg;
using SearchCatalogue::templateArg;
using SearchCatalogue::textArg;

// The argument maps are worked out from `p` once per call and stored in the rows, so a row keeps
// the account and design that were in force when the palette was built. The palette shows library
// results without group headings, in catalogue order, so the order of the rows here matters more
// to the user than their category does.
QList<GlobalSearchEntry> SearchCatalogue::libraryEntries(const SearchPaletteParams &p)
{
    const QVariantMap user{{"userId", optionalArg(p.userId)}, {"userEmail", optionalArg(p.userEmail)}};
    // These keys are the ones the change_template action reads back. A key renamed here but not
    // there would no longer be found, and the picker would not learn which design is in force.
    const QVariantMap tmpl{{"userId", optionalArg(p.userId)}, {"selectedTemplate", optionalArg(p.templateId)}};
    const QVariantMap emailOnly{{"userEmail", optionalArg(p.userEmail)}};
    // Here the optionals are flattened to strings: a missing id or email becomes an empty string,
    // and all three keys are present for every user. The refer row is the one page row that
    // carries arguments.
    const QVariantMap refer{{"referrerId", p.userId.value_or(QString())},
                            {"referrerEmail", p.userEmail.value_or(QString())},
                            {"referrerName", QString()}};
    // Categories shared by several rows are named once so that their spelling cannot drift apart
    // from row to row.
    const char *dash = "Library Dashboard";
    const char *show = "Library Data Show";
    const char *company = "Library Company";
    const char *expense = "Library Expenses";
    const char *attendance = "Library Attendance";
    return {
        form("New Library Member", "Add new member to the library system", dash, folder("new-icon-vector-5.jpg"), "new_member", user),
        page("Create Full Register", "Create Full Register Using Pre Register", dash, folder("librarypreregister.jpg"), "LibrarySelfResultScreen"),
        page("Edit Member Data", "Update existing member records", dash, folder("editpage.jpg"), "LibraryMembersScreen"),
        page("Create Fees By Member", "Generate Library Member Fees Receipt By Details", dash, folder("librarymemberfees.jpg"), "LibraryMemberFeesCreateScreen"),
        page("Create Fees", "Generate fee receipts for members", dash, folder("fees-icon-design-free-vector.jpg"), "LibraryFeesCreateScreen"),
        form("Change Fees Template", "Select different fee receipt designs", dash, folder("Charging-Environmental-Fees.JPEG"), "change_template", tmpl),
        page("Issue Books", "Record book loans to members", dash, folder("issue_book_image.jpg"), "IssueBookScreen"),
        page("Return Books", "Record book returns from members", dash, folder("return_book_image.jpg"), "ReturnBookScreen"),
        page("Book Inventory", "Manage book inventory and stock", dash, folder("inventory_book_image.jpg"), "BookInventoryScreen"),
        form("Save Notes", "Store important documents, notes, and videos", dash, folder("seesavenote.jpg"), "save_notes", user),
        page("Library Inventory", "Manage non-book items in the library", dash, folder("library-product-inevntory.jpg"), "LibraryInventoryScreen"),
        page("New Employee", "Add new employee information to the system", dash, folder("new-employee.jpg"), "LibraryEmployeeScreen"),
        page("Employee Attendance", "Add employee attendance information and track also", dash, folder("employee-attendance.jpg"), "EmployeeAttendance"),
        page("Library Member Data", "Manage Library Member Information And Delete", show, folder("stdimage.jpg"), "ShowLibraryMembersScreen"),
        page("Fees List", "View Fees List and send reminder", show, folder("see-fees-list.jpg"), "LibraryFeesReminderListScreen"),
        page("Profit Loss", "View detailed profit and loss analysis", show, folder("ProfitAndLossAccount.jpeg"), "LibraryProfitLossScreen"),
        page("Fees Record", "View delete share fees records", show, folder("Benefits-of-using-fee-management-software-in-schools.jpeg"), "LibraryReceiptListScreen"),
        page("Expenses", "Manage and track your expenses", show, folder("expenseimage.jpeg"), "GetExpensesScreen"),
        page("View Fees Reminder Details", "Member fees reminder details", show, folder("gymfees-reminder.jpg"), "LibraryViewReminderScreen"),
        page("Book Inventory Data", "View Book Inventory Edit And Delete", show, folder("inventory-view-list.jpg"), "BookInventoryListScreen"),
        page("Return Data", "View Return Book Data", show, folder("return-book-list.jpg"), "LibraryReturnBookListScreen"),
        page("Notes", "View And Delete Notes", show, folder("savenotes2.jpg"), "LibraryViewNoteScreen"),
        page("Library Inventory Data", "View Delete And Update Inventory", show, folder("edit-library-inventory.jpg"), "LibraryInventoryShowScreen"),
        page("Employee Attendance Report", "View employee attendance records", show, folder("employee-attednace-view.jpg"), "EmployeeAttendanceReportScreen"),
        page("Employee Details", "Manage employee information", show, folder("empoyee-edit.jpg"), "EmployeeDetailsScreen"),
        page("Company Profile", "Edit company details and profile", company, folder("company-details.jpg"), "EditCompanyDetailsScreen"),
        page("Customer Support", "Get customer support", company, folder("customer-support.png"), "CustomerSupportScreen"),
        page("Video Tutorial", "View video tutorials", company, folder("video_tutorial.jpg"), "LibraryVideoTutorialScreen"),
        page("View Application Official Page", "View app home page", company, folder("apphome.jpg"), "HomePage"),
        page("Refer a Friend", "Refer friends and earn rewards", company, secondary("refer_image.png"), "ReferScreen", refer),
        page("Add Expense", "Add new expense record", expense, folder("otherexpense.jpeg"), "LibraryExpenseeScreen"),
        page("View All Expenses", "View and manage all expenses", expense, folder("expenseimage.jpeg"), "GetExpensesScreen"),
        page("QR Code Management", "Generate and manage QR codes for member registration", "Library", folder("genrate-qr.jpg"), "QRCodeScreen"),
        page("Dashboard Overview", "View all dashboard activity in one place", "Library", folder("dashboard-overview.jpg"), "LibraryDashboardOverviewScreen"),
        form("Member Attendance Mark", "Mark member attendance for today", attendance, secondary("attendanceimage.jpg"), "member_attendance_mark", emailOnly),
        form("View Member Attendance", "View all member attendance records", attendance, secondary("seeattendanceimage.jpg"), "member_attendance_view", emailOnly),
    };
}

// Each id used by a form row above needs an entry here. The palette takes the first entry whose id
// matches, so a second one with the same id would never be reached. For an id with no entry, a
// library palette closes and opens nothing.
QList<SearchFormAction> SearchCatalogue::libraryFormActions()
{
    // Entries without a function of their own add nothing taken from the row here. Their screens
    // still get the signed-in user, because the palette fills the context's user from its own
    // parameters, apart from these arguments.
    return {
        action("new_member", "LibraryNewMemberScreen"),
        // The palette reports the newly saved design, not the one it was opened with.
        action("change_template", "LibraryTemplateSelector",
               [](const QVariantMap &a) {
                   // Builds a new map, so only these two keys reach the picker and anything else
                   // in the row's arguments is dropped. The flag after the function makes the
                   // palette pass a saved design on to its opener's callback.
                   return QVariantMap{{"userId", textArg(a, "userId")},
                                      {"selectedTemplate", templateArg(a, "selectedTemplate")}};
               },
               true),
        action("save_notes", "SaveNotesScreen"),
        action("member_attendance_mark", "LibraryMemberAttendanceScreen"),
        action("member_attendance_view", "LibraryAttendanceViewScreen"),
    };
}
