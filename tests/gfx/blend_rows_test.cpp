// The several-pixel rows of the 32-bit blends against the one-pixel rules: the same call run
// with each form of the rows (BlitPath::Limit) must leave the same bytes, over every weight
// and pair of channel values, every pair of alphas, and random geometry.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>

#include "blit_geometry.h"
#include "blit_test_pictures.h"
#include "gfx/blend_tables.h"
#include "gfx/blit/blend_blitters.h"
#include "gfx/blit/blend_rows.h"
#include "gfx/blit/blit_path.h"
#include "gfx/cpu_level.h"
#include "row_forms.h"

namespace {

using namespace BlitTest;

enum Call { kBlend, kBlendKeyed, kAlphaScaled, kAlpha };

// The pairs that have rows: (destination, source) and the call.
struct Case {
    const char* name;
    Call call;
    int df, sf;
};
const Case kCases[] = {
    {"Blend 7", kBlend, 7, 7},
    {"Blend 8", kBlend, 8, 8},
    {"Blend 12", kBlend, 12, 12},
    {"Blend 13", kBlend, 13, 13},
    {"Blend 7 from 12", kBlend, 7, 12},
    {"BlendKeyed 7", kBlendKeyed, 7, 7},
    {"BlendKeyed 12", kBlendKeyed, 12, 12},
    {"BlendKeyed 8 from 13", kBlendKeyed, 8, 13},
    {"BltAlphaScaled 7 from 12", kAlphaScaled, 7, 12},
    {"BltAlphaScaled 8 from 13", kAlphaScaled, 8, 13},
    {"BltAlpha 7 from 12", kAlpha, 7, 12},
    {"BltAlpha 8 from 13", kAlpha, 8, 13},
    {"BltAlpha 12", kAlpha, 12, 12},
    {"BltAlpha 13", kAlpha, 13, 13},
};

int Draw(const Case& c, const Picture& dst, const Picture& src, uint32_t opacity, uint32_t key, const BlitArgs& g)
{
    const PixelView d = dst.View(), s = src.View();
    switch (c.call) {
    case kBlend: return BlendBlitters::Blend(d, c.df, s, c.sf, opacity, g);
    case kBlendKeyed: return BlendBlitters::BlendKeyed(d, c.df, s, c.sf, key, opacity, g);
    case kAlphaScaled: return BlendBlitters::BltAlphaScaled(d, c.df, s, c.sf, opacity, g);
    case kAlpha: return BlendBlitters::BltAlpha(d, c.df, s, c.sf, g);
    }
    return -1;
}

class BlendRowsTest : public ::testing::Test {
protected:
    void SetUp() override { BlendTables::EnsureBlendTables(); }
    void TearDown() override { BlitPath::Limit(BlitPath::RowForm::kAvx2); }
    std::mt19937 rng{77};
};

// A 256 x 256 pair holding every pair of channel values: source channels follow x, the
// destination's follow y, each of the three bytes in its own order so a swapped byte shows.
// Byte 3 is `alpha` (x, y) in the source and `destAlpha` (x, y) in the destination.
template <class SrcAlpha, class DstAlpha>
std::pair<Picture, Picture> EveryChannelPair(int df, int sf, SrcAlpha alpha, DstAlpha destAlpha)
{
    Picture dst(df, 256, 256, 4), src(sf, 256, 256, 0);
    for (uint32_t y = 0; y < 256; ++y)
        for (uint32_t x = 0; x < 256; ++x) {
            src.Put(int(x), int(y), x | (255 - x) << 8 | (x ^ 0x5A) << 16 | alpha(x, y) << 24);
            dst.Put(int(x), int(y), y | (y ^ 0xA5) << 8 | (255 - y) << 16 | destAlpha(x, y) << 24);
        }
    return {std::move(dst), std::move(src)};
}

// The signed product rule at every constant opacity over every (s, d).
TEST_F(BlendRowsTest, ConstantOpacityOverEveryChannelPair)
{
    const auto pair = EveryChannelPair(
        7, 7, [](uint32_t x, uint32_t) { return x ^ 0x3C; }, [](uint32_t, uint32_t y) { return y; });
    const Picture &dst = pair.first, &src = pair.second;
    const Case c{"Blend", kBlend, 7, 7};
    for (uint32_t opacity = 0; opacity < 258; ++opacity)
        ASSERT_TRUE(BothFormsAgree(
            dst, [&](Picture& d) { return Draw(c, d, src, opacity == 257 ? 0x1ff : opacity, 0, {}); },
            "Blend 7 at " + std::to_string(opacity)));
}

// The per-pixel alpha rule at every alpha over every (s, d): the alpha is one value for the
// whole picture, so each block of four sees the same weight as the pixels it replaces.
TEST_F(BlendRowsTest, SourceAlphaOverEveryChannelPair)
{
    const Case c{"BltAlpha 7 from 12", kAlpha, 7, 12};
    for (uint32_t alpha = 0; alpha < 256; ++alpha) {
        const auto pair = EveryChannelPair(
            7, 12, [alpha](uint32_t, uint32_t) { return alpha; }, [](uint32_t x, uint32_t) { return x; });
        const Picture &dst = pair.first, &src = pair.second;
        ASSERT_TRUE(BothFormsAgree(
            dst, [&](Picture& d) { return Draw(c, d, src, 0, 0, {}); }, "alpha " + std::to_string(alpha)));
    }
}

// The alpha-weighted rule (k = alpha x opacity / 255) at the opacity edges, alphas varying
// within each block.
TEST_F(BlendRowsTest, ScaledAlphaAtTheOpacityEdges)
{
    const auto pair = EveryChannelPair(
        7, 12, [](uint32_t x, uint32_t y) { return (x * 31 + y * 17) & 255; },
        [](uint32_t x, uint32_t y) { return (x + y) & 255; });
    const Picture &dst = pair.first, &src = pair.second;
    for (const Case& c : {Case{"BltAlphaScaled", kAlphaScaled, 7, 12}, Case{"Blend", kBlend, 12, 12}})
        for (const uint32_t opacity : {0u, 1u, 15u, 16u, 127u, 128u, 129u, 240u, 254u, 255u, 256u, 0x1ffu})
            ASSERT_TRUE(BothFormsAgree(
                dst, [&](Picture& d) { return Draw(c, d, src, opacity, 0, {}); },
                std::string(c.name) + " at " + std::to_string(opacity)));
}

// The 8-bit composite over every pair of source and destination alphas, with colours that
// differ from pixel to pixel.
TEST_F(BlendRowsTest, CompositeOverEveryAlphaPair)
{
    const Case c{"BltAlpha 12", kAlpha, 12, 12};
    for (const int f : {kPixelArgb32, kPixelAbgr32})
        for (int round = 0; round < 3; ++round) {
            Picture dst(f, 256, 256, 0), src(f, 256, 256, 8);
            for (uint32_t y = 0; y < 256; ++y)
                for (uint32_t x = 0; x < 256; ++x) {
                    src.Put(int(x), int(y), (rng() & 0xFFFFFF) | x << 24);
                    dst.Put(int(x), int(y), (rng() & 0xFFFFFF) | y << 24);
                }
            ASSERT_TRUE(BothFormsAgree(
                dst,
                [&](Picture& d) {
                    return Draw({c.name, kAlpha, f, f}, d, src, 0, 0, {});
                },
                "composite " + std::to_string(f)));
        }
}

// Every pair with rows, random pictures of every width up to 40 (blocks and a last part of
// every length), odd x, clipping, stretch, padded pitch, keys and alpha extremes.
TEST_F(BlendRowsTest, RandomGeometryEveryPair)
{
    const uint32_t edges[] = {0, 1, 15, 16, 128, 240, 254, 255, 256, 0x1ff};
    for (int round = 0; round < 4000; ++round) {
        const Case& c = kCases[size_t(round) % std::size(kCases)];
        Picture src = RandomPicture(c.sf, 1 + int(rng() % 40), 1 + int(rng() % 6), rng);
        for (int y = 0; y < src.height; ++y)
            for (int x = 0; x < src.width; ++x)
                if (rng() % 3 == 0)
                    src.Put(x, y, (src.Get(x, y) & 0xFFFFFF) | (rng() % 2 ? 0xFF000000 : 0));
        const Picture dst = RandomPicture(c.df, 1 + int(rng() % 44), 1 + int(rng() % 6), rng);
        const Geometry g = RandomGeometry(dst, src, rng);
        const uint32_t opacity = rng() % 2 ? edges[rng() % std::size(edges)] : rng() % 0x200;
        const uint32_t key = src.Get(int(rng() % uint32_t(src.width)), 0) ^ (rng() % 4 == 0 ? 0xFF000000 : 0);
        const std::string what =
            std::string(c.name) + " " + Describe(c.sf, c.df, false, g) + " at " + std::to_string(opacity);
        if (!BothFormsAgree(
                dst, [&](Picture& d) { return Draw(c, d, src, opacity, key, g.Args()); }, what))
            return;
    }
}

// A picture drawn onto itself a pixel away: the rows read a block before writing it, so they
// give way to the one-pixel rules where source and destination overlap.
TEST_F(BlendRowsTest, OverlappingPicturesMatchPixelByPixel)
{
    for (const Case& c : kCases) {
        if (c.df != c.sf)
            continue;
        for (const int shift : {-1, 1}) {
            Picture whole = RandomPicture(c.df, 24, 3, rng);
            const auto draw = [&](Picture& p) {
                PixelView view = p.View(), src = p.View();
                view.bounds.right = src.bounds.right = 23;
                (shift > 0 ? view : src).bits += 4;
                const PixelView d = view;
                switch (c.call) {
                case kBlend: return BlendBlitters::Blend(d, c.df, src, c.sf, 100, {});
                case kBlendKeyed: return BlendBlitters::BlendKeyed(d, c.df, src, c.sf, 0x123456, 100, {});
                default: return BlendBlitters::BltAlpha(d, c.df, src, c.sf, {});
                }
            };
            EXPECT_TRUE(BothFormsAgree(whole, draw, std::string(c.name) + " shift " + std::to_string(shift)));
        }
    }
}

// The switch and the processor level choose the rows; the rows exist only with SSE2, and
// the eight-pixel form only where the processor reports AVX2.
TEST(BlitPathTest, SwitchAndProcessorLevel)
{
    using BlitPath::RowForm;
#if defined(__SSE2__)
    const RowForm widest = BlendRows::kAvx2Built && Platform::QueryCpuFeatures().avx2 ? RowForm::kAvx2 : RowForm::kSse2;
#else
    const RowForm widest = RowForm::kOnePixel;
#endif
    EXPECT_EQ(BlitPath::Rows(), widest);
    BlitPath::ForceScalar(true);
    EXPECT_EQ(BlitPath::Rows(), RowForm::kOnePixel);
    BlitPath::ForceScalar(false);
    EXPECT_EQ(BlitPath::Rows(), widest);
    BlitPath::Limit(RowForm::kSse2);
    EXPECT_EQ(BlitPath::Rows(), std::min(widest, RowForm::kSse2));
    BlitPath::Limit(RowForm::kAvx2);
    EXPECT_EQ(BlitPath::Rows(), widest);

    const Platform::CpuFeatures noMmx{true, false, false};
    Platform::OverrideCpuFeatures(&noMmx);
    CpuLevel = 0;
    EXPECT_EQ(BlitPath::Rows(), widest) << "the form is chosen once, not on every call";
    BlitPath::Limit(RowForm::kAvx2);
    EXPECT_EQ(BlitPath::Rows(), RowForm::kOnePixel) << "a processor without MMX takes the one-pixel rules";
    Platform::OverrideCpuFeatures(nullptr);
    CpuLevel = 0;
    BlitPath::Limit(RowForm::kAvx2);
    EXPECT_EQ(BlitPath::Rows(), widest);
}

} // namespace
