// The visitors' entries in the drawer and the search palette, by kind; the
// numbers place them among the kind's other entries.
#include "ui/screen_catalogue.h"
#include "ui/shell/search_catalogue_rows.h"
#include "ui/shell/shell_glyphs.h"
#include "ui/shell/shell_menu.h"

TESSA_SCREENS(registerVisitorEntries)
{
    // The key "queryForm" ties the group to its entries: both addTo() calls below must spell it
    // the same way, and the group is added before them.
    ShellMenu::add(BusinessKind::Institute, 50, ShellMenu::group(ShellIcons::QueryStats, "New Query Form", "queryForm"));
    ShellMenu::addTo(BusinessKind::Institute, QStringLiteral("queryForm"), 0, ShellMenu::entry(ShellIcons::AddComment, "New Query Form", "StudentVisitorForm"));
    ShellMenu::addTo(BusinessKind::Institute, QStringLiteral("queryForm"), 10, ShellMenu::entry(ShellIcons::Groups, "View Visitors", "ViewVisitorsScreen"));
    using namespace SearchCatalogueRows;
    // "visitor_form" is repeated in the action below, which pairs it with the StudentVisitorForm
    // screen; change the two together. The Visitors row names its screen directly and has no such
    // action here.
    SearchCatalogue::add(BusinessKind::Institute, 70, formEntry("Student Visitor Form", "Record student visit information", "Institute Dashboard", folder("new-visit image.jpg"), "visitor_form", userArgs));
    SearchCatalogue::add(BusinessKind::Institute, 200, pageEntry("Visitors", "Manage visitor information", "Institute Show Data", folder("view_visit_recoard.jpg"), "ViewVisitorsScreen"));
    SearchCatalogue::addAction(BusinessKind::Institute, formAction("visitor_form", "StudentVisitorForm"));
}
