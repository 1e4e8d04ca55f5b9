#include "core/random.h"

namespace {

constexpr int kN = CRandom::kStateWords;
constexpr int kM = 397;
constexpr uint32_t kUpper = 0x80000000u;
constexpr uint32_t kLower = 0x7FFFFFFFu;
constexpr uint32_t kMatrix = 0x9908B0DFu;

uint32_t Twist(uint32_t current, uint32_t following, uint32_t far)
{
    const uint32_t y = (current & kUpper) | (following & kLower);
    return far ^ (y >> 1) ^ ((y & 1u) ? kMatrix : 0u);
}

} // namespace

void CRandom::Seed(uint32_t seed)
{
    for (int i = 0; i < kN; ++i) {
        uint32_t word = seed & 0xFFFF0000u;
        seed = 69069u * seed + 1u;
        word |= seed >> 16;
        seed = 69069u * seed + 1u;
        state_[i] = word;
    }
    index_ = kN;
}

void CRandom::Regenerate()
{
    int k = 0;
    for (; k < kN - kM; ++k)
        state_[k] = Twist(state_[k], state_[k + 1], state_[k + kM]);
    for (; k < kN - 1; ++k)
        state_[k] = Twist(state_[k], state_[k + 1], state_[k + kM - kN]);
    state_[kN - 1] = Twist(state_[kN - 1], state_[0], state_[kM - 1]);
    index_ = 0;
}

uint32_t CRandom::Next()
{
    // A negative index can only come from a damaged transfer; it regenerates like any
    // other out-of-range index instead of reading outside the state.
    if (index_ >= kN || index_ < 0) {
        if (index_ == kN + 1)
            Seed(kDefaultSeed);
        Regenerate();
    }
    uint32_t y = state_[index_++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

void CRandom::Transfer(CByteStreamBuffer& stream)
{
    for (uint32_t& word : state_)
        stream.XferU32(word);
    uint32_t index = static_cast<uint32_t>(index_);
    stream.XferU32(index);
    index_ = static_cast<int32_t>(index);
}

CRandom& SharedRandom()
{
    static CRandom random;
    return random;
}
