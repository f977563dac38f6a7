#pragma once
#include <QString>
#include <optional>

// The four kinds of business; each has its own dashboard, menus and screens.
enum class BusinessKind { Gym, Hotel, Institute, Library };

namespace BusinessKinds {
// The account's `category` ("gym", "hotel", "institute", "library"), any case.
std::optional<BusinessKind> fromCategory(const QString &category);
QString category(BusinessKind kind);
} // namespace BusinessKinds
