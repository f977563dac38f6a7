#pragma once
#include "models/business_kind.h"
#include "net/api_errors.h"
#include "net/call.h"
#include "ui/attendance/attendance_setup.h"

// Each use of the attendance kit as a table: its people, statuses, calls,
// words and colours.
namespace AttendanceUses {

// Gyms, institutes and libraries: the employees' check-in and check-out,
// and their monthly report.
AttendanceSetup employeeMarking(BusinessKind kind);
AttendanceSetup employeeReport(BusinessKind kind);
// Members of a gym or a library, marked one at a time, and their views.
AttendanceSetup memberMarking(BusinessKind kind);
AttendanceSetup memberView(BusinessKind kind);
// The hotel's staff.
AttendanceSetup staffMarking();
AttendanceSetup staffView();

} // namespace AttendanceUses
