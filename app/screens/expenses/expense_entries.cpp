// The expenses' entries in the drawer and the search palette, by kind; the
// numbers place them among the kind's other entries.
#include "ui/screen_catalogue.h"
#include "ui/shell/search_catalogue_rows.h"
#include "ui/shell/shell_glyphs.h"
#include "ui/shell/shell_menu.h"

// Registers where a user of each business kind can reach the expense screens, through two separate
// tables: the drawer's menu and the search palette. Both refer to screens by plain strings, so a
// renamed screen has to be changed in each row that names it. The hotel also gets a callback that
// alters the menu shown on its expense hub, and that callback finds its place through the key of
// the hotel's own drawer entry.
TESSA_SCREENS(registerExpenseEntries)
{
    // Built from a route path, unlike the other drawer entries here, which pass a screen name.
    ShellMenu::add(BusinessKind::Gym, 70, ShellMenu::routed(ShellIcons::Receipt, "Expenses", "/gym_expensee"));
    // The hub change at the end looks this entry up by the same string, so the two must stay
    // equal.
    ShellMenu::add(BusinessKind::Hotel, 50, ShellMenu::entry(ShellIcons::ReceiptLong, "Expenses", "HotelExpenseeScreen"));
    // Goes under "financial", so its 20 is no rival to the 80 of the institute's other entry,
    // which is added without a group.
    ShellMenu::addTo(BusinessKind::Institute, QStringLiteral("financial"), 20, ShellMenu::entry(ShellIcons::Wallet, "View Expenses", "GetExpensesScreen"));
    ShellMenu::add(BusinessKind::Institute, 80, ShellMenu::entry(ShellIcons::Receipt, "Expenses Management", "ExpenseeScreen"));
    ShellMenu::add(BusinessKind::Library, 80, ShellMenu::entry(ShellIcons::Receipt, "Expenses", "LibraryExpenseeScreen"));
    using namespace SearchCatalogueRows;
    SearchCatalogue::add(BusinessKind::Gym, 190, pageEntry("Expenses", "Manage and track all your business expenses", "Gym Show Data", folder("expenseimage.jpeg"), "GetExpensesScreen"));
    SearchCatalogue::add(BusinessKind::Gym, 300, pageEntry("Add Expense", "Add new expense record", "Gym Expense", folder("otherexpense.jpeg"), "GymExpenseeScreen"));
    SearchCatalogue::add(BusinessKind::Gym, 310, pageEntry("View All Expenses", "View and manage all expenses", "Gym Expense", folder("expenseimage.jpeg"), "GetExpensesScreen"));
    // The hotel's list is a screen of its own; the other kinds' list rows share GetExpensesScreen.
    SearchCatalogue::add(BusinessKind::Hotel, 170, pageEntry("Expenses", "Manage and track hotel expenses", "Hotel Show Data", folder("expenseimage.jpeg"), "HotelExpenseViewScreen"));
    SearchCatalogue::add(BusinessKind::Hotel, 280, pageEntry("Add Expense", "Add new expense record", "Hotel Expense", folder("otherexpense.jpeg"), "HotelExpenseeScreen"));
    SearchCatalogue::add(BusinessKind::Hotel, 290, pageEntry("View All Expenses", "View and manage all expenses", "Hotel Expense", folder("expenseimage.jpeg"), "HotelExpenseViewScreen"));
    SearchCatalogue::add(BusinessKind::Institute, 170, pageEntry("Expenses", "Track and manage expenses", "Institute Show Data", folder("expenseimage.jpeg"), "GetExpensesScreen"));
    SearchCatalogue::add(BusinessKind::Institute, 300, pageEntry("Add Expense", "Add new expense record", "Institute Expense", folder("otherexpense.jpeg"), "ExpenseeScreen"));
    SearchCatalogue::add(BusinessKind::Library, 170, pageEntry("Expenses", "Manage and track your expenses", "Library Data Show", folder("expenseimage.jpeg"), "GetExpensesScreen"));
    SearchCatalogue::add(BusinessKind::Library, 300, pageEntry("Add Expense", "Add new expense record", "Library Expenses", folder("otherexpense.jpeg"), "LibraryExpenseeScreen"));
    SearchCatalogue::add(BusinessKind::Library, 310, pageEntry("View All Expenses", "View and manage all expenses", "Library Expenses", folder("expenseimage.jpeg"), "GetExpensesScreen"));
    // The hotel's expense hub: "View Expenses" follows its own entry.
    ShellMenu::addHubChanges(BusinessKind::Hotel, [](QList<MenuEntry> &menu, const QString &ownKey) {
        // Menus with another own key stay untouched. With the hub's entry at index 3, the new one
        // lands at 4 and the later ones move down by one; this relies on the hub keeping its own
        // entry in the menu (ownEntryStays).
        if (ownKey == QLatin1String("HotelExpenseeScreen"))
            menu.insert(ShellMenu::indexOf(menu, "HotelExpenseeScreen") + 1,
                        ShellMenu::entry(ShellIcons::ReceiptLong, "View Expenses", "HotelExpenseViewScreen"));
    });
}
