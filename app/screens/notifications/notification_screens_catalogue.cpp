// The notifications in the screen catalogue.
#include "notification_screen.h"
#include "ui/screen_catalogue.h"

TESSA_SCREENS(registerNotificationScreens)
{
    ScreenCatalogue::add({"NotificationScreen", {}, {}, {}, [](const ScreenContext &) { return new NotificationScreen; }});
}
