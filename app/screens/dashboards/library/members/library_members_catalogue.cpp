// The library member screens in the screen catalogue: each a page of the
// record kit with the library's setup (library_member_pages.cpp). The
// details and the edit form take the member's id as the argument "id".
#include "library_member_import.h"
#include "library_member_pages.h"
#include "ui/records/record_entry_page.h"
#include "ui/records/record_self_list.h"
#include "ui/screen_catalogue.h"

TESSA_SCREENS(registerLibraryMemberScreens)
{
    using namespace LibraryMemberPages;
    const auto library = BusinessKind::Library;
    const auto idOf = [](const ScreenContext &c) { return c.args.value(QStringLiteral("id")).toLongLong(); };
    // "Member Information": the library's shell around the four member cards.
    ScreenCatalogue::add({"MemberInfoScreen", library, {}, {}, [](const ScreenContext &) { return new RecordHubScreen(hub()); }});
    // Adding members by hand or from a workbook; the page closes once an
    // import has stored every row, and a running import is cancelled first.
    ScreenCatalogue::add({"LibraryNewMemberScreen", library, {}, {}, [](const ScreenContext &) {
                              auto *page = new RecordEntryPage(newMember(), LibraryMemberImport::shape(),
                                                               RecordEntryPage::leaveWhenAllSaved());
                              page->setLeaveRefusal(QStringLiteral("Import in progress. Cancel it first to leave this screen."));
                              return page;
                          }});
    // The directory opens a member's details; the edit list, the edit form.
    ScreenCatalogue::add({"ShowLibraryMembersScreen", library, {}, {},
                          [](const ScreenContext &) { return new RecordDirectoryPage(directory(false)); }});
    ScreenCatalogue::add({"LibraryMembersScreen", library, {}, {},
                          [](const ScreenContext &) { return new RecordDirectoryPage(directory(true)); }});
    ScreenCatalogue::add({"SeeLibraryMemberScreen", library, {}, {},
                          [idOf](const ScreenContext &c) { return new RecordDetailsPage(details(idOf(c))); }});
    // The self-registrations through the library's QR code, each completed
    // on its own card.
    ScreenCatalogue::add({"LibrarySelfResultScreen", library, {}, {},
                          [](const ScreenContext &) { return new SelfRegistrationPage(selfRegistered()); }});
    // Stored values kept as they are; Save off until the member has loaded.
    ScreenCatalogue::add({"EditLibraryMemberForm", library, {}, {},
                          [idOf](const ScreenContext &c) { return new RecordFormPage(editMember(idOf(c))); }});
}
