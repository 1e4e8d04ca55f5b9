#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>

#include "gfx/blend_tables.h"
#include "gfx/blit/additive_ops.h"

namespace {

// Per-channel definitions: add min(a + b, max), subtract max(d - s, 0).
struct Layout {
    int shift[3];
    int bits[3];
};
constexpr Layout k565{{11, 5, 0}, {5, 6, 5}};
constexpr Layout k555{{10, 5, 0}, {5, 5, 5}};
constexpr Layout kBytes{{0, 8, 16}, {8, 8, 8}};

uint32_t Channelwise(const Layout& l, uint32_t d, uint32_t s, bool add)
{
    uint32_t out = 0;
    for (int i = 0; i < 3; ++i) {
        const int max = (1 << l.bits[i]) - 1;
        const int a = int(d >> l.shift[i]) & max, b = int(s >> l.shift[i]) & max;
        out |= uint32_t(add ? std::min(a + b, max) : std::max(a - b, 0)) << l.shift[i];
    }
    return out;
}

// The expected one-pixel results: the colour by channel; bit 15 of RGB555 is the
// exclusive-or of the operands' bits 15.
uint32_t Expect565(uint32_t d, uint32_t s, bool add) { return Channelwise(k565, d, s, add); }
uint32_t Expect555(uint32_t d, uint32_t s, bool add) { return Channelwise(k555, d, s, add) | ((d ^ s) & 0x8000); }

uint32_t One(bool is565, bool add, uint32_t d, uint32_t s)
{
    if (is565)
        return add ? SatAdd565(s, d) : SatSub565(d, s);
    return add ? SatAdd555(s, d) : SatSub555(d, s);
}

// Every operand pair in the optimised build; a large random sample under the sanitizers.
void CheckOnePixelForm(bool is565, bool add)
{
#ifdef NDEBUG
    for (uint32_t d = 0; d < 0x10000; ++d)
        for (uint32_t s = 0; s < 0x10000; ++s) {
            const uint32_t want = is565 ? Expect565(d, s, add) : Expect555(d, s, add);
            if (One(is565, add, d, s) != want)
                FAIL() << std::hex << d << " " << s;
        }
#else
    std::mt19937 rng(is565 * 2 + add);
    for (int i = 0; i < 2000000; ++i) {
        const uint32_t d = rng() & 0xFFFF, s = rng() & 0xFFFF;
        const uint32_t want = is565 ? Expect565(d, s, add) : Expect555(d, s, add);
        if (One(is565, add, d, s) != want)
            FAIL() << std::hex << d << " " << s;
    }
#endif
}

TEST(SaturatingPixels, SatAdd565EveryPair) { CheckOnePixelForm(true, true); }
TEST(SaturatingPixels, SatSub565EveryPair) { CheckOnePixelForm(true, false); }
TEST(SaturatingPixels, SatAdd555EveryPair) { CheckOnePixelForm(false, true); }
TEST(SaturatingPixels, SatSub555EveryPair) { CheckOnePixelForm(false, false); }

uint32_t Pair(bool is565, bool add, uint32_t d, uint32_t s)
{
    if (is565)
        return add ? SatAdd565Pair(s, d) : SatSub565Pair(d, s);
    return add ? SatAdd555Pair(s, d) : SatSub555Pair(d, s);
}

// The pair forms equal two one-pixel forms: over random words, and over every combination
// of channel boundary values (0, 1, half, max - 1, max) with the source spare bits clear.
TEST(SaturatingPixels, PairFormsEqualTwoOnePixelForms)
{
    std::mt19937 rng(11);
    for (bool is565 : {true, false})
        for (bool add : {true, false}) {
            SCOPED_TRACE(testing::Message() << (is565 ? "565 " : "555 ") << (add ? "add" : "sub"));
            const uint32_t spare = is565 ? 0xFFFFFFFFu : 0x7FFF7FFFu;
            const auto check = [&](uint32_t d, uint32_t s) {
                const uint32_t got = Pair(is565, add, d, s);
                const uint32_t want = One(is565, add, d & 0xFFFF, s & 0xFFFF) | One(is565, add, d >> 16, s >> 16) << 16;
                ASSERT_EQ(got, want) << std::hex << d << " " << s;
            };
            for (int i = 0; i < 200000; ++i)
                check(rng(), rng() & spare);
            const Layout& l = is565 ? k565 : k555;
            std::vector<uint32_t> edges;
            for (int r : {0, 1, 2, 3, 4})
                for (int g : {0, 1, 2, 3, 4})
                    for (int b : {0, 1, 2, 3, 4}) {
                        uint32_t p = 0;
                        const int picks[3] = {r, g, b};
                        for (int c = 0; c < 3; ++c) {
                            const int max = (1 << l.bits[c]) - 1;
                            const int values[5] = {0, 1, (max + 1) / 2, max - 1, max};
                            p |= uint32_t(values[picks[c]]) << l.shift[c];
                        }
                        edges.push_back(p);
                    }
            for (uint32_t a : edges)
                for (uint32_t b : edges) {
                    check(a | b << 16, b | a << 16);
                    check(a | a << 16, b | b << 16);
                }
        }
}

TEST(SaturatingPixels, Bytes24ClampedAndByte3Wraps)
{
    std::mt19937 rng(5);
    for (int i = 0; i < 1000000; ++i) {
        const uint32_t d = rng(), s = rng();
        const uint32_t add = SatAdd24(s, d), sub = SatSub24(d, s);
        ASSERT_EQ(add & 0xFFFFFF, Channelwise(kBytes, d, s, true));
        ASSERT_EQ(sub & 0xFFFFFF, Channelwise(kBytes, d, s, false));
        ASSERT_EQ(add >> 24, ((d >> 24) + (s >> 24)) & 0xFF);
        ASSERT_EQ(sub >> 24, ((d >> 24) - (s >> 24)) & 0xFF);
    }
}

TEST(SaturatingPixels, EdgeCases)
{
    struct Case {
        const char* what;
        uint32_t got, want;
    };
    const Case cases[] = {
        {"565 red 16 + 16", SatAdd565(0x8000, 0x8000), 0xF800},
        {"565 green 32 + 32", SatAdd565(0x0400, 0x0400), 0x07E0},
        {"565 blue 31 + 1", SatAdd565(0x001F, 0x0001), 0x001F},
        {"565 no carry between channels", SatAdd565(0xF81F, 0x0020), 0xF83F},
        {"565 0 - 1", SatSub565(0x0000, 0x0001), 0x0000},
        {"565 0xf800 - 0x0801", SatSub565(0xF800, 0x0801), 0xF000},
        {"555 0x7c00 + 0x0400", SatAdd555(0x7C00, 0x0400), 0x7C00},
        {"24 bytes 0-2", SatAdd24(0x00FF8001u, 0x000180FFu) & 0xFFFFFF, 0xFFFFFF},
        {"24 byte 3 127 + 129", SatAdd24(0x7F000000u, 0x81000000u) >> 24, 0},
        {"24 sub bytes 0-2", SatSub24(0x00010203u, 0x00030201u) & 0xFFFFFF, 0x000002},
        {"24 sub byte 3 1 - 2", SatSub24(0x01000000u, 0x02000000u) >> 24, 255},
        {"24 sub no borrow", SatSub24(0x00FF0000u, 0x00000001u), 0x00FF0000},
        {"565 pair without carry", SatAdd565Pair(0x00010001u, 0xFFFF0000u), 0xFFFF0001u},
        {"Pixel32 sub keeps byte 3 at 255", Pixel32::SubClamped(0x00102030u, 0x00FFFFFFu), 0xFF000000u},
        {"Pixel32 add", Pixel32::AddClamped(0x12FA0A05u, 0x34100A05u), 0xFFFF140Au},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want) << c.what;
}

// Kept as found: a spare bit set in both low source and low destination pixel carries into
// the high pixel's blue (no picture the program makes sets the spare bit).
TEST(SaturatingPixels, Rgb555PairCarriesSpareBitIntoTheNextPixel)
{
    EXPECT_EQ(SatAdd555Pair(0x00008000u, 0x00008000u), 0x00010000u);
    EXPECT_EQ(SatAdd555(0x8000, 0x8000), 0x0000u);
}

TEST(SaturatingPixels, ChannelExpansionForms)
{
    std::mt19937 rng(9);
    for (int i = 0; i < 300000; ++i) {
        const uint32_t d = rng() & 0xFFFF, s = rng() & 0xFFFF;
        ASSERT_EQ(AddClampedRgb565(d, s), Expect565(d, s, true));
        ASSERT_EQ(SubClampedRgb565(d, s), Expect565(d, s, false));
        ASSERT_EQ(AddClampedRgb555(d, s), Channelwise(k555, d, s, true)); // spare bit 0
        ASSERT_EQ(SubClampedRgb555(d, s), Channelwise(k555, d, s, false));
        const uint32_t d32 = rng(), s32 = rng();
        ASSERT_EQ(Pixel32::AddClamped(d32, s32), 0xFF000000u | Channelwise(kBytes, d32, s32, true));
        ASSERT_EQ(Pixel32::SubClamped(d32, s32), 0xFF000000u | Channelwise(kBytes, d32, s32, false));
    }
}

// Scaling by a level at 8-bit precision rounds every channel down at its own width.
TEST(SaturatingPixels, ScaleByLevelRoundsDownAtTheChannelWidth)
{
    BlendTables::EnsureBlendTables();
    for (uint32_t level = 0; level < 256; ++level)
        for (uint32_t c = 0; c < 0x10000; c += 7) {
            uint32_t want565 = 0, want555 = 0;
            for (int i = 0; i < 3; ++i) {
                const uint32_t m5 = (1u << k565.bits[i]) - 1, m555 = (1u << k555.bits[i]) - 1;
                want565 |= ((c >> k565.shift[i] & m5) * level / 255) << k565.shift[i];
                want555 |= ((c >> k555.shift[i] & m555) * level / 255) << k555.shift[i];
            }
            ASSERT_EQ(ScaleRgb565ByLevel(c, level), want565);
            ASSERT_EQ(ScaleRgb555ByLevel(c, level), want555);
        }
}

} // namespace
