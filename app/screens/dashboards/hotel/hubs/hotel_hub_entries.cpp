// The hotel hubs' entries in the drawer, by their order among the kind's
// other entries, and what each hub changes in the menu it is given.
#include "ui/screen_catalogue.h"
#include "ui/shell/shell_glyphs.h"
#include "ui/shell/shell_menu.h"

TESSA_SCREENS(registerHotelHubEntries)
{
    ShellMenu::add(BusinessKind::Hotel, 10, ShellMenu::entry(ShellIcons::PeopleOutline, "Guest", "GuestInfoScreen"));
    ShellMenu::add(BusinessKind::Hotel, 30, ShellMenu::entry(ShellIcons::EventAvailable, "Advance Booking", "AdvanceInfoScreen"));
    ShellMenu::add(BusinessKind::Hotel, 60, ShellMenu::entry(ShellIcons::Bed, "Rooms", "RoomInfoScreen"));
    ShellMenu::add(BusinessKind::Hotel, 70, ShellMenu::entry(ShellIcons::Inventory, "Inventory", "InventoryInfoScreen"));
}

namespace {

// What the hotel's hubs change in the dashboard's menu, by the key of the
// hub's own entry: "Dashboard" takes the hub's place; the rooms, sales, inventory
// and staff hubs name "Inventory" "Inventory Details" (the staff hub opens
// "Dashboard" on top of itself); the sales hub adds "Sales
// Records" and its "Rooms" opens the room form; the notes hub puts
// "Inventory" before "Rooms", its own entry opens the notes and "Save Notes"
// follows it; the advance-booking hub's own entry opens the booking form and
// "Advance Result" follows it, both reloading the badge when their page
// closes. In the advance-booking and bill hubs every entry but "Refer"
// leaves the drawer open under the page it opens.
void hotelHubChanges(QList<MenuEntry> &menu, const QString &ownKey)
{
    using ShellMenu::entry;
    const auto at = [&menu](const char *key) { return ShellMenu::indexOf(menu, key); };
    const auto own = [&ownKey](const char *key) { return ownKey == QLatin1String(key); };
    for (MenuEntry &e : menu)
        if (e.action == MenuAction::ResetTo)
            e.action = MenuAction::Replace;
    if (own("RoomInfoScreen") || own("SalesInfoScreen") || own("InventoryInfoScreen") || own("StaffListInfoScreen"))
        menu[at("InventoryInfoScreen")].title = QStringLiteral("Inventory Details");
    if (own("StaffListInfoScreen"))
        menu[at("dashboard")].action = MenuAction::Open; // the dashboard on top of the staff hub
    if (own("SalesInfoScreen")) {
        menu[at("RoomInfoScreen")].screen = QStringLiteral("HotelAddRoomScreen");
        menu.insert(at("SalesInfoScreen") + 1, entry(ShellIcons::History, "Sales Records", "SalesRecordsScreen"));
    }
    if (own("NotesInfoScreen")) {
        menu.move(at("InventoryInfoScreen"), at("RoomInfoScreen"));
        menu[at("NotesInfoScreen")].screen = QStringLiteral("HotelNoteViewScreen");
        menu.insert(at("NotesInfoScreen") + 1, entry(ShellIcons::NoteAdd, "Save Notes", "HotelSaveNotesScreen"));
    }
    if (own("AdvanceInfoScreen")) {
        const int i = at("AdvanceInfoScreen");
        menu[i].screen = QStringLiteral("AdvanceBookingScreen");
        menu[i].reloadsBadge = true;
        MenuEntry result = entry(ShellIcons::AssignmentTurnedIn, "Advance Result", "AdvanceResultScreen");
        result.reloadsBadge = true;
        menu.insert(i + 1, result);
    }
    if (own("AdvanceInfoScreen") || own("CreateBillScreen"))
        for (MenuEntry &e : menu)
            e.keepsDrawer = e.screen != QLatin1String("ReferScreen");
}

} // namespace

TESSA_SCREENS(registerHotelHubMenuChanges)
{
    ShellMenu::addHubChanges(BusinessKind::Hotel, hotelHubChanges);
}
