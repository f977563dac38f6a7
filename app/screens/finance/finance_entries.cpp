// The financial pages' entries in the drawer and the search palette, by kind; the
// numbers place them among the kind's other entries.
#include "ui/screen_catalogue.h"
#include "ui/shell/search_catalogue_rows.h"
#include "ui/shell/shell_glyphs.h"
#include "ui/shell/shell_menu.h"

TESSA_SCREENS(registerFinanceEntries)
{
    // Opened by route, which must match the one the gym's hub is registered with in the finance
    // catalogue.
    ShellMenu::add(BusinessKind::Gym, 50, ShellMenu::routed(ShellIcons::BarChart, "Financial Data", "/gymfinancialdata"));
    // The hotel's hub has no route, so the entry names the screen. The library uses the same
    // screen name, and the kind tells the two apart.
    ShellMenu::add(BusinessKind::Hotel, 40, ShellMenu::entry(ShellIcons::Money, "Financial Data", "FinancialDataScreen"));
    // The institute has no financial hub, so its drawer gets a group instead. The key "financial"
    // ties the group to the entry added under it on the next line.
    ShellMenu::add(BusinessKind::Institute, 60, ShellMenu::group(ShellIcons::BarChart, "Financial Management", "financial"));
    ShellMenu::addTo(BusinessKind::Institute, QStringLiteral("financial"), 0, ShellMenu::entry(ShellIcons::Insights, "Profit/Loss Analysis", "ProfitLossScreen"));
    ShellMenu::add(BusinessKind::Library, 110, ShellMenu::entry(ShellIcons::Rupee, "Financial Data", "FinancialDataScreen"));
    using namespace SearchCatalogueRows;
    // The search rows lead straight to each kind's profit and loss page, past the hub. The last
    // argument has to equal the screen name that page is registered under.
    SearchCatalogue::add(BusinessKind::Gym, 160, pageEntry("Profit/Loss Analysis", "Track your financial performance", "Gym Show Data", folder("ProfitAndLossAccount.jpeg"), "GymProfitLossScreen"));
    SearchCatalogue::add(BusinessKind::Hotel, 150, pageEntry("Profit/Loss", "View financial reports and analysis", "Hotel Show Data", folder("ProfitAndLossAccount.jpeg"), "HotelProfitLossScreen"));
    SearchCatalogue::add(BusinessKind::Institute, 150, pageEntry("Profit/Loss", "View financial analysis and reports", "Institute Show Data", folder("ProfitAndLossAccount.jpeg"), "ProfitLossScreen"));
    SearchCatalogue::add(BusinessKind::Library, 150, pageEntry("Profit Loss", "View detailed profit and loss analysis", "Library Data Show", folder("ProfitAndLossAccount.jpeg"), "LibraryProfitLossScreen"));
}
