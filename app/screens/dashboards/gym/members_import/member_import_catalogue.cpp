// The member spreadsheet import as a page of its own, in the screen catalogue.
#include "member_import_screen.h"
#include "ui/screen_catalogue.h"

TESSA_SCREENS(registerMemberImportScreens)
{
    ScreenCatalogue::add({"MemberImportScreen", BusinessKind::Gym, {}, {},
                          [](const ScreenContext &c) { return new MemberImportScreen(c); }});
}
