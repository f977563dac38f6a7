#pragma once

#include <QString>

namespace tessa::backend {

class AccountStore;
class RecordStore;

// Gives the demo institute test records (two with a question paper: a drawn
// PDF and a picture, kept as protected files), a week of class schedules
// around today and a few visitor enquiries. Added once.
bool seedDemoInstituteRecords(AccountStore &accounts, RecordStore &records, const QString &uploadsDir, qint64 nowMs);

}  // namespace tessa::backend
