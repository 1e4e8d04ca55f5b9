#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>

#include "blit_test_pictures.h"
#include "gfx/blend_tables.h"
#include "gfx/blit/additive_blitters.h"
#include "gfx/blit/additive_ops.h"
#include "gfx/blit/copy_blitters.h"
#include "gfx/blit/generic_copy.h"

using namespace BlitTest;

namespace {

constexpr int kPairs[][2] = {
    {kPixelRgb565, kPixelRgb565},     {kPixelRgb555, kPixelRgb555},     {kPixelRgb24, kPixelRgb24},
    {kPixelBgr24, kPixelBgr24},       {kPixelXrgb32, kPixelXrgb32},     {kPixelXbgr32, kPixelXbgr32},
    {kPixelRgb565A4, kPixelRgb565A4}, {kPixelRgb555A4, kPixelRgb555A4}, {kPixelArgb32, kPixelArgb32},
    {kPixelAbgr32, kPixelAbgr32},     {kPixelRgb565, kPixelRgb565A4},   {kPixelRgb555, kPixelRgb555A4},
    {kPixelRgb24, kPixelArgb32},      {kPixelBgr24, kPixelAbgr32},      {kPixelXrgb32, kPixelArgb32},
    {kPixelXbgr32, kPixelAbgr32}};

bool IsAdd(int op) { return op == kBltAdd || op == kBltAddKeyed || op == kBltAddLevel || op == kBltAddKeyedLevel; }
bool IsKeyed(int op)
{
    return op == kBltAddKeyed || op == kBltSubKeyed || op == kBltAddKeyedLevel || op == kBltSubKeyedLevel;
}
bool HasLevel(int op) { return op >= kBltAddLevel; }

// --- The slow reference, from the per-channel rules with real multiplications.

// Channels of a pixel: 16-bit layouts at their own widths, byte formats by byte position
// (every pair joins formats of the same byte order, so positions meet positions).
struct Channels {
    int v[3];
    int max[3];
};

bool Is16(int f) { return f == kPixelRgb565 || f == kPixelRgb555 || f == kPixelRgb565A4 || f == kPixelRgb555A4; }
bool Green6(int f) { return f == kPixelRgb565 || f == kPixelRgb565A4; }

Channels Split(int f, uint32_t p)
{
    if (Is16(f)) {
        const int rs = Green6(f) ? 11 : 10, gm = Green6(f) ? 63 : 31;
        return {{int(p >> rs & 31), int(p >> 5 & gm), int(p & 31)}, {31, gm, 31}};
    }
    return {{int(p & 255), int(p >> 8 & 255), int(p >> 16 & 255)}, {255, 255, 255}};
}

uint32_t Join(int f, const Channels& c)
{
    if (Is16(f))
        return uint32_t(c.v[0]) << (Green6(f) ? 11 : 10) | uint32_t(c.v[1]) << 5 | uint32_t(c.v[2]);
    return uint32_t(c.v[0]) | uint32_t(c.v[1]) << 8 | uint32_t(c.v[2]) << 16;
}

uint32_t KeyBits(int sf)
{
    if (sf == kPixelXrgb32 || sf == kPixelXbgr32)
        return 0xFFFFFFFF;
    return Is16(sf) ? 0xFFFF : 0xFFFFFF;
}

bool HasAlpha(int f) { return f >= kPixelRgb565A4; }

// One destination pixel after one source pixel, by the operation's rules.
uint32_t RefPixel(int op, int df, int sf, uint32_t d, uint32_t s, uint32_t key, int level)
{
    if (IsKeyed(op) && (s & KeyBits(sf)) == (key & KeyBits(sf)))
        return d;
    Channels w = Split(sf, s);
    if (HasLevel(op))
        for (int i = 0; i < 3; ++i)
            w.v[i] = (sf == kPixelRgb565 || sf == kPixelRgb555) ? w.v[i] * (level >> 4) / 15 : w.v[i] * level / 255;
    if (HasAlpha(sf) && !HasAlpha(df)) {
        const int a = Is16(sf) ? int(s >> 16 & 15) : int(s >> 24);
        for (int i = 0; i < 3; ++i)
            w.v[i] = w.v[i] * a / (Is16(sf) ? 15 : 255);
    }
    Channels c = Split(df, d);
    for (int i = 0; i < 3; ++i)
        c.v[i] = IsAdd(op) ? std::min(c.v[i] + w.v[i], c.max[i]) : std::max(c.v[i] - w.v[i], 0);
    const uint32_t colour = Join(df, c);
    switch (df) {
    case kPixelRgb565: return colour;
    case kPixelRgb555: return colour | (d & 0x8000); // sources keep their spare bit clear here
    case kPixelRgb24:
    case kPixelBgr24: return colour;
    case kPixelXrgb32:
    case kPixelXbgr32: {
        uint32_t top = d >> 24;
        if (df == sf && !HasLevel(op))
            top = (IsAdd(op) ? top + (s >> 24) : top - (s >> 24)) & 255;
        return colour | top << 24;
    }
    case kPixelRgb565A4:
    case kPixelRgb555A4: return (d & 0xFFFF0000u) | colour;
    default: return colour | 0xFF000000u; // 12, 13
    }
}

// The source position the stretched walk reads for destination position j (0 at the
// unclipped edge), when the clip cuts `cut` positions at that edge: the closed form, and one
// to the left when the sizes are equal and exactly one position is cut.
int Sample(int j, int s, int w, int cut)
{
    const int base = s % w ? (j * s + s % w - 1) / w : j * s / w;
    return base - (s == w && cut == 1 ? 1 : 0);
}

struct Geometry {
    int x, y;
    Rect srcRect;
    std::optional<Size> size;
    std::optional<Rect> clip;
};

// The destination after the operation, drawn pixel by pixel from the rules.
Picture Reference(int op, const Picture& dst, const Picture& src, const Geometry& g, uint32_t key, int level)
{
    Picture out(dst);
    const int a = g.srcRect.Width(), b = g.srcRect.Height();
    const int W = g.size ? g.size->width : a, H = g.size ? g.size->height : b;
    const bool oneToOne = W == a && H == b;
    Rect c = g.clip ? *g.clip : Rect{0, 0, dst.width, dst.height};
    c = Intersect(c, Rect{0, 0, dst.width, dst.height});
    for (int i = 0; i < H; ++i)
        for (int j = 0; j < W; ++j) {
            const int dx = g.x + j, dy = g.y + i;
            if (dx < c.left || dx >= c.right || dy < c.top || dy >= c.bottom)
                continue;
            const int sx = g.srcRect.left + (oneToOne ? j : Sample(j, a, W, c.left - g.x));
            const int sy = g.srcRect.top + (oneToOne ? i : Sample(i, b, H, c.top - g.y));
            out.Put(dx, dy, RefPixel(op, dst.format, src.format, dst.Get(dx, dy), src.Get(sx, sy), key, level));
        }
    return out;
}

// Random pictures of repeating values (keys and look-alikes), RGB555 spare bits clear.
Picture Source(int f, int w, int h, std::mt19937& rng)
{
    Picture p = RandomPicture(f, w, h, rng);
    if (f == kPixelRgb555 || f == kPixelRgb555A4)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                p.Put(x, y, p.Get(x, y) & ~0x8000u);
    return p;
}

Geometry RandomGeometry(const Picture& src, const Picture& dst, std::mt19937& rng)
{
    Geometry g{};
    const int w = 1 + int(rng() % std::min(17, src.width)), h = 1 + int(rng() % src.height);
    const int l = int(rng() % (src.width - w + 1)), t = int(rng() % (src.height - h + 1));
    g.srcRect = {l, t, l + w, t + h};
    g.x = int(rng() % (dst.width + 6)) - 4;
    g.y = int(rng() % (dst.height + 4)) - 3;
    switch (rng() % 4) {
    case 0: break;
    case 1: g.size = Size{w, h}; break;
    default: g.size = Size{1 + int(rng() % 20), 1 + int(rng() % 8)};
    }
    if (rng() % 2) {
        const int cl = int(rng() % (dst.width + 2)) - 1, ct = int(rng() % (dst.height + 2)) - 1;
        g.clip = Rect{cl, ct, cl + 1 + int(rng() % dst.width), ct + 1 + int(rng() % dst.height)};
    }
    return g;
}

int RandomLevel(std::mt19937& rng)
{
    constexpr int kChosen[] = {0, 8, 9, 15, 16, 239, 240, 254};
    return rng() % 2 ? kChosen[rng() % 8] : int(rng() % 255);
}

// Every operation over all sixteen pairs against the reference: guard bytes between rows
// compared too, the source unchanged.
TEST(AdditiveBlitters, EveryMemberAgainstTheReference)
{
    BlendTables::EnsureBlendTables();
    std::mt19937 rng(2024);
    for (int op = 0; op < kAdditiveOperations; ++op)
        for (const auto& pair : kPairs)
            for (int round = 0; round < 60; ++round) {
                const int df = pair[0], sf = pair[1];
                Picture src = Source(sf, 1 + int(rng() % 20), 1 + int(rng() % 6), rng);
                Picture dst = Source(df, 1 + int(rng() % 20), 1 + int(rng() % 6), rng);
                const Picture srcBefore(src);
                const Geometry g = RandomGeometry(src, dst, rng);
                uint32_t key = src.Get(int(rng() % src.width), int(rng() % src.height));
                if (Bpp(sf) == 4 && !Is16(sf))
                    key &= 0xFFFFFF; // keys come from colours: byte 3 is 0
                const int level = HasLevel(op) ? RandomLevel(rng) : 255;
                const Picture want = Reference(op, dst, src, g, key, level);
                const Size* size = g.size ? &*g.size : nullptr;
                const Rect* clip = g.clip ? &*g.clip : nullptr;
                AdditiveBlitters::Blt(AdditiveOperation(op), dst.View(), df, src.View(), sf, key, uint32_t(level),
                                      {g.x, g.y, &g.srcRect, size, clip});
                ASSERT_TRUE(dst.SameBytes(want))
                    << "op " << op << " dst " << df << " src " << sf << " round " << round << " level " << level;
                ASSERT_TRUE(src.SameBytes(srcBefore));
            }
}

// A source rectangle reaching out of the source reads its nearest pixel inside, never
// outside the picture (the buffer ends at its last pixel).
TEST(AdditiveBlitters, SourceRectangleOutsideTheSourceIsHeldInside)
{
    BlendTables::EnsureBlendTables();
    std::mt19937 rng(4);
    for (int op : {kBltAdd, kBltSubKeyedLevel}) {
        Picture src = Source(5, 3, 2, rng), dst = Source(5, 8, 6, rng);
        const Rect srcRect{-2, -1, 5, 4};
        Picture want(dst);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
                want.Put(x, y,
                         RefPixel(op, kPixelRgb24, kPixelRgb24, dst.Get(x, y),
                                  src.Get(std::clamp(x - 2, 0, 2), std::clamp(y - 1, 0, 1)), 0x123456, 100));
        AdditiveBlitters::Blt(AdditiveOperation(op), dst.View(), kPixelRgb24, src.View(), kPixelRgb24, 0x123456, 100,
                              {0, 0, &srcRect, nullptr, nullptr});
        EXPECT_TRUE(dst.SameBytes(want)) << op;
    }
}

// The worked values of the operations, one row each.
TEST(AdditiveBlitters, WorkedValues)
{
    BlendTables::EnsureBlendTables();
    struct Case {
        const char* what;
        int op, df, sf;
        uint32_t key;
        int level;
        uint32_t src, dst, want;
    };
    const Case cases[] = {
        {"12 onto 12, alpha 0 still adds", kBltAdd, 12, 12, 0, 255, 0x000A141Eu, 0x33FAFA00u, 0xFFFFFF1Eu},
        {"7 onto 7 byte 3 sums", kBltAdd, 7, 7, 0, 255, 0x90000000u, 0x80000000u, 0x10000000u},
        {"7 onto 7 byte 3 differs", kBltSub, 7, 7, 0, 255, 0x20000000u, 0x10000000u, 0xF0000000u},
        {"keyed 7: the key colour with byte 3 = 0 skipped", kBltAddKeyed, 7, 7, 0x010203, 255, 0x00010203u, 0x00101010u,
         0x00101010u},
        {"keyed 7: with byte 3 = 255 added", kBltAddKeyed, 7, 7, 0x010203, 255, 0xFF010203u, 0x00101010u, 0xFF111213u},
        {"level 128 add, one channel saturating", kBltAddLevel, 7, 7, 0, 128, 0x000002FFu, 0x000A0AC8u, 0x000A0BFFu},
        {"level 128 subtract, one channel at 0", kBltSubLevel, 7, 7, 0, 128, 0x000002FFu, 0x000A0A64u, 0x000A0900u},
        {"8 from 13 clears byte 0 only", kBltSub, 8, 13, 0, 255, 0xFF0000FFu, 0xABFFFFFFu, 0xABFFFF00u},
        {"13 onto 8 at 254 darkens the third byte only", kBltSubLevel, 8, 13, 0, 254, 0xFFFF0000u, 0x00FFFFFFu,
         0x0001FFFFu},
        {"5 from 12 alpha 128", kBltAdd, 5, 12, 0, 255, 0x80FFFFFFu, 0x00000000u, 0x00808080u},
        {"keyed 12: key colour skipped whatever the alpha", kBltAddKeyed, 12, 12, 0x112233, 255, 0x7F112233u,
         0x00000000u, 0x00000000u},
        {"keyed 10 from alpha 0 cell adds nothing onto 3", kBltAddKeyed, 3, 10, 0x1234, 255, 0x0000FFFFu, 0x00001082u,
         0x00001082u},
    };
    for (const Case& c : cases) {
        Picture src(c.sf, 1, 1, 0), dst(c.df, 1, 1, 0);
        src.Put(0, 0, c.src);
        dst.Put(0, 0, c.dst);
        AdditiveBlitters::Blt(AdditiveOperation(c.op), dst.View(), c.df, src.View(), c.sf, c.key, uint32_t(c.level),
                              {});
        EXPECT_EQ(dst.Get(0, 0), c.want) << c.what;
    }
}

// Level 254 adds c - 1 for every byte c; levels through the 8-bit scaling of 16-bit colours
// add nothing up to 8 (5-bit) and 4 (6-bit green), while the 16-step display tables add
// nothing up to 15.
TEST(AdditiveBlitters, LevelThresholds)
{
    BlendTables::EnsureBlendTables();
    for (uint32_t c = 1; c < 256; ++c) {
        Picture src(kPixelRgb24, 1, 1, 0), dst(kPixelRgb24, 1, 1, 0);
        src.Put(0, 0, c * 0x010101u);
        AdditiveBlitters::Blt(kBltAddLevel, dst.View(), kPixelRgb24, src.View(), kPixelRgb24, 0, 254, {});
        ASSERT_EQ(dst.Get(0, 0), (c - 1) * 0x010101u) << c;
    }
    struct Case {
        int df, sf;
        uint32_t white;
    };
    for (const Case& k : {Case{kPixelRgb565A4, kPixelRgb565A4, 0x0000FFFFu},
                          Case{kPixelRgb565, kPixelRgb565A4, 0x000FFFFFu}, Case{kPixelRgb565, kPixelRgb565, 0xFFFFu}}) {
        for (int level = 0; level < 20; ++level) {
            Picture src(k.sf, 1, 1, 0), dst(k.df, 1, 1, 0);
            src.Put(0, 0, k.white);
            AdditiveBlitters::Blt(kBltAddLevel, dst.View(), k.df, src.View(), k.sf, 0, uint32_t(level), {});
            const uint32_t got = dst.Get(0, 0) & 0xFFFF;
            const uint32_t fiveBit = (got >> 11) | (got & 31), green = got >> 5 & 63;
            if (k.df == kPixelRgb565 && k.sf == kPixelRgb565) {
                EXPECT_EQ(got == 0, level <= 15) << level;
            } else {
                EXPECT_EQ(fiveBit == 0, level <= 8) << k.sf << " level " << level;
                EXPECT_EQ(green == 0, level <= 4) << k.sf << " level " << level;
            }
        }
    }
}

TEST(AdditiveBlitters, SubtractingAnIdenticalCopyGivesBlack)
{
    BlendTables::EnsureBlendTables();
    std::mt19937 rng(8);
    for (int f : {kPixelRgb565, kPixelRgb555, kPixelRgb24, kPixelBgr24, kPixelXrgb32, kPixelXbgr32, kPixelRgb565A4,
                  kPixelRgb555A4, kPixelArgb32, kPixelAbgr32}) {
        Picture dst = Source(f, 9, 3, rng);
        const Picture src(dst);
        AdditiveBlitters::Blt(kBltSub, dst.View(), f, src.View(), f, 0, 255, {});
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 9; ++x) {
                const uint32_t p = dst.Get(x, y), was = src.Get(x, y);
                switch (f) {
                case kPixelRgb565: EXPECT_EQ(p, 0u); break;
                case kPixelRgb555: EXPECT_EQ(p, 0u); break;
                case kPixelRgb24:
                case kPixelBgr24: EXPECT_EQ(p, 0u); break;
                case kPixelXrgb32:
                case kPixelXbgr32: EXPECT_EQ(p, 0u); break;
                case kPixelRgb565A4:
                case kPixelRgb555A4: EXPECT_EQ(p, was & 0xFFFF0000u); break;
                default: EXPECT_EQ(p, 0xFF000000u);
                }
            }
    }
}

// The two-pixel path of the unkeyed 16-bit members: the RGB555 pair form, unlike a single
// pixel, carries a spare bit set in both pixels into the neighbour (kept as found).
TEST(AdditiveBlitters, Rgb555PairPathCarriesSpareBits)
{
    Picture src(kPixelRgb555, 2, 1, 0), dst(kPixelRgb555, 2, 1, 0);
    src.Put(0, 0, 0x8000), dst.Put(0, 0, 0x8000);
    AdditiveBlitters::Blt(kBltAdd, dst.View(), kPixelRgb555, src.View(), kPixelRgb555, 0, 255, {});
    EXPECT_EQ(dst.Get(0, 0), 0x0000u);
    EXPECT_EQ(dst.Get(1, 0), 0x0001u);
    // A single pixel (odd x) gives the exclusive-or and no carry.
    Picture one(kPixelRgb555, 3, 1, 0);
    one.Put(1, 0, 0x8000);
    AdditiveBlitters::Blt(kBltAdd, one.View(), kPixelRgb555, src.View(), kPixelRgb555, 0, 255,
                          {1, 0, nullptr, nullptr, nullptr});
    EXPECT_EQ(one.Get(1, 0), 0x0000u);
    EXPECT_EQ(one.Get(2, 0), 0x0000u);
}

// --- Fills and dimming.

uint32_t FillRef(int f, uint32_t d, uint32_t colour, bool add)
{
    const uint32_t r = colour & 255, g = colour >> 8 & 255, b = colour >> 16 & 255;
    uint32_t c = 0;
    switch (f) {
    case kPixelRgb565: c = (r >> 3) << 11 | (g >> 2) << 5 | b >> 3; break;
    case kPixelRgb555: c = (r >> 3) << 10 | (g >> 3) << 5 | b >> 3; break;
    case kPixelRgb24:
    case kPixelXrgb32: c = r << 16 | g << 8 | b; break;
    default: c = r | g << 8 | b << 16;
    }
    uint32_t out = RefPixel(add ? kBltAdd : kBltSub, f == kPixelXrgb32 || f == kPixelXbgr32 ? kPixelRgb24 : f,
                            f == kPixelXrgb32 || f == kPixelXbgr32 ? kPixelRgb24 : f, d & 0xFFFFFF, c, 0, 255);
    if (f == kPixelRgb555)
        out = (out & 0x7FFF) | (d & 0x8000);
    if (f == kPixelXrgb32 || f == kPixelXbgr32)
        out |= ((d >> 24) + (add ? 1u : 0xFFFFFFFFu) * (colour >> 24)) << 24;
    return out;
}

TEST(AdditiveFills, EveryFormatAgainstTheReference)
{
    std::mt19937 rng(31);
    for (int f = kPixelRgb565; f <= kPixelXbgr32; ++f)
        for (bool add : {true, false})
            for (int round = 0; round < 80; ++round) {
                Picture pic = RandomPicture(f, 1 + int(rng() % 19), 1 + int(rng() % 4), rng);
                const int l = int(rng() % (pic.width + 2)) - 2, t = int(rng() % (pic.height + 1)) - 1;
                const Rect rect{l, t, l + 1 + int(rng() % 17), t + 1 + int(rng() % 5)};
                uint32_t colour = round % 8 == 0 ? 0xFFFFFF : round % 8 == 1 ? 0 : rng();
                if (f < kPixelXrgb32)
                    colour &= 0xFFFFFF;
                Picture want(pic);
                const Rect r = Intersect(rect, Rect{0, 0, pic.width, pic.height});
                for (int y = r.top; y < r.bottom; ++y)
                    for (int x = r.left; x < r.right; ++x)
                        want.Put(x, y, FillRef(f, pic.Get(x, y), colour, add));
                (add ? AdditiveBlitters::FillAdd : AdditiveBlitters::FillSub)(pic.View(), f, colour, &rect);
                ASSERT_TRUE(pic.SameBytes(want)) << f << (add ? " add " : " sub ") << round;
            }
}

TEST(AdditiveFills, WhiteBlackAndTheTopByte)
{
    Picture pic(kPixelXrgb32, 2, 1, 0);
    pic.Put(0, 0, 0x40123456u), pic.Put(1, 0, 0x00000000u);
    AdditiveBlitters::FillAdd(pic.View(), kPixelXrgb32, 0xFFFFFF, nullptr);
    EXPECT_EQ(pic.Get(0, 0), 0x40FFFFFFu);
    AdditiveBlitters::FillAdd(pic.View(), kPixelXrgb32, 0, nullptr);
    EXPECT_EQ(pic.Get(0, 0), 0x40FFFFFFu);
    AdditiveBlitters::FillAdd(pic.View(), kPixelXrgb32, 0xC1000000u, nullptr);
    EXPECT_EQ(pic.Get(0, 0), 0x01FFFFFFu);
    AdditiveBlitters::FillSub(pic.View(), kPixelXrgb32, 0xFFFFFF, nullptr);
    EXPECT_EQ(pic.Get(0, 0), 0x01000000u);
    for (int f : {kPixelRgb565A4, kPixelRgb555A4, kPixelArgb32, kPixelAbgr32}) {
        Picture alpha(f, 3, 2, 1);
        alpha.Put(1, 1, 0x12345678u);
        const Picture before(alpha);
        AdditiveBlitters::FillAdd(alpha.View(), f, 0xFFFFFF, nullptr);
        EXPECT_TRUE(alpha.SameBytes(before)) << f;
    }
}

uint32_t DimRef(int f, uint32_t p, int level)
{
    Channels c = Split(f, p);
    for (int i = 0; i < 3; ++i)
        c.v[i] = (f == kPixelRgb565 || f == kPixelRgb555) ? c.v[i] * (level >> 4) / 15 : c.v[i] * level / 255;
    const uint32_t colour = Join(f, c);
    switch (f) {
    case kPixelXrgb32:
    case kPixelXbgr32: return colour;
    case kPixelRgb565A4:
    case kPixelRgb555A4: return (p & 0xFFFF0000u) | colour;
    case kPixelArgb32:
    case kPixelAbgr32: return colour | 0xFF000000u;
    default: return colour;
    }
}

TEST(AdditiveDim, EveryFormatAndLevel)
{
    BlendTables::EnsureBlendTables();
    std::mt19937 rng(12);
    for (int f : {kPixelRgb565, kPixelRgb555, kPixelRgb24, kPixelBgr24, kPixelXrgb32, kPixelXbgr32, kPixelRgb565A4,
                  kPixelRgb555A4, kPixelArgb32, kPixelAbgr32})
        for (int level : {0, 15, 16, 128, 240, 255, 256}) {
            Picture pic = RandomPicture(f, 13, 4, rng);
            const Rect rect{-3, 1, 9, 9}; // partly outside: cut at the bounds
            Picture want(pic);
            for (int y = 1; y < 4; ++y)
                for (int x = 0; x < 9; ++x)
                    want.Put(x, y, DimRef(f, pic.Get(x, y), level & 255));
            AdditiveBlitters::Dim(pic.View(), f, uint32_t(level) & 255, &rect);
            ASSERT_TRUE(pic.SameBytes(want)) << f << " level " << level;
            Picture whole = RandomPicture(f, 5, 2, rng);
            Picture wantWhole(whole);
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 5; ++x)
                    wantWhole.Put(x, y, DimRef(f, whole.Get(x, y), level & 255));
            AdditiveBlitters::Dim(whole.View(), f, uint32_t(level) & 255, nullptr);
            ASSERT_TRUE(whole.SameBytes(wantWhole)) << f << " level " << level;
        }
}

// 16-bit display pictures take 16 steps, their alpha partners 256: at level 128 an RGB565
// red of 31 becomes 31 * 8 / 15 = 16, a cell's 31 * 128 / 255 = 15.
TEST(AdditiveDim, SixteenStepsForDisplayPicturesOnly)
{
    BlendTables::EnsureBlendTables();
    Picture display(kPixelRgb565, 1, 1, 0), cell(kPixelRgb565A4, 1, 1, 0);
    display.Put(0, 0, 0xF800);
    cell.Put(0, 0, 0xAB0FF800u);
    AdditiveBlitters::Dim(display.View(), kPixelRgb565, 128, nullptr);
    AdditiveBlitters::Dim(cell.View(), kPixelRgb565A4, 128, nullptr);
    EXPECT_EQ(display.Get(0, 0), 16u << 11);
    EXPECT_EQ(cell.Get(0, 0), 0xAB0F0000u | 15u << 11);
}

} // namespace
