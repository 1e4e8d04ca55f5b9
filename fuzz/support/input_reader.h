#pragma once
// Takes a fuzz input apart into fields: single bytes, u16 lengths and runs of bytes, each cut
// short (or zero) where the input ends.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace FuzzInput {

struct Reader {
    const uint8_t* at;
    const uint8_t* end;
    std::string Take(size_t n)
    {
        n = std::min<size_t>(n, size_t(end - at));
        std::string bytes(reinterpret_cast<const char*>(at), n);
        at += n;
        return bytes;
    }
    uint8_t Byte()
    {
        const std::string one = Take(1);
        return one.empty() ? 0 : uint8_t(one[0]);
    }
    // A little-endian u16; 0 when fewer than two bytes are left.
    size_t Length()
    {
        const std::string two = Take(2);
        return two.size() == 2 ? uint8_t(two[0]) | size_t(uint8_t(two[1])) << 8 : 0;
    }
};

} // namespace FuzzInput
