// How the gym's fee receipts show on their cards in the deleted-records bin
// (checked by tests/deleted_data/test_bin_cards.cpp).
#include "bin_card_rows.h"

// Each row pairs a stored receipt as JSON with the title, summary line and detail lines its card
// must show. Amounts come out with two decimals whether stored as text ("2000") or number (1500);
// absent ones read ₹0.00, other absent fields N/A. Remaining Balance is not worked out from the
// others: 2000 less 1500 still expects ₹0.00. A receipt_image that is present but empty suppresses
// the image line even when bill_image is set.
TESSA_BIN_CARD_ROWS(gym_fees,
    {
        {"gym receipt with a bill image", BusinessKind::Gym, "receipts",
         R"({"id":3,"member_name":"Asha","receipt_date":"2025-03-01","total_amount":"2000","amount_paid":1500,
             "bill_image":"receipts/r.png"})",
         "Asha", {"Receipt Date: 2025-03-01"},
         {"Member Name:|Asha", "Email:|N/A", "Contact:|N/A", "Membership Type:|N/A", "Payment Method:|N/A",
          "Total Amount:|₹2000.00", "Amount Paid:|₹1500.00", "Remaining Balance:|₹0.00", "Received By:|N/A",
          "Trainer:|N/A", "[View Receipt Image]"}},
        {"gym receipt whose image is empty", BusinessKind::Gym, "receipts",
         R"({"id":3,"member_name":"Asha","receipt_image":"","bill_image":"receipts/r.png"})",
         "Asha", {"Receipt Date: N/A"},
         {"Member Name:|Asha", "Email:|N/A", "Contact:|N/A", "Membership Type:|N/A", "Payment Method:|N/A",
          "Total Amount:|₹0.00", "Amount Paid:|₹0.00", "Remaining Balance:|₹0.00", "Received By:|N/A", "Trainer:|N/A"}},
    })
