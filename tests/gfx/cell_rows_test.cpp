// The rows of the 4-bit-alpha cells drawn onto their 16-bit partners (per-pixel alpha, the
// same at an opacity, and the constant-opacity blend, keyed and not) against the one-pixel
// rule: every form must leave the same bytes. Every pair of field values meets every alpha
// at every opacity, and the every-pair pictures are also checked against the rule's
// arithmetic, so that a fault shared by the table and the rows still shows.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "blit_geometry.h"
#include "blit_test_pictures.h"
#include "gfx/blend_tables.h"
#include "gfx/blit/blend_blitters.h"
#include "gfx/blit/blit_path.h"
#include "row_forms.h"

namespace {

using namespace BlitTest;

enum class Call { kAlpha, kAlphaScaled, kBlend, kBlendKeyed };

struct Case {
    const char* name;
    Call call;
    int dst, src;
};
const Case kCases[] = {
    {"BltAlpha 3<-10", Call::kAlpha, kPixelRgb565, kPixelRgb565A4},
    {"BltAlpha 4<-11", Call::kAlpha, kPixelRgb555, kPixelRgb555A4},
    {"BltAlphaScaled 3<-10", Call::kAlphaScaled, kPixelRgb565, kPixelRgb565A4},
    {"BltAlphaScaled 4<-11", Call::kAlphaScaled, kPixelRgb555, kPixelRgb555A4},
    {"Blend 3<-10", Call::kBlend, kPixelRgb565, kPixelRgb565A4},
    {"Blend 4<-11", Call::kBlend, kPixelRgb555, kPixelRgb555A4},
    {"BlendKeyed 3<-10", Call::kBlendKeyed, kPixelRgb565, kPixelRgb565A4},
    {"BlendKeyed 4<-11", Call::kBlendKeyed, kPixelRgb555, kPixelRgb555A4},
};

int Draw(const Case& c, const Picture& dst, const Picture& src, uint32_t opacity, uint32_t key, const BlitArgs& g)
{
    const PixelView d = dst.View(), s = src.View();
    switch (c.call) {
    case Call::kAlpha: return BlendBlitters::BltAlpha(d, c.dst, s, c.src, g);
    case Call::kAlphaScaled: return BlendBlitters::BltAlphaScaled(d, c.dst, s, c.src, opacity, g);
    case Call::kBlend: return BlendBlitters::Blend(d, c.dst, s, c.src, opacity, g);
    case Call::kBlendKeyed: return BlendBlitters::BlendKeyed(d, c.dst, s, c.src, key, opacity, g);
    }
    return -1;
}

// The rule written out: L = a, or a x opacity / 255 truncated; each field becomes
// s x L / 15 + d x (15 - L) / 15, both terms truncated, bit 15 of RGB555 cleared; a key
// equal to the cell's colour leaves the destination as it was.
uint32_t Expected(const Case& c, uint32_t key, uint32_t opacity, uint32_t cell, uint32_t d)
{
    if (c.call == Call::kBlendKeyed && (cell & 0xFFFF) == (key & 0xFFFF))
        return d;
    const uint32_t a = cell >> 16 & 15;
    const uint32_t level = c.call == Call::kAlpha ? a : a * (opacity & 0xFF) / 255;
    const bool is565 = c.dst == kPixelRgb565;
    const int redShift = is565 ? 11 : 10;
    const uint32_t greenMask = is565 ? 63 : 31;
    const auto mix = [level](uint32_t x, uint32_t y) { return x * level / 15 + y * (15 - level) / 15; };
    return mix(cell >> redShift & 31, d >> redShift & 31) << redShift |
           mix(cell >> 5 & greenMask, d >> 5 & greenMask) << 5 | mix(cell & 31, d & 31);
}

class CellRowsTest : public ::testing::Test {
protected:
    void SetUp() override { BlendTables::EnsureBlendTables(); }
    void TearDown() override { BlitPath::Limit(BlitPath::RowForm::kAvx2); }
    std::mt19937 rng{1010};
};

// A 64 x 64 pair: the cells' fields follow x and their alpha follows x and y together (every
// alpha meets every field pair), the destination's fields follow y; bit 15 of RGB555 and the
// cells' unused top bits are set here and there.
std::pair<Picture, Picture> EveryFieldPair(const Case& c)
{
    const bool is565 = c.dst == kPixelRgb565;
    const auto colour = [is565](uint32_t v, uint32_t top) {
        const uint32_t r = v & 31, b = (v * 7 + 3) & 31;
        return is565 ? r << 11 | (63 - v) << 5 | b : top << 15 | r << 10 | ((63 - v) & 31) << 5 | b;
    };
    Picture dst(c.dst, 64, 64, 6), src(c.src, 64, 64, 0);
    for (uint32_t y = 0; y < 64; ++y)
        for (uint32_t x = 0; x < 64; ++x) {
            const uint32_t alpha = (x + y * 5) & 15;
            src.Put(int(x), int(y), colour(x, x >> 5) | alpha << 16 | (y & 1) << 24);
            dst.Put(int(x), int(y), colour(y, y >> 4 & 1));
        }
    return {std::move(dst), std::move(src)};
}

TEST_F(CellRowsTest, EveryFieldPairAtEveryAlphaAndOpacity)
{
    for (const Case& c : kCases) {
        const auto pair = EveryFieldPair(c);
        const Picture &dst = pair.first, &src = pair.second;
        const uint32_t key = src.Get(5, 0); // column 5: one skipped pixel in a block of every row
        for (uint32_t opacity = 0; opacity < 258; ++opacity) {
            if (c.call == Call::kAlpha && opacity != 255)
                continue;
            const uint32_t o = opacity == 256 ? 0x100 : opacity == 257 ? 0x1FF : opacity;
            const std::string what = std::string(c.name) + " at " + std::to_string(o);
            ASSERT_TRUE(BothFormsAgree(
                dst, [&](Picture& d) { return Draw(c, d, src, o, key, {}); }, what));
            Picture out = dst;
            ASSERT_EQ(Draw(c, out, src, o, key, {}), 0) << what;
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x)
                    ASSERT_EQ(out.Get(x, y), Expected(c, key, o, src.Get(x, y), dst.Get(x, y)))
                        << what << ": pixel " << x << "," << y << " from " << std::hex << src.Get(x, y) << " onto "
                        << dst.Get(x, y);
        }
    }
}

// Sprite-sized and odd widths at even and odd x, the cells' alphas taken from a table along
// each row and shifted from row to row (every alpha meets every place in a block and in the
// last few pixels of a row), drawn in each form of the rows and checked against the rule;
// every byte outside the drawn pixels, the rows' padding included, keeps its value.
TEST_F(CellRowsTest, AlphaTableAtOddWidthsInEveryForm)
{
    using BlitPath::RowForm;
    constexpr uint32_t kAlphas[] = {0, 1, 7, 8, 15};
    for (const Case& c : {kCases[0], kCases[1]}) // BltAlpha onto 565 and onto 555
        for (const int width : {1, 2, 3, 4, 5, 7, 9, 12, 13, 17, 23, 31, 33})
            for (const int x : {0, 1}) {
                Picture src(c.src, width, 5, 4);
                for (int j = 0; j < src.height; ++j)
                    for (int i = 0; i < width; ++i)
                        src.Put(i, j, (rng() & 0xFF00FFFF) | kAlphas[size_t(i + j) % std::size(kAlphas)] << 16);
                const Picture before = RandomPicture(c.dst, width + 2, src.height + 2, rng);
                Picture expected = before;
                for (int j = 0; j < src.height; ++j)
                    for (int i = 0; i < width; ++i)
                        expected.Put(x + i, 1 + j, Expected(c, 0, 255, src.Get(i, j), before.Get(x + i, 1 + j)));
                for (const RowForm form : {RowForm::kOnePixel, RowForm::kSse2, RowForm::kAvx2}) {
                    const std::string what = std::string(c.name) + " width " + std::to_string(width) + " at x " +
                                             std::to_string(x) + " form " + std::to_string(int(form));
                    Picture out = before;
                    BlitPath::Limit(form);
                    ASSERT_EQ(Draw(c, out, src, 255, 0, {x, 1, nullptr, nullptr, nullptr}), 0) << what;
                    for (int j = 0; j < out.height; ++j)
                        for (int i = 0; i < out.width; ++i)
                            ASSERT_EQ(out.Get(i, j), expected.Get(i, j))
                                << what << ": pixel " << i << "," << j << " was " << std::hex << before.Get(i, j);
                    ASSERT_TRUE(out.SameBytes(expected)) << what << ": padding changed";
                }
            }
}

// Random pictures of every width up to 50 (whole blocks of eight, one of four and a last
// part of every length), odd x, clipping, stretch, padded pitch, keys and opacities.
TEST_F(CellRowsTest, RandomGeometry)
{
    for (int round = 0; round < 3000; ++round) {
        const Case& c = kCases[size_t(round) % std::size(kCases)];
        const Picture src = RandomPicture(c.src, 1 + int(rng() % 50), 1 + int(rng() % 6), rng);
        const Picture dst = RandomPicture(c.dst, 1 + int(rng() % 54), 1 + int(rng() % 6), rng);
        const Geometry g = RandomGeometry(dst, src, rng);
        const uint32_t opacity = rng() % 0x200;
        const uint32_t key = src.Get(int(rng() % uint32_t(src.width)), 0) | (rng() % 4 == 0 ? 0xABCD0000 : 0);
        const std::string what = std::string(c.name) + " " + Describe(c.src, c.dst, c.call == Call::kBlendKeyed, g) +
                                 " at " + std::to_string(opacity);
        if (!BothFormsAgree(
                dst, [&](Picture& d) { return Draw(c, d, src, opacity, key, g.Args()); }, what))
            return;
    }
}

} // namespace
