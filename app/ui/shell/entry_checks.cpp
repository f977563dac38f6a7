/*
 * Looks up each screen that menus, search entries, search forms and page security name, and
 * collects a readable line for each one the kind cannot open. The lookups go through one helper,
 * which returns an empty string for a reachable target and otherwise the reason. Results gather
 * per kind, then across kinds, and a non-empty total ends the process through qFatal. Nothing is
 * stored between calls.
 */
#include "entry_checks.h"

#include "ui/bin_tabs/bin_tabs.h"
#include "ui/forms/page_security.h"
#include "ui/screen_catalogue.h"

namespace {

// A non-empty route wins: the name is then not looked up at all.
const ScreenEntry *pageOf(BusinessKind kind, const QString &name, const QString &route)
{
    return route.isEmpty() ? ScreenCatalogue::find(name, kind) : ScreenCatalogue::findRoute(route, kind);
}

// Why `name` (or `route`) opens no page of the kind; empty when it does.
QString unreached(BusinessKind kind, const QString &name, const QString &route)
{
    // The lookup may hand back an entry tied to a different kind, so finding one is not enough:
    // its kind must be unset (open to all) or equal to this one.
    const ScreenEntry *entry = pageOf(kind, name, route);
    if (entry && (!entry->kind || *entry->kind == kind))
        return {};
    QStringList others;
    // Asks again as each kind, counting only entries tied to that very kind. With two matches A
    // and B the reason ends "is a screen of the A and the B only".
    for (const BusinessKind other : BusinessKinds::all())
        if (const ScreenEntry *e = pageOf(other, name, route); e && e->kind == other)
            others << BusinessKinds::category(other);
    const QString what = route.isEmpty() ? name : route;
    if (others.isEmpty())
        return what + QStringLiteral(" is no screen");
    return what + QStringLiteral(" is a screen of the ") + others.join(QStringLiteral(" and the ")) + QStringLiteral(" only");
}

void checkMenu(BusinessKind kind, const QList<MenuEntry> &menu, QStringList &faults)
{
    for (const MenuEntry &e : menu) {
        // An entry with neither screen nor route has nothing to look up, but its children are
        // still checked below.
        if (!e.screen.isEmpty() || !e.route.isEmpty())
            if (const QString why = unreached(kind, e.screen, e.route); !why.isEmpty())
                faults << QStringLiteral("%1 drawer \"%2\": %3").arg(BusinessKinds::category(kind), e.title, why);
        checkMenu(kind, e.children, faults);
    }
}

} // namespace

QStringList EntryChecks::reachFaults(BusinessKind kind, const QList<MenuEntry> &menu,
                                     const QList<GlobalSearchEntry> &palette, const QList<SearchFormAction> &forms)
{
    QStringList faults;
    checkMenu(kind, menu, faults);
    const QString category = BusinessKinds::category(kind);
    for (const GlobalSearchEntry &e : palette)
        if (!e.page.isEmpty())
            if (const QString why = unreached(kind, e.page, {}); !why.isEmpty())
                faults << QStringLiteral("%1 search \"%2\": %3").arg(category, e.title, why);
    // A form entry is matched to a form by its action string; with no forms, each form entry is a
    // fault.
    for (const GlobalSearchEntry &e : palette)
        if (e.isForm && std::none_of(forms.begin(), forms.end(), [&](const SearchFormAction &a) { return a.action == e.action; }))
            faults << QStringLiteral("%1 search \"%2\": no form %3").arg(category, e.title, e.action);
    for (const SearchFormAction &a : forms)
        if (const QString why = unreached(kind, a.screen, {}); !why.isEmpty())
            faults << QStringLiteral("%1 search form %2: %3").arg(category, a.action, why);
    return faults;
}

QStringList EntryChecks::faults(BusinessKind kind)
{
    return reachFaults(kind, ShellMenu::dashboardMenu(kind), SearchCatalogue::entries(kind, {}),
                       SearchCatalogue::formActions(kind));
}

QStringList EntryChecks::allFaults()
{
    QStringList out = ShellMenu::registrationFaults() + SearchCatalogue::registrationFaults()
        + DeletedBins::registrationFaults();
    for (const BusinessKind kind : BusinessKinds::all())
        out += faults(kind);
    for (const PageSecurity::GuardedScreen &g : PageSecurity::guardedScreens())
        if (const QString why = unreached(g.kind, g.name, {}); !why.isEmpty())
            out << BusinessKinds::category(g.kind) + QStringLiteral(" page security guards ") + why;
    return out;
}

void EntryChecks::stopOnFaults()
{
    // Joins all faults, one per line, so a single run shows them together.
    if (const QStringList found = allFaults(); !found.isEmpty())
        qFatal("The features registered entries that cannot work:\n%s", qPrintable(found.join(u'\n')));
}
