// Where the drawer and search palette entries of screens/dashboards/common/dashboard_entries.cpp stand, by kind:
// each with its title, what it opens and the entry it follows. The shell
// and palette tests hold them against every kind's menu and catalogue.
#include "entry_pins.h"

TESSA_ENTRY_PINS(dashboard,
    {},
    {
        {BusinessKind::Gym, "Dashboard Overview", "GymDashboardOverviewScreen", "Employee Details"},
        {BusinessKind::Institute, "Dashboard Overview", "DashboardOverviewScreen", "Add Expense"},
        {BusinessKind::Library, "Dashboard Overview", "LibraryDashboardOverviewScreen", "QR Code Management"},
    })
