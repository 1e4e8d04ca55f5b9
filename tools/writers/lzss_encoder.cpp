#include "writers/lzss_encoder.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Writers {
namespace {

constexpr std::size_t kRingSize = 4096;
constexpr std::size_t kFirstWrite = 4078;
constexpr std::size_t kMinMatch = 3;
constexpr std::size_t kMaxMatch = 18;
// Stay well inside the ring so a source byte is never overwritten before it is copied.
constexpr std::size_t kMaxDistance = kRingSize - kMaxMatch;
constexpr int kChainSteps = 256;

// The hash heads, kept from one encoding to the next: a fresh table for each of many small
// pictures cost more than the encoding itself.
std::vector<long>& ClearedHeads()
{
    thread_local std::vector<long> heads;
    heads.assign(std::size_t{1} << 16, -1);
    return heads;
}

class Encoder {
public:
    explicit Encoder(const std::string& plain) : in_(plain), head_(ClearedHeads()) { previous_.fill(-1); }

    std::string Run()
    {
        std::size_t pos = 0;
        while (pos < in_.size()) {
            std::size_t from = 0;
            std::size_t length = LongestMatch(pos, from);
            if (length >= kMinMatch) {
                std::size_t ring = (kFirstWrite + from) % kRingSize;
                Item(false, static_cast<uint8_t>(ring & 0xFF),
                     static_cast<uint8_t>(((ring >> 4) & 0xF0) | (length - kMinMatch)));
            } else {
                length = 1;
                Item(true, static_cast<uint8_t>(in_[pos]), 0);
            }
            for (std::size_t k = 0; k < length; ++k)
                Remember(pos + k);
            pos += length;
        }
        return out_;
    }

private:
    unsigned Hash(std::size_t at) const
    {
        auto b = [&](std::size_t i) { return static_cast<unsigned>(static_cast<uint8_t>(in_[at + i])); };
        return ((b(0) << 8) ^ (b(1) << 4) ^ b(2)) & 0xFFFF;
    }

    void Remember(std::size_t at)
    {
        if (at + kMinMatch > in_.size())
            return;
        unsigned h = Hash(at);
        previous_[at % kRingSize] = head_[h];
        head_[h] = static_cast<long>(at);
    }

    std::size_t LongestMatch(std::size_t pos, std::size_t& from) const
    {
        if (pos + kMinMatch > in_.size())
            return 0;
        std::size_t best = 0;
        std::size_t limit = std::min(kMaxMatch, in_.size() - pos);
        long candidate = head_[Hash(pos)];
        for (int step = 0; candidate >= 0 && step < kChainSteps; ++step, candidate = previous_[candidate % kRingSize]) {
            auto c = static_cast<std::size_t>(candidate);
            if (pos - c > kMaxDistance)
                break;
            std::size_t n = 0;
            // in_[c + n] is what the decoder sees even when the copy overlaps its own output.
            while (n < limit && in_[c + n] == in_[pos + n])
                ++n;
            if (n > best) {
                best = n;
                from = c;
                // Only a longer match would replace this one, and none can be longer.
                if (best == limit)
                    break;
            }
        }
        return best;
    }

    void Item(bool literal, uint8_t a, uint8_t b)
    {
        if (itemsInGroup_ == 8)
            itemsInGroup_ = 0;
        if (itemsInGroup_ == 0) {
            flagAt_ = out_.size();
            out_.push_back('\0');
        }
        if (literal) {
            out_[flagAt_] = static_cast<char>(static_cast<uint8_t>(out_[flagAt_]) | (1u << itemsInGroup_));
            out_.push_back(static_cast<char>(a));
        } else {
            out_.push_back(static_cast<char>(a));
            out_.push_back(static_cast<char>(b));
        }
        ++itemsInGroup_;
    }

    const std::string& in_;
    std::vector<long>& head_;
    // Each position's predecessor of the same hash, by position modulo the ring: the walk stops
    // at the first candidate beyond the reach of a match, so a slot is read only while it still
    // holds its own position's link (a whole picture's table cost more than the encoding).
    std::array<long, kRingSize> previous_;
    std::string out_;
    std::size_t flagAt_ = 0;
    unsigned itemsInGroup_ = 0;
};

} // namespace

std::string LzssEncode(const std::string& plain) { return Encoder(plain).Run(); }

} // namespace Writers
