#include "screens/duel/phase_banner.h"

#include <algorithm>
#include <cstdlib>

#include "app/mouse.h"
#include "core/cos_table.h"
#include "duel/rules/battle/battle.h"
#include "duel/rules/state/duel_state.h"
#include "gfx/geometry.h"
#include "gfx/poly/turned_draw.h"
#include "gfx/surface.h"
#include "screens/duel/card_sprite.h"
#include "screens/duel/duel_effect.h"

namespace {

CPhaseIndicator* g_indicator = nullptr;
CPolledMouse* g_mouse = nullptr;

constexpr int32_t kCentreX = 525;
constexpr int32_t kCentreY = 300;
constexpr int32_t kBattle = static_cast<int32_t>(DuelPhase::Battle);

void SizeOf(CSurface* picture, int32_t& w, int32_t& h)
{
    w = h = 0;
    if (picture)
        picture->GetSize(w, h);
}

// A picture centred on a point: plainly, or blended at a level below 256.
void DrawCentred(CSurface* dst, CSurface* picture, int32_t cx, int32_t cy, int32_t level)
{
    if (!picture)
        return;
    int32_t w = 0, h = 0;
    SizeOf(picture, w, h);
    if (level >= 256)
        dst->BltKeyed(picture, cx - w / 2, cy - h / 2, nullptr, nullptr, nullptr);
    else if (level > 0)
        dst->DrawBlendKeyed(picture, cx - w / 2, cy - h / 2, level, nullptr, nullptr, nullptr);
}

// The slow step of the battle caption and the battle phase's fade-in.
int32_t StepOf(int32_t phase, int32_t progress) { return phase == kBattle && progress >= 64 && progress < 128 ? 4 : 8; }

} // namespace

CPhaseBanner::CPhaseBanner() : CTask(1)
{
    priority = 0x700;
    CResourceList::LoadFromData(pictures, "duel/phase_name/phase_name.txt");
}

CPhaseBanner::~CPhaseBanner() { pictures.ReleaseAllUpTo(0x7fffffff); }

void CPhaseBanner::Show(int32_t newSide, int32_t phase)
{
    side = newSide;
    kind = std::clamp(phase, 0, 5);
    progress = 0;
    if (kind == kBattle)
        DuelSoundLink::Play(DuelSound::kBattleTurn);
}

void CPhaseBanner::ShowTurnChange(int32_t newSide)
{
    side = newSide;
    kind = kTurnChange;
    progress = 0;
}

void CPhaseBanner::Update()
{
    if (kind == kIdle)
        return;
    progress += StepOf(kind, progress);
    if ((kind == kTurnChange && progress >= 384) || (kind != kTurnChange && progress >= 256)) {
        kind = kIdle;
        pictures.ReleaseAllUpTo(0x7fffffff);
    }
}

void CPhaseBanner::Draw(CCanvas* canvas)
{
    if (kind == kIdle || !AsSurface(canvas))
        return;
    const bool own = side == LocalSide();
    if (kind == kTurnChange)
        DrawTurnChange(canvas, own);
    else
        DrawPhase(canvas, own);
}

void CPhaseBanner::DrawPhase(CCanvas* canvas, bool own)
{
    CSurface* dst = AsSurface(canvas);
    CSurface* caption = pictures.GetPicture(kind + (own ? 0 : 6));
    const int32_t p = progress;
    if (p < 64) {
        const int32_t dx = (64 * Cos512(2 * p)) >> 16;
        DrawCentred(dst, caption, kCentreX - dx, kCentreY, 3 * p);
        DrawCentred(dst, caption, kCentreX + dx, kCentreY, 3 * p);
    } else if (p <= 128) {
        if (kind == kBattle && (p - 64) / 8 < 7) {
            DrawCentred(dst, pictures.GetPicture(12 + (p - 64) / 8 + (own ? 0 : 7)), kCentreX, kCentreY, 256);
            return;
        }
        DrawCentred(dst, caption, kCentreX, kCentreY, 256);
        const int32_t level = (-2 * p) & 0xFF;
        if (caption && level > 0) {
            int32_t w = 0, h = 0;
            SizeOf(caption, w, h);
            dst->BltAddKeyedLevel(caption, kCentreX - w / 2, kCentreY - h / 2, level, nullptr, nullptr, nullptr);
        }
    } else if (p < 256) {
        DrawCentred(dst, caption, kCentreX, kCentreY, (256 * Cos512(p - 128)) >> 16);
    }
}

void CPhaseBanner::DrawTurnChange(CCanvas* canvas, bool own)
{
    CSurface* dst = AsSurface(canvas);
    const int32_t base = own ? 36 : 26, p = progress;
    if (p < 64) {
        if (CSurface* frame = pictures.GetPicture(base))
            DrawCardFlipKeyed(dst, frame, kCentreX, kCentreY, 2 * (64 - p));
    } else if (p <= 320) {
        const int32_t n = 1 + std::min((p - 64) / 16, 8);
        if (n > 1)
            pictures.Release(base + n - 1);
        DrawCentred(dst, pictures.GetPicture(base + n), kCentreX, kCentreY, 256);
    } else if (p < 384) {
        if (CSurface* frame = pictures.GetPicture(base + 9))
            DrawCardFlipKeyed(dst, frame, kCentreX, kCentreY, 2 * (320 - p));
    }
}

CPhaseIndicator::CPhaseIndicator(int32_t initialSide) : CTask(1), side(initialSide)
{
    priority = 240;
    CResourceList::LoadFromData(pictures, "duel/phase/phase.txt");
    g_indicator = this;
}

CPhaseIndicator::~CPhaseIndicator()
{
    if (g_indicator == this)
        g_indicator = nullptr;
    pictures.ReleaseAllUpTo(0x7fffffff);
}

CPhaseIndicator* CPhaseIndicator::Current() { return g_indicator; }

void CPhaseIndicator::SetPhase(int32_t newSide, int32_t newPhase)
{
    if (newSide == side) {
        banner.Show(side, newPhase);
        phase = newPhase;
        phaseProgress = 0;
        return;
    }
    turnProgress = 0;
    banner.ShowTurnChange(newSide);
    DuelSoundLink::Play(DuelSound::kTurnChange);
    side = newSide;
    phase = newPhase;
}

void CPhaseIndicator::Update()
{
    if (turnProgress < kTurnDone) {
        turnProgress += 8;
        if (turnProgress >= kTurnDone) {
            pictures.ReleaseAllUpTo(0);
            if (phase >= 0) {
                banner.Show(side, phase);
                phaseProgress = 0;
            }
        }
        return;
    }
    phaseProgress += StepOf(phase, phaseProgress);
    if (phaseProgress >= 1024)
        phaseProgress -= 768;
}

void CPhaseIndicator::Button(int32_t i, int32_t& x, int32_t& y) const
{
    const int32_t level = pictures.GetLevel(i);
    x = level / 1000;
    y = level % 1000;
}

int32_t CPhaseIndicator::ButtonAt(int32_t x, int32_t y) const
{
    if (IsBusy())
        return -1;
    const int32_t dx = x - pictures.GetLevel(0) / 1000;
    if (dx < 0 || dx > 28)
        return -1;
    for (int32_t i = 0; i < kButtons; ++i) {
        const int32_t dy = y - pictures.GetLevel(i) % 1000;
        if (dy >= 3 && dy <= 56)
            return i;
    }
    return -1;
}

int32_t CPhaseIndicator::UpdateHighlight(int32_t x, int32_t y, bool leftPressed)
{
    highlighted = -1;
    const int32_t b = ButtonAt(x, y);
    const bool lit =
        (b == kBattle && phase == static_cast<int32_t>(DuelPhase::Main1) && HasAttackReadyMonster(LocalSide()) != 0) ||
        (b == static_cast<int32_t>(DuelPhase::Main2) && phase == kBattle) || b == static_cast<int32_t>(DuelPhase::End);
    if (lit)
        highlighted = b;
    return leftPressed ? highlighted : -1;
}

void CPhaseIndicator::Draw(CCanvas* canvas)
{
    CSurface* dst = AsSurface(canvas);
    if (!dst)
        return;
    const int32_t local = LocalSide();
    for (int32_t i = 0; i < kButtons; ++i) {
        CSurface* picture = pictures.GetPicture(i);
        if (!picture)
            continue;
        int32_t x = 0, y = 0, pw = 0, ph = 0;
        Button(i, x, y);
        SizeOf(picture, pw, ph);
        const int32_t w = pw / 2, h = ph / 2;
        const auto quarter = [&](bool lit, bool ownRow) {
            return Rect{lit ? w : 0, ownRow ? 0 : h, lit ? 2 * w : w, ownRow ? h : 2 * h};
        };
        if (turnProgress < kTurnDone) {
            const int32_t s = turnProgress - 24 * i;
            if (s < 0) {
                // The row of the side handing over.
                const Rect r = quarter(false, side != local);
                dst->BltKeyed(picture, x, y, &r, nullptr, nullptr);
            } else if (CSurface* strip = pictures.GetPicture((side == local ? 6 : 12) + i)) {
                const int32_t column = 8 - std::min(s, 64) / 8;
                const Rect r{column * w, 0, (column + 1) * w, h};
                dst->BltKeyed(strip, x, y, &r, nullptr, nullptr);
            }
            continue;
        }
        const bool ownRow = side == local;
        const Rect unlit = quarter(false, ownRow), litQ = quarter(true, ownRow);
        if (i == phase) {
            const int32_t p = phaseProgress;
            if (p >= 128 && p < 256) {
                dst->BltKeyed(picture, x, y, &litQ, nullptr, nullptr);
                continue;
            }
            int32_t level = 255;
            if (p < 128)
                level = (2 * p) & 0xFF;
            else if (p < 768)
                level = 127 + ((std::abs(Cos512((p - 256) / 2)) * 128) >> 16);
            dst->BltKeyed(picture, x, y, &unlit, nullptr, nullptr);
            dst->DrawBlendKeyed(picture, x, y, std::min(level, 255), &litQ, nullptr, nullptr);
            continue;
        }
        dst->BltKeyed(picture, x, y, &unlit, nullptr, nullptr);
        if (i == highlighted) {
            const Rect glow{litQ.left, litQ.top + 3, litQ.left + 29, litQ.top + 57};
            dst->BltAddKeyedLevel(picture, x, y + 3, 64, &glow, nullptr, nullptr);
        }
    }
    highlighted = -1;
}

namespace PhaseIndicator {
void SetPhase(int32_t side, int32_t phase)
{
    if (g_indicator)
        g_indicator->SetPhase(side, phase);
}
void SetMouse(CPolledMouse* mouse) { g_mouse = mouse; }
int32_t UpdateHighlight()
{
    if (!g_indicator)
        return -1;
    int32_t x = -1, y = -1;
    bool left = false, right = false;
    if (g_mouse) {
        g_mouse->GetPosition(x, y);
        g_mouse->GetPressed(left, right);
    }
    // A card drawn under the pointer takes the click: the end button's strip reaches over the
    // edge of the deck beside it, and one click there would both offer the surrender and end
    // the phase, leaving the surrender pointer on a turn that has gone.
    if (CardSpriteHover::Sprite())
        x = y = -1;
    return g_indicator->UpdateHighlight(x, y, left);
}
} // namespace PhaseIndicator

bool PhaseIndicatorIsAnimating() { return g_indicator && g_indicator->IsBusy(); }
