#pragma once

#include "store/record_kinds.h"
#include "store/record_store.h"

#include <QJsonObject>
#include <QJsonValue>

#include <optional>

// The stock of an inventory item: a whole number of at least 0, kept under
// `quantity` of the caller's own `inventory_item` record. Whatever sells or
// uses items reads and changes it through these, by the item's id.
namespace tessa::backend::InventoryStock {

inline int quantityOf(const QJsonObject &data)
{
    const QJsonValue v = data.value(QStringLiteral("quantity"));
    const qint64 n = v.isDouble() ? qint64(v.toDouble()) : v.toString().trimmed().toLongLong();
    return n < 0 ? 0 : int(qMin<qint64>(n, 1000000000));
}

// The item's stock, when the id is the caller's own live item.
inline std::optional<int> of(const RecordStore &records, qint64 ownerId, qint64 itemId)
{
    const std::optional<Record> r = records.get(ownerId, itemId);
    if (!r || r->kind != RecordKinds::inventoryItem)
        return std::nullopt;
    return quantityOf(r->data);
}

// Moves the item's stock by `change`; false (nothing changed) for another
// account's item or when the stock would fall below 0.
inline bool change(RecordStore &records, qint64 ownerId, qint64 itemId, int change)
{
    std::optional<Record> r = records.get(ownerId, itemId);
    if (!r || r->kind != RecordKinds::inventoryItem)
        return false;
    const qint64 next = qint64(quantityOf(r->data)) + change;
    if (next < 0 || next > 1000000000)
        return false;
    QJsonObject data = r->data;
    data.insert(QStringLiteral("quantity"), int(next));
    return records.update(ownerId, itemId, data);
}

}  // namespace tessa::backend::InventoryStock
