// Where the drawer and search palette entries of screens/dashboards/gym/members/gym_member_entries.cpp stand, by kind:
// each with its title, what it opens and the entry it follows. The shell
// and palette tests hold them against every kind's menu and catalogue.
#include "entry_pins.h"

TESSA_ENTRY_PINS(gym_member,
    {
        {BusinessKind::Gym, "", "Member Data", "/gymmemberinfo", "dashboard"},
    },
    {
        {BusinessKind::Gym, "New Member", "new_member", ""},
        {BusinessKind::Gym, "Create Full Member", "create_full_member", "New Member"},
        {BusinessKind::Gym, "Edit Member", "edit_member", "Create Full Member"},
        {BusinessKind::Gym, "Show Members", "ShowGymMembersScreen", "Refer a Friend"},
    })
