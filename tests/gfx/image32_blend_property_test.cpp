// Every blend mode and its mirror, in both arithmetics, on random small pictures with and
// without stretch and clip, against a slow per-pixel reference written from the rule table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "gfx/image32.h"

namespace {

enum class Key { kNone, kWord, kColor };
enum class Arith { kPlain, kMmx };

uint32_t Ch(uint32_t p, int k) { return p >> (8 * k) & 0xFF; }
uint32_t Sat(int v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); }
uint32_t Word(const uint32_t c[4]) { return c[0] | c[1] << 8 | c[2] << 16 | c[3] << 24; }

struct Weights {
    uint32_t w1, w2;
};

using Rule = uint32_t (*)(uint32_t s, uint32_t d, Weights w, Arith arith);

uint32_t Copy(uint32_t s, uint32_t, Weights, Arith) { return s; }

uint32_t Half(uint32_t s, uint32_t d, Weights, Arith)
{
    uint32_t c[4];
    for (int k = 0; k < 3; ++k)
        c[k] = (Ch(s, k) + Ch(d, k)) / 2;
    c[3] = Ch(s, 3) & Ch(d, 3);
    return Word(c);
}

uint32_t Mix(uint32_t s, uint32_t d, Weights w, Arith)
{
    uint32_t c[4] = {0, 0, 0, 0};
    for (int k = 0; k < 3; ++k)
        c[k] = Sat(int(Ch(s, k) * Ch(w.w2, k) / 256 + Ch(d, k) * Ch(w.w1, k) / 256));
    return Word(c);
}

uint32_t Add(uint32_t s, uint32_t d, Weights, Arith arith)
{
    uint32_t c[4];
    for (int k = 0; k < 3; ++k)
        c[k] = Sat(int(Ch(s, k) + Ch(d, k)));
    const int a = int(Ch(s, 3) + Ch(d, 3));
    c[3] = arith == Arith::kPlain ? uint32_t(a % 256) : Sat(a);
    return Word(c);
}

uint32_t Subtract(uint32_t s, uint32_t d, Weights, Arith arith)
{
    uint32_t c[4];
    for (int k = 0; k < 3; ++k)
        c[k] = Sat(int(Ch(d, k)) - int(Ch(s, k)));
    const int a = int(Ch(d, 3)) - int(Ch(s, 3));
    c[3] = arith == Arith::kPlain ? uint32_t((a + 256) % 256) : Sat(a);
    return Word(c);
}

uint32_t Color(uint32_t s, uint32_t, Weights, Arith) { return s & 0xFFFFFF; }

uint32_t AlphaMix(uint32_t s, uint32_t d, Weights w, Arith)
{
    const uint32_t i = Ch(s, 3);
    uint32_t c[4] = {0, 0, 0, 0};
    for (int k = 0; k < 3; ++k) {
        const uint32_t w1 = Ch(w.w1, k), w2 = Ch(w.w2, k);
        const uint32_t sw = i < 255 ? i * w2 / 256 : w2;
        const uint32_t dw = i < 255 ? 255 - i * (255 - w1) / 256 : w1;
        c[k] = Sat(int(Ch(s, k) * sw / 256 + Ch(d, k) * dw / 256));
    }
    return Word(c);
}

uint32_t BltAlpha(uint32_t s, uint32_t d, Weights, Arith arith)
{
    const uint32_t a = Ch(s, 3);
    const uint32_t ws = a == 255 ? 256 : a;
    const uint32_t wd = arith == Arith::kMmx ? 256 - ws : (a == 0 ? 256 : 255 - a);
    uint32_t c[4] = {0, 0, 0, 0};
    for (int k = 0; k < 3; ++k)
        c[k] = Sat(int(Ch(s, k) * ws / 256 + Ch(d, k) * wd / 256));
    return Word(c);
}

uint32_t KeepAlpha(uint32_t s, uint32_t d, Weights, Arith) { return (s & 0xFFFFFF) | (d & 0xFF000000); }

struct ModeCase {
    BlendMode mode;
    const char* name;
    Key key;
    Rule rule;
};

const ModeCase kModes[] = {
    {BlendMode::kBltKeyed, "BltKeyed", Key::kWord, Copy},
    {BlendMode::kBlt, "Blt", Key::kNone, Copy},
    {BlendMode::kBlendHalfKeyed, "BlendHalfKeyed", Key::kWord, Half},
    {BlendMode::kBlendHalf, "BlendHalf", Key::kNone, Half},
    {BlendMode::kMixKeyed, "MixKeyed", Key::kWord, Mix},
    {BlendMode::kMix, "Mix", Key::kNone, Mix},
    {BlendMode::kAddKeyed, "AddKeyed", Key::kWord, Add},
    {BlendMode::kAdd, "Add", Key::kNone, Add},
    {BlendMode::kSubtractKeyed, "SubtractKeyed", Key::kWord, Subtract},
    {BlendMode::kSubtract, "Subtract", Key::kNone, Subtract},
    {BlendMode::kBltColorKeyed, "BltColorKeyed", Key::kColor, Color},
    {BlendMode::kBltColor, "BltColor", Key::kNone, Color},
    {BlendMode::kAlphaMix, "AlphaMix", Key::kNone, AlphaMix},
    {BlendMode::kBltAlpha, "BltAlpha", Key::kNone, BltAlpha},
    {BlendMode::kCopyColorKeepAlphaKeyed, "CopyColorKeepAlphaKeyed", Key::kWord, KeepAlpha},
    {BlendMode::kCopyColorKeepAlpha, "CopyColorKeepAlpha", Key::kNone, KeepAlpha},
};

// One axis of a stretch of n source pixels to m destination pixels. The normal walk uses the
// terms (n, m), the mirrored one the doubled terms (2n, 2m); both start with the error -m, and
// the image reads before it steps. Uncut, destination pixel k then samples
// G(k) = floor((k N + D - m - 1) / D) (N, D the numerator and divisor): the exact position
// k n / m just before exact hits for the normal walk, rounded to nearest (halves down) for the
// mirrored one. A leading cut of c pixels moves the source start by floor(E / D) + 1 where
// E = c N - m > 0. Both walks sample one pixel further where the error sits exactly on a
// multiple of the divisor before the next fractional step; with equal sizes and one pixel
// cut this gives the documented sample one to the left of the uncut one.
int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

struct Axis {
    int64_t n, m, cut;
    bool doubled;
    int64_t N() const { return doubled ? 2 * n : n; }
    int64_t D() const { return doubled ? 2 * m : m; }
    int64_t CutError() const { return cut * N() - m; }
    // How far the clip moves the source start.
    int64_t Advance() const { return cut >= 1 && CutError() > 0 ? CutError() / D() + 1 : 0; }
    int32_t Offset(int64_t k) const
    {
        const int64_t rem = N() % D();
        const int64_t g = FloorDiv(k * N() + D() - m - 1, D());
        if (cut >= 1) {
            const int64_t e = CutError();
            return static_cast<int32_t>(g + (e > 0 && e % D() == 0 && (k - cut) * rem == 0));
        }
        return static_cast<int32_t>(g + (D() - m - 1 + k * rem < 0));
    }
};

struct Call {
    int32_t x = 0, y = 0;
    std::optional<Rect> srcRect;
    std::optional<Size> dstSize;
    std::optional<Rect> clip;
    Weights weights{0, 0};
};

// Expected destination of one call, pixel by pixel.
std::vector<uint32_t> Reference(const ModeCase& m, bool mirrored, Arith arith, const std::vector<uint32_t>& src,
                                int32_t sw, int32_t sh, uint32_t key, std::vector<uint32_t> dst, int32_t dw, int32_t dh,
                                const Call& call)
{
    const Rect s = call.srcRect ? *call.srcRect : Rect{0, 0, sw, sh};
    const int32_t a = s.Width(), b = s.Height();
    if (a <= 0 || b <= 0)
        return dst;
    const Size size = call.dstSize ? *call.dstSize : Size{a, b};
    const bool oneToOne = size.width == a && size.height == b;
    const Rect dstBounds{0, 0, dw, dh};
    const Rect c = Intersect(call.clip ? *call.clip : dstBounds, dstBounds);
    const Rect inside = Intersect(s, {0, 0, sw, sh});
    if (inside.IsEmpty())
        return dst; // nothing of the picture to sample
    if (size.width <= 0 || size.height <= 0)
        return dst;
    const Axis across{a, size.width, c.left - call.x, mirrored};
    const Axis down{b, size.height, c.top - call.y, mirrored};
    // The mirrored clip can move the start past the far edge: nothing is visible then.
    if (!oneToOne && (across.Advance() >= a || down.Advance() >= b))
        return dst;
    for (int32_t j = 0; j < size.height; ++j) {
        for (int32_t k = 0; k < size.width; ++k) {
            const int32_t X = call.x + k, Y = call.y + j;
            if (X < c.left || X >= c.right || Y < c.top || Y >= c.bottom)
                continue;
            int32_t col, row;
            if (oneToOne) {
                col = mirrored ? s.right - 1 - k : s.left + k;
                row = s.top + j;
            } else {
                col = mirrored ? s.right - 1 - across.Offset(k) : s.left + across.Offset(k);
                row = s.top + down.Offset(j);
            }
            col = std::clamp(col, inside.left, inside.right - 1);
            row = std::clamp(row, inside.top, inside.bottom - 1);
            const uint32_t sp = src[row * sw + col];
            if (m.key == Key::kWord && sp == key)
                continue;
            if (m.key == Key::kColor && (sp & 0xFFFFFF) == key)
                continue;
            uint32_t& dp = dst[Y * dw + X];
            dp = m.rule(sp, dp, call.weights, arith);
        }
    }
    return dst;
}

struct Picture {
    CImage32 image;
    std::vector<uint32_t> pixels;
    int32_t w, h;
    Picture(int level, int32_t width, int32_t height) : image(level), w(width), h(height)
    {
        EXPECT_EQ(image.Recreate(width, height, false), 0);
        pixels.resize(size_t(width) * height);
    }
    void Store()
    {
        for (int32_t y = 0; y < h; ++y)
            std::copy_n(&pixels[y * w], w, image.Impl()->Row(y));
    }
    std::vector<uint32_t> Load() const
    {
        std::vector<uint32_t> out(pixels.size());
        for (int32_t y = 0; y < h; ++y)
            std::copy_n(image.Impl()->Row(y), w, &out[y * w]);
        return out;
    }
};

std::string Describe(const Rect& r)
{
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

std::string Describe(int32_t sw, int32_t sh, int32_t dw, int32_t dh, const Call& call)
{
    std::string out = "src " + std::to_string(sw) + "x" + std::to_string(sh) + " dst " + std::to_string(dw) + "x" +
                      std::to_string(dh) + " at " + std::to_string(call.x) + "," + std::to_string(call.y);
    if (call.srcRect)
        out += " srcRect " + Describe(*call.srcRect);
    if (call.dstSize)
        out += " size " + std::to_string(call.dstSize->width) + "x" + std::to_string(call.dstSize->height);
    if (call.clip)
        out += " clip " + Describe(*call.clip);
    return out;
}

constexpr uint32_t kKey = 0x00123456;

uint32_t RandomPixel(std::mt19937& rng)
{
    switch (rng() % 8) {
    case 0: return kKey;                         // skipped by every key test
    case 1: return kKey | 0xFF000000;            // the key's colour, skipped only by the colour test
    case 2: return uint32_t(rng() & 0x00FFFFFF); // alpha 0
    case 3: return uint32_t(rng() | 0xFF000000); // alpha 255
    default: return uint32_t(rng());
    }
}

Rect RandomRect(std::mt19937& rng, int32_t lo, int32_t hi)
{
    auto pick = [&] { return lo + int32_t(rng() % uint32_t(hi - lo + 1)); };
    int32_t l = pick(), r = pick(), t = pick(), bt = pick();
    if (l > r)
        std::swap(l, r);
    if (t > bt)
        std::swap(t, bt);
    return {l, t, r, bt};
}

struct Scenario {
    int cpuLevel;
    Arith arith;
};

class BlendProperty : public ::testing::TestWithParam<Scenario> {};

// srcInsidePicture false lets source rectangles reach outside the source picture: samples
// must then stay inside it (nearest column or row), with no read outside.
void RunRandomCalls(const Scenario& sc, bool srcInsidePicture, uint32_t seed, int rounds)
{
    std::mt19937 rng(seed);
    for (int round = 0; round < rounds; ++round) {
        const int32_t sw = 1 + rng() % 6, sh = 1 + rng() % 6, dw = 1 + rng() % 8, dh = 1 + rng() % 8;
        Picture src(sc.cpuLevel, sw, sh), dst(sc.cpuLevel, dw, dh);
        for (auto& p : src.pixels)
            p = RandomPixel(rng);
        src.Store();
        src.image.SetColorKeyRgb(0x12, 0x34, 0x56);
        Call call;
        call.x = int32_t(rng() % 12) - 4;
        call.y = int32_t(rng() % 12) - 4;
        if (rng() % 2) {
            call.srcRect =
                srcInsidePicture ? RandomRect(rng, 0, std::min(sw, sh)) : RandomRect(rng, -3, std::max(sw, sh) + 3);
            if (srcInsidePicture) {
                call.srcRect->right = std::min(call.srcRect->right, sw);
                call.srcRect->bottom = std::min(call.srcRect->bottom, sh);
            }
        }
        if (rng() % 2)
            call.dstSize = Size{int32_t(rng() % 10), int32_t(rng() % 10)};
        if (rng() % 2)
            call.clip = RandomRect(rng, -2, 10);
        call.weights = {uint32_t(rng() & 0x00FFFFFF), uint32_t(rng() & 0x00FFFFFF)};
        for (const ModeCase& m : kModes) {
            for (bool mirrored : {false, true}) {
                for (auto& p : dst.pixels)
                    p = RandomPixel(rng);
                dst.Store();
                const std::vector<uint32_t> expected =
                    Reference(m, mirrored, sc.arith, src.pixels, sw, sh, kKey, dst.pixels, dw, dh, call);
                Rect clip = call.clip.value_or(Rect{});
                const Rect* srcRect = call.srcRect ? &*call.srcRect : nullptr;
                const Size* dstSize = call.dstSize ? &*call.dstSize : nullptr;
                EXPECT_EQ(dst.image.Impl()->Draw(m.mode, mirrored, src.image, call.x, call.y, call.weights.w1,
                                                 call.weights.w2, srcRect, dstSize, call.clip ? &clip : nullptr),
                          0);
                const std::vector<uint32_t> got = dst.Load();
                const auto diff = std::mismatch(got.begin(), got.end(), expected.begin()).first - got.begin();
                ASSERT_EQ(got, expected) << "first difference at pixel " << diff << ": " << m.name
                                         << (mirrored ? " mirrored" : "") << " round " << round << ", "
                                         << Describe(sw, sh, dw, dh, call);
                if (call.clip) {
                    EXPECT_EQ(clip, Intersect(*call.clip, {0, 0, dw, dh}));
                }
            }
        }
    }
}

TEST_P(BlendProperty, EveryModeMatchesTheReference) { RunRandomCalls(GetParam(), true, 5, 2000); }

TEST_P(BlendProperty, SourceRectanglesOutsideThePictureSampleTheNearestInside)
{
    RunRandomCalls(GetParam(), false, 6, 1500);
}

INSTANTIATE_TEST_SUITE_P(Arithmetics, BlendProperty,
                         ::testing::Values(Scenario{1, Arith::kPlain}, Scenario{2, Arith::kPlain},
                                           Scenario{3, Arith::kMmx}, Scenario{4, Arith::kMmx}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.cpuLevel); });

} // namespace
