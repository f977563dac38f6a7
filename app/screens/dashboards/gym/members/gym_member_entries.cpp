// The gym members' entries in the drawer and the search palette, by kind; the
// numbers place them among the kind's other entries.
#include "ui/screen_catalogue.h"
#include "ui/shell/search_catalogue_rows.h"
#include "ui/shell/shell_glyphs.h"
#include "ui/shell/shell_menu.h"

TESSA_SCREENS(registerGymMemberEntries)
{
    ShellMenu::add(BusinessKind::Gym, 10, ShellMenu::routed(ShellIcons::People, "Member Data", "/gymmemberinfo"));
    using namespace SearchCatalogueRows;
    SearchCatalogue::add(BusinessKind::Gym, 0, formEntry("New Member", "Add new gym member information to the system", "Gym Dashboard", folder("new-icon-vector-5.jpg"), "new_member", userArgs));
    SearchCatalogue::add(BusinessKind::Gym, 10, formEntry("Create Full Member", "Create Full Member By using Pre Register", "Gym Dashboard", folder("gympreresult.jpg"), "create_full_member", userArgs));
    SearchCatalogue::add(BusinessKind::Gym, 20, formEntry("Edit Member", "Update existing Member records", "Gym Dashboard", folder("editpage.jpg"), "edit_member", userArgs));
    SearchCatalogue::add(BusinessKind::Gym, 140, pageEntry("Show Members", "View and manage all gym members", "Gym Show Data", folder("stdimage.jpg"), "ShowGymMembersScreen"));
    SearchCatalogue::addAction(BusinessKind::Gym, formAction("new_member", "NewMemberScreen"));
    SearchCatalogue::addAction(BusinessKind::Gym, formAction("create_full_member", "GymSelfResultScreen"));
    SearchCatalogue::addAction(BusinessKind::Gym, formAction("edit_member", "EditMemberScreen"));
}
