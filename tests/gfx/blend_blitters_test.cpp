// The blends, two-weight mixes, per-pixel alpha, pattern, mask and colour-keeping copies
// over every pair of formats against slow references written from the weighting rules with
// real multiplications and divisions (never the tables), with guard bytes checked.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>

#include "blit_geometry.h"
#include "blit_test_pictures.h"
#include "gfx/blend_tables.h"
#include "gfx/blit/blend_blitters.h"
#include "gfx/blit/blend_pixel.h"
#include "gfx/blit/blit_path.h"
#include "gfx/blit/mask_blitters.h"

namespace {

using namespace BlitTest;

// --- the reference arithmetic -------------------------------------------------------------

uint32_t T(uint32_t j, uint32_t k) { return j * k / 255; }
// d moved toward s by k / 255, truncated toward d.
uint32_t Toward(uint32_t k, uint32_t d, uint32_t s)
{
    return static_cast<uint32_t>(int(d) + (int(s) - int(d)) * int(k) / 255);
}

bool Is565(int f) { return f == kPixelRgb565 || f == kPixelRgb565A4; }
bool Is16(int f) { return f == kPixelRgb565 || f == kPixelRgb555 || f == kPixelRgb565A4 || f == kPixelRgb555A4; }
bool IsCell(int f) { return f == kPixelRgb565A4 || f == kPixelRgb555A4; }
bool Has8BitAlpha(int f) { return f == kPixelArgb32 || f == kPixelAbgr32; }

// Every field of a 16-bit colour word times level / 15, truncated; bit 15 of RGB555 dropped.
uint32_t Scale16(int f, uint32_t p, uint32_t level)
{
    const auto field = [&](int shift, int bits) { return ((p >> shift & ((1u << bits) - 1)) * level / 15) << shift; };
    return Is565(f) ? field(11, 5) | field(5, 6) | field(0, 5) : field(10, 5) | field(5, 5) | field(0, 5);
}

// Field by field a + b, saturated at each field's maximum when asked.
uint32_t Add16(int f, uint32_t a, uint32_t b, bool saturate)
{
    if (!saturate)
        return (a + b) & 0xFFFF;
    const uint32_t masks565[] = {0xF800, 0x07E0, 0x001F}, masks555[] = {0x7C00, 0x03E0, 0x001F};
    uint32_t out = 0;
    for (uint32_t m : Is565(f) ? masks565 : masks555)
        out |= std::min((a & m) + (b & m), m);
    return out;
}

// 8-bit channels of a 16-bit colour word, and back (truncating).
std::array<uint32_t, 3> Widen16(int f, uint32_t p)
{
    const Color c = Unpack(Is565(f) ? 3 : 4, p & 0xFFFF);
    return {c.r, c.g, c.b};
}
uint32_t Pack16(int f, const std::array<uint32_t, 3>& c)
{
    return Is565(f) ? (c[0] & 0xF8) << 8 | (c[1] & 0xFC) << 3 | c[2] >> 3
                    : (c[0] & 0xF8) << 7 | (c[1] & 0xF8) << 2 | c[2] >> 3;
}

uint32_t Byte(uint32_t p, int i) { return p >> (8 * i) & 0xFF; }
uint32_t WithByte(uint32_t p, int i, uint32_t v) { return (p & ~(0xFFu << (8 * i))) | (v & 0xFF) << (8 * i); }
// The fourth byte a blend writes: 0 in 7 and 8, 255 in 12 and 13, none in 24-bit formats.
uint32_t FourthByte(int df, uint32_t p)
{
    if (df == kPixelXrgb32 || df == kPixelXbgr32)
        return p & 0xFFFFFF;
    if (df == kPixelArgb32 || df == kPixelAbgr32)
        return p | 0xFF000000;
    return p;
}
uint32_t CellAlpha(uint32_t p) { return p >> 16 & 15; }

// Constant opacity o (0..255) of one source pixel onto `old`.
uint32_t BlendRef(int sf, int df, uint32_t s, uint32_t old, uint32_t o)
{
    if (sf == df && (df == kPixelRgb565 || df == kPixelRgb555)) {
        if ((s & 0xFFFF) == (old & 0xFFFF))
            return old;
        const uint32_t l = o >> 4;
        return Scale16(df, old, 15 - l) + Scale16(df, s, l);
    }
    if (Is16(df) && !IsCell(df)) { // a cell onto its 16-bit partner
        const uint32_t l = T(o, 16 * CellAlpha(s)) >> 4;
        return Scale16(df, old, 15 - l) + Scale16(df, s, l);
    }
    if (IsCell(df)) {
        const uint32_t k = T(16 * CellAlpha(s), o);
        const auto a = Widen16(df, s), b = Widen16(df, old);
        std::array<uint32_t, 3> m{};
        for (int i = 0; i < 3; ++i)
            m[i] = T(a[i], k) + b[i] * (255 - k) / 255;
        return (old & 0xFFFF0000) | Pack16(df, m);
    }
    const uint32_t k = Has8BitAlpha(sf) ? T(Byte(s, 3), o) : o;
    uint32_t out = old;
    for (int i = 0; i < 3; ++i)
        out = WithByte(out, i, Toward(k, Byte(old, i), Byte(s, i)));
    return FourthByte(df, out);
}

// dst = src x w1 + dst x w2, each side's weight scaled by its own alpha.
uint32_t MixRef(int sf, int df, uint32_t s, uint32_t old, uint32_t w1, uint32_t w2)
{
    const bool sat = w1 + w2 > 255;
    if (Is16(df) && !IsCell(df)) {
        const uint32_t l1 = IsCell(sf) ? T(w1, 16 * CellAlpha(s)) >> 4 : w1 >> 4;
        const uint32_t l2 = IsCell(sf) ? T(w2, 240) >> 4 : w2 >> 4;
        return Add16(df, Scale16(df, s, l1), Scale16(df, old, l2), sat);
    }
    const auto add = [sat](uint32_t a, uint32_t b) { return sat ? std::min(a + b, 255u) : (a + b) & 0xFF; };
    if (IsCell(df)) {
        const uint32_t k1 = T(16 * CellAlpha(s), w1), k2 = T(16 * CellAlpha(old), w2);
        const auto a = Widen16(df, s), b = Widen16(df, old);
        std::array<uint32_t, 3> m{};
        for (int i = 0; i < 3; ++i)
            m[i] = add(T(a[i], k1), T(b[i], k2));
        return (old & 0xFFFF0000) | Pack16(df, m);
    }
    const uint32_t k1 = Has8BitAlpha(sf) ? T(Byte(s, 3), w1) : w1;
    const uint32_t k2 = Has8BitAlpha(df) ? T(Byte(old, 3), w2) : w2;
    uint32_t out = old;
    for (int i = 0; i < 3; ++i)
        out = WithByte(out, i, add(T(Byte(s, i), k1), T(Byte(old, i), k2)));
    return FourthByte(df, out);
}

// Per-pixel alpha, including the composites.
uint32_t AlphaRef(int sf, int df, uint32_t s, uint32_t old)
{
    if (Is16(df) && !IsCell(df)) {
        const uint32_t a = CellAlpha(s);
        return Scale16(df, old, 15 - a) + Scale16(df, s, a);
    }
    if (IsCell(df)) {
        const uint32_t s16 = (s >> 12) & 0xF0, d16 = (old >> 12) & 0xF0;
        const uint32_t dw = T(d16, 240 - s16), t = s16 + dw;
        uint32_t colour = old & 0xFFFF;
        if (t)
            colour = Scale16(df, s, 15 * s16 / t) + Scale16(df, old, 15 * dw / t);
        return (old & 0xFF000000) | (t >> 4) << 16 | colour;
    }
    const uint32_t a = Byte(s, 3);
    uint32_t out = old;
    if (Has8BitAlpha(df)) {
        const uint32_t dw = T(Byte(old, 3), 255 - a), t = a + dw;
        if (t == 0)
            return old;
        const uint32_t ws = 255 * a / t, wd = 255 * dw / t;
        for (int i = 0; i < 3; ++i)
            out = WithByte(out, i, T(Byte(s, i), ws) + T(Byte(old, i), wd));
        return out | 0xFF000000;
    }
    for (int i = 0; i < 3; ++i)
        out = WithByte(out, i, Toward(a, Byte(old, i), Byte(s, i)));
    return FourthByte(df, out);
}

uint32_t KeyBits(int sf, uint32_t p)
{
    if (Is16(sf))
        return p & 0xFFFF;
    if (sf == kPixelXrgb32 || sf == kPixelXbgr32)
        return p;
    return p & 0xFFFFFF;
}

// --- the operations and their pair tables -------------------------------------------------

enum Op { kBlend, kBlendKeyed, kAlphaScaled, kMix, kMixKeyed, kAlpha, kPattern, kMask, kKeepAlpha };
const char* const kOpNames[] = {"Blend",           "BlendKeyed",    "BltAlphaScaled",    "Mix", "MixKeyed", "BltAlpha",
                                "BltPatternAlpha", "AlphaFromMask", "CopyColorKeepAlpha"};

const std::set<std::pair<int, int>> kMixedPairs = {{kPixelRgb565, kPixelRgb565A4}, {kPixelRgb555, kPixelRgb555A4},
                                                   {kPixelRgb24, kPixelArgb32},    {kPixelBgr24, kPixelAbgr32},
                                                   {kPixelXrgb32, kPixelArgb32},   {kPixelXbgr32, kPixelAbgr32}};
const std::set<int> kSameFormatBlends = {kPixelRgb565, kPixelRgb555,   kPixelRgb24,    kPixelBgr24,  kPixelXrgb32,
                                         kPixelXbgr32, kPixelRgb565A4, kPixelRgb555A4, kPixelArgb32, kPixelAbgr32};
const std::set<std::pair<int, int>> kMaskPairs = {{kPixelRgb565A4, kPixelRgb565}, {kPixelRgb565A4, kPixelRgb565A4},
                                                  {kPixelRgb555A4, kPixelRgb555}, {kPixelRgb555A4, kPixelRgb555A4},
                                                  {kPixelArgb32, kPixelRgb24},    {kPixelArgb32, kPixelXrgb32},
                                                  {kPixelArgb32, kPixelArgb32},   {kPixelAbgr32, kPixelBgr24},
                                                  {kPixelAbgr32, kPixelXbgr32},   {kPixelAbgr32, kPixelAbgr32}};

bool Supported(Op op, int df, int sf)
{
    switch (op) {
    case kBlend:
    case kBlendKeyed:
    case kMix:
    case kMixKeyed: return (df == sf && kSameFormatBlends.count(df)) || kMixedPairs.count({df, sf});
    case kAlphaScaled: return kMixedPairs.count({df, sf}) > 0;
    case kAlpha: return kMixedPairs.count({df, sf}) || (df == sf && df >= kPixelRgb565A4 && df <= kPixelAbgr32);
    case kPattern: return kMixedPairs.count({df, sf}) || (df == sf && df >= kPixelRgb565 && df <= kPixelXbgr32);
    case kMask: return kMaskPairs.count({df, sf}) > 0;
    case kKeepAlpha: return df == sf && df >= kPixelRgb565A4 && df <= kPixelAbgr32;
    }
    return false;
}

// The result without a member.
int AbsentResult(Op op, int df, int sf)
{
    switch (op) {
    case kAlphaScaled:
    case kAlpha: return 2;
    case kPattern: return df == sf ? 0 : 1;
    case kMask: return 0;
    case kKeepAlpha: return df != sf ? 2 : 3;
    default: return df == sf ? 0 : 2;
    }
}

struct Args {
    uint32_t key = 0, w1 = 0, w2 = 0;
    std::array<uint8_t, 256> pattern{};
    int32_t lo = 0, hi = 255, aLo = 0, aHi = 255;
};

int RunOp(Op op, Picture& dst, const Picture& src, const Args& a, const BlitArgs& g)
{
    const PixelView d = dst.View(), s = src.View();
    const int df = dst.format, sf = src.format;
    switch (op) {
    case kBlend: return BlendBlitters::Blend(d, df, s, sf, a.w1, g);
    case kBlendKeyed: return BlendBlitters::BlendKeyed(d, df, s, sf, a.key, a.w1, g);
    case kAlphaScaled: return BlendBlitters::BltAlphaScaled(d, df, s, sf, a.w1, g);
    case kMix: return BlendBlitters::Mix(d, df, s, sf, a.w1, a.w2, g);
    case kMixKeyed: return BlendBlitters::MixKeyed(d, df, s, sf, a.key, a.w1, a.w2, g);
    case kAlpha: return BlendBlitters::BltAlpha(d, df, s, sf, g);
    case kPattern: return BlendBlitters::BltPatternAlpha(d, df, s, sf, a.pattern.data(), g);
    case kMask: {
        AlphaRamp ramp{};
        BuildAlphaRamp(ramp, a.lo, a.hi, a.aLo, a.aHi);
        return MaskBlitters::AlphaFromMask(d, df, s, sf, ramp, g);
    }
    case kKeepAlpha: return MaskBlitters::CopyColorKeepAlpha(d, df, s, sf, g);
    }
    return -1;
}

// The ramp from its description, entry by entry.
uint32_t RampRef(const Args& a, int v)
{
    if (a.hi < 0 || (a.hi <= 255 && v >= a.hi))
        return uint32_t(a.aHi) & 0xFF;
    if (v <= a.lo)
        return uint32_t(a.aLo) & 0xFF;
    const int64_t r = a.aLo + (int64_t(a.aHi) - a.aLo) * (v - a.lo) / (int64_t(a.hi) - a.lo);
    return uint32_t(std::clamp<int64_t>(r, 0, 255));
}

uint32_t PixelRef(Op op, int sf, int df, const Args& a, uint32_t s, uint32_t old, int32_t sx, int32_t sy)
{
    const bool keyed = op == kBlendKeyed || op == kMixKeyed;
    if (keyed && KeyBits(sf, s) == (a.key & (Is16(sf)                                   ? 0xFFFF
                                             : sf == kPixelXrgb32 || sf == kPixelXbgr32 ? ~0u
                                                                                        : 0xFFFFFF)))
        return old;
    switch (op) {
    case kBlend:
    case kBlendKeyed:
    case kAlphaScaled: return BlendRef(sf, df, s, old, a.w1 & 0xFF);
    case kMix:
    case kMixKeyed: return MixRef(sf, df, s, old, a.w1 & 0xFF, a.w2 & 0xFF);
    case kAlpha: return AlphaRef(sf, df, s, old);
    case kPattern: return BlendRef(sf, df, s, old, a.pattern[size_t((sy & 15) * 16 + (sx & 15))]);
    case kMask: {
        const uint32_t v = RampRef(a, int(Unpack(sf, s).b));
        return IsCell(df) ? WithByte(old, 2, v >> 4) : WithByte(old, 3, v);
    }
    case kKeepAlpha: return IsCell(df) ? (old & 0xFFFF0000) | (s & 0xFFFF) : (old & 0xFF000000) | (s & 0xFFFFFF);
    }
    return old;
}

std::optional<Picture> ReferenceOf(Op op, const Args& a, const Picture& before, const Picture& src, const Geometry& g)
{
    return Reference(before, src, g, [&](uint32_t s, uint32_t old, int32_t sx, int32_t sy) {
        return PixelRef(op, src.format, before.format, a, s, old, sx, sy);
    });
}

void ExpectSame(const Picture& dst, const Picture& expected, const std::string& what)
{
    for (int y = 0; y < dst.height; ++y)
        for (int x = 0; x < dst.width; ++x)
            if (dst.Get(x, y) != expected.Get(x, y)) {
                ADD_FAILURE() << what << ": pixel " << x << "," << y << " is " << std::hex << dst.Get(x, y)
                              << ", expected " << expected.Get(x, y);
                return;
            }
    EXPECT_TRUE(dst.SameBytes(expected)) << what << ": guard bytes changed";
}

constexpr uint32_t kWeights[] = {0, 15, 16, 128, 240, 255, 256, 0x1ff};

// Every case runs with each form of the rows: the widest the machine has, four pixels at a
// time, and the one-pixel rules only.
class BlendBlittersTest : public ::testing::TestWithParam<BlitPath::RowForm> {
protected:
    void SetUp() override
    {
        BlendTables::EnsureBlendTables();
        BlitPath::Limit(GetParam());
    }
    void TearDown() override { BlitPath::Limit(BlitPath::RowForm::kAvx2); }
    uint32_t Weight()
    {
        return rng() % 2 ? kWeights[rng() % std::size(kWeights)] : static_cast<uint32_t>(rng() % 0x200);
    }
    Args RandomArgs(const Picture& src)
    {
        Args a;
        a.key = src.Get(int(rng() % uint32_t(src.width)), int(rng() % uint32_t(src.height)));
        if (rng() % 4 == 0)
            a.key ^= 0xFF000000; // a key whose fourth byte differs
        a.w1 = Weight();
        a.w2 = Weight();
        if (rng() % 2)
            a.w2 = (255 - (a.w1 & 0xFF)) | (a.w2 & 0x100); // inside the contract
        for (uint8_t& p : a.pattern)
            p = static_cast<uint8_t>(rng());
        a.lo = int32_t(rng() % 300) - 20;
        a.hi = int32_t(rng() % 300) - 20;
        a.aLo = int32_t(rng() % 300) - 20;
        a.aHi = int32_t(rng() % 300) - 20;
        return a;
    }
    std::mt19937 rng{2024};
};

// The pixel steps themselves, outside any row.
class BlendPixelSteps : public ::testing::Test {
protected:
    void SetUp() override { BlendTables::EnsureBlendTables(); }
    std::mt19937 rng{2024};
};

// Every destination and source code 0 to 13 for each operation: the result, an untouched
// destination without a member, the reference with one.
TEST_P(BlendBlittersTest, ResultMatrices)
{
    for (int op = kBlend; op <= kKeepAlpha; ++op)
        for (int sf = 0; sf <= kPixelAbgr32; ++sf)
            for (int df = 0; df <= kPixelAbgr32; ++df) {
                const Picture src = RandomPicture(sf, 9, 3, rng);
                Picture dst = RandomPicture(df, 11, 4, rng);
                const Picture before = dst;
                const Args a = RandomArgs(src);
                const Geometry g{1, 1, {}, {}, {}};
                const std::string what = std::string(kOpNames[op]) + " " + Describe(sf, df, false, g);
                const int result = RunOp(Op(op), dst, src, a, g.Args());
                if (!Supported(Op(op), df, sf)) {
                    EXPECT_EQ(result, AbsentResult(Op(op), df, sf)) << what;
                    EXPECT_TRUE(dst.SameBytes(before)) << what;
                    continue;
                }
                EXPECT_EQ(result, 0) << what;
                ExpectSame(dst, *ReferenceOf(Op(op), a, before, src, g), what);
            }
}

// Random pictures, pairs, weights and geometry (stretch, clip, odd x, padded pitch).
TEST_P(BlendBlittersTest, PropertyEveryOperationAgainstTheReference)
{
    for (int round = 0; round < 12000; ++round) {
        const Op op = Op(round % (kKeepAlpha + 1));
        const int df = 3 + int(rng() % 11), sf = rng() % 2 ? df : 3 + int(rng() % 11);
        if (!Supported(op, df, sf))
            continue;
        const Picture src = RandomPicture(sf, 1 + int(rng() % 12), 1 + int(rng() % 9), rng);
        Picture dst = RandomPicture(df, 1 + int(rng() % 18), 1 + int(rng() % 12), rng);
        const Picture before = dst, srcBefore = src;
        const Geometry g = RandomGeometry(dst, src, rng);
        const Args a = RandomArgs(src);
        const std::string what = std::string(kOpNames[op]) + " " + Describe(sf, df, false, g) + " w " +
                                 std::to_string(a.w1) + "," + std::to_string(a.w2);
        EXPECT_EQ(RunOp(op, dst, src, a, g.Args()), 0) << what;
        const std::optional<Picture> expected = ReferenceOf(op, a, before, src, g);
        ExpectSame(dst, expected ? *expected : before, what);
        EXPECT_TRUE(src.SameBytes(srcBefore)) << what;
    }
}

// The signed product over every weight and pair of channel values.
TEST_F(BlendPixelSteps, SignedProductExhaustively)
{
    for (uint32_t k = 0; k < 256; ++k)
        for (uint32_t s = 0; s < 256; ++s)
            for (uint32_t d = 0; d < 256; ++d)
                ASSERT_EQ(BlendMath::Toward(k, uint8_t(d), uint8_t(s)), Toward(k, d, s)) << k << " " << s << " " << d;
}

// The 4-bit composite over every pair of source and destination alphas.
TEST_F(BlendPixelSteps, CellCompositeOverEveryAlphaPair)
{
    for (int f : {kPixelRgb565A4, kPixelRgb555A4})
        for (uint32_t sa = 0; sa < 16; ++sa)
            for (uint32_t da = 0; da < 16; ++da) {
                const uint32_t s = 0xAB000000 | sa << 16 | (rng() & 0xFFFF);
                const uint32_t d = 0x5C000000 | da << 16 | (rng() & 0xFFFF);
                uint8_t out[4], in[4];
                std::memcpy(out, &d, 4);
                std::memcpy(in, &s, 4);
                (f == kPixelRgb565A4 ? CompositeRgb565A4Pixel : CompositeRgb555A4Pixel)(out, in);
                uint32_t got;
                std::memcpy(&got, out, 4);
                EXPECT_EQ(got, AlphaRef(f, f, s, d)) << f << " " << sa << " over " << da;
            }
}

// --- spot values --------------------------------------------------------------------------

// One pixel value drawn onto another, in a row of 13 so that a block of eight, one of four
// and a last pixel of the rows all take it; every pixel of the row must agree.
uint32_t OnePixel(Op op, int df, int sf, uint32_t d, uint32_t s, uint32_t w1, uint32_t w2 = 0,
                  uint32_t key = 0xFFFFFFFF)
{
    constexpr int kWidth = 13;
    Picture dst(df, kWidth, 1, 0), src(sf, kWidth, 1, 0);
    for (int x = 0; x < kWidth; ++x)
        dst.Put(x, 0, d), src.Put(x, 0, s);
    Args a;
    a.w1 = w1, a.w2 = w2, a.key = key;
    a.pattern.fill(static_cast<uint8_t>(w1));
    RunOp(op, dst, src, a, {0, 0, nullptr, nullptr, nullptr});
    for (int x = 1; x < kWidth; ++x)
        EXPECT_EQ(dst.Get(x, 0), dst.Get(0, 0)) << "pixel " << x;
    return dst.Get(0, 0);
}

struct Spot {
    const char* what;
    Op op;
    int df, sf;
    uint32_t d, s, w1, w2, expected;
};

TEST_P(BlendBlittersTest, ConstantOpacitySpotValues)
{
    const Spot spots[] = {
        {"opacity 0 zeroes byte 3 of 7", kBlend, 7, 7, 0x7F123456, 0x00FFFFFF, 0, 0, 0x00123456},
        {"opacity 0 sets alpha 255 on 12", kBlend, 12, 12, 0x10123456, 0x00FFFFFF, 0, 0, 0xFF123456},
        {"256 acts as 0", kBlend, 5, 5, 0x000000, 0xFFFFFF, 256, 0, 0x000000},
        {"0x1ff acts as 255", kBlend, 5, 5, 0x000000, 0xFFFFFF, 0x1ff, 0, 0xFFFFFF},
        {"black and white at 128", kBlend, 8, 8, 0x000000, 0xFFFFFF, 128, 0, 0x808080},
        {"RGB565 opacities 0..15 keep", kBlend, 3, 3, 0x0000, 0xFFFF, 15, 0, 0x0000},
        {"RGB565 240 copies", kBlend, 3, 3, 0x0000, 0xFFFF, 240, 0, 0xFFFF},
        {"RGB565 128 is level 8", kBlend, 3, 3, 0x0000, 0xFFFF, 128, 0, 0x8430},
        {"equal pixels keep a field of 1", kBlend, 3, 3, 0x0001, 0x0001, 128, 0, 0x0001},
        {"3 from 10 at 128, a 15: level 7", kBlend, 3, 10, 0x0000, 0x000FFFFF, 128, 0, 0x73AE},
        {"3 from 10 at 255: level a", kBlend, 3, 10, 0x0000, 0x0008FFFF, 255, 0, 0x8430},
        {"cell at 255 keeps 15/255", kBlend, 10, 10, 0x3C070000, 0x000FFFFF, 255, 0, 0x3C07EF7D},
        {"keyed Xrgb32: byte 3 differs, mixed", kBlendKeyed, 7, 7, 0, 0x01FFFFFF, 255, 0, 0x00FFFFFF},
        {"keyed Argb32: alpha never prevents the match", kBlendKeyed, 12, 12, 0x11, 0x80FFFFFF, 255, 0, 0x11},
        {"pattern of 255 copies", kPattern, 5, 5, 0x123456, 0xABCDEF, 255, 0, 0xABCDEF},
        {"pattern of 0 zeroes byte 3 only", kPattern, 7, 7, 0xAA123456, 0xABCDEF, 0, 0, 0x00123456},
    };
    for (const Spot& s : spots) {
        const uint32_t key = s.op == kBlendKeyed ? 0x00FFFFFF : 0xFFFFFFFF;
        EXPECT_EQ(OnePixel(s.op, s.df, s.sf, s.d, s.s, s.w1, s.w2, key), s.expected) << s.what;
    }
}

TEST_P(BlendBlittersTest, TwoWeightAndPerPixelAlphaSpotValues)
{
    const Spot spots[] = {
        {"white Rgb24 at 128 and 127 stays white", kMix, 5, 5, 0xFFFFFF, 0xFFFFFF, 128, 127, 0xFFFFFF},
        {"white RGB565 at 128 and 127: 30, 62, 30", kMix, 3, 3, 0xFFFF, 0xFFFF, 128, 127, 30u << 11 | 62u << 5 | 30},
        {"3 from 10, weight2 128 keeps level 7", kMix, 3, 10, 0xFFFF, 0x00000000, 255, 128, 0x73AE},
        {"weights 0 and 255 zero byte 3", kMix, 7, 7, 0x55123456, 0xFFFFFF, 0, 255, 0x00123456},
        {"12: alpha 0 source contributes nothing", kMix, 12, 12, 0xFF102030, 0x00FFFFFF, 255, 255, 0xFF102030},
        {"4-bit: 0 over 15 gives alpha 14", kAlpha, 10, 10, 0x000F1234, 0x0000FFFF, 0, 0, 0x000E1234},
        {"4-bit: both 0 unchanged", kAlpha, 10, 10, 0x77001234, 0x0000FFFF, 0, 0, 0x77001234},
        {"4-bit: 15 over anything gives the source", kAlpha, 10, 10, 0x00031234, 0x000FABCD, 0, 0, 0x000FABCD},
        {"8-bit: 64 over transparent gives the source", kAlpha, 12, 12, 0x00000000, 0x40ABCDEF, 0, 0, 0xFFABCDEF},
        {"8-bit: 0 over 100 keeps the colour, alpha 255", kAlpha, 12, 12, 0x64123456, 0x00ABCDEF, 0, 0, 0xFF123456},
        {"8-bit: both 0 untouched", kAlpha, 12, 12, 0x00123456, 0x00ABCDEF, 0, 0, 0x00123456},
        {"Rgb24 from 12 at alpha 128", kAlpha, 5, 12, 0x000000, 0x80FFFFFF, 0, 0, 0x808080},
        {"Xrgb32 from a transparent source", kAlpha, 7, 12, 0x99123456, 0x00FFFFFF, 0, 0, 0x00123456},
    };
    for (const Spot& s : spots)
        EXPECT_EQ(OnePixel(s.op, s.df, s.sf, s.d, s.s, s.w1, s.w2), s.expected) << s.what;
    // 8 over 15: alpha 14 with levels 8 and 6.
    const uint32_t got = OnePixel(kAlpha, kPixelRgb565A4, kPixelRgb565A4, 0x000FFFFF, 0x0008FFFF, 0, 0);
    EXPECT_EQ(got >> 16, 14u);
    EXPECT_EQ(got & 0xFFFF, Scale16(kPixelRgb565A4, 0xFFFF, 8) + Scale16(kPixelRgb565A4, 0xFFFF, 6));
    // 128 over opaque: weights 128 and 127.
    EXPECT_EQ(OnePixel(kAlpha, kPixelArgb32, kPixelArgb32, 0xFF000000, 0x80FFFFFF, 0, 0), 0xFF808080);
}

TEST_F(BlendPixelSteps, KeyedCellStepLevels)
{
    // a = 15 at opacities 255, 254, 16 and 17 gives levels 15, 14, 0 and 1.
    const std::pair<uint32_t, uint32_t> levels[] = {{255, 15}, {254, 14}, {16, 0}, {17, 1}};
    for (const auto& [opacity, level] : levels) {
        uint8_t d[2] = {0, 0};
        const uint32_t cell = 0x000FFFFF;
        BlendRgb565A4PixelKeyed{0x1234, opacity}(d, reinterpret_cast<const uint8_t*>(&cell));
        EXPECT_EQ(uint32_t(d[0] | d[1] << 8), Scale16(kPixelRgb565, 0xFFFF, level)) << opacity;
    }
    // The key skips whatever the alpha; an equal destination is still mixed.
    uint8_t d[2] = {0xFF, 0xFF};
    const uint32_t keyCell = 0x000F1234, white = 0x0008FFFF;
    BlendRgb565A4PixelKeyed{0x1234, 255}(d, reinterpret_cast<const uint8_t*>(&keyCell));
    EXPECT_EQ(d[0] | d[1] << 8, 0xFFFF);
    BlendRgb565A4PixelKeyed{0x1234, 128}(d, reinterpret_cast<const uint8_t*>(&white));
    EXPECT_EQ(uint32_t(d[0] | d[1] << 8), Scale16(kPixelRgb565, 0xFFFF, 11) + Scale16(kPixelRgb565, 0xFFFF, 4));
}

// A 4-bit alpha above 15 is outside its format: every rule reads it masked to 15 instead of
// reading past a table row.
TEST_P(BlendBlittersTest, CellAlphaAboveFifteenIsMasked)
{
    const uint32_t bad = 0x00FF8410, masked = 0x000F8410;
    for (Op op : {kBlend, kMix, kAlpha, kPattern})
        for (int df : {kPixelRgb565, kPixelRgb565A4}) {
            const uint32_t d = 0x12341234 & (df == kPixelRgb565 ? 0xFFFF : ~0u);
            EXPECT_EQ(OnePixel(op, df, kPixelRgb565A4, d, bad, 200, 50),
                      OnePixel(op, df, kPixelRgb565A4, d, masked, 200, 50))
                << kOpNames[op] << " onto " << df;
        }
}

// Weights above the contract saturate every channel instead of carrying or wrapping.
TEST_P(BlendBlittersTest, MixBeyondTheContractSaturates)
{
    EXPECT_EQ(OnePixel(kMix, kPixelRgb24, kPixelRgb24, 0xFFFFFF, 0xFFFFFF, 255, 255), 0xFFFFFFu);
    EXPECT_EQ(OnePixel(kMix, kPixelRgb565, kPixelRgb565, 0xFFFF, 0xFFFF, 255, 255), 0xFFFFu);
    EXPECT_EQ(OnePixel(kMix, kPixelRgb555, kPixelRgb555, 0x7C00, 0x7C00, 200, 200), 0x7C00u);
    EXPECT_EQ(OnePixel(kMix, kPixelArgb32, kPixelArgb32, 0xFF808080, 0xFFFFFFFF, 255, 255), 0xFFFFFFFFu);
    EXPECT_EQ(OnePixel(kMix, kPixelRgb565A4, kPixelRgb565A4, 0x000FFFFF, 0x000FFFFF, 255, 255) & 0xFFFF, 0xFFFFu);
    // Within the contract the plain sums run.
    EXPECT_EQ(OnePixel(kMix, kPixelRgb24, kPixelRgb24, 0x102030, 0x405060, 100, 155),
              MixRef(kPixelRgb24, kPixelRgb24, 0x405060, 0x102030, 100, 155));
}

// The pattern is anchored to the source: one source pixel drawn four times has one weight.
TEST_P(BlendBlittersTest, PatternFollowsSourceCoordinatesUnderStretch)
{
    Picture src(kPixelRgb24, 2, 2, 1), dst(kPixelRgb24, 4, 4, 3);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            src.Put(x, y, 0xFFFFFF);
    std::array<uint8_t, 256> pattern{};
    pattern[0] = 255, pattern[1] = 128, pattern[16] = 64, pattern[17] = 0;
    const Size size{4, 4};
    EXPECT_EQ(BlendBlitters::BltPatternAlpha(dst.View(), kPixelRgb24, src.View(), kPixelRgb24, pattern.data(),
                                             {0, 0, nullptr, &size, nullptr}),
              0);
    const uint32_t expected[2][2] = {{0xFFFFFF, 0x808080}, {0x404040, 0x000000}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(dst.Get(x, y), expected[y / 2][x / 2]) << x << "," << y;
}

std::string RowFormName(const ::testing::TestParamInfo<BlitPath::RowForm>& info)
{
    const char* const names[] = {"OnePixel", "Sse2", "Widest"};
    return names[int(info.param)];
}
} // namespace
namespace BlitPath {
// For the test names and messages.
void PrintTo(RowForm form, std::ostream* os) { *os << "row form " << int(form); }
} // namespace BlitPath
namespace {
INSTANTIATE_TEST_SUITE_P(Rows, BlendBlittersTest,
                         ::testing::Values(BlitPath::RowForm::kAvx2, BlitPath::RowForm::kSse2,
                                           BlitPath::RowForm::kOnePixel),
                         RowFormName);

// --- ramps, mosaic, invert ----------------------------------------------------------------

TEST(AlphaRamp, Table)
{
    struct Case {
        int32_t lo, hi, aLo, aHi;
        std::vector<std::pair<int, int>> entries; // (index, value)
    };
    const Case cases[] = {
        {64, 192, 0, 255, {{0, 0}, {64, 0}, {65, 1}, {128, 127}, {191, 253}, {192, 255}, {255, 255}}},
        {200, 100, 10, 20, {{0, 10}, {99, 10}, {100, 20}, {255, 20}}},
        {100, 100, 10, 20, {{99, 10}, {100, 20}}},
        {50, -1, 10, 0x1234, {{0, 0x34}, {255, 0x34}}},
        {-1000, 10, 0, 100, {{0, 100000 / 1010}, {9, 100 * 1009 / 1010}, {10, 100}}},
        {-1, 300, 0, 301, {{0, 1}, {255, 255}}},
        {300, 400, 7, 9, {{0, 7}, {255, 7}}},
    };
    for (const Case& c : cases) {
        AlphaRamp ramp;
        ramp.fill(0xEE);
        BuildAlphaRamp(ramp, c.lo, c.hi, c.aLo, c.aHi);
        for (const auto& [i, v] : c.entries)
            EXPECT_EQ(ramp[size_t(i)], v) << c.lo << "," << c.hi << " entry " << i;
    }
}

// Every entry of the ramp, for thresholds at and around both ends of the byte range: the
// last entry is written whether the rise ends before it, on it or past it.
TEST(AlphaRamp, EveryEntryAtTheEdgesOfTheRange)
{
    for (int32_t lo : {-1, 0, 1, 128, 253, 254, 255, 256})
        for (int32_t hi : {-1, 0, 1, 128, 254, 255, 256, 300})
            for (const auto& [aLo, aHi] : {std::pair{0, 255}, std::pair{200, 17}}) {
                Args a;
                a.lo = lo, a.hi = hi, a.aLo = aLo, a.aHi = aHi;
                AlphaRamp ramp;
                ramp.fill(0xEE);
                BuildAlphaRamp(ramp, lo, hi, aLo, aHi);
                for (int v = 0; v < 256; ++v)
                    ASSERT_EQ(ramp[size_t(v)], RampRef(a, v))
                        << "thresholds " << lo << ".." << hi << " alphas " << aLo << ".." << aHi << " entry " << v;
            }
}

// The ramp's writes stay inside it for extreme thresholds.
TEST(AlphaRamp, ExtremeThresholdsStayInside)
{
    struct Guarded {
        uint8_t before[16];
        AlphaRamp ramp;
        uint8_t after[16];
    } g{};
    for (int32_t lo : {INT32_MIN, -300, -2, 0, 255, INT32_MAX})
        for (int32_t hi : {INT32_MIN, -5, 0, 128, 256, INT32_MAX}) {
            BuildAlphaRamp(g.ramp, lo, hi, INT32_MIN, INT32_MAX);
            for (uint8_t b : g.before)
                ASSERT_EQ(b, 0);
            for (uint8_t b : g.after)
                ASSERT_EQ(b, 0);
        }
}

TEST(MosaicInvert, MosaicBlocksAreCutAtTheRectangle)
{
    for (int f : {kPixelRgb565, kPixelRgb555, kPixelRgb24, kPixelBgr24, kPixelXrgb32, kPixelXbgr32, kPixelRgb565A4,
                  kPixelRgb555A4, kPixelArgb32, kPixelAbgr32}) {
        std::mt19937 rng{uint32_t(f)};
        Picture p = RandomPicture(f, 12, 12, rng);
        const Picture before = p;
        const Rect r{1, 1, 11, 11};
        MaskBlitters::Mosaic(p.View(), f, 4, &r);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) {
                uint32_t expected = before.Get(x, y);
                if (x >= 1 && x < 11 && y >= 1 && y < 11) {
                    const uint32_t corner = before.Get(1 + (x - 1) / 4 * 4, 1 + (y - 1) / 4 * 4);
                    expected = IsCell(f) ? (expected & 0xFF000000) | (corner & 0xFFFFFF) : corner;
                }
                ASSERT_EQ(p.Get(x, y), expected) << f << " at " << x << "," << y;
            }
        Picture q = before;
        MaskBlitters::Mosaic(q.View(), f, 1, nullptr);
        EXPECT_TRUE(q.SameBytes(before)) << f;
        MaskBlitters::Mosaic(q.View(), f, 100, nullptr);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x)
                ASSERT_EQ(q.Get(x, y) & (IsCell(f) ? 0xFFFFFF : ~0u), before.Get(0, 0) & (IsCell(f) ? 0xFFFFFF : ~0u));
    }
}

TEST(MosaicInvert, InvertTwicePerFormat)
{
    for (int f : {kPixelRgb565, kPixelRgb555, kPixelRgb24, kPixelBgr24, kPixelXrgb32, kPixelXbgr32, kPixelRgb565A4,
                  kPixelRgb555A4, kPixelArgb32, kPixelAbgr32}) {
        std::mt19937 rng{uint32_t(f)};
        Picture p = RandomPicture(f, 11, 3, rng);
        const Picture before = p;
        MaskBlitters::Invert(p.View(), f, nullptr);
        const uint32_t once = p.Get(3, 1), b = before.Get(3, 1);
        switch (f) {
        case kPixelRgb565: EXPECT_EQ(once, ~b & 0xFFFF); break;
        case kPixelRgb555: EXPECT_EQ(once, b ^ 0x7FFF); break;
        case kPixelRgb24:
        case kPixelBgr24: EXPECT_EQ(once, ~b & 0xFFFFFF); break;
        case kPixelXrgb32:
        case kPixelXbgr32: EXPECT_EQ(once, b ^ 0xFFFFFF); break;
        case kPixelRgb565A4:
        case kPixelRgb555A4: EXPECT_EQ(once, (b & 0xFF000000) | 15u << 16 | (~b & 0xFFFF)); break;
        default: EXPECT_EQ(once, ~b & 0xFFFFFF); break;
        }
        MaskBlitters::Invert(p.View(), f, nullptr);
        if (f <= kPixelXbgr32) {
            EXPECT_TRUE(p.SameBytes(before)) << f;
        } else {
            const uint32_t twice = p.Get(3, 1);
            EXPECT_EQ(twice, IsCell(f) ? (b & 0xFF00FFFF) | 15u << 16 : b & 0xFFFFFF) << f;
        }
    }
}

// The RGB565 mask with blue 31 reads ramp entry 248.
TEST(AlphaFromMaskSpot, BlueThirtyOneReadsEntry248)
{
    Picture dst(kPixelRgb565A4, 1, 1, 0), mask(kPixelRgb565, 1, 1, 0);
    mask.Put(0, 0, 0x001F);
    AlphaRamp ramp{};
    ramp[248] = 0xA0;
    ramp[255] = 0xF0;
    MaskBlitters::AlphaFromMask(dst.View(), kPixelRgb565A4, mask.View(), kPixelRgb565, ramp, {});
    EXPECT_EQ(dst.Get(0, 0) >> 16 & 0xFF, 0x0Au);
}

} // namespace
