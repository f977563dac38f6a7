/*
 * Collects menu entries that features register and builds each business kind's drawer menu from
 * them. Entries wait in one shared registry until a menu is first asked for; it is then sorted,
 * nested, framed by the dashboard and logout entries, and cached per kind. A hub page gets an
 * edited copy of that menu, and arrange() turns a menu plus search text into the rows to show.
 * Entries have to be registered before the first menu of their kind is built, as the cache is not
 * refreshed.
 */
#include "shell_menu.h"

#include "shell_icons.h"
#include "ui/screen_catalogue.h"

#include <QHash>
#include <algorithm>
#include <map>

using namespace ShellIcons;

namespace {

const QColor logoutRed{0xE5, 0x39, 0x35};

struct Placed
{
    BusinessKind kind;
    QString groupId; // empty: a top-level entry
    int order;
    MenuEntry entry;
};

struct MenuRegistry
{
    QList<Placed> entries;
    QList<std::pair<BusinessKind, ShellMenu::HubChanges>> hubChanges;
};

// A function-local static exists from its first use, so registration may run before this file's
// other globals are set up.
MenuRegistry &menuRegistry()
{
    static MenuRegistry a;
    return a;
}

// The features add their entries from their registration functions.
const MenuRegistry &loadedMenus()
{
    // Readers come through here so that they see every feature's entries. The add functions use
    // menuRegistry() directly, since they are what the loading calls.
    ScreenCatalogue::loadRegistrations();
    return menuRegistry();
}

QList<Placed> placedIn(BusinessKind kind, const QString &groupId)
{
    QList<Placed> out;
    for (const Placed &p : loadedMenus().entries)
        if (p.kind == kind && p.groupId == groupId)
            out.append(p);
    // Stable, so entries of equal order keep the sequence they were registered in.
    std::stable_sort(out.begin(), out.end(), [](const Placed &a, const Placed &b) { return a.order < b.order; });
    return out;
}

MenuEntry dashboard()
{
    MenuEntry e = ShellMenu::entry(Dashboard, "Dashboard", "");
    // entry() takes the key from the screen, which is empty here, so a key is set by hand for
    // indexOf() to find.
    e.key = QStringLiteral("dashboard");
    e.action = MenuAction::CloseDrawer;
    e.selected = true;
    return e;
}
MenuEntry logout()
{
    MenuEntry e = ShellMenu::entry(Logout, "Log Out", "");
    e.key = QStringLiteral("logout");
    e.action = MenuAction::Logout;
    e.color = logoutRed;
    return e;
}

// The dashboard stays first and the logout last, whatever order numbers the features use. Nesting
// is one level deep: sub-entries are copied into their group and not expanded further.
QList<MenuEntry> menuOf(BusinessKind kind)
{
    QList<MenuEntry> menu{dashboard()};
    for (const Placed &p : placedIn(kind, {})) {
        MenuEntry e = p.entry;
        if (e.action == MenuAction::ToggleGroup)
            for (const Placed &c : placedIn(kind, e.groupId))
                e.children.append(c.entry);
        menu.append(e);
    }
    menu.append(logout());
    return menu;
}

// Only the title is lowered, so the query must already be in lower case; "Fees" would match
// nothing.
bool matches(const MenuEntry &e, const QString &query) { return e.title.toLower().contains(query); }

} // namespace

void ShellMenu::add(BusinessKind kind, int order, MenuEntry entry)
{
    menuRegistry().entries.append({kind, {}, order, std::move(entry)});
}

void ShellMenu::addTo(BusinessKind kind, const QString &groupId, int order, MenuEntry entry)
{
    menuRegistry().entries.append({kind, groupId, order, std::move(entry)});
}

void ShellMenu::addHubChanges(BusinessKind kind, HubChanges changes)
{
    menuRegistry().hubChanges.append({kind, std::move(changes)});
}

QStringList ShellMenu::registrationFaults()
{
    QStringList faults;
    QHash<QString, QString> places; // kind/group/order -> title
    QHash<QString, QString> keys;   // kind/key of a top-level entry -> title
    QSet<QString> groups;
    const auto key = [](const Placed &p, const QString &group) { return QString::number(int(p.kind)) + u'/' + group; };
    // Groups are gathered in a pass of their own because a sub-entry may be registered before its
    // group.
    for (const Placed &p : loadedMenus().entries)
        if (p.groupId.isEmpty() && p.entry.action == MenuAction::ToggleGroup)
            groups.insert(key(p, p.entry.groupId));
    for (const Placed &p : loadedMenus().entries) {
        if (!p.groupId.isEmpty() && !groups.contains(key(p, p.groupId)))
            faults << QStringLiteral("\"%1\" is in group \"%2\", which no feature adds").arg(p.entry.title, p.groupId);
        const QString place = QStringLiteral("%1 of kind %2").arg(p.order).arg(int(p.kind))
            + (p.groupId.isEmpty() ? QString() : QStringLiteral(" in group \"%1\"").arg(p.groupId));
        // Entries clash only within the same kind and group. The later title replaces the earlier
        // one, so with three on one place the third is reported against the second.
        if (places.contains(place))
            faults << QStringLiteral("\"%1\" and \"%2\" share place %3").arg(places.value(place), p.entry.title, place);
        places.insert(place, p.entry.title);
        // Keys are checked for top-level entries alone, the only ones indexOf() searches.
        if (!p.groupId.isEmpty())
            continue;
        const QString keyed = key(p, p.entry.key);
        if (keys.contains(keyed))
            faults << QStringLiteral("\"%1\" and \"%2\" share the key \"%3\" in kind %4")
                          .arg(keys.value(keyed), p.entry.title, p.entry.key)
                          .arg(int(p.kind));
        keys.insert(keyed, p.entry.title);
    }
    return faults;
}

MenuEntry ShellMenu::entry(char16_t icon, const char *title, const char *screen)
{
    MenuEntry e;
    e.icon = icon;
    e.title = QString::fromUtf8(title);
    e.screen = QString::fromLatin1(screen);
    // By default the screen's name is the key; routed() and group() replace it with the route or
    // the group id.
    e.key = e.screen;
    return e;
}

MenuEntry ShellMenu::routed(char16_t icon, const char *title, const char *route)
{
    MenuEntry e = entry(icon, title, "");
    e.route = QString::fromLatin1(route);
    e.key = e.route;
    return e;
}

MenuEntry ShellMenu::group(char16_t icon, const char *title, const char *id)
{
    MenuEntry e = entry(icon, title, "");
    e.action = MenuAction::ToggleGroup;
    e.groupId = QString::fromLatin1(id);
    e.key = e.groupId;
    return e;
}

MenuEntry ShellMenu::reloading(MenuEntry e)
{
    e.reloadOnReturn = true;
    return e;
}

int ShellMenu::indexOf(const QList<MenuEntry> &menu, const char *key)
{
    return indexOf(menu, QString::fromLatin1(key));
}

int ShellMenu::indexOf(const QList<MenuEntry> &menu, const QString &key)
{
    for (int i = 0; i < menu.size(); ++i)
        if (menu[i].key == key)
            return i;
    // qFatal ends the program, so a caller can use the result as an index without checking it.
    qFatal("A menu edit names the entry \"%s\", which the menu does not hold", qPrintable(key));
}

// The rows hold pointers into the menu passed in, so that list must outlive them and stay
// unchanged while they are in use.
QList<MenuRow> ShellMenu::arrange(const QList<MenuEntry> &menu, const QString &query, const QSet<QString> &openGroups,
                                  LogoutSeparator separator)
{
    const bool searching = !query.isEmpty();
    QList<MenuRow> rows;
    bool any = false;
    for (const MenuEntry &e : menu) {
        const bool childMatches = std::any_of(e.children.begin(), e.children.end(),
                                              [&](const MenuEntry &c) { return matches(c, query); });
        if (searching && !matches(e, query) && !childMatches)
            continue;
        any = true;
        // BeforeLogout draws the separator even during a search; any other setting except None
        // draws it only in the full menu.
        if (e.action == MenuAction::Logout && separator != LogoutSeparator::None
            && (separator == LogoutSeparator::BeforeLogout || !searching)) {
            rows.append({MenuRow::Kind::Spacer});
            rows.append({MenuRow::Kind::Divider});
        }
        if (!e.isGroup()) {
            rows.append({MenuRow::Kind::Entry, &e});
            continue;
        }
        // A search opens each group it finds without touching the set of open groups, so clearing
        // the query restores the earlier view.
        const bool open = searching || openGroups.contains(e.groupId);
        rows.append({MenuRow::Kind::GroupHeader, &e, open});
        if (!open)
            continue;
        // A group found by its own title shows all its sub-entries.
        const bool all = !searching || matches(e, query);
        // In a group "Students" holding "Add Fees" and "Attendance", the query "fee" shows the
        // header and only "Add Fees", while "stud" shows both.
        for (const MenuEntry &c : e.children)
            if (all || matches(c, query))
                rows.append({MenuRow::Kind::SubEntry, &c});
    }
    // Placed first, ahead of the closing spacer and divider that are added in either case.
    if (searching && !any)
        rows.prepend({MenuRow::Kind::NoResults, nullptr, false,
                      QStringLiteral("No results found for \"%1\"").arg(query)});
    rows.append({MenuRow::Kind::Spacer});
    rows.append({MenuRow::Kind::Divider});
    return rows;
}

QString ShellMenu::dashboardScreen(BusinessKind kind)
{
    return BusinessKinds::dashboardScreen(kind);
}

QList<MenuEntry> ShellMenu::hubMenu(BusinessKind kind, const QString &ownKey)
{
    // A copy, so the edits below leave the cached dashboard menu as it was.
    QList<MenuEntry> menu = dashboardMenu(kind);
    for (MenuEntry &e : menu) {
        if (e.action == MenuAction::CloseDrawer) {
            // A library hub's "Dashboard" takes the hub's place, the pages
            // below it staying; elsewhere the dashboard becomes the only page.
            e.action = kind == BusinessKind::Library ? MenuAction::Replace : MenuAction::ResetTo;
            e.screen = dashboardScreen(kind);
        }
        // The dashboard entry arrives marked as selected; the mark is cleared so that only the
        // hub's own entry can carry it.
        e.selected = false;
    }
    // Changes run in the order they were registered, each seeing the results of the one before.
    // They come before the lookup of ownKey, so a change may itself add that entry.
    for (const auto &[of, changes] : loadedMenus().hubChanges)
        if (of == kind)
            changes(menu, ownKey);
    // An empty key selects nothing; one the menu lacks stops the program in indexOf().
    if (!ownKey.isEmpty())
        menu[indexOf(menu, ownKey)].selected = true;
    return menu;
}

const QList<MenuEntry> &ShellMenu::dashboardMenu(BusinessKind kind)
{
    static std::map<int, QList<MenuEntry>> menus; // its entries stay where they are as others are added
    auto it = menus.find(int(kind));
    if (it == menus.end())
        it = menus.emplace(int(kind), menuOf(kind)).first;
    // The reference stays valid for the rest of the run, which lets rows from arrange() point into
    // it.
    return it->second;
}
