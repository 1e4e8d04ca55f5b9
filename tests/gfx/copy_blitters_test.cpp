// The copy and keyed copy over every pair of formats against a slow reference of the
// conversion rules and of the nearest-neighbour sampling, with guard bytes checked.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>

#include "blit_geometry.h"
#include "blit_test_pictures.h"
#include "gfx/blit/blit_path.h"
#include "gfx/blit/copy_blitters.h"
#include "gfx/blit_clip.h"

namespace {

using namespace BlitTest;

// Destinations each source row supports.
const std::map<int, std::set<int>> kCopyPairs = {
    {kPixelRgb565, {kPixelRgb565, kPixelRgb555, kPixelRgb24, kPixelBgr24, kPixelXrgb32, kPixelXbgr32, kPixelRgb565A4}},
    {kPixelRgb555,
     {kPixelPal8, kPixelRgb565, kPixelRgb555, kPixelRgb24, kPixelBgr24, kPixelXrgb32, kPixelXbgr32, kPixelRgb555A4}},
    {kPixelRgb24, {kPixelRgb565, kPixelRgb555, kPixelRgb24, kPixelBgr24, kPixelXrgb32, kPixelXbgr32, kPixelArgb32}},
    {kPixelBgr24,
     {kPixelRgb565, kPixelRgb555, kPixelRgb24, kPixelBgr24, kPixelXrgb32, kPixelXbgr32, kPixelArgb32, kPixelAbgr32}},
    {kPixelXrgb32, {kPixelRgb565, kPixelRgb555, kPixelRgb24, kPixelBgr24, kPixelXrgb32, kPixelXbgr32, kPixelArgb32}},
    {kPixelXbgr32,
     {kPixelRgb565, kPixelRgb555, kPixelRgb24, kPixelBgr24, kPixelXrgb32, kPixelXbgr32, kPixelArgb32, kPixelAbgr32}},
    {kPixelRgb565A4,
     {kPixelRgb565, kPixelRgb555, kPixelRgb24, kPixelBgr24, kPixelXrgb32, kPixelXbgr32, kPixelRgb565A4, kPixelRgb555A4,
      kPixelArgb32, kPixelAbgr32}},
    {kPixelRgb555A4,
     {kPixelRgb565, kPixelRgb555, kPixelRgb24, kPixelBgr24, kPixelXrgb32, kPixelXbgr32, kPixelRgb565A4, kPixelRgb555A4,
      kPixelArgb32, kPixelAbgr32}},
    {kPixelArgb32,
     {kPixelRgb565, kPixelRgb555, kPixelRgb24, kPixelBgr24, kPixelXrgb32, kPixelXbgr32, kPixelRgb565A4, kPixelRgb555A4,
      kPixelArgb32, kPixelAbgr32}},
    {kPixelAbgr32,
     {kPixelRgb565, kPixelRgb555, kPixelRgb24, kPixelBgr24, kPixelXrgb32, kPixelXbgr32, kPixelRgb565A4, kPixelRgb555A4,
      kPixelArgb32, kPixelAbgr32}},
};

const std::set<std::pair<int, int>> kKeyedPairs = {
    {kPixelRgb565, kPixelRgb565},     {kPixelRgb555, kPixelRgb555},     {kPixelRgb24, kPixelRgb24},
    {kPixelBgr24, kPixelBgr24},       {kPixelXrgb32, kPixelXrgb32},     {kPixelXbgr32, kPixelXbgr32},
    {kPixelRgb565A4, kPixelRgb565A4}, {kPixelRgb555A4, kPixelRgb555A4}, {kPixelArgb32, kPixelArgb32},
    {kPixelAbgr32, kPixelAbgr32},     {kPixelRgb565A4, kPixelRgb565},   {kPixelRgb555A4, kPixelRgb555},
    {kPixelArgb32, kPixelRgb24},      {kPixelAbgr32, kPixelBgr24},      {kPixelArgb32, kPixelXrgb32},
    {kPixelAbgr32, kPixelXbgr32},     {kPixelRgb565, kPixelRgb565A4},   {kPixelRgb555, kPixelRgb555A4},
    {kPixelRgb24, kPixelArgb32},      {kPixelBgr24, kPixelArgb32},      {kPixelXrgb32, kPixelArgb32},
    {kPixelXbgr32, kPixelArgb32},     {kPixelRgb24, kPixelAbgr32},      {kPixelBgr24, kPixelAbgr32},
    {kPixelXrgb32, kPixelAbgr32},     {kPixelXbgr32, kPixelAbgr32},
};

int ExpectedCopyResult(int sf, int df)
{
    const auto row = kCopyPairs.find(sf);
    if (row == kCopyPairs.end())
        return kCopyNothingToDo;
    return row->second.count(df) ? kCopyDone : kCopyUnsupported;
}

int ExpectedKeyedResult(int sf, int df)
{
    if (kKeyedPairs.count({sf, df}))
        return kCopyDone;
    return sf == df ? kCopyNothingToDo : kCopyUnsupported;
}

// The bits of a source pixel compared with the key, by source format.
uint32_t KeyBits(int sf, uint32_t p)
{
    switch (sf) {
    case kPixelRgb565:
    case kPixelRgb555:
    case kPixelRgb565A4:
    case kPixelRgb555A4: return p & 0xFFFF;
    case kPixelRgb24:
    case kPixelBgr24:
    case kPixelArgb32:
    case kPixelAbgr32: return p & 0xFFFFFF;
    default: return p;
    }
}

void ExpectResultMatches(int result, const std::optional<Picture>& expected, const Picture& dst, const Picture& before,
                         const std::string& what)
{
    if (!expected) {
        EXPECT_EQ(result, kCopyNothingVisible) << what;
        EXPECT_TRUE(dst.SameBytes(before)) << what;
        return;
    }
    EXPECT_EQ(result, kCopyDone) << what;
    for (int y = 0; y < dst.height; ++y)
        for (int x = 0; x < dst.width; ++x)
            if (dst.Get(x, y) != expected->Get(x, y)) {
                ADD_FAILURE() << what << ": pixel " << x << "," << y << " is " << std::hex << dst.Get(x, y)
                              << ", expected " << expected->Get(x, y);
                return;
            }
    EXPECT_TRUE(dst.SameBytes(*expected)) << what << ": guard bytes changed";
}

// One call of the copy or of the keyed copy.
struct Call {
    bool keyed;
    int sf, df;
    uint32_t key;
};

int ExpectedResult(const Call& c) { return c.keyed ? ExpectedKeyedResult(c.sf, c.df) : ExpectedCopyResult(c.sf, c.df); }

int Dispatch(const Call& c, Picture& dst, const Picture& src, const BlitArgs& args)
{
    return c.keyed ? CopyBlitters::BltKeyed(dst.View(), c.df, src.View(), c.sf, c.key, args)
                   : CopyBlitters::Blt(dst.View(), c.df, src.View(), c.sf, args);
}

int DispatchClipped(const Call& c, Picture& dst, const Picture& src, const BlitSetup& setup)
{
    return c.keyed ? CopyBlitters::BltKeyedClipped(dst.View(), c.df, src.View(), c.sf, c.key, setup)
                   : CopyBlitters::BltClipped(dst.View(), c.df, src.View(), c.sf, setup);
}

std::optional<Picture> ReferenceOf(const Call& c, const Picture& before, const Picture& src, const Geometry& g)
{
    return Reference(before, src, g, [&](uint32_t s, uint32_t old) {
        if (c.keyed && KeyBits(c.sf, s) == c.key)
            return old;
        return Convert(c.sf, s, c.df, old);
    });
}

class CopyBlittersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A palette with a few distinct colours, so the palettised destination is not all 0.
        BlendTables::PaletteEntry palette[6] = {{0, 0, 0},   {255, 0, 0},   {0, 255, 0},
                                                {0, 0, 255}, {255, 255, 0}, {200, 200, 200}};
        BlendTables::BuildPaletteIndexTable(palette, 6);
    }
    std::mt19937 rng{1234};
};

// Every source and destination code 0 to 13, copy and keyed copy: the result, an untouched
// destination without a member, and the converted pixels with one.
TEST_F(CopyBlittersTest, PairMatrix)
{
    for (const bool keyed : {false, true})
        for (int sf = 0; sf <= kPixelAbgr32; ++sf)
            for (int df = 0; df <= kPixelAbgr32; ++df) {
                const Picture src = RandomPicture(sf, 9, 3, rng);
                Picture dst = RandomPicture(df, 11, 4, rng);
                const Picture before = dst;
                const Call call{keyed, sf, df, KeyBits(sf, src.Get(0, 0)) & 0xFFFFFF};
                const Geometry g{1, 1, {}, {}, {}};
                const int result = Dispatch(call, dst, src, g.Args());
                const int expected = ExpectedResult(call);
                const std::string what = Describe(sf, df, keyed, g);
                if (expected != kCopyDone) {
                    EXPECT_EQ(result, expected) << what;
                    EXPECT_TRUE(dst.SameBytes(before)) << what;
                    continue;
                }
                ExpectResultMatches(result, ReferenceOf(call, before, src, g), dst, before, what);
            }
}

TEST_F(CopyBlittersTest, DispatchResultsOfTheSurface)
{
    EXPECT_EQ(CopyBlitters::DispatchResult(kCopyDone), 0);
    EXPECT_EQ(CopyBlitters::DispatchResult(kCopyNothingVisible), 0);
    EXPECT_EQ(CopyBlitters::DispatchResult(kCopyNothingToDo), 0);
    EXPECT_EQ(CopyBlitters::DispatchResult(kCopyUnsupported), 2);
}

// An unsupported pair is reported even when nothing would be visible.
TEST_F(CopyBlittersTest, PairIsChosenBeforeClipping)
{
    const Picture src = RandomPicture(kPixelXrgb32, 4, 4, rng);
    Picture dst = RandomPicture(kPixelAbgr32, 4, 4, rng);
    const BlitArgs offScreen{100, 100, nullptr, nullptr, nullptr};
    EXPECT_EQ(CopyBlitters::Blt(dst.View(), kPixelAbgr32, src.View(), kPixelXrgb32, offScreen), kCopyUnsupported);
    EXPECT_EQ(CopyBlitters::BltKeyed(dst.View(), kPixelRgb565, src.View(), kPixelXrgb32, 0, offScreen),
              kCopyUnsupported);
    EXPECT_EQ(CopyBlitters::Blt(dst.View(), kPixelXrgb32, src.View(), kPixelXrgb32, offScreen), kCopyNothingVisible);
}

// Random pictures, formats and geometry against the reference, through both the raster
// call's arguments and already-clipped rectangles.
TEST_F(CopyBlittersTest, PropertyCopyAndKeyedCopy)
{
    for (int round = 0; round < 6000; ++round) {
        Call call{round % 2 == 1, 2 + static_cast<int>(rng() % 12), 2 + static_cast<int>(rng() % 12), 0};
        if (ExpectedResult(call) != kCopyDone)
            continue;
        const Picture src = RandomPicture(call.sf, 1 + rng() % 12, 1 + rng() % 9, rng);
        Picture dst = RandomPicture(call.df, 1 + rng() % 18, 1 + rng() % 12, rng);
        const Picture before = dst, srcBefore = src;
        const Geometry g = RandomGeometry(dst, src, rng);
        call.key = KeyBits(call.sf, src.Get(rng() % src.width, rng() % src.height)) & 0xFFFFFF;
        const auto ref = ReferenceOf(call, before, src, g);
        const std::string what = Describe(call.sf, call.df, call.keyed, g);
        const BlitArgs args = g.Args();
        const bool inside = !g.srcRect || (g.srcRect->left >= 0 && g.srcRect->top >= 0 &&
                                           g.srcRect->right <= src.width && g.srcRect->bottom <= src.height);
        int result;
        if (inside && round % 4 >= 2) {
            BlitSetup setup;
            if (ClipBlitRects(dst.View(), src.View(), g.x, g.y, setup, args.srcRect, args.dstSize, args.clip) != 0) {
                EXPECT_FALSE(ref) << what;
                continue;
            }
            result = DispatchClipped(call, dst, src, setup);
        } else {
            result = Dispatch(call, dst, src, args);
        }
        ExpectResultMatches(result, ref, dst, before, what);
        ASSERT_TRUE(src.SameBytes(srcBefore)) << what;
        if (HasFailure())
            return;
    }
}

// Stretch samples as the walk gives them: 2 to 4 reads 0, 0, 1, 1; 6 to 4 reads 0, 1, 3, 4.
// The converting copies with rows of several pixels give the one-pixel bytes in every row
// form, at every width around the block size and every alignment of both pictures.
TEST_F(CopyBlittersTest, RowFormsGiveTheOnePixelBytes)
{
    const int pairs[][2] = {{kPixelRgb565, kPixelXrgb32}, {kPixelRgb565, kPixelXbgr32}, {kPixelRgb555, kPixelXrgb32},
                            {kPixelRgb555, kPixelXbgr32}, {kPixelRgb565, kPixelRgb24},  {kPixelXrgb32, kPixelRgb565}};
    const BlitPath::RowForm forms[] = {BlitPath::RowForm::kSse2, BlitPath::RowForm::kAvx2};
    for (const auto& [sf, df] : pairs) {
        for (int width = 1; width <= 27; ++width) {
            const int x = width % 4, left = width % 3;
            const Picture src = RandomPicture(sf, width + left, 3, rng);
            const Picture before = RandomPicture(df, width + 5, 3, rng);
            const Rect part{left, 0, width + left, 3};
            const BlitArgs args{x, 0, &part, nullptr, nullptr};
            Picture onePixel = before;
            BlitPath::Limit(BlitPath::RowForm::kOnePixel);
            ASSERT_EQ(CopyBlitters::Blt(onePixel.View(), df, src.View(), sf, args), kCopyDone);
            for (const BlitPath::RowForm form : forms) {
                Picture dst = before;
                BlitPath::Limit(form);
                ASSERT_EQ(CopyBlitters::Blt(dst.View(), df, src.View(), sf, args), kCopyDone);
                EXPECT_TRUE(dst.SameBytes(onePixel))
                    << sf << " to " << df << ", width " << width << ", form " << static_cast<int>(form);
            }
            BlitPath::Limit(BlitPath::RowForm::kAvx2);
        }
    }
}

TEST_F(CopyBlittersTest, StretchSamplesColumns)
{
    struct Case {
        int srcWidth, dstWidth;
        std::vector<uint32_t> columns;
    };
    const Case cases[] = {{2, 4, {0, 0, 1, 1}}, {6, 4, {0, 1, 3, 4}}, {3, 2, {0, 1}}, {4, 3, {0, 1, 2}}};
    for (const Case& c : cases) {
        Picture src(kPixelXrgb32, c.srcWidth, 1, 0), dst(kPixelXrgb32, c.dstWidth, 1, 0);
        for (int x = 0; x < c.srcWidth; ++x)
            src.Put(x, 0, static_cast<uint32_t>(x));
        const Size size{c.dstWidth, 1};
        ASSERT_EQ(
            CopyBlitters::Blt(dst.View(), kPixelXrgb32, src.View(), kPixelXrgb32, {0, 0, nullptr, &size, nullptr}),
            kCopyDone);
        for (int x = 0; x < c.dstWidth; ++x)
            EXPECT_EQ(dst.Get(x, 0), c.columns[x]) << c.srcWidth;
    }
}

// The spot values of the rules, one pixel each.
TEST_F(CopyBlittersTest, SpotValues)
{
    struct Case {
        int sf;
        uint32_t s;
        int df;
        uint32_t old, expected;
        bool keyed = false;
    };
    const Case cases[] = {
        {3, 0xFFFF, 5, 0, 0xF8FCF8}, // RGB565 white widens to 248, 252, 248
        {3, 0xFFFF, 6, 0, 0xF8FCF8},
        {3, 0xFFFF, 7, 0xAA000000, 0x00F8FCF8}, // byte 3 of 7 written 0
        {3, 0xFFFF, 8, 0, 0x00F8FCF8},
        {4, 0xFFFF, 7, 0, 0x00F8F8F8},           // RGB555 white, bit 15 ignored
        {3, 0xFFFF, 4, 0, 0x7FFF},               // green loses its low bit, bit 15 clear
        {4, 0xFFFF, 3, 0, 0xFFDF},               // green gains a zero low bit
        {4, 0x8001, 4, 0, 0x8001},               // unchanged move keeps bit 15
        {4, 0x8001, 11, 0x5A000000, 0x5A0F8001}, // word unchanged, alpha 15, byte 3 kept
        {11, 0x0F8001, 11, 0x5A000000, 0x5A0F8001},
        {11, 0x0F8001, 4, 0, 0x0001},                 // bit 15 cleared
        {10, 0x0FFFFF, 12, 0, 0xF0F8FCF8},            // alpha 15 gives 240
        {12, 0xFF000000, 10, 0x5A000000, 0x5A0F0000}, // 255 gives 15, byte 3 kept
        {12, 0x80000000, 10, 0, 0x00080000},          // 128 gives 8
        {10, 0x00F7FFFF, 11, 0, 0x00077FFF},          // alpha byte & 15
        {10, 0x00F7FFFF, 10, 0x11000000, 0x11F7FFFF}, // alpha byte unchanged
        {7, 0xAB123456, 12, 0, 0xFF123456},           // no alpha: 255
        {12, 0xAB123456, 7, 0xFFFFFFFF, 0x00123456},
        {7, 0xAB123456, 7, 0, 0xAB123456},   // byte 3 kept
        {12, 0x80112233, 13, 0, 0x80332211}, // bytes 0 and 2 swapped, alpha kept
        {8, 0xAB112233, 12, 0, 0xFF332211},
        {6, 0x112233, 13, 0, 0xFF112233},
        {10, 0x00FF1234, 3, 0, 0x1234}, // the colour word as it is
        // Keyed: a key look-alike in 7 (byte 3 not 0) is copied, 12 skips whatever the alpha.
        {7, 0x01123456, 7, 0, 0x01123456, true},
        {7, 0x00123456, 7, 0x99, 0x99, true},
        {12, 0x77123456, 12, 0x99, 0x99, true},
        {10, 0x00093456, 10, 0x99, 0x99, true},
        {3, 0x3456, 10, 0x5A000000, 0x5A000000, true},
        {3, 0x3457, 10, 0x5A000000, 0x5A0F3457, true},
    };
    const uint32_t key = 0x123456; // in the source's format; compared by the source's rule
    for (const Case& c : cases) {
        Picture src(c.sf, 1, 1, 0), dst(c.df, 1, 1, 0);
        src.Put(0, 0, c.s);
        dst.Put(0, 0, c.old);
        const BlitArgs args{};
        const int result = c.keyed
                               ? CopyBlitters::BltKeyed(dst.View(), c.df, src.View(), c.sf, KeyBits(c.sf, key), args)
                               : CopyBlitters::Blt(dst.View(), c.df, src.View(), c.sf, args);
        EXPECT_EQ(result, kCopyDone) << c.sf << "->" << c.df;
        EXPECT_EQ(dst.Get(0, 0), c.expected) << std::hex << c.sf << "->" << c.df << " of " << c.s;
    }
}

// A source rectangle reaching out of the source reads the nearest pixel inside, never
// outside the picture; one case per entry point.
TEST_F(CopyBlittersTest, SourceRectangleOutsideTheSourceReadsInside)
{
    Picture src(kPixelXrgb32, 3, 1, 0);
    for (int x = 0; x < 3; ++x)
        src.Put(x, 0, 0x10 + x);
    const Rect outside{-2, 0, 4, 1};
    const Size stretched{12, 1};
    const BlitArgs oneToOne{0, 0, &outside, nullptr, nullptr};
    const BlitArgs stretch{0, 0, &outside, &stretched, nullptr};
    const std::vector<uint32_t> straight = {0x10, 0x10, 0x10, 0x11, 0x12, 0x12};
    const auto check = [&](const Picture& dst, const std::vector<uint32_t>& want) {
        for (size_t x = 0; x < want.size(); ++x)
            EXPECT_EQ(dst.Get(int(x), 0) & 0xFFFFFF, want[x]) << x;
    };
    {
        Picture dst(kPixelXrgb32, 6, 1, 0);
        EXPECT_EQ(CopyBlitters::Blt(dst.View(), kPixelXrgb32, src.View(), kPixelXrgb32, oneToOne), kCopyDone);
        check(dst, straight);
    }
    {
        Picture dst(kPixelXrgb32, 6, 1, 0);
        EXPECT_EQ(CopyBlitters::BltKeyed(dst.View(), kPixelXrgb32, src.View(), kPixelXrgb32, 0x11, oneToOne),
                  kCopyDone);
        check(dst, {0x10, 0x10, 0x10, 0, 0x12, 0x12}); // the key pixel is skipped
    }
    {
        Picture dst(kPixelArgb32, 12, 1, 0);
        EXPECT_EQ(CopyBlitters::BltFromImage32(dst.View(), kPixelArgb32, src.View(), true, stretch), kCopyDone);
        check(dst, {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x11, 0x11, 0x12, 0x12, 0x12, 0x12});
    }
    {
        Picture image(kPixelArgb32, 6, 1, 0);
        EXPECT_EQ(CopyBlitters::CopyToImage32(image.View(), src.View(), kPixelXrgb32, oneToOne), kCopyDone);
        check(image, straight);
    }
}

} // namespace
