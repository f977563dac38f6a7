// The video tutorials' entries in the drawer and the search palette, by kind; the
// numbers place them among the kind's other entries.
#include "ui/screen_catalogue.h"
#include "ui/shell/search_catalogue_rows.h"
#include "ui/shell/shell_glyphs.h"
#include "ui/shell/shell_menu.h"

// Each kind has its own rows in both lists, and a row in one does not imply a row in the other:
// Institute is added to the search only.
TESSA_SCREENS(registerTutorialEntries)
{
    // The Gym row goes by the route that the screen catalogue gives its tutorial page.
    ShellMenu::add(BusinessKind::Gym, 160, ShellMenu::routed(ShellIcons::VideoLibrary, "Video Tutorial", "/video_tutorial"));
    ShellMenu::add(BusinessKind::Hotel, 140, ShellMenu::entry(ShellIcons::VideoLibrary, "Video Tutorial", "HotelVideoTutorialScreen"));
    ShellMenu::add(BusinessKind::Library, 200, ShellMenu::entry(ShellIcons::VideoLibrary, "Video Tutorial", "LibraryVideoTutorialScreen"));
    using namespace SearchCatalogueRows;
    // The last text in each search row is spelled as a name in tutorial_screens_catalogue.cpp, so
    // a rename has to be made in both files.
    SearchCatalogue::add(BusinessKind::Gym, 280, pageEntry("Video Tutorial", "View video tutorials", "Gym Details", folder("video_tutorial.jpg"), "VideoTutorialPage"));
    SearchCatalogue::add(BusinessKind::Hotel, 260, pageEntry("Video Tutorial", "View video tutorials", "Hotel Details", folder("video_tutorial.jpg"), "HotelVideoTutorialScreen"));
    SearchCatalogue::add(BusinessKind::Institute, 280, pageEntry("Video Tutorial", "View video tutorials", "Institute Details", folder("video_tutorial.jpg"), "VideoTutorialScreen"));
    SearchCatalogue::add(BusinessKind::Library, 270, pageEntry("Video Tutorial", "View video tutorials", "Library Company", folder("video_tutorial.jpg"), "LibraryVideoTutorialScreen"));
}
