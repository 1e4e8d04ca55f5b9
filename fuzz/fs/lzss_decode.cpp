// LZSS streams: the first four bytes name the output length, the rest is the source.
#include "core/byte_order.h"
#include "core/memory.h"
#include "fs/lzss.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    uint32_t outLen = ByteOrder::LoadLe32(data) & 0xFFFFF;
    const uint8_t* src = data + 4;
    size_t srcLen = size - 4;
    uint8_t* out = nullptr;
    if (LzssDecode(src, srcLen, &out, outLen, true) == 0)
        MemFree(out);
    std::vector<uint8_t> buffer(outLen);
    uint8_t* into = buffer.data();
    LzssDecode(src, srcLen, &into, outLen, false);
    return 0;
}
