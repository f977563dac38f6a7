// The dashboards' entries in the drawer and the search palette, by kind; the
// numbers place them among the kind's other entries.
#include "ui/screen_catalogue.h"
#include "ui/shell/search_catalogue_rows.h"

TESSA_SCREENS(registerDashboardEntries)
{
    using namespace SearchCatalogueRows;
    SearchCatalogue::add(BusinessKind::Gym, 250, pageEntry("Dashboard Overview", "View All Dashboard Activity In One Place", "Gym Details", folder("dashboard-overview.jpg"), "GymDashboardOverviewScreen"));
    SearchCatalogue::add(BusinessKind::Institute, 310, pageEntry("Dashboard Overview", "View institute dashboard overview", "Institute Dashboard", folder("dashboard_overview.jpg"), "DashboardOverviewScreen"));
    SearchCatalogue::add(BusinessKind::Library, 330, pageEntry("Dashboard Overview", "View all dashboard activity in one place", "Library", folder("dashboard-overview.jpg"), "LibraryDashboardOverviewScreen"));
}
