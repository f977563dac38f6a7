/*
 * Builds bin tabs out of small pieces: readers for a record's values, functions that work out a
 * shown value, and the entries, lines, files and pictures of a card. The value builders do not
 * read a record when called; they return functions that run later, once a record is given. `tab`
 * fills in the common fields and returns the tab by value, so a feature can go on to set its name,
 * lines, body and picture. Reading and formatting are left to `BinValues`.
 */
#include "ui/bin_tabs/bin_parts.h"

#include "ui/bin_tabs/bin_values.h"

#include <QRegularExpression>
#include <cmath>

namespace BinParts {

namespace V = BinValues;

QString raw(const QJsonObject &r, const char *key)
{
    return V::textOf(r.value(QLatin1String(key)));
}

// An empty string counts as present here.
bool has(const QJsonObject &r, const char *key)
{
    const QJsonValue v = r.value(QLatin1String(key));
    return !v.isUndefined() && !v.isNull();
}

double num(const QJsonObject &r, const char *key)
{
    return V::number(r.value(QLatin1String(key)));
}

qint64 whole(const QJsonObject &r, const char *key)
{
    const QJsonValue v = r.value(QLatin1String(key));
    if (v.isDouble())
        return v.toDouble() == std::floor(v.toDouble()) && std::abs(v.toDouble()) < 9e15 ? qint64(v.toDouble()) : 0;
    // A sign and up to 15 digits fit a qint64. "-7" gives -7, while "12.0" gives 0 because of the
    // dot.
    static const QRegularExpression digits(QStringLiteral("^-?[0-9]{1,15}$"));
    const QString t = V::textOf(v).trimmed();
    return digits.match(t).hasMatch() ? t.toLongLong() : 0;
}

qint64 truncated(const QJsonObject &r, const char *key)
{
    // Cuts toward zero, unlike `whole`, which turns a fraction into 0: 12.9 gives 12 and -12.9
    // gives -12.
    return qint64(std::trunc(num(r, key)));
}

QString money(double amount)
{
    return V::amount(QJsonValue(amount));
}

QString day(const QJsonObject &r, const char *key)
{
    return V::date(raw(r, key));
}

QString rate(double percent)
{
    // The test is on the exact value, so 12.004 is not whole and prints as "12.00".
    return percent == std::floor(percent) ? QString::number(qint64(percent)) : QString::number(percent, 'f', 2);
}

BinText rule(QStringList keys, const char *absent, std::optional<QString> empty, bool trim)
{
    // The braces fill `BinText` in the order its fields are declared, so a change of order there
    // must be matched here.
    return {std::move(keys), QString::fromUtf8(absent), std::move(empty), trim};
}

BinValueOf text(QStringList keys)
{
    return V::text(std::move(keys));
}

BinValueOf textOrNA(QStringList keys)
{
    return V::text(rule(std::move(keys), "N/A", QStringLiteral("N/A")));
}

BinValueOf textIfAny(QStringList keys)
{
    return V::text(rule(std::move(keys), ""), true);
}

BinValueOf trimmedOr(QStringList keys, const char *fallback)
{
    // The fallback is given twice, for a missing text and for an empty one; trimming makes blanks
    // alone count as empty.
    return V::text(rule(std::move(keys), fallback, QString::fromUtf8(fallback), true));
}

BinValueOf shown(std::function<QString(const QJsonObject &)> f, QColor ink, bool strong)
{
    // A value is returned for any record, so an entry built on this is not left out for an empty
    // text. To hide it, use `onlyIf`.
    return [f = std::move(f), ink, strong](const QJsonObject &r) -> std::optional<BinShown> { return BinShown{f(r), ink, strong}; };
}

BinValueOf dayOf(QStringList keys)
{
    return V::day(std::move(keys));
}

BinValueOf moneyOf(QStringList keys, bool strong, QColor ink)
{
    return V::money(std::move(keys), strong, ink);
}

BinValueOf numberMoney(const char *key, bool strong, QColor ink)
{
    // The lambda keeps the pointer, not a copy of the key, so the key must outlive the returned
    // function, as a string literal does. The same holds for the prefixes in `said` and
    // `prefixed`.
    return shown([key](const QJsonObject &r) { return money(num(r, key)); }, ink, strong);
}

BinTextOf said(BinText rule, const char *prefix)
{
    return [rule = std::move(rule), prefix](const QJsonObject &r) { return QString::fromUtf8(prefix) + V::shownText(rule, r); };
}

BinTextOf prefixed(const char *prefix, BinTextOf name)
{
    // The prefix stays when the name is empty, so a line using this never has an empty text unless
    // the prefix is empty too.
    return [prefix, name = std::move(name)](const QJsonObject &r) { return QString::fromUtf8(prefix) + name(r); };
}

BinEntry row(const char *label, BinValueOf value)
{
    return BinEntry::row(QString::fromUtf8(label), std::move(value));
}

BinEntry section(const char *heading)
{
    return BinEntry::section(QString::fromUtf8(heading));
}

QList<BinEntry> notesOf(const char *key)
{
    // The divider and heading carry no value that could leave them out, so they need this test;
    // the paragraph depends on its own value instead.
    const BinTest any = [key](const QJsonObject &r) { return !raw(r, key).trimmed().isEmpty(); };
    return {BinEntry::divider().onlyIf(any), section("Notes").onlyIf(any), BinEntry::paragraph(textIfAny({key}))};
}

BinLine sub(char16_t icon, BinTextOf text)
{
    // Filled in the order `BinLine` declares its fields: look, icon, text, label.
    return {BinLine::Look::Sub, icon, std::move(text), {}};
}

BinLine under(BinTextOf text)
{
    return {BinLine::Look::Under, 0, std::move(text), {}};
}

BinLine amountLine(const char *label, BinTextOf text)
{
    return {BinLine::Look::Amount, 0, std::move(text), QString::fromUtf8(label)};
}

BinFile fileButton(QStringList keys, const char *button, char16_t icon, QColor color, BinTextOf title)
{
    BinFile f;
    f.keys = std::move(keys);
    f.button = QString::fromUtf8(button);
    f.icon = icon;
    f.color = color;
    f.title = std::move(title);
    return f;
}

BinFile fileLine(QStringList keys, const char *label, const char *button, QColor color, BinTextOf title)
{
    BinFile f = fileButton(std::move(keys), button, kImage, color, std::move(title));
    // The label is what turns the full-width button into a labelled line.
    f.lineLabel = QString::fromUtf8(label);
    return f;
}

BinPicture bandPicture(QStringList keys, char16_t icon, int size)
{
    BinPicture p;
    p.keys = std::move(keys);
    p.icon = icon;
    p.size = size;
    return p;
}

BinPicture carriedPicture(const QString &key, char16_t icon, int size)
{
    BinPicture p = bandPicture({key}, icon, size);
    p.base64 = true;
    p.onlyBase64 = true;
    return p;
}

BinPicture topPicture(QStringList keys, int height, BinPicture::Stand stand)
{
    BinPicture p;
    p.place = BinPicture::Place::Top;
    p.keys = std::move(keys);
    p.height = height;
    p.stand = stand;
    return p;
}

BinTab tab(const char *key, const char *label, char16_t icon, const char *list, const char *restore, const char *idField, const Words &w,
           const char *restoreLabel, int cardHeight)
{
    BinTab t;
    t.key = QString::fromUtf8(key);
    t.label = QString::fromUtf8(label);
    t.icon = icon;
    t.listAction = QString::fromUtf8(list);
    // The answer's list is expected under the tab's own key; a tab whose answer uses another name
    // must set this afterwards.
    t.answerKey = t.key;
    t.restoreAction = QString::fromUtf8(restore);
    t.idField = QString::fromUtf8(idField);
    t.kindWord = QString::fromUtf8(w.word);
    // The first word of the kind: "staff member" gives "staff", and "receipt" stays "receipt".
    t.keyWord = t.kindWord.section(QLatin1Char(' '), 0, 0);
    // The trailing blank separates the lead from the name that follows it.
    t.confirmLead = QStringLiteral("Are you sure you want to restore the ") + t.kindWord + QLatin1Char(' ');
    t.restored = QString::fromUtf8(w.restored);
    t.errorPrefix = QString::fromUtf8(w.error);
    t.restoreLabel = QString::fromUtf8(restoreLabel);
    t.cardHeight = cardHeight;
    return t;
}

void empty(BinTab &t, const char *title, const char *first, const char *second)
{
    t.emptyTitle = QString::fromUtf8(title);
    t.emptyMessage = QString::fromUtf8(first) + QLatin1Char('\n') + QString::fromUtf8(second);
}

void identifiedBy(BinTab &t, const QStringList &identity)
{
    // Replaces the default identities of both calls, so a tab that needs them to differ must set
    // the fields itself.
    t.listIdentity = t.restoreIdentity = identity;
}

BinTab receipts(const char *nameKey, const char *fallback, const char *restore, QList<BinEntry> rows)
{
    BinTab t = tab("receipts", "Receipts", kReceiptLong, "list_receipts", restore, "receipt_id",
                   {"receipt", "Receipt restored successfully!", "Error restoring receipt: "}, "Restore Receipt", 520);
    // The fallback covers a missing name; no wording is given for one stored as empty text.
    t.name = rule({nameKey}, fallback);
    t.lines = {sub(kCalendar, prefixed("Receipt Date: ", [](const QJsonObject &r) { return day(r, "receipt_date"); }))};
    t.body = std::move(rows);
    return t;
}

} // namespace BinParts
