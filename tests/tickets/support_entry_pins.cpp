// Where the drawer and search palette entries of screens/support/support_entries.cpp stand, by kind:
// each with its title, what it opens and the entry it follows. The shell
// and palette tests hold them against every kind's menu and catalogue.
#include "entry_pins.h"

TESSA_ENTRY_PINS(support,
    {
        {BusinessKind::Gym, "", "Customer Support", "support", "/qrcode"},
        {BusinessKind::Gym, "support", "Raise a Ticket", "CustomerSupportScreen", ""},
        {BusinessKind::Gym, "support", "Active Tickets", "ActiveTicketsScreen", "CustomerSupportScreen"},
        {BusinessKind::Hotel, "", "Customer Support", "CustomerSupportScreen", "EditCompanyDetailsScreen"},
        {BusinessKind::Institute, "", "Customer Support", "support", "InstituteQrInfoScreen"},
        {BusinessKind::Institute, "support", "Raise a Ticket", "CustomerSupportScreen", ""},
        {BusinessKind::Institute, "support", "Active Tickets", "ActiveTicketsScreen", "CustomerSupportScreen"},
        {BusinessKind::Library, "", "Customer Support", "CustomerSupportScreen", "EditCompanyDetailsScreen"},
    },
    {
        {BusinessKind::Gym, "Customer Support", "CustomerSupportScreen", "Dashboard Overview"},
        {BusinessKind::Hotel, "Customer Support", "CustomerSupportScreen", "Hotel Profile"},
        {BusinessKind::Institute, "Customer Support", "CustomerSupportScreen", "Refer a Friend"},
        {BusinessKind::Library, "Customer Support", "CustomerSupportScreen", "Company Profile"},
    })
