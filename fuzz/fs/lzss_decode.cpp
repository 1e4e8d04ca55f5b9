// LZSS streams: the first four bytes name the output length, the rest is the source. The
// length is held to what the source can decode to, so that each input costs what it holds.
#include "core/byte_order.h"
#include "core/memory.h"
#include "fs/lzss.h"

#include <algorithm>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    const uint8_t* src = data + 4;
    const size_t srcLen = size - 4;
    // One past the bound too, so that the refusal of an output too long is reached.
    const uint32_t outLen =
        uint32_t(std::min<uint64_t>(ByteOrder::LoadLe32(data) & 0xFFFFF, LzssMaxOutput(srcLen) + 1));
    uint8_t* out = nullptr;
    if (LzssDecode(src, srcLen, &out, outLen, true) == 0)
        MemFree(out);
    std::vector<uint8_t> buffer(outLen);
    uint8_t* into = buffer.data();
    LzssDecode(src, srcLen, &into, outLen, false);
    return 0;
}
