#pragma once
#include <cstdint>
#include <utility>
#include <vector>

// The duel generator written out from its definition, independent of the code under test.
namespace LcgReference {

inline uint32_t Step(uint32_t s) { return s * 214013u + 2531011u; }
inline int Out(uint32_t s) { return static_cast<int>(s >> 16 & 0x7fff); }

inline uint32_t Inverse()
{
    uint32_t inverse = 214013u; // Newton's iteration for the inverse modulo 2^32
    for (int i = 0; i < 5; ++i)
        inverse *= 2u - 214013u * inverse;
    return inverse;
}

// The seed whose k-th output (1-based) is value.
inline uint32_t SeedGiving(int value, int k = 1, uint32_t low = 0)
{
    uint32_t s = static_cast<uint32_t>(value) << 16 | low;
    for (int i = 0; i < k; ++i)
        s = (s - 2531011u) * Inverse();
    return s;
}

// A generator and the two forms of the bounded draw, from their formulas.
struct Draws {
    uint32_t state;
    bool scaled; // record version 1000 and above
    int Below(int n)
    {
        state = Step(state);
        int r = Out(state);
        return scaled ? n * r / 32767 : r % n;
    }
};

// The deck order each version's deck shuffle must give from a seed, from the formulas: above
// version 1000 one pass from the bottom up, else passes x count random swaps.
template <class Entry>
std::vector<Entry> Shuffled(std::vector<Entry> deck, int version, uint32_t seed, int passes)
{
    Draws draws{seed, version >= 1000};
    int count = static_cast<int>(deck.size());
    if (version > 1000) {
        for (int d = count; d >= 1; --d)
            std::swap(deck[d - 1], deck[draws.Below(d)]);
        return deck;
    }
    for (int k = 0; k < passes * count; ++k) {
        int i = draws.Below(count);
        int j = draws.Below(count);
        std::swap(deck[i], deck[j]);
    }
    return deck;
}

} // namespace LcgReference
