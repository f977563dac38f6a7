#pragma once
#include "ui/records/record_hub.h"

// The hotel's seven section hubs (guests, rooms, sales, inventory, notes,
// advance bookings, bills): the kit's hub, each described once as data.
namespace HotelHubs {

RecordHubSetup guestHub();
RecordHubSetup roomHub();
RecordHubSetup salesHub();
RecordHubSetup inventoryHub();
RecordHubSetup notesHub();
RecordHubSetup advanceHub();
RecordHubSetup billHub();
QList<RecordHubSetup> all();

} // namespace HotelHubs
