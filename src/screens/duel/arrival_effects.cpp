#include "screens/duel/arrival_effects.h"

#include <algorithm>

#include "core/cos_table.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/duel_state.h"
#include "gfx/poly/turned_draw.h"
#include "gfx/transition/transition.h"
#include "screens/duel/card_location.h"
#include "screens/duel/duel_random.h"
#include "screens/duel/field_geometry.h"

namespace {

constexpr int32_t kOne = 0x10000;

} // namespace

int32_t ShownCard(int32_t card, uint16_t location)
{
    if (!CardLocation::IsFaceUp(location))
        return 0;
    CFolderPictureList* mini = CardFaceLayouts::MiniList();
    return mini && card >= 0 && card < mini->GetCount() ? card : -1;
}

Size PictureSize(CSurface* picture)
{
    Size s;
    if (picture)
        picture->GetSize(s.width, s.height);
    return s;
}

void DrawAtOpacity(CSurface* dst, CSurface* picture, int32_t x, int32_t y, int32_t opacity, const Size* size)
{
    if (!picture || opacity <= 0 || (size && (size->width <= 0 || size->height <= 0)))
        return;
    dst->DrawBlendAuto(picture, x, y, std::min(opacity, 255), nullptr, size, nullptr);
}

CSurface* EffectTarget(CCanvas* canvas)
{
    return canvas && canvas->Kind() == kDrawTargetSurface ? static_cast<CSurface*>(canvas) : nullptr;
}

void FetchAllPictures(CDuelEffect& effect)
{
    const int32_t n = effect.pictures.GetCount();
    for (int32_t k = 0; k < n; ++k)
        effect.Picture(k);
}

CSurface* FacePicture(CFolderPictureList* list, int32_t card)
{
    if (!list || card < 0 || card >= list->GetCount())
        return nullptr;
    CSurface* picture = list->GetPicture(card);
    const Size s = PictureSize(picture);
    return s.width > 0 && s.height > 0 ? picture : nullptr;
}

Size SmallCardSize(uint16_t location)
{
    const CardFaceSizes& s = CardFaceLayouts::Sizes();
    if (CardLocation::IsDefence(location))
        return {s.miniHeight, s.miniWidth};
    return {s.miniWidth, s.miniHeight};
}

// ---------------------------------------------------------------------------------------

CSetEffect::CSetEffect(int32_t card, uint16_t at)
    : CDuelEffect(DuelEffectMask::kField, 272, "duel/effect/set.txt", at, 0),
      monster(IsMonsterCard(static_cast<uint32_t>(card)) ? 1 : 0)
{
    cardPicture.SetCard(ShownCard(card, at));
    for (int k = 0; k < kSparks; ++k) {
        const int32_t r = 16 + static_cast<int32_t>(DuelRandom::Generator().Next() & 31);
        sparks[k] = {x + ((r * Cos512(64 * k)) >> 16), y + ((r * Sin512(64 * k)) >> 16)};
    }
    FetchAllPictures(*this);
    DuelEffectCards::Picture(cardPicture, location);
}

void CSetEffect::Update()
{
    phase += 12;
    enabled = phase <= 256 ? 1 : 0;
}

void CSetEffect::Draw(CCanvas* canvas)
{
    CSurface* dst = EffectTarget(canvas);
    if (!dst)
        return;
    const int32_t t = phase;
    const int32_t light = (Sin512(t) * 176) >> 16;
    if (CSurface* card = DuelEffectCards::Picture(cardPicture, location)) {
        const Size c = PictureSize(card);
        dst->BltAddLevel(card, x - c.width / 2, y - c.height / 2, Sin512(t) >> 9, nullptr, nullptr, nullptr);
    }
    if (CSurface* overlay = Picture(monster ? 0 : 1)) {
        const int32_t scale = t < 128 ? kOne : t * 512;
        DrawRotatedScaledBlend(dst, overlay, x, y, -(Cos512(t / 2) >> 8), scale, scale, light);
    }
    const Size p = PictureSize(Picture(2));
    for (int k = 0; k < kSparks; ++k) {
        const int32_t m = t - 16 * k;
        if (m < 0)
            continue;
        CSurface* spark = Picture(2 + ((m / 8) & 1) + (monster ? 0 : 2));
        if (!spark)
            continue;
        const int32_t rise = (m / 8) * (m / 8) / 16;
        dst->BltAddKeyedLevel(spark, sparks[k].x - p.width / 2, sparks[k].y - rise - p.height / 2, light, nullptr,
                              nullptr, nullptr);
    }
}

// ---------------------------------------------------------------------------------------

CSummonEffect::CSummonEffect(int32_t cardIndex, uint16_t at)
    : CDuelEffect(DuelEffectMask::kField, 272, "duel/effect/summon.txt", at, 0), card(cardIndex)
{
    FetchAllPictures(*this);
    FacePicture(CardFaceLayouts::FullList(), card);
}

void CSummonEffect::Update()
{
    phase += 8;
    enabled = phase <= 256 ? 1 : 0;
}

void CSummonEffect::Draw(CCanvas* canvas)
{
    CSurface* dst = EffectTarget(canvas);
    if (!dst)
        return;
    const int32_t t = phase;
    if (t <= 64) {
        if (CSurface* face = FacePicture(CardFaceLayouts::FullList(), card)) {
            const int32_t scale = (t + 64) * 256;
            DrawRotatedScaledBlend(dst, face, x, y, 128 * DuelEffectCards::QuarterTurns(location), scale, scale,
                                   Cos512(t + 56) >> 8);
        }
        return;
    }
    CSurface* strip = Picture(0);
    const Size p = PictureSize(strip);
    if (p.height <= 0 || p.width <= 0)
        return; // a strip of no height has no scroll position
    const Size card = SmallCardSize(location);
    const int32_t w = std::min(card.width, p.width);
    const int32_t s = (t * 5 / 8) % p.height;
    int32_t e = (s + card.height) % p.height;
    const uint32_t q = static_cast<uint32_t>(std::clamp((Sin512(t - 32) * 3) >> 10, 0, 255));
    const int32_t left = x - card.width / 2, top = y - card.height / 2;
    if (e < s) {
        const Rect wrapped{0, 0, w, e};
        if (e > 0)
            dst->Blend(strip, left, top + p.height - s, q, &wrapped, nullptr, nullptr);
        e = p.height;
    }
    const Rect rows{0, s, w, e};
    if (e > s)
        dst->Blend(strip, left, top, q, &rows, nullptr, nullptr);
}

// ---------------------------------------------------------------------------------------

CSpecialSummonEffect::CSpecialSummonEffect(int32_t cardIndex, uint16_t at)
    : CDuelEffect(DuelEffectMask::kField, 272, "duel/effect/sp_summon.txt", at, 0), card(ShownCard(cardIndex, at))
{
    const int32_t d = CardLocation::IsDefence(location) ? 1 : 0;
    for (int32_t i = 0; i < 4; ++i)
        Picture(i + 4 * d);
    cardPicture.SetCard(card);
    if (CSurface* source = DuelEffectCards::Picture(cardPicture, location)) {
        const Size s = PictureSize(source);
        if (s.width > 0 && s.height > 0 && work.Recreate(s.width, s.height, false) == 0) {
            work.Blt(source, 0, 0, nullptr, nullptr, nullptr);
            work.BltAddLevel(source, 0, 0, 64, nullptr, nullptr, nullptr);
        }
    }
    DuelSoundLink::Play(DuelSound::kReborn);
}

void CSpecialSummonEffect::Update()
{
    phase += 8;
    enabled = phase <= 320 ? 1 : 0;
}

void CSpecialSummonEffect::Draw(CCanvas* canvas)
{
    CSurface* dst = EffectTarget(canvas);
    if (!dst)
        return;
    const int32_t t = phase;
    const Size c = PictureSize(&work);
    if (t >= 64 && t < 320 && c.width > 0 && c.height > 0) {
        const int32_t strength = 256 - (Cos512(t - 192) >> 13);
        DrawJittered(dst, &work, x - c.width / 2, y - c.height / 2, strength, kTransitionBlt, 0, nullptr);
    }
    if (t < 192) {
        const int32_t d = CardLocation::IsDefence(location) ? 1 : 0;
        CSurface* frame = Picture((t / 16) % 4 + 4 * d);
        const Size f = PictureSize(frame);
        DrawAtOpacity(dst, frame, x - f.width / 2, y - f.height / 2, Cos512(t - 96) >> 8);
    }
}

// ---------------------------------------------------------------------------------------

CActivateEffect::CActivateEffect(int32_t card, uint16_t at)
    : CDuelEffect(DuelEffectMask::kField, DuelEffectCards::PriorityOver(at, 288), "duel/effect/activate.txt", at, 0),
      monster(IsMonsterCard(static_cast<uint32_t>(card)) ? 1 : 0)
{
    FetchAllPictures(*this);
    Size s = SmallCardSize(location);
    if (CardLocation::Pile(location) == kPileHand) {
        const CardFaceSizes& full = CardFaceLayouts::Sizes();
        s = {full.fullWidth / 2, full.fullHeight / 2};
    }
    if (s.width > 0 && s.height > 0 && work.Recreate(s.width, s.height, false) == 0) {
        work.SetFillColor(MakeColorRef(255, 255, 255));
        work.Fill(nullptr);
    }
}

void CActivateEffect::Update()
{
    if (!soundPlayed) {
        soundPlayed = 1;
        DuelSoundLink::Play(DuelSound::kMagicActive);
    }
    phase += 16;
    enabled = phase <= 256 ? 1 : 0;
}

void CActivateEffect::DrawLayers(CSurface* dst, int32_t cx, int32_t cy, int32_t t)
{
    const int32_t a = Sin512(t);
    const int32_t q = std::min(255, a >> 8);
    if (CSurface* back = Picture(2 * monster + 1))
        DrawRotatedScaledBlend(dst, back, cx, cy, t / 2, a, a, q);
    const Size c = PictureSize(&work);
    if (c.width > 0 && c.height > 0)
        DrawAtOpacity(dst, &work, cx - c.width / 2, cy - c.height / 2, a >> 9);
    if (CSurface* front = Picture(2 * monster))
        DrawRotatedScaledBlend(dst, front, cx, cy, t, a, a, q);
}

void CActivateEffect::Draw(CCanvas* canvas)
{
    if (CSurface* dst = EffectTarget(canvas))
        DrawLayers(dst, x, y, phase);
}

// ---------------------------------------------------------------------------------------

CCardPictureEffect::CCardPictureEffect(int32_t cardIndex)
    : CActivateEffect(cardIndex, CardLocation::Make(0, kPileHand, 0, false, true)), card(cardIndex)
{
    x = kCentreX;
    y = kCentreY;
    priority = 272;
    phase = -128;
    FacePicture(CardFaceLayouts::FullList(), card);
}

void CCardPictureEffect::Update()
{
    phase += 16;
    if (phase == 0)
        DuelSoundLink::Play(DuelSound::kMagicActive);
    enabled = phase <= 384 ? 1 : 0;
}

void CCardPictureEffect::Draw(CCanvas* canvas)
{
    CSurface* dst = EffectTarget(canvas);
    if (!dst)
        return;
    const int32_t t = phase;
    const int32_t s = t < 0 ? Cos512(t) >> 9 : 128;
    const int32_t q = t <= 255 ? s * 2 : Cos512(t - 256) >> 8;
    if (CSurface* face = FacePicture(CardFaceLayouts::FullList(), card)) {
        const Size f = PictureSize(face);
        const Size shown{s * f.width / 256, s * f.height / 256};
        if (shown.width > 0 && shown.height > 0)
            DrawAtOpacity(dst, face, kCentreX - shown.width / 2, kCentreY - shown.height / 2, q, &shown);
    }
    if (t >= 0 && t <= 256)
        DrawLayers(dst, kCentreX, kCentreY, t);
}
