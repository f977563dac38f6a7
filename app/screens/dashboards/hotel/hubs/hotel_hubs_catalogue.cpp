// The hotel's section hubs for guests, rooms and advance bookings in the
// screen catalogue.
#include "hotel_hubs.h"
#include "ui/screen_catalogue.h"

TESSA_SCREENS(registerHotelHubScreens)
{
    const auto hotel = BusinessKind::Hotel;
    ScreenCatalogue::add({"GuestInfoScreen", hotel, {}, "Guest Information",
                          [](const ScreenContext &) { return new RecordHubScreen(HotelHubs::guestHub()); }});
    ScreenCatalogue::add({"RoomInfoScreen", hotel, {}, "Room Information",
                          [](const ScreenContext &) { return new RecordHubScreen(HotelHubs::roomHub()); }});
    ScreenCatalogue::add({"AdvanceInfoScreen", hotel, {}, "Advance Booking Info",
                          [](const ScreenContext &) { return new RecordHubScreen(HotelHubs::advanceHub()); }});
}
