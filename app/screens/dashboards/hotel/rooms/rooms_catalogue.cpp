// The hotel's room screens in the screen catalogue.
#include "room_screens.h"
#include "ui/screen_catalogue.h"

// Adds two hotel room screens to the catalogue under the hotel business, each with a factory that
// ignores its context and returns a new screen without a parent.
TESSA_SCREENS(registerHotelRoomScreens)
{
    const auto hotel = BusinessKind::Hotel;
    ScreenCatalogue::add({"HotelAddRoomScreen", hotel, {}, {}, [](const ScreenContext &) { return new HotelAddRoomScreen; }});
    ScreenCatalogue::add({"HotelRoomDataScreen", hotel, {}, {}, [](const ScreenContext &) { return new HotelRoomDataScreen; }});
}
