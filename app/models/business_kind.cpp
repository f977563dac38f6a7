#include "business_kind.h"

std::optional<BusinessKind> BusinessKinds::fromCategory(const QString &category)
{
    const QString c = category.trimmed().toLower();
    if (c == QLatin1String("gym"))
        return BusinessKind::Gym;
    if (c == QLatin1String("hotel"))
        return BusinessKind::Hotel;
    if (c == QLatin1String("institute"))
        return BusinessKind::Institute;
    if (c == QLatin1String("library"))
        return BusinessKind::Library;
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
    return {};
}
