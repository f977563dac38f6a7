// Where the drawer and search palette entries of screens/dashboards/institute/fees/institute_fee_entries.cpp stand, by kind:
// each with its title, what it opens and the entry it follows. The shell
// and palette tests hold them against every kind's menu and catalogue.
#include "entry_pins.h"

TESSA_ENTRY_PINS(institute_fee,
    {
        {BusinessKind::Institute, "", "Create Student Fees", "createFees", "studentMgmt"},
        {BusinessKind::Institute, "createFees", "Create Fees by Prefill Student Details", "StudentFeesByDetails", ""},
        {BusinessKind::Institute, "createFees", "Create Fees", "StudentFeesCreate", "StudentFeesByDetails"},
        {BusinessKind::Institute, "createFees", "Change Fees Template", "ChangeFeesTemplateScreen", "StudentFeesCreate"},
        {BusinessKind::Institute, "createFees", "Receipt Data", "ReceiptListScreen", "ChangeFeesTemplateScreen"},
        {BusinessKind::Institute, "", "Send Fees Reminder", "feesReminder", "createFees"},
        {BusinessKind::Institute, "feesReminder", "Fees Reminders List", "FeesReminderListScreen", ""},
        {BusinessKind::Institute, "feesReminder", "Reminders Details", "ViewRemindersScreen", "FeesReminderListScreen"},
        {BusinessKind::Institute, "financial", "View Receipts", "ReceiptListScreen", "ProfitLossScreen"},
    },
    {
        {BusinessKind::Institute, "Create Student Fees With Details", "student_fees_details", "New Student Data"},
        {BusinessKind::Institute, "Fee Reminders", "fee_reminders", "Create Student Fees With Details"},
        {BusinessKind::Institute, "Create Fees", "create_fees", "Edit Student Data"},
        {BusinessKind::Institute, "Change Fees Template", "change_template", "Create Fees"},
        {BusinessKind::Institute, "Fees Reminders", "FeesReminderListScreen", "Students"},
        {BusinessKind::Institute, "Receipts", "ReceiptListScreen", "Profit/Loss"},
        {BusinessKind::Institute, "Reminders", "ViewRemindersScreen", "Student Test Record"},
    })
