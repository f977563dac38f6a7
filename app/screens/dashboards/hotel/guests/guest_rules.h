#pragma once
#include "core/record_list.h"
#include <QByteArray>
#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>

// The hotel guest screens' rules, free of widgets: the available-room entry
// text, a stay's rooms and id, the time texts, the advance bookings' status
// and filters, and what an identity document may be.
namespace GuestRules {

// "101 - Deluxe - Sea view (₹2,000)": the number before the first " - ";
// the type and price from the rest, so a type with dashes keeps its price.
struct RoomEntry
{
    QString number;
    QString type;
    QString price; // digits and point, commas removed; "" when none
};
RoomEntry parseRoomEntry(const QString &entry);
// The entry of the first line naming this room; none when no line does.
std::optional<RoomEntry> findRoom(const QStringList &entries, const QString &number);
// Each room number once, in the order of its first entry.
QStringList roomNumbers(const QStringList &entries);
// What row `row` may choose: every room not chosen in another row.
QStringList offeredRooms(const QStringList &entries, const QStringList &chosen, int row);

// A stay's rooms (room_number, room_number_1 .. _4), blanks skipped.
QStringList roomsOf(const QJsonObject &record);
// A record's id when it is a whole number above 0; none otherwise, and
// such a record can be neither checked out nor deleted.
std::optional<qint64> idOf(const QJsonObject &record);
// A key's text ("" for none or null; numbers in their decimal form).
QString text(const QJsonObject &record, const QString &key);
// A stay is over once its checkout_date holds text.
bool checkedOut(const QJsonObject &record);

// 9:05 AM (hour without a leading zero) or 09:05 AM.
QString twelveHour(QTime time, bool padHour = false);
// A held HH:mm time as "02:05 PM"; other text unchanged.
QString heldTimeForDisplay(const QString &held);
// yyyy-MM-dd as "07 Mar 2025"; other text unchanged.
QString dayForDisplay(const QString &date);

// An advance booking's status, lower-cased; a booking without one is pending.
QString bookingStatus(const QJsonObject &booking);
// The list's chips: "all", "today", "week", "month", "status" (with a status).
bool bookingShown(const QJsonObject &booking, const QString &filter, const QString &status, QDate today);
struct BookingCounts
{
    int total = 0;
    int pending = 0;
    int confirmed = 0;
};
BookingCounts countBookings(const RecordList &bookings);

// Identity documents: at most 5 MB, a JPG, PNG or PDF by their content.
inline constexpr qint64 kMaxDocumentBytes = 5 * 1024 * 1024;
enum class DocumentType { None, Png, Jpeg, Pdf };
DocumentType documentType(const QByteArray &head);
// Why a file cannot go as an identity document, or none.
// `content`: the file's bytes (a picture must be whole).
std::optional<QString> documentProblem(const QString &fileName, qint64 size, const QByteArray &content);
// A document's bytes carried in the answer (`document_content`, Base64):
// none when the answer carries none; content that is no Base64 comes as
// it is (no picture or PDF, so it cannot be shown).
std::optional<QByteArray> documentContent(const QJsonObject &document);

} // namespace GuestRules
