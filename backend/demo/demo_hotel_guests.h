#pragma once

#include <QString>

namespace tessa::backend {

class AccountStore;
class RecordStore;

// The demo hotel's rooms on three floors, guests in the house (one in two
// rooms) and past stays with their identity documents, and advance bookings
// in every status. Added once.
bool seedDemoHotelGuests(AccountStore &accounts, RecordStore &records, const QString &uploadsDir, qint64 nowMs);

}  // namespace tessa::backend
