// How the library's fee receipts show on their cards in the deleted-records bin
// (checked by tests/deleted_data/test_bin_cards.cpp).
#include "bin_card_rows.h"

TESSA_BIN_CARD_ROWS(library_fees,
    {
        {"library receipt", BusinessKind::Library, "receipts",
         R"({"id":2,"receipt_date":"2025-03-01","purpose":"Monthly"})",
         "Unknown Member", {"Receipt Date: 2025-03-01"},
         {"Member Name:|Unknown Member", "Email:|N/A", "Phone:|N/A", "Table Number:|N/A", "Membership Type:|N/A",
          "Payment Method:|N/A", "Total Amount:|₹0.00", "Amount Paid:|₹0.00", "Remaining Balance:|₹0.00",
          "Received By:|N/A", "Purpose:|Monthly"}},
    })
