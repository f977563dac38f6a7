/*
 * Gathers maker functions into one shared table, turns them into a name-sorted list on the first
 * read, and fills in the placeholder values of a listing's fields. Makers register during static
 * initialization and run only when the list is read, so every registration has to come before that
 * read.
 */
#include "handlers/served_kinds.h"

#include <QHash>

#include <algorithm>

namespace tessa::backend {

namespace {

struct KindTable {
    QList<ServedKinds::Kind (*)()> makers;
    QList<ServedKinds::Kind> kinds;
    bool filled = false;
};

KindTable &kindTable()
{
    // Built on the first call, so a static initializer in another file can register before this
    // file's own statics are set up.
    static KindTable table;
    return table;
}

}  // namespace

bool ServedKinds::addKind(Kind (*make)())
{
    kindTable().makers.append(make);
    // The result only gives the macro's static bool an initializer, which is what makes the
    // registration run.
    return true;
}

QJsonObject ServedKinds::thisMonth(QJsonObject more)
{
    // Replaces a "month" or "year" already in `more`.
    more.insert(QStringLiteral("month"), QStringLiteral("%month"));
    more.insert(QStringLiteral("year"), QStringLiteral("%year"));
    return more;
}

QList<Business> ServedKinds::everyBusiness()
{
    return {BusinessCategories::all.cbegin(), BusinessCategories::all.cend()};
}

QJsonObject ServedKinds::fieldsOn(const Listing &listing, const QDate &today,
                                  const std::function<QString(const QString &kind)> &firstId)
{
    // On 2024-03-05 these give "2024-03-05", "2024-01-05", "2024-03", "03" and "2024".
    const QHash<QString, QString> days{{"%today", today.toString(Qt::ISODate)},
                                       {"%sixtyDaysAgo", today.addDays(-60).toString(Qt::ISODate)},
                                       {"%yearMonth", today.toString("yyyy-MM")},
                                       {"%month", today.toString("MM")},
                                       {"%year", today.toString("yyyy")}};
    QJsonObject out;
    for (auto it = listing.fields.constBegin(); it != listing.fields.constEnd(); ++it) {
        QJsonValue value = it.value();
        // Empty for a value that is no string, so numbers and bools pass through unchanged.
        const QString text = value.toString();
        // Tested before the plain "%" case, which would leave "%first:note" as it stands; the
        // prefix is 7 characters long.
        if (text.startsWith(QLatin1String("%first:")))
            value = firstId(text.mid(7));
        else if (text.startsWith(QLatin1Char('%')))
            value = days.value(text, text);
        out.insert(it.key(), value);
    }
    return out;
}

QList<QPair<QString, QString>> ServedKinds::fieldTexts(const QJsonObject &fields)
{
    QList<QPair<QString, QString>> out;
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it) {
        const QJsonValue value = it.value();
        out.append({it.key(), value.isBool()     ? QString(value.toBool() ? "true" : "false")
                              : value.isDouble() ? QString::number(value.toInteger())
                                                 : value.toString()});
    }
    return out;
}

const QList<ServedKinds::Kind> &ServedKinds::all()
{
    KindTable &table = kindTable();
    if (!table.filled) {
        // A maker added after this point is never run.
        table.filled = true;
        for (Kind (*make)() : table.makers)
            table.kinds.append(make());
        // Registration order across files is unspecified; sorting makes the list's order
        // independent of it for distinct names.
        std::sort(table.kinds.begin(), table.kinds.end(), [](const Kind &a, const Kind &b) { return a.kind < b.kind; });
    }
    return table.kinds;
}

}  // namespace tessa::backend
