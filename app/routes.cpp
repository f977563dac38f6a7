/*
 * Maps route names to page builders from one static list. table() turns the list into a hash in
 * which every route has a builder, and screenOf() searches the same list for the screen's name.
 */
#include "routes.h"

#include "screens/account/account_screens.h"
#include "screens/dashboards/common/dashboard_screen.h"
#include "screens/public/public_site.h"
#include "ui/placeholder_page.h"
#include "ui/shell/dashboard_placeholder.h"

#include <utility>

namespace {
// Route name, the screen it opens, and its builder where the screen exists in
// this build; the others open a page that names the screen.
struct RouteEntry
{
    const char *route;
    const char *screen;
    // Left empty for a route without a screen of its own; table() tests for that and fills in a
    // placeholder.
    RouteBuilder build;
};

const QList<RouteEntry> &entries()
{
    // Built on the first call and kept. Route names must stay unique: for a duplicate, table()
    // would keep the last entry while screenOf() finds the first.
    static const QList<RouteEntry> list = {
        {"/home", "HomePage", [] { return PublicSite::create(PublicSite::Page::Home); }},
        {"/login", "LoginScreen", [] { return AccountScreens::createLoginScreen(); }},
        {"/institute-dashboard", "DashboardOverviewScreen", [] { return DashboardScreens::create(BusinessKind::Institute); }},
        {"/gym-dashboard", "GymDashboardOverviewScreen", [] { return DashboardScreens::create(BusinessKind::Gym); }},
        {"/library-dashboard", "LibraryDashboardOverviewScreen", [] { return DashboardScreens::create(BusinessKind::Library); }},
        {"/hotel-dashboard-overview", "HotelDashboardOverviewScreen", [] { return DashboardScreens::create(BusinessKind::Hotel); }},
        {"/showstudent", "ShowStudentScreen", {}},
        {"/seestudent", "SeeStudentScreen", {}},
        {"/expensee", "ExpenseeScreen", {}},
        {"/edit_student", "EditStudentScreen", {}},
        {"/student_fees_create", "StudentFeesCreate", {}},
        {"/student_visitor_form", "StudentVisitorForm", {}},
        {"/fees_reminder_list", "FeesReminderListScreen", {}},
        {"/gym_expensee", "GymExpenseeScreen", {}},
    };
    return list;
}
} // namespace

namespace Routes {

QHash<QString, RouteBuilder> table()
{
    QHash<QString, RouteBuilder> out;
    for (const auto &e : entries()) {
        const QString screen = QString::fromLatin1(e.screen);
        // The name is captured by value because the builder outlives this loop. "/showstudent",
        // for example, has no builder and gets a PlaceholderPage made with "ShowStudentScreen".
        out.insert(QString::fromLatin1(e.route), e.build ? e.build : RouteBuilder([screen] { return new PlaceholderPage(screen); }));
    }
    return out;
}

QString screenOf(const QString &route)
{
    // The match is exact, including case and the leading slash: "/login" gives "LoginScreen",
    // while "login" gives an empty string.
    for (const auto &e : entries())
        if (route == QLatin1String(e.route))
            return QString::fromLatin1(e.screen);
    return {};
}

} // namespace Routes
