// How the hotel's bills show on their cards in the deleted-records bin
// (checked by tests/deleted_data/test_bin_cards.cpp).
#include "bin_card_rows.h"

TESSA_BIN_CARD_ROWS(hotel_bills,
    {
        {"hotel bill", BusinessKind::Hotel, "bills",
         R"({"id":3,"guest_name":"Anil"})",
         "Anil", {"Receipt Date: N/A"},
         {"Contact:|N/A", "Email:|N/A", "Room Number:|N/A", "Check-in Date:|N/A", "Receptionist:|N/A",
          "Total Amount:|₹0.00", "Amount Paid:|₹0.00", "Remaining Balance:|₹0.00", "Received By:|N/A",
          "Food Included:|No"}},
    })
