// How the hotel's guests show on their cards in the deleted-records bin
// (checked by tests/deleted_data/test_bin_cards.cpp).
#include "bin_card_rows.h"

// Pairs two guest records, as JSON, with the card each has to give: title, line below it and
// details, where "|" parts a label from its value. Empty and absent rooms are skipped, which
// leaves [101, 104], and no room at all leaves out the line. Other missing values read N/A.
TESSA_BIN_CARD_ROWS(hotel_guests,
    {
        {"hotel guest", BusinessKind::Hotel, "guests",
         R"({"id":1,"name":"Ravi","checkin_date":"2024-03-05","checkin_time":"14:05:00","room_number":"101",
             "room_number_1":"","room_number_3":"104","members":[{"name":"A","age":30},{"gender":"male"}]})",
         "Ravi", {"Check-in: 2024-03-05 at 2:05 PM"},
         {"Contact:|N/A", "Email:|N/A", "Address:|N/A", "Rooms:|[101, 104]", "ID Proof:|N/A",
          "+ Accompanying Members (2)", "Name:|A;Age:|30;Gender:|N/A", "Name:|N/A;Age:|N/A;Gender:|male"}},
        {"hotel guest with nothing", BusinessKind::Hotel, "guests",
         R"({"id":2,"documents":[{"document_name":"Aadhaar"},{}]})",
         "Unknown Guest", {"Check-in: N/A at N/A"},
         {"Contact:|N/A", "Email:|N/A", "Address:|N/A", "ID Proof:|N/A", "+ ID Proof Documents (2)", "Aadhaar",
          "Document"}},
    })
