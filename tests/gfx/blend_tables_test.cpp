#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "gfx/blend_tables.h"

namespace {

using namespace BlendTables;

class BlendTablesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureBlendTables(); }
};

TEST_F(BlendTablesTest, ProductTablesMatchTheirFormulasEverywhere)
{
    for (int k = 0; k < 256; ++k)
        for (int j = 0; j < 256; ++j) {
            ASSERT_EQ(ProductTable[k * 256 + j], j * k / 255) << k << "," << j;
            ASSERT_EQ(InverseProductTable[k * 256 + j], j * (255 - k) / 255) << k << "," << j;
        }
}

// Entries are two's-complement bytes: a user adds one to a channel modulo 256.
TEST_F(BlendTablesTest, SignedProductTruncatesTowardZero)
{
    for (int k = 0; k < 256; ++k)
        for (int d = -255; d <= 255; ++d) {
            const int expected = d >= 0 ? d * k / 255 : -(-d * k / 255);
            ASSERT_EQ(static_cast<uint8_t>(SignedProduct(k, d)), static_cast<uint8_t>(expected)) << k << "," << d;
        }
    EXPECT_EQ(SignedProduct(128, -255), -128);
    EXPECT_EQ(SignedProduct(255, -1), -1);
    EXPECT_EQ(SignedProduct(128, 100), 50);
    // A channel moved by a difference lands exactly: 40 + (200 - 40) x 255 / 255 = 200.
    EXPECT_EQ(static_cast<uint8_t>(40 + SignedProduct(255, 160)), 200);
}

// Each channel of a 16-bit pixel times level / 15; 565 has a 6-bit green.
uint16_t Scaled(uint32_t p, uint32_t level, int redShift, uint32_t greenMask)
{
    const uint32_t r = (p >> redShift) & 31, g = (p >> 5) & greenMask, b = p & 31;
    return static_cast<uint16_t>((r * level / 15) << redShift | (g * level / 15) << 5 | (b * level / 15));
}

TEST_F(BlendTablesTest, LevelTablesMatchTheirFormulasEverywhere)
{
    for (uint32_t level = 0; level < 16; ++level)
        for (uint32_t p = 0; p < 65536; ++p) {
            ASSERT_EQ(Rgb565LevelTable[level * 65536 + p], Scaled(p, level, 11, 63)) << level << "," << p;
            ASSERT_EQ(Rgb555LevelTable[level * 65536 + p], Scaled(p & 0x7FFF, level, 10, 31)) << level << "," << p;
        }
}

TEST_F(BlendTablesTest, SpotValues)
{
    EXPECT_EQ(ProductTable[255 * 256 + 255], 255);
    EXPECT_EQ(ProductTable[128 * 256 + 255], 128);
    EXPECT_EQ(ProductTable[255 * 256 + 1], 1);
    EXPECT_EQ(ProductTable[254 * 256 + 1], 0);
    EXPECT_EQ(Rgb565LevelTable[8 * 65536 + 0xFFFF], 0x8430);
    for (uint32_t p = 0; p < 65536; p += 97)
        EXPECT_EQ(Rgb565LevelTable[15 * 65536 + p], p);
    for (uint32_t level = 0; level < 16; ++level)
        EXPECT_EQ(Rgb555LevelTable[level * 65536 + 0x7FFF], Rgb555LevelTable[level * 65536 + 0xFFFF]);
    EXPECT_EQ(Rgb555LevelTable[0 * 65536 + 0x7FFF], 0);
}

TEST(PaletteIndexTable, NearestEntryFirstMinimumWins)
{
    // Entries 0 and 1 both black: every dark colour maps to 0.
    const std::vector<PaletteEntry> palette = {{0, 0, 0},   {0, 0, 0},   {255, 255, 255},
                                               {248, 0, 0}, {0, 0, 248}, {100, 100, 100}};
    BuildPaletteIndexTable(palette.data(), static_cast<int>(palette.size()));
    for (int r5 = 0; r5 < 32; ++r5)
        for (int g5 = 0; g5 < 32; ++g5)
            for (int b5 = 0; b5 < 32; ++b5) {
                int best = 0, bestDistance = 1 << 30;
                for (int i = 0; i < static_cast<int>(palette.size()); ++i) {
                    const int d = std::abs((r5 << 3) - palette[i].red) + std::abs((g5 << 3) - palette[i].green) +
                                  std::abs((b5 << 3) - palette[i].blue);
                    if (d < bestDistance)
                        best = i, bestDistance = d;
                }
                ASSERT_EQ(PaletteIndexTable[r5 << 10 | g5 << 5 | b5], best) << r5 << "," << g5 << "," << b5;
            }
    EXPECT_EQ(PaletteIndexTable[0], 0);
    EXPECT_EQ(PaletteIndexTable[1 << 10 | 1], 0);
    EXPECT_EQ(PaletteIndexTable[31 << 10], 3);
    EXPECT_EQ(PaletteIndexTable[0x7FFF], 2);
}

TEST(PaletteIndexTable, NoEntriesLeavesTheTableUnchanged)
{
    const PaletteEntry red{255, 0, 0};
    BuildPaletteIndexTable(&red, 1);
    BuildPaletteIndexTable(nullptr, 0);
    const PaletteEntry none{};
    BuildPaletteIndexTable(&none, 0);
    for (int i = 0; i < 32768; i += 111)
        EXPECT_EQ(PaletteIndexTable[i], 0);
    const PaletteEntry two[] = {{0, 0, 0}, {255, 255, 255}};
    BuildPaletteIndexTable(two, 2);
    EXPECT_EQ(PaletteIndexTable[0x7FFF], 1);
    BuildPaletteIndexTable(nullptr, 0);
    EXPECT_EQ(PaletteIndexTable[0x7FFF], 1);
}

} // namespace
