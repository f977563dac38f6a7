#include "ui/bin_tabs/bin_tabs.h"

#include "ui/screen_catalogue.h"

#include <QHash>
#include <algorithm>

namespace {

struct PlacedBinTab
{
    BusinessKind kind;
    int order;
    BinTab tab;
};

QList<PlacedBinTab> &placedBinTabs()
{
    static QList<PlacedBinTab> tabs;
    return tabs;
}

// The features add their tabs from their registration functions.
const QList<PlacedBinTab> &loadedBinTabs()
{
    ScreenCatalogue::loadRegistrations();
    return placedBinTabs();
}

} // namespace

void DeletedBins::addTab(BusinessKind kind, int order, BinTab tab)
{
    placedBinTabs().append({kind, order, std::move(tab)});
}

QList<BinTab> DeletedBins::tabsOf(BusinessKind kind)
{
    QList<PlacedBinTab> placed;
    for (const PlacedBinTab &p : loadedBinTabs())
        if (p.kind == kind)
            placed.append(p);
    std::stable_sort(placed.begin(), placed.end(), [](const PlacedBinTab &a, const PlacedBinTab &b) { return a.order < b.order; });
    QList<BinTab> tabs;
    for (const PlacedBinTab &p : placed)
        tabs.append(p.tab);
    return tabs;
}

QStringList DeletedBins::registrationFaults()
{
    QStringList faults;
    QHash<QString, QString> places, keys; // kind/order and kind/key -> label
    for (const PlacedBinTab &p : loadedBinTabs()) {
        const QString kind = BusinessKinds::category(p.kind);
        const QString place = QStringLiteral("%1 of the %2 bin").arg(p.order).arg(kind);
        if (places.contains(place))
            faults << QStringLiteral("\"%1\" and \"%2\" share place %3").arg(places.value(place), p.tab.label, place);
        places.insert(place, p.tab.label);
        const QString key = QStringLiteral("\"%1\" in the %2 bin").arg(p.tab.key, kind);
        if (keys.contains(key))
            faults << QStringLiteral("\"%1\" and \"%2\" both have the key %3").arg(keys.value(key), p.tab.label, key);
        keys.insert(key, p.tab.label);
    }
    return faults;
}
