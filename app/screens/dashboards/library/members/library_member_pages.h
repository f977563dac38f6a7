#pragma once
#include "ui/records/record_details.h"
#include "ui/records/record_directory.h"
#include "ui/records/record_form.h"
#include "ui/records/record_hub.h"
#include "ui/records/record_self_list.h"

// The library member screens as configurations of the record kit: each
// page's setup from the member description and the words of its page.
namespace LibraryMemberPages {

RecordHubSetup hub();
// The member directory (opens a member's details) or the edit list (opens
// the edit form and reloads when it closes).
RecordDirectorySetup directory(bool forEditing);
RecordDetailsSetup details(qint64 memberId);
RecordFormSetup newMember();
RecordFormSetup editMember(qint64 memberId);
// The members who registered themselves, each completed on its own card.
SelfRegistrationSetup selfRegistered();

} // namespace LibraryMemberPages
