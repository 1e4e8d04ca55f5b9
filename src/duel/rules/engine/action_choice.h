#pragma once
#include <cstdint>

#include "duel/rules/state/duel_state.h"

// The action block of the duel: the human chooses among the action kinds offered for the
// hovered card (shown as the pointer's cursor icon, cycled with the switch input, locked by a
// confirm), the computer fills the block directly, and the dispatcher carries the action out.

// DuelActionWord bits.
inline constexpr uint16_t kActionChoiceOpen = 1u << 0;
inline constexpr uint16_t kActionPerforming = 1u << 1;
inline constexpr uint16_t kActionToRun = 1u << 2;
inline constexpr int kActionKindShift = 3; // bits 3-6 the action kind 0..12
inline constexpr uint16_t kActionKindMask = 0xFu << kActionKindShift;

// Action kinds.
enum ActionKind : int {
    kActionSummon = 0,
    kActionFlipSummon = 1,
    kActionAttack = 2,
    kActionActivate = 3,
    kActionSet = 4,
    kActionToDefence = 5,
    kActionToAttack = 6,
    kActionNextStep = 7,
    kActionSurrender = 8,
    kActionProcedureSummon = 10,
    kActionProcedureSet = 11,
    kActionViewPile = 12,
};

// The order in which the action choice offers the kinds.
inline constexpr int kActionKindOrder[13] = {2, 10, 11, 3, 0, 1, 4, 5, 6, 7, 12, 8, 9};

// The message and the command of a surrender.
inline constexpr int kSurrenderMessage = 6;

namespace DuelAction {

// One step of the action to run; 1 while one runs (the engine tick waits), else 0.
int Run();
// Carries out one step of the action of the block's kind.
void Dispatch();
// The human's choice among the offered kinds for the hovered card; 1 when an action was
// confirmed (locked into the block with the performing bit set).
int PickStep();
// Remembers the hover the choice was computed for.
void SaveHover();
// 1 when the hover moved since the last SaveHover.
int HoverChanged();
// Ends the action: the performing bit and the step are cleared.
void End();

// Fields of the block.
int Kind();
void SetKind(int kind);
int Side();     // from the location word
int PileCode(); // from the location word
int SubStep();  // the executor's step (high byte of the step word)
void SetSubStep(int step);
uint8_t Uid(); // the acting card's CardUid
void SetUid(uint8_t uid);

} // namespace DuelAction

namespace CursorIcon {
// The pointer takes the icon of an action kind.
void ShowAction(int kind);
// The plain pointer.
void Clear();
} // namespace CursorIcon
