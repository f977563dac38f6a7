// The hotel rooms' entries in the drawer and the search palette, by kind; the
// numbers place them among the kind's other entries.
#include "ui/screen_catalogue.h"
#include "ui/shell/search_catalogue_rows.h"

TESSA_SCREENS(registerHotelRoomEntries)
{
    using namespace SearchCatalogueRows;
    using SearchCatalogue::textArg;
    SearchCatalogue::add(BusinessKind::Hotel, 10, formEntry("Create Room List", "Create hotel room list", "Hotel Dashboard", folder("room-create.jpg"), "create_room", userArgs));
    SearchCatalogue::add(BusinessKind::Hotel, 180, pageEntry("Room Data", "Manage room information", "Hotel Show Data", folder("view-room-hotel.jpg"), "HotelRoomDataScreen"));
    SearchCatalogue::addAction(BusinessKind::Hotel, formAction("create_room", "HotelAddRoomScreen", [](const QVariantMap &a) { return QVariantMap{{"userEmail", textArg(a, "userEmail")}, {"userId", textArg(a, "userId")}}; }));
}
