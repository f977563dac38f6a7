// The salaries' entries in the drawer and the search palette, by kind; the
// numbers place them among the kind's other entries.
#include "ui/screen_catalogue.h"
#include "ui/shell/search_catalogue_rows.h"
#include "ui/shell/shell_glyphs.h"
#include "ui/shell/shell_menu.h"

// The screen names given here must be spelled as in the salary screens' catalogue,
// "CreateSalaryScreen" and "ViewSalaryScreen", because the text is the link between an entry and
// its screen.
TESSA_SCREENS(registerSalaryEntries)
{
    // The last argument is the group's key, and the entries below name it to join the group. The
    // key differs by kind, "hrPayroll" here and "payroll" for the library, so change it together
    // with its entries.
    ShellMenu::add(BusinessKind::Institute, 90, ShellMenu::group(ShellIcons::Payments, "HR and Payroll", "hrPayroll"));
    ShellMenu::addTo(BusinessKind::Institute, QStringLiteral("hrPayroll"), 0, ShellMenu::entry(ShellIcons::AddCard, "Create Employee Salary", "CreateSalaryScreen"));
    ShellMenu::addTo(BusinessKind::Institute, QStringLiteral("hrPayroll"), 10, ShellMenu::entry(ShellIcons::ReceiptLong, "View Employee Salary", "ViewSalaryScreen"));
    ShellMenu::add(BusinessKind::Library, 120, ShellMenu::group(ShellIcons::Wallet, "HR & Payroll", "payroll"));
    ShellMenu::addTo(BusinessKind::Library, QStringLiteral("payroll"), 0, ShellMenu::entry(ShellIcons::Calculate, "Create Salary", "CreateSalaryScreen"));
    ShellMenu::addTo(BusinessKind::Library, QStringLiteral("payroll"), 10, ShellMenu::entry(ShellIcons::ReceiptLong, "View Salary", "ViewSalaryScreen"));
    using namespace SearchCatalogueRows;
    // The palette rows added here are for the institute and open the same two screens as its
    // drawer entries.
    SearchCatalogue::add(BusinessKind::Institute, 380, pageEntry("Create Salary", "Calculate and save an employee salary for a period", "HR & Payroll", asset("assets/feature_hr_payroll.png"), "CreateSalaryScreen"));
    SearchCatalogue::add(BusinessKind::Institute, 390, pageEntry("View Salary", "Browse saved salary records and download details", "HR & Payroll", asset("assets/feature_hr_payroll.png"), "ViewSalaryScreen"));
}
