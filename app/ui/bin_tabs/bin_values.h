#pragma once
#include "ui/bin_tabs/bin_setup.h"
#include "ui/image_store.h"

#include <QColor>
#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <optional>

// How a bin's cards read their records: ids, names, values by their rules,
// the time left before a record goes for good, and where its files are
// fetched. The value makers give the rows of the setups.
namespace BinValues {

// The record's id: its `id` as a whole number above 0 (12, "12"); none for
// a missing id, a fraction (12.5, "12.0"), letters or 0.
std::optional<qint64> idOf(const QJsonObject &record);
// The text of a value ("" when missing or null; numbers without a trailing ".0").
QString textOf(const QJsonValue &value);
// The first of `keys` the record has (missing or null: the next; with
// `nextWhenEmpty`, an empty text too).
std::optional<QJsonValue> firstOf(const QJsonObject &record, const QStringList &keys, bool nextWhenEmpty = false);
// The text as the rule shows it.
QString shownText(const BinText &rule, const QJsonObject &record);
// The stored text of the rule's first present key, blanks cut where the
// rule says so; none when it has none.
std::optional<QString> storedText(const BinText &rule, const QJsonObject &record);
// A value as a number: a number as it is, a text parsed, anything else 0.
double number(const QJsonValue &value);
// The text with its first letter in capitals.
QString capitalised(const QString &text);
// The lower-cased part after the last "." of a path before any "?"; "" without one.
QString extension(const QString &path);

QString nameOf(const BinTab &tab, const QJsonObject &record);
QString titleOf(const BinTab &tab, const QJsonObject &record);
QString confirmNameOf(const BinTab &tab, const QJsonObject &record);
// The confirmation's words for a record.
QString confirmation(const BinTab &tab, const QJsonObject &record);

// "₹" and two decimals, no grouping; "₹0.00" when missing; other text after "₹".
QString amount(const QJsonValue &value);
// As sent; "N/A" when missing, empty or "0000-00-00".
QString date(const QString &text);
// A gym invoice's status: "PAID", "PARTIAL", "UNPAID", another in capitals, "N/A" for none; and its colour.
QString statusLabel(const QString &status);
QColor statusColor(const QString &status);
// "Expired", "Today", "1 day", "N days", or "N/A" for no date, from the
// date part of `permanent_delete_date`.
QString daysLeft(const QString &permanentDeleteDate, const QDateTime &now);

// The value makers of the rows.
// The text as its rule shows it; left out when missing or empty where asked.
BinValueOf text(BinText rule, bool leftOutWhenEmpty = false);
BinValueOf text(QStringList keys, bool leftOutWhenEmpty = false);
// An amount of the first present key.
BinValueOf money(QStringList keys, bool strong = false, QColor ink = {});
// A date of the first present key.
BinValueOf day(QStringList keys);

// The restore key of a record: its kind, the table where it has one, and the id.
QString restoreKey(const BinTab &tab, const QJsonObject &record);
// The service path a stored file is fetched by; empty when it cannot be
// fetched with the session (another host's address, a data address, nothing).
QString filePath(const BinSetup &setup, const QString &stored);
// The record's file: its stored path ("" for none), and whether it is a PDF.
QString storedFile(const BinFile &file, const QJsonObject &record);
bool isPdf(const BinFile &file, const QJsonObject &record);

// Where the card's picture comes from: a stored path on the service is
// fetched with the session (as `filePath` says), a "data:" address or
// base64 text is decoded here; none when the record has no usable picture.
// A picture carried as base64 (what follows a "data:" address's comma) is
// its letters alone, at most this many of them.
inline constexpr qsizetype kMaxPictureText = 3 * 1024 * 1024;
std::optional<ImageStore::Source> pictureOf(const BinSetup &setup, const BinTab &tab, const QJsonObject &record);
// The icon the picture's place shows without the picture.
char16_t pictureIcon(const BinPicture &picture, const QJsonObject &record);
// The chips' texts, key by key, those with text only (a repeat stays).
QStringList chipsOf(const QStringList &keys, const QJsonObject &record);
// A record's sold items as shown: name ("N/A" when missing), "Qty: q",
// "Unit: ₹u", "Total: ₹t"; entries that are not objects are skipped.
struct ItemLine
{
    QString name, quantity, unit, total;
};
QList<ItemLine> itemsOf(const BinBoxes &items, const QJsonObject &record);
// The entries of a list inside the record that are objects.
QList<QJsonObject> entriesOf(const BinBoxes &boxes, const QJsonObject &record);

} // namespace BinValues
