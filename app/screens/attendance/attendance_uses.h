#pragma once
#include "models/business_kind.h"
#include "net/api_errors.h"
#include "net/call.h"
#include "screens/attendance/attendance_cards_setup.h"

// Each use of the attendance card pages as a table: its people, statuses,
// calls, words and colours.
namespace AttendanceUses {

// The kinds whose members are marked (gym, library) and whose employees are
// (all but the hotel, whose staff pages are its own).
QList<BusinessKind> memberKinds();
QList<BusinessKind> employeeKinds();

// Members of a gym or a library, marked one at a time, and their views:
// the calls and statuses, then the cards of the roll call and the review.
AttendanceSetup memberMarking(BusinessKind kind);
AttendanceSetup memberView(BusinessKind kind);
AttendanceCardsSetup memberRollCall(BusinessKind kind);
AttendanceCardsSetup memberReview(BusinessKind kind);
// The hotel's staff (present and absent).
AttendanceSetup staffMarking();
AttendanceSetup staffView();
AttendanceCardsSetup staffRollCall();
AttendanceCardsSetup staffReview();

} // namespace AttendanceUses
