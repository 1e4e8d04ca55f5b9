#pragma once
#include <cstdint>

#include "duel/rules/state/duel_state.h"

// The selection exchange between the rules and the duel screen over the duel's SelectionList.
// The candidates come from the card effects' candidate collection and, for a computer side,
// the pick from the computer opponent; the effects install their collection here and the
// computer wraps it with its pickers (until they do, there are no candidates and the computer
// picks nothing).

class ISelectionRules {
public:
    virtual ~ISelectionRules() = default;
    // Fills the SelectionList's candidates for a card's effect; returns the count.
    virtual int CollectEffectCandidates(int side, int cardId, int argument) = 0;
    // The computer's pick for kind 6 (one candidate, set as the cursor) and for the kinds 7-22
    // and 24-39 (kindOffset = kind - 6 or kind - 23); results as the pickers give them.
    virtual int PickCandidate(int side, uint16_t cardIndex, int argument) = 0;
    virtual int PickCandidates(int side, uint16_t cardIndex, int argument, int kindOffset) = 0;
};

namespace SelectionRules {
void Set(ISelectionRules* rules); // nullptr: none installed
ISelectionRules* Get();
} // namespace SelectionRules

// The card effects' candidates for a card's effect in the SelectionList; returns the count
// (0 while no candidate collection is installed).
int CollectEffectCandidates(int side, int cardId, int argument);

// Starts a selection of a kind for a side: clears the list and, for a computer-controlled side
// and a kind above 5, returns the computer's pick; otherwise collects the candidates and opens
// the duel screen's selection window (the rules then wait while DuelModalIsOpen).
int BeginSelection(int side, int kind, int cardId, int argument);
int SelectionCount();
// The entry at the cursor; with the cursor outside the candidates, a detached zero entry.
CardEntry* SelectionCurrentEntry();
// The source bits (low 5 bits of the tag) of the current candidate; 0 outside the candidates.
int SelectionCurrentZone();
// The first candidate whose pick mark is tag, or null (one past the last would lie outside a
// full list).
CardEntry* SelectionEntryByTag(int tag);
// Makes the first candidate with that pick mark current: its index, or the count (cursor -1).
int FindSelectionTag(int tag);
// Sets candidate i's pick mark, keeping its source; returns i.
int SelectionSetTag(int i, int mark);
int SelectionTagAt(int i);
int SetSelectionCursor(int index);
