#pragma once

#include <QString>
#include <QtGlobal>

namespace tessa::backend {

class AccountStore;
class RecordStore;

// Gives the institute demo account a class of students with photos (drawn
// here, stored as protected files), some of them with a closed course, so
// the student screens have something to show. Adds nothing when its
// students are already there. False on failure.
bool seedDemoStudents(AccountStore &accounts, RecordStore &records, const QString &uploadsDir, qint64 nowMs);

}  // namespace tessa::backend
