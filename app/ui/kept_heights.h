#pragma once
#include <array>
#include <climits>
#include <cstddef>

// The heights a widget worked out for its last few widths. Layouts ask for
// the same widths many times over, and each answer can lay out a text or a
// whole hidden section again. Whoever holds it clears it when what the
// heights depend on changes.
class KeptHeights
{
public:
    template <typename Measure>
    int at(int width, Measure &&measure)
    {
        for (const Kept &k : m_kept)
            if (k.width == width)
                return k.height;
        const int height = measure(width);
        m_kept[m_next] = {width, height};
        m_next = (m_next + 1) % m_kept.size();
        return height;
    }
    void clear() { *this = KeptHeights(); }

private:
    struct Kept
    {
        int width = INT_MIN; // no width kept
        int height = 0;
    };
    std::array<Kept, 8> m_kept{};
    std::size_t m_next = 0;
};
