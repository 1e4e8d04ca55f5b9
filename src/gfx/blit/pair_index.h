#pragma once
// A member per pair of format codes, laid out at compile time, so that a small call selects
// its member with one load instead of a search of its operation's table.
#include <cstdint>

#include "gfx/pixel_format.h"

namespace PairIndexing {

inline constexpr int kFormatCodes = 16;

constexpr bool IsCode(PixelFormat f) { return static_cast<uint32_t>(f) < kFormatCodes; }

// member[a][b]: the member of the pair (a, b), in the order the operation's table names
// them; hasRow[a]: whether any pair begins with a.
template <class Member>
struct PairIndex {
    const Member* member[kFormatCodes][kFormatCodes] = {};
    bool hasRow[kFormatCodes] = {};

    constexpr void Set(PixelFormat a, PixelFormat b, const Member* m)
    {
        member[a][b] = m;
        hasRow[a] = true;
    }
    // Null for a pair without a member, codes out of range included.
    const Member* At(PixelFormat a, PixelFormat b) const { return IsCode(a) && IsCode(b) ? member[a][b] : nullptr; }
};

} // namespace PairIndexing
