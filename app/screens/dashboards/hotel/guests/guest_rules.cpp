/*
 * Turns room entries, guest and booking records and identity documents into the values and
 * verdicts the guest screens work with. The functions keep no state between calls, and what cannot
 * be read comes back empty, as nullopt or unchanged. Room lookups build on parseRoomEntry, while
 * the status, check-out and booking date checks read their fields through text, so a missing field
 * and an empty one count the same.
 */
#include "guest_rules.h"

#include "documents/picture_content.h"

#include <QBuffer>

#include <QLocale>
#include <QRegularExpression>
#include <QSet>

#include <cmath>

namespace GuestRules {

namespace {
const QString kSeparator = QStringLiteral(" - ");
}

// Splits at the first " - " and takes the price from the last " (₹", so a type may itself contain
// either. "101 - Deluxe (₹1,500.50)" gives number 101, type Deluxe and price 1500.50. Without a
// separator the whole entry is the number.
RoomEntry parseRoomEntry(const QString &entry)
{
    RoomEntry out;
    const int cut = entry.indexOf(kSeparator);
    if (cut < 0) {
        out.number = entry;
        return out;
    }
    out.number = entry.left(cut);
    const QString rest = entry.mid(cut + kSeparator.size());
    const int price = rest.lastIndexOf(QStringLiteral(" (₹"));
    out.type = (price < 0 ? rest : rest.left(price)).trimmed();
    static const QRegularExpression pattern(QStringLiteral("₹([\\d,]+\\.?\\d*)"));
    if (price >= 0)
        if (const auto m = pattern.match(rest, price); m.hasMatch())
            out.price = m.captured(1).remove(QLatin1Char(','));
    return out;
}

std::optional<RoomEntry> findRoom(const QStringList &entries, const QString &number)
{
    for (const QString &e : entries) {
        RoomEntry r = parseRoomEntry(e);
        if (r.number == number)
            return r;
    }
    return std::nullopt;
}

// Keeps the order of the entries; a number listed twice appears once.
QStringList roomNumbers(const QStringList &entries)
{
    QStringList out;
    for (const QString &e : entries) {
        const QString n = parseRoomEntry(e).number;
        if (!n.isEmpty() && !out.contains(n))
            out.append(n);
    }
    return out;
}

// The row's own choice is not counted as taken, so its list still contains it. With 101, 102 and
// 103 available and 101, 102 chosen, row 1 is offered 102 and 103.
QStringList offeredRooms(const QStringList &entries, const QStringList &chosen, int row)
{
    QSet<QString> taken;
    for (int i = 0; i < chosen.size(); ++i)
        if (i != row && !chosen.at(i).isEmpty())
            taken.insert(chosen.at(i));
    QStringList out;
    for (const QString &n : roomNumbers(entries))
        if (!taken.contains(n))
            out.append(n);
    return out;
}

QString text(const QJsonObject &record, const QString &key)
{
    const QJsonValue v = record.value(key);
    if (v.isString())
        return v.toString();
    // Fifteen digits keep a long number such as 9876543210 whole; the default six would turn it
    // into 9.87654e+09.
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 15);
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // Null, a missing key, an array and an object all read as empty.
    return {};
}

QStringList roomsOf(const QJsonObject &record)
{
    QStringList out;
    for (const char *key : {"room_number", "room_number_1", "room_number_2", "room_number_3", "room_number_4"})
        if (const QString room = text(record, QString::fromLatin1(key)).trimmed(); !room.isEmpty())
            out.append(room);
    return out;
}

std::optional<qint64> idOf(const QJsonObject &record)
{
    const QJsonValue v = record.value(QStringLiteral("id"));
    qint64 id = 0;
    bool ok = false;
    if (v.isDouble()) {
        const double d = v.toDouble();
        // Below 9e15 a double holds whole numbers exactly (up to 2^53, about 9.007e15), so an
        // accepted id is not a rounded neighbour. A fraction such as 12.5 is refused.
        ok = d == std::floor(d) && d > 0 && d < 9e15;
        id = qint64(d);
    } else if (v.isString()) {
        id = v.toString().trimmed().toLongLong(&ok);
    }
    if (!ok || id <= 0)
        return std::nullopt;
    return id;
}

bool checkedOut(const QJsonObject &record) { return !text(record, QStringLiteral("checkout_date")).isEmpty(); }

QString twelveHour(QTime time, bool padHour)
{
    // Midnight and noon both leave 0 here and are shown as 12: 00:05 becomes "12:05 AM".
    int hour = time.hour() % 12;
    if (hour == 0)
        hour = 12;
    return QStringLiteral("%1:%2 %3")
        .arg(hour, padHour ? 2 : 1, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

// "14:30" becomes "02:30 PM". Text already in twelve-hour form comes back unchanged, since the "30
// PM" after its colon is not a number.
QString heldTimeForDisplay(const QString &held)
{
    const QStringList parts = held.split(QLatin1Char(':'));
    if (parts.size() != 2)
        return held;
    bool hourOk = false, minuteOk = false;
    const int hour = parts.at(0).toInt(&hourOk);
    parts.at(1).toInt(&minuteOk);
    if (!hourOk || !minuteOk)
        return held;
    int h = hour % 12;
    if (h == 0)
        h = 12;
    return QStringLiteral("%1:%2 %3").arg(h, 2, 10, QLatin1Char('0')).arg(parts.at(1)).arg(hour < 12 ? "AM" : "PM");
}

QString dayForDisplay(const QString &date)
{
    const QDate d = QDate::fromString(date, QStringLiteral("yyyy-MM-dd"));
    // The fixed English locale keeps month names independent of the system language.
    return d.isValid() ? QLocale(QLocale::English).toString(d, QStringLiteral("dd MMM yyyy")) : date;
}

QString bookingStatus(const QJsonObject &booking)
{
    const QString status = text(booking, QStringLiteral("status")).trimmed().toLower();
    return status.isEmpty() ? QStringLiteral("pending") : status;
}

bool bookingShown(const QJsonObject &booking, const QString &filter, const QString &status, QDate today)
{
    // With no status given, the "status" filter matches none of the cases below and shows every
    // booking.
    if (filter == QLatin1String("status") && !status.isEmpty())
        return bookingStatus(booking) == status.toLower();
    const QDate day = QDate::fromString(text(booking, QStringLiteral("advance_booking_date")), QStringLiteral("yyyy-MM-dd"));
    if (filter == QLatin1String("today"))
        return day == today;
    if (filter == QLatin1String("week")) {
        // dayOfWeek runs from 1 (Monday) to 7 (Sunday), so a Wednesday goes back 1 - 3 = -2 days.
        // The week ends on Sunday, six days after its Monday.
        const QDate monday = today.addDays(1 - today.dayOfWeek());
        return day.isValid() && day >= monday && day <= monday.addDays(6);
    }
    if (filter == QLatin1String("month"))
        return day.isValid() && day.year() == today.year() && day.month() == today.month();
    return true;
}

// A booking without a status counts as pending; other statuses add only to the total, so the two
// parts need not sum to it.
BookingCounts countBookings(const RecordList &bookings)
{
    BookingCounts c;
    for (const QJsonObject &b : bookings) {
        ++c.total;
        const QString s = bookingStatus(b);
        c.pending += s == QLatin1String("pending") ? 1 : 0;
        c.confirmed += s == QLatin1String("confirmed") ? 1 : 0;
    }
    return c;
}

// Judges by the leading bytes, not the file name. GIF and WebP are recognised but refused like
// unknown content.
DocumentType documentType(const QByteArray &head)
{
    switch (PictureContent::kindOf(head)) {
    case PictureContent::Kind::Png: return DocumentType::Png;
    case PictureContent::Kind::Jpeg: return DocumentType::Jpeg;
    case PictureContent::Kind::Pdf: return DocumentType::Pdf;
    case PictureContent::Kind::Gif:
    case PictureContent::Kind::Webp:
    case PictureContent::Kind::None: break;
    }
    return DocumentType::None;
}

// Checks run from cheapest to dearest: size, then the first 16 bytes, then a reading of the whole
// content. The first failure supplies the message.
std::optional<QString> documentProblem(const QString &fileName, qint64 size, const QByteArray &content)
{
    if (size > kMaxDocumentBytes)
        return QStringLiteral("%1 is larger than 5MB. Please choose a smaller file.").arg(fileName);
    if (size <= 0 || documentType(content.left(16)) == DocumentType::None)
        return QStringLiteral("%1 is not a JPG, PNG or PDF file.").arg(fileName);
    // A picture cut short (a grey lower half) is no proof of identity.
    QBuffer buffer;
    buffer.setData(content);
    if (!PictureContent::inspect(buffer).readable)
        return QStringLiteral("%1 could not be read. Please choose another file.").arg(fileName);
    return std::nullopt;
}

std::optional<QByteArray> documentContent(const QJsonObject &document)
{
    const QJsonValue content = document.value(QStringLiteral("document_content"));
    if (!content.isString() || content.toString().isEmpty())
        return std::nullopt;
    const QByteArray text = content.toString().toLatin1();
    // Strict decoding fails at the first illegal character instead of skipping it; content that is
    // not base64 is then returned as its own bytes.
    auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? *decoded : text;
}

} // namespace GuestRules
