#pragma once

#include "store/record_store.h"

#include <QJsonObject>
#include <QString>

// The stock a counter sale took. A sale keeps its lines under `items`, each
// with its `source` ("inventory", "book" or "custom"), `ref_id` and
// `quantity`; inventory lines took stock from the caller's own
// `inventory_item`, book lines from its own `book`.
namespace tessa::backend::SaleStock {

// The record kind a line took stock from; empty for a line that took none.
QString kindOfSource(const QString &source);

// Takes the lines' stock; false (nothing changed) when an item is not the
// owner's live item of that kind or holds too few.
bool take(RecordStore &records, qint64 ownerId, const QJsonObject &sale);
// Gives the lines' stock back (an item deleted since is skipped).
void giveBack(RecordStore &records, qint64 ownerId, const QJsonObject &sale);

// Restores a deleted sale of the owner and takes its stock again; false
// (nothing changed) when the sale is not the owner's deleted sale, is past
// the restore window, or an item holds too few now.
bool restoreDeleted(RecordStore &records, qint64 ownerId, qint64 saleId);

}  // namespace tessa::backend::SaleStock
