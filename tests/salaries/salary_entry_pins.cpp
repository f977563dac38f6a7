// Where the drawer and search palette entries of screens/salaries/salary_entries.cpp stand, by kind:
// each with its title, what it opens and the entry it follows. The shell
// and palette tests hold them against every kind's menu and catalogue.
#include "entry_pins.h"

TESSA_ENTRY_PINS(salary,
    {
        {BusinessKind::Institute, "", "HR and Payroll", "hrPayroll", "ExpenseeScreen"},
        {BusinessKind::Institute, "hrPayroll", "Create Employee Salary", "CreateSalaryScreen", ""},
        {BusinessKind::Institute, "hrPayroll", "View Employee Salary", "ViewSalaryScreen", "CreateSalaryScreen"},
        {BusinessKind::Library, "", "HR & Payroll", "payroll", "FinancialDataScreen"},
        {BusinessKind::Library, "payroll", "Create Salary", "CreateSalaryScreen", ""},
        {BusinessKind::Library, "payroll", "View Salary", "ViewSalaryScreen", "CreateSalaryScreen"},
    },
    {
        {BusinessKind::Institute, "Create Salary", "CreateSalaryScreen", "View Schedule"},
        {BusinessKind::Institute, "View Salary", "ViewSalaryScreen", "Create Salary"},
    })
