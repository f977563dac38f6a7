/*
 * Collects route groups by name through RouteGroups::add() and puts them on the router when
 * registerAllRoutes() runs, so groups have to be added before that call.
 */
#include "handlers/services.h"

#include <algorithm>

namespace tessa::backend {

namespace {

// Built at first use, so add() works even while static objects are still being set up.
QList<QPair<QString, RouteGroup>> &routeGroups()
{
    static QList<QPair<QString, RouteGroup>> groups;
    return groups;
}

}  // namespace

bool RouteGroups::add(const char *name, RouteGroup group)
{
    auto &groups = routeGroups();
    const QPair<QString, RouteGroup> added{QString::fromLatin1(name), group};
    // By name, whatever order the files' static objects start in.
    groups.insert(std::lower_bound(groups.begin(), groups.end(), added,
                                   [](const auto &a, const auto &b) { return a.first < b.first; }),
                  added);
    return true;
}

QList<QPair<QString, RouteGroup>> RouteGroups::all()
{
    return routeGroups();
}

void registerAllRoutes(Router &router, Services &services)
{
    for (const auto &[name, group] : routeGroups())
        group(router, services);
}

}  // namespace tessa::backend
