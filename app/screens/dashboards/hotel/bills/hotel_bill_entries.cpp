// The hotel bills' entries in the drawer and the search palette, by kind; the
// numbers place them among the kind's other entries.
#include "ui/screen_catalogue.h"
#include "ui/shell/search_catalogue_rows.h"
#include "ui/shell/shell_glyphs.h"
#include "ui/shell/shell_menu.h"

TESSA_SCREENS(registerHotelBillEntries)
{
    ShellMenu::add(BusinessKind::Hotel, 20, ShellMenu::entry(ShellIcons::Receipt, "Create Bill", "CreateBillScreen"));
    using namespace SearchCatalogueRows;
    using SearchCatalogue::textArg;
    SearchCatalogue::add(BusinessKind::Hotel, 40, formEntry("Change Fees Template", "Select different fee receipt designs", "Hotel Dashboard", folder("Charging-Environmental-Fees.JPEG"), "change_template", templateArgs("currentTemplateId")));
    SearchCatalogue::add(BusinessKind::Hotel, 120, pageEntry("Generate Bill", "Generate Bill receipts for guest", "Hotel Dashboard", folder("fees-icon-design-free-vector.jpg"), "HotelFeesCreateScreen"));
    SearchCatalogue::add(BusinessKind::Hotel, 160, pageEntry("Bills & Receipts", "View bills and receipts", "Hotel Show Data", folder("Benefits-of-using-fee-management-software-in-schools.jpeg"), "HotelBillReceiptListScreen"));
    // The hotel's selector is handed a callback that does nothing.
    SearchCatalogue::addAction(BusinessKind::Hotel, formAction("change_template", "HotelTemplateSelector", templateChoice("currentTemplateId")));
}
