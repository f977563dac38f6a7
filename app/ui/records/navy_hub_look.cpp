/*
 * Writes one palette into setup objects owned by the caller: the shell's frame in bar, the hub's
 * cards in cards. Both overwrite in place and keep no state, so a hub's own changes belong after
 * the call.
 */
#include "ui/records/navy_hub_look.h"

#include "ui/records/record_hub.h"
#include "ui/shell/shell_profile.h"

namespace NavyHubLook {

void bar(ShellProfile &p, bool centredTitle)
{
    p.appBarFill = primary;
    p.appBarColor = Qt::white;
    p.centredTitle = centredTitle;
    p.titleOnBarMiddle = centredTitle;
    p.dark = primary;
    p.accent = accent;
    p.offlineIconColor = QColor(0xFF, 0x98, 0x00);
    p.gradientTop = primary;
    p.gradientBottom = secondary;
    p.logo.viewerBar = primary;
    p.fabColor = primary;
    // "Log Out" drawn in this red as it is, on the navy drawer too.
    p.entryColorsAsGiven = true;
    // The menu must be filled before this runs; a logout entry added later keeps its own colour.
    for (MenuEntry &e : p.menu)
        if (e.action == MenuAction::Logout)
            e.color = QColor(0xF4, 0x43, 0x36);
}

void cards(RecordHubSetup &s)
{
    s.accent = {primary,           primary,           primary,           secondary,
                {0x7A, 0x9C, 0xC8}, {0xA9, 0xBF, 0xDC}, {0xC9, 0xD7, 0xEA}, {0xE2, 0xEA, 0xF4},
                {0xF1, 0xF5, 0xFA}, {0xF6, 0xF9, 0xFC}, secondary};
    s.cardWords.title = primary;
    s.cardWords.mark = primary;
    s.loading.tile = primary;
    s.loading.title = primary;
    s.loading.ring = accent;
    s.keepsRatio = true;
    // Width over height: a card 200 wide is 250 high.
    s.ratio = 0.8;
}

} // namespace NavyHubLook
