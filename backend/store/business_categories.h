#pragma once
#include <QLatin1String>
#include <QtGlobal>
#include <array>

namespace tessa::backend {

// The business kinds. A table by kind is a switch that names each (the build
// refuses one that misses a kind).
enum class Business { Gym, Hotel, Institute, Library };

// The business kinds as the stand-in stores an account's `category` and
// answers it: the one spelling of them on the stand-in.
namespace BusinessCategories {
inline constexpr QLatin1String gym{"gym"};
inline constexpr QLatin1String hotel{"hotel"};
inline constexpr QLatin1String institute{"institute"};
inline constexpr QLatin1String library{"library"};
// Every kind, in the client's order.
inline constexpr std::array<Business, 4> all{Business::Gym, Business::Hotel, Business::Institute, Business::Library};

// Ends the program: a value that is none of the kinds (only a cast makes
// one) reached a table over them, which never answers it as a kind.
[[noreturn]] inline void outOfRange(Business kind)
{
    qFatal("A business kind that is none of the kinds: %d", int(kind));
}

constexpr QLatin1String of(Business kind)
{
    switch (kind) {
    case Business::Gym: return gym;
    case Business::Hotel: return hotel;
    case Business::Institute: return institute;
    case Business::Library: return library;
    }
    outOfRange(kind);
}
} // namespace BusinessCategories

} // namespace tessa::backend
