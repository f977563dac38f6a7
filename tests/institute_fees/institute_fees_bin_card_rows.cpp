// How the institute's fee receipts show on their cards in the deleted-records bin
// (checked by tests/deleted_data/test_bin_cards.cpp).
#include "bin_card_rows.h"

// Two records pin how an absent key differs from an empty one: without parent_name the father
// reads N/A, with an empty one he stays blank. Likewise an empty receipt_image still hides the
// picture button although bill_image is set, while a record lacking receipt_image offers it from
// bill_image. Absent amounts read ₹0.00, and the balance is not worked out: 2000 less 1500 paid
// still expects ₹0.00, not ₹500.00.
TESSA_BIN_CARD_ROWS(institute_fees,
    {
        {"institute receipt whose image is empty", BusinessKind::Institute, "receipts",
         R"({"id":1,"student_name":"Asha","parent_name":"","receipt_image":"","bill_image":"receipt_images/r1.png"})",
         "Asha", {"Receipt Date: N/A"},
         {"Student Name:|Asha", "Father Name:|", "Email:|N/A", "Contact:|N/A", "Course:|N/A", "Payment Method:|N/A",
          "Total Amount:|₹0.00", "Amount Paid:|₹0.00", "Remaining Balance:|₹0.00", "Collected By:|N/A"}},
        {"institute receipt with a bill image", BusinessKind::Institute, "receipts",
         R"({"id":1,"student_name":"Asha","bill_image":"receipt_images/r1.png","total_amount":2000,
             "amount_paid":1500})",
         "Asha", {"Receipt Date: N/A"},
         {"Student Name:|Asha", "Father Name:|N/A", "Email:|N/A", "Contact:|N/A", "Course:|N/A", "Payment Method:|N/A",
          "Total Amount:|₹2000.00", "Amount Paid:|₹1500.00", "Remaining Balance:|₹0.00", "Collected By:|N/A",
          "[View Receipt Image]"}},
    })
