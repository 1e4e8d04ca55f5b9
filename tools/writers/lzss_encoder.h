#pragma once
#include <string>

namespace Writers {

// Compresses bytes into the LZSS form of packed members and pictures: a flag byte (bit set =
// literal) before each group of eight items, back-references as 12-bit ring positions and
// lengths of 3 to 18 into a 4096-byte ring that starts zeroed with its first write at 4078.
// Greedy longest matches, overlapping ones included.
std::string LzssEncode(const std::string& plain);

} // namespace Writers
