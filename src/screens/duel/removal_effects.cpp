#include "screens/duel/removal_effects.h"

#include <algorithm>

#include "core/cos_table.h"
#include "duel/rules/state/duel_state.h"
#include "gfx/poly/turned_draw.h"
#include "gfx/transition/transition.h"
#include "screens/duel/card_location.h"
#include "screens/duel/field_geometry.h"

namespace {

Size SizeOf(CSurface* picture)
{
    Size s;
    if (picture)
        picture->GetSize(s.width, s.height);
    return s;
}

ScreenPoint PointOf(uint16_t at)
{
    return DuelZone::PointWithOffset(CardLocation::Side(at), CardLocation::Pile(at), CardLocation::Index(at));
}

bool IsOtherSide(uint16_t at) { return CardLocation::Side(at) != LocalSide(); }

// Stretched to `size` at a constant opacity; nothing for an empty size or no opacity.
void DrawStretched(CSurface* dst, CSurface* picture, int32_t x, int32_t y, int32_t opacity, const Size& size)
{
    if (!picture || opacity <= 0 || size.width <= 0 || size.height <= 0)
        return;
    dst->DrawBlendAuto(picture, x, y, std::min(opacity, 255), nullptr, &size, nullptr);
}

constexpr int32_t kDeckPile = 13;
constexpr int32_t kMiddleX = 525;
constexpr int32_t kMiddleY = 300;

} // namespace

// ---------------------------------------------------------------------------------------

CBreakEffect::CBreakEffect(int32_t card, uint16_t at)
    : CDuelEffect(DuelEffectMask::kField, DuelEffectCards::PriorityOver(at, 272), "duel/effect/break.txt", at, 0)
{
    cardPicture.SetCard(CardLocation::IsFaceUp(at) ? card : 0);
    FetchAllPictures(*this);
    DuelEffectCards::Picture(cardPicture, location);
    DuelSoundLink::Play(DuelSound::kCardNormalBreak);
}

void CBreakEffect::Update()
{
    phase += 16;
    enabled = phase < 256 ? 1 : 0;
}

void CBreakEffect::Draw(CCanvas* canvas)
{
    CSurface* dst = EffectTarget(canvas);
    if (!dst)
        return;
    const int32_t t = phase;
    if (CSurface* flare = Picture(0)) {
        const Size p = SizeOf(flare);
        const int32_t a = t / 8;
        for (int32_t k = 0; k < 5; ++k) {
            const int32_t u = 512 * k / 5;
            dst->BltAddLevel(flare, x + ((Cos512(u) * a) >> 16) - p.width / 2,
                             y + ((Sin512(u) * a) >> 16) - p.height / 2, 255 - (t & 255), nullptr, nullptr, nullptr);
        }
    }
    if (CSurface* card = DuelEffectCards::Picture(cardPicture, location)) {
        const Size c = SizeOf(card);
        DrawShatterAssemble(dst, card, x - c.width / 2, y - c.height / 2, 256 - (Sin512(t / 2) >> 8), kTransitionBlt, 0,
                            nullptr);
    }
}

// ---------------------------------------------------------------------------------------

CExplosionEffect::CExplosionEffect(int32_t, uint16_t at)
    : CDuelEffect(DuelEffectMask::kField, 272, "duel/effect/explosion.txt", at, 0)
{
    FetchAllPictures(*this);
    DuelSoundLink::Play(DuelSound::kCardAttackedBreak);
}

void CExplosionEffect::Update() { phase += 8; }

void CExplosionEffect::Draw(CCanvas* canvas)
{
    CSurface* dst = EffectTarget(canvas);
    const int32_t t = phase;
    if (dst && t >= 32 && t < 144) {
        if (CSurface* flash = Picture(1)) {
            const int32_t scale = (t + 96) * 256;
            DrawRotatedScaledBlend(dst, flash, x, y, 0, scale, scale, std::min(255, t + 96));
        }
    }
    if (t >= 128 && t < 208) {
        const int32_t f = (5 * t - 640) / 64 + 2;
        if (f >= 7)
            return;
        if (CSurface* frame = Picture(f); frame && dst) {
            const Size s = SizeOf(frame);
            dst->BltAlpha(frame, x - s.width / 2, y - s.height / 2, nullptr, nullptr, nullptr);
        }
    }
    if (t > 207)
        enabled = 0;
    if (t > 127 || !dst)
        return;
    if (CSurface* flash = Picture(0)) {
        const int32_t scale = (t + 128) * 256;
        DrawRotatedScaledBlend(dst, flash, x, y, t, scale, scale, std::min(255, Cos512(t - 64) >> 8));
    }
}

// ---------------------------------------------------------------------------------------

CChainDisableEffect::CChainDisableEffect(uint16_t at)
    : CDuelEffect(DuelEffectMask::kField, 273, "duel/chain/disable.txt", at, 0)
{
    FetchAllPictures(*this);
}

void CChainDisableEffect::Update()
{
    phase += 1;
    enabled = phase < 24 ? 1 : 0;
}

void CChainDisableEffect::Draw(CCanvas* canvas)
{
    CSurface* dst = EffectTarget(canvas);
    CSurface* mark = Picture((phase / 2) % 6);
    if (!dst || !mark)
        return;
    // The zone may have moved since the mark was made: it stays on the card.
    const ScreenPoint p = PointOf(location);
    const Size s = SizeOf(mark);
    if (CardLocation::IsDefence(location))
        DrawQuarterTurnKeyed(dst, mark, p.x - s.height / 2, p.y - s.width / 2, 90, 0);
    else
        dst->DrawAuto(mark, p.x - s.width / 2, p.y - s.height / 2, nullptr, nullptr, nullptr);
}

// ---------------------------------------------------------------------------------------

CCardFlightEffect::CCardFlightEffect(int32_t cardIndex, uint16_t to, uint16_t from)
    : CDuelEffect(DuelEffectMask::kField, 272, nullptr, from, 0), card(CardLocation::IsFaceUp(from) ? cardIndex : 0),
      destination(to), source(from)
{
    FacePicture(CardFaceLayouts::FullList(), card);
}

void CCardFlightEffect::Update() { phase += 8; }

void CCardFlightEffect::Draw(CCanvas* canvas)
{
    const int32_t t = phase;
    CSurface* dst = EffectTarget(canvas);
    CSurface* face = FacePicture(CardFaceLayouts::FullList(), card);
    if (dst && face) {
        const ScreenPoint s = PointOf(source), d = PointOf(destination);
        const int32_t f = t < 128 ? 0 : (t - 128) * 4;
        const int32_t px = s.x + f * (d.x - s.x) / 256, py = s.y + f * (d.y - s.y) / 256;
        const int32_t z = Cos512(t < 128 ? t - 128 : 2 * (t - 128)) / 256 + 256;
        DrawRotatedScaledBlend(dst, face, px, py, IsOtherSide(source) ? 256 : 0, z * 64, z * 64, 128);
    }
    // The phase steps by 8 from 0, so it meets 192 exactly; past it the flight is over anyway.
    if (t >= 192 && enabled) {
        DuelSoundLink::Play(DuelSound::kEquip);
        enabled = 0;
    }
}

// ---------------------------------------------------------------------------------------

CDeckShuffleEffect::CDeckShuffleEffect(int deckSide)
    : CDuelEffect(DuelEffectMask::kField, 1792, "duel/effect/shuffle.txt", CardLocation::Make(deckSide, kDeckPile, 0),
                  0),
      side(deckSide & 1)
{
    FetchAllPictures(*this);
}

void CDeckShuffleEffect::Update()
{
    phase += 8;
    if (phase >= 64 && phase <= 256 && phase % 64 == 0)
        DuelSoundLink::Play(DuelSound::kCardMove);
    enabled = phase < 324 ? 1 : 0;
}

void CDeckShuffleEffect::Draw(CCanvas* canvas)
{
    CSurface* dst = EffectTarget(canvas);
    CSurface* deck = Picture(0);
    if (!dst || !deck)
        return;
    const int32_t t = phase;
    const Size d0 = SizeOf(deck);
    if (t < 64 || t > 256) {
        const int32_t c = t > 256 ? 320 - t : t;
        const int32_t d = 4 * c, e = 2 * c + 128;
        const ScreenPoint q = DuelZone::PointWithOffset(side, kDeckPile, 0);
        const Size shown{e * d0.width / 256, e * d0.height / 256};
        DrawStretched(dst, deck, (q.x - kMiddleX) * (256 - d) / 256 + kMiddleX - shown.width / 2,
                      (q.y - kMiddleY) * (256 - d) / 256 + kMiddleY - shown.height / 2, d, shown);
        return;
    }
    dst->DrawAuto(deck, kMiddleX - d0.width / 2, kMiddleY - d0.height / 2, nullptr, nullptr, nullptr);
    if (CSurface* frame = Picture((t / 8) % 5 + 1)) {
        const Size k = SizeOf(frame);
        dst->DrawAuto(frame, kMiddleX - k.width / 2, 326 - d0.height / 2, nullptr, nullptr, nullptr);
    }
}

// ---------------------------------------------------------------------------------------

CExclusionEffect::CExclusionEffect(int32_t cardIndex, uint16_t at)
    : CDuelEffect(DuelEffectMask::kField, 288, "duel/effect/exclusion.txt", at, 64),
      card(CardLocation::IsFaceUp(at) ? cardIndex : 0)
{
    FetchAllPictures(*this);
    miniHeld = FacePicture(CardFaceLayouts::MiniList(), card) ? 1 : 0;
    DuelSoundLink::Play(DuelSound::kIgnore);
}

void CExclusionEffect::Draw(CCanvas* canvas)
{
    phase += 8;
    const int32_t t = phase;
    if (CSurface* dst = EffectTarget(canvas)) {
        if (t < 128) {
            if (CSurface* mini = FacePicture(CardFaceLayouts::MiniList(), card)) {
                const CardFaceSizes& s = CardFaceLayouts::Sizes();
                DrawQuarterTurn(dst, mini, x - s.miniWidth / 2, y - s.miniHeight / 2, IsOtherSide(location) ? 180 : 0,
                                0);
            }
        }
        if (t > 128) {
            const int32_t l = (Sin512(t) >> 9) + 128;
            CSurface* burst = Picture((t / 8) % 6 + 2);
            const Size b = SizeOf(Picture(2));
            const Size shown{l * b.width / 256, l * b.height / 256};
            DrawStretched(dst, burst, x - shown.width / 2, y - shown.height / 2, Sin512(t) >> 7, shown);
        } else if (CSurface* wave = Picture(1)) {
            const int32_t h = Cos512(2 * t + 256) >> 8;
            const Size w1 = SizeOf(wave);
            const Size shown{h * w1.width / 256, w1.height};
            for (int32_t i = 0; i < 3; ++i)
                DrawStretched(dst, wave, x + (i - 1) * (w1.width + 1) - shown.width / 2, y - w1.height / 2, h, shown);
        }
        if (t >= 96) {
            const int32_t o = t > 128 ? Sin512(t) : Cos512(4 * (t & 127));
            const int32_t l = t > 128 ? (Sin512(t) >> 9) + 128 : 256;
            CSurface* flash = Picture(0);
            const Size f = SizeOf(flash);
            const Size shown{l * f.width / 256, l * f.height / 256};
            DrawStretched(dst, flash, x - shown.width / 2, y - shown.height / 2, o >> 8, shown);
        }
    }
    if (t >= 256) {
        // The back (card 0) stays: every face-down card on the board shows it.
        if (miniHeld && card > 0)
            if (CFolderPictureList* mini = CardFaceLayouts::MiniList())
                mini->Release(card);
        miniHeld = 0;
        enabled = 0;
    }
}
