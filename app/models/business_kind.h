#pragma once
#include <QList>
#include <QString>
#include <array>
#include <optional>
#include <cstddef>
#include <mutex>

// The four kinds of business; each has its own dashboard, menus and screens.
// A switch over a kind names every kind and has no `default:` (the build
// refuses a missing case; tests/kinds/ refuses a `default:`), so adding a
// kind stops the build at every table that must say what it does for it.
enum class BusinessKind { Gym, Hotel, Institute, Library };

namespace BusinessKinds {
inline constexpr std::array<BusinessKind, 4> kEveryKind{BusinessKind::Gym, BusinessKind::Hotel, BusinessKind::Institute,
                                                       BusinessKind::Library};
// Every kind, in the order menus, tests and tours walk them.
constexpr const std::array<BusinessKind, 4> &all() { return kEveryKind; }

// Ends the program: a value that is none of the kinds (only a cast can make
// one) reached a table over them. Closes a switch that names every kind, so
// that no such value is ever answered as one of the kinds.
[[noreturn]] void outOfRange(BusinessKind kind);

// The kinds a table that serves some of them holds a row for (`serves(kind)`),
// in all()'s order: the table's switch is the one list of them (the kinds
// check refuses a hand-written list of some kinds in the client).
template <typename Serves>
QList<BusinessKind> where(Serves serves)
{
    QList<BusinessKind> out;
    for (const BusinessKind kind : all())
        if (serves(kind))
            out.append(kind);
    return out;
}

// A table of each kind made the first time that kind asks for it, and kept:
// a session works with one kind, so the others are never built. Held as a
// function's static: `static const MadeOnFirstAsk<Desk> desks(&deskOf);`.
template <typename Table>
class MadeOnFirstAsk
{
public:
    using Make = Table (*)(BusinessKind);
    using MakeOne = Table (*)();
    explicit MadeOnFirstAsk(Make make) : m_make(make) {}
    MadeOnFirstAsk(MakeOne gym, MakeOne hotel, MakeOne institute, MakeOne library)
        : m_makeOne{gym, hotel, institute, library}
    {
    }

    const Table &operator()(BusinessKind kind) const
    {
        const std::size_t at = slot(kind);
        std::call_once(m_once[at], [&] { m_made[at].emplace(m_make ? m_make(kind) : m_makeOne[at]()); });
        return *m_made[at];
    }

private:
    static std::size_t slot(BusinessKind kind)
    {
        switch (kind) {
        case BusinessKind::Gym: return 0;
        case BusinessKind::Hotel: return 1;
        case BusinessKind::Institute: return 2;
        case BusinessKind::Library: return 3;
        }
        outOfRange(kind);
    }
    Make m_make = nullptr;
    std::array<MakeOne, 4> m_makeOne{};
    mutable std::array<std::once_flag, 4> m_once;
    mutable std::array<std::optional<Table>, 4> m_made;
};

// The account's `category` ("gym", "hotel", "institute", "library"), any case.
std::optional<BusinessKind> fromCategory(const QString &category);
QString category(BusinessKind kind);

// The kind's dashboard: the name of its screen and its named route.
QString dashboardScreen(BusinessKind kind);
QString dashboardRoute(BusinessKind kind);

// Ends the program: `table`, which serves some of the kinds, was asked for a
// kind it has no row for (nothing of that kind is registered to ask it).
[[noreturn]] void notServed(BusinessKind kind, const char *table);
} // namespace BusinessKinds
