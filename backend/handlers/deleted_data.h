#pragma once

#include "handlers/added_function.h"
#include "http/api_request.h"
#include "http/reply.h"
#include "store/account_store.h"
#include "store/record_store.h"

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <optional>

namespace tessa::backend {

struct Services;

// The bins of deleted records: each business's path and its tabs.
namespace DeletedData {

// Names a tab's cards read, given the stored key's value where the record
// has no value of that name (answer name, stored key).
using Names = QList<QPair<QString, QString>>;

struct Tab {
    QString kind;          // the RecordStore kind
    QString listAction;    // `action` of the list
    QString answerKey;     // the list's array in the answer
    QString restoreAction; // `action` of the restore
    QString idField;       // the id the restore names
    Names alsoAs;
    QJsonObject fixed;     // keys every listed record carries
    // Works out what the cards read from what is kept (a balance, a count,
    // what another record of the account says).
    std::function<void(const RecordStore &records, qint64 owner, QJsonObject &listed)> fill;
    // A restore of this tab must also pass this (false: 404, nothing changed).
    std::function<bool(const ApiRequest &request, const Record &record)> restoreRule;
    // Puts the record back itself, with what goes with it (none: the store's
    // plain restore); false: nothing changed, and the restore is refused
    // with `restoreRefused` (409).
    std::function<bool(Services &s, const Account &caller, qint64 id)> restoreBy;
    QString restoreRefused;
    // An item's stored file carried in the answer, as the cards read it: its
    // base64 text under `base64Key`, its type and name where those keys are
    // given (a PDF is named, never carried). A list carries files up to a
    // bound, each and all together; past it an item answers without one.
    struct Carried {
        QString base64Key, mimeKey, nameKey;
    };
    std::optional<Carried> carried;
};

// What one listed file, and all of one list's together, may weigh before
// base64 (the client reads at most 8 MiB of one answer).
inline constexpr qint64 kCarriedFileBytes = 2LL * 1024 * 1024;
inline constexpr qint64 kCarriedListBytes = 4LL * 1024 * 1024;

struct Bin {
    QString path;
    QList<Tab> tabs;
};

// Each business's bin (gym, library, hotel, institute), its tabs in order.
const QList<Bin> &bins();

// Each handler file adds its record kinds' tabs to the bins, beside its own
// routes, from a function made with TESSA_BIN_TABS; those run once, before
// the bins are first read. `category` names the business
// (BusinessCategories), `order` places the tab among the bin's others.
bool addTabs(void (*tabs)());
void addTab(QLatin1String category, int order, Tab tab);
// A tab's actions, answer key and restore id, as most tabs are made.
Tab tab(QString kind, QString list, QString answerKey, QString restore, QString idField, Names alsoAs = {});
// Sets a value the record lacks (or holds as null).
void putIfMissing(QJsonObject &o, const QString &key, const QJsonValue &value);

} // namespace DeletedData

} // namespace tessa::backend

// Defines a handler file's function that adds its tabs to the bins:
//   TESSA_BIN_TABS(addNoteBinTabs) { DeletedData::addTab(BusinessCategories::gym, 50, ...); }
#define TESSA_BIN_TABS(function) TESSA_ADDED_FUNCTION(::tessa::backend::DeletedData::addTabs, function)
