#pragma once
#include "ui/records/record_hub.h"

// The hotel's section hubs for guests, rooms and advance bookings: the
// kit's hub, each described once as data.
namespace HotelHubs {

RecordHubSetup guestHub();
RecordHubSetup roomHub();
RecordHubSetup advanceHub();

} // namespace HotelHubs
