#pragma once
#include "core/record_list.h"
#include "models/record_kind.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// A hotel's rooms as a record kind. Records are read with the list's keys
// (`room_number`, `floor`, `room_type`, `beds`, `price_per_night`,
// `description`, `status`); the entry call sends them under its own names
// (`roomNumber`, `floor`, `roomType`, `beds`, `pricePerNight`,
// `roomDescription`, `roomStatus`).
namespace HotelRooms {

// The description: fields, the forms "create" (the entry form) and
// "import" (what a spreadsheet row is checked against: any room type),
// and the create call.
const RecordKind &kind();

// The one status vocabulary of entry, import, list and edit, in the order
// the forms offer it.
const QStringList &statuses();
// The vocabulary's own word for a status in any case ("occupied" reads as
// "Booked"); "" for a word outside it.
QString canonicalStatus(const QString &status);

// Housekeeping first: 1 uncleaned, 2 booked or occupied, 3 available,
// 4 maintenance, 5 anything else (compared in lower case, not trimmed).
int rank(const QString &status);
// What a status badge says: "Booked" for "occupied", else the status as stored.
QString label(const QString &status);
// A room's `room_number` read as a whole number (0 when it is not one).
int numberOf(const QJsonValue &roomNumber);
// The rooms by rank, then room number (a stable sort).
RecordList sorted(const RecordList &rooms);

// The edit panel's checks, in their order, on trimmed texts: the first
// failure's message, or "" when the room may be sent.
struct Edit
{
    QString number, floor, type, beds, price, description, status;
};
QString problemOf(const Edit &edit);

} // namespace HotelRooms
