#pragma once
#include <cstdint>

#include "core/byte_stream_buffer.h"

// The shared Mersenne Twister (MT19937) of the screens and the duel set-up, with the older
// seeding routine: its sequences differ from std::mt19937's for the same seed, though both
// give the same numbers from the same state.
class CRandom : public CTransferable {
public:
    static constexpr int kStateWords = 624;
    static constexpr uint32_t kDefaultSeed = 4357;

    CRandom() = default;

    void Seed(uint32_t seed);
    uint32_t Next();
    // The 624 state words, then the index, each as 4 bytes least significant first.
    void Transfer(CByteStreamBuffer& stream) override;

private:
    void Regenerate();

    uint32_t state_[kStateWords] = {};
    // Next word to temper; 624 regenerates first, 625 means never seeded.
    int32_t index_ = kStateWords + 1;
};

// The one generator the game shares.
CRandom& SharedRandom();
