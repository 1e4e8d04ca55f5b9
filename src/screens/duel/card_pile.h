#pragma once
#include <cstdint>

#include "screens/duel/card_sprite.h"

class CFolderPictureList;

// The pile animations, after the sprite's own.
enum class PileAnimation : int32_t {
    Pause = 6,    // the deck collapses and comes back (a shuffle)
    SlideTop = 7, // a new top slides out from under the old one and over it
    Open = 8,     // the top turns over
    HoldView = 9, // held while the pile's selection is open
};

// A side's deck, extra deck or graveyard: a stack as high as its count, the top card, and for
// the deck and graveyard the count. Disabled until Init.
class CCardPile : public CCardSprite {
public:
    CCardPile();
    ~CCardPile() override;

    void Update() override;
    void Draw(CCanvas* canvas) override;
    bool HitTest(int32_t x, int32_t y) override;
    virtual void AddCard(int32_t newCard, bool show);
    virtual void RemoveTop();

    void Init(int side, int pile, bool faceUp);
    void SetTopAnimated(int32_t newCard);
    void Open();
    void Pause();
    void HoldView();

    int Side() const;
    int PileCode() const;
    // The cards drawn in the stack this frame: the count, scaled while the deck collapses;
    // 0 while it is hidden.
    int32_t ShownCount() const;

    // The pile pictures every pile shares.
    static CFolderPictureList* PileList();

    int32_t count = 0;
    int32_t pendingCard = 0;

protected:
    // The index and visibility of the pile's top as the duel state has it now.
    void ReinitFromDuel();
    void StepPileAnimation();
    void DrawCount(CSurface* dst, int32_t n, int32_t px, int32_t py, bool centred);
};

// The banished pile: one picture per side placed by its anchor, blinking when a card arrives.
class CBanishedPile : public CCardPile {
public:
    void Update() override;
    void Draw(CCanvas* canvas) override;
    bool HitTest(int32_t x, int32_t y) override;
    void AddCard(int32_t newCard, bool show) override;
};

// Holds the pile sprite of a side in its viewed state for 8 frames.
void PausePileSprite(int side, int pileCode);
