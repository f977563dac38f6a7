#pragma once
#include "ui/records/record_details.h"
#include "ui/records/record_directory.h"
#include "ui/records/record_form.h"
#include "ui/records/record_hub.h"

// The gym member screens as configurations of the record kit: each page's
// setup from the member description and the page's own words.
namespace GymMemberPages {

RecordHubSetup hub();
// The member directory (opens a member's details) or the edit picker
// (opens the edit form and reloads when it closes).
RecordDirectorySetup directory(bool forEditing);
RecordDetailsSetup details(qint64 memberId);
RecordFormSetup newMember();
RecordFormSetup editMember(qint64 memberId);

} // namespace GymMemberPages
