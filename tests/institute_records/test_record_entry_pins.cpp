// Where the drawer and search palette entries of screens/dashboards/institute/tests/test_record_entries.cpp stand, by kind:
// each with its title, what it opens and the entry it follows. The shell
// and palette tests hold them against every kind's menu and catalogue.
#include "entry_pins.h"

TESSA_ENTRY_PINS(test_record,
    {
        {BusinessKind::Institute, "", "Save Test Records", "testRecords", "hrPayroll"},
        {BusinessKind::Institute, "testRecords", "Save Test Record", "CreateTestRecordScreen", ""},
        {BusinessKind::Institute, "testRecords", "Student Test Records", "TestResultScreen", "CreateTestRecordScreen"},
    },
    {
        {BusinessKind::Institute, "Save Test Record", "test_record", "Student Attendance"},
        {BusinessKind::Institute, "Student Test Record", "TestResultScreen", "Attendance"},
    })
