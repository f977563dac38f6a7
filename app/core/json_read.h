#pragma once
#include <QByteArrayView>
#include <QJsonObject>
#include <QStringList>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

// Tolerant readers shared by every record, so the rules are written once:
// "text form of the value", whole numbers, ids given as number or text.
namespace JsonRead {

// Missing or null: none. Text: itself. Number: its digits (no ".0" on whole
// numbers). Boolean: "true"/"false". Object or array: compact JSON text.
std::optional<QString> textForm(const QJsonValue &value);
inline QString text(const QJsonObject &o, const QString &key, const QString &fallback = {})
{
    return textForm(o.value(key)).value_or(fallback);
}

// A JSON number without a fractional part; anything else gives none.
std::optional<qint64> wholeNumber(const QJsonValue &value);

// A whole number, or a text of decimal digits (as ids often arrive).
std::optional<qint64> numberOrDigits(const QJsonValue &value);

inline bool isMissing(const QJsonValue &value) { return value.isUndefined() || value.isNull(); }

// Only the JSON boolean true counts as true.
inline bool isTrue(const QJsonValue &value) { return value.isBool() && value.toBool(); }

// A list of records: missing or null is an empty list (nothing to show),
// an array gives its objects (other entries skipped), anything else none
// (an answer that cannot be read).
std::optional<QList<QJsonObject>> objects(const QJsonValue &value);

// The keys of the object at `member` of the answer's top object, in the
// order its text gives them (a parsed object keeps them sorted); empty when
// the text has no such object.
QStringList keysInOrder(QByteArrayView json, const QString &member);

} // namespace JsonRead
