#pragma once
#include "net/api_errors.h"
#include "net/call.h"

// The calls of the employees' daily attendance and of their monthly report,
// each with the screen's words for its failures.
namespace EmployeeAttendanceCalls {

struct Described
{
    CallShape shape;
    FailureTexts texts;
};

// The day (all below /institute/, for every kind of business).
const Described &employees();       // get_employees1
const Described &statuses();        // check_attendance_status1
const Described &checkIn();         // employee_check_in1
const Described &checkOut();        // employee_check_out1, from the form
const Described &checkOutFromList(); // employee_check_out1, from the checked-in list
const Described &checkedIn();       // get_checked_in_employees1

// The month.
const Described &reportEmployees(); // get_employees1
const Described &report();          // get_employee_attendance1

// `employee_ids`: a JSON array of the ids as texts.
QString idsText(const QStringList &ids);

} // namespace EmployeeAttendanceCalls
