#include "json_read.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <cmath>

namespace JsonRead {

std::optional<QString> textForm(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String: return value.toString();
    case QJsonValue::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        const double d = value.toDouble();
        if (d == std::floor(d) && std::abs(d) < 9.0e15)
            return QString::number(qint64(d));
        // The shortest text that reads back as the same number: 0.29, not
        // 0.28999999999999998.
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    default: return std::nullopt;
    }
}

std::optional<qint64> wholeNumber(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double d = value.toDouble();
    if (d != std::floor(d) || std::abs(d) >= 9.0e15)
        return std::nullopt;
    return qint64(d);
}

std::optional<qint64> numberOrDigits(const QJsonValue &value)
{
    if (auto n = wholeNumber(value))
        return n;
    const auto t = textForm(value);
    if (!t)
        return std::nullopt;
    bool ok = false;
    const qint64 n = t->trimmed().toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

std::optional<QList<QJsonObject>> objects(const QJsonValue &value)
{
    if (isMissing(value))
        return QList<QJsonObject>{};
    if (!value.isArray())
        return std::nullopt;
    QList<QJsonObject> out;
    for (const QJsonValue &v : value.toArray())
        if (v.isObject())
            out.append(v.toObject());
    return out;
}

} // namespace JsonRead
