#pragma once
#include <cstdint>

#include "duel/rules/links/duel_screen_link.h"
#include "duel/rules/state/duel_state.h"

// The human player's pointer as the rules read it: the hovered place sampled once per frame
// (DuelEngine::SamplePointer), tested against the places a prompt accepts, confirmed, and moved
// over the board with the keyboard.

// SelectionMask: 16 bits per side, the low half for the local side, the high half for the
// other. In each half:
inline constexpr uint32_t kSelectHand = 1u << 0;          // a hand card
inline constexpr uint32_t kSelectSpellFaceDown = 1u << 1; // a face-down spell/trap or field card
inline constexpr uint32_t kSelectSpellFaceUp = 1u << 2;   // a face-up one that is not a trap
inline constexpr uint32_t kSelectTrapFaceUp = 1u << 3;    // a face-up trap (CardType 21)
inline constexpr uint32_t kSelectMonsterFaceDown = 1u << 4;
inline constexpr uint32_t kSelectMonsterFaceUp = 1u << 5;
inline constexpr uint32_t kSelectMonsterAttack = 1u << 6;
inline constexpr uint32_t kSelectMonsterDefence = 1u << 7;
// Any monster of either side.
inline constexpr uint32_t kSelectAnyMonster = 0xF000F0;

// PointerInputFlags bits.
inline constexpr uint32_t kInputEnter = 1u << 0;
inline constexpr uint32_t kInputEsc = 1u << 1;
inline constexpr uint32_t kInputSpace = 1u << 3;
inline constexpr uint32_t kInputRight = 1u << 4;
inline constexpr uint32_t kInputLeft = 1u << 5;
inline constexpr uint32_t kInputUp = 1u << 6;
inline constexpr uint32_t kInputDown = 1u << 7;
inline constexpr uint32_t kInputCancel = 1u << 8; // the mouse's cancel button or the cancel action
inline constexpr uint32_t kInputPress = 1u << 9;  // the primary button
inline constexpr uint32_t kInputSwitch = 1u << 10;
inline constexpr int kInputFunctionShift = 16;                                       // F1-F12 in bits 16-27
inline constexpr uint32_t kInputConfirm = kInputEnter | kInputPress;                 // 0x201
inline constexpr uint32_t kInputCancelAny = kInputEsc | kInputCancel | kInputSwitch; // 0x502

// The LAN message of a quick text chosen with a function key (payload: the u16 text index).
inline constexpr uint16_t kNetQuickText = 0xF006;
inline constexpr int kQuickTextBase = 2500;

namespace Pointer {

// 1 when the place (side, hover kind 0/5/10-15, index) satisfies the SelectionMask.
int PlaceMatchesMask(int side, int kind, int index, uint32_t mask);
// PlaceMatchesMask of the hovered place; 0 while the pointer is over no card sprite.
int HoverMatches(uint32_t mask);
// This frame's confirm (Enter or pointer press); raises the screen's card-focus flag.
uint32_t ConfirmPressed();
// Moves the hovered place with the arrow and function keys; once per frame; returns 0.
int NavigateByKeys();

// Records the place as the hover override and moves the pointer there.
void MoveTo(int side, int pileCode, int index);
// Moves the pointer onto the place while the game lets the pointer be warped.
void WarpTo(int side, int pileCode, int index);
// 1 while the pointer is still moving to a focus target.
int WarpActive();

// The hovered place with a zone named by its row: pile code 0, 5 or 10 and the index in the row.
HoverPlace HoveredPlace();

int IsConfirmDown();
int IsCancelDown();
// The card word of the sprite under the pointer, or 0.
uint16_t HoveredCard();

} // namespace Pointer

namespace DuelScreen {
// Starts the pointer's move onto a board place.
void MoveCursorTo(int side, int pileCode, int index);
// 1 when this frame's hover came from a card sprite under the pointer.
int InputEnabled();
} // namespace DuelScreen

namespace DuelZone {
// The index in the target row whose screen x lies nearest to the given place (the lowest index
// on a tie; the index itself within one row); -1 when the target row has no places.
int NearestIndex(int side, int pileCode, int index, int targetSide, int targetPileCode);
// The offset from a hand card's point to where the pointer rests on it.
ScreenPoint HandFocusOffset(int side);
} // namespace DuelZone
