// Where the drawer and search palette entries of screens/dashboards/institute/students/student_entries.cpp stand, by kind:
// each with its title, what it opens and the entry it follows. The shell
// and palette tests hold them against every kind's menu and catalogue.
#include "entry_pins.h"

TESSA_ENTRY_PINS(student,
    {
        {BusinessKind::Institute, "", "Student Management", "studentMgmt", "dashboard"},
        {BusinessKind::Institute, "studentMgmt", "Create New Student", "StudentManagementScreen", ""},
        {BusinessKind::Institute, "studentMgmt", "Edit Student", "EditStudentScreen", "StudentManagementScreen"},
        {BusinessKind::Institute, "studentMgmt", "View & Delete Student", "ShowStudentScreen", "EditStudentScreen"},
        {BusinessKind::Institute, "", "Completed Students management ", "completedStudents", "notes"},
        {BusinessKind::Institute, "completedStudents", "Create Completed Students", "CompleteStudentScreen", ""},
        {BusinessKind::Institute, "completedStudents", "Complete Student Data", "CompleteStudentDataScreen", "CompleteStudentScreen"},
    },
    {
        {BusinessKind::Institute, "New Student Data", "new_student", ""},
        {BusinessKind::Institute, "Edit Student Data", "edit_student", "Fee Reminders"},
        {BusinessKind::Institute, "Create Completed Students", "complete_student", "Employee Attendance"},
        {BusinessKind::Institute, "Students", "ShowStudentScreen", "Create Completed Students"},
        {BusinessKind::Institute, "Complete Student Data", "CompleteStudentDataScreen", "Reminders"},
    })
