// Where the drawer and search palette entries of screens/referrals/referral_entries.cpp stand, by kind:
// each with its title, what it opens and the entry it follows. The shell
// and palette tests hold them against every kind's menu and catalogue.
#include "entry_pins.h"

TESSA_ENTRY_PINS(referral,
    {
        {BusinessKind::Gym, "", "Refer", "ReferScreen", "/video_tutorial"},
        {BusinessKind::Hotel, "", "Refer", "ReferScreen", "HotelVideoTutorialScreen"},
        {BusinessKind::Institute, "", "Refer", "ReferScreen", "support"},
        {BusinessKind::Library, "", "Refer", "ReferScreen", "LibraryVideoTutorialScreen"},
    },
    {
        {BusinessKind::Gym, "Refer a Friend", "refer_friend", "View Member Attendance"},
        {BusinessKind::Hotel, "Refer a Friend", "refer_friend", "View Staff Attendance"},
        {BusinessKind::Institute, "Refer a Friend", "ReferScreen", "Employee Attendance Report"},
        {BusinessKind::Library, "Refer a Friend", "ReferScreen", "View Application Official Page"},
    })
