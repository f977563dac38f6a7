// The library members' entries in the drawer and the search palette, by kind; the
// numbers place them among the kind's other entries.
#include "ui/screen_catalogue.h"
#include "ui/shell/search_catalogue_rows.h"
#include "ui/shell/shell_glyphs.h"
#include "ui/shell/shell_menu.h"

// Gives the library one drawer row and four palette rows. Three palette rows name their screen
// directly, while the new-member row carries an action key that the last call pairs with a screen.
TESSA_SCREENS(registerLibraryMemberEntries)
{
    // The same string is screenName and ownMenuKey in LibraryMemberPages::hub(), so rename them
    // together.
    ShellMenu::add(BusinessKind::Library, 70, ShellMenu::entry(ShellIcons::People, "Member Details", "MemberInfoScreen"));
    using namespace SearchCatalogueRows;
    SearchCatalogue::add(BusinessKind::Library, 0, formEntry("New Library Member", "Add new member to the library system", "Library Dashboard", folder("new-icon-vector-5.jpg"), "new_member", userArgs));
    SearchCatalogue::add(BusinessKind::Library, 10, pageEntry("Create Full Register", "Create Full Register Using Pre Register", "Library Dashboard", folder("librarypreregister.jpg"), "LibrarySelfResultScreen"));
    SearchCatalogue::add(BusinessKind::Library, 20, pageEntry("Edit Member Data", "Update existing member records", "Library Dashboard", folder("editpage.jpg"), "LibraryMembersScreen"));
    // The jump from 20 to 130 leaves numbers free for the kind's other entries in between.
    SearchCatalogue::add(BusinessKind::Library, 130, pageEntry("Library Member Data", "Manage Library Member Information And Delete", "Library Data Show", folder("stdimage.jpg"), "ShowLibraryMembersScreen"));
    // "new_member" must match the key in the first palette row; the compiler checks neither
    // string.
    SearchCatalogue::addAction(BusinessKind::Library, formAction("new_member", "LibraryNewMemberScreen"));
}
