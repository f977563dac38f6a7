// The schedules' entries in the drawer and the search palette, by kind; the
// numbers place them among the kind's other entries.
#include "ui/screen_catalogue.h"
#include "ui/shell/search_catalogue_rows.h"
#include "ui/shell/shell_glyphs.h"
#include "ui/shell/shell_menu.h"

namespace {
// Used by both search rows below. The palette's parameters are ignored, so what was typed in the
// search does not change how the screens open.
QVariantMap scheduleArgs(const SearchPaletteParams &) { return {{"accountName", QString()}}; }
} // namespace

TESSA_SCREENS(registerScheduleEntries)
{
    // The key "schedule" ties the next two entries to this group, so it has to stay the same in
    // all three lines.
    ShellMenu::add(BusinessKind::Institute, 110, ShellMenu::group(ShellIcons::EventNote, "Create Schedule", "schedule"));
    ShellMenu::addTo(BusinessKind::Institute, QStringLiteral("schedule"), 0, ShellMenu::entry(ShellIcons::AddTask, "Create Schedule", "CreateScheduleScreen"));
    ShellMenu::addTo(BusinessKind::Institute, QStringLiteral("schedule"), 10, ShellMenu::entry(ShellIcons::Timeline, "View & Share Schedule", "ViewScheduleScreen"));
    using namespace SearchCatalogueRows;
    // The screen names repeat those of the drawer entries above; renaming a screen means changing
    // both places.
    SearchCatalogue::add(BusinessKind::Institute, 360, pageEntry("Create Schedule", "Build the schedule for a day with multiple slots", "Schedule", asset("assets/feature_schedule.png"), "CreateScheduleScreen", scheduleArgs));
    SearchCatalogue::add(BusinessKind::Institute, 370, pageEntry("View Schedule", "View, share and manage the daily schedule", "Schedule", asset("assets/feature_schedule.png"), "ViewScheduleScreen", scheduleArgs));
}
