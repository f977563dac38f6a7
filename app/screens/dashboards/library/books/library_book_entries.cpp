// The library books' entries in the drawer and the search palette, by kind; the
// numbers place them among the kind's other entries.
#include "ui/screen_catalogue.h"
#include "ui/shell/search_catalogue_rows.h"
#include "ui/shell/shell_glyphs.h"
#include "ui/shell/shell_menu.h"

// The last text of each entry is the name under which its screen is added to ScreenCatalogue.
// These are plain strings that the compiler can't match up, so a screen renamed there must be
// renamed here too.
TESSA_SCREENS(registerLibraryBookEntries)
{
    // The drawer leads only to the two hub screens; the single tasks are reached by name through
    // the search entries below.
    ShellMenu::add(BusinessKind::Library, 10, ShellMenu::entry(ShellIcons::Book, "Issue & Return Book", "IssueBookInfoScreen"));
    ShellMenu::add(BusinessKind::Library, 100, ShellMenu::entry(ShellIcons::Book, "Book Inventory", "BookInfoScreen"));
    using namespace SearchCatalogueRows;
    // The numbers leave gaps of ten or more, so an entry can be put between two others without
    // renumbering them.
    SearchCatalogue::add(BusinessKind::Library, 60, pageEntry("Issue Books", "Record book loans to members", "Library Dashboard", folder("issue_book_image.jpg"), "IssueBookScreen"));
    SearchCatalogue::add(BusinessKind::Library, 70, pageEntry("Return Books", "Record book returns from members", "Library Dashboard", folder("return_book_image.jpg"), "ReturnBookScreen"));
    SearchCatalogue::add(BusinessKind::Library, 80, pageEntry("Book Inventory", "Manage book inventory and stock", "Library Dashboard", folder("inventory_book_image.jpg"), "BookInventoryScreen"));
    SearchCatalogue::add(BusinessKind::Library, 190, pageEntry("Book Inventory Data", "View Book Inventory Edit And Delete", "Library Data Show", folder("inventory-view-list.jpg"), "BookInventoryListScreen"));
    SearchCatalogue::add(BusinessKind::Library, 200, pageEntry("Return Data", "View Return Book Data", "Library Data Show", folder("return-book-list.jpg"), "LibraryReturnBookListScreen"));
}
