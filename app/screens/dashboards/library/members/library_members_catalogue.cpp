// The library member screens in the screen catalogue. The details and the
// edit form take the member's id as the argument "id".
#include "library_member_screens.h"
#include "ui/screen_catalogue.h"

TESSA_SCREENS(registerLibraryMemberScreens)
{
    const auto library = BusinessKind::Library;
    const auto idOf = [](const ScreenContext &c) { return c.args.value(QStringLiteral("id")).toLongLong(); };
    ScreenCatalogue::add({"MemberInfoScreen", library, {}, {}, [](const ScreenContext &) { return new MemberInfoScreen; }});
    ScreenCatalogue::add({"LibraryNewMemberScreen", library, {}, {},
                          [](const ScreenContext &) { return new LibraryNewMemberScreen; }});
    ScreenCatalogue::add({"ShowLibraryMembersScreen", library, {}, {},
                          [](const ScreenContext &) { return new ShowLibraryMembersScreen; }});
    ScreenCatalogue::add({"LibraryMembersScreen", library, {}, {},
                          [](const ScreenContext &) { return new LibraryMembersScreen; }});
    ScreenCatalogue::add({"SeeLibraryMemberScreen", library, {}, {},
                          [idOf](const ScreenContext &c) { return new SeeLibraryMemberScreen(idOf(c)); }});
    ScreenCatalogue::add({"LibrarySelfResultScreen", library, {}, {},
                          [](const ScreenContext &) { return new LibrarySelfResultScreen; }});
    ScreenCatalogue::add({"EditLibraryMemberForm", library, {}, {},
                          [idOf](const ScreenContext &c) { return new EditLibraryMemberForm(idOf(c)); }});
}
