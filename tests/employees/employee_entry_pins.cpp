// Where the drawer and search palette entries of screens/employees/employee_entries.cpp stand, by kind:
// each with its title, what it opens and the entry it follows. The shell
// and palette tests hold them against every kind's menu and catalogue.
#include "entry_pins.h"

TESSA_ENTRY_PINS(employee,
    {
        {BusinessKind::Gym, "", "Employee Information", "/gymemployeeinfo", "/gymnotesinfo"},
        {BusinessKind::Hotel, "", "Staff Details", "StaffListInfoScreen", "InventoryInfoScreen"},
        {BusinessKind::Institute, "", "Teacher Management", "teacherMgmt", "feesReminder"},
        {BusinessKind::Institute, "teacherMgmt", "Create Teacher Entry", "EmployeeManagementScreen", ""},
        {BusinessKind::Institute, "teacherMgmt", "View Teachers", "EmployeeDetailsScreen", "EmployeeManagementScreen"},
        {BusinessKind::Library, "", "Employee Data", "EmployeeInfoScreen", "payroll"},
    },
    {
        {BusinessKind::Gym, "New Employee", "new_employee", "Save Notes"},
        {BusinessKind::Gym, "Employee Details", "EmployeeDetailsScreen", "Employee Attendance Report"},
        {BusinessKind::Hotel, "Create Staff List", "create_staff", "Create Room List"},
        {BusinessKind::Hotel, "Staff", "HotelStaffViewScreen", "Sales Records"},
        {BusinessKind::Institute, "New Employee", "new_employee", "Save Test Record"},
        {BusinessKind::Institute, "Employees", "EmployeeDetailsScreen", "Notes"},
        {BusinessKind::Library, "New Employee", "LibraryEmployeeScreen", "Library Inventory"},
        {BusinessKind::Library, "Employee Details", "EmployeeDetailsScreen", "Employee Attendance Report"},
    })
