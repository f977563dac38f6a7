/*
 * Supplies the hotel's search rows and the screens behind its form actions. Each form row carries
 * one of three argument maps, and its action picks from that map just the keys the screen takes,
 * filling in defaults for absent values. Page rows go straight to a screen without arguments.
 * Action names join the two lists, and argument names join each map to the function that reads it,
 * so both kinds of string have to agree.
 */
#include "search_catalogue_rows.h"

using namespace SearchCatalogueRows;
using SearchCatalogue::optionalArg;
using SearchCatalogue::templateArg;
using SearchCatalogue::textArg;

// Reads the parameters once, at the call. Rows made earlier keep the values they were made with.
QList<GlobalSearchEntry> SearchCatalogue::hotelEntries(const SearchPaletteParams &p)
{
    // Absent values are stored as null rather than left out. The functions below read them with
    // textArg(), which gives empty text for a null and for a missing key alike.
    const QVariantMap user{{"userId", optionalArg(p.userId)}, {"userEmail", optionalArg(p.userEmail)}};
    // Carries the design under currentTemplateId, the key its action reads. Design 2 arrives at
    // the selector as 2, an absent one as 1.
    const QVariantMap tmpl{{"userId", optionalArg(p.userId)}, {"currentTemplateId", optionalArg(p.templateId)}};
    // Kept apart from the user map because the refer screen also wants a name; the other forms
    // don't read one. The keys are still the palette's own here and are renamed by the
    // refer_friend action.
    const QVariantMap refer{{"userId", optionalArg(p.userId)},
                            {"userEmail", optionalArg(p.userEmail)},
                            {"userName", optionalArg(p.userName)}};
    // Categories shared by several rows. The staff attendance and referral rows have their own,
    // written in place.
    const char *dash = "Hotel Dashboard";
    const char *show = "Hotel Show Data";
    const char *details = "Hotel Details";
    const char *expense = "Hotel Expense";
    // Forms and pages are mixed on purpose of grouping by subject: the staff attendance pages
    // stand between forms. The kind of a row is decided by the helper that makes it, not by its
    // position. A form's fifth text is an action name, a page's is a screen name; swapping them
    // would leave the row with a name that nothing here resolves.
    return {
        form("New Guest", "Add new guest information to the system", dash, folder("hotel-guest-create.jpg"), "new_guest", user),
        form("Create Room List", "Create hotel room list", dash, folder("room-create.jpg"), "create_room", user),
        form("Create Staff List", "Create hotel staff/employee list", dash, folder("hotel-staff.jpg"), "create_staff", user),
        form("Create Inventory", "Create inventory of hotel", dash, folder("hotel-inventory.jpg"), "create_inventory", user),
        form("Change Fees Template", "Select different fee receipt designs", dash, folder("Charging-Environmental-Fees.JPEG"), "change_template", tmpl),
        form("Save Notes", "Store important documents, notes, and videos", dash, folder("seesavenote.jpg"), "save_notes", user),
        page("Mark Staff Attendance", "Mark daily attendance for staff members", "Staff Management", secondary("attendanceimage.jpg"), "HotelStaffAttendanceScreen"),
        page("View Staff Attendance", "View daily/monthly attendance records of all staff", "Staff Management", secondary("seeattendanceimage.jpg"), "StaffAttendanceViewScreen"),
        form("Refer a Friend", "Refer friends and earn rewards", "Referral Program", secondary("refer_image.png"), "refer_friend", refer),
        page("Create Bills And Mark Exit Entry", "Create exit entry of guest", dash, folder("hotel_guest-exit.jpg"), "ExitEntryScreen"),
        page("Create Advance Booking In Hotel", "Create advance booking for guests", dash, folder("advancebooking.jpg"), "AdvanceBookingScreen"),
        page("Advance Booking Result And Create Full Entry", "View advance booking results and create full entry", dash, folder("advanceresult.jpg"), "AdvanceResultScreen"),
        page("Generate Bill", "Generate Bill receipts for guest", dash, folder("fees-icon-design-free-vector.jpg"), "HotelFeesCreateScreen"),
        page("Sales", "Sell inventory products to customers", dash, folder("sales-icon.jpg"), "SalesPage"),
        page("Guest Data", "Manage guest information", show, folder("hotel-guest-view.jpg"), "GuestDataScreen"),
        page("Profit/Loss", "View financial reports and analysis", show, folder("ProfitAndLossAccount.jpeg"), "HotelProfitLossScreen"),
        page("Bills & Receipts", "View bills and receipts", show, folder("Benefits-of-using-fee-management-software-in-schools.jpeg"), "HotelBillReceiptListScreen"),
        page("Expenses", "Manage and track hotel expenses", show, folder("expenseimage.jpeg"), "HotelExpenseViewScreen"),
        page("Room Data", "Manage room information", show, folder("view-room-hotel.jpg"), "HotelRoomDataScreen"),
        page("Inventory", "Manage hotel inventory", show, folder("view-inventory.jpg"), "InventoryViewScreen"),
        page("Sales Records", "View sales data and records", show, folder("sales_view.jpg"), "SalesRecordsScreen"),
        page("Staff", "Manage staff information", show, folder("view-hotel-staff.jpg"), "HotelStaffViewScreen"),
        page("Notes", "Manage your notes", show, folder("savenotes2.jpg"), "HotelNoteViewScreen"),
        page("Hotel Profile", "Edit company details and profile", details, folder("company-details.jpg"), "EditCompanyDetailsScreen"),
        page("Customer Support", "Get customer support", details, folder("customer-support.png"), "CustomerSupportScreen"),
        page("Generate QR", "Generate or view QR code for advance booking", details, folder("genrate-qr.jpg"), "QRCodeScreen"),
        page("Video Tutorial", "View video tutorials", details, folder("video_tutorial.jpg"), "HotelVideoTutorialScreen"),
        page("View Application Official Page", "View app home page", details, folder("apphome.jpg"), "HomePage"),
        page("Add Expense", "Add new expense record", expense, folder("otherexpense.jpeg"), "HotelExpenseeScreen"),
        page("View All Expenses", "View and manage all expenses", expense, folder("expenseimage.jpeg"), "HotelExpenseViewScreen"),
    };
}

// Covers each form action used above. A new form row needs a line here too, or menuEntries() can't
// tell that its screen is already opened and may list it a second time from the menu.
QList<SearchFormAction> SearchCatalogue::hotelFormActions()
{
    // Shared by the guest, staff and inventory forms, whose screens take the e-mail alone. The
    // user id in their map is dropped at this point.
    const auto email = [](const QVariantMap &a) { return QVariantMap{{"userEmail", textArg(a, "userEmail")}}; };
    return {
        action("new_guest", "NewGuestFormScreen", email),
        action("create_room", "HotelAddRoomScreen",
               [](const QVariantMap &a) {
                   // This screen takes the id as well, so the shared function above isn't enough.
                   return QVariantMap{{"userEmail", textArg(a, "userEmail")}, {"userId", textArg(a, "userId")}};
               }),
        action("create_staff", "StaffManagementScreen", email),
        action("create_inventory", "InventoryManagementScreen", email),
        // The hotel's selector is handed a callback that does nothing.
        action("change_template", "HotelTemplateSelector",
               [](const QVariantMap &a) {
                   // The default is applied here and not in the row, so the row can still tell an
                   // absent design from design 1.
                   return QVariantMap{{"userId", textArg(a, "userId")},
                                      {"currentTemplateId", templateArg(a, "currentTemplateId")}};
               }),
        action("save_notes", "HotelSaveNotesScreen",
               [](const QVariantMap &a) { return QVariantMap{{"userId", textArg(a, "userId")}}; }),
        action("refer_friend", "ReferScreen",
               [](const QVariantMap &a) {
                   // With a user named in the palette's parameters that name is passed on; without
                   // one the screen gets empty text.
                   return QVariantMap{{"referrerId", textArg(a, "userId")},
                                      {"referrerEmail", textArg(a, "userEmail")},
                                      {"referrerName", textArg(a, "userName")}};
               }),
    };
}
