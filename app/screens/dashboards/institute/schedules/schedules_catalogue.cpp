// The institute's class schedules: the day view and the editor.
#include "create_schedule_screen.h"
#include "view_schedule_screen.h"
#include "ui/screen_catalogue.h"

namespace {
// An accountName passed in c.args wins over c.user.name; its presence decides, so one that is
// passed but empty is used as it stands.
QString userNameOf(const ScreenContext &c)
{
    return c.args.contains(QStringLiteral("accountName")) ? c.args.value(QStringLiteral("accountName")).toString() : c.user.name;
}
} // namespace

TESSA_SCREENS(registerInstituteScheduleScreens)
{
    // Both factories make a fresh screen on each call, without a parent, so the caller has to take
    // it over.
    ScreenCatalogue::add({"CreateScheduleScreen", BusinessKind::Institute, {}, QStringLiteral("Create Schedule"),
                          [](const ScreenContext &c) { return new CreateScheduleScreen(userNameOf(c)); }});
    ScreenCatalogue::add({"ViewScheduleScreen", BusinessKind::Institute, {}, QStringLiteral("View & Share Schedule"),
                          [](const ScreenContext &c) { return new ViewScheduleScreen(userNameOf(c)); }});
}
