/*
 * Turns screen names and route names into pages and puts them on the navigator that holds the
 * calling widget. One table of builders, shared by the whole program, is consulted first; a name
 * without a usable builder is then looked for among the navigator's named routes, and failing that
 * becomes a placeholder page. Opening and replacing follow this same order and differ only in what
 * they ask of the navigator. Route names go through the kind's own table first and then join the
 * path for screen names.
 */
#include "shell_navigation.h"

#include "routes.h"
#include "screens/notifications/notification_screen.h"
#include "screens/referrals/refer_history_screen.h"
#include "screens/referrals/refer_screen.h"
#include "screens/tutorials/tutorial_screen.h"
#include "screens/public/public_site.h"
#include "screens/dashboards/gym/members/gym_members_screens.h"
#include "shell_menu.h"
#include "ui/navigator.h"
#include "ui/placeholder_page.h"
#include "screens/prompts/app_update_screen.h"
#include "screens/prompts/special_offer_screen.h"
#include "screens/dashboards/gym/members_import/member_import_screen.h"

#include <QHash>

namespace {

// Screen name to builder. A screen that lands adds its line here.
QHash<QString, ScreenBuilder> &table()
{
    // Built on the first call and handed out by reference, so a builder set at run time is seen by
    // each later lookup.
    static QHash<QString, ScreenBuilder> builders = {
        {QStringLiteral("AppUpdateScreen"), [](const ScreenArgs &) { return new AppUpdateScreen; }},
        {QStringLiteral("SpecialOfferScreen"), [](const ScreenArgs &) { return new SpecialOfferScreen; }},
        {QStringLiteral("NotificationScreen"), [](const ScreenArgs &) -> QWidget * { return new NotificationScreen; }},
        {QStringLiteral("VideoTutorialPage"), [](const ScreenArgs &) -> QWidget * { return new TutorialScreen(BusinessKind::Gym); }},
        {QStringLiteral("HotelVideoTutorialScreen"), [](const ScreenArgs &) -> QWidget * { return new TutorialScreen(BusinessKind::Hotel); }},
        {QStringLiteral("VideoTutorialScreen"), [](const ScreenArgs &) -> QWidget * { return new TutorialScreen(BusinessKind::Institute); }},
        {QStringLiteral("LibraryVideoTutorialScreen"), [](const ScreenArgs &) -> QWidget * { return new TutorialScreen(BusinessKind::Library); }},
        {QStringLiteral("ReferScreen"), [](const ScreenArgs &a) -> QWidget * { return new ReferScreen(a.user.userId, a.user.email, a.user.name); }},
        {QStringLiteral("ReferHistoryScreen"), [](const ScreenArgs &a) -> QWidget * { return new ReferHistoryScreen(a.user.userId, a.user.email); }},
        {QStringLiteral("TermsAndConditionsPage"), [](const ScreenArgs &) { return PublicSite::create(PublicSite::Page::Terms); }},
        {QStringLiteral("PrivacyPolicyPage"), [](const ScreenArgs &) { return PublicSite::create(PublicSite::Page::Privacy); }},
        {QStringLiteral("PaymentPolicyPage"), [](const ScreenArgs &) { return PublicSite::create(PublicSite::Page::Payment); }},
        {"GymMemberInfoScreen", [](const ScreenArgs &) -> QWidget * { return new GymMemberInfoScreen; }},
        {"NewMemberScreen", [](const ScreenArgs &) -> QWidget * { return new NewMemberScreen; }},
        {"ShowGymMembersScreen", [](const ScreenArgs &) -> QWidget * { return new ShowGymMembersScreen; }},
        {"EditMemberScreen", [](const ScreenArgs &) -> QWidget * { return new EditMemberScreen; }},
        {"GymSelfResultScreen", [](const ScreenArgs &) -> QWidget * { return new GymSelfResultScreen; }},
        {QStringLiteral("MemberImportScreen"), [](const ScreenArgs &a) { return new MemberImportScreen(a); }},
    };
    return builders;
}

// An app route that opens the screen, if there is one.
QString routeOf(const Navigator *nav, const QString &screenName)
{
    for (const QString &route : nav->routeNames())
        if (Routes::screenOf(route) == screenName)
            return route;
    // Empty stands for "no route"; callers test for it before pushing.
    return {};
}

// An entry holding an empty function counts as no builder, since calling one would throw
// std::bad_function_call. Setting an empty builder therefore sends a name back to its route or the
// placeholder.
bool hasBuilder(const QString &screenName)
{
    const auto it = table().constFind(screenName);
    return it != table().constEnd() && *it;
}

} // namespace

// Looks at the table only, not at named routes, so a screen known just by its route gives a
// placeholder here. The page is not yet in any navigator; the caller has to place it.
QWidget *ShellNavigation::build(const QString &screenName, const ScreenArgs &args)
{
    if (hasBuilder(screenName))
        return table().value(screenName)(args);
    return new PlaceholderPage(screenName);
}

QWidget *ShellNavigation::open(QWidget *from, const QString &screenName, const ScreenArgs &args)
{
    // Checked before a page is built, so a failed call leaves no widget without an owner.
    Navigator *nav = Navigator::of(from);
    if (!nav)
        return nullptr;
    // A screen of the app's named routes opens by its name.
    if (!hasBuilder(screenName))
        if (const QString route = routeOf(nav, screenName); !route.isEmpty() && nav->pushNamed(route))
            return nav->top();
    // Reached with a builder, with no matching route, or when the navigator refused the route.
    // `args` reach the page only on this path; a named route is pushed without them.
    QWidget *page = build(screenName, args);
    nav->push(page);
    return page;
}

QWidget *ShellNavigation::replace(QWidget *from, const QString &screenName, const ScreenArgs &args)
{
    Navigator *nav = Navigator::of(from);
    if (!nav)
        return nullptr;
    // A builder wins over a route here too: "ReferScreen" is in the table, so it gets the user
    // from `args` even if a route also leads to it.
    if (!hasBuilder(screenName))
        if (const QString route = routeOf(nav, screenName); !route.isEmpty() && nav->replaceNamed(route))
            return nav->top();
    QWidget *page = build(screenName, args);
    nav->replace(page);
    return page;
}
QWidget *ShellNavigation::navigateTo(QWidget *from, const QString &route, const ScreenArgs &args)
{
    // `args.kind` picks the table, so the same route name may lead to different screens for two
    // kinds.
    for (const auto &[name, screen] : ShellMenu::routeTable(args.kind))
        if (name == route)
            return open(from, screen, args);
    Navigator *nav = Navigator::of(from);
    // Unlike a screen name, an unknown route gives nullptr and no placeholder.
    if (!nav || !nav->pushNamed(route))
        return nullptr;
    return nav->top();
}

void ShellNavigation::setBuilder(const QString &screenName, ScreenBuilder builder)
{
    // Inserting under a name already present overwrites its builder; pages already open are not
    // touched.
    table().insert(screenName, std::move(builder));
}
