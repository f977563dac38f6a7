// The sales' entries in the drawer and the search palette, by kind; the
// numbers place them among the kind's other entries.
#include "ui/screen_catalogue.h"
#include "ui/shell/search_catalogue_rows.h"
#include "ui/shell/shell_glyphs.h"
#include "ui/shell/shell_menu.h"

// Adds the sales entries of three business kinds to the drawer menu and the search catalogue. Gym
// and Hotel get entries in both, while Library gets a menu group with two children and nothing in
// search. Screens, routes and actions are named by plain strings, so the compiler won't catch one
// that no longer matches.
TESSA_SCREENS(registerSaleEntries)
{
    ShellMenu::add(BusinessKind::Gym, 90, ShellMenu::routed(ShellIcons::Receipt, "Sales Create/View", "/createsalesinfo"));
    ShellMenu::add(BusinessKind::Hotel, 90, ShellMenu::entry(ShellIcons::ShoppingCart, "Sales", "SalesInfoScreen"));
    // The last argument is the group's key, which both addTo calls below repeat; change it in all
    // three together.
    ShellMenu::add(BusinessKind::Library, 30, ShellMenu::group(ShellIcons::PointOfSale, "Sales", "sales"));
    ShellMenu::addTo(BusinessKind::Library, QStringLiteral("sales"), 0, ShellMenu::entry(ShellIcons::AddToCart, "Create Sales", "LibraryCreateSalesScreen"));
    ShellMenu::addTo(BusinessKind::Library, QStringLiteral("sales"), 10, ShellMenu::entry(ShellIcons::ReceiptLong, "View Sales", "LibraryViewSalesScreen"));
    using namespace SearchCatalogueRows;
    // Carries an action key where the page entries carry a screen name; the addAction call below
    // ties that key to CreateProductSaleScreen.
    SearchCatalogue::add(BusinessKind::Gym, 70, formEntry("Create Product Sales", "Record product sales and update inventory", "Gym Dashboard", folder("gymsale.jpg"), "create_product_sales", userArgs));
    SearchCatalogue::add(BusinessKind::Gym, 210, pageEntry("Sales Details", "View detailed sales reports and analytics", "Gym Show Data", folder("sale-view.jpg"), "SalesDetailsScreen"));
    SearchCatalogue::add(BusinessKind::Hotel, 130, pageEntry("Sales", "Sell inventory products to customers", "Hotel Dashboard", folder("sales-icon.jpg"), "SalesPage"));
    SearchCatalogue::add(BusinessKind::Hotel, 200, pageEntry("Sales Records", "View sales data and records", "Hotel Show Data", folder("sales_view.jpg"), "SalesRecordsScreen"));
    SearchCatalogue::addAction(BusinessKind::Gym, formAction("create_product_sales", "CreateProductSaleScreen"));
}
