// The public site's entries in the drawer and the search palette, by kind; the
// numbers place them among the kind's other entries.
#include "ui/screen_catalogue.h"
#include "ui/shell/search_catalogue_rows.h"

TESSA_SCREENS(registerPublicEntries)
{
    using namespace SearchCatalogueRows;
    SearchCatalogue::add(BusinessKind::Gym, 290, pageEntry("App Home Page", "View Application Official Page", "Gym Details", folder("apphome.jpg"), "HomePage"));
    SearchCatalogue::add(BusinessKind::Hotel, 270, pageEntry("View Application Official Page", "View app home page", "Hotel Details", folder("apphome.jpg"), "HomePage"));
    SearchCatalogue::add(BusinessKind::Institute, 290, pageEntry("View Application Official Page", "View app home page", "Institute Details", folder("apphome.jpg"), "HomePage"));
    SearchCatalogue::add(BusinessKind::Library, 280, pageEntry("View Application Official Page", "View app home page", "Library Company", folder("apphome.jpg"), "HomePage"));
}
