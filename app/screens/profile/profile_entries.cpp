// The business profile's entries in the drawer and the search palette, by kind; the
// numbers place them among the kind's other entries.
#include "ui/screen_catalogue.h"
#include "ui/shell/search_catalogue_rows.h"
#include "ui/shell/shell_glyphs.h"
#include "ui/shell/shell_menu.h"

TESSA_SCREENS(registerProfileEntries)
{
    ShellMenu::add(BusinessKind::Gym, 130, ShellMenu::routed(ShellIcons::EditCalendar, "Edit GYM Details", "/edit_gym_details"));
    ShellMenu::add(BusinessKind::Hotel, 120, ShellMenu::reloading(ShellMenu::entry(ShellIcons::Edit, "Edit Hotel Details", "EditCompanyDetailsScreen")));
    ShellMenu::add(BusinessKind::Institute, 150, ShellMenu::entry(ShellIcons::EditCalendar, "Edit Institute Details", "EditCompanyDetailsScreen"));
    ShellMenu::add(BusinessKind::Library, 170, ShellMenu::entry(ShellIcons::Edit, "Edit Library Details", "EditCompanyDetailsScreen"));
    using namespace SearchCatalogueRows;
    using SearchCatalogue::textArg;
    SearchCatalogue::add(BusinessKind::Hotel, 230, pageEntry("Hotel Profile", "Edit company details and profile", "Hotel Details", folder("company-details.jpg"), "EditCompanyDetailsScreen"));
    SearchCatalogue::add(BusinessKind::Library, 50, formEntry("Change Fees Template", "Select different fee receipt designs", "Library Dashboard", folder("Charging-Environmental-Fees.JPEG"), "change_template", templateArgs("selectedTemplate")));
    SearchCatalogue::add(BusinessKind::Library, 250, pageEntry("Company Profile", "Edit company details and profile", "Library Company", folder("company-details.jpg"), "EditCompanyDetailsScreen"));
    // The palette reports the newly saved design, not the one it was opened with.
    SearchCatalogue::addAction(BusinessKind::Library, formAction("change_template", "LibraryTemplateSelector", templateChoice("selectedTemplate"), true));
}
