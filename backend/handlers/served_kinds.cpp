#include "handlers/served_kinds.h"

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
    static KindTable table;
    return table;
}

}  // namespace

bool ServedKinds::addKind(Kind (*make)())
{
    kindTable().makers.append(make);
    return true;
}

QJsonObject ServedKinds::thisMonth(QJsonObject more)
{
    more.insert(QStringLiteral("month"), QStringLiteral("%month"));
    more.insert(QStringLiteral("year"), QStringLiteral("%year"));
    return more;
}

QList<Business> ServedKinds::everyBusiness()
{
    return {BusinessCategories::all.cbegin(), BusinessCategories::all.cend()};
}

const QList<ServedKinds::Kind> &ServedKinds::all()
{
    KindTable &table = kindTable();
    if (!table.filled) {
        table.filled = true;
        for (Kind (*make)() : table.makers)
            table.kinds.append(make());
        std::sort(table.kinds.begin(), table.kinds.end(), [](const Kind &a, const Kind &b) { return a.kind < b.kind; });
    }
    return table.kinds;
}

}  // namespace tessa::backend
