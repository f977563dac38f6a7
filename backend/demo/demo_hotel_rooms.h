#pragma once

#include <QString>

namespace tessa::backend {

class AccountStore;
class RecordStore;

// The demo hotel's rooms in every status, and its bills over the last
// months (most with their receipt picture). Added once.
bool seedDemoHotelRooms(AccountStore &accounts, RecordStore &records, const QString &uploadsDir, qint64 nowMs);

}  // namespace tessa::backend
