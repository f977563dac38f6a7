// The hotel's guest calls: the rooms free to check into, the check-in with
// its members and identity documents, the guests in the house and their
// check-out, the guest register with its period and status filters and its
// soft delete, and the advance bookings with their status. A room held by a
// checked-in guest is not offered and cannot be checked into again; a
// check-out frees every room of the stay. Identity documents are kept as
// protected files, served only to the owning account, never inside a list.

#include "handlers/record_resource.h"
#include "handlers/served_kinds.h"
#include "handlers/services.h"
#include "handlers/uploaded_files.h"
#include "http/reply.h"
#include "http/router.h"
#include "store/record_kinds.h"
#include "store/record_store.h"
#include "store/business_categories.h"
#include "handlers/deleted_data.h"

#include <QCollator>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QTime>

#include <algorithm>
#include <cmath>

namespace tessa::backend {

namespace {

namespace K = RecordKinds;

// The limit for one document, in bytes: 5,242,880. The check-in route builds its body limit from
// this and kMaxDocuments, so raising either also raises what the route accepts.
constexpr qint64 kMaxDocument = 5 * 1024 * 1024;
// Must not exceed the number of roomKeys(): the check-in writes one room per key, and a sixth room
// would pass the check but be left out of the record.
constexpr int kMaxRooms = 5;
constexpr int kMaxDocuments = 5;
// Bounds the member indexes the check-in looks for, 0 to 49.
constexpr int kMaxMembers = 50;
const QString kDocumentFolder = QStringLiteral("guest_documents");
// Records keep just the stored file name. The address is put together from this route when a guest
// is written out, so the route can change without touching records.
const QString kDocumentRoute = QStringLiteral("/institute/guest_document/");
// The extensions serveDocument accepts in a name. They have to cover what the check-in stores, or
// a document would be kept but not served.
const QStringList kDocumentTypes{QStringLiteral("jpg"), QStringLiteral("png"), QStringLiteral("pdf")};

// A missing parameter reads as empty text, so the callers treat "not sent" and "sent blank" alike.
QString guestParam(const ApiRequest &request, const QString &name)
{
    return request.param(name).value_or(QString());
}

QString guestText(const QJsonObject &o, const QString &key)
{
    // Older or imported values may be numbers, so both kinds come out as text: 101 gives "101" and
    // 2500.5 gives "2500.5". Fifteen digits keep a ten-digit phone number from turning into
    // exponent form. A missing value, null, boolean, list or object gives empty text.
    const QJsonValue v = o.value(key);
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 15);
    return {};
}

// A key as the check-in writes it, or the older name some records carry.
QString textOr(const QJsonObject &o, const QString &key, const QString &older)
{
    const QString v = guestText(o, key);
    return v.isEmpty() ? guestText(o, older) : v;
}

// Today comes from the services' clock, in the server's local time zone, not from the system clock
// directly.
QDate guestToday(const Services &s) { return QDateTime::fromMSecsSinceEpoch(s.clock()).date(); }

// For input the user can correct, answered as plain JSON with the reason. Failed storage and
// documents that are not found go through Reply::failure with a status instead.
Reply guestRefused(const QString &error) { return Reply::json({{"success", false}, {"error", error}}); }

// The order matters: the check-in fills the keys from the first on, and guestOut pairs them by
// position with Room to Room4 in GuestTexts.
const QStringList &roomKeys()
{
    static const QStringList keys{"room_number", "room_number_1", "room_number_2", "room_number_3", "room_number_4"};
    return keys;
}

// Blank room fields are skipped, so "101", "" and "102" give two rooms. The numbers are trimmed to
// match the trimmed room numbers that availableRooms compares with.
QStringList roomsOf(const QJsonObject &guest)
{
    QStringList rooms;
    for (const QString &key : roomKeys())
        if (const QString room = guestText(guest, key).trimmed(); !room.isEmpty())
            rooms.append(room);
    return rooms;
}

// The status decides when there is one. A record without a status counts as in the house until it
// has a check-out date. GuestTexts::checkedIn applies the same rule to stored text, and the two
// must change together, or the lists and the free rooms would disagree.
bool checkedIn(const QJsonObject &guest)
{
    const QString status = guest.value("status").toString();
    if (!status.isEmpty())
        return status == QLatin1String("checked_in");
    return textOr(guest, "checkout_date", "check_out_date").isEmpty();
}

// Rooms that a checked-in guest holds now.
QSet<QString> heldRooms(const Services &s, qint64 owner)
{
    // Whether a room is held is worked out from the guest records on each call and not stored with
    // the room, so a check-out frees rooms without a write to them.
    QSet<QString> held;
    for (const Record &r : s.records.list(owner, K::hotelGuest))
        if (checkedIn(r.data))
            for (const QString &room : roomsOf(r.data))
                held.insert(room);
    return held;
}

// A room out of use by its own status; any other status, or none, leaves it
// to the guests whether it is free.
bool outOfUse(const QJsonObject &room)
{
    // Case and surrounding blanks do not count, so " Maintenance " takes a room out of use too.
    const QString status = room.value("status").toString().trimmed().toLower();
    return status == QLatin1String("maintenance") || status == QLatin1String("out of order")
           || status == QLatin1String("out_of_order");
}

// Gives the price with grouped digits, or empty text when there is no usable one, in which case
// the room is listed without a price. A blank "price" falls back to "price_per_night".
QString priceText(const QJsonObject &room)
{
    QJsonValue v = room.value("price");
    if (v.isUndefined() || v.isNull() || (v.isString() && v.toString().trimmed().isEmpty()))
        v = room.value("price_per_night");
    bool ok = v.isDouble();
    double price = v.toDouble();
    if (!ok && v.isString())
        price = v.toString().trimmed().remove(QLatin1Char(',')).toDouble(&ok);
    if (!ok || !std::isfinite(price) || price < 0)
        return {};
    // Rounding to whole paise first lets rupees and paise come from one integer. So 1250.05
    // becomes 125005 and prints as "1,250.05", and 99.999 becomes 10000 and prints as "100" with
    // no fraction.
    const qint64 paise = std::llround(price * 100);
    QLocale english(QLocale::English);
    QString out = english.toString(paise / 100);
    if (paise % 100)
        out += QStringLiteral(".%1").arg(paise % 100, 2, 10, QLatin1Char('0'));
    return out;
}

// The account's rooms free to check into, in room-number order.
QList<QJsonObject> availableRooms(const Services &s, qint64 owner)
{
    // Used both for the list offered and for the check made at check-in, so a room that is not
    // offered is refused by the same rule.
    const QSet<QString> held = heldRooms(s, owner);
    QList<QJsonObject> rooms;
    QSet<QString> seen;
    for (const Record &r : s.records.list(owner, K::hotelRoom)) {
        const QString number = guestText(r.data, "room_number").trimmed();
        // A room without a number could not be named at check-in, so it is left out. Of two room
        // records with the same number, the first free one listed is kept.
        if (number.isEmpty() || held.contains(number) || outOfUse(r.data) || seen.contains(number))
            continue;
        seen.insert(number);
        rooms.append(r.data);
    }
    QCollator natural;
    // Digits compare by value, so room 9 comes before room 10 and not after it.
    natural.setNumericMode(true);
    std::stable_sort(rooms.begin(), rooms.end(), [&](const QJsonObject &a, const QJsonObject &b) {
        return natural.compare(guestText(a, "room_number").trimmed(), guestText(b, "room_number").trimmed()) < 0;
    });
    return rooms;
}

Reply listAvailableRooms(Services &s, const Account &caller)
{
    QJsonArray out;
    for (const QJsonObject &room : availableRooms(s, caller.id)) {
        // An entry reads like "101 - Deluxe (₹2,500)". The check-in compares bare room numbers, so
        // a client has to send back just the part before the dash.
        QString entry = guestText(room, "room_number").trimmed() + QStringLiteral(" - ") + guestText(room, "room_type").trimmed();
        if (const QString price = priceText(room); !price.isEmpty())
            entry += QStringLiteral(" (₹") + price + QLatin1Char(')');
        out.append(entry);
    }
    return Reply::json({{"success", true}, {"rooms", out}});
}

// "9:05 AM", "12:30 PM", "09:05", "14:05:00" as HH:mm; empty when it reads as no time.
QString clockTime(const QString &sent)
{
    const QString t = sent.trimmed();
    // Both patterns are anchored at the two ends, so text with anything before or after the time
    // is refused and not read in part.
    static const QRegularExpression twelve(QStringLiteral("^(\\d{1,2}):(\\d{2})\\s*([AaPp][Mm])$"));
    // Seconds may be present but are dropped: "14:05:00" becomes "14:05".
    static const QRegularExpression day(QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?$"));
    if (const auto m = twelve.match(t); m.hasMatch()) {
        int hour = m.captured(1).toInt();
        const int minute = m.captured(2).toInt();
        if (hour < 1 || hour > 12 || minute > 59)
            return {};
        const bool pm = m.captured(3).toUpper() == QLatin1String("PM");
        // Taking the hour modulo 12 handles the two twelves: 12 AM becomes 0, 12 PM becomes 0 + 12
        // = 12, and 9 PM becomes 21.
        hour = hour % 12 + (pm ? 12 : 0);
        return QTime(hour, minute).toString(QStringLiteral("HH:mm"));
    }
    if (const auto m = day.match(t); m.hasMatch()) {
        // QTime does the range check here, so "24:00" matches the pattern but yields an invalid
        // time and empty text.
        const QTime time(m.captured(1).toInt(), m.captured(2).toInt());
        return time.isValid() ? time.toString(QStringLiteral("HH:mm")) : QString();
    }
    return {};
}

// One uploaded document during a check-in. The shown name comes from the guest's device and is for
// display; the stored name is what finds the file on disk.
struct StoredDocument {
    QString name; // as the guest's file was called
    QString file; // the stored name
};

// Undoes the files stored so far when a check-in cannot be completed. An empty list does nothing,
// and a file that cannot be removed is passed over.
void removeDocuments(const Services &s, const QList<StoredDocument> &docs)
{
    for (const StoredDocument &d : docs)
        QFile::remove(s.uploadsDir + QLatin1Char('/') + kDocumentFolder + QLatin1Char('/') + d.file);
}

// A document's file name as shown: its last path segment, without control
// characters, at most 120 characters.
QString shownName(QString name)
{
    // Both separators are cut, since some clients send a full path: C:\scans\id.png gives id.png.
    // A name that ends in a separator gives empty text, and the check-in then makes up a name.
    name = name.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
    name.remove(QRegularExpression(QStringLiteral("[\\x00-\\x1f\\x7f]")));
    return name.left(120);
}

// The fields, rooms and members are dealt with before the first file is stored, so the early
// refusals have nothing to clean up. From the document loop on, a new exit that comes after a file
// was stored has to call removeDocuments, or identity papers would remain that belong to no
// record.
Reply checkIn(Services &s, const ApiRequest &request, const Account &caller)
{
    const QString name = guestParam(request, "customerName").trimmed();
    const QString contact = guestParam(request, "contactNumber").trimmed();
    const QString idProof = guestParam(request, "idProof").trimmed();
    if (name.isEmpty() || contact.isEmpty() || idProof.isEmpty())
        return guestRefused(QStringLiteral("Customer name, contact number and ID proof type are required"));
    const QDate date = QDate::fromString(guestParam(request, "checkin_date").trimmed(), Qt::ISODate);
    if (!date.isValid())
        return guestRefused(QStringLiteral("Invalid check-in date"));
    const QString time = clockTime(guestParam(request, "checkin_time"));
    if (time.isEmpty())
        return guestRefused(QStringLiteral("Invalid check-in time"));

    QStringList rooms;
    // The rooms come as one comma-separated text. Empty pieces are ignored, so "101, 102," is two
    // rooms.
    for (const QString &room : guestParam(request, "roomNumber").split(QLatin1Char(','))) {
        const QString r = room.trimmed();
        if (r.isEmpty())
            continue;
        // A repeated room would otherwise take up two of the room keys of one stay.
        if (rooms.contains(r))
            return guestRefused(QStringLiteral("Room %1 is chosen twice").arg(r));
        rooms.append(r);
    }
    if (rooms.isEmpty())
        return guestRefused(QStringLiteral("Please select at least one room"));
    if (rooms.size() > kMaxRooms)
        return guestRefused(QStringLiteral("Maximum 5 rooms allowed"));
    // Availability is worked out again here because the list the guest chose from may be old by
    // now.
    QSet<QString> free;
    for (const QJsonObject &room : availableRooms(s, caller.id))
        free.insert(guestText(room, "room_number").trimmed());
    // A held room, one out of use and one the account does not have are refused with the same
    // answer.
    for (const QString &room : rooms)
        if (!free.contains(room))
            return guestRefused(QStringLiteral("Room %1 is not available").arg(room));

    QJsonArray members;
    // Members are sent as memberName[0], memberName[1] and so on. A blank name is skipped without
    // ending the loop, so a gap left by a removed row does not lose the members after it; an age
    // or gender without a name is dropped.
    for (int i = 0; i < kMaxMembers; ++i) {
        const QString index = QStringLiteral("[%1]").arg(i);
        const QString member = guestParam(request, QStringLiteral("memberName") + index).trimmed();
        if (member.isEmpty())
            continue;
        members.append(QJsonObject{{"name", member},
                                   {"age", guestParam(request, QStringLiteral("memberAge") + index).trimmed()},
                                   {"gender", guestParam(request, QStringLiteral("memberGender") + index).trimmed()}});
    }

    // The documents, checked by their content: pictures are written again,
    // PDFs kept as sent.
    QList<StoredDocument> docs;
    // The files arrive as idProof1 to idProof5, apart from the plain "idProof" field that holds
    // the document type. Empty slots are skipped, so the files need not start at the first one.
    for (int slot = 1; slot <= kMaxDocuments; ++slot) {
        const FormPart *part = request.file(QStringLiteral("idProof%1").arg(slot));
        if (!part)
            continue;
        // The size is tested before the content is decoded. A file of exactly the limit passes.
        if (part->data.size() > kMaxDocument) {
            removeDocuments(s, docs);
            return guestRefused(QStringLiteral("ID proof %1 is larger than 5MB").arg(slot));
        }
        QByteArray bytes;
        QString extension;
        // The type is decided by the first bytes, and the stored extension follows from that and
        // not from the name sent. A PDF named photo.jpg is therefore stored, and later served, as
        // a PDF.
        if (part->data.startsWith("%PDF-")) {
            bytes = part->data;
            extension = QStringLiteral("pdf");
        } else if (const auto image = UploadedFiles::acceptedImage(part->data, {QStringLiteral("jpg"), QStringLiteral("png")})) {
            bytes = image->bytes;
            extension = QString::fromLatin1(image->format.extension);
        } else {
            removeDocuments(s, docs);
            return guestRefused(QStringLiteral("ID proof %1 must be a JPG, PNG or PDF file").arg(slot));
        }
        // store() picks the name on disk and hands it back; empty text means nothing was stored.
        const QString stored = UploadedFiles::store(s, s.uploadsDir + QLatin1Char('/') + kDocumentFolder, bytes, extension);
        if (stored.isEmpty()) {
            removeDocuments(s, docs);
            return Reply::failure(500, QStringLiteral("Failed to store the ID proof"));
        }
        QString shown = shownName(part->fileName);
        // When nothing is left of the sent name, a name is built from the slot and the type, such
        // as id_proof_2.pdf.
        if (shown.isEmpty())
            shown = QStringLiteral("id_proof_%1.%2").arg(slot).arg(extension);
        docs.append({shown, stored});
    }
    if (docs.isEmpty())
        return guestRefused(QStringLiteral("Please upload at least one ID proof document"));

    // The check-in day is written under both key spellings, and the status is set outright, so
    // checkedIn does not have to infer it from the empty check-out date.
    QJsonObject data{{"name", name},
                     {"contact_number", contact},
                     {"email", guestParam(request, "email").trimmed()},
                     {"address", guestParam(request, "address").trimmed()},
                     {"id_proof_type", idProof},
                     {"special_requests", guestParam(request, "specialRequests").trimmed()},
                     {"checkin_date", date.toString(Qt::ISODate)},
                     {"checkin_time", time},
                     {"checkout_date", QString()},
                     {"checkout_time", QString()},
                     {"transaction_id", QString()},
                     {"cheque_number", QString()},
                     {"members", members},
                     {"status", "checked_in"},
                     // The dashboard's monthly counts read these.
                     {"check_in_date", date.toString(Qt::ISODate)}};
    // The five room keys are written even when fewer rooms are taken: with 101 and 102 the last
    // three hold empty text, which roomsOf skips.
    for (int i = 0; i < roomKeys().size(); ++i)
        data.insert(roomKeys().at(i), i < rooms.size() ? rooms.at(i) : QString());
    QJsonArray documents;
    // The record gets names only; the bytes stay in the document folder.
    for (const StoredDocument &d : docs)
        documents.append(QJsonObject{{"document_name", d.name}, {"file", d.file}});
    data.insert("documents", documents);
    const std::optional<qint64> id = s.records.insert(caller.id, K::hotelGuest, data);
    // Without a record nothing would point to the stored files any more, so they go as well.
    if (!id) {
        removeDocuments(s, docs);
        return Reply::failure(500, QStringLiteral("Failed to add guest"));
    }
    return Reply::json({{"success", true}, {"guest_id", *id}, {"message", "Guest checked in"}});
}

// A record's values as stored (JSON texts), read in one pass over its text:
// a register of 100,000 is written straight from them, not parsed.
class StoredTexts {
public:
    using Key = int;
    // The values are held in the order of `keys`, and a Key is a position in that list. A key the
    // record lacks is held as an empty byte array, which is how has() tells it apart.
    StoredTexts(const RecordData &d, const QList<QByteArray> &keys) : m_values(d.valueTexts(keys)) {}

    // As guestText reads the stored value: a text, a number as digits, else empty.
    QString text(Key k) const
    {
        // This has to give the same result as guestText for the same value, because filters and
        // rows use this form while the check-in and check-out use the other.
        const QByteArray &v = m_values[k];
        if (v.startsWith('"')) {
            const QByteArrayView inner = QByteArrayView(v).sliced(1, v.size() - 2);
            // Without a backslash there is nothing to unescape, so the bytes between the quotes
            // are already the text and the parser is skipped.
            if (!inner.contains('\\'))
                return QString::fromUtf8(inner);
            // The escaped text is wrapped in an array because QJsonDocument takes an array or
            // object at the top level, not a bare string.
            return QJsonDocument::fromJson("[" + v + "]").array().first().toString();
        }
        // A leading digit or minus sign marks a number, so 1e3 gives "1000". The values true,
        // false and null, lists and objects fall through to empty text.
        if (!v.isEmpty() && (v.front() == '-' || (v.front() >= '0' && v.front() <= '9')))
            return QString::number(v.toDouble(), 'g', 15);
        return {};
    }
    QString textOr(Key k, Key older) const
    {
        const QString v = text(k);
        return v.isEmpty() ? text(older) : v;
    }
    // The value under `name` as guestText gives it; a stored text as it is stored.
    void put(JsonRow &row, QStringView name, Key k) const
    {
        // A stored string is already valid JSON and is copied with its quotes and escapes as it
        // is. A number is sent as text, so 25 goes out as "25", and a missing value as "".
        if (m_values[k].startsWith('"'))
            row.addJson(name, m_values[k]);
        else
            row.add(name, text(k));
    }
    void putOr(JsonRow &row, QStringView name, Key k, Key older) const
    {
        // The choice goes by the decoded text, so a first key that is present but blank still
        // gives way to the older one.
        if (text(k).isEmpty())
            put(row, name, older);
        else
            put(row, name, k);
    }
    // Tells a stored string from a number, which text() alone would hide.
    bool isText(Key k) const { return m_values[k].startsWith('"'); }
    // `f` with the texts of `keys` of each element of the array under `k`
    // (an element that is no object has none).
    template<typename F>
    void forEachObject(Key k, const QList<QByteArray> &keys, F f) const
    {
        forEachElement(m_values[k], [&](QByteArrayView element) {
            // The element's bytes are borrowed, not copied: `one` points into m_values[k], which
            // has to stay in place while `f` runs.
            const RecordData one = RecordData::fromText(QByteArray::fromRawData(element.data(), element.size()));
            f(StoredTexts(one, keys));
            return true;
        });
    }
    // The members under `k`, each its name, age and gender as text,
    // written from the stored text.
    QByteArray membersText(Key k) const
    {
        // The positions 0, 1 and 2 read below follow this order.
        static const QList<QByteArray> keys{"name", "age", "gender"};
        QByteArray out = "[";
        forEachObject(k, keys, [&out](const StoredTexts &m) {
            // Anything beyond the opening bracket means a member was already written, so a comma
            // is due. A guest without members gives "[]".
            if (out.size() > 1)
                out += ',';
            JsonRow().add(u"name", m.text(0)).add(u"age", m.text(1)).add(u"gender", m.text(2)).takeInto(out);
        });
        out += ']';
        return out;
    }
    // True for a stored empty string as well, since its two quotes are kept. So "absent" and
    // "blank" can be told apart.
    bool has(Key k) const { return !m_values[k].isEmpty(); }

private:
    QList<QByteArray> m_values;
};

// A guest's stored values, as its rows and filters read them.
class GuestTexts : public StoredTexts {
public:
    // Must match the names in keys() position by position; a name added to one list alone shifts
    // the ones after it to the wrong values. Room to Room4 have to stay together and in the order
    // of roomKeys(), because guestOut counts on from Room.
    enum Key {
        Name, GuestName, Contact, Email, Address, IdProof, Requests, CheckinDate, CheckInDate, CheckinTime, Members,
        Room, Room1, Room2, Room3, Room4, CheckoutDate, CheckOutDate, CheckoutTime, Transaction, Cheque, Documents, Status
    };
    explicit GuestTexts(const RecordData &d) : StoredTexts(d, keys()) {}
    bool checkedIn() const
    {
        // The same rule as the free checkedIn(), read from stored text.
        const QString status = text(Status);
        if (!status.isEmpty())
            return status == QLatin1String("checked_in");
        return textOr(CheckoutDate, CheckOutDate).isEmpty();
    }

private:
    static const QList<QByteArray> &keys()
    {
        static const QList<QByteArray> names{"name", "guest_name", "contact_number", "email", "address", "id_proof_type",
                                             "special_requests", "checkin_date", "check_in_date", "checkin_time",
                                             "members", "room_number", "room_number_1", "room_number_2", "room_number_3",
                                             "room_number_4", "checkout_date", "check_out_date", "checkout_time",
                                             "transaction_id", "cheque_number", "documents", "status"};
        return names;
    }
};

// A row written with the day it is listed by.
struct DatedRow {
    // Compared as text. That gives calendar order for ISO days, where year, month and day come in
    // that sequence with fixed widths.
    QString day;
    qint64 id;
    QByteArray row;
};

// By day then id, the latest first or the earliest; equal ones keep their order.
QList<QByteArray> inOrder(QList<DatedRow> rows, bool latestFirst)
{
    // The direction turns both the day and the id: for one day with ids 7 and 9, latest first
    // gives 9 then 7, and earliest first gives 7 then 9. A row with an empty day comes last in the
    // first case and first in the second.
    std::stable_sort(rows.begin(), rows.end(), [latestFirst](const DatedRow &a, const DatedRow &b) {
        if (a.day != b.day)
            return latestFirst ? a.day > b.day : a.day < b.day;
        return latestFirst ? a.id > b.id : a.id < b.id;
    });
    QList<QByteArray> out;
    out.reserve(rows.size());
    // The list was taken by value, so the row bytes can be moved out without a copy.
    for (DatedRow &r : rows)
        out.append(std::move(r.row));
    return out;
}

// A guest as the calls give it: never a document's bytes, only where to
// fetch it with the owner's token.
QByteArray guestOut(const Record &r, const GuestTexts &t, bool withStay)
{
    using K = GuestTexts::Key;
    // Without `withStay` the row ends after the rooms; the check-out, payment references and
    // documents are added for the register.
    JsonRow row;
    row.add(u"id", r.id);
    t.putOr(row, u"name", K::Name, K::GuestName);
    t.put(row, u"contact_number", K::Contact);
    t.put(row, u"email", K::Email);
    t.put(row, u"address", K::Address);
    t.put(row, u"id_proof_type", K::IdProof);
    t.put(row, u"special_requests", K::Requests);
    t.putOr(row, u"checkin_date", K::CheckinDate, K::CheckInDate);
    t.put(row, u"checkin_time", K::CheckinTime);
    row.addJson(u"members", t.membersText(K::Members));
    const QStringList &rooms = roomKeys();
    // Room i sits at K::Room + i, so room_number_2 is read at K::Room2.
    for (qsizetype i = 0; i < rooms.size(); ++i)
        t.put(row, rooms[i], int(K::Room + i));
    if (withStay) {
        // A guest still in the house gets a null check-out date, while one who has left without a
        // recorded date gets empty text. A client can tell the two apart.
        if (const QString out = t.textOr(K::CheckoutDate, K::CheckOutDate); out.isEmpty() && t.checkedIn())
            row.add(u"checkout_date", QJsonValue());
        else
            t.putOr(row, u"checkout_date", K::CheckoutDate, K::CheckOutDate);
        t.put(row, u"checkout_time", K::CheckoutTime);
        t.put(row, u"transaction_id", K::Transaction);
        t.put(row, u"cheque_number", K::Cheque);
        // Each document's name and where it is fetched from, read from the stored text.
        static const QList<QByteArray> docKeys{"document_name", "file"};
        QByteArray docs = "[";
        t.forEachObject(K::Documents, docKeys, [&docs](const StoredTexts &doc) {
            // A file entry that is not a string is treated as missing, and the document is then
            // listed with an empty address.
            const QString file = doc.isText(1) ? doc.text(1) : QString();
            if (docs.size() > 1)
                docs += ',';
            JsonRow()
                .add(u"document_name", doc.isText(0) ? doc.text(0) : QString())
                .add(u"document_url", file.isEmpty() ? QString() : kDocumentRoute + file)
                .takeInto(docs);
        });
        docs += ']';
        row.addJson(u"documents", docs);
    }
    return row.take();
}

Reply activeGuests(Services &s, const Account &caller)
{
    QList<QByteArray> out;
    // The stored texts are read once per guest and serve both the test and the row.
    for (const Record &r : s.records.list(caller.id, K::hotelGuest))
        if (const GuestTexts t(r.data); t.checkedIn())
            out.append(guestOut(r, t, false));
    return Reply::jsonList(QStringLiteral("guests"), out);
}

RecordResources::Found ownGuest(Services &s, const ApiRequest &request, const Account &caller)
{
    // The result carries either the record or the refusal to send, so a caller that needs the data
    // must test `record` first.
    return RecordResources::ownRecord(s, request, caller, QStringLiteral("guest_id"), K::hotelGuest,
                                      QStringLiteral("Guest not found"));
}

Reply checkOut(Services &s, const ApiRequest &request, const Account &caller)
{
    const auto found = ownGuest(s, request, caller);
    if (!found.record)
        return found.refusal;
    QJsonObject d = found.record->data;
    // A second check-out would overwrite the day and time of the first one.
    if (!checkedIn(d))
        return guestRefused(QStringLiteral("Guest is already checked out"));
    // The clock is read once, so the day and the time belong together even around midnight.
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(s.clock());
    const QString date = now.date().toString(Qt::ISODate);
    d.insert("checkout_date", date);
    d.insert("checkout_time", now.time().toString(QStringLiteral("HH:mm")));
    // Both spellings of the check-out day are set, so readers of either key see the same one. The
    // status is what ends the hold on the rooms.
    d.insert("check_out_date", date);
    d.insert("status", "checked_out");
    if (!s.records.update(caller.id, found.record->id, d))
        return Reply::failure(500, QStringLiteral("Failed to check out guest"));
    // No room record is changed. The rooms are free because heldRooms no longer counts this guest;
    // the list here is for the answer.
    const QStringList rooms = roomsOf(d);
    const QString freed = rooms.size() == 1 ? QStringLiteral("Guest checked out successfully! Room free again: %1")
                                            : QStringLiteral("Guest checked out successfully! Rooms free again: %1");
    const QString message = rooms.isEmpty() ? QStringLiteral("Guest checked out successfully!") : freed.arg(rooms.join(QStringLiteral(", ")));
    return Reply::json({{"success", true}, {"message", message}, {"rooms", QJsonArray::fromStringList(rooms)}});
}

Reply guestRecords(Services &s, const ApiRequest &request, const Account &caller)
{
    // A filter or status that is missing or blank means "all".
    const QString filter = guestParam(request, "filter").trimmed().isEmpty() ? QStringLiteral("all") : guestParam(request, "filter").trimmed();
    const QString status = guestParam(request, "status").trimmed().isEmpty() ? QStringLiteral("all") : guestParam(request, "status").trimmed();
    const QDate now = guestToday(s);
    // Both stay invalid for "all", and the loop below takes an invalid `from` as no limit on the
    // day.
    QDate from, to;
    if (filter == QLatin1String("day")) {
        from = to = now;
    } else if (filter == QLatin1String("week")) {
        // Weeks run from Monday to Sunday. On a Wednesday dayOfWeek() is 3, so 1 - 3 goes back two
        // days to Monday.
        from = now.addDays(1 - now.dayOfWeek());
        to = from.addDays(6);
    } else if (filter == QLatin1String("month")) {
        from = QDate(now.year(), now.month(), 1);
        // The day before the first of the next month gives the right end for months of any length,
        // February in leap years included.
        to = from.addMonths(1).addDays(-1);
    } else if (filter == QLatin1String("year")) {
        from = QDate(now.year(), 1, 1);
        to = QDate(now.year(), 12, 31);
    } else if (filter == QLatin1String("custom")) {
        from = QDate::fromString(guestParam(request, "from_date").trimmed(), Qt::ISODate);
        to = QDate::fromString(guestParam(request, "to_date").trimmed(), Qt::ISODate);
        if (!from.isValid() || !to.isValid())
            return guestRefused(QStringLiteral("Please select both a from date and a to date"));
        // The same day at both ends is allowed and gives that single day.
        if (from > to)
            return guestRefused(QStringLiteral("The from date must not be after the to date"));
    } else if (filter != QLatin1String("all")) {
        return guestRefused(QStringLiteral("Unknown filter"));
    }
    if (status != QLatin1String("all") && status != QLatin1String("checked_in") && status != QLatin1String("checked_out"))
        return guestRefused(QStringLiteral("Unknown status"));
    // Each guest's day read once, for the filter and the order.
    QList<DatedRow> found;
    for (const Record &r : s.records.list(caller.id, K::hotelGuest)) {
        const GuestTexts t(r.data);
        if (status != QLatin1String("all") && t.checkedIn() != (status == QLatin1String("checked_in")))
            continue;
        const QString day = t.textOr(GuestTexts::CheckinDate, GuestTexts::CheckInDate);
        if (from.isValid()) {
            // The first ten characters are the ISO day, so a stored value with a time after it
            // still reads. A guest whose day cannot be read is left out of a chosen period but
            // still appears under "all".
            const QDate on = QDate::fromString(day.left(10), Qt::ISODate);
            if (!on.isValid() || on < from || on > to)
                continue;
        }
        // The row is written after the filters, so guests left out cost no more than the reading
        // of their values.
        found.append({day, r.id, guestOut(r, t, true)});
    }
    // Newest stays first.
    return Reply::jsonList(QStringLiteral("guests"), inOrder(std::move(found), true));
}

Reply deleteGuest(Services &s, const ApiRequest &request, const Account &caller)
{
    RecordResources::Deleted answer;
    answer.note = QStringLiteral("Guest record deleted. It can be restored from Deleted Data within 30 days.");
    // The outcome of ownGuest is handed on as it is, a refusal included. The document files are
    // not removed here, so a restored guest still has them.
    return RecordResources::softDelete(s, caller, ownGuest(s, request, caller), QStringLiteral("Failed to delete guest"),
                                       answer);
}

Reply serveDocument(Services &s, const Account &caller, const QString &name)
{
    // The name comes from the address and becomes part of a file path below, so anything that does
    // not have the form of a stored name stops here.
    if (!UploadedFiles::isStoredName(name, kDocumentTypes))
        return Reply::failure(404, QStringLiteral("Not found"));
    bool owned = false;
    // The file itself does not say whose it is, so ownership is found by looking for its name in
    // the caller's own guests. Which::All widens the search beyond the store's default selection
    // used by the lists.
    for (const Record &r : s.records.list(caller.id, K::hotelGuest, RecordStore::Which::All))
        for (const QJsonValue &v : r.data.value("documents").toArray())
            owned = owned || v.toObject().value("file").toString() == name;
    // Another account's document gets the same answer as one that does not exist, so the reply
    // does not reveal which names are in use.
    if (!owned)
        return Reply::failure(404, QStringLiteral("Not found"));
    Reply reply = UploadedFiles::serve(s.uploadsDir + QLatin1Char('/') + kDocumentFolder + QLatin1Char('/') + name);
    // The headers are set for a served file alone; other outcomes of serve() pass through
    // unchanged. With no-store, browsers are told to keep no copy of an identity document.
    if (reply.status == 200) {
        if (name.endsWith(QLatin1String(".pdf")))
            reply.contentType = "application/pdf";
        reply.headers.append(qMakePair(QByteArray("Cache-Control"), QByteArray("private, no-store")));
    }
    return reply;
}

// ---- advance bookings ----

const QStringList &bookingKeys()
{
    // These are at once the form fields addBooking reads, the keys of the record and the keys of
    // the answer. listBookings uses their positions, and looks up the two it treats specially by
    // name.
    static const QStringList keys{"customer_name", "customer_phone", "customer_email", "address",
                                  "advance_booking_date", "advance_booking_time", "room_number",
                                  "advance_payment_amount", "payment_type", "member_count", "notes"};
    return keys;
}

const QStringList &bookingStatuses()
{
    // Lower case, because updateBookingStatus lowers what was sent before it looks here.
    static const QStringList statuses{"pending", "confirmed", "cancelled"};
    return statuses;
}

Reply addBooking(Services &s, const ApiRequest &request, const Account &caller)
{
    QJsonObject data;
    // The fields are copied before they are checked, which does no harm since nothing is stored
    // until the insert. A status in the form is not among the keys and so is not taken over.
    for (const QString &key : bookingKeys())
        data.insert(key, guestParam(request, key).trimmed());
    if (data.value("customer_name").toString().isEmpty())
        return guestRefused(QStringLiteral("Customer name is required"));
    if (data.value("customer_phone").toString().isEmpty())
        return guestRefused(QStringLiteral("Customer phone number is required"));
    const QDate date = QDate::fromString(data.value("advance_booking_date").toString(), Qt::ISODate);
    if (!date.isValid())
        return guestRefused(QStringLiteral("Invalid booking date"));
    const QString time = clockTime(data.value("advance_booking_time").toString());
    if (time.isEmpty())
        return guestRefused(QStringLiteral("Invalid booking time"));
    // Replaces the time as typed with its HH:mm form, so "9:05 AM" is stored as "09:05".
    data.insert("advance_booking_time", time);
    // The room just has to be named. A booking does not hold it: heldRooms counts checked-in
    // guests, so the room is still offered for check-in.
    if (data.value("room_number").toString().isEmpty())
        return guestRefused(QStringLiteral("Room number is required"));
    bool ok = false;
    const double amount = data.value("advance_payment_amount").toString().toDouble(&ok);
    if (!ok || !std::isfinite(amount) || amount <= 0)
        return guestRefused(QStringLiteral("Please enter a valid advance payment amount"));
    if (data.value("payment_type").toString().isEmpty())
        data.insert("payment_type", "Cash");
    data.insert("status", "pending");
    const std::optional<qint64> id = s.records.insert(caller.id, K::hotelBooking, data);
    if (!id)
        return Reply::failure(500, QStringLiteral("Failed to save booking"));
    return Reply::json({{"success", true}, {"booking_id", *id}, {"message", "Advance booking saved"}});
}

Reply listBookings(Services &s, const Account &caller)
{
    // bookingKeys(), then the older names and the status, as stored.
    static const QList<QByteArray> stored = [] {
        // Built once: the eleven booking keys take positions 0 to 10, followed by guest_name at
        // 11, arrival_date at 12 and status at 13.
        QList<QByteArray> keys;
        for (const QString &key : bookingKeys())
            keys.append(key.toUtf8());
        return keys + QList<QByteArray>{"guest_name", "arrival_date", "status"};
    }();
    const int keyCount = int(bookingKeys().size());
    // These offsets follow the order in which the extra keys are appended above; adding one
    // between them means changing both places.
    const int guestName = keyCount, arrival = keyCount + 1, status = keyCount + 2;
    const int customer = int(bookingKeys().indexOf(QStringLiteral("customer_name")));
    const int bookedFor = int(bookingKeys().indexOf(QStringLiteral("advance_booking_date")));
    QList<DatedRow> found;
    for (const Record &r : s.records.list(caller.id, K::hotelBooking)) {
        const StoredTexts t(r.data, stored);
        JsonRow row;
        row.add(u"id", r.id);
        // The customer name and the booking day are skipped here because they are written below
        // with their older names as a fallback; otherwise they would appear twice in the row.
        for (int k = 0; k < keyCount; ++k)
            if (k != customer && k != bookedFor)
                t.put(row, bookingKeys()[k], k);
        t.putOr(row, u"customer_name", customer, guestName);
        t.putOr(row, u"advance_booking_date", bookedFor, arrival);
        // A booking without a stored status goes out without the key, instead of with a blank one.
        if (t.has(status))
            t.put(row, u"status", status);
        // Bookings are listed with the earliest day first. The time of day plays no part, so those
        // of one day follow their ids.
        found.append({t.textOr(bookedFor, arrival), r.id, row.take()});
    }
    return Reply::jsonList(QStringLiteral("bookings"), inOrder(std::move(found), false));
}

RecordResources::Found ownBooking(Services &s, const ApiRequest &request, const Account &caller)
{
    return RecordResources::ownRecord(s, request, caller, QStringLiteral("booking_id"), K::hotelBooking,
                                      QStringLiteral("Booking not found"));
}

// "This action cannot be undone": no bin offers a booking back, so it goes for good.
Reply deleteBooking(Services &s, const ApiRequest &request, const Account &caller)
{
    return RecordResources::removeForGood(s, caller, ownBooking(s, request, caller),
                                          QStringLiteral("Failed to delete booking"), QStringLiteral("Booking deleted"));
}

Reply updateBookingStatus(Services &s, const ApiRequest &request, const Account &caller)
{
    const auto found = ownBooking(s, request, caller);
    // The refusal about the booking comes before the one about the status, so an unknown booking
    // is answered as such whatever status was sent.
    if (!found.record)
        return found.refusal;
    const QString status = guestParam(request, "status").trimmed().toLower();
    // The list is the only limit: a booking can go from one status to another in either direction,
    // for instance from cancelled back to pending.
    if (!bookingStatuses().contains(status))
        return guestRefused(QStringLiteral("Unknown status"));
    // The whole record is written back, so the change is made on a copy of its data and the other
    // values stay as they were.
    QJsonObject d = found.record->data;
    d.insert("status", status);
    if (!s.records.update(caller.id, found.record->id, d))
        return Reply::failure(500, QStringLiteral("Failed to update status"));
    return Reply::json({{"success", true}, {"message", "Booking status updated"}});
}

}  // namespace

TESSA_ROUTES(registerHotelGuestRoutes)(Router &router, Services &s)
{
    RecordRoutes routes(router, s);
    // Wraps an operation as a handler. `op` is copied into it because the argument is gone once
    // this call returns, while the services are held by reference and have to outlive the routes.
    const auto post = [&](const char *path, auto op, qint64 maxBody = -1, const QString &field = {},
                          const QString &value = {}, bool readsOnly = false) {
        routes.add(RecordRoute::post(QString::fromLatin1(path), field, value),
                   [&s, op](const ApiRequest &request, const Account &caller) { return op(s, request, caller); },
                   maxBody, readsOnly);
    };
    // For calls that change nothing: it passes readsOnly as true and keeps the other defaults. An
    // operation that writes must be added with `post`.
    const auto list = [&](const char *path, auto op) { post(path, op, -1, {}, {}, true); };
    // The small lambda drops the request, which the listing does not need, so that it fits the
    // three arguments `post` calls with.
    list("/institute/get_available_rooms_mobile1",
         [](Services &sv, const ApiRequest &, const Account &c) { return listAvailableRooms(sv, c); });
    // Five documents of at most 5 MB each, and the form around them.
    post("/institute/process_guest_mobile1", checkIn, kMaxDocuments * kMaxDocument + 1024 * 1024);
    list("/institute/get_active_guests_mobile1",
         [](Services &sv, const ApiRequest &, const Account &c) { return activeGuests(sv, c); });
    post("/institute/get_active_guests_mobile1/checkout", checkOut);
    list("/institute/guest_data_mobile1", guestRecords);
    // Shares its address with the register above; a request is meant for deletion when it carries
    // delete_guest with the value 1.
    post("/institute/guest_data_mobile1", deleteGuest, -1, QStringLiteral("delete_guest"), QStringLiteral("1"));
    post("/institute/advancebooking_mobileapi1", addBooking);
    list("/institute/get_advance_bookings1",
         [](Services &sv, const ApiRequest &, const Account &c) { return listBookings(sv, c); });
    post("/institute/delete_advance_booking1", deleteBooking);
    post("/institute/update_advance_booking_status1", updateBookingStatus);
    routes.install();
    // The documents are added to the router directly and not through `routes`, since the last part
    // of the address is a file name and no form field. The caller's account comes along for the
    // ownership check.
    router.addBusinessFolder(HttpMethod::Get, kDocumentRoute,
                             [&s](const ApiRequest &, const Account &caller, const QString &name) {
                                 return serveDocument(s, caller, name);
                             });
}

TESSA_BIN_TABS(addGuestBinTabs)
{
    // Each pair gives a key and the other spelling some records carry, the same pairs guestOut
    // falls back on.
    DeletedData::addTab(BusinessCategories::hotel, 0,
                        DeletedData::tab(RecordKinds::hotelGuest, "list", "guests", "restore", "guest_id",
                                         {{"name", "guest_name"}, {"checkin_date", "check_in_date"}}));
}

// The address and "guests" have to agree with the register route and the key under which
// guestRecords answers.
TESSA_SERVED_KIND(RecordKinds::hotelGuest,
                  {{Business::Hotel}, "/institute/guest_data_mobile1", Form, {}, "guests"});

// Likewise tied to the bookings route and to the "bookings" key in the answer of listBookings.
TESSA_SERVED_KIND(RecordKinds::hotelBooking,
                  {{Business::Hotel}, "/institute/get_advance_bookings1", Form, {}, "bookings"});

}  // namespace tessa::backend
