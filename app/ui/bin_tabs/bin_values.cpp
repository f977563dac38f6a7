/*
 * Turns the JSON of a deleted record into the texts, colours, keys and picture sources of a bin
 * card, by the rules a tab carries. Most values pass through firstOf, which picks one among
 * candidate keys, and textOf, which makes it a string; trimming and fallback words come after. The
 * value makers return closures that repeat this path for each record they are given later. File
 * and picture paths are settled by filePath. Between calls nothing is kept but compiled patterns,
 * so the functions can be called in any order.
 */
#include "ui/bin_tabs/bin_values.h"
#include "documents/money_text.h"

#include "core/app_services.h"
#include "core/formats.h"

#include <QJsonValue>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>
#include <cmath>

namespace BinValues {

std::optional<qint64> idOf(const QJsonObject &record)
{
    const QJsonValue v = record.value(QStringLiteral("id"));
    QString text;
    if (v.isDouble()) {
        const double d = v.toDouble();
        // The upper bound lies just under 2^53, below which a double holds every whole number
        // exactly, so the cast cannot yield a neighbouring id.
        if (d != std::floor(d) || d <= 0 || d > 9e15)
            return std::nullopt;
        return qint64(d);
    }
    if (!v.isString())
        return std::nullopt;
    text = v.toString().trimmed();
    // Fifteen digits always fit a qint64, so the conversion below cannot overflow. Signs and
    // decimal points do not match; "007" does and gives 7.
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
        // Going through qint64 keeps large whole numbers out of exponent form, and the bound keeps
        // the cast in range: 12.0 gives "12", 2.50 gives "2.5", while 1e15 takes the other branch
        // and gives "1e+15".
        return d == std::floor(d) && std::abs(d) < 1e15 ? QString::number(qint64(d)) : QString::number(d, 'g', 15);
    }
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // Arrays and objects end here along with null, so to callers they look like an empty text.
    return {};
}

std::optional<QJsonValue> firstOf(const QJsonObject &record, const QStringList &keys, bool nextWhenEmpty)
{
    for (const QString &key : keys) {
        const QJsonValue v = record.value(key);
        // Without nextWhenEmpty an empty text ends the search: for keys a, b and the record {a:
        // "", b: "x"} the result is "", with the flag it is "x". Under the flag blanks alone count
        // as empty, and so do arrays and objects, which have no text.
        if (v.isUndefined() || v.isNull() || (nextWhenEmpty && textOf(v).trimmed().isEmpty()))
            continue;
        return v;
    }
    return std::nullopt;
}

std::optional<QString> storedText(const BinText &rule, const QJsonObject &record)
{
    // Searches without nextWhenEmpty, so a present but empty field is returned as such. shownText
    // relies on this to tell "empty" from "absent", which have separate fallback words.
    const std::optional<QJsonValue> v = firstOf(record, rule.keys);
    if (!v)
        return std::nullopt;
    const QString text = textOf(*v);
    return rule.trim ? text.trimmed() : text;
}

QString shownText(const BinText &rule, const QJsonObject &record)
{
    const std::optional<QString> stored = storedText(rule, record);
    if (!stored)
        return rule.absent;
    // Blanks alone count as empty even when the rule does not trim. A rule with no word for empty
    // shows the stored text unchanged.
    if (rule.empty && (rule.trim ? stored->isEmpty() : stored->trimmed().isEmpty()))
        return *rule.empty;
    return *stored;
}

double number(const QJsonValue &value)
{
    return Formats::toDouble(value);
}

QString capitalised(const QString &text)
{
    return text.isEmpty() ? text : text.left(1).toUpper() + text.mid(1);
}

QString extension(const QString &path)
{
    const QString head = path.section(QLatin1Char('?'), 0, 0);
    const qsizetype dot = head.lastIndexOf(QLatin1Char('.'));
    // A dot followed by a slash belongs to a folder, not to the file: "v1.2/scan" has no
    // extension, "docs/scan.PDF?x=1" has "pdf".
    if (dot < 0 || head.indexOf(QLatin1Char('/'), dot) >= 0)
        return {};
    return head.mid(dot + 1).toLower();
}

QString nameOf(const BinTab &tab, const QJsonObject &record)
{
    return shownText(tab.name, record);
}

QString titleOf(const BinTab &tab, const QJsonObject &record)
{
    return tab.titleOf ? tab.titleOf(record) : nameOf(tab, record);
}

QString confirmNameOf(const BinTab &tab, const QJsonObject &record)
{
    return tab.confirmName ? tab.confirmName(record) : nameOf(tab, record);
}

QString confirmation(const BinTab &tab, const QJsonObject &record)
{
    const QString name = confirmNameOf(tab, record);
    const QString quote = tab.confirmQuoted ? QStringLiteral("\"") : QString();
    return tab.confirmLead + quote + name + quote + tab.confirmTail;
}

BinValueOf text(BinText rule, bool leftOutWhenEmpty)
{
    // The closure owns its rule, so it can outlive the setup code that made it.
    return [rule = std::move(rule), leftOutWhenEmpty](const QJsonObject &record) -> std::optional<BinShown> {
        // Tests the stored text rather than the shown one: shownText may already have put a
        // fallback word in place of a missing value, and the row would then never count as empty.
        if (leftOutWhenEmpty) {
            const std::optional<QString> stored = storedText(rule, record);
            if (!stored || stored->trimmed().isEmpty())
                return std::nullopt;
        }
        return BinShown{shownText(rule, record)};
    };
}

BinValueOf text(QStringList keys, bool leftOutWhenEmpty)
{
    BinText rule;
    rule.keys = std::move(keys);
    return text(std::move(rule), leftOutWhenEmpty);
}

BinValueOf money(QStringList keys, bool strong, QColor ink)
{
    return [keys = std::move(keys), strong, ink](const QJsonObject &record) -> std::optional<BinShown> {
        // A record with none of the keys still gets its row, since null is handed on to amount
        // instead of leaving the value out.
        return BinShown{amount(firstOf(record, keys).value_or(QJsonValue())), ink, strong};
    };
}

BinValueOf day(QStringList keys)
{
    return [keys = std::move(keys)](const QJsonObject &record) -> std::optional<BinShown> {
        return BinShown{date(textOf(firstOf(record, keys).value_or(QJsonValue())))};
    };
}

// Numbers and texts reach MoneyText as they came. Other kinds become text first, so null arrives
// there as "" and true as "true".
QString amount(const QJsonValue &value)
{
    // Two decimals, not grouped; a value that is no amount as it came.
    return MoneyText::orAsSent(value.isDouble() || value.isString() ? value : QJsonValue(textOf(value)), MoneyText::plain());
}

QString date(const QString &text)
{
    const QString t = text.trimmed();
    return t.isEmpty() || t == QLatin1String("0000-00-00") ? QStringLiteral("N/A") : t;
}

QString statusLabel(const QString &status)
{
    const QString s = status.trimmed();
    return s.isEmpty() ? QStringLiteral("N/A") : s.toUpper();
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
    // An unknown or empty status ends here; case and outer blanks were evened out above, so "Paid
    // " still matches "paid".
    return QColor(0x6C, 0x75, 0x7D);
}

QString daysLeft(const QString &permanentDeleteDate, const QDateTime &now)
{
    const QString text = permanentDeleteDate.trimmed();
    if (text.isEmpty() || text == QLatin1String("0000-00-00"))
        return QStringLiteral("N/A");
    // Cuts off a time that follows a blank. What is left is ten characters for a plain date, read
    // as local midnight; a longer form with its time joined by "T" stays whole and is parsed below
    // with that time.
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
    // 36 hours ahead gives 1 and reads "1 day"; 12 hours either way gives 0 and reads "Today"; 36
    // hours past gives -1 and reads "Expired".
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
    // Without a usable id there is no key at all, rather than one that ends in a colon.
    if (!id)
        return {};
    // keyWord, where set, stands in for the tab's own key. With key "member", no keyWord, no
    // tableField and id 12 the result is "member:12".
    QString key = (tab.keyWord.isEmpty() ? tab.key : tab.keyWord) + QLatin1Char(':');
    if (!tab.tableField.isEmpty())
        key += textOf(record.value(QStringLiteral("table"))) + QLatin1Char(':');
    return key + QString::number(*id);
}

// The result is either empty or begins with "/". Full addresses are reduced to their path, while
// relative ones are placed at the root or under /institute/ by their prefix.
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
        // With no service host set, every full address is refused, since there is nothing to match
        // it against.
        if (own.isEmpty() || (host != own && host != QStringLiteral("www.") + own))
            return {};
        // Only the path goes on; scheme, port and query are dropped.
        path = url.path();
        return path.startsWith(QLatin1Char('/')) && !path.contains(QLatin1String("..")) ? path : QString();
    }
    // Leading slashes go first so that the prefix tests below see one spelling: "/institute/a.pdf"
    // and "institute/a.pdf" both end as "/institute/a.pdf".
    while (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    if (path.contains(QLatin1String("..")))
        return {};
    if (path.startsWith(QLatin1String("institute/")))
        return QLatin1Char('/') + path;
    const auto atRoot = [&path](const QStringList &prefixes) {
        return std::any_of(prefixes.cbegin(), prefixes.cend(), [&path](const QString &p) { return path.startsWith(p); });
    };
    // The prefixes of all the setup's tabs count, not just those of the tab being shown. With
    // "uploads/" listed, "uploads/a.jpg" becomes "/uploads/a.jpg"; unlisted, it becomes
    // "/institute/uploads/a.jpg".
    if (atRoot(setup.rootPrefixes)
        || std::any_of(setup.tabs.cbegin(), setup.tabs.cend(), [&atRoot](const BinTab &t) { return atRoot(t.rootPrefixes); }))
        return QLatin1Char('/') + path;
    return QStringLiteral("/institute/") + path;
}

QString storedFile(const BinFile &file, const QJsonObject &record)
{
    const std::optional<QJsonValue> stored = firstOf(record, file.keys, file.nextWhenEmpty);
    return stored ? textOf(*stored).trimmed() : QString();
}

bool isPdf(const BinFile &file, const QJsonObject &record)
{
    const QString type = file.typeKey.isEmpty() ? QString() : textOf(record.value(file.typeKey)).trimmed().toLower();
    // Either sign is enough, so a file whose name has no extension still counts when its type
    // field says "pdf".
    return type == QLatin1String("pdf") || extension(storedFile(file, record)) == QLatin1String("pdf");
}

std::optional<ImageStore::Source> pictureOf(const BinSetup &setup, const BinTab &tab, const QJsonObject &record)
{
    // The tab's own condition is asked before any field is read, so it can withhold a picture the
    // record does have.
    if (!tab.picture || tab.picture->keys.isEmpty() || (tab.picture->when && !tab.picture->when(record)))
        return std::nullopt;
    const BinPicture &picture = *tab.picture;
    const std::optional<QJsonValue> value = firstOf(record, picture.keys, picture.nextWhenEmpty);
    const QString text = value ? textOf(*value).trimmed() : QString();
    if (text.isEmpty())
        return std::nullopt;
    constexpr int kWidth = 480;
    const bool dataAddress = text.startsWith(QLatin1String("data:"));
    if (dataAddress && !picture.base64)
        return ImageStore::Source(QUrl(text), ImageStore::Access::Public, kWidth);
    // Base64 has no dots; a stored file's name has one.
    const bool address = text.contains(QLatin1Char('.')) || text.startsWith(QLatin1String("http"));
    // A slash cannot tell the two apart, as base64 uses it too; hence the test on the dot.
    // "photos/a.jpg" goes on as a file, a text without a dot is taken as base64, and onlyBase64
    // takes whatever is there as base64.
    if (picture.base64 && (dataAddress || !address || picture.onlyBase64)) {
        // Of a "data:" address, what follows its first comma.
        const qsizetype comma = dataAddress ? text.indexOf(QLatin1Char(',')) : -1;
        QString plain = comma >= 0 ? text.mid(comma + 1) : text;
        static const QRegularExpression blanks(QStringLiteral("\\s"));
        // Base64 is often wrapped over several lines, and the pattern below allows no blanks.
        plain.remove(blanks);
        // Only the picture's own letters, and not more of them than a card shows.
        static const QRegularExpression base64(QStringLiteral("^[A-Za-z0-9+/]+={0,2}$"));
        // The length is tested first, so an overlong text is never run through the pattern. The
        // limit of 3,145,728 letters comes to about 2.25 MiB of picture data.
        if (plain.size() > kMaxPictureText || !base64.match(plain).hasMatch())
            return std::nullopt;
        return ImageStore::Source(QUrl(QStringLiteral("data:image/*;base64,") + plain), ImageStore::Access::Public, kWidth);
    }
    // Reached with onlyBase64 only when base64 itself is off; such a picture never falls back to a
    // stored file.
    if (picture.onlyBase64)
        return std::nullopt;
    const bool bare = !text.contains(QLatin1Char('/'));
    // A bare file name gets the picture's folder in front, anything with a slash is taken as a
    // path already: folder "photos/" and "a.jpg" make "photos/a.jpg", which filePath then places.
    const QString path = filePath(setup, bare ? picture.folder + text : text);
    if (path.isEmpty())
        return std::nullopt;
    return ImageStore::Source::protectedFile(path, kWidth);
}

char16_t pictureIcon(const BinPicture &picture, const QJsonObject &record)
{
    if (picture.iconOf) {
        const QString glyph = picture.iconOf(record);
        // Only the first UTF-16 unit is used, so an icon function must return a glyph that fits in
        // one. An empty answer falls back to the fixed icon.
        if (!glyph.isEmpty())
            return glyph.at(0).unicode();
    }
    return picture.icon;
}

QStringList chipsOf(const QStringList &keys, const QJsonObject &record)
{
    QStringList out;
    for (const QString &key : keys) {
        const QString shown = textOf(record.value(key));
        if (!shown.isEmpty())
            out << shown;
    }
    return out;
}

QList<QJsonObject> entriesOf(const BinBoxes &boxes, const QJsonObject &record)
{
    QList<QJsonObject> out;
    const QJsonValue list = record.value(boxes.key);
    // A missing or null field is no array either, so callers get an empty list and need no check
    // of their own.
    if (!list.isArray())
        return out;
    for (const QJsonValue &entry : list.toArray())
        if (entry.isObject())
            out << entry.toObject();
    return out;
}

QList<ItemLine> itemsOf(const BinBoxes &items, const QJsonObject &record)
{
    QList<ItemLine> out;
    for (const QJsonObject &item : entriesOf(items, record)) {
        ItemLine line;
        line.name = shownText(items.name, item);
        const QString quantity = textOf(item.value(items.quantityKey));
        // A missing quantity and a stored 0 both read "Qty: 0"; 2.0 reads "Qty: 2" and 1.5 reads
        // "Qty: 1.5".
        line.quantity = QStringLiteral("Qty: ") + (quantity.isEmpty() ? QStringLiteral("0") : quantity);
        line.unit = QStringLiteral("Unit: ") + amount(item.value(items.unitKey));
        line.total = QStringLiteral("Total: ") + amount(item.value(items.totalKey));
        out << line;
    }
    return out;
}

} // namespace BinValues
