// How the gym's members show on their cards in the deleted-records bin
// (checked by tests/deleted_data/test_bin_cards.cpp).
#include "bin_card_rows.h"

// Two raw member records, each with the title, subtitle lines and "label|value" rows its card must
// show. An empty trainer and an absent workout time both read N/A, and a fee of 1500 reads
// ₹1500.00, an absent one ₹0.00. City and pincode get no row when absent or empty, and an empty
// father's name leaves the subtitle list empty.
TESSA_BIN_CARD_ROWS(gym_members,
    {
        {"gym member", BusinessKind::Gym, "members",
         R"({"id":1,"member_name":"Asha","father_name":"Ravi","email":"a@x.in","phone":"98","gender":"female",
             "date_of_birth":"1990-01-01","trainer_name":"","joining_date":"2025-01-01","membership_type":"Gold",
             "membership_fee":1500,"city":"Pune","pincode":""})",
         "Asha", {"Father: Ravi"},
         {"Member Name:|Asha", "Father Name:|Ravi", "Email:|a@x.in", "Phone:|98", "Emergency Contact:|N/A",
          "Gender:|female", "Date of Birth:|1990-01-01", "Trainer:|N/A", "Workout Time:|N/A",
          "Joining Date:|2025-01-01", "Membership Type:|Gold", "Membership Fee:|₹1500.00", "City:|Pune"}},
        {"gym member without a name or father", BusinessKind::Gym, "members",
         R"({"id":2,"father_name":""})",
         "Unknown Member", {},
         {"Member Name:|Unknown Member", "Father Name:|N/A", "Email:|N/A", "Phone:|N/A", "Emergency Contact:|N/A",
          "Gender:|N/A", "Date of Birth:|N/A", "Trainer:|N/A", "Workout Time:|N/A", "Joining Date:|N/A",
          "Membership Type:|N/A", "Membership Fee:|₹0.00"}},
    })
