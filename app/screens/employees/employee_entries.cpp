// The employees' entries in the drawer and the search palette, by kind; the
// numbers place them among the kind's other entries.
#include "ui/screen_catalogue.h"
#include "ui/shell/search_catalogue_rows.h"
#include "ui/shell/shell_glyphs.h"
#include "ui/shell/shell_menu.h"

// Registers the employee screens in two places for each business kind: the drawer, through
// ShellMenu, and the search palette, through SearchCatalogue. A page entry names its screen
// directly. A form entry names an action key instead, and the addAction calls at the end tie that
// key to a screen for the same kind, so the two spellings must agree.
TESSA_SCREENS(registerEmployeeEntries)
{
    // The route is also the ownMenuKey that gymHub passes for its page, so the two have to change
    // together.
    ShellMenu::add(BusinessKind::Gym, 110, ShellMenu::routed(ShellIcons::SupervisedUser, "Employee Information", "/gymemployeeinfo"));
    ShellMenu::add(BusinessKind::Hotel, 80, ShellMenu::entry(ShellIcons::People, "Staff Details", "StaffListInfoScreen"));
    ShellMenu::add(BusinessKind::Institute, 40, ShellMenu::group(ShellIcons::School, "Teacher Management", "teacherMgmt"));
    // "teacherMgmt" must match the key of the group added above, as it is what names the parent
    // entry.
    ShellMenu::addTo(BusinessKind::Institute, QStringLiteral("teacherMgmt"), 0, ShellMenu::entry(ShellIcons::PersonAdd, "Create Teacher Entry", "EmployeeManagementScreen"));
    ShellMenu::addTo(BusinessKind::Institute, QStringLiteral("teacherMgmt"), 10, ShellMenu::entry(ShellIcons::Visibility, "View Teachers", "EmployeeDetailsScreen"));
    ShellMenu::add(BusinessKind::Library, 130, ShellMenu::entry(ShellIcons::SupervisedUser, "Employee Data", "EmployeeInfoScreen"));
    using namespace SearchCatalogueRows;
    // The institute uses the key "new_employee" too, but its action opens another screen, which is
    // why actions are added by kind.
    SearchCatalogue::add(BusinessKind::Gym, 90, formEntry("New Employee", "Add new employee information to the system", "Gym Dashboard", folder("new-employee.jpg"), "new_employee", userArgs));
    // The hub cards in employee_pages.cpp spell this image name the same way; change it in both.
    SearchCatalogue::add(BusinessKind::Gym, 240, pageEntry("Employee Details", "Manage employee information and details", "Gym Show Data", folder("empoyee-edit.jpg"), "EmployeeDetailsScreen"));
    SearchCatalogue::add(BusinessKind::Hotel, 20, formEntry("Create Staff List", "Create hotel staff/employee list", "Hotel Dashboard", folder("hotel-staff.jpg"), "create_staff", userArgs));
    SearchCatalogue::add(BusinessKind::Hotel, 210, pageEntry("Staff", "Manage staff information", "Hotel Show Data", folder("view-hotel-staff.jpg"), "HotelStaffViewScreen"));
    SearchCatalogue::add(BusinessKind::Institute, 100, formEntry("New Employee", "Add new employee information to the system", "Institute Dashboard", folder("new-employee.jpg"), "new_employee", userArgs));
    SearchCatalogue::add(BusinessKind::Institute, 190, pageEntry("Employees", "Manage employee details and information", "Institute Show Data", folder("empoyee-edit.jpg"), "EmployeeDetailsScreen"));
    // The library's form is reached by a page entry, so it needs no action below.
    SearchCatalogue::add(BusinessKind::Library, 110, pageEntry("New Employee", "Add new employee information to the system", "Library Dashboard", folder("new-employee.jpg"), "LibraryEmployeeScreen"));
    SearchCatalogue::add(BusinessKind::Library, 240, pageEntry("Employee Details", "Manage employee information", "Library Data Show", folder("empoyee-edit.jpg"), "EmployeeDetailsScreen"));
    SearchCatalogue::addAction(BusinessKind::Gym, formAction("new_employee", "NewEmployeeScreen"));
    // The hotel's action alone passes userEmailOf; its bin tab likewise identifies the account by
    // user_email.
    SearchCatalogue::addAction(BusinessKind::Hotel, formAction("create_staff", "StaffManagementScreen", userEmailOf));
    SearchCatalogue::addAction(BusinessKind::Institute, formAction("new_employee", "EmployeeManagementScreen"));
}
