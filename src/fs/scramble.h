#pragma once
#include <cstddef>
#include <cstdint>

// The two byte scrambles of the game's files: pack member names swap the 4-bit halves of each
// byte; VPK1 files swap the halves and XOR with a one-byte key.

inline uint8_t SwapNibbles(uint8_t b) { return static_cast<uint8_t>((b << 4) | (b >> 4)); }

// Swaps the halves of every byte up to the terminating zero, in place (also scrambles).
void UnscramblePackName(char* name);

namespace Vpk1 {

constexpr uint8_t kMagic[4] = {'V', 'P', 'K', '1'};
constexpr std::size_t kMagicSize = sizeof kMagic;
constexpr uint8_t kKey = 0x3B;

inline uint8_t ScrambleByte(uint8_t b) { return static_cast<uint8_t>(SwapNibbles(b) ^ kKey); }
inline uint8_t UnscrambleByte(uint8_t b) { return SwapNibbles(static_cast<uint8_t>(b ^ kKey)); }

// Whether the bytes begin with the magic; false for anything shorter than it.
bool HasMagic(const uint8_t* data, std::size_t size);
void Scramble(uint8_t* bytes, std::size_t count);
void Unscramble(uint8_t* bytes, std::size_t count);

} // namespace Vpk1
