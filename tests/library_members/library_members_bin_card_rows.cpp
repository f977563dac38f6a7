// How the library's members show on their cards in the deleted-records bin
// (checked by tests/deleted_data/test_bin_cards.cpp).
#include "bin_card_rows.h"

TESSA_BIN_CARD_ROWS(library_members,
    {
        {"library member", BusinessKind::Library, "members",
         R"({"id":1,"member_name":"Leela","table_number":12,"joining_date":"2025-02-01","membership_fee":"800"})",
         "Leela", {"Joining: 2025-02-01"},
         {"Member Name:|Leela", "Phone:|N/A", "Email:|N/A", "Father Name:|N/A", "Table Number:|12",
          "Membership Type:|N/A", "Membership Fee:|₹800.00"}},
    })
