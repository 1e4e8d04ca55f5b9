#include "screens/deck/deck_card_sprite.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "core/cos_table.h"
#include "core/random.h"
#include "screens/deck/deck_editor.h"
#include "screens/duel/card_pictures.h"

namespace {

constexpr int32_t kGlideStep = 32;
constexpr int32_t kSpiralStep = 8;
constexpr int32_t kSpringSnap = 4; // pixels on each axis
constexpr int32_t kMidFlip = 96;

// a + (b - a) x the sine of the eased step, in 16.16.
int32_t Ease(int32_t a, int32_t b, int32_t steps)
{
    return a + static_cast<int32_t>(static_cast<int64_t>(b - a) * Sin512(steps) / 65536);
}

bool FaceUp(uint16_t flags) { return (flags & CDeckCardSprite::kFaceUp) != 0; }

} // namespace

void CDeckCardSprite::Update()
{
    Step(TrunkView::PanelOffset);
    Raise();
    if (IsMoving())
        if (CDeckEditor* editor = CDeckEditor::Current())
            editor->moving = 1;
}

void CDeckCardSprite::Raise()
{
    const bool picked = mark != 0 || this == DeckSprites::Hovered;
    if (!picked)
        return;
    if (list != kTrunkList && DeckSprites::Held)
        priority = kHeldRaise;
    if (DeckSprites::Dragging)
        priority += kDragRaise;
}

void CDeckCardSprite::Step(int32_t panelOffset)
{
    if (progress == kArrived) {
        x = targetX + (list == kTrunkList ? panelOffset : 0);
        y = targetY;
        faceFlags = targetFaceFlags;
        return;
    }
    switch (motion) {
    case kGlide: StepGlide(); break;
    case kSpring: StepSpring(); break;
    case kSpiral: StepSpiral(); break;
    default: break; // stopped: it stands until something starts it again
    }
}

void CDeckCardSprite::StepGlide()
{
    const int32_t was = progress;
    const int32_t c = was + kGlideStep;
    progress = c;
    const bool last = was == kArrived - kGlideStep;
    if (x != targetX || y != targetY) {
        x = Ease(startX, targetX, c / 2);
        y = Ease(startY, targetY, c / 2);
        if (last) {
            x = startX = targetX;
            y = startY = targetY;
        }
    }
    if (FaceUp(faceFlags) != FaceUp(targetFaceFlags)) {
        flipPhase = FaceUp(faceFlags) ? kArrived - c : c;
        if (was == kMidFlip && pendingCard != card && pendingCard != 0)
            card = pendingCard;
        if (last)
            faceFlags = static_cast<uint16_t>((faceFlags & ~kFaceUp) | (targetFaceFlags & kFaceUp));
        if (flipPhase == flipStop) {
            motion = kStopped;
            flipStop = -1;
            return;
        }
    }
    // A move that ends early (nothing to move) still lets the flip run its course.
    if (x == targetX && y == targetY && FaceUp(faceFlags) == FaceUp(targetFaceFlags))
        progress = kArrived;
}

void CDeckCardSprite::AimOvershoot()
{
    overshootX = startX + (targetX - startX) * 12 / 10;
    overshootY = startY + (targetY - startY) * 12 / 10;
}

void CDeckCardSprite::StartSpring()
{
    motion = kSpring;
    startX = x;
    startY = y;
    progress = 0;
    AimOvershoot();
}

void CDeckCardSprite::StepSpring()
{
    const int32_t was = progress;
    progress = was + kGlideStep;
    x = Ease(startX, overshootX, progress / 2);
    y = Ease(startY, overshootY, progress / 2);
    if (was != kArrived - kGlideStep)
        return;
    if (std::abs(x - targetX) < kSpringSnap && std::abs(y - targetY) < kSpringSnap) {
        x = startX = targetX;
        y = startY = targetY;
        motion = kGlide;
        return;
    }
    // Another, smaller swing from where it stands.
    StartSpring();
}

void CDeckCardSprite::StartSpiral(int32_t px, int32_t py, int32_t newTargetScale, CRandom& random)
{
    targetX = px;
    targetY = py;
    motion = kSpiral;
    startX = x;
    startY = y;
    spiralSpin = static_cast<int32_t>(random.Next() & 127);
    if ((random.Next() & 1) != 0)
        spiralSpin = -spiralSpin;
    targetScale = newTargetScale;
    startScale = scale;
    const double dx = targetX - startX;
    const double dy = targetY - startY;
    spiralAngle = std::atan2(dy, dx);
    spiralRadius = std::sqrt(dx * dx + dy * dy);
    progress = 0;
}

void CDeckCardSprite::StartSpiral(int32_t px, int32_t py, int32_t newTargetScale)
{
    StartSpiral(px, py, newTargetScale, SharedRandom());
}

void CDeckCardSprite::StepSpiral()
{
    const int32_t was = progress;
    progress = was + kSpiralStep;
    const int32_t half = progress / 2;
    spiralRadius = spiralRadius * Cos512(half) / 65536.0;
    const int32_t angle = static_cast<int32_t>(std::lround(spiralAngle * 256.0 / std::numbers::pi)) + 2 * progress;
    x = targetX - static_cast<int32_t>(spiralRadius * Cos512(angle) / 65536.0);
    y = targetY - static_cast<int32_t>(spiralRadius * Sin512(angle) / 65536.0);
    rotation = Ease(spiralSpin, 0, half);
    scale = Ease(startScale, targetScale, half);
    if (was == kArrived - kSpiralStep) {
        x = startX = targetX;
        y = startY = targetY;
        motion = kGlide;
    }
}

bool CDeckCardSprite::HitTest(int32_t px, int32_t py, int32_t w, int32_t h) const
{
    if (IsMoving())
        return false;
    const int32_t left = x - w / 2;
    const int32_t top = y - h / 2;
    if (list == kTrunkList) {
        w = w * 7 / 10;
        h = h * 7 / 10;
    }
    return px >= left && px < left + w && py >= top && py < top + h;
}

bool CDeckCardSprite::HitTest(int32_t px, int32_t py) const
{
    const CardFaceSizes& sizes = CardFaceLayouts::Sizes();
    return HitTest(px, py, sizes.miniWidth, sizes.miniHeight);
}
