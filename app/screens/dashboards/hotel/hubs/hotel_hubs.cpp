/*
 * Builds the setup behind each of the hotel's section hubs as plain data. Each builder calls
 * hotelHub() first for the values the hotel's hubs share, then sets its own cards, column steps
 * and ratios, so a value assigned later in a builder wins over the shared one. The two width
 * helpers turn steps measured on the card area into page widths. all() runs the builders and
 * returns their setups in one list, which the catalogue walks to register one screen per setup.
 * Nothing but the constants lives on between calls.
 */
#include "hotel_hubs.h"

namespace HotelHubs {

namespace {

const char16_t kHotel = 0xe53a;
const char16_t kCart = 0xe8cc;
const char16_t kNote = 0xe06f;

// Column thresholds are widths of the card area; the hub's page is that
// plus its two 16-unit margins.
QPair<int, int> fromCardWidth(int width, int columns) { return {width + 2 * 16 - 1, columns}; }
// For one card width the two helpers differ by one, matching the fields they fill: 800 becomes 831
// for columnsAbove, the last page width below the step, and 832 for ratioFrom, the first width on
// it. Mixing them up would shift a step by one unit.
QPair<int, double> ratioFromCardWidth(int width, double ratio) { return {width + 2 * 16, ratio}; }

// A hub: its screen (the key of its own menu entry too), title, the loading
// view's icon, the welcome line and the heading over the cards.
RecordHubSetup hotelHub(const char *screen, const char *title, char16_t icon, const char *welcome,
                        const char *heading)
{
    RecordHubSetup s;
    s.kind = BusinessKind::Hotel;
    // fromLatin1() reads one character per byte, so the literals handed to this helper have to
    // stay within Latin-1. A character stored as several UTF-8 bytes would show up as several
    // wrong ones.
    s.screenName = QString::fromLatin1(screen);
    s.title = QString::fromLatin1(title);
    // The hotel's menu changes compare this key with names such as "SalesInfoScreen". A screen
    // renamed here but not there, or not in the drawer entries, would lose its own menu changes.
    s.ownMenuKey = s.screenName;
    s.loadingIcon = icon;
    s.welcome = QString::fromLatin1(welcome);
    s.heading = QString::fromLatin1(heading);
    s.cardsNeedOnline = true;
    // The accent and the picture side below are starting values: the rooms hub puts its own accent
    // over this one, and the advance hub a larger picture.
    s.accent = Tokens::HotelGuests::accent;
    // Cells of the width's own ratio, 16 apart, the title in the bar's middle.
    s.keepsRatio = true;
    s.cardGap = 16;
    s.pictureSide = 80;
    // The lambda captures nothing, so it stays valid however often the setup is copied, as the
    // catalogue does when it stores a hub in its factory.
    s.shellChanges = [](ShellProfile &p) {
        // In the bar's middle, whatever stands at its two ends.
        p.centredTitle = true;
        p.titleOnBarMiddle = true;
        p.useOrangeOfflineMarks();
    };
    return s;
}

} // namespace

RecordHubSetup guestHub()
{
    RecordHubSetup s = hotelHub("GuestInfoScreen", "Guest Information", kHotel, "Manage guest information efficiently",
                                "Guest Management");
    // One chained assignment turns both flags on. The notes and bill hubs set only one of the two
    // and the advance hub neither, so they are not part of hotelHub().
    s.ownEntryStays = s.dashboardButton = true;
    s.cards = {
        {"New Guest", "Add new guest information to the system", "/institute/folder_images/hotel-guest-create.jpg", {},
         "NewGuestFormScreen", 0xe7fe}, // person with a plus
        {"Create Exit Entry", "Create exit entry and generate bills for guests", "/institute/folder_images/hotel_guest-exit.jpg",
         {}, "ExitEntryScreen", 0xe879}, // exit arrow
        {"Guest Data", "View and manage all guest records", "/institute/folder_images/hotel-guest-view.jpg", {},
         "GuestDataScreen", 0xe7fb}, // people
    };
    // The steps run from the widest down. A page 1000 wide has a card area of 968, which passes
    // the 800 step but not the 1200 one: two columns, and a ratio of 1.0 from the line below.
    s.columnsAbove = {fromCardWidth(1200, 3), fromCardWidth(800, 2)};
    s.ratioFrom = {ratioFromCardWidth(1200, 0.9), ratioFromCardWidth(800, 1.0), ratioFromCardWidth(550, 1.2)};
    // The ratio for widths under the smallest step, here for a card area narrower than 550.
    s.ratio = 1.4;
    return s;
}

RecordHubSetup roomHub()
{
    RecordHubSetup s = hotelHub("RoomInfoScreen", "Room Information", kHotel, "Manage your hotel rooms efficiently",
                                "Room Management");
    s.ownEntryStays = s.dashboardButton = true;
    s.accent = Tokens::HotelRooms::accent;
    const char16_t bed = 0xefdf;
    s.cards = {
        {"Create Room List", "Add new rooms to your hotel inventory", "/institute/folder_images/room-create.jpg", {},
         "HotelAddRoomScreen", bed},
        {"Room Data", "View and manage existing room information", "/institute/folder_images/view-room-hotel.jpg", {},
         "HotelRoomDataScreen", bed},
    };
    // The step at 500 also appears among the ratios, so the change from one column to two comes
    // together with a new cell shape, at a page width of 532.
    s.columnsAbove = {fromCardWidth(500, 2)};
    s.ratioFrom = {ratioFromCardWidth(800, 0.9), ratioFromCardWidth(500, 1.1)};
    s.ratio = 1.3;
    // The rooms hub asks with a plain alert, says so with "!", and removes
    // nothing while offline.
    s.logoChanges = [](LogoVariant &logo) {
        logo.plainRemovalQuestion = true;
        logo.removalNeedsOnline = true;
        logo.removedText = QStringLiteral("Company logo removed successfully!");
    };
    return s;
}

RecordHubSetup salesHub()
{
    RecordHubSetup s = hotelHub("SalesInfoScreen", "Sales Information", kCart, "Manage your sales efficiently",
                                "Sales Management");
    s.ownEntryStays = s.dashboardButton = true;
    s.cards = {
        {"Sales", "Sell inventory products to customers", "/institute/folder_images/sales-icon.jpg", {}, "SalesPage", kCart},
        {"Sales Records", "View sales data and records history", "/institute/folder_images/sales_view.jpg", {},
         "SalesRecordsScreen", kCart},
    };
    s.columnsAbove = {fromCardWidth(500, 2)};
    // This hub lists no ratio steps, so 0.9 holds for one column and for two.
    s.ratio = 0.9;
    return s;
}

RecordHubSetup inventoryHub()
{
    const char16_t boxes = 0xe179;
    RecordHubSetup s = hotelHub("InventoryInfoScreen", "Inventory Info", boxes,
                                "Manage your hotel inventory efficiently", "Inventory Management");
    s.ownEntryStays = s.dashboardButton = true;
    s.loadingName = QStringLiteral("Inventory Information");
    s.cards = {
        {"Create Inventory", "Add inventory items manually or via Excel import", "/institute/folder_images/hotel-inventory.jpg",
         {}, "InventoryManagementScreen", 0xe146}, // a box with a plus
        {"View Inventory", "View and manage your existing inventory items", "/institute/folder_images/view-inventory.jpg", {},
         "InventoryViewScreen", boxes},
    };
    s.columnsAbove = {fromCardWidth(500, 2)};
    s.ratioFrom = {ratioFromCardWidth(800, 1.0), ratioFromCardWidth(550, 1.2)};
    s.ratio = 1.4;
    return s;
}

RecordHubSetup notesHub()
{
    RecordHubSetup s = hotelHub("NotesInfoScreen", "Notes Management", kNote, "Manage your notes efficiently",
                                "Notes Management Tools");
    // ownEntryStays is left at its default here: the menu changes point this hub's own entry at
    // HotelNoteViewScreen, so that entry leads to another page and not to the hub.
    s.dashboardButton = true;
    s.cards = {
        {"Save Notes", "Store important documents, notes, and videos", "/institute/folder_images/seesavenote.jpg", {},
         "HotelSaveNotesScreen", 0xe89c}, // a note with a plus
        {"View Notes", "View all saved notes and documents", "/institute/folder_images/savenotes2.jpg", {},
         "HotelNoteViewScreen", kNote},
    };
    s.columnsAbove = {fromCardWidth(800, 2)};
    s.ratioFrom = {ratioFromCardWidth(1200, 1.0), ratioFromCardWidth(800, 1.1), ratioFromCardWidth(550, 1.3)};
    s.ratio = 1.5;
    s.noteSavedText = QStringLiteral("Note saved successfully!");
    s.logoChanges = [](LogoVariant &logo) { logo.brokenShowsPerson = true; };
    return s;
}

RecordHubSetup advanceHub()
{
    RecordHubSetup s = hotelHub("AdvanceInfoScreen", "Advance Booking Info", kHotel,
                                "Manage your advance bookings efficiently", "Advance Booking Management");
    s.headingLine = QStringLiteral("Create and manage advance bookings for your hotel");
    s.footNote = QStringLiteral("Create advance bookings for future dates. After guest arrival, convert them to full check-ins "
                                "using \"Advance Booking Result\" section.");
    s.cardPill = QStringLiteral("Go to");
    s.pictureSide = 100; // the advance hub's larger tile
    // Closer, so that on a phone a card with a two-line title keeps its
    // description's two lines too over its pill.
    s.cardSpacing = 6;
    RecordHubCard create{"Create Advance Booking In Hotel", "Create advance bookings for guests before their arrival",
                         "/institute/folder_images/advancebooking.jpg", {}, "AdvanceBookingScreen", 0xe614}; // booking mark
    RecordHubCard result{"Advance Booking Result And Create Full Entry", "View advance bookings and convert them to full check-ins",
                         "/institute/folder_images/advanceresult.jpg", {}, "AdvanceResultScreen", 0xe862}; // clipboard, tick
    // Both flags have to be set before the list is built, because the braces copy the two cards
    // into s.cards; a later change to create or result would not reach the hub. The drawer's two
    // advance-booking entries carry the same flag.
    create.reloadsBadge = result.reloadsBadge = true;
    s.cards = {create, result};
    s.columnsAbove = {fromCardWidth(800, 2)};
    s.ratioFrom = {ratioFromCardWidth(1200, 0.9), ratioFromCardWidth(800, 1.0), ratioFromCardWidth(550, 1.2)};
    s.ratio = 1.4;
    return s;
}

RecordHubSetup billHub()
{
    const char16_t receipt = 0xe8b0;
    RecordHubSetup s = hotelHub("CreateBillScreen", "Create Bill", receipt, "Create and manage bills efficiently", "");
    s.ownEntryStays = true;
    s.cards = {
        {"Generate Bill", "Create bill receipts for guests", "/institute/folder_images/fees-icon-design-free-vector.jpg", {},
         "HotelFeesCreateScreen", receipt},
        {"Change Template", "Select different fee receipt designs", "/institute/folder_images/Charging-Environmental-Fees.JPEG",
         {}, "HotelTemplateSelector", 0xe40a}, // a palette
        {"Bill Record", "View all bill receipts and records",
         "/institute/folder_images/Benefits-of-using-fee-management-software-in-schools.jpeg", {}, "HotelBillReceiptListScreen",
         0xe873}, // a document
    };
    // The three cards stand side by side from a card area of 800, where the guest hub waits for
    // 1200. At 700 there are two columns, and below 500 one.
    s.columnsAbove = {fromCardWidth(800, 3), fromCardWidth(500, 2)};
    s.ratioFrom = {ratioFromCardWidth(800, 1.0), ratioFromCardWidth(500, 1.1)};
    s.ratio = 1.3;
    s.keepsTemplate = true;
    return s;
}

// The catalogue registers what this list holds, so a new builder has no screen until it is added
// here. The setups are returned by value, and the catalogue's factories keep copies, so none of
// them depends on the list afterwards.
QList<RecordHubSetup> all()
{
    return {guestHub(), roomHub(), salesHub(), inventoryHub(), notesHub(), advanceHub(), billHub()};
}

} // namespace HotelHubs
