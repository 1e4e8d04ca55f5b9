#include "fs/lzss.h"

#include "core/memory.h"

#include <cstring>

namespace {

constexpr unsigned kRingSize = 4096;
constexpr unsigned kRingMask = kRingSize - 1;
constexpr unsigned kFirstWrite = 4078;
constexpr unsigned kMinMatch = 3;

class Decoder {
public:
    Decoder(const uint8_t* src, std::size_t srcLen, uint8_t* out, uint32_t outLen)
        : src_(src), srcEnd_(src + srcLen), out_(out), outLen_(outLen)
    {
        std::memset(ring_, 0, sizeof ring_);
    }

    // true when the whole output was produced.
    bool Run()
    {
        unsigned flags = 0;
        for (;;) {
            flags >>= 1;
            if (!(flags & 0x100)) {
                if (src_ == srcEnd_)
                    return false;
                flags = *src_++ | 0xFF00u;
            }
            if (flags & 1) {
                if (src_ == srcEnd_)
                    return false;
                if (Put(*src_++))
                    return true;
                continue;
            }
            if (srcEnd_ - src_ < 2)
                return false;
            unsigned i = src_[0], j = src_[1];
            src_ += 2;
            unsigned offset = i | ((j & 0xF0) << 4);
            unsigned length = (j & 0x0F) + kMinMatch;
            // Reading ring slots as they are written repeats a pattern when the copy overlaps.
            for (unsigned k = 0; k < length; ++k)
                if (Put(ring_[(offset + k) & kRingMask]))
                    return true;
        }
    }

private:
    // Writes one output byte; true once the output is complete.
    bool Put(uint8_t c)
    {
        out_[written_++] = c;
        if (written_ == outLen_)
            return true;
        ring_[r_] = c;
        r_ = (r_ + 1) & kRingMask;
        return false;
    }

    uint8_t ring_[kRingSize];
    unsigned r_ = kFirstWrite;
    const uint8_t* src_;
    const uint8_t* srcEnd_;
    uint8_t* out_;
    uint32_t outLen_;
    uint32_t written_ = 0;
};

} // namespace

int LzssDecode(const uint8_t* src, std::size_t srcLen, uint8_t** dest, uint32_t outLen, bool allocate)
{
    if (outLen == 0)
        return 1;
    if (allocate) {
        *dest = nullptr;
        if (outLen > LzssMaxOutput(src ? srcLen : 0))
            return 2;
        *dest = static_cast<uint8_t*>(MemAlloc(outLen));
        if (!*dest)
            return 3;
    }
    if (Decoder(src, src ? srcLen : 0, *dest, outLen).Run())
        return 0;
    if (allocate) {
        MemFree(*dest);
        *dest = nullptr;
    }
    return 2;
}
