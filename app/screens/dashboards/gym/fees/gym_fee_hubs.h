#pragma once
#include "ui/records/record_hub.h"

// The gym's fee section hubs on the shared shell: "Fees Management" (member
// fees, a receipt, the receipt design) and "Fees & Reminder Information"
// (the pending fees and the reminder records).
namespace GymFeeHubs {
RecordHubSetup feesHub();
RecordHubSetup remindersHub();
} // namespace GymFeeHubs
