// Where the drawer and search palette entries of screens/dashboards/institute/visitors/visitor_entries.cpp stand, by kind:
// each with its title, what it opens and the entry it follows. The shell
// and palette tests hold them against every kind's menu and catalogue.
#include "entry_pins.h"

TESSA_ENTRY_PINS(visitor,
    {
        {BusinessKind::Institute, "", "New Query Form", "queryForm", "teacherMgmt"},
        {BusinessKind::Institute, "queryForm", "New Query Form", "StudentVisitorForm", ""},
        {BusinessKind::Institute, "queryForm", "View Visitors", "ViewVisitorsScreen", "StudentVisitorForm"},
    },
    {
        {BusinessKind::Institute, "Student Visitor Form", "visitor_form", "Save Notes"},
        {BusinessKind::Institute, "Visitors", "ViewVisitorsScreen", "Employees"},
    })
