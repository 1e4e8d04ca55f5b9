#include "fs/lzss.h"

#include "core/memory.h"

#include <cstring>

namespace {

constexpr unsigned kRingSize = 4096;
constexpr unsigned kRingMask = kRingSize - 1;
constexpr unsigned kFirstWrite = 4078;
constexpr unsigned kMinMatch = 3;
constexpr unsigned kMaxMatch = 15 + kMinMatch;
// A whole group (a flag byte and eight references) at most: the fast path needs this much
// source left and room for eight longest matches plus one 8-byte over-copy in the output.
constexpr std::size_t kGroupSource = 1 + 8 * 2;
constexpr std::size_t kGroupOutput = 8 * kMaxMatch + 8;

// The ring of the format always holds the last 4096 output bytes, over a zeroed start. So the
// decoder needs no ring: a reference is a distance back into the output, and a byte before
// the output's start is one of the ring's initial zeros.
class Decoder {
public:
    Decoder(const uint8_t* src, std::size_t srcLen, uint8_t* out, uint32_t outLen)
        : src_(src), srcEnd_(src + srcLen), out_(out), outLen_(outLen)
    {
    }

    // true when the whole output was produced.
    bool Run()
    {
        for (;;) {
            if (src_ == srcEnd_)
                return false;
            const unsigned flags = *src_++;
            if (static_cast<std::size_t>(srcEnd_ - src_) >= kGroupSource && outLen_ - written_ >= kGroupOutput) {
                FastGroup(flags);
                continue;
            }
            switch (CarefulGroup(flags)) {
            case Step::Done: return true;
            case Step::Short: return false;
            case Step::More: break;
            }
        }
    }

private:
    enum class Step { More, Done, Short };

    // The distance back from the next output byte to the ring slot a reference names; a
    // reference to the slot about to be written reads the byte written 4096 bytes before.
    std::size_t Distance(unsigned offset) const
    {
        const unsigned r = (kFirstWrite + written_) & kRingMask;
        const unsigned d = (r - offset) & kRingMask;
        return d == 0 ? kRingSize : d;
    }

    static unsigned Offset(const uint8_t* item) { return item[0] | (item[1] & 0xF0u) << 4; }
    static unsigned Length(const uint8_t* item) { return (item[1] & 0x0Fu) + kMinMatch; }

    // Eight items with every bound known to hold: no test per byte.
    void FastGroup(unsigned flags)
    {
        if (flags == 0xFF) {
            std::memcpy(out_ + written_, src_, 8);
            src_ += 8;
            written_ += 8;
            return;
        }
        for (int bit = 0; bit < 8; ++bit, flags >>= 1) {
            if (flags & 1) {
                out_[written_++] = *src_++;
                continue;
            }
            const std::size_t d = Distance(Offset(src_));
            const unsigned length = Length(src_);
            src_ += 2;
            CopyMatch(d, length, true);
            written_ += length;
        }
    }

    // Eight items or fewer near either end, each bound tested.
    Step CarefulGroup(unsigned flags)
    {
        for (int bit = 0; bit < 8; ++bit, flags >>= 1) {
            if (flags & 1) {
                if (src_ == srcEnd_)
                    return Step::Short;
                out_[written_++] = *src_++;
            } else {
                if (srcEnd_ - src_ < 2)
                    return Step::Short;
                const std::size_t d = Distance(Offset(src_));
                unsigned length = Length(src_);
                src_ += 2;
                if (length > outLen_ - written_)
                    length = outLen_ - written_;
                CopyMatch(d, length, false);
                written_ += length;
            }
            if (written_ == outLen_)
                return Step::Done;
        }
        return Step::More;
    }

    // Copies a reference's bytes forward, so that a copy overlapping its own output repeats
    // the pattern as the ring does. With room, apart sources go 8 bytes at a time, writing up
    // to 7 bytes past the match that the next items overwrite.
    void CopyMatch(std::size_t d, unsigned length, bool room)
    {
        uint8_t* to = out_ + written_;
        if (d > written_) {
            for (unsigned k = 0; k < length; ++k)
                to[k] = written_ + k >= d ? out_[written_ + k - d] : 0;
            return;
        }
        const uint8_t* from = to - d;
        if (room && d >= 8) {
            for (unsigned k = 0; k < length; k += 8)
                std::memcpy(to + k, from + k, 8);
            return;
        }
        for (unsigned k = 0; k < length; ++k)
            to[k] = from[k];
    }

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
