// The update screen's entries in the drawer and the search palette, by kind; the
// numbers place them among the kind's other entries.
#include "ui/screen_catalogue.h"
#include "ui/shell/shell_glyphs.h"
#include "ui/shell/shell_menu.h"

namespace {
// Opens the update screen where the kind asks, only with a user id.
MenuEntry appUpdate()
{
    MenuEntry e = ShellMenu::entry(ShellIcons::SystemUpdate, "App Update", "AppUpdateScreen");
    e.action = MenuAction::AppUpdate;
    return e;
}
} // namespace

TESSA_SCREENS(registerPromptEntries)
{
    ShellMenu::add(BusinessKind::Gym, 180, appUpdate());
    ShellMenu::add(BusinessKind::Hotel, 160, appUpdate());
    ShellMenu::add(BusinessKind::Institute, 190, appUpdate());
    ShellMenu::add(BusinessKind::Library, 220, appUpdate());
}
