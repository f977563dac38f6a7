// Where the drawer and search palette entries of screens/tutorials/tutorial_entries.cpp stand, by kind:
// each with its title, what it opens and the entry it follows. The shell
// and palette tests hold them against every kind's menu and catalogue.
#include "entry_pins.h"

TESSA_ENTRY_PINS(tutorial,
    {
        {BusinessKind::Gym, "", "Video Tutorial", "/video_tutorial", "support"},
        {BusinessKind::Hotel, "", "Video Tutorial", "HotelVideoTutorialScreen", "CustomerSupportScreen"},
        {BusinessKind::Library, "", "Video Tutorial", "LibraryVideoTutorialScreen", "LibraryUserDeletedDataScreen"},
    },
    {
        {BusinessKind::Gym, "Video Tutorial", "VideoTutorialPage", "Generate QR"},
        {BusinessKind::Hotel, "Video Tutorial", "HotelVideoTutorialScreen", "Generate QR"},
        {BusinessKind::Institute, "Video Tutorial", "VideoTutorialScreen", "Customer Support"},
        {BusinessKind::Library, "Video Tutorial", "LibraryVideoTutorialScreen", "Customer Support"},
    })
