#include "screens/duel/quelth_effects.h"

#include <algorithm>

#include "core/cos_table.h"

namespace {

int32_t LetterNumber(int32_t number)
{
    return ((number % CQuelthLetterEffect::kLetters) + CQuelthLetterEffect::kLetters) % CQuelthLetterEffect::kLetters;
}

// Entries of the letter's list; their levels are frames x 1000 + a row offset.
constexpr int32_t kLight = 0;
constexpr int32_t kRing = 1;
constexpr int32_t kFill = 2;
constexpr int32_t kGlyphs = 3;
constexpr int32_t kTexture = 4;

int32_t Frames(int32_t level) { return level / 1000; }
int32_t Offset(int32_t level) { return level % 1000; }

} // namespace

CQuelthLetterEffect::CQuelthLetterEffect(int32_t number, uint16_t at, bool onBoard)
    : CDuelEffect(DuelEffectMask::kFieldAndFullScreen, DuelEffectCards::PriorityOver(at, 288), "duel/effect/quelth.txt",
                  at, -4 - (onBoard ? kBoardDelay * LetterNumber(number) : 0)),
      n(LetterNumber(number)), board(onBoard ? 1 : 0)
{
    // All five pictures now: no frame of the letter waits for a file.
    for (int32_t k = kLight; k <= kTexture; ++k)
        Picture(k);
    Rect glyph;
    if (EffectStrip::Frame(Picture(kGlyphs), Frames(Level(kGlyphs)), 0, glyph))
        work.Recreate(glyph.Width(), glyph.Height(), true);
    DuelSoundLink::Play(onBoard ? DuelSound::kQuelthAll : DuelSound::kQuelth);
}

ScreenPoint CQuelthLetterEffect::Centre(int32_t t) const
{
    if (!board)
        return {x, y};
    const int32_t d = std::clamp(t, 64, 256);
    return {((256 - d) * x + (n + 2) * 100 * (d - 64)) / 192,
            ((256 - d) * y + d * 300 - 19200) / 192 + (Sin512(8 * t) >> 13)};
}

int32_t CQuelthLetterEffect::DrawLight(CSurface* dst, ScreenPoint c, int32_t t)
{
    CSurface* light = Picture(kLight);
    const int32_t level = Level(kLight);
    int32_t w = 0, h0 = 0;
    if (light)
        light->GetSize(w, h0);
    const int32_t h = t < 64 ? 4 * t : 256;
    const int32_t top = c.y - (h0 * h / 256) / 2 - Offset(level);
    const int32_t frames = Frames(level);
    Rect frame;
    if (!dst || frames <= 0 || !EffectStrip::Frame(light, frames, (t / 8) % frames, frame))
        return top;
    const Size size{frame.Width() * h / 256, h0 * h / 256};
    const int32_t opacity = t > EndMark() ? Fade(t) : h;
    if (size.width > 0 && size.height > 0 && opacity > 0)
        dst->DrawBlendAuto(light, c.x - size.width / 2, top, opacity, &frame, &size, nullptr);
    return top;
}

void CQuelthLetterEffect::ComposeGlyph(int32_t t, const Rect& glyph)
{
    if (CSurface* texture = Picture(kTexture)) {
        int32_t w4 = 0, h4 = 0;
        texture->GetSize(w4, h4);
        if (w4 > 0) {
            work.Blt(texture, t % w4, 0, nullptr, nullptr, nullptr);
            work.Blt(texture, t % w4 - w4, 0, nullptr, nullptr, nullptr);
        }
    }
    const int32_t fills = Frames(Level(kFill));
    if (CSurface* fill = Picture(kFill); fill && fills > 0) {
        const int32_t k = (t / 8) % fills;
        const Rect frame =
            EffectStrip::OnPicture(fill, {k * glyph.Width(), 0, (k + 1) * glyph.Width(), glyph.Height()});
        if (!frame.IsEmpty())
            work.DrawAuto(fill, 0, 0, &frame, nullptr, nullptr);
    }
    work.AlphaFromMask(Picture(kGlyphs), 0, 255, 0, 255, 0, 0, &glyph, nullptr, nullptr);
}

void CQuelthLetterEffect::DrawGlyph(CSurface* dst, ScreenPoint c, int32_t top, int32_t t)
{
    Rect glyph;
    if (!dst || !EffectStrip::Frame(Picture(kGlyphs), Frames(Level(kGlyphs)), n, glyph))
        return;
    int32_t ww = 0, wh = 0;
    work.GetSize(ww, wh);
    if (ww != glyph.Width() || wh != glyph.Height())
        return;
    ComposeGlyph(t, glyph);
    const int32_t o = t - 64;
    const int32_t gy = top + Offset(Level(kGlyphs));
    if (o > 127) {
        dst->DrawBlendAuto(&work, c.x - ww / 2, gy, Fade(t), nullptr, nullptr, nullptr);
        return;
    }
    // Writing: the glyph widens from nothing while a wave runs down it and calms.
    const int32_t e = 16 - o / 8;
    const Size size{(o * ww * 2) >> 8, 1};
    if (size.width <= 0)
        return;
    for (int32_t i = 0; i < wh; ++i) {
        const Rect row{0, i, ww, i + 1};
        const int32_t dx = (Sin512(8 * o + 16 * i) * e) >> 16;
        dst->DrawAuto(&work, c.x - size.width / 2 + dx, gy + i, &row, &size, nullptr);
    }
}

void CQuelthLetterEffect::DrawRing(CSurface* dst, ScreenPoint c, int32_t top, int32_t t)
{
    static constexpr int32_t kTurning[4] = {2, 3, 4, 3};
    const int32_t l = (t - 32) / 4;
    const int32_t k = l <= 7 ? l / 4 : kTurning[l & 3];
    const int32_t drop = l <= 7 ? 8 - l : 0;
    CSurface* ring = Picture(kRing);
    const int32_t level = Level(kRing);
    Rect frame;
    if (dst && EffectStrip::Frame(ring, Frames(level), k, frame))
        dst->DrawBlendAuto(ring, c.x - frame.Width() / 2, top + Offset(level) + drop, Fade(t), &frame, nullptr,
                           nullptr);
}

void CQuelthLetterEffect::Draw(CCanvas* canvas)
{
    phase += kStep;
    const int32_t t = phase;
    enabled = t < EndMark() + 64 ? 1 : 0;
    if (t < 0)
        return;
    auto* dst = dynamic_cast<CSurface*>(canvas);
    const ScreenPoint c = Centre(t);
    const int32_t top = DrawLight(dst, c, t);
    if (t > 63)
        DrawGlyph(dst, c, top, t);
    if (t > 31)
        DrawRing(dst, c, top, t);
}

CQuelthBackdrop::CQuelthBackdrop() : CDuelEffect(DuelEffectMask::kFullScreen, -256, nullptr, 0, 0)
{
    FullScreenEffect::RequestTransition();
}

void CQuelthBackdrop::Draw(CCanvas* canvas) { FullScreenEffect::DrawFrozenScreen(canvas); }
