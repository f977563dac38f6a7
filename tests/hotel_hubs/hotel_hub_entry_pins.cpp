// Where the drawer and search palette entries of screens/dashboards/hotel/hubs/hotel_hub_entries.cpp stand, by kind:
// each with its title, what it opens and the entry it follows. The shell
// and palette tests hold them against every kind's menu and catalogue.
#include "entry_pins.h"

TESSA_ENTRY_PINS(hotel_hub,
    {
        {BusinessKind::Hotel, "", "Guest", "GuestInfoScreen", "dashboard"},
        {BusinessKind::Hotel, "", "Advance Booking", "AdvanceInfoScreen", "CreateBillScreen"},
        {BusinessKind::Hotel, "", "Rooms", "RoomInfoScreen", "HotelExpenseeScreen"},
        {BusinessKind::Hotel, "", "Inventory", "InventoryInfoScreen", "RoomInfoScreen"},
    },
    {})
