// The notes' entries in the drawer and the search palette, by kind; the
// numbers place them among the kind's other entries.
#include "ui/screen_catalogue.h"
#include "ui/shell/search_catalogue_rows.h"
#include "ui/shell/shell_glyphs.h"
#include "ui/shell/shell_menu.h"

TESSA_SCREENS(registerNoteEntries)
{
    ShellMenu::add(BusinessKind::Gym, 100, ShellMenu::routed(ShellIcons::Notes, "Notes Details", "/gymnotesinfo"));
    ShellMenu::add(BusinessKind::Hotel, 100, ShellMenu::entry(ShellIcons::Note, "Hotel Notes", "NotesInfoScreen"));
    ShellMenu::add(BusinessKind::Institute, 120, ShellMenu::group(ShellIcons::Notes, "Notes Management", "notes"));
    ShellMenu::addTo(BusinessKind::Institute, QStringLiteral("notes"), 0, ShellMenu::entry(ShellIcons::NoteAdd, "Save Notes", "SaveNotesScreen"));
    ShellMenu::addTo(BusinessKind::Institute, QStringLiteral("notes"), 10, ShellMenu::entry(ShellIcons::StickyNote, "View Notes", "ViewNotesScreen"));
    ShellMenu::add(BusinessKind::Library, 150, ShellMenu::entry(ShellIcons::Note, "Notes Details", "NotesInfoScreen"));
    using namespace SearchCatalogueRows;
    using SearchCatalogue::textArg;
    SearchCatalogue::add(BusinessKind::Gym, 80, formEntry("Save Notes", "Store important documents, notes, and videos", "Gym Dashboard", folder("seesavenote.jpg"), "save_notes", userArgs));
    SearchCatalogue::add(BusinessKind::Gym, 220, pageEntry("View Notes", "Track Important notes and delete", "Gym Show Data", folder("savenotes2.jpg"), "ViewGymNotesScreen"));
    SearchCatalogue::add(BusinessKind::Hotel, 50, formEntry("Save Notes", "Store important documents, notes, and videos", "Hotel Dashboard", folder("seesavenote.jpg"), "save_notes", userArgs));
    SearchCatalogue::add(BusinessKind::Hotel, 220, pageEntry("Notes", "Manage your notes", "Hotel Show Data", folder("savenotes2.jpg"), "HotelNoteViewScreen"));
    SearchCatalogue::add(BusinessKind::Institute, 60, formEntry("Save Notes", "Store important documents and notes", "Institute Dashboard", folder("savenotes2.jpg"), "save_notes", userArgs));
    SearchCatalogue::add(BusinessKind::Institute, 180, pageEntry("Notes", "Access and manage your notes", "Institute Show Data", folder("seesavenote.jpg"), "ViewNotesScreen"));
    SearchCatalogue::add(BusinessKind::Library, 90, formEntry("Save Notes", "Store important documents, notes, and videos", "Library Dashboard", folder("seesavenote.jpg"), "save_notes", userArgs));
    SearchCatalogue::add(BusinessKind::Library, 210, pageEntry("Notes", "View And Delete Notes", "Library Data Show", folder("savenotes2.jpg"), "LibraryViewNoteScreen"));
    SearchCatalogue::addAction(BusinessKind::Gym, formAction("save_notes", "SaveNotesScreen"));
    SearchCatalogue::addAction(BusinessKind::Hotel, formAction("save_notes", "HotelSaveNotesScreen", [](const QVariantMap &a) { return QVariantMap{{"userId", textArg(a, "userId")}}; }));
    SearchCatalogue::addAction(BusinessKind::Institute, formAction("save_notes", "SaveNotesScreen"));
    SearchCatalogue::addAction(BusinessKind::Library, formAction("save_notes", "SaveNotesScreen"));
}
