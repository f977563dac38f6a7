// How the institute's students show on their cards in the deleted-records bin
// (checked by tests/deleted_data/test_bin_cards.cpp).
#include "bin_card_rows.h"

// Feeds two deleted students to the bin-card check, each as stored JSON with the expected title,
// summary line and "label:|value" rows. The first shows that a missing key reads "N/A" while an
// email stored empty stays empty, that "FEMALE" becomes "Female" and that "1,500" gains its rupee
// sign. The second shows the fallbacks for a missing name, gender and fee: "Unknown Student",
// "Male" and "₹0.00". Its "Fee Notes" row comes only with stored notes.
TESSA_BIN_CARD_ROWS(institute_students,
    {
        {"institute student", BusinessKind::Institute, "students",
         R"({"id":2,"name":"Priya","gender":"FEMALE","email":"","fee_amount":"1,500"})",
         "Priya", {"No Roll Number"},
         {"Student Name:|Priya", "Roll Number:|N/A", "Father's Name:|N/A", "Gender:|Female", "Date of Birth:|N/A",
          "Email:|", "Phone:|N/A", "Home Phone:|N/A", "Address:|N/A", "City:|N/A", "Pincode:|N/A", "Teacher Name:|N/A",
          "Course Name:|N/A", "Batch Time:|N/A", "Batch Days:|N/A", "Joining Date:|N/A", "Fee Duration:|N/A",
          "Fee Amount:|₹1,500", "Fee Status:|N/A"}},
        {"institute student without a gender", BusinessKind::Institute, "students",
         R"({"id":2,"roll_number":"R-4","fee_notes":"Half paid"})",
         "Unknown Student", {"Roll: R-4"},
         {"Student Name:|Unknown Student", "Roll Number:|R-4", "Father's Name:|N/A", "Gender:|Male",
          "Date of Birth:|N/A", "Email:|N/A", "Phone:|N/A", "Home Phone:|N/A", "Address:|N/A", "City:|N/A",
          "Pincode:|N/A", "Teacher Name:|N/A", "Course Name:|N/A", "Batch Time:|N/A", "Batch Days:|N/A",
          "Joining Date:|N/A", "Fee Duration:|N/A", "Fee Amount:|₹0.00", "Fee Status:|N/A", "Fee Notes:|Half paid"}},
    })
