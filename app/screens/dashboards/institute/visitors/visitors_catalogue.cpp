// The institute's visitor enquiries: the form (also the named route) and the records.
#include "student_visitor_form.h"
#include "view_visitors_screen.h"
#include "ui/screen_catalogue.h"

TESSA_SCREENS(registerInstituteVisitorScreens)
{
    ScreenCatalogue::add({"StudentVisitorForm", BusinessKind::Institute, "/student_visitor_form", QStringLiteral("New Query Form"),
                          [](const ScreenContext &) { return new StudentVisitorForm; }});
    ScreenCatalogue::add({"ViewVisitorsScreen", BusinessKind::Institute, {}, QStringLiteral("View Visitors"),
                          [](const ScreenContext &c) { return new ViewVisitorsScreen(c); }});
}
