#pragma once

#include <QString>
#include <QtGlobal>

namespace tessa::backend {

class AccountStore;
class RecordStore;

// Gives every demo account eleven employees (the hotel: staff), each with a
// drawn photo and an ID proof (most a PDF, some a picture), stored as
// protected files. Adds nothing when its photos are already there. False
// on failure.
bool seedDemoEmployees(AccountStore &accounts, RecordStore &records, const QString &uploadsDir, qint64 nowMs);

}  // namespace tessa::backend
