#pragma once
#include <cstdint>

#include "duel/rules/chain/chain_link.h"
#include "duel/rules/state/duel_state.h"

// The words the target selections are written in: the selection step and sub-step in
// EffectWork, the human's pointer pick, the computer's choice, and the prompt asking for the
// target.
namespace SelectTerms {

// The selection step: the low byte of the work word (the high byte is the sub-step).
inline int Step() { return Duel().selectWork & 0xFF; }
inline int GoTo(int step)
{
    uint16_t& w = Duel().selectWork;
    w = static_cast<uint16_t>((w & 0xFF00) | (step & 0xFF));
    return 0;
}
inline int SubStep() { return Duel().selectWork >> 8; }
inline void SetSubStep(int n)
{
    uint16_t& w = Duel().selectWork;
    w = static_cast<uint16_t>((w & 0x00FF) | (n & 0xFF) << 8);
}

inline bool Computer(int side) { return IsComputerSide(side); }
inline int Other(int side) { return (side & 1) ^ 1; }

// Dialog text n with a number in it.
void SayNumber(int message, int n);

// This frame's input holds a cancel.
bool CancelPressed();

// The computer's choice of the link's targets in one of its modes (0: at random).
int AiChoose(ChainLink& link, ChainLink* below, int mode);

// The hovered zone as (side, slot 0-10); false when the pointer is over no zone.
bool HoveredZone(int& side, int& slot);

// One frame of a human's pick with the pointer over a zone of the mask that test accepts:
// 1 when it was confirmed and marked, else 0. The prompt is shown first.
template <class Test>
int PickZone(ChainLink& link, uint32_t mask, Test test);

} // namespace SelectTerms

// For a human side, 0 unless this frame holds a confirm; then the place is marked: 1.
int ConfirmAndMarkTarget(ChainLink* link, int side, int slot);
// The message asking for the card's target (by CardId) on the duel's message box.
void ShowSelectionPrompt(ChainLink& link, ChainLink* below);
// The message the prompt of a card shows (its text id; for a few cards the first text of a
// composed one).
int SelectionPromptMessage(int cardId);

namespace Select {
// The pointer pick of one place the card's filter accepts; 1 at once when there is none.
int OneTargetByPointer(ChainLink& link, ChainLink* below);
} // namespace Select

#include "duel/rules/engine/choice.h"
#include "duel/rules/engine/pointer.h"

template <class Test>
int SelectTerms::PickZone(ChainLink& link, uint32_t mask, Test test)
{
    Pointer::ShowZonePrompt();
    int side = 0, slot = 0;
    if (!Pointer::HoverMatches(mask) || !HoveredZone(side, slot) || !test(side, slot))
        return 0;
    return ConfirmAndMarkTarget(&link, side, slot);
}
