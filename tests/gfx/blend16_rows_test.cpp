// The eight-pixel rows of the 16-bit same-format blends (RGB565 and RGB555, keyed and not)
// against the one-pixel rule: the same call run with each form of the rows must leave the
// same bytes, over every pair of field values at every opacity, keys, bit 15 of RGB555 and
// random geometry. The every-pair pictures are also checked against the rule's arithmetic,
// so that a fault shared by the table and the rows still shows.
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

struct Case {
    const char* name;
    bool keyed;
    int format;
};
const Case kCases[] = {
    {"Blend 3", false, kPixelRgb565},
    {"Blend 4", false, kPixelRgb555},
    {"BlendKeyed 3", true, kPixelRgb565},
    {"BlendKeyed 4", true, kPixelRgb555},
};

int Draw(const Case& c, const Picture& dst, const Picture& src, uint32_t opacity, uint32_t key, const BlitArgs& g)
{
    const PixelView d = dst.View(), s = src.View();
    return c.keyed ? BlendBlitters::BlendKeyed(d, c.format, s, c.format, key, opacity, g)
                   : BlendBlitters::Blend(d, c.format, s, c.format, opacity, g);
}

// The rule written out: at level L = (opacity & 255) >> 4 each field becomes
// s x L / 15 + d x (15 - L) / 15, both terms truncated, bit 15 of RGB555 cleared; a source
// equal to the destination (all 16 bits) or equal to the key leaves it as it was.
uint32_t Expected(int format, bool keyed, uint32_t key, uint32_t opacity, uint32_t s, uint32_t d)
{
    if (s == d || (keyed && s == (key & 0xFFFF)))
        return d;
    const uint32_t level = (opacity & 0xFF) >> 4;
    const int redShift = format == kPixelRgb565 ? 11 : 10;
    const uint32_t greenMask = format == kPixelRgb565 ? 63 : 31;
    const auto mix = [level](uint32_t a, uint32_t b) { return a * level / 15 + b * (15 - level) / 15; };
    return mix(s >> redShift & 31, d >> redShift & 31) << redShift | mix(s >> 5 & greenMask, d >> 5 & greenMask) << 5 |
           mix(s & 31, d & 31);
}

class Blend16RowsTest : public ::testing::Test {
protected:
    void SetUp() override { BlendTables::EnsureBlendTables(); }
    void TearDown() override { BlitPath::Limit(BlitPath::RowForm::kAvx2); }
    std::mt19937 rng{1616};
};

// A 64 x 64 pair holding every pair of values of every field: the source's fields follow x,
// the destination's follow y by the same map (each field in its own order, so a swapped field
// shows; the diagonal holds equal pixels). Bit 15 of RGB555 follows another bit in each
// picture, so the diagonal also has pixels that differ in bit 15 alone.
std::pair<Picture, Picture> EveryFieldPair(int format)
{
    const bool is565 = format == kPixelRgb565;
    const auto pixel = [is565](uint32_t v, uint32_t top) {
        const uint32_t r = v & 31, b = (v * 7 + 3) & 31;
        return is565 ? r << 11 | (63 - v) << 5 | b : top << 15 | r << 10 | ((63 - v) & 31) << 5 | b;
    };
    Picture dst(format, 64, 64, 6), src(format, 64, 64, 0);
    for (uint32_t y = 0; y < 64; ++y)
        for (uint32_t x = 0; x < 64; ++x) {
            src.Put(int(x), int(y), pixel(x, x >> 5));
            dst.Put(int(x), int(y), pixel(y, y >> 4 & 1));
        }
    return {std::move(dst), std::move(src)};
}

TEST_F(Blend16RowsTest, EveryFieldPairAtEveryOpacity)
{
    for (const Case& c : kCases) {
        const auto pair = EveryFieldPair(c.format);
        const Picture &dst = pair.first, &src = pair.second;
        const uint32_t key = src.Get(5, 0); // column 5: one skipped pixel in a block of every row
        for (uint32_t opacity = 0; opacity < 258; ++opacity) {
            const uint32_t o = opacity == 256 ? 0x100 : opacity == 257 ? 0x1FF : opacity;
            const std::string what = std::string(c.name) + " at " + std::to_string(o);
            ASSERT_TRUE(BothFormsAgree(
                dst, [&](Picture& d) { return Draw(c, d, src, o, key, {}); }, what));
            Picture out = dst;
            ASSERT_EQ(Draw(c, out, src, o, key, {}), 0) << what;
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x)
                    ASSERT_EQ(out.Get(x, y), Expected(c.format, c.keyed, key, o, src.Get(x, y), dst.Get(x, y)))
                        << what << ": pixel " << x << "," << y << " from " << std::hex << src.Get(x, y) << " onto "
                        << dst.Get(x, y);
        }
    }
}

// Random pictures of every width up to 50 (whole blocks of eight and a last part of every
// length), odd x, clipping, stretch, padded pitch, keys and opacities.
TEST_F(Blend16RowsTest, RandomGeometry)
{
    for (int round = 0; round < 4000; ++round) {
        const Case& c = kCases[size_t(round) % std::size(kCases)];
        const Picture src = RandomPicture(c.format, 1 + int(rng() % 50), 1 + int(rng() % 6), rng);
        Picture dst = RandomPicture(c.format, 1 + int(rng() % 54), 1 + int(rng() % 6), rng);
        // Some destination pixels already hold the source's colours, some only in 15 bits.
        for (int y = 0; y < std::min(dst.height, src.height); ++y)
            for (int x = 0; x < std::min(dst.width, src.width); ++x)
                if (rng() % 4 == 0)
                    dst.Put(x, y, src.Get(x, y) ^ (rng() % 2 ? 0x8000 : 0));
        const Geometry g = RandomGeometry(dst, src, rng);
        const uint32_t opacity = rng() % 0x200;
        const uint32_t key = src.Get(int(rng() % uint32_t(src.width)), 0) | (rng() % 4 == 0 ? 0xABCD0000 : 0);
        const std::string what =
            std::string(c.name) + " " + Describe(c.format, c.format, c.keyed, g) + " at " + std::to_string(opacity);
        if (!BothFormsAgree(
                dst, [&](Picture& d) { return Draw(c, d, src, opacity, key, g.Args()); }, what))
            return;
    }
}

// A picture drawn onto itself a pixel away: the rows read a block before writing it, so
// they must give way to the one-pixel rule where source and destination overlap.
TEST_F(Blend16RowsTest, OverlappingPictures)
{
    for (const Case& c : kCases)
        for (const int shift : {-1, 1}) {
            const Picture whole = RandomPicture(c.format, 40, 3, rng);
            const auto draw = [&](Picture& p) {
                PixelView view = p.View(), src = p.View();
                view.bounds.right = src.bounds.right = 39;
                (shift > 0 ? view : src).bits += 2;
                const uint32_t key = whole.Get(7, 0);
                return c.keyed ? BlendBlitters::BlendKeyed(view, c.format, src, c.format, key, 100, {})
                               : BlendBlitters::Blend(view, c.format, src, c.format, 100, {});
            };
            EXPECT_TRUE(BothFormsAgree(whole, draw, std::string(c.name) + " shift " + std::to_string(shift)));
        }
}

} // namespace
