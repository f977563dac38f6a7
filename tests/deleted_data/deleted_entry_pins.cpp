// Where the drawer and search palette entries of screens/deleted/deleted_entries.cpp stand, by kind:
// each with its title, what it opens and the entry it follows. The shell
// and palette tests hold them against every kind's menu and catalogue.
#include "entry_pins.h"

TESSA_ENTRY_PINS(deleted,
    {
        {BusinessKind::Institute, "", "Deleted Data", "InstituteUserDeletedDataScreen", "AppUpdateScreen"},
        {BusinessKind::Library, "", "Deleted Data", "LibraryUserDeletedDataScreen", "CustomerSupportScreen"},
    },
    {})
