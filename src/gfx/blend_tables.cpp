#include "gfx/blend_tables.h"

#include <cstdlib>
#include <mutex>

namespace BlendTables {

uint8_t ProductTable[256 * 256];
uint8_t InverseProductTable[256 * 256];
int8_t SignedProductTable[256 * kSignedRowBytes];
uint16_t Rgb565LevelTable[16 * 65536];
uint16_t Rgb555LevelTable[16 * 65536];
uint8_t PaletteIndexTable[32768];

namespace {

void BuildProducts()
{
    for (int k = 0; k < 256; ++k) {
        for (int j = 0; j < 256; ++j) {
            ProductTable[k * 256 + j] = static_cast<uint8_t>(j * k / 255);
            InverseProductTable[k * 256 + j] = static_cast<uint8_t>(j * (255 - k) / 255);
            SignedProductTable[kSignedCentre + k * kSignedRowBytes + j] =
                static_cast<int8_t>(ProductTable[k * 256 + j]);
        }
    }
    // The negative half mirrors the product: -(-d * k / 255).
    for (int k = 0; k < 256; ++k)
        for (int d = 1; d < 256; ++d)
            SignedProductTable[kSignedCentre + k * kSignedRowBytes - d] =
                static_cast<int8_t>(-ProductTable[k * 256 + d]);
}

// Red outermost, blue innermost, so that the running position is the pixel value itself;
// `highBit` also writes each value with bit 15 set (for RGB555, whose bit 15 is ignored).
void BuildLevels(uint16_t* table, int greenBits, int redShift, uint32_t highBit)
{
    const int greenLevels = 1 << greenBits;
    for (uint32_t level = 0; level < 16; ++level) {
        uint16_t* row = table + level * 65536;
        for (uint32_t r = 0; r < 32; ++r)
            for (uint32_t g = 0; g < static_cast<uint32_t>(greenLevels); ++g)
                for (uint32_t b = 0; b < 32; ++b) {
                    const uint32_t p = r << redShift | g << 5 | b;
                    const auto v =
                        static_cast<uint16_t>((r * level / 15) << redShift | (g * level / 15) << 5 | (b * level / 15));
                    row[p] = v;
                    if (highBit)
                        row[p | highBit] = v;
                }
    }
}

} // namespace

void BuildBlendTables()
{
    BuildProducts();
    BuildLevels(Rgb565LevelTable, 6, 11, 0);
    BuildLevels(Rgb555LevelTable, 5, 10, 0x8000);
}

std::atomic<bool> blendTablesBuilt{false};

void BuildBlendTablesOnce()
{
    static std::once_flag once;
    std::call_once(once, [] {
        BuildBlendTables();
        blendTablesBuilt.store(true, std::memory_order_release);
    });
}

void BuildPaletteIndexTable(const PaletteEntry* entries, int count)
{
    if (!entries || count <= 0)
        return;
    if (count > 256)
        count = 256;
    for (int r5 = 0; r5 < 32; ++r5)
        for (int g5 = 0; g5 < 32; ++g5)
            for (int b5 = 0; b5 < 32; ++b5) {
                const int red = r5 << 3, green = g5 << 3, blue = b5 << 3;
                int best = 0, bestDistance = 1 << 30;
                for (int i = 0; i < count; ++i) {
                    const int distance = std::abs(red - entries[i].red) + std::abs(green - entries[i].green) +
                                         std::abs(blue - entries[i].blue);
                    if (distance < bestDistance) { // the first minimum wins
                        best = i;
                        bestDistance = distance;
                    }
                }
                PaletteIndexTable[r5 << 10 | g5 << 5 | b5] = static_cast<uint8_t>(best);
            }
}

} // namespace BlendTables
