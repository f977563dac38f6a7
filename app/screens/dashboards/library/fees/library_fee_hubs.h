#pragma once
#include "ui/records/record_hub.h"

// The library's fee hubs: "Create Fees" and "Fees & Reminder Info".
namespace LibraryFeeHubs {
RecordHubSetup feesHub();
RecordHubSetup remindersHub();
} // namespace LibraryFeeHubs
