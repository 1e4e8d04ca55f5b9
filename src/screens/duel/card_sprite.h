#pragma once
#include <cstdint>

#include "app/task.h"
#include "duel/rules/links/duel_screen_link.h"
#include "screens/duel/card_pictures.h"
#include "ui/number_font.h"

class CSurface;
class CFolderPictureList;

// The per-card animations a presentation starts by writing state and timer; the piles add
// their own states after these.
enum class SpriteAnimation : int32_t {
    None = 0,
    Blink = 1,
    Shake = 2,
    CounterChange = 3,
    TurnCountChange = 4,
    Shuffle = 5,
};

// One card on the duel screen: it rests on the place of its display location, travels, turns
// and flips to a new location in 8 frames, plays the short per-card animations, and draws its
// picture with the face overlay.
class CCardSprite : public CTask {
public:
    static constexpr int32_t kAtRest = 256;
    static constexpr int32_t kUnitScale = 0x10000;

    explicit CCardSprite(int32_t card);
    ~CCardSprite() override;

    virtual bool IsBusy() const;
    void Update() override;
    void Draw(CCanvas* canvas) override;
    virtual void SetCard(int32_t card);
    virtual bool HitTest(int32_t x, int32_t y);

    void SetLocation(uint16_t location);
    void SnapToPlace();
    uint16_t GetLocation() const { return location; }
    // 0 upright; else a quarter turn per step: the other side's cards upside down, defence
    // sideways.
    int32_t RestAngle(uint16_t at) const;
    // The picture the sprite would draw now (at rest): half-size in the hand, mini elsewhere,
    // turned by the angle; the back while the flip shows less than half the face.
    CSurface* CurrentPicture();
    void SetAnimation(SpriteAnimation state, int32_t timer)
    {
        animState = static_cast<int32_t>(state);
        animTimer = timer;
    }

    // The shared pictures of every sprite: the overlay list and the back.
    static CFolderPictureList* OverlayList();
    static CCardPictureCache* BackCache();
    // The mini/full scale ratio c of a card entering or leaving the hand (16.16); 1.0 when
    // the card lists give no sizes.
    static int32_t HandScaleRatio();

    int32_t card = 0;
    int32_t progress = 0;
    int32_t animState = 0;
    int32_t animTimer = 0;
    uint8_t visible = 1;
    uint8_t upright = 0;
    uint8_t fixedPoint = 0;
    uint16_t location = 0;
    uint16_t previousLocation = 0;
    ScreenPoint start{0, 0};
    ScreenPoint current{0, 0};
    ScreenPoint target{0, 0};
    int32_t angle = 0;
    int32_t scale = kUnitScale;
    int32_t flip = 0;
    int32_t shownAttack = 0;
    int32_t shownDefense = 0;
    CCardPictureCache pictures;
    CNumberFont font{10};

protected:
    // Steps 1-3 of the update: the target, and at rest the point and the angle, or one
    // travelling frame. True at rest.
    bool UpdateMotion();
    // One travelling frame: the four aspects toward the location; at rest when all arrive.
    void Travel();
    // A picture drawn with its centre on (cx, cy), keyed.
    static void DrawCentred(CSurface* dst, CSurface* picture, int32_t cx, int32_t cy);
    void DrawAtRest(CSurface* dst);
    void DrawShuffle(CSurface* dst);
    void DrawTravelling(CSurface* dst);
    // The picture of a travelling or turning card: rotated and scaled, its width squeezed by
    // the flip.
    void DrawTurned(CSurface* dst, CSurface* picture);
    // 1 when the highlight frame is the other side's colour.
    int OwnerMismatch() const;
};

// The sprite under the pointer and whether the board highlights it, as the field board sets
// them every frame.
namespace CardSpriteHover {
void Set(const CCardSprite* sprite, bool highlight);
const CCardSprite* Sprite();
bool Highlight();
} // namespace CardSpriteHover

// The face overlay of a sprite at rest on a field place: eased ATK/DEF, changed type and
// attribute, turn count and counters.
namespace CardFaceOverlay {
void Draw(CCardSprite& sprite, CSurface* surface);
// The glyph count of a strip entry of a list: its level, 10 when 0.
int32_t GlyphCount(CFolderPictureList* list, int32_t entry);
// Points the font at a digit strip of the shared number list: false without one.
bool UseDigits(CNumberFont& font, int32_t entry);
} // namespace CardFaceOverlay
