#include "screens/duel/fusion_effect.h"

#include <algorithm>

#include "core/cos_table.h"
#include "gfx/poly/turned_draw.h"
#include "gfx/surface.h"
#include "screens/duel/card_pictures.h"
#include "screens/duel/duel_music_link.h"
#include "screens/duel/rival_reaction.h"
#include "ui/picture_list.h"

namespace {

constexpr int32_t kOne = 0x10000; // 1.0 in 16.16
constexpr int32_t kSwirl = 1;
constexpr int32_t kBurst = 2;
// The spark pictures a spark steps through, 0 a frame it is not shown.
constexpr int32_t kSparkFrames[12] = {3, 4, 5, 4, 3, 0, 6, 7, 8, 7, 6, 0};
constexpr int32_t kSparksPerWave = 4;
constexpr int32_t kWaveSpacing = 32; // phase units between two waves: 8 frames
constexpr int32_t kLastWave = 256;
constexpr int32_t kSparkLife = 128;

// A card's small picture; nothing for card 0 or a card the list does not hold.
CSurface* MiniPicture(int32_t card)
{
    CFolderPictureList* list = CardFaceLayouts::MiniList();
    return card > 0 && list ? list->GetPicture(card) : nullptr;
}

// The picture with its top-left at (x, y), at the size w x h (stretched only where it differs).
void BltAtSize(CSurface* dst, CSurface* picture, int32_t x, int32_t y, int32_t w, int32_t h)
{
    if (!picture || w <= 0 || h <= 0)
        return;
    int32_t pw = 0, ph = 0;
    picture->GetSize(pw, ph);
    const Size size{w, h};
    dst->Blt(picture, x, y, nullptr, pw == w && ph == h ? nullptr : &size, nullptr);
}

} // namespace

namespace FusionSummonGeometry {

int32_t MaterialAngle(int32_t i, int32_t count, int32_t orbit)
{
    return (512 * i) / count + (count == 2 ? 128 : 0) + orbit;
}

int32_t SparkPicture(int32_t t, int32_t k, int32_t j) { return kSparkFrames[(t / 4 + t - k + j) % 12]; }

} // namespace FusionSummonGeometry

CFusionSummonEffect::CFusionSummonEffect(int32_t fusingSide, int32_t fused, int32_t material1, int32_t material2,
                                         int32_t material3)
    : CDuelEffect(DuelEffectMask::kFullScreen, 0, "duel/effect/fusion.txt", 0, 0), side(fusingSide),
      count(material3 != 0 ? 3 : 2), fusedCard(fused), materials{material1, material2, material3}
{
    x = kCentreX;
    y = kCentreY;
    // No picture may load in the middle of the sequence.
    for (int32_t k = 0; k < pictures.GetCount(); ++k)
        Picture(k);
    CardFaceLayouts::Acquire();
    FullScreenEffect::RequestTransition();
}

CFusionSummonEffect::~CFusionSummonEffect() { CardFaceLayouts::Release(); }

void CFusionSummonEffect::Update() { phase += kStep; }

void CFusionSummonEffect::Draw(CCanvas* canvas)
{
    const int32_t t = phase;
    FullScreenEffect::DrawFrozenScreen(canvas);
    if (t == 4)
        DuelSoundLink::Play(DuelSound::kFusion1);
    if (t == 384)
        DuelSoundLink::Play(DuelSound::kFusion2);
    if (CSurface* dst = AsSurface(canvas)) {
        DrawSwirlAndBurst(dst, t);
        DrawSparks(dst, t);
        DrawCards(dst, t);
    }
    RivalReaction::OnFusionEffectFrame(side, t);
    if (t >= kEnd) {
        enabled = 0;
        FullScreenEffect::EndTransition();
        DuelMusicLink::PlayForLife();
    }
}

void CFusionSummonEffect::DrawSwirlAndBurst(CSurface* dst, int32_t t)
{
    int32_t scale = 0, opacity = 0;
    if (t < 128) {
        spin -= (Sin512(t) * 8) >> 16;
        scale = t * 512;
        opacity = (Sin512(t) * 256) >> 16;
    } else if (t < 384) {
        spin -= 8;
        scale = kOne;
        opacity = 256;
    } else if (t < 448) {
        spin -= 8;
        scale = (448 - t) * 1024;
        opacity = (Cos512(2 * t - 256) * 256) >> 16;
    } else {
        spin -= 8;
    }
    if (CSurface* swirl = Picture(kSwirl); swirl && scale > 0 && opacity > 0)
        DrawRotatedScaledBlend(dst, swirl, kCentreX, kCentreY, spin, scale, scale, opacity);
    if (t < 384 || t >= 448)
        return;
    const int32_t burstScale = Cos512(2 * t + 128) * 2 + 32768;
    const int32_t burstOpacity = Cos512(2 * t - 256) >> 8;
    if (CSurface* burst = Picture(kBurst); burst && burstOpacity > 0)
        DrawRotatedScaledBlend(dst, burst, kCentreX, kCentreY, spin, burstScale, burstScale, burstOpacity);
}

void CFusionSummonEffect::DrawSparks(CSurface* dst, int32_t t)
{
    // The youngest wave first, then each older one still alive.
    for (int32_t k = std::min(t & ~(kWaveSpacing - 1), kLastWave); k > 0; k -= kWaveSpacing) {
        const int32_t age = t - k;
        if (age >= kSparkLife)
            continue;
        const int32_t r = Cos512(age) >> 7;
        for (int32_t j = 0; j < kSparksPerWave; ++j) {
            const int32_t e = FusionSummonGeometry::SparkPicture(t, k, j);
            CSurface* spark = e != 0 ? Picture(e) : nullptr;
            if (!spark)
                continue;
            int32_t pw = 0, ph = 0;
            spark->GetSize(pw, ph);
            const int32_t u = 128 * j + 2 * k - t + spin;
            dst->BltKeyed(spark, kCentreX + ((Cos512(u) * r) >> 16) - pw / 2,
                          kCentreY + ((Sin512(u) * r) >> 16) - ph / 2, nullptr, nullptr, nullptr);
        }
    }
}

void CFusionSummonEffect::DrawCards(CSurface* dst, int32_t t)
{
    const CardFaceSizes& sizes = CardFaceLayouts::Sizes();
    const int32_t w = sizes.miniWidth, h = sizes.miniHeight;
    if (t >= 384) {
        CSurface* fused = MiniPicture(fusedCard);
        BltAtSize(dst, fused, kCentreX - w / 2, kCentreY - h / 2, w, h);
        if (fused && t < 512) {
            // The new card flashes white and clears.
            int32_t pw = 0, ph = 0;
            fused->GetSize(pw, ph);
            const Size size{w, h};
            dst->BltAddLevel(fused, kCentreX - w / 2, kCentreY - h / 2, std::min(255, 1024 - 2 * t), nullptr,
                             pw == w && ph == h ? nullptr : &size, nullptr);
        }
        return;
    }
    int32_t r = 256, cw = w, ch = h;
    if (t < 32) {
        // Unfolding from thin and tall.
        orbit = -128;
        cw = t * w / 32;
        ch = 2 * h - t * h / 32;
    } else if (t >= 128) {
        // Spiralling in, faster and faster.
        const int32_t c = Cos512((t - 128) / 2);
        orbit -= 1 + (((kOne - c) * 64) >> 16);
        r = c >> 8;
    }
    for (int32_t i = 0; i < count; ++i) {
        const int32_t u = FusionSummonGeometry::MaterialAngle(i, count, orbit);
        BltAtSize(dst, MiniPicture(materials[i]), kCentreX + ((Cos512(u) * r) >> 16) - cw / 2,
                  kCentreY + ((Sin512(u) * r) >> 16) - ch / 2, cw, ch);
    }
}
