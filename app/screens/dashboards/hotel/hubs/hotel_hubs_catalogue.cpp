// The hotel's section hubs in the screen catalogue. The notes hub hears of
// a saved note through the noteSaved() signal of the page it opened; the
// bill hub of a new receipt design through templateSaved(int).
#include "hotel_hubs.h"
#include "ui/screen_catalogue.h"

TESSA_SCREENS(registerHotelHubScreens)
{
    for (const RecordHubSetup &hub : HotelHubs::all())
        ScreenCatalogue::add({hub.screenName, BusinessKind::Hotel, {}, hub.title,
                              [hub](const ScreenContext &) { return new RecordHubScreen(hub); }});
}
