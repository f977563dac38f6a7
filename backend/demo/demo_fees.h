#pragma once

#include <QByteArray>
#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace tessa::backend {

class AccountStore;
class RecordStore;

// A plain picture standing in for a saved receipt's: the business, the
// title and the record's values of `keys`, one row each.
QByteArray demoReceiptPicture(const QString &business, const QString &title, const QJsonObject &record,
                              const QStringList &keys);

// The days of a business's demo receipts: three a month over the last four
// months, from `firstDay` nine days apart, none after today; oldest first.
QList<QDate> demoReceiptDays(const QDate &today, int firstDay);
// A demo receipt's picture (as demoReceiptPicture draws it) stored in
// `folder` below the uploads; its stored name, empty when it was not stored.
QString storeDemoReceiptPicture(const QString &uploadsDir, const QString &folder, const QString &business,
                                const QString &title, const QJsonObject &record, const QStringList &keys);

// The demo institute's fee receipts over the last months (each with its
// picture) and its pending fee reminders in every urgency class, one of them
// under the e-mail lock. Added once.
bool seedDemoFees(AccountStore &accounts, RecordStore &records, const QString &uploadsDir, qint64 nowMs);

}  // namespace tessa::backend
