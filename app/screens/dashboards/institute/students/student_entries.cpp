// The students' entries in the drawer and the search palette, by kind; the
// numbers place them among the kind's other entries.
#include "ui/screen_catalogue.h"
#include "ui/shell/search_catalogue_rows.h"
#include "ui/shell/shell_glyphs.h"
#include "ui/shell/shell_menu.h"

TESSA_SCREENS(registerStudentEntries)
{
    // The last argument, "studentMgmt", is the key by which the three addTo calls below name their
    // group; it has to match there letter for letter.
    ShellMenu::add(BusinessKind::Institute, 10, ShellMenu::group(ShellIcons::ReduceCapacity, "Student Management", "studentMgmt"));
    // The place numbers count within one group, so they start at 0 again under
    // "completedStudents"; steps of ten leave room to put an entry between two others without
    // renumbering.
    ShellMenu::addTo(BusinessKind::Institute, QStringLiteral("studentMgmt"), 0, ShellMenu::entry(ShellIcons::PersonAdd, "Create New Student", "StudentManagementScreen"));
    ShellMenu::addTo(BusinessKind::Institute, QStringLiteral("studentMgmt"), 10, ShellMenu::entry(ShellIcons::Edit, "Edit Student", "EditStudentScreen"));
    ShellMenu::addTo(BusinessKind::Institute, QStringLiteral("studentMgmt"), 20, ShellMenu::entry(ShellIcons::ManageSearch, "View & Delete Student", "ShowStudentScreen"));
    // The trailing blank is part of the title and of the menu search.
    ShellMenu::add(BusinessKind::Institute, 130, ShellMenu::group(ShellIcons::IncompleteCircle, "Completed Students management ", "completedStudents"));
    ShellMenu::addTo(BusinessKind::Institute, QStringLiteral("completedStudents"), 0, ShellMenu::entry(ShellIcons::PersonAdd, "Create Completed Students", "CompleteStudentScreen"));
    ShellMenu::addTo(BusinessKind::Institute, QStringLiteral("completedStudents"), 10, ShellMenu::entry(ShellIcons::SharedFolder, "Complete Student Data", "CompleteStudentDataScreen"));
    using namespace SearchCatalogueRows;
    // A form entry carries a short key such as "new_student" where a page entry carries a screen's
    // name; the actions at the end tie each key to its screen, so a new form entry needs a
    // matching action.
    SearchCatalogue::add(BusinessKind::Institute, 0, formEntry("New Student Data", "Add new student information to the system", "Institute Dashboard", folder("new-icon-vector-5.jpg"), "new_student", userArgs));
    SearchCatalogue::add(BusinessKind::Institute, 30, formEntry("Edit Student Data", "Update existing student records", "Institute Dashboard", folder("editpage.jpg"), "edit_student", userArgs));
    SearchCatalogue::add(BusinessKind::Institute, 120, formEntry("Create Completed Students", "Create students who have completed courses", "Institute Dashboard", folder("complatestudentimage.jpg"), "complete_student", userArgs));
    // The last argument here is the screen's own name, so the two page entries have no action
    // below.
    SearchCatalogue::add(BusinessKind::Institute, 130, pageEntry("Students", "View and manage student information and records", "Institute Show Data", folder("stdimage.jpg"), "ShowStudentScreen"));
    SearchCatalogue::add(BusinessKind::Institute, 240, pageEntry("Complete Student Data", "Access comprehensive student information", "Institute Show Data", folder("seecomplateimage.jpg"), "CompleteStudentDataScreen"));
    // Each pair goes from key to screen: "new_student" stands for StudentManagementScreen, which
    // the drawer's "Create New Student" names too, so a renamed screen has to change in both
    // places.
    SearchCatalogue::addAction(BusinessKind::Institute, formAction("new_student", "StudentManagementScreen"));
    SearchCatalogue::addAction(BusinessKind::Institute, formAction("edit_student", "EditStudentScreen"));
    SearchCatalogue::addAction(BusinessKind::Institute, formAction("complete_student", "CompleteStudentScreen"));
}
