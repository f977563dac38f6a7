#include "dashboard_config.h"

#include "core/formats.h"

#include <QJsonArray>
#include <QLocale>

using Formats::toDouble;
using Formats::toInt;

const CardDef *DashboardConfig::card(const QString &key) const
{
    for (const CardDef &c : cards)
        if (c.key == key)
            return &c;
    return nullptr;
}

QStringList DashboardConfig::keys() const
{
    QStringList out;
    for (const CardDef &c : cards)
        out.append(c.key);
    return out;
}

const DashboardConfig &DashboardConfig::of(BusinessKind kind)
{
    switch (kind) {
    case BusinessKind::Gym: return gym();
    case BusinessKind::Hotel: return hotel();
    case BusinessKind::Institute: return institute();
    case BusinessKind::Library: return library();
    }
    return gym();
}

namespace CardReaders {

QString plural(qint64 n, const QString &one, const QString &many)
{
    return n == 1 ? one : many;
}

QString countText(qint64 n)
{
    return Formats::groupedCount(n);
}

QString monthYear(const QDate &d)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(d, QStringLiteral("MMMM yyyy"));
}

QString shortMonthYear(const QDate &d)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(d, QStringLiteral("MMM yyyy"));
}

QString dayMonthYear(const QDate &d)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(d, QStringLiteral("dd MMM yyyy"));
}

QJsonArray list(const QJsonObject &answer, const QString &key)
{
    return answer.value(key).toArray();
}

std::function<std::optional<QJsonObject>(const QJsonObject &)> countOf(const QString &key)
{
    return [key](const QJsonObject &a) -> std::optional<QJsonObject> {
        // A count that is no number is no answer: the card says it failed, never 0.
        const QJsonValue v = a.value(key);
        bool number = v.isUndefined() || v.isNull() || v.isDouble();
        if (v.isString()) {
            const QString text = v.toString().trimmed();
            number = text.isEmpty();
            if (!number)
                text.toDouble(&number);
        }
        if (!number)
            return std::nullopt;
        return QJsonObject{{"count", toInt(v)}};
    };
}

std::function<std::optional<QJsonObject>(const QJsonObject &)> lengthOf(const QString &key)
{
    return [key](const QJsonObject &a) -> std::optional<QJsonObject> {
        const QJsonValue v = a.value(key);
        if (!(v.isUndefined() || v.isNull() || v.isArray()))
            return std::nullopt;
        return QJsonObject{{"count", list(a, key).size()}};
    };
}

std::optional<QJsonObject> reminders(const QJsonObject &answer)
{
    const QJsonArray items = list(answer, QStringLiteral("reminders"));
    double amount = 0;
    for (const QJsonValue &item : items) {
        const QJsonObject r = item.toObject();
        amount += toDouble(r.value("membership_fee")) + toDouble(r.value("remaining_balance"));
    }
    return QJsonObject{{"amount", amount}, {"count", items.size()}};
}

std::optional<QJsonObject> qr(const QJsonObject &answer)
{
    // The QR exists only on an explicit yes; an empty image counts as none.
    const bool has = answer.value("success").toBool() && answer.value("has_qr").toBool();
    const QString data = has ? answer.value("qr_data").toString() : QString();
    return QJsonObject{{"hasQr", has && !data.isEmpty()},
                       {"qrData", has && !data.isEmpty() ? QJsonValue(data) : QJsonValue(QJsonValue::Null)}};
}

std::function<QList<CardActionDef>(const QJsonObject &)> fixed(QList<CardActionDef> actions)
{
    return [actions](const QJsonObject &) { return actions; };
}

} // namespace CardReaders
