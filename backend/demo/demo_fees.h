#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace tessa::backend {

class AccountStore;
class RecordStore;

// The demo institute's fee receipts over the last months (each with its
// picture) and its pending fee reminders in every urgency class, one of them
// under the e-mail lock. Added once.
// A plain picture standing in for a saved receipt's: the business, the
// title and the record's values of `keys`, one row each.
QByteArray demoReceiptPicture(const QString &business, const QString &title, const QJsonObject &record,
                              const QStringList &keys);

bool seedDemoFees(AccountStore &accounts, RecordStore &records, const QString &uploadsDir, qint64 nowMs);

}  // namespace tessa::backend
