// Where the drawer and search palette entries of screens/dashboards/gym/fees/gym_fee_entries.cpp stand, by kind:
// each with its title, what it opens and the entry it follows. The shell
// and palette tests hold them against every kind's menu and catalogue.
#include "entry_pins.h"

TESSA_ENTRY_PINS(gym_fee,
    {
        {BusinessKind::Gym, "", "Create Member Fees", "/gymcreatefeesinfo", "MemAttendInfoScreen"},
        {BusinessKind::Gym, "", "Member Fees Reminder", "/gymfeesreminderinfo", "/gymcreatefeesinfo"},
    },
    {
        {BusinessKind::Gym, "Member Fees", "member_fees", "Edit Member"},
        {BusinessKind::Gym, "Create Fees", "create_fees", "Member Fees"},
        {BusinessKind::Gym, "Change Fees Template", "change_template", "Create Fees"},
        {BusinessKind::Gym, "Member Fees List", "GymFeeReminderListScreen", "Show Members"},
        {BusinessKind::Gym, "Fees Record", "GymReceiptListScreen", "Profit/Loss Analysis"},
        {BusinessKind::Gym, "Member Fees Reminder", "GymViewReminderScreen", "Fees Record"},
    })
