// Where the drawer and search palette entries of screens/dashboards/hotel/guests/hotel_guest_entries.cpp stand, by kind:
// each with its title, what it opens and the entry it follows. The shell
// and palette tests hold them against every kind's menu and catalogue.
#include "entry_pins.h"

TESSA_ENTRY_PINS(hotel_guest,
    {},
    {
        {BusinessKind::Hotel, "New Guest", "new_guest", ""},
        {BusinessKind::Hotel, "Create Bills And Mark Exit Entry", "ExitEntryScreen", "Refer a Friend"},
        {BusinessKind::Hotel, "Create Advance Booking In Hotel", "AdvanceBookingScreen", "Create Bills And Mark Exit Entry"},
        {BusinessKind::Hotel, "Advance Booking Result And Create Full Entry", "AdvanceResultScreen", "Create Advance Booking In Hotel"},
        {BusinessKind::Hotel, "Guest Data", "GuestDataScreen", "Sales"},
    })
