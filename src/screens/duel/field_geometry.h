#pragma once
#include <cstdint>
#include <vector>

#include "duel/rules/links/duel_screen_link.h"

// Where every place of both sides lies on the 800x600 duel screen: the local side (bit 0 of
// the duel mode) in the lower half, the opponent mirrored in the upper half. Free functions
// over one global state, so the duel scene can reset it and tests can compare it whole.

struct DuelHandGeometry {
    std::vector<ScreenPoint> points; // one per hand card, eased toward its target every frame
    int32_t count = 0;
    int32_t spread = 0; // pixels between the first and the last card
    bool operator==(const DuelHandGeometry& other) const;
};

// Which stack offset of a side: the piles that grow a visible stack.
enum class StackPile : int { Deck = 0, Graveyard = 1, Extra = 2 };

struct DuelFieldGeometry {
    DuelHandGeometry hands[2];
    int32_t stackOffsets[2][3] = {}; // by side and StackPile
    bool operator==(const DuelFieldGeometry& other) const;
};

namespace FieldGeometry {
DuelFieldGeometry& State();
// The duel scene's Enter: both hands emptied, counts and stack offsets zero (the spreads stay
// until the next SetCount).
void Reset();
// The offset the pile sprites write every frame; ignored for a place that has none.
void SetStackOffset(int side, int pileCode, int32_t height);
int32_t StackOffset(int side, StackPile pile);
// The stack height of a pile of n cards: 10 from 40 cards, else (n - 1) / 4.
int32_t StackHeight(int32_t n);
} // namespace FieldGeometry

namespace DuelZone {
ScreenPoint Point(int side, int pileCode, int index);
// Point(side, pile, 0) with the monster zones moved 8 pixels away from the centre line.
ScreenPoint HitPoint(int side, int pileCode);
// Where a card sprite rests: the eased hand point, the piles raised by their stacks.
ScreenPoint PointWithOffset(int side, int pileCode, int index);
// (PileCode << 8) | side of the place under the point, or -1.
int32_t HitTest(int x, int y);
} // namespace DuelZone

namespace DuelHand {
void SetCount(int side, int n);
ScreenPoint CardTarget(int side, int i);
void Add(int side);
void Remove(int side, int i);
// Once a frame: every hand point closes a quarter of its distance to its target; the hovered
// hand card's target is lifted 32 pixels toward the centre line.
void Ease();
} // namespace DuelHand
