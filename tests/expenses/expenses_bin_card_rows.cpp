// How expenses show on their cards in the deleted-records bin
// (checked by tests/deleted_data/test_bin_cards.cpp).
#include "bin_card_rows.h"

TESSA_BIN_CARD_ROWS(expenses,
    {
        {"gym expense without a table", BusinessKind::Gym, "expenses",
         R"({"id":13,"expense_type":"Rent","payee_name":"Sharma","payment_date":"2025-03-05","total_amount":12000,
             "bill_image_url":"expensereceipt/b.jpg"})",
         "Rent", {"Sharma", "Payment Date: 2025-03-05"},
         {"Payee Name:|Sharma", "Payment Date:|2025-03-05", "Total Amount:|₹12000.00", "Expense Type:|Rent", "Table:|",
          "[View Bill Image]"}},
        {"library expense", BusinessKind::Library, "expenses",
         R"({"id":7,"table":"expenses","expense_type":"Books","payee_name":"Store","bill_image":"expensereceipt/x.jpg"})",
         "Books", {"Store", "Payment Date: N/A"},
         {"Payee Name:|Store", "Payment Date:|N/A", "Total Amount:|₹0.00", "Expense Type:|Books", "Table:|expenses",
          "Bill Image:|[View Image]"}},
        {"library expense with its bill elsewhere", BusinessKind::Library, "expenses",
         R"({"id":7,"expense_type":"Books","bill_image":"","bill_image_url":"expensereceipt/x.jpg"})",
         "Books", {"Unknown Payee", "Payment Date: N/A"},
         {"Payee Name:|Unknown Payee", "Payment Date:|N/A", "Total Amount:|₹0.00", "Expense Type:|Books", "Table:|"}},
        {"hotel expense", BusinessKind::Hotel, "expenses",
         R"({"id":8,"expense_type":"Rent","bill_image":"expensereceipt/b.jpg"})",
         "Rent", {"Unknown Payee", "Payment Date: N/A"},
         {"Payee Name:|Unknown Payee", "Payment Date:|N/A", "Total Amount:|₹0.00", "Expense Type:|Rent", "Table:|",
          "Bill Image:|[View Image]"}},
        {"institute expense", BusinessKind::Institute, "expenses",
         R"({"id":8,"payee_name":"Sharma","bill_image_url":"expensereceipt/b.jpg"})",
         "Unknown Expense", {"Sharma", "Payment Date: N/A"},
         {"Payee Name:|Sharma", "Payment Date:|N/A", "Total Amount:|₹0.00", "Expense Type:|Unknown Expense", "Table:|",
          "[View Bill Image]"}},
    })
