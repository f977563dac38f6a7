// Where the drawer and search palette entries of screens/notes/note_entries.cpp stand, by kind:
// each with its title, what it opens and the entry it follows. The shell
// and palette tests hold them against every kind's menu and catalogue.
#include "entry_pins.h"

TESSA_ENTRY_PINS(note,
    {
        {BusinessKind::Gym, "", "Notes Details", "/gymnotesinfo", "/createsalesinfo"},
        {BusinessKind::Hotel, "", "Hotel Notes", "NotesInfoScreen", "SalesInfoScreen"},
        {BusinessKind::Institute, "", "Notes Management", "notes", "schedule"},
        {BusinessKind::Institute, "notes", "Save Notes", "SaveNotesScreen", ""},
        {BusinessKind::Institute, "notes", "View Notes", "ViewNotesScreen", "SaveNotesScreen"},
        {BusinessKind::Library, "", "Notes Details", "NotesInfoScreen", "InventoryInfoScreen"},
    },
    {
        {BusinessKind::Gym, "Save Notes", "save_notes", "Create Product Sales"},
        {BusinessKind::Gym, "View Notes", "ViewGymNotesScreen", "Sales Details"},
        {BusinessKind::Hotel, "Save Notes", "save_notes", "Change Fees Template"},
        {BusinessKind::Hotel, "Notes", "HotelNoteViewScreen", "Staff"},
        {BusinessKind::Institute, "Save Notes", "save_notes", "Change Fees Template"},
        {BusinessKind::Institute, "Notes", "ViewNotesScreen", "Expenses"},
        {BusinessKind::Library, "Save Notes", "save_notes", "Book Inventory"},
        {BusinessKind::Library, "Notes", "LibraryViewNoteScreen", "Return Data"},
    })
