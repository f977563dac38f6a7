// The library fees' entries in the drawer and the search palette, by kind; the
// numbers place them among the kind's other entries.
#include "ui/screen_catalogue.h"
#include "ui/shell/search_catalogue_rows.h"
#include "ui/shell/shell_glyphs.h"
#include "ui/shell/shell_menu.h"

// The drawer entries open the two hub pages, while the palette entries go straight to the pages
// behind them. Screens are tied together by name text alone, so a name changed here must change
// wherever else it is written, or the entry and its page no longer match.
TESSA_SCREENS(registerLibraryFeeEntries)
{
    // The same key as screenName and ownMenuKey in LibraryFeeHubs::feesHub().
    ShellMenu::add(BusinessKind::Library, 40, ShellMenu::entry(ShellIcons::Receipt, "Member Fees Create", "CreateFeesInfoScreen"));
    ShellMenu::add(BusinessKind::Library, 50, ShellMenu::entry(ShellIcons::Wallet, "Member Fees Reminder", "FeesReminderInfoScreen"));
    using namespace SearchCatalogueRows;
    SearchCatalogue::add(BusinessKind::Library, 30, pageEntry("Create Fees By Member", "Generate Library Member Fees Receipt By Details", "Library Dashboard", folder("librarymemberfees.jpg"), "LibraryMemberFeesCreateScreen"));
    SearchCatalogue::add(BusinessKind::Library, 40, pageEntry("Create Fees", "Generate fee receipts for members", "Library Dashboard", folder("fees-icon-design-free-vector.jpg"), "LibraryFeesCreateScreen"));
    // Places 140 to 180 step by twenty, which leaves room to slot an entry between two of these
    // without renumbering.
    SearchCatalogue::add(BusinessKind::Library, 140, pageEntry("Fees List", "View Fees List and send reminder", "Library Data Show", folder("see-fees-list.jpg"), "LibraryFeesReminderListScreen"));
    SearchCatalogue::add(BusinessKind::Library, 160, pageEntry("Fees Record", "View delete share fees records", "Library Data Show", folder("Benefits-of-using-fee-management-software-in-schools.jpeg"), "LibraryReceiptListScreen"));
    SearchCatalogue::add(BusinessKind::Library, 180, pageEntry("View Fees Reminder Details", "Member fees reminder details", "Library Data Show", folder("gymfees-reminder.jpg"), "LibraryViewReminderScreen"));
}
