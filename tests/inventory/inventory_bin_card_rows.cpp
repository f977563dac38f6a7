// How inventory items show on their cards in the deleted-records bin
// (checked by tests/deleted_data/test_bin_cards.cpp).
#include "bin_card_rows.h"

TESSA_BIN_CARD_ROWS(inventory,
    {
        {"gym item", BusinessKind::Gym, "inventory",
         R"({"id":9,"product_name":"Whey","product_category":"Supplements","price":"2500","supplier":"ABC"})",
         "Whey", {},
         {"Product Name:|Whey", "Category:|Supplements", "Quantity:|0", "Price:|₹2500.00", "Supplier:|ABC"}},
        {"library item without a unit", BusinessKind::Library, "inventory",
         R"({"id":4,"item_name":"Chair","quantity":5,"category":"Furniture","item_condition":"Good"})",
         "Chair", {},
         {"Item Name:|Chair", "Category:|Furniture", "Quantity:|5 ", "Location:|N/A", "Condition:|Good"}},
        {"hotel item", BusinessKind::Hotel, "inventory",
         R"({"id":5,"item_name":"Towel","quantity":5})",
         "Towel", {},
         {"Category:|N/A", "Quantity:|5 ", "Location:|N/A"}},
        {"institute item as a PDF", BusinessKind::Institute, "inventory",
         R"({"id":10,"item_name":"Projector","quantity":"2.5","unit_price":1000,"image_mime":"application/pdf",
             "image_name":"","description":"Old"})",
         "Projector", {"No category", "Total Value: ₹0.00"},
         {"= PDF document", "# Inventory Details", "Item Name:|Projector", "Category:|N/A", "Quantity:|0",
          "Unit Price:|₹1000.00", "Total Value:|₹0.00", "# Notes", "= Old"}},
        {"institute item", BusinessKind::Institute, "inventory",
         R"({"id":10,"item_name":"","category":"AV","quantity":3,"unit_price":"250.5","supplier":"ABC",
             "purchase_date":"2025-01-01"})",
         "Unnamed Item", {"AV", "Total Value: ₹751.50"},
         {"# Inventory Details", "Item Name:|Unnamed Item", "Category:|AV", "Quantity:|3", "Unit Price:|₹250.50",
          "Total Value:|₹751.50", "Supplier:|ABC", "Purchased On:|2025-01-01"}},
    })
