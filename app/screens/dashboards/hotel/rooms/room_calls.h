#pragma once
#include "net/call.h"
#include "ui/records/record_form.h"
#include "ui/records/record_import.h"

// The room calls, each described once, with the words of the screens that
// make them, and the entry page's setups.
namespace RoomCalls {

extern const CallShape list;   // GET, query: user_email
extern const CallShape update; // JSON: operation update_room, user_email, room_id, the room
extern const CallShape remove; // JSON: operation delete_room, user_email, room_id

FailureTexts listTexts();
FailureTexts updateTexts();
FailureTexts removeTexts();

// The entry form ("Manual Entry") and its spreadsheet import.
RecordFormSetup entry();
const RecordImportPlan &importPlan();

} // namespace RoomCalls
