// The deleted-records bins of the four kinds of business: one path each, an
// `action` per tab to list the account's records deleted within the restore
// window, and one to bring a record back. Each record kind's handler adds its
// tabs (TESSA_BIN_TABS): the record kind a tab holds, its actions, the id its
// restore names, the names its cards read where the stored keys differ, and
// any rule of its own. Files stay with a deleted record, so a restored one
// has them again.

#include "handlers/deleted_data.h"
#include "handlers/inventory_pictures.h"
#include "handlers/record_resource.h"
#include "handlers/services.h"
#include "store/business_categories.h"
#include "store/record_store.h"

#include <QDateTime>
#include <QJsonArray>

namespace tessa::backend {

namespace DeletedData {

namespace {

// The item's file in the answer, while the list's bound holds.
void carry(const Services &s, const Tab::Carried &c, const QJsonObject &data, QJsonObject &out, qint64 &room)
{
    const InventoryPictures::Inline file = InventoryPictures::of(s, data, kCarriedFileBytes);
    if (file.mime.isEmpty())
        return;
    const bool pdf = file.mime == QLatin1String("application/pdf");
    if (pdf ? c.mimeKey.isEmpty() : file.size > room)
        return;
    if (!c.mimeKey.isEmpty())
        out.insert(c.mimeKey, file.mime);
    if (!c.nameKey.isEmpty())
        out.insert(c.nameKey, file.name);
    if (pdf)
        return;
    out.insert(c.base64Key, file.base64);
    room -= file.size;
}

struct BinRegistry
{
    QList<void (*)()> functions;
    QList<std::pair<int, std::pair<int, Tab>>> tabs; // bin, (order, tab)
    bool loaded = false;
};

BinRegistry &binRegistry()
{
    static BinRegistry a;
    return a;
}

// Each business's bin path, in the order bins() gives them.
const std::pair<QLatin1String, const char *> kBinPaths[] = {
    {BusinessCategories::gym, "/institute/gym_user_deleted_data"},
    {BusinessCategories::library, "/institute/library_user_deleted_data"},
    {BusinessCategories::hotel, "/institute/user_deleted_data"},
    {BusinessCategories::institute, "/institute/institute_user_deleted_data"},
};

} // namespace

void putIfMissing(QJsonObject &o, const QString &key, const QJsonValue &value)
{
    if (!o.contains(key) || o.value(key).isNull())
        o.insert(key, value);
}

Tab tab(QString kind, QString list, QString answerKey, QString restore, QString idField, Names alsoAs)
{
    Tab t;
    t.kind = std::move(kind);
    t.listAction = std::move(list);
    t.answerKey = std::move(answerKey);
    t.restoreAction = std::move(restore);
    t.idField = std::move(idField);
    t.alsoAs = std::move(alsoAs);
    return t;
}

bool addTabs(void (*tabs)())
{
    binRegistry().functions.append(tabs);
    return true;
}

void addTab(QLatin1String category, int order, Tab tab)
{
    for (int b = 0; b < int(std::size(kBinPaths)); ++b)
        if (kBinPaths[b].first == category) {
            binRegistry().tabs.append({b, {order, std::move(tab)}});
            return;
        }
    qFatal("No deleted-data bin for the category %s", category.data());
}

const QList<Bin> &bins()
{
    static const QList<Bin> all = [] {
        BinRegistry &a = binRegistry();
        if (!a.loaded) {
            a.loaded = true;
            for (auto *tabs : std::as_const(a.functions))
                tabs();
        }
        QList<Bin> out;
        for (int b = 0; b < int(std::size(kBinPaths)); ++b) {
            QList<std::pair<int, Tab>> placed;
            for (const auto &[bin, entry] : std::as_const(a.tabs))
                if (bin == b)
                    placed.append(entry);
            std::stable_sort(placed.begin(), placed.end(), [](const auto &x, const auto &y) { return x.first < y.first; });
            Bin bin{QString::fromLatin1(kBinPaths[b].second), {}};
            for (const auto &[order, t] : placed)
                bin.tabs.append(t);
            out.append(bin);
        }
        return out;
    }();
    return all;
}

// "2025-03-10 14:05:00", the server's local time: a date and a time, as the cards show it.
QString dateTimeOf(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QJsonObject answered(const Services &s, const Tab &t, const Record &record)
{
    QJsonObject out = record.data;
    for (const auto &[name, stored] : t.alsoAs)
        if (!out.contains(name) && record.data.contains(stored))
            out.insert(name, record.data.value(stored));
    for (auto it = t.fixed.begin(); it != t.fixed.end(); ++it)
        out.insert(it.key(), it.value());
    if (t.fill)
        t.fill(s.records, record.ownerId, out);
    out.insert(QStringLiteral("id"), record.id);
    putIfMissing(out, QStringLiteral("created_at"), dateTimeOf(record.createdAtMs));
    if (record.deletedAtMs) {
        out.insert(QStringLiteral("delete_date"), dateTimeOf(*record.deletedAtMs));
        out.insert(QStringLiteral("permanent_delete_date"), dateTimeOf(*record.deletedAtMs + RecordStore::kRestoreWindowMs));
    }
    return out;
}

Reply list(Services &s, const Tab &t, const Account &caller)
{
    const qint64 oldest = s.clock() - RecordStore::kRestoreWindowMs;
    QJsonArray out;
    qint64 room = kCarriedListBytes;
    for (const Record &record : s.records.list(caller.id, t.kind, RecordStore::Which::Deleted)) {
        if (!record.deletedAtMs || *record.deletedAtMs <= oldest)
            continue;
        QJsonObject listed = answered(s, t, record);
        if (t.carried)
            carry(s, *t.carried, record.data, listed, room);
        out.append(listed);
    }
    return Reply::json({{"success", true}, {t.answerKey, out}});
}

Reply restore(Services &s, const Tab &t, const ApiRequest &request, const Account &caller)
{
    const auto id = RecordResources::idParam(request, t.idField);
    if (!id || *id <= 0)
        return Reply::failure(400, t.idField + QStringLiteral(" is required"));
    const std::optional<Record> record = s.records.get(caller.id, *id, RecordStore::Which::Deleted);
    const QString gone = QStringLiteral("Record cannot be restored");
    // Another account's record, another kind's, or one past the window: nothing is told apart.
    if (!record || record->kind != t.kind || (t.restoreRule && !t.restoreRule(request, *record))
        || !record->deletedAtMs || *record->deletedAtMs <= s.clock() - RecordStore::kRestoreWindowMs)
        return Reply::failure(404, gone);
    if (t.restoreBy) {
        // A refusal the user can act on: the bins read its words from a 200
        // answer without success; any other status shows only its number.
        if (!t.restoreBy(s, caller, *id))
            return Reply::failure(200, t.restoreRefused);
    } else if (!s.records.restore(caller.id, *id)) {
        return Reply::failure(404, gone);
    }
    // No words of its own: the bin says which kind came back.
    return Reply::json({{"success", true}});
}

} // namespace DeletedData

TESSA_ROUTES(registerDeletedDataRoutes)(Router &router, Services &s)
{
    RecordRoutes routes(router, s);
    for (const DeletedData::Bin &bin : DeletedData::bins())
        for (const DeletedData::Tab &t : bin.tabs) {
            routes.add(RecordRoute::post(bin.path, QStringLiteral("action"), t.listAction),
                       [&s, t](const ApiRequest &, const Account &caller) { return DeletedData::list(s, t, caller); });
            routes.add(RecordRoute::post(bin.path, QStringLiteral("action"), t.restoreAction),
                       [&s, t](const ApiRequest &request, const Account &caller) {
                           return DeletedData::restore(s, t, request, caller);
                       });
        }
    routes.install();
}

} // namespace tessa::backend
