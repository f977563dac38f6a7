// How the hotel's rooms show on their cards in the deleted-records bin
// (checked by tests/deleted_data/test_bin_cards.cpp).
#include "bin_card_rows.h"

TESSA_BIN_CARD_ROWS(hotel_rooms,
    {
        {"hotel room without a number", BusinessKind::Hotel, "rooms",
         R"({"id":4,"floor":2,"price_per_night":"1,500"})",
         "Room N/A", {"Floor: 2"},
         {"Room Number:|N/A", "Floor:|2", "Room Type:|N/A", "Beds:|N/A", "Price Per Night:|₹1,500", "Status:|N/A"}},
    })
