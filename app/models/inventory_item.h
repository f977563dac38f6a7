#pragma once
#include "models/business_kind.h"
#include "models/record_kind.h"

#include <QString>
#include <QStringList>

// Inventory items as a record kind, one per kind of business: each names
// the same item its own way on the wire (`product_name` or `item_name`,
// `condition` or `item_condition`), sends its pictures as parts or as base64
// text, and has its own calls and words. The entry, the list, the edit and
// the import are the record kit's pages over these descriptions.
namespace InventoryItems {

const RecordKind &kind(BusinessKind business);

// The keys of an item's name, stock and unit price in this kind's records
// (the price key is empty where the kind keeps no price).
struct Keys
{
    QString name, quantity, price, supplier, date;
};
Keys keysOf(BusinessKind business);

// The categories of the kind's entry form (values as sent, labels as shown),
// and those of its edit where they differ.
QList<RecordChoice> categories(BusinessKind business, bool editing = false);

// The stock a record gives: its whole number, 0 when it names none.
int quantityOf(const QJsonObject &item, BusinessKind business);

// Why a typed quantity or price cannot go out ("" when it can): a quantity
// is a whole number of at least `least`; a price, when given, a number above
// 0. The same rules hold on entry, import and edit.
QString quantityProblem(const QString &typed, int least);
QString priceProblem(const QString &typed);
// Both for the values of one item (by the kind's keys), entry (`least` 1)
// or edit (0); "" when it may go.
QString valuesProblem(BusinessKind business, const std::function<QString(const QString &key)> &valueOf, int least);

// A price as the lists show it: "₹" and two decimals, no grouping; "₹0.00"
// for a value that is no number.
QString priceText(const QString &value);

} // namespace InventoryItems
