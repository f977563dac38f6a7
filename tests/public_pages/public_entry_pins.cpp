// Where the drawer and search palette entries of screens/public/public_entries.cpp stand, by kind:
// each with its title, what it opens and the entry it follows. The shell
// and palette tests hold them against every kind's menu and catalogue.
#include "entry_pins.h"

TESSA_ENTRY_PINS(public,
    {},
    {
        {BusinessKind::Gym, "App Home Page", "HomePage", "Video Tutorial"},
        {BusinessKind::Hotel, "View Application Official Page", "HomePage", "Video Tutorial"},
        {BusinessKind::Institute, "View Application Official Page", "HomePage", "Video Tutorial"},
        {BusinessKind::Library, "View Application Official Page", "HomePage", "Video Tutorial"},
    })
