#pragma once
#include <atomic>
#include <cstdint>

// Process-wide lookup tables that let the pixel loops scale colours without multiplying or
// dividing. Built once (EnsureBlendTables), read-only afterwards.
namespace BlendTables {

inline constexpr int kSignedRowBytes = 512;
inline constexpr int kSignedCentre = 255;

// [k * 256 + j] = j * k / 255
extern uint8_t ProductTable[256 * 256];
// [k * 256 + j] = j * (255 - k) / 255
extern uint8_t InverseProductTable[256 * 256];
// row k, offset d in -255..255: [kSignedCentre + k * 512 + d] = d * k / 255, truncated
// toward zero, as a two's-complement byte (users add it to a channel modulo 256); the last
// byte of each row is never used.
extern int8_t SignedProductTable[256 * kSignedRowBytes];
// [level * 65536 + p]: each channel of the 16-bit pixel p times level / 15.
extern uint16_t Rgb565LevelTable[16 * 65536];
extern uint16_t Rgb555LevelTable[16 * 65536];
// [(r5 << 10) | (g5 << 5) | b5]: index of the nearest palette entry.
extern uint8_t PaletteIndexTable[32768];

struct PaletteEntry {
    uint8_t red = 0, green = 0, blue = 0;
};

// Fills the product and level tables.
void BuildBlendTables();
// Set once EnsureBlendTables has built the tables.
extern std::atomic<bool> blendTablesBuilt;
void BuildBlendTablesOnce();
// BuildBlendTables, the first time only; safe to call from every user. Inline, one load once
// built: every blend call asks, and sprite-sized calls would feel a call here.
inline void EnsureBlendTables()
{
    if (!blendTablesBuilt.load(std::memory_order_acquire))
        BuildBlendTablesOnce();
}
// Rebuilds the palette table from up to 256 entries; with none it is left unchanged.
void BuildPaletteIndexTable(const PaletteEntry* entries, int count);

inline int8_t SignedProduct(int k, int d) { return SignedProductTable[kSignedCentre + k * kSignedRowBytes + d]; }

} // namespace BlendTables
