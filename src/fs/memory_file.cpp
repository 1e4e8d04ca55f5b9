#include "fs/memory_file.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Block {
    uintptr_t address;
    uint32_t size;
};

// Main thread only, like the rest of the file system's process-wide state.
std::vector<Block>& Published()
{
    static std::vector<Block> blocks;
    return blocks;
}

// Reads one hexadecimal field of at most maxDigits digits; false when there is none.
bool ParseHex(const String& text, std::size_t& at, unsigned maxDigits, uint64_t& value)
{
    value = 0;
    unsigned digits = 0;
    for (; at < text.size(); ++at, ++digits) {
        char c = text[at];
        int v = (c >= '0' && c <= '9')   ? c - '0'
                : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                         : -1;
        if (v < 0)
            break;
        if (digits == maxDigits)
            return false;
        value = value << 4 | static_cast<uint64_t>(v);
    }
    return digits > 0;
}

} // namespace

namespace MemoryFile {

String Publish(const void* data, uint32_t size)
{
    auto address = reinterpret_cast<uintptr_t>(data);
    Withdraw(data);
    Published().push_back({address, size});
    char name[40];
    std::snprintf(name, sizeof name, "!%llx,%x", static_cast<unsigned long long>(address), size);
    return name;
}

void Withdraw(const void* data)
{
    auto address = reinterpret_cast<uintptr_t>(data);
    auto& blocks = Published();
    blocks.erase(std::remove_if(blocks.begin(), blocks.end(), [&](const Block& b) { return b.address == address; }),
                 blocks.end());
}

int Resolve(const String& name, const uint8_t*& data, uint32_t& size)
{
    std::size_t at = 1;
    uint64_t address = 0, length = 0;
    if (name.empty() || name[0] != '!' || !ParseHex(name, at, 16, address))
        return 6;
    if (at >= name.size() || name[at] != ',' || !ParseHex(name, ++at, 8, length))
        return 6;
    for (const Block& b : Published()) {
        uint64_t start = b.address, end = start + b.size;
        if (address >= start && address <= end && length <= end - address) {
            data = reinterpret_cast<const uint8_t*>(static_cast<uintptr_t>(address));
            size = static_cast<uint32_t>(length);
            return 0;
        }
    }
    return 1;
}

} // namespace MemoryFile
