// The inventory's entries in the drawer and the search palette, by kind; the
// numbers place them among the kind's other entries.
#include "ui/screen_catalogue.h"
#include "ui/shell/search_catalogue_rows.h"
#include "ui/shell/shell_glyphs.h"
#include "ui/shell/shell_menu.h"

// Screens, routes and form keys are plain strings here, so a misspelt one still compiles. The
// screen names have to match those the inventory catalogue registers for the same business. The
// hotel gets search rows only, with no drawer entry.
TESSA_SCREENS(registerInventoryEntries)
{
    // Opened by route, not by screen name: the catalogue gives "/inventoryinfo" to the gym's hub
    // alone.
    ShellMenu::add(BusinessKind::Gym, 80, ShellMenu::routed(ShellIcons::InventoryBox, "Inventory Details", "/inventoryinfo"));
    // The group opens no screen itself. The two addTo calls find it by the key
    // "instituteInventory", and their 0 and 10 order them inside it.
    ShellMenu::add(BusinessKind::Institute, 140, ShellMenu::group(ShellIcons::InventoryBox, "Institute Inventory", "instituteInventory"));
    ShellMenu::addTo(BusinessKind::Institute, QStringLiteral("instituteInventory"), 0, ShellMenu::entry(ShellIcons::AddBox, "Create Inventory", "InstituteInventoryScreen"));
    ShellMenu::addTo(BusinessKind::Institute, QStringLiteral("instituteInventory"), 10, ShellMenu::entry(ShellIcons::Inventory, "View Inventory", "ViewInstituteInventoryScreen"));
    // The drawer leads to the library's hub, while the search rows below open its entry and its
    // list directly.
    ShellMenu::add(BusinessKind::Library, 140, ShellMenu::entry(ShellIcons::Inventory, "Library Inventory", "InventoryInfoScreen"));
    using namespace SearchCatalogueRows;
    // A form row carries a form key, not a screen; the gym's action below ties "product_inventory"
    // to ProductInventoryScreen, so the two keys must stay equal.
    SearchCatalogue::add(BusinessKind::Gym, 60, formEntry("Product Inventory", "Manage your gym products and equipment", "Gym Dashboard", folder("gyminventory.jpg"), "product_inventory", userArgs));
    SearchCatalogue::add(BusinessKind::Gym, 200, pageEntry("Inventory View", "Track GYM Inventory Data Edit and Delete", "Gym Show Data", folder("inventory-view.jpg"), "ViewInventoryScreen"));
    SearchCatalogue::add(BusinessKind::Hotel, 30, formEntry("Create Inventory", "Create inventory of hotel", "Hotel Dashboard", folder("hotel-inventory.jpg"), "create_inventory", userArgs));
    SearchCatalogue::add(BusinessKind::Hotel, 190, pageEntry("Inventory", "Manage hotel inventory", "Hotel Show Data", folder("view-inventory.jpg"), "InventoryViewScreen"));
    SearchCatalogue::add(BusinessKind::Institute, 320, pageEntry("Create Inventory", "Add a new item to your institute stock", "Inventory", asset("assets/feature_inventory.png"), "InstituteInventoryScreen"));
    SearchCatalogue::add(BusinessKind::Institute, 330, pageEntry("View Inventory", "Browse, edit, and manage all inventory items", "Inventory", asset("assets/feature_inventory.png"), "ViewInstituteInventoryScreen"));
    SearchCatalogue::add(BusinessKind::Library, 100, pageEntry("Library Inventory", "Manage non-book items in the library", "Library Dashboard", folder("library-product-inevntory.jpg"), "LibraryInventoryScreen"));
    SearchCatalogue::add(BusinessKind::Library, 220, pageEntry("Library Inventory Data", "View Delete And Update Inventory", "Library Data Show", folder("edit-library-inventory.jpg"), "LibraryInventoryShowScreen"));
    SearchCatalogue::addAction(BusinessKind::Gym, formAction("product_inventory", "ProductInventoryScreen"));
    // Pairs with the hotel's "create_inventory" row, and passes userEmailOf where the gym's action
    // leaves that argument out.
    SearchCatalogue::addAction(BusinessKind::Hotel, formAction("create_inventory", "InventoryManagementScreen", userEmailOf));
}
