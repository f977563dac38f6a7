// The four dashboards in the screen catalogue.
#include "dashboard_screen.h"
#include "ui/screen_catalogue.h"

TESSA_SCREENS(registerDashboardScreens)
{
    // The lambda captures the kind by value, so each entry still creates its own kind's dashboard
    // after the loop has ended.
    for (const BusinessKind kind : BusinessKinds::all())
        ScreenCatalogue::add({BusinessKinds::dashboardScreen(kind), kind, BusinessKinds::dashboardRoute(kind), {},
                              [kind](const ScreenContext &) { return DashboardScreens::create(kind); }});
}
