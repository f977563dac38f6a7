#include "shell_menu.h"

#include "shell_icons.h"

using namespace ShellIcons;

namespace {

const QColor logoutRed{0xE5, 0x39, 0x35};

MenuEntry entry(char16_t icon, const char *title, const char *screen)
{
    MenuEntry e;
    e.icon = icon;
    e.title = QString::fromUtf8(title);
    e.screen = QString::fromLatin1(screen);
    return e;
}
// An entry the gym reaches through its route names.
MenuEntry routed(char16_t icon, const char *title, const char *route)
{
    MenuEntry e = entry(icon, title, "");
    e.route = QString::fromLatin1(route);
    return e;
}
MenuEntry group(char16_t icon, const char *title, const char *id, QList<MenuEntry> children)
{
    MenuEntry e = entry(icon, title, "");
    e.action = MenuAction::ToggleGroup;
    e.groupId = QString::fromLatin1(id);
    e.children = std::move(children);
    return e;
}
MenuEntry dashboard()
{
    MenuEntry e = entry(Dashboard, "Dashboard", "");
    e.action = MenuAction::CloseDrawer;
    e.selected = true;
    return e;
}
MenuEntry appUpdate()
{
    MenuEntry e = entry(SystemUpdate, "App Update", "AppUpdateScreen");
    e.action = MenuAction::AppUpdate;
    return e;
}
MenuEntry logout()
{
    MenuEntry e = entry(Logout, "Log Out", "");
    e.action = MenuAction::Logout;
    e.color = logoutRed;
    return e;
}
MenuEntry refer() { return entry(Share, "Refer", "ReferScreen"); }
MenuEntry reloading(MenuEntry e)
{
    e.reloadOnReturn = true;
    return e;
}

QList<MenuEntry> gymMenu()
{
    return {
        dashboard(),
        routed(People, "Member Data", "/gymmemberinfo"),
        entry(EventNote, "Member Attendance", "MemAttendInfoScreen"),
        routed(ReceiptLong, "Create Member Fees", "/gymcreatefeesinfo"),
        routed(Send, "Member Fees Reminder", "/gymfeesreminderinfo"),
        routed(BarChart, "Financial Data", "/gymfinancialdata"),
        group(ReceiptLong, "Invoice", "invoice",
              {entry(AddCircle, "Create Invoice", "CreateInvoiceScreen"),
               entry(Visibility, "View Invoice", "ViewInvoiceScreen")}),
        routed(Receipt, "Expenses", "/gym_expensee"),
        routed(InventoryBox, "Inventory Details", "/inventoryinfo"),
        routed(Receipt, "Sales Create/View", "/createsalesinfo"),
        routed(Notes, "Notes Details", "/gymnotesinfo"),
        routed(SupervisedUser, "Employee Information", "/gymemployeeinfo"),
        routed(Checklist, "Employee Attendance", "/attendanceinfo"),
        routed(EditCalendar, "Edit GYM Details", "/edit_gym_details"),
        routed(QrCode, "Member Self Register QRCODE", "/qrcode"),
        group(SupportAgent, "Customer Support", "support",
              {entry(AddCircle, "Raise a Ticket", "CustomerSupportScreen"),
               entry(Ticket, "Active Tickets", "ActiveTicketsScreen")}),
        routed(VideoLibrary, "Video Tutorial", "/video_tutorial"),
        refer(),
        appUpdate(),
        logout(),
    };
}

QList<MenuEntry> hotelMenu()
{
    return {
        dashboard(),
        entry(PeopleOutline, "Guest", "GuestInfoScreen"),
        entry(Receipt, "Create Bill", "CreateBillScreen"),
        entry(EventAvailable, "Advance Booking", "AdvanceInfoScreen"),
        entry(Money, "Financial Data", "FinancialDataScreen"),
        entry(ReceiptLong, "Expenses", "HotelExpenseeScreen"),
        entry(Bed, "Rooms", "RoomInfoScreen"),
        entry(Inventory, "Inventory", "InventoryInfoScreen"),
        entry(People, "Staff Details", "StaffListInfoScreen"),
        entry(ShoppingCart, "Sales", "SalesInfoScreen"),
        entry(Note, "Hotel Notes", "NotesInfoScreen"),
        entry(QrCode, "Hotel QR Code", "QRCodeScreen"),
        reloading(entry(Edit, "Edit Hotel Details", "EditCompanyDetailsScreen")),
        entry(SupportAgent, "Customer Support", "CustomerSupportScreen"),
        entry(VideoLibrary, "Video Tutorial", "HotelVideoTutorialScreen"),
        refer(),
        appUpdate(),
        logout(),
    };
}

QList<MenuEntry> instituteMenu()
{
    return {
        dashboard(),
        group(ReduceCapacity, "Student Management", "studentMgmt",
              {entry(PersonAdd, "Create New Student", "StudentManagementScreen"),
               entry(Edit, "Edit Student", "EditStudentScreen"),
               entry(ManageSearch, "View & Delete Student", "ShowStudentScreen"),
               entry(EditCalendar, "Mark Student Attendance", "AttendanceScreen"),
               entry(FactCheck, "View Student Attendance", "AttendanceViewScreen")}),
        group(RecentActors, "Create Student Fees", "createFees",
              {entry(PersonSearch, "Create Fees by Prefill Student Details", "StudentFeesByDetails"),
               entry(NoteAdd, "Create Fees", "StudentFeesCreate"),
               entry(SwapHoriz, "Change Fees Template", "ChangeFeesTemplateScreen"),
               entry(ReceiptLong, "Receipt Data", "ReceiptListScreen")}),
        group(SendAndArchive, "Send Fees Reminder", "feesReminder",
              {entry(List, "Fees Reminders List", "FeesReminderListScreen"),
               entry(BellRinging, "Reminders Details", "ViewRemindersScreen")}),
        group(School, "Teacher Management", "teacherMgmt",
              {entry(PersonAdd, "Create Teacher Entry", "EmployeeManagementScreen"),
               entry(Visibility, "View Teachers", "EmployeeDetailsScreen"),
               entry(EditCalendar, "Mark Teachers Attendance", "EmployeeAttendance"),
               entry(FactCheck, "View Employee Attendance", "EmployeeAttendanceReportScreen")}),
        group(QueryStats, "New Query Form", "queryForm",
              {entry(AddComment, "New Query Form", "StudentVisitorForm"),
               entry(Groups, "View Visitors", "ViewVisitorsScreen")}),
        group(BarChart, "Financial Management", "financial",
              {entry(Insights, "Profit/Loss Analysis", "ProfitLossScreen"),
               entry(ReceiptLong, "View Receipts", "ReceiptListScreen"),
               entry(Wallet, "View Expenses", "GetExpensesScreen")}),
        group(RequestQuote, "Invoice", "invoice",
              {entry(NoteAdd, "Create Invoice", "CreateInvoiceScreen"),
               entry(ReceiptLong, "View Invoice", "ViewInvoiceScreen")}),
        entry(Receipt, "Expenses Management", "ExpenseeScreen"),
        group(Payments, "HR and Payroll", "hrPayroll",
              {entry(AddCard, "Create Employee Salary", "CreateSalaryScreen"),
               entry(ReceiptLong, "View Employee Salary", "ViewSalaryScreen")}),
        group(Save, "Save Test Records", "testRecords",
              {entry(Save, "Save Test Record", "CreateTestRecordScreen"),
               entry(FactCheck, "Student Test Records", "TestResultScreen")}),
        group(EventNote, "Create Schedule", "schedule",
              {entry(AddTask, "Create Schedule", "CreateScheduleScreen"),
               entry(Timeline, "View & Share Schedule", "ViewScheduleScreen")}),
        group(Notes, "Notes Management", "notes",
              {entry(NoteAdd, "Save Notes", "SaveNotesScreen"),
               entry(StickyNote, "View Notes", "ViewNotesScreen")}),
        // The trailing blank is part of the title and of the menu search.
        group(IncompleteCircle, "Completed Students management ", "completedStudents",
              {entry(PersonAdd, "Create Completed Students", "CompleteStudentScreen"),
               entry(SharedFolder, "Complete Student Data", "CompleteStudentDataScreen")}),
        group(InventoryBox, "Institute Inventory", "instituteInventory",
              {entry(AddBox, "Create Inventory", "InstituteInventoryScreen"),
               entry(Inventory, "View Inventory", "ViewInstituteInventoryScreen")}),
        entry(EditCalendar, "Edit Institute Details", "EditCompanyDetailsScreen"),
        entry(QrCode, "QR Code Information", "InstituteQrInfoScreen"),
        group(SupportAgent, "Customer Support", "support",
              {entry(AddCircle, "Raise a Ticket", "CustomerSupportScreen"),
               entry(Ticket, "Active Tickets", "ActiveTicketsScreen")}),
        refer(),
        appUpdate(),
        entry(Bin, "Deleted Data", "InstituteUserDeletedDataScreen"),
        logout(),
    };
}

QList<MenuEntry> libraryMenu()
{
    return {
        dashboard(),
        entry(Book, "Issue & Return Book", "IssueBookInfoScreen"),
        entry(EventNote, "Member Attendance", "LibMattenInfoScreen"),
        group(PointOfSale, "Sales", "sales",
              {entry(AddToCart, "Create Sales", "LibraryCreateSalesScreen"),
               entry(ReceiptLong, "View Sales", "LibraryViewSalesScreen")}),
        entry(Receipt, "Member Fees Create", "CreateFeesInfoScreen"),
        entry(Wallet, "Member Fees Reminder", "FeesReminderInfoScreen"),
        group(ReceiptLong, "Invoice", "invoice",
              {entry(NoteAdd, "Create Invoice", "CreateInvoiceScreen"),
               entry(PdfDocument, "View Invoice", "ViewInvoiceScreen")}),
        entry(People, "Member Details", "MemberInfoScreen"),
        entry(Receipt, "Expenses", "LibraryExpenseeScreen"),
        entry(FactCheck, "Employee Attendance", "AttendanceInfoScreen"),
        entry(Book, "Book Inventory", "BookInfoScreen"),
        entry(Rupee, "Financial Data", "FinancialDataScreen"),
        group(Wallet, "HR & Payroll", "payroll",
              {entry(Calculate, "Create Salary", "CreateSalaryScreen"),
               entry(ReceiptLong, "View Salary", "ViewSalaryScreen")}),
        entry(SupervisedUser, "Employee Data", "EmployeeInfoScreen"),
        entry(Inventory, "Library Inventory", "InventoryInfoScreen"),
        entry(Note, "Notes Details", "NotesInfoScreen"),
        entry(QrCode, "Self Register QRCODE", "QRCodeScreen"),
        entry(Edit, "Edit Library Details", "EditCompanyDetailsScreen"),
        entry(SupportAgent, "Customer Support", "CustomerSupportScreen"),
        entry(Bin, "Deleted Data", "LibraryUserDeletedDataScreen"),
        entry(VideoLibrary, "Video Tutorial", "LibraryVideoTutorialScreen"),
        refer(),
        appUpdate(),
        logout(),
    };
}

bool matches(const MenuEntry &e, const QString &query) { return e.title.toLower().contains(query); }

} // namespace

QList<MenuRow> ShellMenu::arrange(const QList<MenuEntry> &menu, const QString &query, const QSet<QString> &openGroups,
                                  LogoutSeparator separator)
{
    const bool searching = !query.isEmpty();
    QList<MenuRow> rows;
    bool any = false;
    for (const MenuEntry &e : menu) {
        const bool childMatches = std::any_of(e.children.begin(), e.children.end(),
                                              [&](const MenuEntry &c) { return matches(c, query); });
        if (searching && !matches(e, query) && !childMatches)
            continue;
        any = true;
        if (e.action == MenuAction::Logout && separator != LogoutSeparator::None
            && (separator == LogoutSeparator::BeforeLogout || !searching)) {
            rows.append({MenuRow::Kind::Spacer});
            rows.append({MenuRow::Kind::Divider});
        }
        if (!e.isGroup()) {
            rows.append({MenuRow::Kind::Entry, &e});
            continue;
        }
        const bool open = searching || openGroups.contains(e.groupId);
        rows.append({MenuRow::Kind::GroupHeader, &e, open});
        if (!open)
            continue;
        // A group found by its own title shows all its sub-entries.
        const bool all = !searching || matches(e, query);
        for (const MenuEntry &c : e.children)
            if (all || matches(c, query))
                rows.append({MenuRow::Kind::SubEntry, &c});
    }
    if (searching && !any)
        rows.prepend({MenuRow::Kind::NoResults, nullptr, false,
                      QStringLiteral("No results found for \"%1\"").arg(query)});
    rows.append({MenuRow::Kind::Spacer});
    rows.append({MenuRow::Kind::Divider});
    return rows;
}

QString ShellMenu::dashboardScreen(BusinessKind kind)
{
    switch (kind) {
    case BusinessKind::Gym: return QStringLiteral("GymDashboardOverviewScreen");
    case BusinessKind::Hotel: return QStringLiteral("HotelDashboardOverviewScreen");
    case BusinessKind::Institute: return QStringLiteral("DashboardOverviewScreen");
    case BusinessKind::Library: return QStringLiteral("LibraryDashboardOverviewScreen");
    }
    return {};
}

namespace {

// What the hotel's hubs change in the dashboard's menu, by the hub's own
// entry: "Dashboard" takes the hub's place; the rooms, sales, inventory
// and staff hubs name "Inventory" "Inventory Details" (the staff hub opens
// "Dashboard" on top of itself); the sales hub adds "Sales
// Records" and its "Rooms" opens the room form; the notes hub puts
// "Inventory" before "Rooms", its own entry opens the notes and "Save Notes"
// follows it; the advance-booking hub's own entry opens the booking form and
// "Advance Result" follows it, both reloading the badge when their page
// closes; the expense hub's "View Expenses" follows its own entry. In the advance-booking and bill hubs every entry but "Refer"
// leaves the drawer open under the page it opens.
void hotelHubChanges(QList<MenuEntry> &menu, const QString &ownTitle)
{
    const auto at = [&menu](const char *title) {
        for (int i = 0; i < menu.size(); ++i)
            if (menu[i].title == QLatin1String(title))
                return i;
        return -1;
    };
    const auto own = [&ownTitle](const char *title) { return ownTitle == QLatin1String(title); };
    for (MenuEntry &e : menu)
        if (e.action == MenuAction::ResetTo)
            e.action = MenuAction::Replace;
    if (own("Rooms") || own("Sales") || own("Inventory Details") || own("Staff Details"))
        menu[at("Inventory")].title = QStringLiteral("Inventory Details");
    if (own("Staff Details"))
        menu[at("Dashboard")].action = MenuAction::Open; // the dashboard on top of the staff hub
    if (own("Sales")) {
        menu[at("Rooms")].screen = QStringLiteral("HotelAddRoomScreen");
        menu.insert(at("Sales") + 1, entry(History, "Sales Records", "SalesRecordsScreen"));
    }
    if (own("Hotel Notes")) {
        menu.move(at("Inventory"), at("Rooms"));
        menu[at("Hotel Notes")].screen = QStringLiteral("HotelNoteViewScreen");
        menu.insert(at("Hotel Notes") + 1, entry(NoteAdd, "Save Notes", "HotelSaveNotesScreen"));
    }
    if (own("Expenses"))
        menu.insert(at("Expenses") + 1, entry(ReceiptLong, "View Expenses", "HotelExpenseViewScreen"));
    if (own("Advance Booking")) {
        const int i = at("Advance Booking");
        menu[i].screen = QStringLiteral("AdvanceBookingScreen");
        menu[i].reloadsBadge = true;
        MenuEntry result = entry(AssignmentTurnedIn, "Advance Result", "AdvanceResultScreen");
        result.reloadsBadge = true;
        menu.insert(i + 1, result);
    }
    if (own("Advance Booking") || own("Create Bill"))
        for (MenuEntry &e : menu)
            e.keepsDrawer = e.screen != QLatin1String("ReferScreen");
    for (MenuEntry &e : menu)
        e.selected = e.title == ownTitle;
}

} // namespace

namespace {

int indexOf(const QList<MenuEntry> &menu, const char *title)
{
    for (int i = 0; i < menu.size(); ++i)
        if (menu[i].title == QLatin1String(title))
            return i;
    return -1;
}

// The gym's flat menu of its support pages: no attendance, invoice or
// refer; inventory before expenses and the QR code before the details;
// "Customer Support" one entry.
QList<MenuEntry> gymSupportPagesMenu()
{
    QList<MenuEntry> menu = gymMenu();
    for (const char *gone : {"Member Attendance", "Invoice", "Refer"})
        menu.removeAt(indexOf(menu, gone));
    menu.move(indexOf(menu, "Inventory Details"), indexOf(menu, "Expenses"));
    menu.move(indexOf(menu, "Member Self Register QRCODE"), indexOf(menu, "Edit GYM Details"));
    menu[indexOf(menu, "Inventory Details")].icon = InventoryBox;
    menu[indexOf(menu, "Expenses")].icon = ReceiptLong;
    menu[indexOf(menu, "Customer Support")] = routed(SupportAgent, "Customer Support", "/customer_support");
    return menu;
}

} // namespace

QList<MenuEntry> ShellMenu::supportMenu(BusinessKind kind)
{
    QList<MenuEntry> menu;
    switch (kind) {
    case BusinessKind::Gym:
        menu = gymSupportPagesMenu();
        // Its update opens without asking for the user id.
        menu[indexOf(menu, "App Update")].action = MenuAction::Open;
        break;
    case BusinessKind::Hotel:
        menu = hotelMenu();
        menu.removeAt(indexOf(menu, "Refer"));
        // Its entries open over the drawer, left open beneath them.
        for (MenuEntry &e : menu)
            e.keepsDrawer = e.action == MenuAction::Open || e.action == MenuAction::AppUpdate;
        break;
    case BusinessKind::Institute:
        menu = instituteMenu();
        menu.removeAt(indexOf(menu, "Institute Inventory"));
        break;
    case BusinessKind::Library:
        // The hubs' menu: "Dashboard" takes the page's place.
        menu = hubMenu(kind, QStringLiteral("Customer Support"));
        for (MenuEntry &e : menu)
            if (e.selected)
                e.action = MenuAction::CloseDrawer;
        return menu;
    }
    for (MenuEntry &e : menu) {
        if (e.action == MenuAction::CloseDrawer) {
            e.action = MenuAction::ResetTo;
            e.screen = dashboardScreen(kind);
        }
        // The page's own entry (none on the institute's, whose support is a group).
        e.selected = !e.isGroup() && e.title == QLatin1String("Customer Support");
        if (e.selected) {
            e.action = MenuAction::CloseDrawer;
            e.keepsDrawer = false;
        }
    }
    return menu;
}

QList<MenuEntry> ShellMenu::gymTicketsMenu()
{
    QList<MenuEntry> menu = gymSupportPagesMenu();
    for (MenuEntry &e : menu) {
        e.selected = false;
        if (e.action == MenuAction::CloseDrawer) {
            // A new dashboard in the list's place; the pages below it stay.
            e.action = MenuAction::Replace;
            e.screen = dashboardScreen(BusinessKind::Gym);
        }
    }
    return menu;
}

QList<MenuEntry> ShellMenu::hubMenu(BusinessKind kind, const QString &ownTitle)
{
    QList<MenuEntry> menu = dashboardMenu(kind);
    for (MenuEntry &e : menu) {
        if (e.action == MenuAction::CloseDrawer) {
            // A library hub's "Dashboard" takes the hub's place, the pages
            // below it staying; elsewhere the dashboard becomes the only page.
            e.action = kind == BusinessKind::Library ? MenuAction::Replace : MenuAction::ResetTo;
            e.screen = dashboardScreen(kind);
        }
        e.selected = e.title == ownTitle;
        if (kind == BusinessKind::Gym && e.groupId == QLatin1String("support"))
            e = routed(SupportAgent, "Customer Support", "/customer_support");
    }
    if (kind == BusinessKind::Hotel)
        hotelHubChanges(menu, ownTitle);
    return menu;
}

const QList<MenuEntry> &ShellMenu::dashboardMenu(BusinessKind kind)
{
    static const QList<MenuEntry> gym = gymMenu();
    static const QList<MenuEntry> hotel = hotelMenu();
    static const QList<MenuEntry> institute = instituteMenu();
    static const QList<MenuEntry> library = libraryMenu();
    switch (kind) {
    case BusinessKind::Gym: return gym;
    case BusinessKind::Hotel: return hotel;
    case BusinessKind::Institute: return institute;
    case BusinessKind::Library: return library;
    }
    return gym;
}
