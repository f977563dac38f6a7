#include "hotel_hubs.h"

namespace HotelHubs {

namespace {

const char16_t kHotel = 0xe53a;

// Column thresholds are widths of the card area; the hub's page is that
// plus its two 16-unit margins.
QPair<int, int> fromCardWidth(int width, int columns) { return {width + 2 * 16 - 1, columns}; }

RecordHubSetup hotelHub(const char *screen, const char *title, const char *ownEntry)
{
    RecordHubSetup s;
    s.kind = BusinessKind::Hotel;
    s.screenName = QString::fromLatin1(screen);
    s.title = QString::fromLatin1(title);
    s.ownMenuEntry = QString::fromLatin1(ownEntry);
    s.loadingIcon = kHotel;
    s.cardsNeedOnline = true;
    s.accent = Tokens::HotelGuests::accent;
    return s;
}

} // namespace

RecordHubSetup guestHub()
{
    RecordHubSetup s = hotelHub("GuestInfoScreen", "Guest Information", "Guest");
    s.ownEntryStays = true;
    s.dashboardButton = true;
    s.welcome = QStringLiteral("Manage guest information efficiently");
    s.heading = QStringLiteral("Guest Management");
    s.cards = {
        {"New Guest", "Add new guest information to the system", "/institute/folder_images/hotel-guest-create.jpg", {},
         "NewGuestFormScreen", 0xe7fe}, // person with a plus
        {"Create Exit Entry", "Create exit entry and generate bills for guests", "/institute/folder_images/hotel_guest-exit.jpg",
         {}, "ExitEntryScreen", 0xe879}, // exit arrow
        {"Guest Data", "View and manage all guest records", "/institute/folder_images/hotel-guest-view.jpg", {},
         "GuestDataScreen", 0xe7fb}, // people
    };
    s.columnsAbove = {fromCardWidth(1200, 3), fromCardWidth(800, 2)};
    s.ratio = 0.9;
    return s;
}

RecordHubSetup roomHub()
{
    RecordHubSetup s = hotelHub("RoomInfoScreen", "Room Information", "Rooms");
    s.ownEntryStays = true;
    s.dashboardButton = true;
    s.accent = Tokens::HotelRooms::accent;
    s.welcome = QStringLiteral("Manage your hotel rooms efficiently");
    s.heading = QStringLiteral("Room Management");
    const char16_t bed = 0xefdf;
    s.cards = {
        {"Create Room List", "Add new rooms to your hotel inventory", "/institute/folder_images/room-create.jpg", {},
         "HotelAddRoomScreen", bed},
        {"Room Data", "View and manage existing room information", "/institute/folder_images/view-room-hotel.jpg", {},
         "HotelRoomDataScreen", bed},
    };
    s.columnsAbove = {fromCardWidth(500, 2)};
    s.ratio = 1.1;
    return s;
}

RecordHubSetup advanceHub()
{
    RecordHubSetup s = hotelHub("AdvanceInfoScreen", "Advance Booking Info", "Advance Booking");
    s.welcome = QStringLiteral("Manage your advance bookings efficiently");
    s.heading = QStringLiteral("Advance Booking Management");
    s.headingLine = QStringLiteral("Create and manage advance bookings for your hotel");
    s.footNote = QStringLiteral("Create advance bookings for future dates. After guest arrival, convert them to full check-ins "
                                "using \"Advance Booking Result\" section.");
    s.cardPill = QStringLiteral("Go to");
    RecordHubCard create{"Create Advance Booking In Hotel", "Create advance bookings for guests before their arrival",
                         "/institute/folder_images/advancebooking.jpg", {}, "AdvanceBookingScreen", 0xe614}; // booking mark
    RecordHubCard result{"Advance Booking Result And Create Full Entry", "View advance bookings and convert them to full check-ins",
                         "/institute/folder_images/advanceresult.jpg", {}, "AdvanceResultScreen", 0xe862}; // clipboard, tick
    create.reloadsBadge = result.reloadsBadge = true;
    s.cards = {create, result};
    s.columnsAbove = {fromCardWidth(800, 2)};
    s.ratio = 1.0;
    s.maxHeight = 320;
    return s;
}

} // namespace HotelHubs
