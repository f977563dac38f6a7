// The attendance screens of every business kind: employees' check-in and
// report (gym, institute, library), members' marking and views (gym,
// library), the hotel's staff, the institute's students by teacher and
// batch, and the gym's and library's attendance hubs.
#include "attendance_uses.h"
#include "employee_attendance_page.h"
#include "employee_attendance_report_page.h"
#include "student_attendance_view_page.h"
#include "student_marking_page.h"
#include "screens/attendance/attendance_card_pages.h"
#include "ui/records/navy_hub_look.h"
#include "ui/records/record_hub.h"
#include "ui/screen_catalogue.h"
#include "ui/shell/shell_menu.h"
#include "ui/shell/shell_profile.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr char16_t kAttendanceIcon = 0xe616; // event_note
constexpr char16_t kFactCheckIcon = 0xf0c5;  // fact_check
constexpr char16_t kFitnessIcon = 0xeb43;    // fitness_center
constexpr char16_t kGroupIcon = 0xe7ef;      // group

// The progress dialog says "Uploading Image" while a removal runs too.
void removalSaysUploading(LogoVariant &logo)
{
    const LogoVariant plain;
    logo.removalTitle = plain.progressTitle;
    logo.removalText = plain.progressText;
}

// The gym attendance hubs' frame: routed entries take the hub's place, the
// navy bar with its title in the middle, no line before "Log Out".
void gymHubFrame(ShellProfile &p)
{
    for (MenuEntry &e : p.menu)
        if (e.action == MenuAction::Open && !e.route.isEmpty())
            if (const ScreenEntry *screen = ScreenCatalogue::findRoute(e.route, BusinessKind::Gym)) {
                e.action = MenuAction::Replace;
                e.screen = screen->name;
                e.route.clear();
            }
    NavyHubLook::bar(p, true);
    p.useOrangeOfflineMarks();
    // The frame's own message colours, not the shell's common ones.
    p.successColor = QColor(0x4C, 0xAF, 0x50);
    p.errorColor = QColor(0xF4, 0x43, 0x36);
    p.lightSelection = true; // the own entry on a light highlight, bold
    // One gap and line at the list's end, none before "Log Out".
    p.logoutSeparator = LogoutSeparator::None;
}

// The member hub's: the frame without the invoice group.
void gymMemberHubShell(ShellProfile &p)
{
    QList<MenuEntry> menu;
    for (const MenuEntry &e : p.menu)
        if (e.groupId != QLatin1String("invoice"))
            menu.append(e);
    p.menu = menu;
    gymHubFrame(p);
}

// The gym hubs' progress dialog: a white ring on a navy-to-steel-blue circle.
void gymHubProgress(LogoVariant &logo)
{
    logo.progressDiscFrom = NavyHubLook::primary;
    logo.progressDiscTo = NavyHubLook::secondary;
}

// The logo: the file sent as image/<its extension as written>, the removal's dialog
// as the upload's.
void gymMemberHubLogo(LogoVariant &logo)
{
    logo.typedFilePart = true;
    logo.typeAsWritten = true;
    removalSaysUploading(logo);
    gymHubProgress(logo);
}

// The library's member attendance hub: the library's menu without its
// groups and "Deleted Data", in an order of its own, no line before "Log
// Out"; its "Dashboard" takes the hub's place. Like the gym's hubs it keeps
// the dashboard's cards at logout, hands the palette the receipt design,
// asks a user id of "App Update", and keeps a new logo's path in the cached
// record.
void libraryMemberHubShell(ShellProfile &p)
{
    // By the entries' keys: Dashboard, Member Details, Member Attendance,
    // Member Fees Create, Member Fees Reminder, Financial Data, Issue & Return
    // Book, Book Inventory, Library Inventory, Expenses, Employee Data,
    // Employee Attendance, Notes Details, Self Register QRCODE, Edit Library
    // Details, Customer Support, Video Tutorial, Refer, App Update, Log Out.
    static const char *const order[] = {"dashboard", "MemberInfoScreen", "LibMattenInfoScreen", "CreateFeesInfoScreen",
                                        "FeesReminderInfoScreen", "FinancialDataScreen", "IssueBookInfoScreen", "BookInfoScreen",
                                        "InventoryInfoScreen", "LibraryExpenseeScreen", "EmployeeInfoScreen", "AttendanceInfoScreen",
                                        "NotesInfoScreen", "QRCodeScreen", "EditCompanyDetailsScreen", "CustomerSupportScreen",
                                        "LibraryVideoTutorialScreen", "ReferScreen", "AppUpdateScreen", "logout"};
    const auto named = [](const MenuEntry &e) {
        return std::any_of(std::begin(order), std::end(order), [&](const char *key) { return e.key == QLatin1String(key); });
    };
    QList<MenuEntry> menu;
    for (const char *key : order)
        menu.append(p.menu.at(ShellMenu::indexOf(p.menu, key)));
    // An entry the library's menu gains later shows here too, before "Log Out".
    for (const MenuEntry &e : std::as_const(p.menu))
        if (!named(e) && !e.isGroup() && e.groupId.isEmpty() && e.key != QLatin1String("LibraryUserDeletedDataScreen"))
            menu.insert(menu.size() - 1, e);
    menu[ShellMenu::indexOf(menu, "dashboard")].action = MenuAction::Replace;
    p.menu = menu;
    NavyHubLook::bar(p, false);
    // A white tile with the group mark before the title.
    p.titleTile = kGroupIcon;
    p.logoutSeparator = LogoutSeparator::None;
    p.logoutClearsCardCache = false;
    p.paletteReportsTemplate = true;
    p.appUpdateNeedsUserId = true;
    p.missingUserText = QStringLiteral("User session expired. Please login again.");
}

RecordHubSetup memberAttendanceHub(BusinessKind kind)
{
    RecordHubSetup s;
    s.kind = kind;
    s.title = QStringLiteral("Member Attendance");
    s.ownMenuKey = kind == BusinessKind::Gym ? QStringLiteral("MemAttendInfoScreen") : QStringLiteral("LibMattenInfoScreen");
    s.ownEntryStays = true;
    s.loadingIcon = kAttendanceIcon;
    const QString mark = QStringLiteral("/institute/folder_images/attendanceimage.jpg");
    const QString view = QStringLiteral("/institute/folder_images/seeattendanceimage.jpg");
    if (kind == BusinessKind::Gym) {
        s.screenName = QStringLiteral("MemAttendInfoScreen");
        s.loadingIcon = kFitnessIcon;
        s.welcome = QStringLiteral("Manage member attendance efficiently with all tools in one place");
        s.heading = QStringLiteral("Attendance Management");
        s.cards = {{"Mark Member Attendance", "Mark attendance for gym members", mark, "/member_attendance", {}, kAttendanceIcon},
                   {"View Member Attendance", "View all member attendance records", view, "/member_attendance_view", {},
                    kAttendanceIcon}};
        s.tips.title = QStringLiteral("Quick Tips");
        s.tips.lines = {QStringLiteral("Mark attendance daily to track member participation and engagement."),
                        QStringLiteral("Use the search bar in the sidebar to quickly navigate to other sections.")};
        s.tips.titleInk = NavyHubLook::primary;
        s.tips.iconInk = NavyHubLook::accent;
        // Four columns above 1200, three above 900, two above 600.
        s.columnsAbove = {{1200, 4}, {900, 3}, {600, 2}};
        s.cardsTakeHubsPlace = true;
        s.shellChanges = gymMemberHubShell;
        s.logoChanges = gymMemberHubLogo;
    } else {
        s.screenName = QStringLiteral("LibMattenInfoScreen");
        s.loadingIcon = kGroupIcon;
        s.welcome = QStringLiteral("Manage member attendance efficiently");
        s.cards = {{"Mark Member Attendance", "Mark member attendance for today", mark, {}, "LibraryMemberAttendanceScreen",
                    kAttendanceIcon},
                   {"View Member Attendance", "View all member attendance records", view, {}, "LibraryAttendanceViewScreen",
                    kFactCheckIcon}};
        // Four columns above 1200, three above 800, two above 600.
        s.columnsAbove = {{1200, 4}, {800, 3}, {600, 2}};
        s.cardsNeedOnline = true;
        s.offlineTapSays = true;
        s.shellChanges = libraryMemberHubShell;
        s.logoChanges = [](LogoVariant &logo) { logo.useLibraryHubRules(); };
    }
    NavyHubLook::cards(s);
    return s;
}

RecordHubSetup employeeAttendanceHub(BusinessKind kind)
{
    RecordHubSetup s;
    s.kind = kind;
    s.screenName = QStringLiteral("AttendanceInfoScreen");
    s.ownMenuKey = kind == BusinessKind::Gym ? QStringLiteral("/attendanceinfo") : s.screenName;
    s.ownEntryStays = true;
    s.loadingIcon = kFactCheckIcon;
    s.loadingName = QStringLiteral("Employee Attendance");
    // The cards keep their shape at every width (no cap on their height).
    s.keepsRatio = true;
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
        for (RecordHubCard &card : s.cards)
            card.fallbackIcon = 0xe935; // calendar, where the member hub's cards show an event note
        // The member hub's logo, the file sent without a type of its own and
        // a refused upload told by its status alone.
        s.logoChanges = [](LogoVariant &logo) {
            gymMemberHubLogo(logo);
            logo.typedFilePart = false;
            logo.uploadErrorByStatusOnly = true;
        };
        // The member hub's frame and palette; "Dashboard" puts the dashboard
        // in this hub's place, the pages below staying.
        NavyHubLook::cards(s);
        s.shellChanges = [](ShellProfile &p) {
            gymHubFrame(p);
            for (MenuEntry &e : p.menu)
                if (e.action == MenuAction::ResetTo && e.screen == QLatin1String("GymDashboardOverviewScreen"))
                    e.action = MenuAction::Replace;
        };
        // As the member hub's: four columns above 1200, three above 900, two above 600.
        s.columnsAbove = {{1200, 4}, {900, 3}, {600, 2}};
        s.ratio = 0.8;
    } else {
        s.title = QStringLiteral("Employee Attendance");
        s.welcome = QStringLiteral("Manage employee attendance efficiently");
        RecordHubCard formCard{"Employee Attendance Form", "Add employee attendance information to the system", form, {},
                               "EmployeeAttendance", kAttendanceIcon};
        RecordHubCard reportCard{"Employee Attendance Report", "View employee attendance records and reports", report, {},
                                 "EmployeeAttendanceReportScreen", kAttendanceIcon};
        // The library's glass page: frosted cards, green and blue, on three glows.
        formCard.accent = Tokens::Glass::success;
        reportCard.accent = Tokens::Dashboard::glowBlue;
        s.cards = {formCard, reportCard};
        s.cardsNeedOnline = true;
        s.offlineTapSays = true;
        s.frosted = true;
        s.glassGlows = {QColor(0x38, 0xBD, 0xF8, 56), QColor(0x22, 0xC5, 0x5E, 40), QColor(0x3B, 0x82, 0xF6, 38)};
        s.glassWelcome = true;
        // Two columns from 600 on, 1.1 wide to high; one below, 1.2; 16 apart.
        s.columnsAbove = {{600, 2}};
        s.columnsFrom = true;
        s.ratio = 1.2;
        s.ratioByColumns = {{2, 1.1}};
        s.cardGap = 16;
        // The library hubs' logo, a dialog telling of a change that went through.
        s.logoChanges = [](LogoVariant &logo) {
            logo.useLibraryHubRules();
            logo.successDialog = true;
        };
        // Its palette: a deep teal with a sky blue, a green accent, amber
        // offline marks and a dark red "Log Out".
        s.loading.ring = QColor(0x05, 0xC7, 0x93);
        s.shellChanges = [](ShellProfile &p) {
            p.useLibraryTeal();
            p.offlineBanner = p.offlineText; // the banner's words as the message's
            // Logout leaves the dashboard's cards; the palette hands back the
            // receipt design; "App Update" asks a user id.
            p.logoutClearsCardCache = false;
            p.paletteReportsTemplate = true;
            p.appUpdateNeedsUserId = true;
        };
    }
    return s;
}

} // namespace

TESSA_SCREENS(registerAttendanceScreens)
{
    for (const BusinessKind kind : AttendanceUses::employeeKinds()) {
        ScreenCatalogue::add({"EmployeeAttendance", kind, {}, QStringLiteral("Employee Attendance"),
                              [](const ScreenContext &) { return new EmployeeAttendancePage; }});
        ScreenCatalogue::add({"EmployeeAttendanceReportScreen", kind, {}, QStringLiteral("Employee Attendance Report"),
                              [](const ScreenContext &) { return new EmployeeAttendanceReportPage; }});
    }
    for (const BusinessKind kind : AttendanceUses::memberKinds()) {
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
