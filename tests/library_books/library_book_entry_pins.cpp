// Where the drawer and search palette entries of screens/dashboards/library/books/library_book_entries.cpp stand, by kind:
// each with its title, what it opens and the entry it follows. The shell
// and palette tests hold them against every kind's menu and catalogue.
#include "entry_pins.h"

TESSA_ENTRY_PINS(library_book,
    {
        {BusinessKind::Library, "", "Issue & Return Book", "IssueBookInfoScreen", "dashboard"},
        {BusinessKind::Library, "", "Book Inventory", "BookInfoScreen", "AttendanceInfoScreen"},
    },
    {
        {BusinessKind::Library, "Issue Books", "IssueBookScreen", "Change Fees Template"},
        {BusinessKind::Library, "Return Books", "ReturnBookScreen", "Issue Books"},
        {BusinessKind::Library, "Book Inventory", "BookInventoryScreen", "Return Books"},
        {BusinessKind::Library, "Book Inventory Data", "BookInventoryListScreen", "View Fees Reminder Details"},
        {BusinessKind::Library, "Return Data", "LibraryReturnBookListScreen", "Book Inventory Data"},
    })
