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
    BusinessKinds::outOfRange(kind);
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

std::optional<double> Figures::read(const QJsonValue &value)
{
    return JsonText::number(value);
}

double Figures::number(const QJsonObject &from, const QString &key)
{
    const std::optional<double> v = read(from.value(key));
    m_ok = m_ok && v.has_value();
    return v.value_or(0);
}

qint64 Figures::count(const QJsonObject &from, const QString &key)
{
    const double v = number(from, key);
    return m_ok ? toInt(QJsonValue(v)) : 0;
}

QJsonArray Figures::list(const QJsonObject &from, const QString &key)
{
    const QJsonValue v = from.value(key);
    m_ok = m_ok && v.isArray();
    return v.toArray();
}

QJsonObject Figures::object(const QJsonObject &from, const QString &key)
{
    const QJsonValue v = from.value(key);
    m_ok = m_ok && v.isObject();
    return v.toObject();
}

QJsonObject Figures::entry(const QJsonValue &item)
{
    m_ok = m_ok && item.isObject();
    return item.toObject();
}

RecordList Figures::records(const QString &path)
{
    if (m_lists) {
        if (const auto read = m_lists->constFind(path); read != m_lists->cend()) {
            m_ok = m_ok && read->skipped() == 0;
            return *read;
        }
    }
    QJsonValue v = m_answer;
    for (const QString &key : path.split(QLatin1Char('.')))
        v = v.toObject().value(key);
    m_ok = m_ok && v.isArray();
    RecordList out;
    for (const QJsonValue &item : v.toArray())
        out.append(entry(item));
    return out;
}

qsizetype Figures::length(const QString &path)
{
    if (m_lists)
        if (const auto read = m_lists->constFind(path); read != m_lists->cend())
            return read->size() + read->skipped();
    const QStringList keys = path.split(QLatin1Char('.'));
    QJsonObject from = m_answer;
    for (qsizetype i = 0; i + 1 < keys.size(); ++i)
        from = from.value(keys[i]).toObject();
    return list(from, keys.last()).size();
}

ListTotals Figures::totals(const QString &path, const QStringList &summed)
{
    ListTotals out;
    if (m_totals) {
        if (const auto read = m_totals->constFind(path); read != m_totals->cend())
            out = *read;
    }
    if (!m_totals || !m_totals->contains(path)) {
        const RecordList items = records(path);
        out.records = items.size();
        for (qsizetype i = 0; i < items.size() && out.unreadable == 0; ++i)
            for (const QString &key : summed) {
                const std::optional<double> v = read(items.field(i, key));
                out.unreadable += v ? 0 : 1;
                out.sum += v.value_or(0);
            }
    }
    m_ok = m_ok && out.skipped == 0 && out.unreadable == 0;
    return out;
}

std::optional<QJsonObject> Figures::give(QJsonObject out) const
{
    if (!m_ok)
        return std::nullopt;
    return out;
}

CardReader countOf(const QString &key, QStringList beside)
{
    return {[key](const CardAnswer &a) {
                Figures f(a);
                return f.give({{"count", f.count(key)}});
            },
            std::move(beside)};
}

CardReader lengthOf(const QString &key)
{
    return {[key](const CardAnswer &a) {
                Figures f(a);
                return f.give({{"count", f.length(key)}});
            },
            {key}};
}

CardReader reminders()
{
    CardReader r([](const CardAnswer &answer) {
        Figures f(answer);
        const ListTotals t = f.totals(QStringLiteral("reminders"), {QStringLiteral("membership_fee"), QStringLiteral("remaining_balance")});
        return f.give({{"amount", t.sum}, {"count", t.records}});
    });
    // Only the sums are kept, read off the screen's thread as the answer
    // comes: at 100,000 members its 90 MB of rows, kept as records and summed
    // here, held the card some seconds. The other lists hold the same rows
    // again and are only checked.
    r.totals = {{QStringLiteral("reminders"), {QStringLiteral("membership_fee"), QStringLiteral("remaining_balance")}},
                {QStringLiteral("pending_fees"), {}},
                {QStringLiteral("due_today"), {}}};
    return r;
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
