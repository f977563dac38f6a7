#pragma once
#include "shell_context.h"

#include <QColor>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// What choosing a menu entry does.
enum class MenuAction {
    CloseDrawer, // the screen's own entry: only closes the drawer
    ClosePage,   // the screen's own entry: closes the drawer, then the screen (back to the one below)
    Open,        // closes the drawer, then opens `screen` (or `route`) on top
    Replace,     // closes the drawer, then puts `screen` in place of this page
    ResetTo,     // closes the drawer, then makes `screen` the only page
    ToggleGroup, // opens or closes the group; the drawer stays
    AppUpdate,   // opens the update screen, where the kind asks, only with a user id
    Logout,      // closes the drawer, then the confirmed logout
};

// One sidebar entry. Menus are tables of these; nothing else differs
// between the kinds' menus.
struct MenuEntry
{
    char16_t icon = 0;
    QString title;
    // What names the entry to code that edits a menu, whatever its title
    // says: the screen, route or group it was made with; "dashboard" and
    // "logout" for the shell's own.
    QString key;
    MenuAction action = MenuAction::Open;
    QString screen;        // the screen opened, by its class name
    QString route;         // opened through the kind's route names instead
    bool selected = false; // the entry of the page that shows
    std::optional<QColor> color;
    QString groupId;            // groups only
    QList<MenuEntry> children;  // a group's sub-entries
    bool reloadOnReturn = false; // the page asks to reload the account record when this screen closes
    bool reloadsBadge = false;   // the bell's count is loaded again when this screen closes
    bool keepsDrawer = false;    // the drawer stays open under the page this entry opens
    QString note;                // a CloseDrawer entry: said for a second once the drawer is closed

    bool isGroup() const { return !children.isEmpty(); }
};

// How groups show open: the animated block under a highlighted header, or
// sub-entries right under a plain header.
enum class GroupStyle { Animated, Inline };
// Where the spacer and divider before "Log Out" come from: fixed elements of
// the list (gone while searching), drawn before "Log Out" whenever it shows,
// or nowhere (only the list's closing gap and line).
enum class LogoutSeparator { FixedElements, BeforeLogout, None };

// One row of the menu as it shows for a query and the groups' state.
struct MenuRow
{
    enum class Kind { Entry, GroupHeader, SubEntry, Spacer, Divider, NoResults };
    Kind kind = Kind::Entry;
    const MenuEntry *entry = nullptr; // Entry, GroupHeader, SubEntry
    bool open = false;                // GroupHeader
    QString text;                     // NoResults
};

namespace ShellMenu {
// Each feature adds its own drawer entries from its registration function
// (TESSA_SCREENS), beside its screens; `order` places an entry among the
// kind's others (the menu lists them by it). The shell adds "Dashboard"
// first and "Log Out" last.
void add(BusinessKind kind, int order, MenuEntry entry);
// A sub-entry of the kind's group `groupId`, which some feature adds.
void addTo(BusinessKind kind, const QString &groupId, int order, MenuEntry entry);
// What a kind's section hubs change in the menu they are given, by the key
// of the hub's own entry (after the shell's own changes).
using HubChanges = std::function<void(QList<MenuEntry> &menu, const QString &ownKey)>;
void addHubChanges(BusinessKind kind, HubChanges changes);
// What is wrong with the entries added: a sub-entry of no group, two
// entries in one place, two top-level entries of a kind with one key;
// empty when none.
QStringList registrationFaults();

// Builders for the entries.
MenuEntry entry(char16_t icon, const char *title, const char *screen);
// An entry reached through the route names.
MenuEntry routed(char16_t icon, const char *title, const char *route);
// A group; its sub-entries come with addTo.
MenuEntry group(char16_t icon, const char *title, const char *id);
// An entry whose page asks to reload the account record when it closes.
MenuEntry reloading(MenuEntry entry);
// The index of the top-level entry with that key; ends the program when
// there is none (an edit of a menu names an entry no feature adds).
int indexOf(const QList<MenuEntry> &menu, const char *key);
int indexOf(const QList<MenuEntry> &menu, const QString &key);

// The sidebar's rows for `query` (already lower-cased) and the open groups.
QList<MenuRow> arrange(const QList<MenuEntry> &menu, const QString &query, const QSet<QString> &openGroups,
                       LogoutSeparator separator);
// The menu of a dashboard of each kind.
const QList<MenuEntry> &dashboardMenu(BusinessKind kind);
// The menu of a section hub: the dashboard's, where "Dashboard" makes the
// kind's dashboard the only page and the hub's own entry (by its key, after
// the kind's hub changes) shows selected; an own key the menu does not hold
// ends the program, an empty one selects nothing. The gym's hubs offer
// "Customer Support" as one plain entry.
QList<MenuEntry> hubMenu(BusinessKind kind, const QString &ownKey);
// The screen name of each kind's dashboard.
QString dashboardScreen(BusinessKind kind);
} // namespace ShellMenu
