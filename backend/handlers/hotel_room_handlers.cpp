// The hotel's rooms: entry (one form POST per room, from the form or a
// spreadsheet row), the list by GET and its update and soft delete by JSON
// POST on the same path. Every call reaches only the caller's own rooms.

#include "handlers/record_resource.h"
#include "handlers/served_kinds.h"
#include "handlers/services.h"
#include "http/router.h"
#include "store/account_store.h"
#include "store/record_kinds.h"
#include "store/record_store.h"
#include "store/business_categories.h"
#include "handlers/deleted_data.h"

#include <QJsonArray>

#include <cmath>

namespace tessa::backend {

namespace {

namespace K = RecordKinds;

// Each request is routed to one handler, which reads trimmed parameters, checks them, and reads or
// writes hotelRoom records under the caller's account id. Creation and update share the status,
// value and duplicate-number checks, while update and delete first look the record up by room_id.
// Beds and price are stored as the text that was sent, and the list turns numeric text into JSON
// numbers on the way out. The routes at the end tie the handlers to their paths, with an
// `operation` value choosing between update and delete.
const QString kListPath = QStringLiteral("/institute/hotel_room_data_mobile1");

// The one room-status vocabulary (stored in this spelling).
const QStringList &statuses()
{
    // Built once, on the first call, so handing out a reference is fine. The refusal messages list
    // the words in this order.
    static const QStringList words{QStringLiteral("Available"), QStringLiteral("Booked"), QStringLiteral("Uncleaned"),
                                   QStringLiteral("Maintenance")};
    return words;
}

// Maps any casing to the stored spelling: " booked " gives "Booked", while "Busy" gives an empty
// string, which callers must treat as refused.
QString canonicalStatus(const QString &text)
{
    for (const QString &word : statuses())
        if (word.compare(text.trimmed(), Qt::CaseInsensitive) == 0)
            return word;
    return {};
}

// A missing parameter and a blank one both come back empty, so callers cannot tell them apart.
QString roomParam(const ApiRequest &request, const char *name)
{
    return request.param(QString::fromLatin1(name)).value_or(QString()).trimmed();
}

// Goes out through Reply::json, not Reply::failure, so a client has to read `success` to notice
// the refusal.
Reply roomRefused(const QString &message)
{
    return Reply::json({{"success", false}, {"error", message}});
}

// The stored number may be text or a JSON number. Going through QVariant makes both comparable,
// where QJsonValue::toString() alone would give an empty string for a number. `number` must
// already be trimmed; "12a" matches "12A".
bool sameNumber(const QJsonObject &data, const QString &number)
{
    return data.value("room_number").toVariant().toString().trimmed().compare(number, Qt::CaseInsensitive) == 0;
}

// `except` is the id of the room being edited. The default 0 suits creation, and relies on no
// record having id 0.
bool numberTaken(const Services &s, const Account &caller, const QString &number, qint64 except = 0)
{
    for (const Record &r : s.records.list(caller.id, K::hotelRoom))
        if (r.id != except && sameNumber(r.data, number))
            return true;
    return false;
}

// Beds a whole number of at least 1, a price above 0 (when given).
QString valuesProblem(const QString &beds, const QString &price, bool required)
{
    // The conversions below overwrite `ok`. An empty required value fails to convert, so it gets
    // the same message as a bad one: "", "0" and "2.5" are all refused as beds.
    bool ok = false;
    if (!beds.isEmpty() || required) {
        const int n = beds.toInt(&ok);
        if (!ok || n < 1)
            return QStringLiteral("Number of beds must be a valid positive number");
    }
    if (!price.isEmpty() || required) {
        const double p = price.toDouble(&ok);
        if (!ok || !std::isfinite(p) || p <= 0 || p > 1e9)
            return QStringLiteral("Price per night must be a valid positive number");
    }
    return {};
}

// The first failed check decides the answer, and nothing is stored until all have passed. Floor
// and description may be empty here.
Reply createRoom(Services &s, const ApiRequest &request, const Account &caller)
{
    // Creation uses names such as roomNumber, while updateRoom reads room_number; the two sets are
    // not interchangeable.
    const QString number = roomParam(request, "roomNumber");
    const QString type = roomParam(request, "roomType");
    if (number.isEmpty() || type.isEmpty())
        return roomRefused(QStringLiteral("Room Number and Room Type are required fields."));
    const QString status = canonicalStatus(roomParam(request, "roomStatus"));
    if (status.isEmpty())
        return roomRefused(QStringLiteral("Room Status must be one of: ") + statuses().join(QStringLiteral(", ")));
    const QString beds = roomParam(request, "beds"), price = roomParam(request, "pricePerNight");
    if (const QString problem = valuesProblem(beds, price, false); !problem.isEmpty())
        return roomRefused(problem);
    if (numberTaken(s, caller, number))
        return roomRefused(QStringLiteral("Room %1 already exists").arg(number));
    // These keys are the stored form that sameNumber, roomOf and updateRoom read back, so a rename
    // has to reach all of them.
    const QJsonObject data{{"room_number", number}, {"floor", roomParam(request, "floor")}, {"room_type", type},
                           {"beds", beds}, {"price_per_night", price},
                           {"description", roomParam(request, "roomDescription")}, {"status", status}};
    const std::optional<qint64> id = s.records.insert(caller.id, K::hotelRoom, data);
    if (!id)
        return Reply::failure(500, QStringLiteral("Failed to add room"));
    return Reply::json({{"success", true}, {"room_id", *id}, {"message", "Room added successfully"}});
}

// Works on a copy of the data, so the stored texts stay as they are. The record's id replaces any
// "id" key in that data.
QJsonObject roomOf(const Record &r)
{
    QJsonObject o = r.data;
    o.insert("id", r.id);
    // Numbers go out as numbers when they are ones, as the list's readers expect.
    bool ok = false;
    // The conversion runs before `ok` is tested. "101" goes out as 101, "12A" stays text, and a
    // value already stored as a number reads as empty text here and is left alone.
    if (const int n = o.value("room_number").toString().toInt(&ok); ok)
        o.insert("room_number", n);
    if (const int n = o.value("beds").toString().toInt(&ok); ok)
        o.insert("beds", n);
    if (const double p = o.value("price_per_night").toString().toDouble(&ok); ok)
        o.insert("price_per_night", p);
    return o;
}

// A hotel without rooms gets an empty array, still under data.rooms.
Reply listRooms(Services &s, const Account &caller)
{
    QJsonArray rooms;
    for (const Record &r : s.records.list(caller.id, K::hotelRoom))
        rooms.append(roomOf(r));
    return Reply::json({{"success", true}, {"data", QJsonObject{{"rooms", rooms}}}});
}

// Replaces all the form's fields at once: a description left out is stored as empty, and beds or
// price left out is refused.
Reply updateRoom(Services &s, const ApiRequest &request, const Account &caller)
{
    const auto found = RecordResources::ownRecord(s, request, caller, QStringLiteral("room_id"), K::hotelRoom,
                                                  QStringLiteral("Room not found"));
    // The lookup yields either a record or a ready refusal, so this test must precede any use of
    // found.record.
    if (!found.record)
        return found.refusal;
    const QString number = roomParam(request, "room_number");
    const QString type = roomParam(request, "room_type");
    const QString floor = roomParam(request, "floor");
    const QString sentStatus = roomParam(request, "status");
    // Floor is required here though creation accepts it empty, so a room created without one needs
    // it at its first edit.
    if (number.isEmpty() || type.isEmpty() || floor.isEmpty() || sentStatus.isEmpty())
        return roomRefused(QStringLiteral("Room number, floor, room type and status are required"));
    if (const QString problem = valuesProblem(roomParam(request, "beds"), roomParam(request, "price_per_night"), true);
        !problem.isEmpty())
        return roomRefused(problem);
    // A status outside the vocabulary is only kept as it was stored.
    const QString stored = found.record->data.value("status").toString();
    // With "Under Repair" stored, sending exactly that keeps it, but "under repair" is refused,
    // since the fallback comparison is case-sensitive.
    QString status = canonicalStatus(sentStatus);
    if (status.isEmpty() && sentStatus == stored.trimmed())
        status = stored;
    if (status.isEmpty())
        return roomRefused(QStringLiteral("Room Status must be one of: ") + statuses().join(QStringLiteral(", ")));
    // Leaving out the room's own id lets it be saved with its number unchanged.
    if (numberTaken(s, caller, number, found.record->id))
        return roomRefused(QStringLiteral("Room %1 already exists").arg(number));
    // Starting from the stored data keeps keys this form does not send.
    QJsonObject data = found.record->data;
    data.insert("room_number", number);
    data.insert("floor", floor);
    data.insert("room_type", type);
    data.insert("beds", roomParam(request, "beds"));
    data.insert("price_per_night", roomParam(request, "price_per_night"));
    data.insert("description", roomParam(request, "description"));
    data.insert("status", status);
    // The price lives under price_per_night; a leftover "price" key would give the record a
    // second, stale one.
    data.remove("price");
    if (!s.records.update(caller.id, found.record->id, data))
        return Reply::failure(500, QStringLiteral("Failed to update room"));
    return Reply::json({{"success", true}, {"message", "Room updated successfully!"}});
}

// The lookup result is passed on whole, refusal included, so there is no separate check here.
Reply deleteRoom(Services &s, const ApiRequest &request, const Account &caller)
{
    RecordResources::Deleted answer;
    answer.note = QStringLiteral("Room deleted successfully.");
    return RecordResources::softDelete(s, caller,
                                       RecordResources::ownRecord(s, request, caller, QStringLiteral("room_id"),
                                                                  K::hotelRoom, QStringLiteral("Room not found")),
                                       QStringLiteral("Failed to delete room"), answer);
}

}  // namespace

TESSA_ROUTES(registerHotelRoomRoutes)(Router &router, Services &s)
{
    RecordRoutes routes(router, s);
    // `op` is copied into the stored handler, but `s` is held by reference and must outlive the
    // routes.
    const auto on = [&](RecordRoute route, auto op) {
        routes.add(route, [&s, op](const ApiRequest &request, const Account &caller) { return op(s, request, caller); });
    };
    on(RecordRoute::post(QStringLiteral("/institute/process_room_mobile1")), createRoom);
    // listRooms needs no request, so this lambda adapts it to the common handler shape.
    on(RecordRoute{HttpMethod::Get, kListPath, {}, {}},
       [](Services &sv, const ApiRequest &, const Account &c) { return listRooms(sv, c); });
    on(RecordRoute::post(kListPath, QStringLiteral("operation"), QStringLiteral("update_room")), updateRoom);
    on(RecordRoute::post(kListPath, QStringLiteral("operation"), QStringLiteral("delete_room")), deleteRoom);
    // Called after every add, once both operations on the shared path are registered.
    routes.install();
}

// The bin's tab covers the same record kind that deleteRoom soft-deletes.
TESSA_BIN_TABS(addRoomBinTabs)
{
    DeletedData::addTab(BusinessCategories::hotel, 30,
                        DeletedData::tab(RecordKinds::hotelRoom, "list_rooms", "rooms", "restore_room", "room_id"));
}

// The path repeats kListPath, and "data.rooms" is where listRooms puts its array; change them
// together.
TESSA_SERVED_KIND(RecordKinds::hotelRoom,
                  {{Business::Hotel}, "/institute/hotel_room_data_mobile1", Query, {}, "data.rooms"});

}  // namespace tessa::backend
