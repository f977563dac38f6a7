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

// What the hotel's hubs change in the dashboard's menu, by the hub's own
// entry: "Dashboard" takes the hub's place; the rooms, sales, inventory
// and staff hubs name "Inventory" "Inventory Details" (the staff hub opens
// "Dashboard" on top of itself); the sales hub adds "Sales
// Records" and its "Rooms" opens the room form; the notes hub puts
// "Inventory" before "Rooms", its own entry opens the notes and "Save Notes"
// follows it; the advance-booking hub's own entry opens the booking form and
// "Advance Result" follows it, both reloading the badge when their page
// closes. In the advance-booking and bill hubs every entry but "Refer"
// leaves the drawer open under the page it opens.
void hotelHubChanges(QList<MenuEntry> &menu, const QString &ownTitle)
{
    using ShellMenu::entry;
    const auto at = [&menu](const char *key) { return ShellMenu::indexOf(menu, key); };
    const auto own = [&ownTitle](const char *title) { return ownTitle == QLatin1String(title); };
    for (MenuEntry &e : menu)
        if (e.action == MenuAction::ResetTo)
            e.action = MenuAction::Replace;
    if (own("Rooms") || own("Sales") || own("Inventory Details") || own("Staff Details"))
        menu[at("InventoryInfoScreen")].title = QStringLiteral("Inventory Details");
    if (own("Staff Details"))
        menu[at("dashboard")].action = MenuAction::Open; // the dashboard on top of the staff hub
    if (own("Sales")) {
        menu[at("RoomInfoScreen")].screen = QStringLiteral("HotelAddRoomScreen");
        menu.insert(at("SalesInfoScreen") + 1, entry(ShellIcons::History, "Sales Records", "SalesRecordsScreen"));
    }
    if (own("Hotel Notes")) {
        menu.move(at("InventoryInfoScreen"), at("RoomInfoScreen"));
        menu[at("NotesInfoScreen")].screen = QStringLiteral("HotelNoteViewScreen");
        menu.insert(at("NotesInfoScreen") + 1, entry(ShellIcons::NoteAdd, "Save Notes", "HotelSaveNotesScreen"));
    }
    if (own("Advance Booking")) {
        const int i = at("AdvanceInfoScreen");
        menu[i].screen = QStringLiteral("AdvanceBookingScreen");
        menu[i].reloadsBadge = true;
        MenuEntry result = entry(ShellIcons::AssignmentTurnedIn, "Advance Result", "AdvanceResultScreen");
        result.reloadsBadge = true;
        menu.insert(i + 1, result);
    }
    if (own("Advance Booking") || own("Create Bill"))
        for (MenuEntry &e : menu)
            e.keepsDrawer = e.screen != QLatin1String("ReferScreen");
    for (MenuEntry &e : menu)
        e.selected = e.title == ownTitle;
}

} // namespace

TESSA_SCREENS(registerHotelHubMenuChanges)
{
    ShellMenu::addHubChanges(BusinessKind::Hotel, hotelHubChanges);
}
