#pragma once
#include <cstdint>

// The duel's random number generator. Recorded duels and tutorial lessons repeat only with
// this exact sequence, so it is our own code and never the C library's rand. It is a plain
// value (one state word) so that a duel state holding it can be copied, hashed and compared.
struct Lcg {
    uint32_t state;

    void Seed(uint32_t seed) { state = seed; }

    // The next value, 0..32767.
    int Next()
    {
        state = state * 214013u + 2531011u;
        return static_cast<int>((state >> 16) & 0x7fff);
    }

    static constexpr int kMax = 0x7fff;
};
