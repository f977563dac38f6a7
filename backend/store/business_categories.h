#pragma once
#include <QLatin1String>
#include <array>

namespace tessa::backend {

// The business kinds as the stand-in stores an account's `category` and
// answers it: the one spelling of them on the stand-in.
namespace BusinessCategories {
inline constexpr QLatin1String gym{"gym"};
inline constexpr QLatin1String hotel{"hotel"};
inline constexpr QLatin1String institute{"institute"};
inline constexpr QLatin1String library{"library"};
// Every kind, in the client's order.
inline constexpr std::array<QLatin1String, 4> all{gym, hotel, institute, library};
} // namespace BusinessCategories

} // namespace tessa::backend
