// Screens that menus, cards, hubs and palettes already name but that are not
// built yet: each opens a page with its title that says so. A feature that
// lands registers its screens in its own folder and removes its lines here.
#include "ui/screen_catalogue.h"

namespace {
struct Planned
{
    const char *name;
    std::optional<BusinessKind> kind;
    const char *title;
    const char *route;
};

constexpr auto Gym = BusinessKind::Gym;
constexpr auto Hotel = BusinessKind::Hotel;
constexpr auto Institute = BusinessKind::Institute;
constexpr auto Library = BusinessKind::Library;

const Planned kPlanned[] = {
    // Gym
    {"CreateProductSaleScreen", Gym, "Create Product Sales", nullptr},
    {"CreateSalesInfoScreen", Gym, "Sales Create/View", "/createsalesinfo"},
    {"SalesDetailsScreen", Gym, "Sales Details", nullptr},
    // Hotel
    {"SalesPage", Hotel, "Sales", nullptr},
    {"SalesRecordsScreen", Hotel, "Sales Records", nullptr},
    // Institute
    // Library
    {"LibraryCreateSalesScreen", Library, "Create Sales", nullptr},
    {"LibraryViewSalesScreen", Library, "View Sales", nullptr},
};
} // namespace

TESSA_SCREENS(registerPlannedScreens)
{
    for (const Planned &p : kPlanned)
        ScreenCatalogue::plan(p.name, p.kind, p.title, p.route);
}
