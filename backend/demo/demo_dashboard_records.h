#pragma once

#include <QDate>
#include <QString>

namespace tessa::backend {

class RecordStore;
struct NewAccount;

// The business records of a demo account, so every card of its dashboard
// shows a figure. Dates are relative to `today`. The account, when given,
// heads the invoices as it would a real one.
bool addDemoDashboardRecords(RecordStore &records, qint64 ownerId, const QString &category, const QDate &today,
                             const NewAccount *account = nullptr);

}  // namespace tessa::backend
