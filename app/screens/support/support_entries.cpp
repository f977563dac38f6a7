// Customer support's entries in the drawer and the search palette, by kind; the
// numbers place them among the kind's other entries.
#include "support_desks.h"
#include "ui/screen_catalogue.h"
#include "ui/shell/search_catalogue_rows.h"
#include "ui/shell/shell_glyphs.h"
#include "ui/shell/shell_menu.h"

// Registers the support pages in each kind's drawer menu and in the search palette, and makes the
// deleted-records screen findable by name. The gym and the institute get a group with two entries,
// the hotel and the library one top-level entry that opens the support centre directly. The
// screens are named by the strings they have in the screen catalogue, so a renamed screen has to
// be renamed here too.
TESSA_SCREENS(registerSupportEntries)
{
    // The key "support" ties the group to its entries below, and the gym's hub menus look for it
    // to put one plain entry in the group's place.
    ShellMenu::add(BusinessKind::Gym, 150, ShellMenu::group(ShellIcons::SupportAgent, "Customer Support", "support"));
    ShellMenu::addTo(BusinessKind::Gym, QStringLiteral("support"), 0, ShellMenu::entry(ShellIcons::AddCircle, "Raise a Ticket", "CustomerSupportScreen"));
    ShellMenu::addTo(BusinessKind::Gym, QStringLiteral("support"), 10, ShellMenu::entry(ShellIcons::Ticket, "Active Tickets", "ActiveTicketsScreen"));
    // This entry's screen name is also the menuKey of the hotel's desk.
    ShellMenu::add(BusinessKind::Hotel, 130, ShellMenu::entry(ShellIcons::SupportAgent, "Customer Support", "CustomerSupportScreen"));
    ShellMenu::add(BusinessKind::Institute, 170, ShellMenu::group(ShellIcons::SupportAgent, "Customer Support", "support"));
    ShellMenu::addTo(BusinessKind::Institute, QStringLiteral("support"), 0, ShellMenu::entry(ShellIcons::AddCircle, "Raise a Ticket", "CustomerSupportScreen"));
    // The 10 after the 0 above leaves room to place another entry between the two.
    ShellMenu::addTo(BusinessKind::Institute, QStringLiteral("support"), 10, ShellMenu::entry(ShellIcons::Ticket, "Active Tickets", "ActiveTicketsScreen"));
    ShellMenu::add(BusinessKind::Library, 180, ShellMenu::entry(ShellIcons::SupportAgent, "Customer Support", "CustomerSupportScreen"));
    using namespace SearchCatalogueRows;
    // The four search rows open the same screen and differ in their place and in the third text.
    SearchCatalogue::add(BusinessKind::Gym, 260, pageEntry("Customer Support", "Get customer support", "Gym Details", folder("customer-support.png"), "CustomerSupportScreen"));
    SearchCatalogue::add(BusinessKind::Hotel, 240, pageEntry("Customer Support", "Get customer support", "Hotel Details", folder("customer-support.png"), "CustomerSupportScreen"));
    SearchCatalogue::add(BusinessKind::Institute, 270, pageEntry("Customer Support", "Get customer support", "Institute Details", folder("customer-support.png"), "CustomerSupportScreen"));
    SearchCatalogue::add(BusinessKind::Library, 260, pageEntry("Customer Support", "Get customer support", "Library Company", folder("customer-support.png"), "CustomerSupportScreen"));
    // The support centre's "Deleted Data" card is found by its words where no menu names the bin.
    for (const BusinessKind kind : BusinessKinds::all())
        SearchCatalogue::addNamedScreen(kind, QStringLiteral("Deleted Data"), Support::Desk::of(kind).deletedScreen, ShellIcons::Bin,
                                        QStringLiteral("Customer Support"));
}
