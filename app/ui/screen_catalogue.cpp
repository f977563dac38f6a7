/*
 * Turns screen names and routes into pages. Features queue registration functions during static
 * initialisation; the first lookup goes through loaded(), which runs them, and they fill one
 * shared Catalogue through add(). Opening by name finds the navigator, asks the gate in build(),
 * and then made() tries an override, the entry's factory and a placeholder, in that order. A route
 * is first resolved to its entry and then takes the same path by name. The shared state has no
 * lock, so calls belong on one thread.
 */
#include "screen_catalogue.h"

#include "navigator.h"
#include "placeholder_page.h"
#include "services/auth_service.h"
#include "services/user_data_store.h"

#include <QHash>
#include <QWidget>

namespace {

QString keyOf(const QString &name, std::optional<BusinessKind> kind)
{
    return (kind ? QString::number(int(*kind)) : QStringLiteral("*")) + QLatin1Char('/') + name;
}

struct Catalogue
{
    QHash<QString, ScreenEntry> entries; // by keyOf(name, kind)
    QList<QString> order;                // keys in the order they were added
    QHash<QString, QList<ScreenFactory>> overrides;
    ScreenGate gate;
    bool loaded = false;
};

Catalogue &catalogue()
{
    // Local statics, here and in registrations(), exist from their first use. Static registrations
    // in other source files run in no fixed order and could otherwise reach a list not yet
    // constructed.
    static Catalogue c;
    return c;
}

QList<void (*)()> &registrations()
{
    static QList<void (*)()> list;
    return list;
}

// Runs the features' registration functions once, on the first lookup, when
// every library's static registrations are in place.
Catalogue &loaded()
{
    Catalogue &c = catalogue();
    if (!c.loaded) {
        // Set before the loop, so that a registration function which itself makes a lookup does
        // not start the loop again.
        c.loaded = true;
        for (auto *registration : registrations())
            registration();
    }
    return c;
}

QWidget *placeholderFor(const QString &name, const ScreenEntry *entry, const ScreenContext &context)
{
    auto *page = new PlaceholderPage(name, entry ? entry->title : QString());
    page->setProperty("screenArgs", context.args);
    return page;
}

ScreenFactory overrideOf(const QString &name, BusinessKind kind)
{
    Catalogue &c = loaded();
    // An override for the exact kind comes before one for every kind. Within a key the factory
    // added last wins, which lets overrides nest.
    for (const QString &key : {keyOf(name, kind), keyOf(name, std::nullopt)})
        if (const auto it = c.overrides.constFind(key); it != c.overrides.constEnd() && !it->isEmpty())
            return it->last();
    return {};
}

QWidget *routeName(QWidget *page, const ScreenEntry *entry)
{
    if (page && entry && !entry->route.isEmpty())
        Navigator::setRouteName(page, entry->route);
    return page;
}

} // namespace

ScreenContext ScreenContext::current(BusinessKind kind)
{
    ScreenContext context;
    context.kind = kind;
    context.user = UserDataStore::signedInUser();
    return context;
}

ScreenContext ScreenContext::current()
{
    BusinessKind kind = BusinessKind::Gym;
    if (const auto user = AuthService::getCurrentUser())
        kind = BusinessKinds::fromCategory(user->category).value_or(BusinessKind::Gym);
    return current(kind);
}

namespace ScreenCatalogue {

void add(ScreenEntry entry)
{
    // Uses catalogue() rather than loaded(), so adding an entry does not set off the
    // registrations.
    Catalogue &c = catalogue();
    const QString key = keyOf(entry.name, entry.kind);
    // A repeated key keeps its first place in `order`, and a replacement without a title inherits
    // the earlier one.
    if (!c.entries.contains(key))
        c.order.append(key);
    else if (entry.title.isEmpty())
        entry.title = c.entries.value(key).title;
    c.entries.insert(key, std::move(entry));
}

bool addRegistration(void (*registration)())
{
    registrations().append(registration);
    // After the first lookup the list is not gone through again, so a late function has to run
    // here at once.
    if (catalogue().loaded)
        registration();
    return true;
}

// The pointer leads into the hash: use it before the next add(), which may move or replace the
// entry.
const ScreenEntry *find(const QString &name, BusinessKind kind)
{
    Catalogue &c = loaded();
    if (const auto it = c.entries.constFind(keyOf(name, kind)); it != c.entries.constEnd())
        return &*it;
    if (const auto it = c.entries.constFind(keyOf(name, std::nullopt)); it != c.entries.constEnd())
        return &*it;
    return nullptr;
}

const ScreenEntry *findRoute(const QString &route, std::optional<BusinessKind> kind)
{
    if (route.isEmpty())
        return nullptr;
    Catalogue &c = loaded();
    const ScreenEntry *any = nullptr;
    for (const QString &key : std::as_const(c.order)) {
        const ScreenEntry &e = c.entries[key];
        if (e.route != route)
            continue;
        if (!kind || !e.kind || e.kind == kind)
            return &e;
        // Another kind's entry is kept as a last resort, the first such one added, and given when
        // the loop finds nothing better.
        if (!any)
            any = &e;
    }
    return any;
}

bool isBuilt(const QString &name, BusinessKind kind)
{
    if (overrideOf(name, kind))
        return true;
    const ScreenEntry *e = find(name, kind);
    return e && e->make;
}

void loadRegistrations() { loaded(); }

QList<void (*)()> registrationFunctions()
{
    return registrations();
}

QList<ScreenEntry> entries()
{
    Catalogue &c = loaded();
    QList<ScreenEntry> out;
    for (const QString &key : std::as_const(c.order))
        out.append(c.entries.value(key));
    return out;
}

namespace {
QWidget *made(const QString &name, const ScreenContext &context)
{
    // An override still takes the route name of the entry it stands in for. A factory that gives
    // null leads to the placeholder, but an override's null is passed on as it is.
    const ScreenEntry *entry = find(name, context.kind);
    if (const ScreenFactory factory = overrideOf(name, context.kind))
        return routeName(factory(context), entry);
    if (entry && entry->make)
        if (QWidget *page = entry->make(context))
            return routeName(page, entry);
    return routeName(placeholderFor(name, entry, context), entry);
}
} // namespace

void setGate(ScreenGate gate)
{
    catalogue().gate = std::move(gate);
}

// The gate's callback holds copies of name and context, so it can run after build() has returned.
// It calls made(), not build(), or the gate would ask again. The gate's page gets the screen's
// route name too.
QWidget *build(const QString &name, const ScreenContext &context)
{
    // A page the account guards with its page-security password asks for it first.
    if (const ScreenGate &gate = catalogue().gate)
        if (QWidget *page = gate(name, context, [name, context] { return made(name, context); }))
            return routeName(page, find(name, context.kind));
    return made(name, context);
}

QWidget *buildPassed(const QString &name, const ScreenContext &context)
{
    return made(name, context);
}

QWidget *open(QWidget *from, const QString &name, const ScreenContext &context)
{
    // Looked up first, so that no page is built when there is no navigator to own it.
    Navigator *nav = Navigator::of(from);
    if (!nav)
        return nullptr;
    QWidget *page = nav->host([&] { return build(name, context); });
    nav->push(page);
    return page;
}

QWidget *replace(QWidget *from, const QString &name, const ScreenContext &context)
{
    Navigator *nav = Navigator::of(from);
    if (!nav)
        return nullptr;
    QWidget *page = nav->host([&] { return build(name, context); });
    nav->replace(page);
    return page;
}

QWidget *resetTo(QWidget *from, const QString &name, const ScreenContext &context)
{
    Navigator *nav = Navigator::of(from);
    if (!nav)
        return nullptr;
    QWidget *page = nav->host([&] { return build(name, context); });
    nav->resetTo(page);
    return page;
}

QWidget *buildRoute(const QString &route, const ScreenContext &context)
{
    const ScreenEntry *entry = findRoute(route, context.kind);
    if (!entry)
        return nullptr;
    ScreenContext own = context;
    // The entry may belong to another kind than the one asked for. If a Gym context reaches a
    // Hotel entry, the kind becomes Hotel; otherwise build() would look the name up under Gym and
    // miss that entry.
    if (entry->kind)
        own.kind = *entry->kind;
    return build(entry->name, own);
}

QWidget *openRoute(QWidget *from, const QString &route, const ScreenContext &context)
{
    Navigator *nav = Navigator::of(from);
    if (!nav)
        return nullptr;
    QWidget *page = nav->host([&] { return buildRoute(route, context); });
    if (page)
        nav->push(page);
    return page;
}

QStringList routes()
{
    Catalogue &c = loaded();
    QStringList out;
    // One route may be registered under several kinds; it is listed once, at its first place.
    for (const QString &key : std::as_const(c.order))
        if (const QString &route = c.entries[key].route; !route.isEmpty() && !out.contains(route))
            out.append(route);
    return out;
}

Override::Override(const QString &name, std::optional<BusinessKind> kind, ScreenFactory factory)
    : m_name(name)
    , m_kind(kind)
{
    loaded().overrides[keyOf(name, kind)].append(std::move(factory));
}

Override::~Override()
{
    // Takes off the last factory of the key, so overrides of the same name and kind must end in
    // the reverse order of their creation.
    auto &list = loaded().overrides[keyOf(m_name, m_kind)];
    if (!list.isEmpty())
        list.removeLast();
}

} // namespace ScreenCatalogue
