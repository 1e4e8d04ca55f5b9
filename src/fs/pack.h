#pragma once
#include "fs/path.h"
#include "platform/file.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Packed archives: "<folder>.dat" beside a folder stands in for it. Layout, little-endian:
// 8-byte magic, u32 entry count, then `count` 268-byte entries (scrambled zero-terminated
// name of 256 bytes, u32 offset, u32 unpacked size, u32 stored size); stored size differs
// from the unpacked size when the member is LZSS-compressed.

constexpr char kPackMagic[8] = {'O', 'S', 'T', 'R', 'V', 'A', 'R', 'K'};
constexpr std::size_t kPackHeaderSize = 12;
constexpr std::size_t kPackNameSize = 256;

struct PackEntry {
    char name[kPackNameSize]; // unscrambled once read, always zero-terminated
    uint32_t offset;
    uint32_t size;
    uint32_t storedSize;
};
constexpr std::size_t kPackEntrySize = 268;
static_assert(sizeof(PackEntry) == kPackEntrySize);

struct PackDirectory {
    String path; // lower case
    uint32_t count = 0;
    std::vector<PackEntry> entries; // sorted by unsigned byte order of the names
};

// The entry count of a pack whose header is `header`, when the header carries the magic and
// the directory fits inside a file of fileSize bytes.
bool PackParseHeader(const uint8_t* header, uint64_t fileSize, uint32_t& count);
// One 268-byte record, name unscrambled; false when the name has no terminating zero.
bool PackReadEntry(const uint8_t* record, PackEntry& entry);
// `count` records; false when any record lies: a name without its zero, a member reaching
// past fileSize, an unpacked size of 0xFFFFFFFF or more than LZSS can expand its stored bytes to.
bool PackParseDirectory(const uint8_t* records, uint32_t count, uint64_t fileSize, std::vector<PackEntry>& entries);
// The member named `lowerName` (lower case, '\' between levels), or null.
const PackEntry* PackFind(const PackDirectory& dir, const char* lowerName);

// Every pack directory read so far, kept for the whole process; main thread only.
namespace PackCache {
const PackDirectory* Find(const String& lowerPath);
const PackDirectory* Add(PackDirectory dir);
} // namespace PackCache

// Where a member was found: the pack file, open and positioned at the member's data.
struct PackMember {
    Platform::FileHandle file;
    uint32_t offset = 0;
    uint32_t size = 0;
    uint32_t storedSize = 0;
};

// Looks an absolute logical name up in the packs standing in for its folders, innermost
// first, only for folders below the data folder (the base folder). 0 found, 1 no pack holds it.
int PackLookup(const String& absoluteName, PackMember& member);
