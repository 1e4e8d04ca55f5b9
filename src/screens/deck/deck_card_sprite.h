#pragma once
#include <cstdint>

#include "app/task.h"
#include "core/owner_holder.h"

// A card the deck editor shows: a sprite of one of its four lists, or a flying card. This
// holds what the editor's lists and moves work with (its card, list, mark, free count and
// where it stands); the picture, its motions and its drawing come on top of it.
class CDeckCardSprite : public CTask {
public:
    static constexpr TaskMask kMask = 1;
    static constexpr int32_t kArrived = 256;

    explicit CDeckCardSprite(int32_t card) : CTask(kMask), card(card) {}

    // While its motion has not arrived a sprite cannot be picked.
    virtual bool IsMoving() const { return progress != kArrived; }
    void SetCard(int32_t newCard) { card = newCard; }
    // Stands still at (x, y) at once: no motion, progress complete.
    void PlaceAt(int32_t px, int32_t py)
    {
        x = startX = targetX = px;
        y = startY = targetY = py;
        progress = kArrived;
    }

    int32_t list = 0;
    uint8_t lastCopy = 0; // the held collection card takes the row's last free copy
    int32_t mark = 0;
    int32_t freeCount = 0; // collection rows and the held collection card
    int32_t card = 0;
    int32_t x = 0, y = 0; // the centre of the card
    int32_t startX = 0, startY = 0;
    int32_t targetX = 0, targetY = 0;
    int32_t progress = 0; // 0..256; 256 arrived
    uint8_t shown = 1;
    int32_t grabX = 0, grabY = 0; // pointer to card centre while dragged
};

using CDeckCardSpriteHolder = COwnerHolder<CDeckCardSprite>;
