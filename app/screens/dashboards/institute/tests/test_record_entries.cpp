// The test records' entries in the drawer and the search palette, by kind; the
// numbers place them among the kind's other entries.
#include "ui/screen_catalogue.h"
#include "ui/shell/search_catalogue_rows.h"
#include "ui/shell/shell_glyphs.h"
#include "ui/shell/shell_menu.h"

// Strings tie these calls together. Both menu entries name the group "testRecords", so its key
// must be spelled alike in all three calls.
TESSA_SCREENS(registerTestRecordEntries)
{
    ShellMenu::add(BusinessKind::Institute, 100, ShellMenu::group(ShellIcons::Save, "Save Test Records", "testRecords"));
    ShellMenu::addTo(BusinessKind::Institute, QStringLiteral("testRecords"), 0, ShellMenu::entry(ShellIcons::Save, "Save Test Record", "CreateTestRecordScreen"));
    // Placed at 10 after the entry at 0, which leaves numbers free between them.
    ShellMenu::addTo(BusinessKind::Institute, QStringLiteral("testRecords"), 10, ShellMenu::entry(ShellIcons::FactCheck, "Student Test Records", "TestResultScreen"));
    using namespace SearchCatalogueRows;
    SearchCatalogue::add(BusinessKind::Institute, 90, formEntry("Save Test Record", "Save Student Test Record", "Institute Dashboard", folder("testrecord.jpg"), "test_record", userArgs));
    SearchCatalogue::add(BusinessKind::Institute, 220, pageEntry("Student Test Record", "View and manage student test records", "Institute Show Data", folder("testrecordresult.jpg"), "TestResultScreen"));
    // Shares the key "test_record" with the form entry above and pairs it with the screen; the
    // page entry names its screen itself. A renamed screen must be changed in the menu and here
    // alike.
    SearchCatalogue::addAction(BusinessKind::Institute, formAction("test_record", "CreateTestRecordScreen"));
}
