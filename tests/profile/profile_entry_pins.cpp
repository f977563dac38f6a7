// Where the drawer and search palette entries of screens/profile/profile_entries.cpp stand, by kind:
// each with its title, what it opens and the entry it follows. The shell
// and palette tests hold them against every kind's menu and catalogue.
#include "entry_pins.h"

TESSA_ENTRY_PINS(profile,
    {
        {BusinessKind::Gym, "", "Edit GYM Details", "/edit_gym_details", "/attendanceinfo"},
        {BusinessKind::Hotel, "", "Edit Hotel Details", "EditCompanyDetailsScreen", "QRCodeScreen"},
        {BusinessKind::Institute, "", "Edit Institute Details", "EditCompanyDetailsScreen", "instituteInventory"},
        {BusinessKind::Library, "", "Edit Library Details", "EditCompanyDetailsScreen", "QRCodeScreen"},
    },
    {
        {BusinessKind::Hotel, "Hotel Profile", "EditCompanyDetailsScreen", "Notes"},
        {BusinessKind::Library, "Change Fees Template", "change_template", "Create Fees"},
        {BusinessKind::Library, "Company Profile", "EditCompanyDetailsScreen", "Employee Details"},
    })
