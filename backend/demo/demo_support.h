#pragma once

#include <QJsonObject>
#include <QString>

namespace tessa::backend {

class AccountStore;
class RecordStore;

namespace DemoTickets {
// A support ticket with every key of its shape; `createdAt` is ISO-8601.
QJsonObject ticket(const QString &type, const QString &description, const QString &status, const QString &createdAt,
                   const QString &company, const QString &reply = {}, const QString &solution = {});
}

// Gives each demo account older tickets, solved, closed and one in progress,
// one with a picture and one with a PDF attached (stored as protected
// files). Added once.
bool seedDemoTickets(AccountStore &accounts, RecordStore &records, const QString &uploadsDir, qint64 nowMs);

}  // namespace tessa::backend
