/*
 * Keeps a process-wide registry of search entries, form actions and extra named screens, and
 * answers a palette's questions from it. Features fill it through the add functions; the readers
 * first run the screen registrations, then filter by business kind. Entries are stored as
 * factories and made afresh for the parameters of each call. A caller usually takes entries(),
 * derives the menu's leftovers from that list with menuEntries(), and gives the joined list to
 * matching(), which answers with indices. The rest builds picture addresses, paints the built-in
 * pictures and reads nullable arguments.
 */
#include "search_catalogue.h"

#include "core/app_services.h"
#include "search_palette_icons.h"
#include "shell_menu.h"
#include "ui/screen_catalogue.h"

#include <QHash>
#include <algorithm>

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {
// The second web host of some pictures ("/institute/image/..."), a build
// setting; empty: they come from the service host like the others.
QString g_secondaryHost = AppServices::catalogueImageHost();

// Drops all slashes at the end of the base but adds none, so the path has to begin with one:
// "host//" and "/a.png" give "host/a.png".
QString joined(QString base, const QString &path)
{
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + path;
}

struct AssetLook
{
    const char *path;
    PaletteIcons::Glyph glyph;
    QColor from;
    QColor to;
};

// The paths are keys, compared exactly by assetPicture(); the pictures are painted, not loaded. An
// entry's imageUrl must repeat one letter for letter.
const AssetLook kAssets[] = {
    {"assets/feature_inventory.png", PaletteIcons::Inventory, QColor(0x00, 0x89, 0x7B), QColor(0x4D, 0xB6, 0xAC)},
    {"assets/feature_invoices.png", PaletteIcons::ReceiptLong, QColor(0x39, 0x49, 0xAB), QColor(0x79, 0x86, 0xCB)},
    {"assets/feature_schedule.png", PaletteIcons::CalendarMonth, QColor(0xEF, 0x6C, 0x00), QColor(0xFF, 0xB7, 0x4D)},
    {"assets/feature_hr_payroll.png", PaletteIcons::Payments, QColor(0x6A, 0x1B, 0x9A), QColor(0xBA, 0x68, 0xC8)},
};
} // namespace

namespace SearchCatalogue {

namespace {
struct PlacedEntry
{
    BusinessKind kind;
    int order;
    SearchEntryOf make;
};
struct NamedScreen
{
    BusinessKind kind;
    QString title, screen;
    char16_t glyph;
    QString page;
};
struct SearchRegistry
{
    QList<PlacedEntry> entries;
    QList<std::pair<BusinessKind, SearchFormAction>> actions;
    QList<NamedScreen> named;
};
// Built on first use, so a registration can reach it however early it runs.
SearchRegistry &searchRegistry()
{
    static SearchRegistry r;
    return r;
}
// The features add their entries from their registration functions.
const SearchRegistry &loadedSearches()
{
    ScreenCatalogue::loadRegistrations();
    return searchRegistry();
}
} // namespace

// Writes through searchRegistry(), not loadedSearches(): it is called from registration functions,
// and the latter would start the registrations again from inside themselves.
void add(BusinessKind kind, int order, SearchEntryOf entry)
{
    searchRegistry().entries.append({kind, order, std::move(entry)});
}

void addAction(BusinessKind kind, SearchFormAction action)
{
    searchRegistry().actions.append({kind, std::move(action)});
}

QStringList registrationFaults()
{
    QStringList faults;
    QHash<QString, QString> places;
    for (const PlacedEntry &e : loadedSearches().entries) {
        const QString place = QStringLiteral("%1 of kind %2").arg(e.order).arg(int(e.kind));
        // Makes the entry with empty parameters just to read its title, so a factory has to cope
        // with every value and callback being absent.
        const QString title = e.make({}).title;
        if (places.contains(place))
            faults << QStringLiteral("\"%1\" and \"%2\" share place %3").arg(places.value(place), title, place);
        // The later title replaces the earlier one, so with A, B and C in one place the faults
        // pair A with B, then B with C.
        places.insert(place, title);
    }
    return faults;
}

QList<GlobalSearchEntry> entries(BusinessKind kind, const SearchPaletteParams &params)
{
    QList<PlacedEntry> placed;
    for (const PlacedEntry &e : loadedSearches().entries)
        if (e.kind == kind)
            placed.append(e);
    // Stable, so entries sharing an order stay in the order they were registered.
    std::stable_sort(placed.begin(), placed.end(), [](const PlacedEntry &a, const PlacedEntry &b) { return a.order < b.order; });
    QList<GlobalSearchEntry> out;
    for (const PlacedEntry &e : placed)
        out.append(e.make(params));
    return out;
}

QList<SearchFormAction> formActions(BusinessKind kind)
{
    QList<SearchFormAction> out;
    for (const auto &[of, action] : loadedSearches().actions)
        if (of == kind)
            out.append(action);
    return out;
}

namespace {
// Lower case, with hyphens, underscores and runs of blanks as one space:
// "Pre-Reg" finds "Pre Register" and "Pre-Registered" alike.
QString folded(const QString &text)
{
    QString out;
    out.reserve(text.size());
    bool gap = false;
    for (const QChar c : text) {
        if (c.isSpace() || c == QLatin1Char('-') || c == QLatin1Char('_') || c == QChar(0x2010) || c == QChar(0x2011)) {
            // Only notes the gap; the space is written when another character follows. Blanks at
            // either end thus vanish: " Fee__List-" becomes "fee list". Other punctuation, such as
            // a slash, is kept.
            gap = !out.isEmpty();
            continue;
        }
        if (gap)
            out += QLatin1Char(' ');
        gap = false;
        out += c.toLower();
    }
    return out;
}
} // namespace

// The result holds positions in the given list, so it is valid only for that same list, unchanged.
QList<int> matching(const QList<GlobalSearchEntry> &entries, const QString &query, bool searchCategory)
{
    const QString q = folded(query);
    const auto has = [&q](const QString &text) { return folded(text).contains(q); };
    QList<int> out;
    for (int i = 0; i < entries.size(); ++i) {
        const GlobalSearchEntry &e = entries.at(i);
        // A query of nothing but blanks or hyphens folds to empty and so lists the whole
        // catalogue, still without the menu entries.
        if (!e.fromMenu && (q.isEmpty() || has(e.title) || has(e.description) || (searchCategory && has(e.category))))
            out.append(i);
    }
    // The catalogue's own answer stands; a word only the menu holds still finds its screen.
    if (out.isEmpty() && !q.isEmpty())
        for (int i = 0; i < entries.size(); ++i)
            if (entries.at(i).fromMenu && has(entries.at(i).title))
                out.append(i);
    return out;
}

void addNamedScreen(BusinessKind kind, const QString &title, const QString &screen, char16_t glyph, const QString &page)
{
    searchRegistry().named.append({kind, title, screen, glyph, page});
}

QList<GlobalSearchEntry> menuEntries(BusinessKind kind, const QList<GlobalSearchEntry> &catalogue)
{
    // Screens already reachable. It starts with those the catalogue opens and grows with each menu
    // entry taken, so a screen named twice is listed once, under its first title.
    QSet<QString> opened;
    const QList<SearchFormAction> actions = formActions(kind);
    for (const GlobalSearchEntry &e : catalogue) {
        if (!e.page.isEmpty())
            opened.insert(e.page);
        // A form entry names an action, not a screen, so its screen is found through the kind's
        // form actions. A form without a registered action marks nothing as opened.
        for (const SearchFormAction &a : actions)
            if (e.isForm && a.action == e.action)
                opened.insert(a.screen);
    }
    QList<GlobalSearchEntry> out;
    const auto take = [&](const QString &title, const QString &screen, char16_t glyph, const QString &where) {
        if (screen.isEmpty() || opened.contains(screen) || !ScreenCatalogue::isBuilt(screen, kind))
            return;
        opened.insert(screen);
        GlobalSearchEntry e;
        e.title = title;
        e.description = QStringLiteral("Opens from ") + where;
        e.page = screen;
        e.category = QStringLiteral("Menu");
        e.fromMenu = true;
        e.glyph = glyph;
        out.append(e);
    };
    // An empty name means there is nothing to list, and take() skips it. That covers menu items
    // that do something other than open a screen, and routes the catalogue doesn't know for this
    // kind.
    const auto screenOf = [kind](const MenuEntry &m) {
        if (m.action != MenuAction::Open)
            return QString();
        if (m.route.isEmpty())
            return m.screen;
        const ScreenEntry *routed = ScreenCatalogue::findRoute(m.route, kind);
        return routed ? routed->name : QString();
    };
    // The drawer goes before the named screens, so its wording wins when both name one screen. A
    // parent is offered as well as its children.
    for (const MenuEntry &m : ShellMenu::dashboardMenu(kind)) {
        take(m.title, screenOf(m), m.icon, QStringLiteral("the menu"));
        for (const MenuEntry &child : m.children)
            take(child.title, screenOf(child), child.icon, QStringLiteral("the menu, under ") + m.title);
    }
    for (const NamedScreen &n : loadedSearches().named)
        if (n.kind == kind)
            take(n.title, n.screen, n.glyph, n.page);
    return out;
}

QString folderImage(const QString &file)
{
    return joined(AppServices::serviceHost().toString(), QStringLiteral("/institute/folder_images/") + file);
}

QString secondaryHost()
{
    // Looked up at each call, so a host set later affects only addresses built afterwards; setting
    // an empty one brings the service host back.
    return g_secondaryHost.isEmpty() ? AppServices::serviceHost().toString() : g_secondaryHost;
}

void setSecondaryHost(const QString &host) { g_secondaryHost = host; }

QString secondaryPicture(const QString &path)
{
    return joined(secondaryHost(), path);
}

QString secondaryImage(const QString &file)
{
    return joined(secondaryHost(), QStringLiteral("/institute/image/") + file);
}

QPixmap assetPicture(const QString &path, int size, qreal dpr)
{
    for (const AssetLook &a : kAssets) {
        if (path != QLatin1String(a.path))
            continue;
        return glyphPicture(a.glyph, a.from, a.to, size, dpr);
    }
    return {};
}

QPixmap glyphPicture(char16_t glyph, const QColor &from, const QColor &to, int size, qreal dpr)
{
    // The pixmap has size times dpr device pixels, while the ratio set next lets all drawing below
    // use logical units: 100 at dpr 2 gives 200 pixels, still painted as 0 to 100.
    QPixmap pm(QSize(size, size) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, size, size);
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    p.fillRect(QRect(0, 0, size, size), g);
    // A soft disc behind the glyph, as on the other pictures' subjects.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 40));
    // Runs off the top right corner and is cut there: for size 100 it spans 45 to 125 across and
    // -20 to 60 down.
    p.drawEllipse(QRectF(size * 0.45, -size * 0.2, size * 0.8, size * 0.8));
    // For size 100 the glyph is 56 wide with a margin of 22 on each side.
    const int side = int(size * 0.56);
    p.drawPixmap((size - side) / 2, (size - side) / 2, Icons::pixmap(MaterialIcon(glyph), Qt::white, side, dpr));
    return pm;
}

QString textArg(const QVariantMap &args, const QString &key)
{
    const QVariant v = args.value(key);
    return (!v.isValid() || v.isNull()) ? QString() : v.toString();
}

// Only a missing, null or unreadable value becomes 1; a stored 0 or a negative number passes
// through unchanged.
int templateArg(const QVariantMap &args, const QString &key)
{
    const QVariant v = args.value(key);
    if (!v.isValid() || v.isNull())
        return 1;
    bool ok = false;
    const int n = v.toInt(&ok);
    return ok ? n : 1;
}

// An absent value becomes an invalid QVariant, which textArg() and templateArg() later turn into
// their defaults.
QVariant optionalArg(const std::optional<QString> &value) { return value ? QVariant(*value) : QVariant(); }
QVariant optionalArg(const std::optional<int> &value) { return value ? QVariant(*value) : QVariant(); }

} // namespace SearchCatalogue
