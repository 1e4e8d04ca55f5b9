// Packed archive images: header, directory, bisection lookup and member decoding.
#include "core/memory.h"
#include "fs/lzss.h"
#include "fs/pack.h"

#include <cstring>
#include <vector>

namespace {

void ReadMember(const uint8_t* image, const PackEntry& entry)
{
    const uint8_t* stored = image + entry.offset;
    if (entry.storedSize == entry.size) {
        std::vector<uint8_t> copy(stored, stored + entry.storedSize);
        return;
    }
    uint8_t* out = nullptr;
    if (LzssDecode(stored, entry.storedSize, &out, entry.size, true) == 0)
        MemFree(out);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    uint32_t count = 0;
    if (size < kPackHeaderSize || !PackParseHeader(data, size, count))
        return 0;
    PackDirectory dir;
    dir.count = count;
    if (!PackParseDirectory(data + kPackHeaderSize, count, size, dir.entries))
        return 0;
    for (const PackEntry& entry : dir.entries) {
        if (const PackEntry* found = PackFind(dir, entry.name))
            ReadMember(data, *found);
    }
    PackFind(dir, "");
    PackFind(dir, "duel\\a.txt");
    return 0;
}
