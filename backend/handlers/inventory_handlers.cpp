// The inventory calls of the four kinds of business. Each kind names the
// same item differently on the wire (`product_name`, `item_name`,
// `itemName` ...); the stand-in keeps one record of kind `inventory_item`
// with one set of keys and maps each kind's names onto them, both ways.
// Stock is a whole number of at least 0 (see inventory_stock.h); a new item
// holds at least one (the hotel's and the institute's may hold none). Pictures are checked by their content and stored as
// protected files under `/institute/inventory_images/`; the gym's and the
// institute's lists carry them as base64 text, as their screens expect.

#include "handlers/inventory_pictures.h"
#include "handlers/inventory_stock.h"
#include "handlers/record_resource.h"
#include "handlers/served_kinds.h"
#include "handlers/services.h"
#include "handlers/uploaded_files.h"
#include "http/reply.h"
#include "http/router.h"
#include "store/record_kinds.h"
#include "store/record_shapes.h"
#include "store/record_store.h"
#include "store/business_categories.h"
#include "handlers/deleted_data.h"

#include <QDate>
#include <QDateTime>
#include <QTimeZone>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QJsonDocument>

#include <algorithm>
#include <cmath>

namespace tessa::backend {

namespace {

namespace K = RecordKinds;

// These paths are constants because the code builds on them further down: the library's serves the
// list as it stands and single items below it, and the hotel's is shared by three calls.
const QString kLibraryItems = QStringLiteral("/institute/get_library_inventory");
const QString kHotelItems = QStringLiteral("/institute/inventory_mobile1");
const QString kInstituteItems = QStringLiteral("/institute/view_institute_inventory");
constexpr int kItemBulkRows = 10;
// The upper bound for a quantity in wholeCount. A count above it is refused, not cut down to it.
constexpr int kItemMaxQuantity = 1000000;

// The stored keys and the names one kind sends them under.
using ItemNames = QList<QPair<QString, QString>>; // stored key, sent name

// The pairs are read in both directions. itemOf looks up the sent name and writes the stored key,
// while ItemRows reads the stored key and writes the sent name, so a form's `price` of 99.5 is
// stored as `unit_price` and listed as `price` again. A key missing here can be neither set nor
// shown by the gym's calls.
const ItemNames &gymNames()
{
    static const ItemNames names{{"item_name", "product_name"}, {"category", "product_category"},
                             {"quantity", "quantity"},      {"unit_price", "price"},
                             {"supplier", "supplier"},      {"purchase_date", "purchase_date"},
                             {"description", "description"}};
    return names;
}

const ItemNames &instituteNames()
{
    static const ItemNames names{{"item_name", "item_name"},   {"category", "category"},
                             {"quantity", "quantity"},     {"unit_price", "unit_price"},
                             {"supplier", "supplier"},     {"location", "location"},
                             {"description", "description"}, {"purchase_date", "purchase_date"}};
    return names;
}

// The library's create sends `condition`, its update `item_condition`.
ItemNames libraryNames(bool updating)
{
    // Returned by value because the list depends on the flag. The lists and the single item use
    // the updating form, so a condition sent as `condition` on create comes back as
    // `item_condition`.
    return {{"item_name", "item_name"},
            {"category", "category"},
            {"quantity", "quantity"},
            {"location", "location"},
            {"condition", updating ? "item_condition" : "condition"},
            {"purchase_date", "purchase_date"},
            {"unit_price", "purchase_cost"},
            {"supplier", "supplier"},
            {"description", "description"},
            {"notes", "notes"}};
}

const ItemNames &hotelNames()
{
    // These names serve the hotel's add and update only; hotelList sends the stored names. The
    // hotel sends no price, supplier or date, so a new item gets the defaults for them and an
    // update keeps what is stored.
    static const ItemNames names{{"item_name", "itemName"}, {"category", "itemCategory"},     {"quantity", "itemQuantity"},
                             {"unit", "itemUnit"},      {"location", "itemLocation"}, {"description", "itemDescription"}};
    return names;
}

RecordFilePart itemPicture(const QString &part, qint64 maxBytes, const QString &tooLarge)
{
    // The stored value is a path with the folder in it, such as `inventory_images/` and a file
    // name. storedPrefix therefore has to agree with both the folder and the end of the route, or
    // a stored path would no longer lead to its file.
    RecordFilePart file;
    file.key = QStringLiteral("image_path");
    file.part = part;
    file.folder = QStringLiteral("inventory_images");
    file.route = QStringLiteral("/institute/inventory_images/");
    file.types = {QStringLiteral("jpg"), QStringLiteral("png"), QStringLiteral("gif"), QStringLiteral("webp")};
    file.maxBytes = maxBytes;
    file.tooLarge = tooLarge;
    file.wrongType = QStringLiteral("Only JPG, PNG, GIF or WebP pictures are accepted");
    file.notStored = QStringLiteral("Failed to store the picture");
    file.storedPrefix = QStringLiteral("inventory_images/");
    return file;
}

constexpr qint64 kItemMiB = 1024 * 1024;
// Any stored file of an item: a picture, or the institute's PDF.
const RecordFilePart kAnyPicture = [] {
    // Used for serving stored files, not for taking uploads. The list of types is replaced because
    // the default one has no PDF, which an institute's item may have.
    RecordFilePart file = itemPicture({}, 10 * kItemMiB, QStringLiteral("File too large. Maximum size is 10MB."));
    file.types = InventoryPictures::storedTypes();
    return file;
}();

Reply itemRefused(const QString &message, int status = 400)
{
    return Reply::json({{"success", false}, {"error", message}}, status);
}

using ItemSent = std::function<std::optional<QString>(const QString &name)>;

ItemSent itemSentBy(const ApiRequest &request)
{
    // The request is held by reference, so the returned function may be used only while the
    // request lives. itemSentIn copies its JSON object instead.
    return [&request](const QString &name) { return request.param(name); };
}

ItemSent itemSentIn(const QJsonObject &row)
{
    return [row](const QString &name) -> std::optional<QString> {
        const QJsonValue v = row.value(name);
        if (v.isString())
            return v.toString();
        // Numbers go back to text so that form fields and JSON values pass the same checks. 12
        // becomes "12" and is a valid quantity, 2.5 becomes "2.5" and is refused as one. Fifteen
        // significant digits keep a number such as 1000000 free of an exponent, which the digit
        // check would refuse.
        if (v.isDouble())
            return QString::number(v.toDouble(), 'g', 15);
        // Null, booleans, arrays, objects and missing keys count as not sent, so an update leaves
        // the stored value alone.
        return std::nullopt;
    };
}

// A whole number of at least `least`, written with digits only.
std::optional<int> wholeCount(const QString &text, int least)
{
    const QString t = text.trimmed();
    // Nine digits at most keep the conversion below within an int: 999999999 fits, while a longer
    // number could overflow. Leading zeros count towards the nine.
    if (t.isEmpty() || t.size() > 9)
        return std::nullopt;
    // A sign, a decimal point or an inner space ends here, so "-1", "+5" and "2.0" are all
    // refused.
    for (const QChar c : t)
        if (!c.isDigit())
            return std::nullopt;
    const int n = t.toInt();
    if (n < least || n > kItemMaxQuantity)
        return std::nullopt;
    return n;
}

// A price in rupees, 0 for none; never negative.
std::optional<double> itemPriceOf(const QString &text)
{
    const QString t = text.trimmed();
    // An empty price is a valid answer and means 0, so sending an empty field on an update resets
    // the stored price. Not sending the field keeps it.
    if (t.isEmpty())
        return 0.0;
    bool ok = false;
    const double n = t.toDouble(&ok);
    // The finite check is needed because the conversion also accepts "inf" and "nan", and a
    // comparison with nan is false, so the range tests alone would let it through.
    if (!ok || !std::isfinite(n) || n < 0 || n > 1e9)
        return std::nullopt;
    // Rounded to two decimals: 12.346 becomes 1234.6, then 1235, then 12.35.
    return std::round(n * 100.0) / 100.0;
}

// The item's values from what a call sent under its names, over `base`
// (the stored item when updating). A key not sent keeps its value.
std::variant<QJsonObject, QString> itemOf(const ItemSent &sent, const ItemNames &names, int least, QJsonObject base)
{
    // `base` is a copy, so a refusal halfway through leaves the caller's record as it was. The
    // first bad value ends the loop and its message becomes the whole answer.
    for (const auto &[key, name] : names) {
        const std::optional<QString> value = sent(name);
        if (!value)
            continue;
        if (key == QLatin1String("quantity")) {
            // A quantity sent empty is refused, unlike an empty price or date. New items pass a
            // `least` of 0 or 1 depending on the kind of business, updates pass 0.
            const std::optional<int> n = wholeCount(*value, least);
            if (!n)
                return QStringLiteral("Quantity must be a whole number of at least %1").arg(least);
            base.insert(key, *n);
        } else if (key == QLatin1String("unit_price")) {
            const std::optional<double> price = itemPriceOf(*value);
            if (!price)
                return QStringLiteral("Price must be a number of at least 0");
            base.insert(key, *price);
        } else if (key == QLatin1String("purchase_date")) {
            const QString day = value->trimmed();
            // An empty day clears the date. Anything else must be a real calendar day, so
            // 2024-02-30 is refused although it has the right form.
            if (!day.isEmpty() && !QDate::fromString(day, Qt::ISODate).isValid())
                return QStringLiteral("Purchase date must be in YYYY-MM-DD format");
            base.insert(key, day);
        } else {
            // Trimming comes before the name check below, so a name made only of spaces ends up
            // empty and is refused.
            base.insert(key, value->trimmed());
        }
    }
    // Checked on the merged values and not on what was sent: an update that leaves the name out
    // passes on the stored name, while one that sends it empty is refused.
    if (base.value("item_name").toString().isEmpty())
        return QStringLiteral("Item name is required");
    // Every key of the shape is stored, whichever kind's call made the item.
    for (const ShapeKey &k : RecordShapes::inventoryItem().keys)
        if (!base.contains(k.name))
            base.insert(k.name, k.type == KeyType::Whole    ? QJsonValue(1)
                                : k.type == KeyType::Amount ? QJsonValue(0.0)
                                                            : QJsonValue(QString()));
    // By now a whole-number key that was neither sent nor in `base` holds 1, an amount 0.0 and any
    // other key empty text. An add that leaves the quantity out thus stores 1, even where 0 is
    // allowed.
    return base;
}

void dropPicture(const Services &s, const QJsonObject &data)
{
    // The path is worked out from the item's own `image_path`. An item without a picture gives an
    // empty path and nothing is removed.
    const QString path = InventoryPictures::storedPath(s, data.value("image_path").toString());
    if (!path.isEmpty())
        QFile::remove(path);
}

// A picture sent as base64 text: checked like an uploaded one.
std::variant<QString, Reply> storeItemBase64(const Services &s, const QString &text, const RecordFilePart &file)
{
    // A cheap estimate from the text's length, made before any decoding, so that an oversized
    // picture costs no memory for its bytes. Four characters carry three bytes, and the extra 3
    // leaves room for padding: a full 2 MiB file is 2796204 characters, estimated at 2097153
    // bytes, and passes.
    if ((text.size() / 4) * 3 > file.maxBytes + 3)
        return itemRefused(file.tooLarge, 413);
    // Decoding stops at the first character outside the alphabet. Text with a `data:` prefix is
    // therefore refused, and clients must send the bare base64.
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return itemRefused(QStringLiteral("The picture is not valid base64"));
    // The exact limit. The estimate above lets a few bytes too many through, and this stops them.
    if (decoded.decoded.size() > file.maxBytes)
        return itemRefused(file.tooLarge, 413);
    // The type comes from the bytes, and the file's extension below from the format found, so
    // nothing the client says about the type is used.
    const auto image = UploadedFiles::acceptedDocument(decoded.decoded, file.types);
    if (!image)
        return itemRefused(file.wrongType);
    const QString name = UploadedFiles::store(s, s.uploadsDir + QLatin1Char('/') + file.folder, image->bytes,
                                              QLatin1String(image->format.extension));
    if (name.isEmpty())
        return itemRefused(file.notStored, 500);
    // The result is the complete value for `image_path`, prefix included, so callers store it as
    // it is.
    return file.storedPrefix + name;
}

// A stored picture as base64 text, with its type and size ("" without one).
InventoryPictures::Inline inlinePicture(const Services &s, const RecordData &data)
{
    // The limit is the largest any of the four kinds accepts on upload, the library's 10 MiB.
    return InventoryPictures::of(s, data, 10 * kItemMiB);
}

QList<Record> itemsOf(const Services &s, const Account &caller)
{
    QList<Record> items = s.records.list(caller.id, K::inventoryItem);
    // Newest first.
    sortRecords(items, [](const Record &a, const Record &b) { return a.id > b.id; });
    return items;
}

// Named in one of `names` (another account's id, another kind: 404).
RecordResources::Found ownItem(const Services &s, const Account &caller, const std::optional<qint64> &id)
{
    // A missing id is a 400, an id that leads to no item of the caller a 404. Callers test
    // `record` first and return `refusal` only when it is empty.
    if (!id)
        return {std::nullopt, itemRefused(QStringLiteral("Item id is required"))};
    std::optional<Record> record = s.records.get(caller.id, *id);
    // The kind is checked because the lookup goes by account and id alone. Without it, the id of
    // another kind of record would let an inventory call overwrite or delete that record.
    if (!record || record->kind != K::inventoryItem)
        return {std::nullopt, itemRefused(QStringLiteral("Item not found"), 404)};
    return {std::move(record), Reply()};
}

// Adds one item from a request: its values, then its picture part. A new
// item holds at least `least` of itself.
Reply addItem(Services &s, const ApiRequest &request, const Account &caller, const ItemNames &names,
              const RecordFilePart &file, int least = 1, const QJsonObject &answer = {{"success", true}})
{
    // The values are checked before the picture is stored, so an item refused for its values
    // leaves no file behind.
    auto item = itemOf(itemSentBy(request), names, least, {});
    if (auto *problem = std::get_if<QString>(&item))
        return itemRefused(*problem);
    QJsonObject data = std::get<QJsonObject>(item);
    auto stored = RecordResources::storeFile(s, file, request);
    if (auto *refusal = std::get_if<Reply>(&stored))
        return *refusal;
    // An empty name means that no picture was sent. `image_path` then keeps the empty default that
    // itemOf gave it.
    if (const QString name = std::get<QString>(stored); !name.isEmpty())
        data.insert("image_path", file.storedPrefix + name);
    const std::optional<qint64> id = s.records.insert(caller.id, K::inventoryItem, data);
    if (!id) {
        // No record names the file now, so it has to go; otherwise it would stay on the disk with
        // nothing pointing to it.
        dropPicture(s, data);
        return itemRefused(QStringLiteral("Failed to add item"), 500);
    }
    // `id` and `message` are put in last and replace keys of the same name in `answer`.
    QJsonObject out = answer;
    out.insert("id", *id);
    out.insert("message", QStringLiteral("Item added to inventory"));
    return Reply::json(out);
}

// Replaces an item's values; a new picture replaces the old one, and
// `removePicture` drops it.
Reply updateItem(Services &s, const Account &caller, const Record &record, const ItemSent &sent, const ItemNames &names,
                 const std::variant<QString, Reply> &newPicture, bool removePicture)
{
    // The new picture is already on the disk when this is called. The variant holds its path,
    // empty text when none was sent, or the refusal to pass on.
    if (auto *refusal = std::get_if<Reply>(&newPicture))
        return *refusal;
    // The stored data is the base, so keys the call does not send keep their values, as do those
    // its kind has no name for. The least quantity is 0 here because existing stock may run out.
    auto item = itemOf(sent, names, 0, record.data);
    const QString picturePath = std::get<QString>(newPicture);
    if (auto *problem = std::get_if<QString>(&item)) {
        // The values were refused, so the file just stored is removed again. The item's old
        // picture has not been touched yet.
        if (!picturePath.isEmpty())
            dropPicture(s, {{"image_path", picturePath}});
        return itemRefused(*problem);
    }
    QJsonObject data = std::get<QJsonObject>(item);
    // A new picture wins over `removePicture`: with both, the old file goes and the new path is
    // stored. With `removePicture` alone the path is empty, which clears `image_path`. With
    // neither, the stored path stays.
    if (!picturePath.isEmpty() || removePicture) {
        dropPicture(s, record.data);
        data.insert("image_path", picturePath);
    }
    if (!s.records.update(caller.id, record.id, data))
        return itemRefused(QStringLiteral("Failed to update item"), 500);
    return Reply::json({{"success", true}, {"message", QStringLiteral("Item updated successfully")}});
}

std::variant<QString, Reply> partPicture(const Services &s, const ApiRequest &request, const RecordFilePart &file)
{
    auto stored = RecordResources::storeFile(s, file, request);
    // Only a stored file gets the prefix. Empty text must stay empty, since updateItem takes any
    // other text for a new picture and would drop the old one.
    if (auto *name = std::get_if<QString>(&stored); name && !name->isEmpty())
        return file.storedPrefix + *name;
    return stored;
}

// The day an item deleted now goes for good, as the client labels it: in
// India's time (UTC+5:30 all year), whatever the server's own zone.
QString itemPurgeDay(const Services &s)
{
    // 19800 is the offset in seconds, 5.5 times 3600. An item whose window ends at 20:00 UTC on 1
    // March is labelled 01:30 on 2 March.
    return QDateTime::fromMSecsSinceEpoch(s.clock() + RecordStore::kRestoreWindowMs, QTimeZone(19800))
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

bool binItem(Services &s, const Account &caller, const Record &record)
{
    // The picture file is left in place here, so an item brought back from the bin can still name
    // it.
    return s.records.softDelete(caller.id, record.id);
}

// The item to the bin: its name, the day it goes for good and the window to
// restore it in.
Reply binned(Services &s, const Account &caller, const Record &record, const QString &message)
{
    if (!binItem(s, caller, record))
        return itemRefused(QStringLiteral("Failed to delete item"), 500);
    // The day comes from RecordStore::kRestoreWindowMs while the 30 is written out here, so a
    // change to the window has to be made in both places.
    return Reply::json({{"success", true},
                        {"message", message},
                        {"data", QJsonObject{{"item_name", record.data.value("item_name").toString()},
                                             {"permanent_delete_date", itemPurgeDay(s)},
                                             {"restore_window_days", 30}}}});
}

// Items as the lists give them: the id, each stored key under the calls'
// name (one the item lacks left out), read from the stored text in one
// pass. Made once for a list.
class ItemRows {
public:
    explicit ItemRows(const ItemNames &names)
        : m_names(names)
    {
        // The keys are turned to UTF-8 once for the whole list. They stay in the order of
        // `m_names`, and `of` relies on that to pair each text with its name by position.
        for (const auto &[key, name] : names)
            m_keys.append(key.toUtf8());
    }
    // The row is returned still open: the lists add their picture fields to it before they take
    // its text.
    JsonRow of(const Record &record) const
    {
        JsonRow row;
        row.add(u"id", record.id);
        const QList<QByteArray> texts = record.data.valueTexts(m_keys);
        for (qsizetype i = 0; i < m_names.size(); ++i)
            row.addStored(m_names[i].second, texts[i]);
        return row;
    }

private:
    // A copy, because some lists pass names built on the spot that end with the constructor call.
    ItemNames m_names;
    QList<QByteArray> m_keys;
};



// ---- gym ----

const RecordFilePart kGymPicture = itemPicture(QStringLiteral("product_image"), 5 * kItemMiB,
                                           QStringLiteral("Image too large. Maximum 5MB allowed"));

Reply gymList(Services &s, const Account &caller)
{
    const ItemRows rows(gymNames());
    ListAnswer out(u"inventory_items");
    // Each row carries its whole picture as base64, so this answer grows with the pictures and not
    // only with the number of items.
    for (const Record &r : itemsOf(s, caller))
        rows.of(r).add(u"product_image", inlinePicture(s, r.data).base64).takeInto(out.next());
    return out.finish({{"user_email", caller.email}});
}

Reply gymEdit(Services &s, const ApiRequest &request, const Account &caller)
{
    const auto found = ownItem(s, caller, RecordResources::idParam(request, QStringLiteral("item_id")));
    if (!found.record)
        return found.refusal;
    // The empty path and false mean that this call neither replaces nor removes the picture. The
    // gym sets one only when it adds the item.
    return updateItem(s, caller, *found.record, itemSentBy(request), gymNames(), QString(), false);
}

Reply gymDelete(Services &s, const ApiRequest &request, const Account &caller)
{
    const auto found = ownItem(s, caller, RecordResources::idParam(request, QStringLiteral("item_id")));
    if (!found.record)
        return found.refusal;
    return binned(s, caller, *found.record, QStringLiteral("Item moved to Deleted Data"));
}

// ---- institute (JSON, pictures as base64) ----

// The institute's attachment: a picture or a PDF.
const RecordFilePart kInstitutePicture = [] {
    // The part name is empty because the picture arrives as base64 text in the JSON body.
    // storeItemBase64 uses only the limits, types, folder and messages from here.
    RecordFilePart file = itemPicture({}, 2 * kItemMiB, QStringLiteral("File is too large. Maximum allowed size is 2 MB."));
    file.types.append(QStringLiteral("pdf"));
    file.wrongType = QStringLiteral("Only JPG, PNG or PDF files are allowed.");
    return file;
}();

std::variant<QString, Reply> base64Picture(const Services &s, const QJsonObject &body)
{
    // A missing field or one that is not text reads as empty and means no picture, which is no
    // error.
    const QString text = body.value("image_base64").toString();
    if (text.isEmpty())
        return QString();
    return storeItemBase64(s, text, kInstitutePicture);
}

Reply instituteAdd(Services &s, const ApiRequest &request, const Account &caller)
{
    // A body that is not a JSON object becomes an empty one, so the call ends with the refusal for
    // a missing item name.
    const QJsonObject body = request.json().value_or(QJsonObject());
    // An institute records stock it holds none of yet.
    auto item = itemOf(itemSentIn(body), instituteNames(), 0, {});
    if (auto *problem = std::get_if<QString>(&item))
        return itemRefused(*problem);
    QJsonObject data = std::get<QJsonObject>(item);
    // As in addItem, the picture is stored only after the values have passed, and removed again if
    // the insert fails.
    const auto stored = base64Picture(s, body);
    if (auto *refusal = std::get_if<Reply>(&stored))
        return *refusal;
    data.insert("image_path", std::get<QString>(stored));
    const std::optional<qint64> id = s.records.insert(caller.id, K::inventoryItem, data);
    if (!id) {
        dropPicture(s, data);
        return itemRefused(QStringLiteral("Failed to add item"), 500);
    }
    return Reply::json({{"success", true}, {"id", *id}, {"message", QStringLiteral("Inventory item saved")}});
}

Reply instituteItems(Services &s, const ApiRequest &request, const Account &caller)
{
    const QJsonObject body = request.json().value_or(QJsonObject());
    const QString action = body.value("action").toString();
    if (action == QLatin1String("list")) {
        const QString search = body.value("search").toString().trimmed();
        // Accepts a number or a number written as text. Text that is no number gives 0, not the
        // fallback: a limit of "abc" is raised to 1 by the clamp below, while a missing limit is
        // 10.
        const auto number = [&body](const char *key, qint64 fallback) {
            const QJsonValue v = body.value(QLatin1String(key));
            return v.isDouble() ? qint64(v.toDouble()) : v.isString() ? v.toString().toLongLong() : fallback;
        };
        const qint64 limit = std::clamp<qint64>(number("limit", 10), 1, 50);
        const qint64 offset = qMax<qint64>(0, number("offset", 0));
        QList<Record> found;
        // The search runs over all items before the page is cut, so `total` counts every match and
        // not just the page. An empty search matches every item; otherwise one of the five texts
        // must contain it, in any case.
        for (const Record &r : itemsOf(s, caller)) {
            bool hit = search.isEmpty();
            for (const char *key : {"item_name", "category", "supplier", "location", "description"})
                hit = hit || r.data.value(QLatin1String(key)).toString().contains(search, Qt::CaseInsensitive);
            if (hit)
                found.append(r);
        }
        QJsonArray out;
        const ItemRows rows(instituteNames());
        // An offset past the end gives an empty page. With 23 matches, a limit of 10 and an offset
        // of 20, this sends items 20 to 22, and `has_more` is false because 30 is not below 23.
        for (qint64 i = offset; i < qMin<qint64>(found.size(), offset + limit); ++i) {
            const Record &r = found.at(i);
            QJsonObject item = QJsonDocument::fromJson(rows.of(r).take()).object();
            // Pictures are read inside the page loop, so a call loads at most 50 of them however
            // many items match.
            const InventoryPictures::Inline pic = inlinePicture(s, r.data);
            item.insert("has_image", !pic.base64.isEmpty());
            item.insert("image_base64", pic.base64);
            item.insert("image_mime", pic.mime);
            item.insert("image_name", pic.name);
            item.insert("image_size", pic.size);
            out.append(item);
        }
        return Reply::json({{"success", true}, {"items", out}, {"total", int(found.size())},
                            {"has_more", offset + limit < found.size()}});
    }
    // Looked up before the action is known, but its refusal is returned only for a delete or an
    // update. An unknown action is thus reported as such even without an id.
    const auto found = ownItem(s, caller, RecordResources::idParam(request, QStringLiteral("id")));
    if (action == QLatin1String("delete")) {
        if (!found.record)
            return found.refusal;
        return binned(s, caller, *found.record, QStringLiteral("Item deleted"));
    }
    if (action == QLatin1String("update")) {
        if (!found.record)
            return found.refusal;
        // The picture is decoded and stored only at this point, once the item is known to be the
        // caller's. updateItem then takes charge of the file or of the refusal.
        return updateItem(s, caller, *found.record, itemSentIn(body), instituteNames(), base64Picture(s, body),
                          body.value("remove_image").toBool());
    }
    return itemRefused(QStringLiteral("Unknown action"));
}

// ---- library ----

const RecordFilePart kLibraryPicture =
    itemPicture(QStringLiteral("item_image"), 10 * kItemMiB, QStringLiteral("File too large. Maximum size is 10MB."));

// The library's item: its `image_path` a text always.
JsonRow libraryRow(const ItemRows &rows, const Record &r)
{
    JsonRow row = rows.of(r);
    const QList<QByteArray> path = r.data.valueTexts({QByteArrayLiteral("image_path")});
    // The stored text is raw JSON, so a string begins with a quote. Anything else, such as null or
    // a missing key, is sent as an empty string.
    row.addJson(u"image_path", path[0].startsWith('"') ? QByteArrayView(path[0]) : QByteArrayView("\"\""));
    return row;
}

QJsonObject libraryOut(const Record &r)
{
    // Uses the same names as the list, so the client sees one form of the item in both answers.
    return QJsonDocument::fromJson(libraryRow(ItemRows(libraryNames(true)), r).take()).object();
}

Reply libraryList(Services &s, const ApiRequest &request, const Account &caller)
{
    const QString category = request.query().queryItemValue(QStringLiteral("category"), QUrl::FullyDecoded).trimmed();
    ListAnswer out(u"inventory_items");
    const ItemRows rows(libraryNames(true));
    QStringList categories;
    QSet<QString> seen; // each category once, whatever its case
    for (const Record &r : itemsOf(s, caller)) {
        // Categories are gathered before the filter is applied, so the client still gets the full
        // choice while it looks at one category. Where spellings differ only in case, the newest
        // item's is kept, since the list runs newest first.
        const QString own = r.data.value("category").toString();
        if (!own.isEmpty() && !seen.contains(own.toCaseFolded())) {
            seen.insert(own.toCaseFolded());
            categories.append(own);
        }
        if (category.isEmpty() || own.compare(category, Qt::CaseInsensitive) == 0)
            libraryRow(rows, r).takeInto(out.next());
    }
    categories.sort(Qt::CaseInsensitive);
    QJsonArray cats;
    for (const QString &c : categories)
        cats.append(QJsonObject{{"category", c}});
    return out.finish({{"categories", cats}});
}

// One item by the id in the path: GET it, PUT its new values, DELETE it.
Reply libraryOne(Services &s, const ApiRequest &request, const Account &caller, const QString &rest)
{
    bool ok = false;
    const qint64 id = rest.toLongLong(&ok);
    // The rest of the path must be one positive number. "12" is looked up; "abc" or "12/x" does
    // not convert and gets the 404 below; "0" converts but is passed on as no id and gets
    // ownItem's refusal.
    const auto found = ownItem(s, caller, ok && id > 0 && !rest.contains(QLatin1Char('/')) ? std::optional(id) : std::nullopt);
    if (!found.record)
        return ok ? found.refusal : itemRefused(QStringLiteral("Item not found."), 404);
    switch (request.method()) {
    case HttpMethod::Get:
        return Reply::json({{"success", true}, {"item", libraryOut(*found.record)}});
    case HttpMethod::Delete:
        return binned(s, caller, *found.record, QStringLiteral("Item deleted"));
    // This is the PUT, as the folder is registered for GET, PUT and DELETE only. The picture part
    // is stored here and not earlier, so a call for an unknown item writes no file.
    default:
        return updateItem(s, caller, *found.record, itemSentBy(request), libraryNames(true),
                          partPicture(s, request, kLibraryPicture), false);
    }
}

// Up to ten rows in one request: `items` (a JSON array), `image_indices`
// (which rows have a picture, in the order of the `item_images` parts).
// Every row gets its own outcome; a row refused is named with its reason.
Reply libraryBulk(Services &s, const ApiRequest &request, const Account &caller)
{
    // A missing field, broken JSON and an empty array all end in the same refusal. Faults within
    // single rows are handled further down and do not stop the others.
    const QJsonDocument doc = QJsonDocument::fromJson(request.param(QStringLiteral("items")).value_or(QString()).toUtf8());
    if (!doc.isArray() || doc.array().isEmpty())
        return itemRefused(QStringLiteral("No items sent"));
    const QJsonArray rows = doc.array();
    if (rows.size() > kItemBulkRows)
        return itemRefused(QStringLiteral("At most %1 items per request").arg(kItemBulkRows));
    QList<const FormPart *> pictures;
    for (const FormPart &part : request.parts())
        if (part.name == QLatin1String("item_images") && part.isFile)
            pictures.append(&part);
    QHash<int, const FormPart *> pictureOf;
    const QJsonArray indices =
        QJsonDocument::fromJson(request.param(QStringLiteral("image_indices")).value_or(QStringLiteral("[]")).toUtf8()).array();
    // The k-th index belongs to the k-th picture: with [0,2], the first picture goes to row 0 and
    // the second to row 2. Surplus indices or pictures are ignored, and an index that is no number
    // becomes -1, which no row has.
    for (int k = 0; k < indices.size() && k < pictures.size(); ++k)
        pictureOf.insert(indices.at(k).toInt(-1), pictures.at(k));
    int added = 0;
    QJsonArray failed;
    for (int i = 0; i < rows.size(); ++i) {
        const QJsonObject row = rows.at(i).toObject();
        // Each call is followed by `continue`, so a row is either in `failed` once or counted in
        // `added`. The index is the row's place in the request, which lets the client find it even
        // when the name is empty.
        const auto fail = [&](const QString &reason) {
            failed.append(QJsonObject{{"index", i}, {"reason", reason}, {"item_name", row.value("item_name").toString()}});
        };
        // A row that is not an object reads as an empty one and fails for its missing name. Bulk
        // rows use the create names, so the condition is sent as `condition`.
        auto item = itemOf(itemSentIn(row), libraryNames(false), 1, {});
        if (auto *problem = std::get_if<QString>(&item)) {
            fail(*problem);
            continue;
        }
        QJsonObject data = std::get<QJsonObject>(item);
        if (const FormPart *part = pictureOf.value(i)) {
            if (part->data.size() > kLibraryPicture.maxBytes) {
                fail(QStringLiteral("Image too large (maximum 10MB)"));
                continue;
            }
            const auto image = UploadedFiles::acceptedImage(part->data, kLibraryPicture.types);
            const QString name = image ? UploadedFiles::store(s, s.uploadsDir + QLatin1Char('/') + kLibraryPicture.folder,
                                                              image->bytes, QLatin1String(image->format.extension))
                                       : QString();
            // The name is empty both when the content is no accepted picture and when storing
            // failed; `image` tells the two apart for the reason given.
            if (name.isEmpty()) {
                fail(image ? kLibraryPicture.notStored : kLibraryPicture.wrongType);
                continue;
            }
            data.insert("image_path", kLibraryPicture.storedPrefix + name);
        }
        if (!s.records.insert(caller.id, K::inventoryItem, data)) {
            // The row's picture was stored before the insert, so it is taken back when the insert
            // fails. Rows added earlier stay added.
            dropPicture(s, data);
            fail(QStringLiteral("Failed to add item"));
            continue;
        }
        ++added;
    }
    // `success` is true even when every row failed, as the outcome is in the summary: three rows
    // with one refused give 2 and 1.
    return Reply::json({{"success", true},
                        {"summary", QJsonObject{{"success", added}, {"failed", int(failed.size())}}},
                        {"failed_items", failed}});
}

// ---- hotel ----

const RecordFilePart kHotelPicture =
    itemPicture(QStringLiteral("itemImage"), 5 * kItemMiB, QStringLiteral("Image too large. Maximum 5MB allowed"));

Reply hotelList(Services &s, const Account &caller)
{
    // The hotel's list answers under the stored names, not the `itemName` forms its add and update
    // send, so hotelNames cannot be used here.
    const ItemRows rows({{"item_name", "item_name"}, {"category", "category"}, {"quantity", "quantity"},
                         {"unit", "unit"}, {"location", "location"}, {"description", "description"}});
    ListAnswer out(u"data");
    for (const Record &r : itemsOf(s, caller)) {
        // The stored path begins with `inventory_images/`, so putting `/institute/` before it
        // gives the route under which the picture is served. Without a picture the field is empty
        // text.
        const QString path = r.data.value("image_path").toString();
        rows.of(r).add(u"item_image", path.isEmpty() ? QString() : QStringLiteral("/institute/") + path).takeInto(out.next());
    }
    return out.finish();
}

Reply hotelUpdate(Services &s, const ApiRequest &request, const Account &caller)
{
    const auto found = ownItem(s, caller, RecordResources::idParam(request, QStringLiteral("id")));
    if (!found.record)
        return found.refusal;
    // The client's `current_image` names nothing here: the stored path is the
    // server's own.
    const bool remove = request.param(QStringLiteral("remove_image")).value_or(QString()) == QLatin1String("true");
    // Only the exact text "true" asks for removal; a missing field or any other text keeps the
    // picture. A new picture sent along takes the old one's place whatever the field says.
    return updateItem(s, caller, *found.record, itemSentBy(request), hotelNames(), partPicture(s, request, kHotelPicture),
                      remove);
}

Reply hotelDelete(Services &s, const ApiRequest &request, const Account &caller)
{
    const auto found = ownItem(s, caller, RecordResources::idParam(request, QStringLiteral("id")));
    if (!found.record)
        return found.refusal;
    return binned(s, caller, *found.record, QStringLiteral("Item moved to Deleted Data"));
}

}  // namespace

TESSA_ROUTES(registerInventoryRoutes)(Router &router, Services &s)
{
    RecordRoutes routes(router, s);
    using Handler = RecordRoutes::Handler;
    // Turns a plain function into a handler. The services are held by reference and must outlive
    // the routes.
    const auto with = [&s](Reply (*op)(Services &, const ApiRequest &, const Account &)) -> Handler {
        return [&s, op](const ApiRequest &request, const Account &caller) { return op(s, request, caller); };
    };
    const auto adding = [&s](ItemNames names, RecordFilePart file, int least = 1) -> Handler {
        // The names and the file rules are copied into the handler, because it runs long after the
        // arguments of this call are gone.
        return [&s, names, file, least](const ApiRequest &request, const Account &caller) {
            return addItem(s, request, caller, names, file, least);
        };
    };
    // The body limit leaves room for the largest picture plus the ordinary fields. The gym and the
    // hotel share it, and their own 5 MiB limit is applied when the picture is checked.
    const qint64 onePicture = 10 * kItemMiB + Router::kSmallBody;
    // Gym.
    routes.add(RecordRoute::post(QStringLiteral("/institute/gym/submit_inventory1")), adding(gymNames(), kGymPicture),
               onePicture);
    routes.add(RecordRoute::post(QStringLiteral("/institute/view_inventory_api2")),
               [&s](const ApiRequest &, const Account &caller) { return gymList(s, caller); }, -1, true);
    routes.add(RecordRoute::post(QStringLiteral("/institute/edit_inventory_api2")), with(gymEdit));
    routes.add(RecordRoute::post(QStringLiteral("/institute/delete_inventory_api2")), with(gymDelete));
    // Institute: base64 pictures of up to 2 MB in JSON.
    const qint64 base64Picture = 2 * kItemMiB / 3 * 4 + 8 + Router::kSmallBody;
    // The limit follows the encoded size: 2097152 / 3 * 4 + 8 is 2796208 in whole numbers, just
    // above the 2796204 characters of a full 2 MiB file. The 8 makes up for the division rounding
    // down.
    routes.add(RecordRoute::post(QStringLiteral("/institute/institute_inventory")), with(instituteAdd), base64Picture);
    routes.add(RecordRoute::post(kInstituteItems), with(instituteItems), base64Picture);
    // Library.
    routes.add(RecordRoute::post(QStringLiteral("/institute/submit_library_inventory_api1")),
               adding(libraryNames(false), kLibraryPicture), onePicture);
    // Ten times the single limit, so a request with the full number of rows can carry a picture of
    // the largest size for each.
    routes.add(RecordRoute::post(QStringLiteral("/institute/submit_library_inventory_bulk_api1")), with(libraryBulk),
               kItemBulkRows * onePicture);
    routes.add(RecordRoute{HttpMethod::Get, kLibraryItems, {}, {}}, with(libraryList), -1, true);
    const auto one = [&s](const ApiRequest &request, const Account &caller, const QString &rest) {
        return libraryOne(s, request, caller, rest);
    };
    // The trailing slash sets single items apart from the list on the same path. libraryOne gets
    // what follows it as `rest` and tells the three methods apart itself.
    for (const HttpMethod m : {HttpMethod::Get, HttpMethod::Put, HttpMethod::Delete})
        router.addBusinessFolder(m, kLibraryItems + QLatin1Char('/'), one);
    // Hotel: the list and the delete are JSON, the update multipart, on one path.
    // The hotel's grid may add an item of none in stock yet.
    routes.add(RecordRoute::post(QStringLiteral("/institute/process_inventory_mobile1")),
               adding(hotelNames(), kHotelPicture, 0), onePicture);
    // The three hotel calls share a path and are told apart by a field: `update_item` with the
    // value "true", `delete_item` or `get_inventory`.
    routes.add(RecordRoute::post(kHotelItems, QStringLiteral("update_item"), QStringLiteral("true")), with(hotelUpdate),
               onePicture);
    routes.add(RecordRoute::post(kHotelItems, QStringLiteral("delete_item")), with(hotelDelete));
    routes.add(RecordRoute::post(kHotelItems, QStringLiteral("get_inventory")),
               [&s](const ApiRequest &, const Account &caller) { return hotelList(s, caller); }, -1, true);
    // The pictures, only to the account whose item names them.
    RecordResource pictures;
    pictures.kind = K::inventoryItem;
    // One resource serves the pictures of all four kinds, which works because they share the
    // folder, the route and the stored prefix.
    pictures.file = kAnyPicture;
    routes.add(pictures);
    routes.install();
}

TESSA_BIN_TABS(addInventoryBinTabs)
{
    // Builds the bin's tab for one kind of business. The pairs run the other way round from
    // ItemNames: the name sent comes first, the stored key second.
    const auto inventory = [](DeletedData::Names alsoAs, std::optional<DeletedData::Tab::Carried> carried) {
        DeletedData::Tab t = DeletedData::tab(RecordKinds::inventoryItem, "list_inventory", "inventory", "restore_inventory",
                                              "inventory_id", std::move(alsoAs));
        t.carried = std::move(carried);
        return t;
    };
    // The renamed keys match gymNames, so an item looks the same in the bin as in the gym's list,
    // and its picture goes along under `product_image` there too.
    DeletedData::addTab(BusinessCategories::gym, 30,
                        inventory({{"product_name", "item_name"}, {"product_category", "category"}, {"price", "unit_price"}},
                                  DeletedData::Tab::Carried{"product_image", {}, {}}));
    DeletedData::addTab(BusinessCategories::library, 30, inventory({{"item_condition", "condition"}}, std::nullopt));
    DeletedData::addTab(BusinessCategories::hotel, 40, inventory({}, std::nullopt));
    // The institute's tab carries the picture's type and name beside its text, under the same keys
    // as its list.
    DeletedData::addTab(BusinessCategories::institute, 90,
                        inventory({}, DeletedData::Tab::Carried{"image_base64", "image_mime", "image_name"}));
}

// The last text of each row is the key under which that list's answer holds its items, and the
// paths are written out again here. A change to a path or key in the lists above has to be
// repeated here.
TESSA_SERVED_KIND(RecordKinds::inventoryItem,
                  {{Business::Gym}, "/institute/view_inventory_api2", Form, {}, "inventory_items"},
                  {{Business::Library}, "/institute/get_library_inventory", Query, {}, "inventory_items"},
                  {{Business::Hotel}, "/institute/inventory_mobile1", Json, {{"get_inventory", true}}, "data"},
                  {{Business::Institute}, "/institute/view_institute_inventory", Json, {{"action", "list"}}, "items"});

}  // namespace tessa::backend
