// The hotel guests' entries in the drawer and the search palette, by kind; the
// numbers place them among the kind's other entries.
#include "ui/screen_catalogue.h"
#include "ui/shell/search_catalogue_rows.h"

TESSA_SCREENS(registerHotelGuestEntries)
{
    using namespace SearchCatalogueRows;
    SearchCatalogue::add(BusinessKind::Hotel, 0, formEntry("New Guest", "Add new guest information to the system", "Hotel Dashboard", folder("hotel-guest-create.jpg"), "new_guest", userArgs));
    SearchCatalogue::add(BusinessKind::Hotel, 90, pageEntry("Create Bills And Mark Exit Entry", "Create exit entry of guest", "Hotel Dashboard", folder("hotel_guest-exit.jpg"), "ExitEntryScreen"));
    SearchCatalogue::add(BusinessKind::Hotel, 100, pageEntry("Create Advance Booking In Hotel", "Create advance booking for guests", "Hotel Dashboard", folder("advancebooking.jpg"), "AdvanceBookingScreen"));
    SearchCatalogue::add(BusinessKind::Hotel, 110, pageEntry("Advance Booking Result And Create Full Entry", "View advance booking results and create full entry", "Hotel Dashboard", folder("advanceresult.jpg"), "AdvanceResultScreen"));
    SearchCatalogue::add(BusinessKind::Hotel, 140, pageEntry("Guest Data", "Manage guest information", "Hotel Show Data", folder("hotel-guest-view.jpg"), "GuestDataScreen"));
    SearchCatalogue::addAction(BusinessKind::Hotel, formAction("new_guest", "NewGuestFormScreen", userEmailOf));
}
