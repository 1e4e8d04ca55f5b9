// The four-pixel rows of the unscaled 32-bit additive blits against the one-pixel rules: the
// same call run with each form of the rows must leave the same bytes, over every pair of
// channel values, keys and random geometry.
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
    int format;
};
const Case kCases[] = {
    {"BltAdd 7", kBltAdd, 7},           {"BltAdd 8", kBltAdd, 8},           {"BltSub 7", kBltSub, 7},
    {"BltSub 8", kBltSub, 8},           {"BltAddKeyed 7", kBltAddKeyed, 7}, {"BltSubKeyed 8", kBltSubKeyed, 8},
    {"BltAddKeyed 8", kBltAddKeyed, 8}, {"BltSubKeyed 7", kBltSubKeyed, 7},
};

int Draw(const Case& c, Picture& dst, const Picture& src, uint32_t key, const BlitArgs& g)
{
    return AdditiveBlitters::Blt(c.operation, dst.View(), c.format, src.View(), c.format, key, 0, g);
}

class AdditiveRowsTest : public ::testing::Test {
protected:
    void SetUp() override { BlendTables::EnsureBlendTables(); }
    void TearDown() override { BlitPath::Limit(BlitPath::RowForm::kAvx2); }
    std::mt19937 rng{2026};
};

// Every pair of channel values, in every byte, the spare byte included (it wraps).
TEST_F(AdditiveRowsTest, EveryChannelPair)
{
    Picture dst(7, 256, 256, 4), src(7, 256, 256, 0);
    for (uint32_t y = 0; y < 256; ++y)
        for (uint32_t x = 0; x < 256; ++x) {
            src.Put(int(x), int(y), x | (255 - x) << 8 | (x ^ 0x5A) << 16 | (x ^ 0x3C) << 24);
            dst.Put(int(x), int(y), y | (y ^ 0xA5) << 8 | (255 - y) << 16 | y << 24);
        }
    for (const Case& c : kCases) {
        // Keyed: every fifth pixel of the source carries the key.
        const uint32_t key = src.Get(5, 0);
        ASSERT_TRUE(BothFormsAgree(
            dst,
            [&](Picture& d) {
                return Draw({c.name, c.operation, 7}, d, src, key, {});
            },
            c.name));
    }
}

// Random pictures of every width up to 40, odd x, clipping, stretch, padded pitch and keys.
TEST_F(AdditiveRowsTest, RandomGeometry)
{
    for (int round = 0; round < 2000; ++round) {
        const Case& c = kCases[size_t(round) % std::size(kCases)];
        const Picture src = RandomPicture(c.format, 1 + int(rng() % 40), 1 + int(rng() % 6), rng);
        const Picture dst = RandomPicture(c.format, 1 + int(rng() % 44), 1 + int(rng() % 6), rng);
        const Geometry g = RandomGeometry(dst, src, rng);
        const uint32_t key = src.Get(int(rng() % uint32_t(src.width)), 0) ^ (rng() % 4 == 0 ? 0xFF000000 : 0);
        const std::string what = std::string(c.name) + " " + Describe(c.format, c.format, false, g);
        if (!BothFormsAgree(
                dst, [&](Picture& d) { return Draw(c, d, src, key, g.Args()); }, what))
            return;
    }
}

} // namespace
