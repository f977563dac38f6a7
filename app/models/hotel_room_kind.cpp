// Hotel rooms as a record kind: what the room screens are made of.
#include "hotel_room.h"

#include <algorithm>
#include <vector>

namespace HotelRooms {

namespace {

using K = RecordFieldKind;

// The kind's fields are made from this list by plainFields, while the setters in kind() and the
// use() calls of the forms name the same keys by hand, so a key renamed here has to be renamed
// there too.
const QStringList kKeys{"room_number", "floor", "room_type", "beds", "price_per_night", "description", "status"};

QList<RecordChoice> plain(const QStringList &values)
{
    QList<RecordChoice> out;
    for (const QString &v : values)
        out.append({v, v, {}});
    return out;
}

// Works on its own copy of the field and hands it back, so the kind's shared field stays as it was
// while this form's copy demands a value and names the message for a blank one.
RecordField required(RecordField f, const QString &message)
{
    f.required = true;
    f.missing = message;
    return f;
}

const QString kNumberAndType = QStringLiteral("Room Number and Room Type are required fields.");

// Both entry and import come through here. With anyType the room type becomes free text, so a
// spreadsheet row saying "Penthouse", which is not among the offered types, is still accepted;
// without it the field stays a choice.
RecordForm entryForm(const RecordKind &kind, bool anyType)
{
    RecordForm form;
    form.title = QStringLiteral("Add Room Details");
    form.icon = 0xe549; // hotel
    // Blanks are no room number; values go out trimmed.
    form.trimRequired = true;
    form.trimSent = true;
    form.submit = QStringLiteral("Add Room");
    form.busy = QStringLiteral("Adding...");
    form.clear = QStringLiteral("Clear Form");
    form.cleared = QStringLiteral("Form cleared");
    form.twoColumnsFrom = 640;
    form.threeColumnsFrom = 100000;
    form.maxWidth = 900;
    RecordField type = kind.use("room_type", "Room Type", 1, true, "Select Room Type");
    if (anyType)
        type.kind = K::Text;
    form.sections = {{QStringLiteral("Create New Room"),
                      QStringLiteral("Fill in the details below to add a new room to your hotel inventory."),
                      0xe53a, // bed
                      {required(kind.use("room_number", "Room Number", 1, true, "Enter room number (e.g., 101, 202)"),
                                kNumberAndType),
                       kind.use("floor", "Floor", 1, false, "Enter floor number or name (e.g., 1, Ground, Mezzanine)"),
                       required(type, kNumberAndType),
                       kind.use("beds", "Number of Beds", 1, false, "Enter number of beds"),
                       kind.use("price_per_night", "Price Per Night", 1, false, "Enter price per night (₹)"),
                       kind.use("description", "Description", 99, false, "Enter room description (amenities, view, etc.)"),
                       required(kind.use("status", "Room Status", 1, true, "Select Room Status"),
                                QStringLiteral("Room Status is required"))}}};
    return form;
}

// The edit panel: every field checked when "Update Room" is pressed
// (problemOf), a stored status outside the vocabulary shown as it is.
RecordForm editForm(const RecordKind &kind)
{
    RecordForm form;
    form.title = QStringLiteral("Edit Room");
    form.icon = 0xe3c9; // edit
    form.submit = QStringLiteral("Update Room");
    form.busy = QStringLiteral("Updating...");
    form.twoColumnsFrom = 100000;
    form.threeColumnsFrom = 100000;
    form.maxWidth = 500;
    RecordField type = kind.use("room_type", "Room Type", 1, true);
    type.kind = K::Text;
    type.choices.clear();
    form.sections = {{{}, {}, 0,
                      {kind.use("room_number", "Room Number", 1, true), kind.use("floor", "Floor", 1, true), type,
                       kind.use("beds", "Number of Beds", 1, true), kind.use("price_per_night", "Price Per Night (₹)", 1, true),
                       kind.use("description", "Description (optional)"), kind.use("status", "Status", 1, true)}}};
    return form;
}

bool isWhole(const QString &text, int *value = nullptr)
{
    // toInt fails on text that is not a whole number and on one outside the int range: "101" gives
    // 101, while "12a" and "3000000000" fail. The out value is written in both cases, 0 on
    // failure, so callers go by the return value.
    bool ok = false;
    const int n = text.toInt(&ok);
    if (value)
        *value = n;
    return ok;
}

} // namespace

const QStringList &statuses()
{
    static const QStringList words{QStringLiteral("Available"), QStringLiteral("Booked"), QStringLiteral("Uncleaned"),
                                   QStringLiteral("Maintenance")};
    return words;
}

QString canonicalStatus(const QString &status)
{
    // "occupied" is tested before the loop because it is not one of statuses(): " OCCUPIED " comes
    // out as "Booked", "maintenance" as "Maintenance", and "closed" falls through to the empty
    // string.
    const QString s = status.trimmed();
    if (s.compare(QLatin1String("occupied"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Booked");
    for (const QString &word : statuses())
        if (word.compare(s, Qt::CaseInsensitive) == 0)
            return word;
    return {};
}

int rank(const QString &status)
{
    const QString s = status.toLower();
    if (s == QLatin1String("uncleaned"))
        return 1;
    if (s == QLatin1String("booked") || s == QLatin1String("occupied"))
        return 2;
    if (s == QLatin1String("available"))
        return 3;
    if (s == QLatin1String("maintenance"))
        return 4;
    return 5;
}

QString label(const QString &status)
{
    return status.toLower() == QLatin1String("occupied") ? QStringLiteral("Booked") : status;
}

int numberOf(const QJsonValue &roomNumber)
{
    // A JSON number counts when it survives the trip through int: 101 is taken as it is. For 101.5
    // toInt gives 0, the comparison fails, and toString on a number gives empty text, which
    // isWhole refuses, so the result is 0. A room number stored as the text "101" takes the second
    // way and gives 101.
    if (roomNumber.isDouble() && roomNumber.toDouble() == double(roomNumber.toInt()))
        return roomNumber.toInt();
    int n = 0;
    return isWhole(roomNumber.toString(), &n) ? n : 0;
}

RecordList sorted(const RecordList &rooms)
{
    // Each room's rank and number read once, from its text; the rooms' texts
    // then copied in their order (a hotel's whole list is not parsed).
    struct Key
    {
        int rank;
        int number;
        qsizetype at;
    };
    std::vector<Key> keys;
    keys.reserve(size_t(rooms.size()));
    for (qsizetype i = 0; i < rooms.size(); ++i)
        keys.push_back({rank(rooms.field(i, u"status").toString()), numberOf(rooms.field(i, u"room_number")), i});
    // Equal rank and number leave the input order as it was. Uncleaned 205, available 101 and
    // occupied 102 have the ranks 1, 3 and 2 and so come out as 205, 102, 101. A room whose number
    // cannot be read has number 0 and stands ahead of the positive numbers of its rank.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key &a, const Key &b) { return a.rank != b.rank ? a.rank < b.rank : a.number < b.number; });
    RecordList out;
    out.reserve(rooms.size());
    for (const Key &k : keys)
        out.appendText(rooms.text(k.at));
    out.addSkipped(rooms.skipped());
    return out;
}

QString problemOf(const Edit &e)
{
    const auto blank = [](const QString &t) { return t.trimmed().isEmpty(); };
    // The five blank checks run first, so an empty form speaks of the room number, then type,
    // beds, price and status. Contents are judged after that, with a blank floor reported after a
    // number that is not whole. The description is not checked.
    if (blank(e.number))
        return QStringLiteral("Room number is required");
    if (blank(e.type))
        return QStringLiteral("Room type is required");
    if (blank(e.beds))
        return QStringLiteral("Number of beds is required");
    if (blank(e.price))
        return QStringLiteral("Price per night is required");
    if (blank(e.status))
        return QStringLiteral("Status is required");
    if (!isWhole(e.number.trimmed()))
        return QStringLiteral("Room number must be a valid number");
    if (blank(e.floor))
        return QStringLiteral("Floor is required");
    int beds = 0;
    if (!isWhole(e.beds.trimmed(), &beds) || beds < 1)
        return QStringLiteral("Number of beds must be a valid positive number");
    bool ok = false;
    const double price = e.price.trimmed().toDouble(&ok);
    if (!ok || !(price > 0) || price > 1e9)
        return QStringLiteral("Price per night must be a valid positive number");
    return {};
}

const RecordKind &kind()
{
    // Built on the first call and shared from then on, so the reference handed out stays valid for
    // the rest of the run.
    static const RecordKind k = [] {
        RecordKind kind;
        kind.noun = QStringLiteral("room");
        kind.keys = kKeys;
        kind.fields = RecordKinds::plainFields(kKeys);
        const RecordKinds::FieldSetter set{kind.fields};
        set("room_type", K::Choice)
            .offering(plain({"Standard", "Deluxe", "Suite", "Executive", "Presidential", "Family Room", "Single Room",
                             "Double Room"}));
        RecordField &beds = set("beds", K::Number);
        // The same minimum and the same message as the beds check in problemOf, which guards the
        // edit panel; a change to one calls for the other.
        beds.wholeFrom = 1;
        beds.invalid = QStringLiteral("Number of beds must be a valid positive number");
        set("price_per_night", K::Money);
        set("description", K::MultiLine);
        set("status", K::Choice).offering(plain(statuses()));
        kind.titleKey = QStringLiteral("room_number");
        kind.search = RecordKind::Search::None;

        // The rooms as their page lists them: where a save that got no answer is looked for.
        kind.list.shape = CallShape::get(QStringLiteral("/institute/hotel_room_data_mobile1"), 15000);
        kind.list.sends = {RecordSend::userEmail()};
        kind.list.answerKey = QStringLiteral("data.rooms");
        kind.create.shape = CallShape::post(QStringLiteral("/institute/process_room_mobile1"), 30000);
        kind.create.sends = {RecordSend::userEmail(), RecordSend::userId(), RecordSend::values()};
        kind.create.renamed = {{"room_number", "roomNumber"},     {"room_type", "roomType"},
                               {"price_per_night", "pricePerNight"}, {"description", "roomDescription"},
                               {"status", "roomStatus"}};
        FailureTexts t;
        t.sessionExpired = QStringLiteral("Session expired. Please login again.");
        t.rateLimited = QStringLiteral("Too many requests. Please wait 30 seconds and try again.");
        t.rateLimitedFromAnswer = false;
        t.refusedPrefix = QStringLiteral("Error adding room: ");
        t.messageKeys = {QStringLiteral("error")};
        t.statusPrefix = QStringLiteral("HTTP Error: ");
        t.sayErrorsAs(QStringLiteral("Error: "));
        t.forbiddenMeansSessionLoss = false;
        kind.create.texts = t;
        kind.create.success = QStringLiteral("Room added successfully!");

        // The forms come last because entryForm and editForm draw their fields from the kind as it
        // stands at this point: kinds, choices and the beds rule have to be set before.
        kind.forms.insert(QStringLiteral("create"), entryForm(kind, false));
        kind.forms.insert(QStringLiteral("import"), entryForm(kind, true));
        kind.forms.insert(QStringLiteral("edit"), editForm(kind));
        return kind;
    }();
    return k;
}

} // namespace HotelRooms
