/*
 * Switch tables turn a business kind into its category, dashboard screen and route, and
 * fromCategory searches the category table in reverse. Control passes a switch only for a value
 * outside the enum, which outOfRange ends through qFatal.
 */
#include "business_kind.h"

std::optional<BusinessKind> BusinessKinds::fromCategory(const QString &category)
{
    // " Gym " becomes "gym"; the texts in category() must stay lower case, or they would never
    // match.
    const QString c = category.trimmed().toLower();
    for (const BusinessKind kind : all())
        if (c == BusinessKinds::category(kind))
            return kind;
    // An empty or unknown category gives none, not a default kind.
    return std::nullopt;
}

QString BusinessKinds::category(BusinessKind kind)
{
    switch (kind) {
    case BusinessKind::Gym: return QStringLiteral("gym");
    case BusinessKind::Hotel: return QStringLiteral("hotel");
    case BusinessKind::Institute: return QStringLiteral("institute");
    case BusinessKind::Library: return QStringLiteral("library");
    }
    outOfRange(kind);
}

QString BusinessKinds::dashboardScreen(BusinessKind kind)
{
    switch (kind) {
    case BusinessKind::Gym: return QStringLiteral("GymDashboardOverviewScreen");
    case BusinessKind::Hotel: return QStringLiteral("HotelDashboardOverviewScreen");
    case BusinessKind::Institute: return QStringLiteral("DashboardOverviewScreen");
    case BusinessKind::Library: return QStringLiteral("LibraryDashboardOverviewScreen");
    }
    outOfRange(kind);
}

QString BusinessKinds::dashboardRoute(BusinessKind kind)
{
    switch (kind) {
    case BusinessKind::Gym: return QStringLiteral("/gym-dashboard");
    case BusinessKind::Hotel: return QStringLiteral("/hotel-dashboard-overview");
    case BusinessKind::Institute: return QStringLiteral("/institute-dashboard");
    case BusinessKind::Library: return QStringLiteral("/library-dashboard");
    }
    outOfRange(kind);
}

void BusinessKinds::outOfRange(BusinessKind kind)
{
    // Printed as a number because such a value has no name.
    qFatal("A business kind that is none of the kinds: %d", int(kind));
}

void BusinessKinds::notServed(BusinessKind kind, const char *table)
{
    // category() ends the program itself for an invalid kind, so this message always names a real
    // one.
    qFatal("%s has nothing for the %s", table, qPrintable(category(kind)));
}
