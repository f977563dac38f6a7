// The deleted-data bins' entries in the drawer and the search palette, by kind; the
// numbers place them among the kind's other entries.
#include "ui/screen_catalogue.h"
#include "ui/shell/shell_glyphs.h"
#include "ui/shell/shell_menu.h"

TESSA_SCREENS(registerDeletedDataEntries)
{
    ShellMenu::add(BusinessKind::Institute, 200, ShellMenu::entry(ShellIcons::Bin, "Deleted Data", "InstituteUserDeletedDataScreen"));
    ShellMenu::add(BusinessKind::Library, 190, ShellMenu::entry(ShellIcons::Bin, "Deleted Data", "LibraryUserDeletedDataScreen"));
}
