/*
 * Keeps a list of registration functions and runs them all afresh each time tabs are asked for.
 * While they run, addTab appends to the list g_collecting points at, so the function pointers
 * outlive a request but the tabs do not. tabsOf filters and sorts what a run yields, and
 * registrationFaults searches it for clashes.
 */
#include "ui/bin_tabs/bin_tabs.h"

#include <QHash>
#include <algorithm>
#include <utility>

namespace {

struct PlacedBinTab
{
    BusinessKind kind;
    int order;
    BinTab tab;
};

QList<void (*)()> &binTabRegistrations()
{
    // Built on the first call, so registrations made by static initialisers of other source files
    // find it ready in whatever order those run.
    static QList<void (*)()> list;
    return list;
}

// Where addTab puts what the running registrations add.
QList<PlacedBinTab> *g_collecting = nullptr;

// Every tab, made afresh by the registration functions; whoever asked keeps
// what it needs of them.
QList<PlacedBinTab> collected()
{
    QList<PlacedBinTab> tabs;
    // The former target is put back after the run, so a nested collection does not leave the outer
    // one without its list.
    QList<PlacedBinTab> *outer = std::exchange(g_collecting, &tabs);
    for (auto *registration : std::as_const(binTabRegistrations()))
        registration();
    g_collecting = outer;
    return tabs;
}

} // namespace

void DeletedBins::addTab(BusinessKind kind, int order, BinTab tab)
{
    Q_ASSERT_X(g_collecting, "DeletedBins::addTab", "called outside a TESSA_CLIENT_BIN_TABS function");
    if (g_collecting)
        g_collecting->append({kind, order, std::move(tab)});
}

bool DeletedBins::addRegistration(void (*registration)())
{
    binTabRegistrations().append(registration);
    return true;
}

QList<void (*)()> DeletedBins::registrationFunctions()
{
    return binTabRegistrations();
}

QList<BinTab> DeletedBins::tabsOf(BusinessKind kind)
{
    QList<PlacedBinTab> placed;
    for (PlacedBinTab &p : collected())
        if (p.kind == kind)
            placed.append(std::move(p));
    // Stable, so tabs of equal order stay as registered: 20, 10 (a), 10 (b) becomes a, b, 20.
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
    for (const PlacedBinTab &p : collected()) {
        const QString kind = BusinessKinds::category(p.kind);
        const QString place = QStringLiteral("%1 of the %2 bin").arg(p.order).arg(kind);
        if (places.contains(place))
            faults << QStringLiteral("\"%1\" and \"%2\" share place %3").arg(places.value(place), p.tab.label, place);
        // Replaces the earlier label, so three tabs A, B, C in one place are reported as A with B,
        // then B with C.
        places.insert(place, p.tab.label);
        const QString key = QStringLiteral("\"%1\" in the %2 bin").arg(p.tab.key, kind);
        if (keys.contains(key))
            faults << QStringLiteral("\"%1\" and \"%2\" both have the key %3").arg(keys.value(key), p.tab.label, key);
        keys.insert(key, p.tab.label);
    }
    return faults;
}
