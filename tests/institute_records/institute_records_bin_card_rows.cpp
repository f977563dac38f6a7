// How the institute's test records and visitors show on their cards in the deleted-records bin
// (checked by tests/deleted_data/test_bin_cards.cpp).
#include "bin_card_rows.h"

TESSA_BIN_CARD_ROWS(institute_records,
    {
        {"institute test record", BusinessKind::Institute, "tests",
         R"({"id":3,"subject":"Maths","class_course":"","total_marks":100,"question_paper_path":"question_papers/t1.jpg"})",
         "Maths", {},
         {"Subject:|Maths", "Class/Course:|N/A", "Total Marks:|100", "Prepared By:|N/A", "Checked By:|N/A",
          "Batch Time:|N/A", "Created At:|N/A", "[View Question Paper]"}},
        {"institute visitor", BusinessKind::Institute, "visitors",
         R"({"id":4,"student_name":"Rohan","email":"","address":""})",
         "Rohan", {"Visit Date: N/A"},
         {"Student Name:|Rohan", "Father Name:|N/A", "Visit Date:|N/A", "Email:|", "Phone:|N/A", "Alternate Phone:|N/A",
          "Teacher Name:|N/A", "Course Name:|N/A"}},
    })
