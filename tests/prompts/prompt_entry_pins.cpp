// Where the drawer and search palette entries of screens/prompts/prompt_entries.cpp stand, by kind:
// each with its title, what it opens and the entry it follows. The shell
// and palette tests hold them against every kind's menu and catalogue.
#include "entry_pins.h"

TESSA_ENTRY_PINS(prompt,
    {
        {BusinessKind::Gym, "", "App Update", "AppUpdateScreen", "ReferScreen"},
        {BusinessKind::Hotel, "", "App Update", "AppUpdateScreen", "ReferScreen"},
        {BusinessKind::Institute, "", "App Update", "AppUpdateScreen", "ReferScreen"},
        {BusinessKind::Library, "", "App Update", "AppUpdateScreen", "ReferScreen"},
    },
    {})
