#pragma once
#include <cstddef>
#include <cstdint>

// Decodes exactly outLen bytes of the LZSS variant used by packed members and pictures
// (4096-byte ring, zeroed, first write at 4078; a flag byte before each group of eight items,
// bit 1 a literal, bit 0 a 12-bit offset and 4-bit length + 3).
// With `allocate` set the output block comes from MemAlloc and is stored in *dest; otherwise
// *dest must point to at least outLen bytes.
// Results: 0 decoded; 1 outLen is 0 (nothing is touched); 2 the source ended before the
// output was complete (an allocated block is freed and *dest set to null; a caller's block
// holds the bytes decoded so far); 3 no memory for the output.
// The most bytes srcLen source bytes can decode to: every two-byte pair a copy of eighteen.
// A longer output cannot be complete, so an allocating decode refuses it before allocating.
inline uint64_t LzssMaxOutput(std::size_t srcLen) { return uint64_t(srcLen) * 9; }

int LzssDecode(const uint8_t* src, std::size_t srcLen, uint8_t** dest, uint32_t outLen, bool allocate);
