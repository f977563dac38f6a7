// Where the drawer and search palette entries of screens/dashboards/hotel/rooms/hotel_room_entries.cpp stand, by kind:
// each with its title, what it opens and the entry it follows. The shell
// and palette tests hold them against every kind's menu and catalogue.
#include "entry_pins.h"

TESSA_ENTRY_PINS(hotel_room,
    {},
    {
        {BusinessKind::Hotel, "Create Room List", "create_room", "New Guest"},
        {BusinessKind::Hotel, "Room Data", "HotelRoomDataScreen", "Expenses"},
    })
