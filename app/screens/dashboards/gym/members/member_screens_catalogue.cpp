// The gym member screens in the screen catalogue. The details and the edit
// form take the member's id as the argument "id".
#include "edit_member_form_screen.h"
#include "gym_member_info_screen.h"
#include "gym_self_result_screen.h"
#include "member_details_screen.h"
#include "member_directory_screen.h"
#include "member_import_screen.h"
#include "new_member_screen.h"
#include "ui/screen_catalogue.h"

TESSA_SCREENS(registerGymMemberScreens)
{
    const auto gym = BusinessKind::Gym;
    const auto idOf = [](const ScreenContext &c) { return c.args.value(QStringLiteral("id")).toLongLong(); };
    ScreenCatalogue::add({"GymMemberInfoScreen", gym, "/gymmemberinfo", {}, [](const ScreenContext &) { return new GymMemberInfoScreen; }});
    ScreenCatalogue::add({"NewMemberScreen", gym, "/new_member", {}, [](const ScreenContext &) { return new NewMemberScreen; }});
    // The spreadsheet import as a page of its own.
    ScreenCatalogue::add({"MemberImportScreen", gym, {}, {}, [](const ScreenContext &c) { return new MemberImportScreen(c); }});
    ScreenCatalogue::add({"ShowGymMembersScreen", gym, "/member_data", {}, [](const ScreenContext &) { return new ShowGymMembersScreen; }});
    ScreenCatalogue::add({"EditMemberScreen", gym, "/edit_member", {}, [](const ScreenContext &) { return new EditMemberScreen; }});
    ScreenCatalogue::add({"GymSelfResultScreen", gym, "/gymself_result", {}, [](const ScreenContext &) { return new GymSelfResultScreen; }});
    ScreenCatalogue::add({"SeeMemberScreen", gym, {}, {}, [idOf](const ScreenContext &c) { return new SeeMemberScreen(idOf(c)); }});
    ScreenCatalogue::add({"EditMemberFormScreen", gym, {}, {}, [idOf](const ScreenContext &c) { return new EditMemberFormScreen(idOf(c)); }});
}
