#pragma once

#include <QDate>
#include <QString>

namespace tessa::backend {

class RecordStore;

// The business records of a demo account, so every card of its dashboard
// shows a figure. Dates are relative to `today`.
bool addDemoDashboardRecords(RecordStore &records, qint64 ownerId, const QString &category, const QDate &today);

}  // namespace tessa::backend
