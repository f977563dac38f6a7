// Where the drawer and search palette entries of screens/dashboards/library/fees/library_fee_entries.cpp stand, by kind:
// each with its title, what it opens and the entry it follows. The shell
// and palette tests hold them against every kind's menu and catalogue.
#include "entry_pins.h"

TESSA_ENTRY_PINS(library_fee,
    {
        {BusinessKind::Library, "", "Member Fees Create", "CreateFeesInfoScreen", "sales"},
        {BusinessKind::Library, "", "Member Fees Reminder", "FeesReminderInfoScreen", "CreateFeesInfoScreen"},
    },
    {
        {BusinessKind::Library, "Create Fees By Member", "LibraryMemberFeesCreateScreen", "Edit Member Data"},
        {BusinessKind::Library, "Create Fees", "LibraryFeesCreateScreen", "Create Fees By Member"},
        {BusinessKind::Library, "Fees List", "LibraryFeesReminderListScreen", "Library Member Data"},
        {BusinessKind::Library, "Fees Record", "LibraryReceiptListScreen", "Profit Loss"},
        {BusinessKind::Library, "View Fees Reminder Details", "LibraryViewReminderScreen", "Expenses"},
    })
