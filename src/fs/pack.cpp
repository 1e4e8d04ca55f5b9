#include "fs/pack.h"

#include "core/byte_order.h"
#include "fs/path.h"
#include "fs/scramble.h"

#include <cstring>

namespace {

// One LZSS group (a flag byte and eight 2-byte references) yields at most 8 * 18 bytes, so
// no honest member unpacks to more than 9 times its stored size.
constexpr uint64_t kMaxExpansion = 9;

bool EntryIsHonest(const PackEntry& e, uint64_t fileSize)
{
    if (e.size == 0xFFFFFFFFu)
        return false;
    if (static_cast<uint64_t>(e.offset) + e.storedSize > fileSize)
        return false;
    return e.storedSize == e.size || e.size <= kMaxExpansion * e.storedSize;
}

bool ReadDirectory(Platform::File* file, PackDirectory& dir)
{
    uint8_t header[kPackHeaderSize];
    int64_t fileSize = Platform::FileSize(file);
    if (fileSize < 0 || Platform::FileRead(file, header, sizeof header) != sizeof header)
        return false;
    uint32_t count = 0;
    if (!PackParseHeader(header, static_cast<uint64_t>(fileSize), count))
        return false;
    std::vector<uint8_t> records(static_cast<std::size_t>(count) * kPackEntrySize);
    if (Platform::FileRead(file, records.data(), records.size()) != records.size())
        return false;
    dir.count = count;
    return PackParseDirectory(records.data(), count, static_cast<uint64_t>(fileSize), dir.entries);
}

// Whether the folder `dir` lies below `folder` (both ending with a separator), in any case.
bool StrictlyInside(String dir, String folder)
{
    PathMakeLower(dir);
    PathMakeLower(folder);
    return dir.size() > folder.size() && dir.compare(0, folder.size(), folder) == 0;
}

// Opens a candidate pack and positions it on the member `rest`; true when it holds it.
bool TryPack(const String& packPath, const String& rest, PackMember& member)
{
    // Packs are only ever read: a caller opening a name for writing never reaches here.
    Platform::FileHandle file = Platform::FileOpen(PathToNative(packPath), "rb");
    if (!file)
        return false;
    String key = packPath;
    PathMakeLower(key);
    const PackDirectory* dir = PackCache::Find(key);
    if (!dir) {
        PackDirectory fresh;
        if (!ReadDirectory(file.get(), fresh))
            return false;
        fresh.path = key;
        dir = PackCache::Add(std::move(fresh));
    }
    String wanted = rest;
    PathMakeLower(wanted);
    const PackEntry* entry = PackFind(*dir, wanted.c_str());
    if (!entry || Platform::FileSeek(file.get(), entry->offset, Platform::SeekFrom::Start) != 0)
        return false;
    member = {std::move(file), entry->offset, entry->size, entry->storedSize};
    return true;
}

} // namespace

bool PackParseHeader(const uint8_t* header, uint64_t fileSize, uint32_t& count)
{
    if (std::memcmp(header, kPackMagic, sizeof kPackMagic) != 0 || fileSize < kPackHeaderSize)
        return false;
    count = ByteOrder::LoadLe32(header + 8);
    return count <= (fileSize - kPackHeaderSize) / kPackEntrySize;
}

bool PackReadEntry(const uint8_t* record, PackEntry& entry)
{
    if (!std::memchr(record, 0, kPackNameSize))
        return false;
    std::memcpy(entry.name, record, kPackNameSize);
    UnscramblePackName(entry.name);
    entry.offset = ByteOrder::LoadLe32(record + 256);
    entry.size = ByteOrder::LoadLe32(record + 260);
    entry.storedSize = ByteOrder::LoadLe32(record + 264);
    return true;
}

bool PackParseDirectory(const uint8_t* records, uint32_t count, uint64_t fileSize, std::vector<PackEntry>& entries)
{
    entries.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        if (!PackReadEntry(records + static_cast<std::size_t>(i) * kPackEntrySize, entries[i]) ||
            !EntryIsHonest(entries[i], fileSize)) {
            entries.clear();
            return false;
        }
    }
    return true;
}

const PackEntry* PackFind(const PackDirectory& dir, const char* lowerName)
{
    if (dir.entries.empty())
        return nullptr;
    std::size_t lo = 0, hi = dir.entries.size() - 1;
    while (lo < hi) {
        std::size_t mid = (lo + hi) / 2;
        int order = std::strcmp(dir.entries[mid].name, lowerName);
        if (order == 0)
            return &dir.entries[mid];
        if (order < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return std::strcmp(dir.entries[lo].name, lowerName) == 0 ? &dir.entries[lo] : nullptr;
}

namespace PackCache {
namespace {
std::vector<std::unique_ptr<PackDirectory>>& Directories()
{
    static std::vector<std::unique_ptr<PackDirectory>> cache;
    return cache;
}
} // namespace

const PackDirectory* Find(const String& lowerPath)
{
    for (const auto& dir : Directories())
        if (dir->path == lowerPath)
            return dir.get();
    return nullptr;
}

const PackDirectory* Add(PackDirectory dir)
{
    Directories().push_back(std::make_unique<PackDirectory>(std::move(dir)));
    return Directories().back().get();
}
} // namespace PackCache

int PackLookup(const String& absoluteName, PackMember& member)
{
    const String dataFolder = PathMakeAbsolute("");
    String dir = absoluteName;
    for (;;) {
        PathRemoveLastComponent(dir);
        String parent = dir;
        PathRemoveLastComponent(parent);
        // A root (drive or share) is never tried as a pack, and nothing outside the data
        // folder is: the folder itself and those above it belong to others.
        if (parent == dir || !StrictlyInside(dir, dataFolder))
            return 1;
        String rest = absoluteName.substr(dir.size());
        dir.back() = '.';
        dir += "dat";
        if (TryPack(dir, rest, member))
            return 0;
    }
}
