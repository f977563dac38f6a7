// The four dashboards in the screen catalogue.
#include "dashboard_screen.h"
#include "ui/screen_catalogue.h"

TESSA_SCREENS(registerDashboardScreens)
{
    const struct
    {
        const char *name;
        BusinessKind kind;
        const char *route;
    } dashboards[] = {
        {"GymDashboardOverviewScreen", BusinessKind::Gym, "/gym-dashboard"},
        {"HotelDashboardOverviewScreen", BusinessKind::Hotel, "/hotel-dashboard-overview"},
        {"DashboardOverviewScreen", BusinessKind::Institute, "/institute-dashboard"},
        {"LibraryDashboardOverviewScreen", BusinessKind::Library, "/library-dashboard"},
    };
    for (const auto &d : dashboards) {
        const BusinessKind kind = d.kind;
        ScreenCatalogue::add({d.name, kind, d.route, {}, [kind](const ScreenContext &) { return DashboardScreens::create(kind); }});
    }
}
