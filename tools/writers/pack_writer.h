#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Writers {

struct PackMemberSpec {
    std::string name;      // relative to the folder the pack replaces; '/' or '\' between levels
    std::string bytes;     // the unpacked contents
    bool compress = false; // store LZSS-compressed instead of raw
};

// A packed archive image: the magic "OSTRVARK", the entry count, 268-byte entries (names
// lower-cased with '\', sorted by unsigned bytes, nibble-swapped; offset, unpacked size,
// stored size) and the members' data after the directory, in entry order.
std::string PackImage(std::vector<PackMemberSpec> members);

// Byte position of entry `index` in an image, and of its fields, for tests that make an
// archive lie.
constexpr std::size_t PackEntryAt(std::size_t index) { return 12 + 268 * index; }
constexpr std::size_t kPackEntryOffsetField = 256;
constexpr std::size_t kPackEntrySizeField = 260;
constexpr std::size_t kPackEntryStoredField = 264;
void PutLe32(std::string& bytes, std::size_t at, uint32_t value);

} // namespace Writers
