// How the library's books show on their cards in the deleted-records bin
// (checked by tests/deleted_data/test_bin_cards.cpp).
#include "bin_card_rows.h"

TESSA_BIN_CARD_ROWS(library_books,
    {
        {"library book", BusinessKind::Library, "books",
         R"({"id":3,"title":"Gita","author":"Vyasa","quantity":3,"description":""})",
         "Gita", {},
         {"Title:|Gita", "Author:|Vyasa", "ISBN:|N/A", "Category:|N/A", "Quantity:|3", "Shelf Location:|N/A"}},
    })
