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
// A plain PNG standing in for a saved document's picture: the business and
// the title on top, then a line per key with its value.
QByteArray demoDocumentPicture(const QString &business, const QString &title, const QJsonObject &record,
                               const QStringList &keys);

bool seedDemoFees(AccountStore &accounts, RecordStore &records, const QString &uploadsDir, qint64 nowMs);

}  // namespace tessa::backend
