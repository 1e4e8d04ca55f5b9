#pragma once
#include <cstdint>

#include "app/task.h"
#include "core/owner_holder.h"

class CCanvas;
class CRandom;
class CSurface;

// A card the deck editor shows: a sprite of one of its four lists, or a flying card. This
// holds what the editor's lists and moves work with (its card, list, mark, free count and
// where it stands) and its motions: a glide that may flip the card, a spring that swings
// around its target, and a spiral that turns and scales it on the way.
class CDeckCardSprite : public CTask {
public:
    static constexpr TaskMask kMask = 1;
    static constexpr int32_t kArrived = 256;
    static constexpr uint16_t kFaceUp = 0x8000;
    static constexpr int32_t kUnitScale = 0x10000;
    static constexpr int32_t kHeldRaise = 1999;
    static constexpr int32_t kDragRaise = 3000;
    static constexpr int32_t kDimmedOpacity = 110;
    static constexpr int32_t kHighlightLevel = 80;

    enum Motion : int32_t { kGlide = 0, kSpring = 1, kSpiral = 2, kStopped = 4 };

    explicit CDeckCardSprite(int32_t card) : CTask(kMask), card(card) {}

    // While its motion has not arrived a sprite cannot be picked.
    virtual bool IsMoving() const { return progress != kArrived; }
    void Update() override;
    // The mini picture (the back while the back shows), cropped on a collection row, turned
    // and scaled, or squeezed by the flip; the highlight and the pick frame on top.
    void Draw(CCanvas* canvas) override;
    void SetCard(int32_t newCard) { card = newCard; }
    // Stands still at (x, y) at once: no motion, progress complete.
    void PlaceAt(int32_t px, int32_t py)
    {
        x = startX = targetX = px;
        y = startY = targetY = py;
        progress = kArrived;
        motion = kGlide;
    }
    // Glides from where it stands to (px, py).
    void GlideTo(int32_t px, int32_t py)
    {
        startX = x;
        startY = y;
        targetX = px;
        targetY = py;
        progress = 0;
        motion = kGlide;
    }

    // One frame of the motion; a collection row stands shifted by the panel offset.
    void Step(int32_t panelOffset);
    void StartSpring();
    void StartSpiral(int32_t px, int32_t py, int32_t newTargetScale, CRandom& random);
    void StartSpiral(int32_t px, int32_t py, int32_t newTargetScale);

    // Whether (px, py) falls on the card's picture of size w x h; a collection row shows
    // only the top-left 7/10 of it, and a moving card is never hit.
    bool HitTest(int32_t px, int32_t py, int32_t w, int32_t h) const;
    // The same with the mini card size.
    bool HitTest(int32_t px, int32_t py) const;

    int32_t list = 0;
    uint8_t lastCopy = 0; // the held collection card takes the row's last free copy
    int32_t motion = kGlide;
    int32_t overshootX = 0, overshootY = 0;
    double spiralAngle = 0; // radians
    double spiralRadius = 0;
    int32_t spiralSpin = 0;
    int32_t targetScale = kUnitScale;
    int32_t startScale = kUnitScale;
    int32_t mark = 0;
    int32_t pendingCard = 0; // shown from mid-flip on
    int32_t freeCount = 0;   // collection rows and the held collection card
    int32_t card = 0;
    int32_t x = 0, y = 0; // the centre of the card
    int32_t startX = 0, startY = 0;
    int32_t targetX = 0, targetY = 0;
    uint16_t faceFlags = kFaceUp;
    uint16_t targetFaceFlags = kFaceUp;
    int32_t flipStop = -1;   // the flip phase the flip halts at; -1 none
    int32_t flipPhase = 256; // below 128 the back shows
    int32_t scale = kUnitScale;
    int32_t rotation = 0; // 512 steps per turn
    int32_t progress = 0; // 0..256; 256 arrived
    uint8_t visibleMotion = 0;
    uint8_t shown = 1;
    int32_t grabX = 0, grabY = 0; // pointer to card centre while dragged

private:
    // The priority raise of a hovered or marked sprite while a card is held or dragged.
    void Raise();
    void DrawArrived(CCanvas* canvas, CSurface* picture, int32_t w, int32_t h);
    void DrawPicture(CCanvas* canvas, CSurface* picture, int32_t cx, int32_t cy, int32_t w, int32_t h);
    void DrawFrame(CCanvas* canvas, int32_t cx, int32_t cy, int32_t w, int32_t h) const;
    void StepGlide();
    void StepSpring();
    void StepSpiral();
    void AimOvershoot();
};

using CDeckCardSpriteHolder = COwnerHolder<CDeckCardSprite>;
