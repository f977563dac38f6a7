/*
 * Turns loosely typed JSON records into the texts, colours, ids, paths and picture sources that a
 * bin card shows. `firstOf` picks a value, `textOf` makes it a string, and `amount` or `date`
 * gives the final form; `rowValue`, `nameOf` and `itemsOf` are built from these. `restoreKey`
 * rests on `idOf`, and `pictureOf` hands stored names to `filePath`. Bad or missing input ends in
 * a placeholder, an empty string or no value, not in an error, so callers must check the
 * optionals. Nothing is kept between calls apart from constant regular expressions.
 */
#include "ui/bin/bin_values.h"

#include "core/app_services.h"

#include <QJsonValue>
#include <QRegularExpression>
#include <QUrl>
#include <cmath>

namespace BinValues {

std::optional<qint64> idOf(const QJsonObject &record)
{
    const QJsonValue v = record.value(QStringLiteral("id"));
    QString text;
    if (v.isDouble()) {
        const double d = v.toDouble();
        // 9e15 lies just under 2^53, up to which a double holds whole numbers exactly, so the cast
        // below cannot change the id.
        if (d != std::floor(d) || d <= 0 || d > 9e15)
            return std::nullopt;
        return qint64(d);
    }
    if (!v.isString())
        return std::nullopt;
    text = v.toString().trimmed();
    // Fifteen digits fit a qint64, so the conversion cannot overflow. "0012" passes and gives 12;
    // "000" passes too, which is why the result is still tested against 0.
    static const QRegularExpression whole(QStringLiteral("^[0-9]{1,15}$"));
    if (!whole.match(text).hasMatch())
        return std::nullopt;
    const qint64 id = text.toLongLong();
    return id > 0 ? std::optional<qint64>(id) : std::nullopt;
}

QString textOf(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble()) {
        const double d = value.toDouble();
        // The size test comes before the cast and keeps it in range. 12.0 gives "12", 12.50 gives
        // "12.5", and 2e15 takes the other branch and gives "2e+15".
        return d == std::floor(d) && std::abs(d) < 1e15 ? QString::number(qint64(d)) : QString::number(d, 'g', 15);
    }
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // Null, undefined, arrays and objects have no text, so callers see them as empty.
    return {};
}

std::optional<QJsonValue> firstOf(const QJsonObject &record, const QStringList &keys)
{
    for (const QString &key : keys) {
        const QJsonValue v = record.value(key);
        // An empty string counts as present: with keys a and b, {"a": "", "b": "x"} gives "" and
        // not "x".
        if (!v.isUndefined() && !v.isNull())
            return v;
    }
    return std::nullopt;
}

QString nameOf(const BinTab &tab, const QJsonObject &record)
{
    const auto v = firstOf(record, tab.nameKeys);
    const QString text = v ? textOf(*v).trimmed() : QString();
    // The fallback also replaces a name made of blanks alone; later name keys are not tried for
    // it.
    return text.isEmpty() ? tab.nameFallback : text;
}

QString amount(const QJsonValue &value)
{
    if (value.isUndefined() || value.isNull())
        return QStringLiteral("₹0.00");
    const QString text = textOf(value).trimmed();
    bool ok = false;
    const double d = text.toDouble(&ok);
    // Text that is no plain number is kept behind the sign, so "1,200" shows as "₹1,200". The
    // finite test sends "inf" and "nan", which parse as doubles, the same way.
    if (!ok || !std::isfinite(d))
        return QStringLiteral("₹") + text;
    // Two decimals, halves away from zero, no grouping.
    const double rounded = std::round(std::abs(d) * 100.0) / 100.0;
    // The minus depends on the rounded value: -2.5 gives "₹-2.50", but -0.004 rounds to zero and
    // gives "₹0.00" without a sign.
    return QStringLiteral("₹") + (d < 0 && rounded > 0 ? QStringLiteral("-") : QString())
           + QString::number(rounded, 'f', 2);
}

QString date(const QString &text)
{
    const QString t = text.trimmed();
    // Other text passes through as stored, trimmed but neither parsed nor reformatted.
    return t.isEmpty() || t == QLatin1String("0000-00-00") ? QStringLiteral("N/A") : t;
}

QColor statusColor(const QString &status)
{
    const QString s = status.trimmed().toLower();
    if (s == QLatin1String("paid"))
        return QColor(0x28, 0xA7, 0x45);
    if (s == QLatin1String("partial"))
        return QColor(0xC7, 0x8A, 0x00);
    if (s == QLatin1String("unpaid"))
        return QColor(0xDC, 0x35, 0x45);
    // An empty or unknown status ends here, in grey.
    return QColor(0x6C, 0x75, 0x7D);
}

std::optional<QString> rowValue(const BinRow &row, const QJsonObject &record)
{
    const std::optional<QJsonValue> v = firstOf(record, row.keys);
    const QString text = v ? textOf(*v) : QString();
    // This must come before the formats, which would turn a missing value into "₹0.00" or "N/A"
    // and so keep the row.
    if (row.hideWhenEmpty && text.trimmed().isEmpty())
        return std::nullopt;
    switch (row.format) {
    case BinRow::Format::Amount:
        return amount(v.value_or(QJsonValue()));
    case BinRow::Format::Date:
        return date(text);
    case BinRow::Format::Status:
        return text.trimmed().isEmpty() ? QStringLiteral("N/A") : text.trimmed().toUpper();
    case BinRow::Format::Text:
        break;
    }
    // N/A is for an absent or null value; a stored empty text stays empty.
    return v ? text : QStringLiteral("N/A");
}

QString daysLeft(const QString &permanentDeleteDate, const QDateTime &now)
{
    const QString text = permanentDeleteDate.trimmed();
    if (text.isEmpty() || text == QLatin1String("0000-00-00"))
        return QStringLiteral("N/A");
    // Cutting at the first space drops the time of a "date time" text, so such a record is
    // measured to the midnight that starts its day. A text joined by "T" has no space and keeps
    // its time.
    const QString head = text.section(QLatin1Char(' '), 0, 0);
    QDateTime when;
    if (head.size() == 10) {
        const QDate day = QDate::fromString(head, Qt::ISODate);
        if (day.isValid())
            when = QDateTime(day, QTime(0, 0));
    } else {
        when = QDateTime::fromString(head, Qt::ISODateWithMs);
        if (!when.isValid())
            when = QDateTime::fromString(head, Qt::ISODate);
    }
    if (!when.isValid())
        return QStringLiteral("N/A");
    // Whole days, cut toward zero.
    const qint64 ms = now.msecsTo(when);
    // Division cuts toward zero: 47 hours ahead gives 1, 23 hours past gives 0 and 25 hours past
    // gives -1. A record therefore reads "Today" until a full 24 hours have gone by, and "Expired"
    // after that.
    const qint64 days = ms / (24LL * 3600 * 1000);
    if (ms < 0 && days == 0)
        return QStringLiteral("Today");
    if (days < 0)
        return QStringLiteral("Expired");
    if (days == 0)
        return QStringLiteral("Today");
    if (days == 1)
        return QStringLiteral("1 day");
    return QString::number(days) + QStringLiteral(" days");
}

QString restoreKey(const BinTab &tab, const QJsonObject &record)
{
    const auto id = idOf(record);
    // A record without a usable id gets an empty key, so callers must test for it.
    if (!id)
        return {};
    QString key = tab.key + QLatin1Char(':');
    if (tab.withTable)
        key += textOf(record.value(QStringLiteral("table"))) + QLatin1Char(':');
    // With tab key "receipts" and id 12 this gives "receipts:12"; a tab with tables puts the table
    // between them, as in "receipts:old:12".
    return key + QString::number(*id);
}

QString filePath(const BinSetup &setup, const QString &stored)
{
    QString path = stored.trimmed();
    if (path.isEmpty() || path.startsWith(QLatin1String("data:")))
        return {};
    if (path.startsWith(QLatin1String("http://")) || path.startsWith(QLatin1String("https://"))) {
        // Only the service's own files go with the session.
        const QUrl url(path);
        const QUrl service = AppServices::serviceHost();
        const QString host = url.host().toLower();
        const QString own = service.host().toLower();
        if (own.isEmpty() || (host != own && host != QStringLiteral("www.") + own))
            return {};
        // Scheme, host and query are dropped here; the path alone is returned.
        path = url.path();
        return path.startsWith(QLatin1Char('/')) && !path.contains(QLatin1String("..")) ? path : QString();
    }
    // Leading slashes go first so that "/institute/a.png" and "institute/a.png" meet the same
    // prefix tests, and the result starts with a single slash.
    while (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    // Two dots anywhere refuse the path, even within a name such as "a..b.png".
    if (path.contains(QLatin1String("..")))
        return {};
    if (path.startsWith(QLatin1String("institute/")))
        return QLatin1Char('/') + path;
    for (const QString &prefix : setup.rootPrefixes)
        if (path.startsWith(prefix))
            return QLatin1Char('/') + path;
    // "uploads/a.png" becomes "/institute/uploads/a.png", or "/uploads/a.png" when "uploads/" is
    // among the root prefixes.
    return QStringLiteral("/institute/") + path;
}

std::optional<ImageStore::Source> pictureOf(const BinSetup &setup, const BinTab &tab, const QJsonObject &record)
{
    if (!tab.picture)
        return std::nullopt;
    const std::optional<QJsonValue> value = firstOf(record, tab.picture->keys);
    const QString text = value ? textOf(*value).trimmed() : QString();
    if (text.isEmpty())
        return std::nullopt;
    constexpr int kWidth = 160;
    // Data addresses are taken before `filePath` is reached, since it returns an empty path for
    // them.
    if (text.startsWith(QLatin1String("data:")))
        return ImageStore::Source(QUrl(text), ImageStore::Access::Public, kWidth);
    // Base64 has no dots; a stored file's name has one.
    const bool address = text.contains(QLatin1Char('.')) || text.startsWith(QLatin1String("http"));
    if (tab.picture->base64 && !address) {
        // Only the picture's own letters; anything else is no picture.
        static const QRegularExpression base64(QStringLiteral("^[A-Za-z0-9+/=\\s]+$"));
        if (!base64.match(text).hasMatch())
            return std::nullopt;
        QString plain = text;
        // Line breaks and blanks inside the base64 text pass the pattern above, so they are
        // removed before the text goes into an address.
        plain.remove(QRegularExpression(QStringLiteral("\\s")));
        return ImageStore::Source(QUrl(QStringLiteral("data:image/*;base64,") + plain), ImageStore::Access::Public, kWidth);
    }
    const bool bare = !text.contains(QLatin1Char('/'));
    // A name without a slash is put in the tab's folder first: "a.jpg" with folder "photos/" goes
    // on as "photos/a.jpg".
    const QString path = filePath(setup, bare ? tab.picture->folder + text : text);
    if (path.isEmpty())
        return std::nullopt;
    return ImageStore::Source::protectedFile(path, kWidth);
}

QStringList chipsOf(const BinChips &chips, const QJsonObject &record)
{
    QStringList out;
    for (const QString &key : chips.keys) {
        // Missing keys give an empty text and so no chip; a text of blanks is kept.
        const QString shown = textOf(record.value(key));
        if (!shown.isEmpty())
            out << shown;
    }
    return out;
}

QList<ItemLine> itemsOf(const BinItems &items, const QJsonObject &record)
{
    QList<ItemLine> out;
    const QJsonValue list = record.value(items.key);
    if (!list.isArray())
        return out;
    for (const QJsonValue &entry : list.toArray()) {
        if (!entry.isObject())
            continue;
        const QJsonObject item = entry.toObject();
        ItemLine line;
        const std::optional<QJsonValue> name = firstOf(item, items.nameKeys);
        line.name = name ? textOf(*name) : QString();
        if (line.name.isEmpty())
            line.name = QStringLiteral("N/A");
        const QString quantity = textOf(item.value(items.quantityKey));
        // A missing quantity reads "Qty: 0", and missing prices read "₹0.00" through `amount`, so
        // an item has all four texts.
        line.quantity = QStringLiteral("Qty: ") + (quantity.isEmpty() ? QStringLiteral("0") : quantity);
        line.unit = QStringLiteral("Unit: ") + amount(item.value(items.unitKey));
        line.total = QStringLiteral("Total: ") + amount(item.value(items.totalKey));
        out << line;
    }
    return out;
}

} // namespace BinValues
