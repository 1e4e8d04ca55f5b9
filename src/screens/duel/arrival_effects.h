#pragma once
#include <cstdint>

#include "duel/rules/links/duel_screen_link.h"
#include "gfx/geometry.h"
#include "gfx/surface.h"
#include "screens/duel/card_pictures.h"
#include "screens/duel/duel_effect.h"

// A hold on the two shared card-face lists (full size and mini) for an effect that draws a
// card's whole picture from them by card index.
class CardFaceListsRef {
public:
    CardFaceListsRef() { CardFaceLayouts::Acquire(); }
    ~CardFaceListsRef() { CardFaceLayouts::Release(); }
    CardFaceListsRef(const CardFaceListsRef&) = delete;
    CardFaceListsRef& operator=(const CardFaceListsRef&) = delete;
};

// The frame being composed, when it is a surface (effects draw nothing on anything else).
CSurface* EffectTarget(CCanvas* canvas);
// Every picture of the effect's list, fetched now so that no frame loads one mid-animation.
void FetchAllPictures(CDuelEffect& effect);
// A card's whole picture from a shared face list by card index; null for an index outside the
// list (a card that vanished draws nothing, never the back in its place) or an empty picture.
CSurface* FacePicture(CFolderPictureList* list, int32_t card);
// The standard small card's size, sideways in defence.
Size SmallCardSize(uint16_t location);

// A card placed face down: the card lights up under a turning overlay, and sparks rise.
class CSetEffect : public CDuelEffect {
public:
    static constexpr int kSparks = 8;

    CSetEffect(int32_t card, uint16_t location);
    void Update() override;
    void Draw(CCanvas* canvas) override;

    uint8_t monster;
    CCardPictureCache cardPicture;
    ScreenPoint sparks[kSparks];
};

// A summon: the big card settles onto its zone, then a strip of light scrolls down over it.
class CSummonEffect : public CDuelEffect {
public:
    CSummonEffect(int32_t card, uint16_t location);
    void Update() override;
    void Draw(CCanvas* canvas) override;

    int32_t card;
    CardFaceListsRef faces;
};

// A special summon: a brightened copy of the card shivers row by row under a ring of frames.
class CSpecialSummonEffect : public CDuelEffect {
public:
    CSpecialSummonEffect(int32_t card, uint16_t location);
    void Update() override;
    void Draw(CCanvas* canvas) override;

    int32_t card;
    CCardPictureCache cardPicture;
    CSurface work; // the brightened copy; empty when the card has no picture
};

// A card activated on its place: two layers turn and grow while the card flashes white.
class CActivateEffect : public CDuelEffect {
public:
    CActivateEffect(int32_t card, uint16_t location);
    void Update() override;
    void Draw(CCanvas* canvas) override;

    uint8_t monster;
    uint8_t soundPlayed = 0;
    CSurface work; // the white rectangle of the card's on-screen size

protected:
    // The activation layers and flash centred on (cx, cy) at phase t.
    void DrawLayers(CSurface* dst, int32_t cx, int32_t cy, int32_t t);
};

// An activated card shown large in the middle of the field, with the activation over it.
class CCardPictureEffect : public CActivateEffect {
public:
    static constexpr int32_t kCentreX = 525;
    static constexpr int32_t kCentreY = 300;

    explicit CCardPictureEffect(int32_t card);
    void Update() override;
    void Draw(CCanvas* canvas) override;

    int32_t card;
    CardFaceListsRef faces;
};
