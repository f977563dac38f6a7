#pragma once
#include "ui/bin/bin_setup.h"
#include "ui/image_store.h"

#include <QColor>
#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <optional>

// How a bin's cards read their records: ids, names, values by format, the
// time left before a record goes for good, and where its file is fetched.
namespace BinValues {

// The record's id: its `id` as a whole number above 0 (12, "12"); none for
// a missing id, a fraction (12.5, "12.0"), letters or 0.
std::optional<qint64> idOf(const QJsonObject &record);
// The text of a value ("" when missing or null; numbers without a trailing ".0").
QString textOf(const QJsonValue &value);
// The first of `keys` the record has (missing or null: the next).
std::optional<QJsonValue> firstOf(const QJsonObject &record, const QStringList &keys);
QString nameOf(const BinTab &tab, const QJsonObject &record);
// A row's value as shown; none when the row is left out.
std::optional<QString> rowValue(const BinRow &row, const QJsonObject &record);
QColor statusColor(const QString &status);
QString amount(const QJsonValue &value);
QString date(const QString &text);
// "Expired", "Today", "1 day", "N days", or "N/A" for no date, from the
// date part of `permanent_delete_date`.
QString daysLeft(const QString &permanentDeleteDate, const QDateTime &now);
// The restore key of a record: the tab, the table where it has one, and the id.
QString restoreKey(const BinTab &tab, const QJsonObject &record);
// The service path a stored file is fetched by; empty when it cannot be
// fetched with the session (another host's address, a data address, nothing).
QString filePath(const BinSetup &setup, const QString &stored);

// Where the card's band picture comes from: a stored path on the service
// is fetched with the session (as `filePath` says), a "data:" address or
// base64 text is decoded here; none when the record has no usable picture.
std::optional<ImageStore::Source> pictureOf(const BinSetup &setup, const BinTab &tab, const QJsonObject &record);
// The chips' texts, key by key, those with text only (a repeat stays).
QStringList chipsOf(const BinChips &chips, const QJsonObject &record);
// A record's items as shown: name ("N/A" when missing), "Qty: q",
// "Unit: ₹u", "Total: ₹t"; entries that are not objects are skipped.
struct ItemLine
{
    QString name, quantity, unit, total;
};
QList<ItemLine> itemsOf(const BinItems &items, const QJsonObject &record);

} // namespace BinValues
