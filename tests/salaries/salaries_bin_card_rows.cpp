// How salary records show on their cards in the deleted-records bin
// (checked by tests/deleted_data/test_bin_cards.cpp).
#include "bin_card_rows.h"

// Each row holds a record as JSON and the texts expected from it: the title, the short lines, then
// the details as label|value. The same table serves two kinds of business with different layouts,
// so both kinds are covered. The values probe the formatting: total_days 30.9 shows as 30 days and
// 1 as "1 day", the text "12500.5" becomes ₹12500.50 and "abc" becomes ₹0.00. An empty position
// gives N/A, a missing code leaves "Employee", and a missing period end leaves the dates blank
// before the day count. Texts are expected exactly, spaces and signs included.
TESSA_BIN_CARD_ROWS(salaries,
    {
        {"library salary", BusinessKind::Library, "salaries",
         R"({"id":8,"employee_name":"Meena","employee_position":"","period_start":"2025-03-01","period_end":"2025-03-31",
             "salary_type":"monthly","basic_pay":20000,"net_salary":21000})",
         "Meena", {"Employee", "Period: 2025-03-01 to 2025-03-31"},
         {"Employee:|Meena", "Employee Code:|N/A", "Position:|N/A", "Period:|2025-03-01 to 2025-03-31",
          "Salary Type:|monthly", "Basic Pay:|₹20000.00", "Overtime Pay:|₹0.00", "Bonus:|₹0.00", "Deductions:|₹0.00",
          "Net Salary:|₹21000.00"}},
        {"institute salary record", BusinessKind::Institute, "salary",
         R"({"id":7,"employee_name":"Meena","employee_code":"E-07","salary_type":"hourly","salary_amount":150,
             "payable_hours":42.5,"total_days":30.9,"basic_pay":6375,"overtime_hours":2.5,"overtime_rate":100,
             "overtime_pay":250,"net_salary":"12500.5","present_days":1,"period_start":"2025-03-01",
             "period_end":"2025-03-31","notes":"Paid in cash"})",
         "Meena", {"Code: E-07", "01 Mar – 31 Mar 2025  ·  30 days", "Net salary: ₹12500.50"},
         {"# Salary Breakdown", "Hourly rate|₹150.00 / hour", "Payable hours|42.5 hrs", "Basic pay|₹6375.00",
          "Overtime pay|₹250.00", "Overtime hours|2.5 hrs × ₹100.00", "Bonus (+)|₹0.00", "Deductions (−)|₹0.00",
          "Net salary|₹12500.50", "# Attendance Summary", "Present|1 days", "Half Day|0 days", "Absent|0 days",
          "Paid Leave|0 days", "Unpaid Leave|0 days", "Holiday|0 days", "Weekly Off|0 days", "Not Marked|0 days",
          "Late Marks|0", "Worked Hours|0", "Overtime Hours|2.5", "# Notes", "= Paid in cash"}},
        {"institute salary record, daily in capitals, no end", BusinessKind::Institute, "salary",
         R"({"id":7,"employee_name":"Meena","salary_type":"Daily","salary_amount":800,"payable_days":20,"total_days":1,
             "net_salary":"abc","period_start":"2025-03-01"})",
         "Meena", {"Employee", "  ·  1 day", "Net salary: ₹0.00"},
         {"# Salary Breakdown", "Monthly salary|₹800.00 / month", "Payable days|20 of 1", "Basic pay|₹0.00",
          "Overtime pay|₹0.00", "Overtime hours|0 hrs", "Bonus (+)|₹0.00", "Deductions (−)|₹0.00", "Net salary|₹0.00",
          "# Attendance Summary", "Present|0 days", "Half Day|0 days", "Absent|0 days", "Paid Leave|0 days",
          "Unpaid Leave|0 days", "Holiday|0 days", "Weekly Off|0 days", "Not Marked|0 days", "Late Marks|0",
          "Worked Hours|0", "Overtime Hours|0"}},
    })
