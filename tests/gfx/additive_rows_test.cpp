// The four-pixel rows of the 32-bit additive blits onto the formats without alpha, and of the
// 32-bit fills and dimming, against the one-pixel rules: the same call run with each form of the rows must leave the
// same bytes, over every pair of channel values, levels, alphas, keys and random geometry.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "blit_geometry.h"
#include "blit_test_pictures.h"
#include "gfx/blend_tables.h"
#include "gfx/blit/additive_blitters.h"
#include "row_forms.h"

namespace {

using namespace BlitTest;

struct Case {
    const char* name;
    AdditiveOperation operation;
    int df, sf;
};
const Case kCases[] = {
    {"BltAdd 7", kBltAdd, 7, 7},
    {"BltSub 8", kBltSub, 8, 8},
    {"BltAddKeyed 8", kBltAddKeyed, 8, 8},
    {"BltSubKeyed 7", kBltSubKeyed, 7, 7},
    {"BltAdd 7 from 12", kBltAdd, 7, 12},
    {"BltSub 8 from 13", kBltSub, 8, 13},
    {"BltAddKeyed 7 from 12", kBltAddKeyed, 7, 12},
    {"BltAddLevel 7", kBltAddLevel, 7, 7},
    {"BltSubLevel 8", kBltSubLevel, 8, 8},
    {"BltAddKeyedLevel 8", kBltAddKeyedLevel, 8, 8},
    {"BltAddLevel 7 from 12", kBltAddLevel, 7, 12},
    {"BltSubKeyedLevel 8 from 13", kBltSubKeyedLevel, 8, 13},
};

int Draw(const Case& c, Picture& dst, const Picture& src, uint32_t key, uint32_t level, const BlitArgs& g)
{
    return AdditiveBlitters::Blt(c.operation, dst.View(), c.df, src.View(), c.sf, key, level, g);
}

class AdditiveRowsTest : public ::testing::Test {
protected:
    void SetUp() override { BlendTables::EnsureBlendTables(); }
    void TearDown() override { BlitPath::Limit(BlitPath::RowForm::kAvx2); }
    std::mt19937 rng{2026};
};

// Every pair of channel values, in every byte, the spare byte included (it wraps); the
// source's alphas vary within each block of four.
TEST_F(AdditiveRowsTest, EveryChannelPair)
{
    for (const Case& c : kCases) {
        Picture dst(c.df, 256, 256, 4), src(c.sf, 256, 256, 0);
        for (uint32_t y = 0; y < 256; ++y)
            for (uint32_t x = 0; x < 256; ++x) {
                src.Put(int(x), int(y), x | (255 - x) << 8 | (x ^ 0x5A) << 16 | ((x * 37 + y) & 255) << 24);
                dst.Put(int(x), int(y), y | (y ^ 0xA5) << 8 | (255 - y) << 16 | y << 24);
            }
        // Keyed: the fifth pixel's colour is the key.
        const uint32_t key = src.Get(5, 0);
        for (const uint32_t level : {0u, 1u, 64u, 128u, 254u, 255u, 0x1FFu})
            ASSERT_TRUE(BothFormsAgree(
                dst, [&](Picture& d) { return Draw(c, d, src, key, level, {}); },
                std::string(c.name) + " at " + std::to_string(level)));
    }
}

// Random pictures of every width up to 40, odd x, clipping, stretch, padded pitch and keys.
TEST_F(AdditiveRowsTest, RandomGeometry)
{
    for (int round = 0; round < 3000; ++round) {
        const Case& c = kCases[size_t(round) % std::size(kCases)];
        const Picture src = RandomPicture(c.sf, 1 + int(rng() % 40), 1 + int(rng() % 6), rng);
        const Picture dst = RandomPicture(c.df, 1 + int(rng() % 44), 1 + int(rng() % 6), rng);
        const Geometry g = RandomGeometry(dst, src, rng);
        const uint32_t key = src.Get(int(rng() % uint32_t(src.width)), 0) ^ (rng() % 4 == 0 ? 0xFF000000 : 0);
        const uint32_t level = rng() % 0x200;
        const std::string what =
            std::string(c.name) + " " + Describe(c.sf, c.df, false, g) + " at " + std::to_string(level);
        if (!BothFormsAgree(
                dst, [&](Picture& d) { return Draw(c, d, src, key, level, g.Args()); }, what))
            return;
    }
}

// Fills and dimming in place: every channel value under colours and levels at the edges,
// then random rectangles.
TEST_F(AdditiveRowsTest, FillsAndDimming)
{
    for (const int f : {7, 8, 12, 13}) {
        Picture dst(f, 256, 64, 4);
        for (uint32_t y = 0; y < 64; ++y)
            for (uint32_t x = 0; x < 256; ++x)
                dst.Put(int(x), int(y), x | (x ^ 0x5A) << 8 | (255 - x) << 16 | ((x + 7 * y) & 255) << 24);
        for (const uint32_t level : {0u, 1u, 100u, 128u, 254u, 255u})
            ASSERT_TRUE(BothFormsAgree(
                dst, [&](Picture& d) { return AdditiveBlitters::Dim(d.View(), f, level, nullptr); },
                "Dim " + std::to_string(f) + " at " + std::to_string(level)));
        if (f >= 12)
            continue;
        for (const uint32_t colour : {0u, 0x010203u, 0x80808080u, 0xFFFFFFFFu, 0x7F00FF01u})
            for (const bool add : {true, false})
                ASSERT_TRUE(BothFormsAgree(
                    dst,
                    [&](Picture& d) {
                        return add ? AdditiveBlitters::FillAdd(d.View(), f, colour, nullptr)
                                   : AdditiveBlitters::FillSub(d.View(), f, colour, nullptr);
                    },
                    std::string(add ? "FillAdd " : "FillSub ") + std::to_string(f)));
    }
    for (int round = 0; round < 500; ++round) {
        const int f = 7 + int(rng() % 2);
        const Picture dst = RandomPicture(f, 1 + int(rng() % 44), 1 + int(rng() % 6), rng);
        const Rect r{int32_t(rng() % 50) - 5, int32_t(rng() % 8) - 2, int32_t(rng() % 50), int32_t(rng() % 8)};
        const uint32_t value = rng();
        ASSERT_TRUE(BothFormsAgree(
            dst,
            [&](Picture& d) {
                return round % 2 ? AdditiveBlitters::FillAdd(d.View(), f, value, &r)
                                 : AdditiveBlitters::Dim(d.View(), f, value & 255, &r);
            },
            "rectangle " + std::to_string(round)));
    }
}

} // namespace
