// Where the drawer and search palette entries of screens/dashboards/library/members/library_member_entries.cpp stand, by kind:
// each with its title, what it opens and the entry it follows. The shell
// and palette tests hold them against every kind's menu and catalogue.
#include "entry_pins.h"

TESSA_ENTRY_PINS(library_member,
    {
        {BusinessKind::Library, "", "Member Details", "MemberInfoScreen", "invoice"},
    },
    {
        {BusinessKind::Library, "New Library Member", "new_member", ""},
        {BusinessKind::Library, "Create Full Register", "LibrarySelfResultScreen", "New Library Member"},
        {BusinessKind::Library, "Edit Member Data", "LibraryMembersScreen", "Create Full Register"},
        {BusinessKind::Library, "Library Member Data", "ShowLibraryMembersScreen", "Employee Attendance"},
    })
