// The pixel rules of every polygon member family, through the three dispatchers, against a
// per-pixel reference written with plain arithmetic; result codes and locking.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <random>
#include <set>
#include <vector>

#include "gfx/blit/blit_path.h"
#include "gfx/poly/turn_corners.h"
#include "gfx/poly/turned_draw.h"
#include "gfx/surface.h"
#include "polygon_reference.h"
#include "support/surface_factory.h"

using namespace TestSupport;

namespace {

constexpr PixelFormat kFormats[] = {kPixelPal8,     kPixelRgb565, kPixelRgb555, kPixelRgb24,
                                    kPixelBgr24,    kPixelXrgb32, kPixelXbgr32, kPixelRgb565A4,
                                    kPixelRgb555A4, kPixelArgb32, kPixelAbgr32};
enum Op { kPlain, kKeyed, kBlend };

int Bpp(int f) { return f == kPixelPal8 ? 1 : f <= kPixelRgb555 ? 2 : f <= kPixelBgr24 ? 3 : 4; }
uint32_t Mask(int f) { return Bpp(f) == 4 ? 0xFFFFFFFF : (1u << 8 * Bpp(f)) - 1; }
uint32_t Byte(uint32_t p, int k) { return p >> 8 * k & 0xFF; }
uint32_t Swap(uint32_t p) { return Byte(p, 2) | Byte(p, 1) << 8 | Byte(p, 0) << 16; }

// The pairs of different formats each draw accepts (destination, source).
const std::set<std::pair<int, int>> kConverting = {
    {kPixelRgb565, kPixelRgb565A4}, {kPixelRgb555, kPixelRgb555A4}, {kPixelRgb24, kPixelArgb32},
    {kPixelBgr24, kPixelAbgr32},    {kPixelXrgb32, kPixelArgb32},   {kPixelXbgr32, kPixelAbgr32},
    {kPixelRgb565A4, kPixelRgb565}, {kPixelRgb555A4, kPixelRgb555}, {kPixelArgb32, kPixelRgb24},
    {kPixelArgb32, kPixelBgr24},    {kPixelArgb32, kPixelXrgb32},   {kPixelArgb32, kPixelXbgr32},
    {kPixelAbgr32, kPixelRgb24},    {kPixelAbgr32, kPixelBgr24},    {kPixelAbgr32, kPixelXrgb32},
    {kPixelAbgr32, kPixelXbgr32}};

// 0 drawn, 1 nothing drawn (result 0), 2 unsupported.
int Outcome(int sf, int df)
{
    if (sf == df)
        return sf == kPixelPal8 ? 1 : 0;
    return kConverting.count({df, sf}) ? 0 : 2;
}

bool KeyMatch(int sf, uint32_t s, uint32_t key)
{
    switch (sf) {
    case kPixelRgb565:
    case kPixelRgb555:
    case kPixelRgb565A4:
    case kPixelRgb555A4: return (s & 0xFFFF) == (key & 0xFFFF);
    case kPixelXrgb32:
    case kPixelXbgr32: return s == key;
    default: return (s & 0xFFFFFF) == (key & 0xFFFFFF);
    }
}

// 16-bit channels: (shift, bits) of red, green, blue.
struct Ch {
    int shift, bits;
};
std::vector<Ch> Channels(bool is565)
{
    if (is565)
        return {{11, 5}, {5, 6}, {0, 5}};
    return {{10, 5}, {5, 5}, {0, 5}};
}

// trunc(d (15 - L) / 15) + trunc(s L / 15) per channel; bit 15 of RGB555 comes out 0.
uint32_t Level(uint32_t s, uint32_t d, uint32_t level, bool is565)
{
    uint32_t out = 0;
    for (const Ch& c : Channels(is565)) {
        const uint32_t m = (1u << c.bits) - 1, sc = s >> c.shift & m, dc = d >> c.shift & m;
        out |= (dc * (15 - level) / 15 + sc * level / 15) << c.shift;
    }
    return out;
}

// floor(s8 w / 255) + floor(d8 (255 - w) / 255) on the channels moved to the top of a byte.
uint32_t Channel(uint32_t s, uint32_t d, uint32_t w, bool is565)
{
    uint32_t out = 0;
    for (const Ch& c : Channels(is565)) {
        const uint32_t m = (1u << c.bits) - 1;
        const uint32_t s8 = (s >> c.shift & m) << (8 - c.bits), d8 = (d >> c.shift & m) << (8 - c.bits);
        out |= ((s8 * w / 255 + d8 * (255 - w) / 255) >> (8 - c.bits)) << c.shift;
    }
    return out;
}

// d + trunc((s - d) w / 255) on bytes 0 to 2; the source's bytes swapped when asked.
uint32_t Bytes3(uint32_t s, uint32_t d, int w, bool swap)
{
    if (swap)
        s = Swap(s);
    uint32_t out = 0;
    for (int k = 0; k < 3; ++k) {
        const int sb = int(Byte(s, k)), db = int(Byte(d, k));
        out |= uint32_t(db + (sb - db) * w / 255) << 8 * k;
    }
    return out;
}

uint32_t Plain(int sf, int df, uint32_t s, uint32_t d)
{
    if (sf == df)
        return df == kPixelRgb565A4 || df == kPixelRgb555A4 ? (d & 0xFF000000) | (s & 0xFFFFFF) : s;
    if (df == kPixelRgb565)
        return s & 0xFFFF;
    if (df == kPixelRgb555)
        return s & 0x7FFF;
    if (df <= kPixelXbgr32)
        return s & 0xFFFFFF; // 5, 6, 7, 8 from their alpha partner; byte 3 zero
    if (df == kPixelRgb565A4 || df == kPixelRgb555A4)
        return (d & 0xFF000000) | 15u << 16 | (s & 0xFFFF);
    const bool swap = (df == kPixelArgb32) == (sf == kPixelBgr24 || sf == kPixelXbgr32);
    return 0xFF000000 | (swap ? Swap(s) : s & 0xFFFFFF);
}

uint32_t Keyed(int sf, int df, uint32_t s, uint32_t d, uint32_t key)
{
    if (sf == kPixelRgb565A4 && df == kPixelRgb565)
        return Level(s, d, s >> 16 & 15, true);
    if (sf == kPixelRgb555A4 && df == kPixelRgb555)
        return Level(s, d, s >> 16 & 15, false);
    if (sf == kPixelArgb32 || sf == kPixelAbgr32) {
        if (sf != df)
            return Bytes3(s, d, int(s >> 24), false) | (df >= kPixelXrgb32 ? 0 : d & 0xFF000000);
    }
    return KeyMatch(sf, s, key) ? d : Plain(sf, df, s, d);
}

uint32_t Blend(int sf, int df, uint32_t s, uint32_t d, uint32_t key, int op)
{
    if (KeyMatch(sf, s, key))
        return d;
    const uint32_t a4 = s >> 16 & 15, a8 = s >> 24;
    if (sf == df) {
        switch (df) {
        case kPixelRgb565:
        case kPixelRgb555: return d == s ? d : Level(s, d, uint32_t(op) >> 4, df == kPixelRgb565);
        case kPixelRgb24:
        case kPixelBgr24: return Bytes3(s, d, op, false);
        case kPixelXrgb32:
        case kPixelXbgr32: return Bytes3(s, d, op, false);
        case kPixelRgb565A4:
        case kPixelRgb555A4: return (d & 0xFFFF0000) | Channel(s, d, 16 * a4 * op / 255, df == kPixelRgb565A4);
        default: return 0xFF000000 | Bytes3(s, d, int(a8 * op / 255), false);
        }
    }
    if (sf == kPixelRgb565A4 || sf == kPixelRgb555A4)
        return Level(s, d, (uint32_t(op) * 16 * a4 / 255) >> 4, sf == kPixelRgb565A4);
    if (sf == kPixelArgb32 || sf == kPixelAbgr32)
        return Bytes3(s, d, int(a8 * op / 255), false);
    if (df == kPixelRgb565A4 || df == kPixelRgb555A4)
        return (d & 0xFFFF0000) | Channel(s, d, uint32_t(op), df == kPixelRgb565A4);
    return 0xFF000000 | Bytes3(s, d, op, (df == kPixelArgb32) == (sf == kPixelBgr24 || sf == kPixelXbgr32));
}

uint32_t Expected(Op op, int sf, int df, uint32_t s, uint32_t d, uint32_t key, int opacity)
{
    const uint32_t out = op == kPlain   ? Plain(sf, df, s, d)
                         : op == kKeyed ? Keyed(sf, df, s, d, key)
                                        : Blend(sf, df, s, d, key, opacity);
    return out & Mask(df);
}

uint32_t Get(const CSurface& s, int x, int y)
{
    uint32_t p = 0;
    std::memcpy(&p, s.View().Row(y) + x * Bpp(s.Format()), size_t(Bpp(s.Format())));
    return p;
}
void Put(CSurface& s, int x, int y, uint32_t p)
{
    std::memcpy(s.View().Row(y) + x * Bpp(s.Format()), &p, size_t(Bpp(s.Format())));
}

constexpr int kW = 9, kH = 7;
const Point kSquare[] = {{0, 0}, {kW - 1, 0}, {kW - 1, kH - 1}, {0, kH - 1}};

int DrawOp(Op op, CSurface& dst, CSurface& src, int opacity, const Point* sp = kSquare, const Point* dp = kSquare)
{
    switch (op) {
    case kPlain: return dst.DrawPolygon(&src, sp, dp, nullptr, 0, 4);
    case kKeyed: return dst.DrawPolygonKeyed(&src, sp, dp, nullptr, 0, 4);
    default: return DrawPolygonBlendKeyed(&dst, &src, opacity, sp, dp, nullptr, 0, 4);
    }
}

// Source pixels from a few values so the key repeats, with key look-alikes: another byte 3
// (7, 8, alpha in 12, 13) or another alpha (cells), and cell alphas above 15.
void FillSource(CSurface& s, std::mt19937& rng)
{
    const int f = s.Format();
    uint32_t values[4];
    for (uint32_t& v : values)
        v = uint32_t(rng()) & Mask(f);
    if (f == kPixelRgb565A4 || f == kPixelRgb555A4)
        for (uint32_t& v : values)
            v = (v & 0xFF00FFFF) | uint32_t(rng() % 16) << 16;
    int32_t w = 0, h = 0;
    s.GetSize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t v = values[rng() % 4];
            if (Bpp(f) == 4 && rng() % 3 == 0)
                v ^= f == kPixelRgb565A4 || f == kPixelRgb555A4 ? (rng() % 16) << 16 : (rng() & 0xFF) << 24;
            if ((f == kPixelRgb565A4 || f == kPixelRgb555A4) && rng() % 9 == 0)
                v |= 0xF0u << 16; // outside the format
            Put(s, x, y, v);
        }
    // The key pixel: what SetColorKeyAt builds from (0, 0) has byte 3 zero.
    if (Bpp(f) == 4 && f != kPixelRgb565A4 && f != kPixelRgb555A4)
        Put(s, 0, 0, Get(s, 0, 0) & 0xFFFFFF);
}

void FillRandom(CSurface& s, std::mt19937& rng)
{
    int32_t w = 0, h = 0;
    s.GetSize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            Put(s, x, y, uint32_t(rng()) & Mask(s.Format()));
}

constexpr BlitPath::RowForm kRowForms[] = {BlitPath::RowForm::kOnePixel, BlitPath::RowForm::kSse2,
                                           BlitPath::RowForm::kAvx2};

// The row form limited for a scope.
struct FormLimit {
    explicit FormLimit(BlitPath::RowForm form) { BlitPath::Limit(form); }
    ~FormLimit() { BlitPath::Limit(BlitPath::RowForm::kAvx2); }
    FormLimit(const FormLimit&) = delete;
    FormLimit& operator=(const FormLimit&) = delete;
};

} // namespace

// Unscaled squares run whole blocks of pixels where the rule has them: every row form is
// held to the reference.
TEST(PolygonRules, EveryPairAgainstThePerPixelReference)
{
    HeadlessDisplayScope scope;
    std::mt19937 rng(1016);
    const int opacities[] = {0, 1, 15, 16, 17, 100, 112, 128, 200, 240, 254, 255};
    for (const BlitPath::RowForm form : kRowForms)
        for (Op op : {kPlain, kKeyed, kBlend})
            for (PixelFormat sf : kFormats)
                for (PixelFormat df : kFormats) {
                    if (Outcome(sf, df) != 0)
                        continue;
                    for (int opacity : opacities) {
                        if (op != kBlend && opacity != 0)
                            continue;
                        SCOPED_TRACE(testing::Message() << "op " << op << " " << sf << " to " << df << " at " << opacity
                                                        << " rows " << int(form));
                        const FormLimit limit(form);
                        CSurface src, dst;
                        ASSERT_EQ(MakeSurface(scope, src, sf, kW, kH), 0);
                        ASSERT_EQ(MakeSurface(scope, dst, df, kW, kH), 0);
                        FillSource(src, rng);
                        FillRandom(dst, rng);
                        src.SetColorKeyAt(0, 0);
                        const uint32_t key = src.GetColorKey();
                        std::vector<uint32_t> before;
                        for (int y = 0; y < kH; ++y)
                            for (int x = 0; x < kW; ++x)
                                before.push_back(Get(dst, x, y));
                        ASSERT_EQ(DrawOp(op, dst, src, opacity), 0);
                        for (int y = 0; y < kH; ++y)
                            for (int x = 0; x < kW; ++x)
                                ASSERT_EQ(Get(dst, x, y),
                                          Expected(op, sf, df, Get(src, x, y), before[y * kW + x], key, opacity))
                                    << "at " << x << "," << y << " source " << std::hex << Get(src, x, y) << " was "
                                    << before[y * kW + x] << " key " << key;
                        if (dst.DirectDrawSurface()) {
                            EXPECT_TRUE(Platform::HeadlessGuardsIntact(dst.DirectDrawSurface()));
                        }
                    }
                }
}

// A blended draw of a picture onto itself reads pixels the same row has already written:
// shifted one pixel to the right, or shrunk about its centre, unturned or slightly turned
// (the left half of each row reads what it has just written). Every row form must give what one pixel at a
// time gives.
TEST(PolygonRules, APictureBlendedOntoItselfGoesPixelByPixelInEveryRowForm)
{
    HeadlessDisplayScope scope;
    const Quad whole = TurnCorners::OfArea({0, 0, kW, kH});
    const std::pair<Quad, Quad> shapes[] = {
        {Quad{{{0, 0}, {kW - 2, 0}, {kW - 2, kH - 1}, {0, kH - 1}}},
         Quad{{{1, 0}, {kW - 1, 0}, {kW - 1, kH - 1}, {1, kH - 1}}}},
        {whole, *TurnCorners::RotatedScaled(kW, kH, kW / 2, kH / 2, 0, 50000, 60000)},
        {whole, *TurnCorners::RotatedScaled(kW, kH, kW / 2, kH / 2, 3, 50000, 65536)},
    };
    for (const auto& [from, to] : shapes)
        for (PixelFormat f : kFormats) {
            if (Outcome(f, f) != 0)
                continue;
            std::vector<uint32_t> results[std::size(kRowForms)];
            for (std::size_t k = 0; k < std::size(kRowForms); ++k) {
                SCOPED_TRACE(testing::Message()
                             << f << " rows " << int(kRowForms[k]) << " to " << to[0].x << "," << to[0].y);
                std::mt19937 rng(88);
                CSurface s;
                ASSERT_EQ(MakeSurface(scope, s, f, kW, kH), 0);
                FillSource(s, rng);
                s.SetColorKeyAt(0, 0);
                const FormLimit limit(kRowForms[k]);
                ASSERT_EQ(DrawPolygonBlendKeyed(&s, &s, 100, from.data(), to.data(), nullptr, 0, 4), 0);
                for (int y = 0; y < kH; ++y)
                    for (int x = 0; x < kW; ++x)
                        results[k].push_back(Get(s, x, y));
                EXPECT_EQ(results[k], results[0]);
            }
        }
}

// The rotated, scaled blend as the duel's effects draw it: turned by none, a quarter and
// odd angles, shrunk, unscaled and grown, cut by each edge and corner of the destination,
// from pictures of odd and even width, onto every display format from each picture it
// blends there. Every row form is held to the reference walk with the per-pixel rule; the
// pixels the walk does not reach keep their bytes.
TEST(PolygonRules, RotatedScaledBlendAgainstThePerPixelReference)
{
    HeadlessDisplayScope scope;
    constexpr int32_t kDstW = 37, kDstH = 29;
    const Rect screen{0, 0, kDstW, kDstH};
    struct Placement {
        const char* what;
        int32_t cx, cy;
    };
    const Placement placements[] = {{"inside", 18, 14},      {"left edge", 2, 15},    {"right edge", 35, 13},
                                    {"top edge", 17, 1},     {"bottom edge", 19, 27}, {"top-left corner", -2, -1},
                                    {"bottom-right", 38, 30}};
    const int32_t angles[] = {0, 128, 37, 301, 461};
    const std::pair<int32_t, int32_t> scales[] = {{40000, 40000}, {65536, 65536}, {111411, 85197}, {52429, 98304}};
    const std::pair<int32_t, int32_t> sizes[] = {{13, 9}, {20, 11}};
    const int opacities[] = {1, 100, 128, 255};
    const PixelFormat displayFormats[] = {kPixelRgb565, kPixelRgb555, kPixelRgb24,
                                          kPixelBgr24,  kPixelXrgb32, kPixelXbgr32};
    std::mt19937 rng(2071);
    int64_t drawn = 0, keyed = 0;
    for (PixelFormat df : displayFormats)
        for (PixelFormat sf : kFormats) {
            if (Outcome(sf, df) != 0)
                continue;
            for (const auto& [w, h] : sizes)
                for (const int32_t angle : angles)
                    for (const auto& [sx, sy] : scales)
                        for (const Placement& at : placements) {
                            const int opacity = opacities[rng() % std::size(opacities)];
                            SCOPED_TRACE(testing::Message()
                                         << sf << " to " << df << ", " << w << "x" << h << " angle " << angle
                                         << " scale " << sx << "," << sy << " " << at.what << " opacity " << opacity);
                            CSurface src;
                            ASSERT_EQ(MakeSurface(scope, src, sf, w, h), 0);
                            FillSource(src, rng);
                            src.SetColorKeyAt(0, 0);
                            const uint32_t key = src.GetColorKey();
                            std::vector<uint32_t> want(size_t(kDstW * kDstH));
                            for (uint32_t& p : want)
                                p = uint32_t(rng()) & Mask(df);
                            const std::vector<uint32_t> before = want;
                            const Quad from = TurnCorners::OfArea({0, 0, w, h});
                            const std::optional<Quad> to =
                                TurnCorners::RotatedScaled(w, h, at.cx, at.cy, angle, sx, sy);
                            ASSERT_TRUE(to.has_value());
                            PolyReference::Walk({from.begin(), from.end()}, {to->begin(), to->end()}, screen, false,
                                                {0, 0, w, h}, [&](const PolyReference::Mapping& m) {
                                                    const uint32_t s = Get(src, m.u, m.v);
                                                    const size_t i = size_t(m.y * kDstW + m.x);
                                                    want[i] = Expected(kBlend, sf, df, s, before[i], key, opacity);
                                                    ++drawn;
                                                    keyed += KeyMatch(sf, s, key) ? 1 : 0;
                                                });
                            for (const BlitPath::RowForm form : kRowForms) {
                                const FormLimit limit(form);
                                CSurface dst;
                                ASSERT_EQ(MakeSurface(scope, dst, df, kDstW, kDstH), 0);
                                for (int y = 0; y < kDstH; ++y)
                                    for (int x = 0; x < kDstW; ++x)
                                        Put(dst, x, y, before[size_t(y * kDstW + x)]);
                                ASSERT_EQ(DrawRotatedScaledBlend(&dst, &src, at.cx, at.cy, angle, sx, sy, opacity), 0);
                                for (int y = 0; y < kDstH; ++y)
                                    for (int x = 0; x < kDstW; ++x)
                                        ASSERT_EQ(Get(dst, x, y), want[size_t(y * kDstW + x)])
                                            << "at " << x << "," << y << " rows " << int(form) << " was " << std::hex
                                            << before[size_t(y * kDstW + x)];
                                if (dst.DirectDrawSurface()) {
                                    ASSERT_TRUE(Platform::HeadlessGuardsIntact(dst.DirectDrawSurface()));
                                }
                            }
                        }
        }
    // The table reaches many pixels, and key pixels among them.
    EXPECT_GT(drawn, 100000);
    EXPECT_GT(keyed, drawn / 10);
}

TEST(PolygonRules, WorkedValues)
{
    HeadlessDisplayScope scope;
    struct Case {
        const char* what;
        Op op;
        int sf, df;
        uint32_t s, d;
        int opacity;
        uint32_t out;
    };
    const Case cases[] = {
        {"alpha 128 white over black", kKeyed, kPixelArgb32, kPixelRgb24, 0x80FFFFFF, 0x000000, 0, 0x808080},
        {"alpha 128 black over white", kKeyed, kPixelArgb32, kPixelRgb24, 0x80000000, 0xFFFFFF, 0, 0x7F7F7F},
        {"16 levels, a = 8, 31 over 0", kKeyed, kPixelRgb555A4, kPixelRgb555, 0x00087C00, 0x0000, 0, 16 << 10},
        {"16 levels, a = 8, 0 over 31", kKeyed, kPixelRgb555A4, kPixelRgb555, 0x00080000, 0x7C00, 0, 14 << 10},
        {"a = 0 keeps the colour, clears bit 15", kKeyed, kPixelRgb555A4, kPixelRgb555, 0x00007FFF, 0x8123, 0, 0x0123},
        {"Bgr24 into Argb32", kPlain, kPixelBgr24, kPixelArgb32, 0x332211, 0, 0, 0xFF112233},
        {"Bgr24 into Abgr32", kPlain, kPixelBgr24, kPixelAbgr32, 0x332211, 0, 0, 0xFF332211},
        {"Xbgr32 byte 3 200 into Abgr32", kPlain, kPixelXbgr32, kPixelAbgr32, 0xC8332211, 0, 0, 0xFF332211},
        {"a cell's byte 3 survives", kPlain, kPixelRgb565, kPixelRgb565A4, 0x1234, 0x5A00FFFF, 0, 0x5A0F1234},
        {"RGB555 bit 15 into its cell", kPlain, kPixelRgb555, kPixelRgb555A4, 0x8123, 0x00000000, 0, 0x000F8123},
        {"cell bit 15 dropped onto RGB555", kPlain, kPixelRgb555A4, kPixelRgb555, 0x00008123, 0x0000, 0, 0x0123},
        {"alpha 0 drawn by the plain copy", kPlain, kPixelArgb32, kPixelXrgb32, 0x00123456, 0xAA000000, 0, 0x00123456},
        {"5 from 12, alpha 128 at 128: w = 64", kBlend, kPixelArgb32, kPixelRgb24, 0x80FFFFFF, 0x000000, 128, 0x404040},
        {"3 from 10, a = 15 at 128: 31 over 0", kBlend, kPixelRgb565A4, kPixelRgb565, 0x000FF800, 0x0000, 128,
         14 << 11},
        {"3 from 10, a = 15 at 128: 0 over 31", kBlend, kPixelRgb565A4, kPixelRgb565, 0x000F0000, 0xF800, 128,
         16 << 11},
        {"10 from 3 at 128", kBlend, kPixelRgb565, kPixelRgb565A4, 0xFFE0, 0x5A07001F, 128, 0x5A077BEF},
        {"format 3 at 112 keeps equal white", kBlend, kPixelRgb565, kPixelRgb565, 0xFFFF, 0xFFFF, 112, 0xFFFF},
        {"format 3 at 112 over near-white", kBlend, kPixelRgb565, kPixelRgb565, 0xFFFF, 0xFFFE, 112,
         30 << 11 | 62 << 5 | 30},
        {"format 10 white at 255 onto black", kBlend, kPixelRgb565A4, kPixelRgb565A4, 0x000FFFFF, 0x00000000, 255,
         29 << 11 | 59 << 5 | 29},
        {"12 from 6 at 255", kBlend, kPixelBgr24, kPixelArgb32, 0x332211, 0, 255, 0xFF112233},
        // Opacity 0 keeps every colour but still writes the fixed bytes and bits.
        {"0: alpha 255 from 5", kBlend, kPixelRgb24, kPixelArgb32, 0x123456, 0x00ABCDEF, 0, 0xFFABCDEF},
        {"0: alpha 255 from alpha 0", kBlend, kPixelArgb32, kPixelArgb32, 0x00123456, 0x00ABCDEF, 0, 0xFFABCDEF},
        {"0: byte 3 zero in 7", kBlend, kPixelXrgb32, kPixelXrgb32, 0x00123456, 0x77ABCDEF, 0, 0x00ABCDEF},
        {"0: byte 3 zero from 12", kBlend, kPixelArgb32, kPixelXrgb32, 0xFF123456, 0x77ABCDEF, 0, 0x00ABCDEF},
        {"0: bit 15 zero in 4", kBlend, kPixelRgb555, kPixelRgb555, 0x1234, 0x8321, 0, 0x0321},
        {"0: bit 15 zero in a cell", kBlend, kPixelRgb555, kPixelRgb555A4, 0x1234, 0x5A0F8321, 0, 0x5A0F0321},
        {"0: bit 15 zero between cells", kBlend, kPixelRgb555A4, kPixelRgb555A4, 0x000F1234, 0x5A0F8321, 0, 0x5A0F0321},
        {"0: an equal pixel in 4 is not written", kBlend, kPixelRgb555, kPixelRgb555, 0x9234, 0x9234, 0, 0x9234},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSurface src, dst;
        ASSERT_EQ(MakeSurface(scope, src, c.sf, 2, 1), 0);
        ASSERT_EQ(MakeSurface(scope, dst, c.df, 2, 1), 0);
        // The key lives at (1, 0), a pixel the one-pixel polygon never samples.
        Put(src, 1, 0, c.s ^ 0x0101);
        src.SetColorKeyAt(1, 0);
        Put(src, 0, 0, c.s);
        Put(dst, 0, 0, c.d);
        // A polygon needs two rows; the second lies outside the one-row destination, so exactly
        // pixel (0, 0) is drawn, from source pixel (0, 0).
        const Point one[] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
        const Point tall[] = {{0, 0}, {0, 0}, {0, 1}, {0, 1}};
        ASSERT_EQ(DrawOp(c.op, dst, src, c.opacity, one, tall), 0);
        EXPECT_EQ(Get(dst, 0, 0), c.out) << std::hex << Get(dst, 0, 0);
        EXPECT_EQ(Get(dst, 0, 0), Expected(c.op, c.sf, c.df, c.s, c.d, src.GetColorKey(), c.opacity));
    }
}

TEST(PolygonRules, OpacityEdges)
{
    HeadlessDisplayScope scope;
    std::mt19937 rng(7);
    // 256 and above draw exactly what DrawPolygonKeyed draws; -1 draws as 255.
    for (PixelFormat sf : kFormats)
        for (PixelFormat df : kFormats) {
            if (Outcome(sf, df) != 0)
                continue;
            SCOPED_TRACE(testing::Message() << sf << " to " << df);
            CSurface src, a, b, c, e;
            ASSERT_EQ(MakeSurface(scope, src, sf, kW, kH), 0);
            for (CSurface* d : {&a, &b, &c, &e})
                ASSERT_EQ(MakeSurface(scope, *d, df, kW, kH), 0);
            FillSource(src, rng);
            src.SetColorKeyAt(0, 0);
            FillRandom(a, rng);
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    Put(b, x, y, Get(a, x, y));
                    Put(c, x, y, Get(a, x, y));
                    Put(e, x, y, Get(a, x, y));
                }
            ASSERT_EQ(DrawOp(kKeyed, a, src, 0), 0);
            ASSERT_EQ(DrawOp(kBlend, b, src, 256), 0);
            ASSERT_EQ(DrawOp(kBlend, c, src, 1000), 0);
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    EXPECT_EQ(Get(b, x, y), Get(a, x, y));
                    EXPECT_EQ(Get(c, x, y), Get(a, x, y));
                }
            CSurface f;
            ASSERT_EQ(MakeSurface(scope, f, df, kW, kH), 0);
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x)
                    Put(f, x, y, Get(e, x, y));
            ASSERT_EQ(DrawOp(kBlend, e, src, -1), 0);
            ASSERT_EQ(DrawOp(kBlend, f, src, 255), 0);
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x)
                    EXPECT_EQ(Get(e, x, y), Get(f, x, y));
        }

    // A cell of the key colour with a = 15 onto RGB565: drawn at 256, skipped at 255.
    CSurface src, dst;
    ASSERT_EQ(MakeSurface(scope, src, kPixelRgb565A4, 2, 1), 0);
    ASSERT_EQ(MakeSurface(scope, dst, kPixelRgb565, 2, 1), 0);
    Put(src, 0, 0, 0x000F1234);
    src.SetColorKeyAt(0, 0);
    const Point tall[] = {{0, 0}, {0, 0}, {0, 1}, {0, 1}};
    Put(dst, 0, 0, 0x0000);
    ASSERT_EQ(DrawOp(kBlend, dst, src, 255, tall, tall), 0);
    EXPECT_EQ(Get(dst, 0, 0), 0x0000u);
    ASSERT_EQ(DrawOp(kBlend, dst, src, 256, tall, tall), 0);
    EXPECT_EQ(Get(dst, 0, 0), 0x1234u);
}

TEST(PolygonDispatch, ResultCodesOverEveryPair)
{
    HeadlessDisplayScope scope;
    for (Op op : {kPlain, kKeyed, kBlend})
        for (PixelFormat sf : kFormats)
            for (PixelFormat df : kFormats) {
                SCOPED_TRACE(testing::Message() << "op " << op << " " << sf << " to " << df);
                CSurface src, dst;
                ASSERT_EQ(MakeSurface(scope, src, sf, kW, kH), 0);
                ASSERT_EQ(MakeSurface(scope, dst, df, kW, kH), 0);
                std::mt19937 rng(sf * 16 + df);
                FillRandom(src, rng);
                FillRandom(dst, rng);
                std::vector<uint32_t> before;
                for (int y = 0; y < kH; ++y)
                    for (int x = 0; x < kW; ++x)
                        before.push_back(Get(dst, x, y));
                const int outcome = Outcome(sf, df);
                EXPECT_EQ(DrawOp(op, dst, src, 100), outcome == 2 ? 2 : 0);
                if (outcome != 0) {
                    for (int y = 0; y < kH; ++y)
                        for (int x = 0; x < kW; ++x)
                            EXPECT_EQ(Get(dst, x, y), before[y * kW + x]);
                }
            }
}

TEST(PolygonDispatch, LocksInOrderAndUnlocksOnEveryPath)
{
    HeadlessDisplayScope scope(kPixelXrgb32);
    using Platform::SurfaceLockEvent;
    CSurface dst, src, src565, empty;
    ASSERT_EQ(dst.Create(4, 4, false, false), 0);
    ASSERT_EQ(src.Create(4, 4, false, false), 0);
    ASSERT_EQ(MakeSurface(scope, src565, kPixelRgb565, 4, 4), 0);
    for (CSurface* s : {&dst, &src, &src565})
        s->SetSystemMemory(false);
    const auto* d = dst.DirectDrawSurface();
    const auto* s = src.DirectDrawSurface();
    const auto* s3 = src565.DirectDrawSurface();
    const Point sq[] = {{0, 0}, {3, 0}, {3, 3}, {0, 3}};
    auto& display = scope.Display();
    for (Op op : {kPlain, kKeyed, kBlend}) {
        SCOPED_TRACE(op);
        display.ClearLockLog();
        EXPECT_EQ(DrawOp(op, dst, src, 100, sq, sq), 0);
        EXPECT_EQ(display.LockLog(), (std::vector<SurfaceLockEvent>{{d, true}, {s, true}, {s, false}, {d, false}}));
        // An unsupported pair: 2 after unlocking the source, then the destination.
        display.ClearLockLog();
        EXPECT_EQ(DrawOp(op, dst, src565, 100, sq, sq), 2);
        EXPECT_EQ(display.LockLog(), (std::vector<SurfaceLockEvent>{{d, true}, {s3, true}, {s3, false}, {d, false}}));
        // A source that cannot be locked: 1, the destination unlocked again.
        display.ClearLockLog();
        EXPECT_EQ(DrawOp(op, dst, empty, 100, sq, sq), 1);
        EXPECT_EQ(display.LockLog(), (std::vector<SurfaceLockEvent>{{d, true}, {d, false}}));
        // A destination that cannot be locked: 1, nothing locked.
        display.ClearLockLog();
        display.FailLocks(true);
        EXPECT_EQ(DrawOp(op, dst, src, 100, sq, sq), 1);
        display.FailLocks(false);
        EXPECT_TRUE(display.LockLog().empty());
    }
    // Null pictures.
    EXPECT_EQ(dst.DrawPolygon(nullptr, sq, sq, nullptr, 0, 4), 1);
    EXPECT_EQ(DrawPolygonBlendKeyed(nullptr, &src, 10, sq, sq, nullptr, 0, 4), 1);
    // At 256 the blended draw is the keyed draw: one lock of each picture, no more.
    display.ClearLockLog();
    EXPECT_EQ(DrawOp(kBlend, dst, src, 256, sq, sq), 0);
    EXPECT_EQ(display.LockLog(), (std::vector<SurfaceLockEvent>{{d, true}, {s, true}, {s, false}, {d, false}}));
}
