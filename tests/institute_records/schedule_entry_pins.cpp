// Where the drawer and search palette entries of screens/dashboards/institute/schedules/schedule_entries.cpp stand, by kind:
// each with its title, what it opens and the entry it follows. The shell
// and palette tests hold them against every kind's menu and catalogue.
#include "entry_pins.h"

TESSA_ENTRY_PINS(schedule,
    {
        {BusinessKind::Institute, "", "Create Schedule", "schedule", "testRecords"},
        {BusinessKind::Institute, "schedule", "Create Schedule", "CreateScheduleScreen", ""},
        {BusinessKind::Institute, "schedule", "View & Share Schedule", "ViewScheduleScreen", "CreateScheduleScreen"},
    },
    {
        {BusinessKind::Institute, "Create Schedule", "CreateScheduleScreen", "View Invoices"},
        {BusinessKind::Institute, "View Schedule", "ViewScheduleScreen", "Create Schedule"},
    })
