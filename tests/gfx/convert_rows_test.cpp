// The eight-pixel rows of the converting copies against the one-pixel rule: the same copy run
// in each form of the rows must leave the same bytes, over every 16-bit source value, every
// value of each 32-bit channel, and random geometry; the rows also match the independent
// reference of the conversion rules on every value.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "blit_geometry.h"
#include "blit_test_pictures.h"
#include "gfx/blit/copy_blitters.h"
#include "row_forms.h"

namespace {

using namespace BlitTest;

// Every pair between the formats of 2 and 4 bytes that the copy converts, the rows' pairs
// and their neighbours (alpha to alpha, which stays pixel by pixel) alike; then the pairs
// with a 3-byte side (four pixels as three words), and cells onto 3-byte formats.
const int kPairs[][2] = {
    {3, 4},  {3, 7},  {3, 8},  {4, 3},   {4, 7},   {4, 8},  {7, 3},  {7, 4},  {7, 8},   {7, 12},  {8, 3},
    {8, 4},  {8, 7},  {8, 12}, {8, 13},  {10, 3},  {10, 4}, {10, 7}, {10, 8}, {10, 11}, {10, 12}, {11, 3},
    {11, 4}, {11, 7}, {11, 8}, {11, 10}, {11, 13}, {12, 3}, {12, 4}, {12, 7}, {12, 8},  {12, 10}, {12, 13},
    {13, 3}, {13, 4}, {13, 8}, {13, 12}, {3, 5},   {3, 6},  {4, 5},  {4, 6},  {5, 3},   {5, 4},   {5, 6},
    {5, 7},  {5, 8},  {5, 12}, {6, 3},   {6, 5},   {6, 7},  {6, 8},  {6, 12}, {6, 13},  {7, 5},   {7, 6},
    {8, 5},  {8, 6},  {10, 5}, {10, 6},  {11, 5},  {11, 6}, {12, 5}, {12, 6}, {13, 5},  {13, 6},
};

int Draw(int sf, int df, Picture& dst, const Picture& src, const BlitArgs& args)
{
    return CopyBlitters::Blt(dst.View(), df, src.View(), sf, args);
}

class ConvertRowsTest : public ::testing::Test {
protected:
    void SetUp() override { BlendTables::EnsureBlendTables(); }
    void TearDown() override { BlitPath::Limit(BlitPath::RowForm::kAvx2); }
    std::mt19937 rng{53};
};

// A 256 x 256 source holding every 16-bit value once (the 4-byte cells with varying alpha
// and spare byte), or every value of each byte of a 32-bit word in each row.
Picture EveryValue(int format)
{
    Picture src(format, 256, 256, 6);
    for (uint32_t y = 0; y < 256; ++y)
        for (uint32_t x = 0; x < 256; ++x) {
            const uint32_t word = y << 8 | x;
            const uint32_t high = (x * 7 + y) & 0xFF;
            if (Bpp(format) == 2)
                src.Put(int(x), int(y), word);
            else if (format == kPixelRgb565A4 || format == kPixelRgb555A4)
                src.Put(int(x), int(y), word | high << 16 | (x ^ y) << 24);
            else
                src.Put(int(x), int(y), x | (255 - y) << 8 | (x ^ y) << 16 | high << 24);
        }
    return src;
}

TEST_F(ConvertRowsTest, EveryValueInEveryForm)
{
    for (const auto& pair : kPairs) {
        const int sf = pair[0], df = pair[1];
        const Picture src = EveryValue(sf);
        const Picture dst = RandomPicture(df, 256, 256, rng);
        const std::string what = std::to_string(sf) + "->" + std::to_string(df);
        ASSERT_TRUE(BothFormsAgree(
            dst, [&](Picture& d) { return Draw(sf, df, d, src, {}); }, what));
        // The widest rows on every value against the rules written out independently.
        Picture rows = dst;
        ASSERT_EQ(Draw(sf, df, rows, src, {}), kCopyDone) << what;
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                const uint32_t want = Convert(sf, src.Get(x, y), df, dst.Get(x, y));
                ASSERT_EQ(rows.Get(x, y), want) << what << " from " << std::hex << src.Get(x, y);
            }
    }
}

// Random pictures of every width up to 40 (blocks of eight and their tails), any x, clipping,
// stretching and padded pitch.
TEST_F(ConvertRowsTest, RandomGeometry)
{
    for (int round = 0; round < 3000; ++round) {
        const int sf = kPairs[size_t(round) % std::size(kPairs)][0], df = kPairs[size_t(round) % std::size(kPairs)][1];
        const Picture src = RandomPicture(sf, 1 + int(rng() % 40), 1 + int(rng() % 5), rng);
        const Picture dst = RandomPicture(df, 1 + int(rng() % 44), 1 + int(rng() % 5), rng);
        const Geometry g = RandomGeometry(dst, src, rng);
        if (!BothFormsAgree(
                dst, [&](Picture& d) { return Draw(sf, df, d, src, g.Args()); }, Describe(sf, df, false, g)))
            return;
    }
}

} // namespace
