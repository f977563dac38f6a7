/*
 * Turns a business kind and a screen name into a page on the navigator. A table of rows gives each
 * known screen a route or a builder, and a second map holds builders that temporarily take
 * precedence over it. Opening tries that map, then the row's builder, then its route, and ends
 * with a placeholder page, so an unknown name still opens something. Both tables are
 * function-local statics, built on first use and shared by all callers.
 */
#include "search_palette_targets.h"

#include "screens/referrals/refer_screen.h"
#include "screens/tutorials/tutorial_screen.h"
#include "ui/navigator.h"
#include "ui/placeholder_page.h"

#include <QHash>

namespace {
enum class Scope { Any, Gym, Hotel, Institute, Library };

// A row is filled by position, so the field order here has to match the braces in rows().
struct TargetRow
{
    Scope scope;
    const char *screen;
    const char *route;         // named route, or null
    SearchTargetBuilder build; // builder with arguments, or empty
};

// Screens that open through a named route or have a builder. When a screen
// lands, its row gets the builder (or route); any screen not listed opens a
// page that names it.
const QList<TargetRow> &rows()
{
    static const QList<TargetRow> list = {
        {Scope::Any, "HomePage", "/home", {}},
        {Scope::Gym, "GymDashboardOverviewScreen", "/gym-dashboard", {}},
        {Scope::Hotel, "HotelDashboardOverviewScreen", "/hotel-dashboard-overview", {}},
        {Scope::Institute, "DashboardOverviewScreen", "/institute-dashboard", {}},
        {Scope::Library, "LibraryDashboardOverviewScreen", "/library-dashboard", {}},
        {Scope::Gym, "GymExpenseeScreen", "/gym_expensee", {}},
        {Scope::Institute, "ShowStudentScreen", "/showstudent", {}},
        {Scope::Institute, "ExpenseeScreen", "/expensee", {}},
        {Scope::Institute, "EditStudentScreen", "/edit_student", {}},
        {Scope::Institute, "StudentFeesCreate", "/student_fees_create", {}},
        {Scope::Institute, "StudentVisitorForm", "/student_visitor_form", {}},
        {Scope::Institute, "FeesReminderListScreen", "/fees_reminder_list", {}},
        {Scope::Gym, "VideoTutorialPage", nullptr, [](const QVariantMap &) -> QWidget * { return new TutorialScreen(BusinessKind::Gym); }},
        {Scope::Hotel, "HotelVideoTutorialScreen", nullptr, [](const QVariantMap &) -> QWidget * { return new TutorialScreen(BusinessKind::Hotel); }},
        {Scope::Institute, "VideoTutorialScreen", nullptr, [](const QVariantMap &) -> QWidget * { return new TutorialScreen(BusinessKind::Institute); }},
        {Scope::Library, "LibraryVideoTutorialScreen", nullptr, [](const QVariantMap &) -> QWidget * { return new TutorialScreen(BusinessKind::Library); }},
        {Scope::Any, "ReferScreen", nullptr, [](const QVariantMap &a) -> QWidget * {
             return new ReferScreen(a.value("referrerId").toString(), a.value("referrerEmail").toString(), a.value("referrerName").toString());
         }},
    };
    return list;
}

Scope scopeOf(BusinessKind kind)
{
    switch (kind) {
    case BusinessKind::Gym: return Scope::Gym;
    case BusinessKind::Hotel: return Scope::Hotel;
    case BusinessKind::Institute: return Scope::Institute;
    case BusinessKind::Library: return Scope::Library;
    }
    // Reached only by a value outside the four kinds; such a kind then matches just the rows open
    // to all.
    return Scope::Any;
}

// A row of the kind's own scope wins at once, wherever it stands; a row for any kind is only
// remembered and returned if the loop ends without one. "HomePage" for a gym thus gives the shared
// row, while "GymExpenseeScreen" for a hotel gives null. The pointer stays valid because the list
// is static and const.
const TargetRow *rowOf(BusinessKind kind, const QString &screen)
{
    const TargetRow *shared = nullptr;
    for (const TargetRow &r : rows()) {
        if (screen != QLatin1String(r.screen))
            continue;
        if (r.scope == scopeOf(kind))
            return &r;
        if (r.scope == Scope::Any)
            shared = &r;
    }
    return shared;
}

QString keyOf(BusinessKind kind, const QString &screen)
{
    // The kind is part of the key, so the same screen name in two kinds stays apart: kind value 1
    // and "HomePage" give "1/HomePage".
    return QString::number(int(kind)) + QLatin1Char('/') + screen;
}

QHash<QString, SearchTargetBuilder> &standIns()
{
    static QHash<QString, SearchTargetBuilder> map;
    return map;
}
} // namespace

namespace SearchTargets {

QWidget *open(Navigator *nav, BusinessKind kind, const QString &screen, const QVariantMap &args)
{
    if (!nav || screen.isEmpty())
        return nullptr;
    QWidget *page = nullptr;
    if (const auto standIn = standIns().value(keyOf(kind, screen)))
        page = standIn(args);
    const TargetRow *row = page ? nullptr : rowOf(kind, screen);
    if (row && row->build)
        page = row->build(args);
    // A named push makes the page itself, so it is read back from the top of the navigator. If the
    // push reports false, control falls through to the placeholder.
    if (!page && row && row->route && nav->pushNamed(QString::fromLatin1(row->route)))
        return nav->top();
    if (!page) {
        page = new PlaceholderPage(screen);
        // The arguments stay readable on the placeholder as a dynamic property, since its
        // constructor takes only the name.
        page->setProperty("screenArgs", args);
    }
    nav->push(page);
    return page;
}

QString dashboardRoute(BusinessKind kind)
{
    switch (kind) {
    case BusinessKind::Gym: return QStringLiteral("/gym-dashboard");
    case BusinessKind::Hotel: return QStringLiteral("/hotel-dashboard-overview");
    case BusinessKind::Institute: return QStringLiteral("/institute-dashboard");
    case BusinessKind::Library: return QStringLiteral("/library-dashboard");
    }
    // An unlisted kind gives a null string.
    return {};
}

QString routeOf(BusinessKind kind, const QString &screen)
{
    const TargetRow *row = rowOf(kind, screen);
    return row && row->route ? QString::fromLatin1(row->route) : QString();
}

StandIn::StandIn(BusinessKind kind, const QString &screen, SearchTargetBuilder builder)
    : m_key(keyOf(kind, screen))
{
    // The map holds one builder per kind and screen: inserting replaces an earlier one, and the
    // destructor removes whatever is held under the key.
    standIns().insert(m_key, std::move(builder));
}

StandIn::~StandIn() { standIns().remove(m_key); }

} // namespace SearchTargets
