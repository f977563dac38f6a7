// The update and special-offer screens in the screen catalogue.
#include "app_update_screen.h"
#include "special_offer_screen.h"
#include "ui/screen_catalogue.h"

TESSA_SCREENS(registerPromptScreens)
{
    ScreenCatalogue::add({"AppUpdateScreen", {}, {}, {}, [](const ScreenContext &) { return new AppUpdateScreen; }});
    ScreenCatalogue::add({"SpecialOfferScreen", {}, {}, {}, [](const ScreenContext &) { return new SpecialOfferScreen; }});
}
