#include "screens/duel/dice_coin_effects.h"

#include <algorithm>
#include <new>

#include "core/cos_table.h"

namespace {

// A horizontal strip of frames whose count is its entry's level. A count of 0 or less, or a
// picture narrower than its count, has no frames: nothing of it is drawn.
struct FrameStrip {
    CSurface* picture = nullptr;
    int32_t frames = 0;
    int32_t frameWidth = 0;
    int32_t height = 0;

    FrameStrip(CSurface* p, int32_t n) : picture(p), frames(n)
    {
        int32_t w = 0;
        if (picture)
            picture->GetSize(w, height);
        frameWidth = frames > 0 ? w / frames : 0;
    }
    bool Usable() const { return picture && frameWidth > 0 && height > 0; }
    Rect Frame(int32_t f) const
    {
        f = ((f % frames) + frames) % frames;
        return {f * frameWidth, 0, (f + 1) * frameWidth, height};
    }
};

int32_t Width(CSurface* picture)
{
    int32_t w = 0, h = 0;
    if (picture)
        picture->GetSize(w, h);
    return w;
}

// A picture drawn through its own alpha, or keyed, at an opacity (256 and more: opaque).
void DrawAlphaAt(CSurface* dst, CSurface* src, int32_t x, int32_t y, int32_t opacity, const Rect* frame,
                 const Size* size)
{
    if (src && opacity > 0)
        dst->DrawBlendAuto(src, x, y, std::min(opacity, 255), frame, size, nullptr);
}

constexpr int32_t kCentreX = 525; // the field's centre column
constexpr int32_t kRowY = 300;

// Die: per value 1..6, the strip it rolls in after the first landing and the frame offset
// that brings it to rest on its face.
constexpr int32_t kDieStrip[6] = {4, 4, 2, 2, 2, 4};
constexpr int32_t kDieFrameOffset[6] = {8, 4, 8, 0, 4, 0};
constexpr int32_t kBlankFace = 6;
constexpr int32_t kFirstLanding = 256;
constexpr int32_t kSecondLanding = 384;
constexpr int32_t kRolled = 448;
constexpr int32_t kFadeFrom = 704;

// Coins: the shadow's frame for each coin frame, and the sparkle's frames over its life.
constexpr int32_t kCoinShadow[14] = {1, 2, 3, 3, 2, 1, 0, 1, 2, 3, 3, 2, 1, 0};
constexpr int32_t kSparkleFrames[8] = {3, 2, 1, 0, 0, 1, 2, 3};
constexpr int32_t kCoinSpacing = 128; // phase units between two coins: 16 frames
constexpr int32_t kCoinStrip = 0, kCoinShadowStrip = 1, kLandingFlash = 2, kCoinMask = 3, kShineBand = 4, kSparkles = 5;
constexpr int32_t kSparkleCount = 5;

} // namespace

namespace DiceGeometry {

int32_t Bounce(int32_t t)
{
    if (t < 0)
        return 0;
    if (t < kFirstLanding)
        return Sin512(t & 255) >> 7;
    if (t < kSecondLanding)
        return Sin512(2 * t & 255) >> 9;
    return 0;
}

int32_t Size(int32_t t, int32_t bounce) { return t < -192 ? 4 * t + 1024 : bounce / 2 + 256; }

int32_t Strip(int32_t t, int32_t value)
{
    return t <= kFirstLanding || value < 1 || value > 6 ? 0 : kDieStrip[value - 1];
}

int32_t StripFrame(int32_t t, int32_t value, int32_t n, bool up)
{
    if (n <= 0 || value < 1 || value > 6)
        return 0;
    const int32_t b = kDieFrameOffset[value - 1];
    const int32_t f = up ? (t / 8 + 256 + b) % n : (b - t / 8 + 255) % n;
    return f < 0 ? f + n : f;
}

} // namespace DiceGeometry

CDiceEffect* CDiceEffect::Create(uint16_t location, int32_t value)
{
    if (value < 1 || value > 6)
        return nullptr;
    return new (std::nothrow) CDiceEffect(location, value);
}

CDiceEffect::CDiceEffect(uint16_t location, int32_t rolled)
    : CDuelEffect(DuelEffectMask::kField, 272, "duel/effect/dice.txt", location, kStart), value(rolled)
{
}

void CDiceEffect::Update()
{
    phase += kStep;
    enabled = phase < kEnd ? 1 : 0;
}

void CDiceEffect::Draw(CCanvas* canvas)
{
    const int32_t t = phase;
    const bool up = y < kRowY;
    const int32_t b = DiceGeometry::Bounce(t);
    const int32_t z = DiceGeometry::Size(t, b);
    if (t > 0 && t <= kSecondLanding) {
        // Each frame closes 1 / (k + 1) of the way to the landing point.
        const int32_t k = (kSecondLanding - t) / 8;
        const int32_t landingY = up ? 236 : 364;
        x = (x - kCentreX) * k / (k + 1) + kCentreX;
        y = (y - landingY) * k / (k + 1) + landingY;
    } else if (t > kSecondLanding && t <= kRolled) {
        x = kCentreX;
        y = up ? t - 148 : 748 - t;
    }
    if (CSurface* dst = AsSurface(canvas)) {
        if (t < kRolled) {
            DrawTumbling(dst, t, b, z, up);
        } else {
            const int32_t q = t > kFadeFrom ? (kEnd - t) * 4 : 256;
            CSurface* face = Picture(value + kBlankFace);
            const int32_t w = Width(face);
            DrawAlphaAt(dst, Picture(kBlankFace), x - w / 2, y - w / 2, q, nullptr, nullptr);
            DrawAlphaAt(dst, face, x - w / 2, y - w / 2, q, nullptr, nullptr);
        }
    }
    if (t == kFirstLanding || t == kSecondLanding)
        DuelSoundLink::Play(DuelSound::kDice);
}

void CDiceEffect::DrawTumbling(CSurface* dst, int32_t t, int32_t b, int32_t z, bool up)
{
    const int32_t s = DiceGeometry::Strip(t, value);
    const FrameStrip shadow(Picture(s + 1), Level(s + 1));
    if (shadow.Usable()) {
        const int32_t zs = std::min(z, 256);
        const Size size{zs * shadow.frameWidth / 256, zs * shadow.height / 256};
        const int32_t u = b * 25 / 256;
        const Rect frame = shadow.Frame(DiceGeometry::StripFrame(t, value, shadow.frames, up));
        if (size.width > 0 && size.height > 0)
            dst->DrawAuto(shadow.picture, x + u + 7 * z / 256 - size.width / 2, y + u + 9 * z / 256 - size.height / 2,
                          &frame, &size, nullptr);
    }
    const FrameStrip die(Picture(s), Level(s));
    if (die.Usable()) {
        const Size size{z * die.frameWidth / 256, z * die.height / 256};
        const Rect frame = die.Frame(DiceGeometry::StripFrame(t, value, die.frames, up));
        if (size.width > 0 && size.height > 0)
            dst->DrawAuto(die.picture, x - size.width / 2, y - b * 50 / 256 - size.width / 2, &frame, &size, nullptr);
    }
}

namespace CoinGeometry {

ScreenPoint Target(int32_t i, int32_t count) { return {kCentreX + (100 - 100 * count) / 2 + 100 * i, kRowY}; }

int32_t AirFrame(int32_t d, int32_t result, int32_t n)
{
    if (n <= 0)
        return 0;
    const int32_t turns = result ? 5 * n : 4 * n + n / 2;
    return (turns * d / 256 + 6) % n;
}

int32_t GroundFrame(int32_t d, int32_t result, int32_t n) { return n > 0 ? (d < 1 || result ? 6 : 6 + n / 2) % n : 0; }

} // namespace CoinGeometry

CCoinEffect* CCoinEffect::Create(uint16_t location, uint32_t results, int32_t called, int32_t count)
{
    if (count != 1 && count != 3)
        return nullptr;
    return new (std::nothrow) CCoinEffect(location, results, called, count);
}

CCoinEffect::CCoinEffect(uint16_t location, uint32_t coinResults, int32_t calledSide, int32_t coins)
    : CDuelEffect(DuelEffectMask::kField, 272, "duel/effect/coin.txt", location, kStart), count(coins),
      results(coinResults & ((1u << coins) - 1)), called(calledSide != 0 ? 1 : 0)
{
    const FrameStrip coin(Picture(kCoinStrip), Level(kCoinStrip));
    if (coin.Usable()) {
        work_.Recreate(coin.frameWidth, coin.height, true);
        work_.SetFillColor(0);
    }
}

void CCoinEffect::Update()
{
    phase += kStep;
    enabled = phase < End() ? 1 : 0;
}

void CCoinEffect::Draw(CCanvas* canvas)
{
    CSurface* dst = AsSurface(canvas);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t d = phase - kCoinSpacing * i;
        if (d == 0)
            DuelSoundLink::Play(DuelSound::kCoin);
        if (dst)
            DrawCoin(dst, i, phase);
    }
}

void CCoinEffect::DrawCoin(CSurface* dst, int32_t i, int32_t t)
{
    const int32_t d = t - kCoinSpacing * i;
    if (d <= -128)
        return;
    const FrameStrip coin(Picture(kCoinStrip), Level(kCoinStrip));
    const FrameStrip shadow(Picture(kCoinShadowStrip), Level(kCoinShadowStrip));
    const int32_t r = Result(i);
    const int32_t h = d >= 0 && d <= 255 ? Sin512(d & 255) >> 7 : 0;
    const int32_t z = h / 2 + 256;
    const ScreenPoint target = CoinGeometry::Target(i, count);
    int32_t px = x, py = y;
    if (d > 256) {
        px = target.x;
        py = target.y;
    } else if (d >= 0) {
        px = x * (256 - d) / 256 + target.x * d / 256;
        py = y * (256 - d) / 256 + target.y * d / 256;
    }
    if (d >= 1 && d <= 255) {
        if (!coin.Usable())
            return;
        const int32_t f = CoinGeometry::AirFrame(d, r, coin.frames);
        if (shadow.Usable()) {
            const Rect frame = shadow.Frame(kCoinShadow[f % 14]);
            dst->DrawAuto(shadow.picture, px + h * 25 / 256 - shadow.frameWidth / 2,
                          py + h * 25 / 256 - shadow.height / 2, &frame, nullptr, nullptr);
        }
        const Size size{z * coin.frameWidth / 256, z * coin.height / 256};
        const Rect frame = coin.Frame(f);
        dst->DrawAuto(coin.picture, px - size.width / 2, py - h * 50 / 256 - size.width / 2, &frame, &size, nullptr);
        return;
    }
    // On the ground: fading in at its card, or landed on the row.
    const int32_t e = t - kCoinSpacing * count - 512;
    const int32_t a = d < -64 ? 4 * d + 512 : (e >= -63 ? -4 * e : 256);
    if (shadow.Usable()) {
        const Rect frame = shadow.Frame(0);
        DrawAlphaAt(dst, shadow.picture, px - shadow.frameWidth / 2 + 1, py - shadow.frameWidth / 2 + 1, a, &frame,
                    nullptr);
    }
    if (coin.Usable()) {
        const Rect frame = coin.Frame(CoinGeometry::GroundFrame(d, r, coin.frames));
        DrawAlphaAt(dst, coin.picture, px - coin.frameWidth / 2, py - coin.frameWidth / 2, a, &frame, nullptr);
    }
    if (d > 256 && d < 320) {
        if (CSurface* flash = Picture(kLandingFlash)) {
            int32_t fw = 0, fh = 0;
            flash->GetSize(fw, fh);
            const Size size{fw * (2 * d - 256) / 256, fh * (2 * d - 256) / 256};
            DrawAlphaAt(dst, flash, px - size.width / 2, py - size.height / 2, (320 - d) * 4, nullptr, &size);
        }
    }
    if (Shines(i) && coin.Usable())
        DrawShine(dst, i, px, py, e);
}

void CCoinEffect::DrawShine(CSurface* dst, int32_t i, int32_t px, int32_t py, int32_t e)
{
    const int32_t fw0 = FrameStrip(Picture(kCoinStrip), Level(kCoinStrip)).frameWidth;
    int32_t w0 = 0, h0 = 0;
    if (CSurface* coin = Picture(kCoinStrip))
        coin->GetSize(w0, h0);
    CSurface* mask = Picture(kCoinMask);
    CSurface* band = Picture(kShineBand);
    if (e >= -320 && e < -192 && mask && band && work_.Format() != kPixelNone) {
        const int32_t w3 = Width(mask), w4 = Width(band);
        work_.Fill(nullptr);
        work_.Blt(band, (w4 + w3) * (2 * e + 640) / 256 - w4, 0, nullptr, nullptr, nullptr);
        work_.AlphaFromMask(mask, 0, 255, 0, 255, 0, 0, nullptr, nullptr, nullptr);
        dst->BltAdd(&work_, px - w3 / 2, py - w3 / 2, nullptr, nullptr, nullptr);
    }
    const FrameStrip sparkle(Picture(kSparkles), Level(kSparkles));
    if (!sparkle.Usable())
        return;
    for (int32_t k = 0; k < kSparkleCount; ++k) {
        const int32_t age = e + 256 - 16 * k;
        if (age < 0 || age >= 64)
            continue;
        const Rect frame = sparkle.Frame(kSparkleFrames[age / 8]);
        dst->DrawAuto(sparkle.picture, px + k * fw0 / 4 - fw0 / 2 - sparkle.frameWidth / 2,
                      py + ((3 * k + 2 * i) % 8) * h0 / 8 - h0 / 2 - sparkle.height / 2, &frame, nullptr, nullptr);
    }
}
