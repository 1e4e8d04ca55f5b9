#pragma once
#include <cstdint>
#include <vector>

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

// What each selection kind asks of the user.
namespace SelectionKind {
inline constexpr int kFirst = 1;
inline constexpr int kLast = 46;
constexpr bool IsValid(int kind) { return kind >= kFirst && kind <= kLast; }
// 1-5: a list to look at, closed with answer 0.
constexpr bool IsViewOnly(int kind) { return kind >= 1 && kind <= 5; }
// 6 and 40-46: one card, answered by its index (a CardIndex for the naming kinds).
constexpr bool IsSinglePick(int kind) { return kind == 6 || (kind >= 40 && kind <= kLast); }
// 7-39: cards picked in order, answered by their number.
constexpr bool IsMultiPick(int kind) { return kind >= 7 && kind <= 39; }
// 24-39 may stop early once a card is picked.
constexpr bool MayStopEarly(int kind) { return kind >= 24 && kind <= 39; }
// 42-46 name a card of the database.
constexpr bool IsCardNaming(int kind) { return kind >= 42 && kind <= kLast; }
// The packs of this edition and the earlier ones, which the naming lists offer.
inline constexpr uint32_t kNamingEditions = (1u << 3) - 1;
// 41 shows the other side's cards face down.
inline constexpr int kFaceDown = 41;
// The picks that end a multi-pick selection among count candidates: kind - 6 for 7-22, one for
// 23 (its first pick ends it), kind - 23 for 24-39; never more than there are candidates.
constexpr int RequiredPicks(int kind, int count)
{
    const int wanted = kind <= 22 ? kind - 6 : kind == 23 ? 1 : kind - 23;
    return wanted < count ? wanted : count;
}
// The pile a listing kind shows (1-4: extra deck, deck, graveyard, banished), -1 for the others.
constexpr int ListedPile(int kind) { return kind >= 1 && kind <= 4 ? kind + 11 : -1; }
} // namespace SelectionKind

// The display word of a candidate (SelectionEntryFlags): the source bits of its tag, then the
// state marks the selection window shows as icons.
namespace SelectionEntryFlag {
inline constexpr int kSourceMask = 0x1F; // 1 hand, 2 deck, 4 graveyard, 8 extra deck, 16 banished
inline constexpr int kFromGraveyard = 4;
inline constexpr int kFromBanished = 16;
inline constexpr int kConditionUnmet = 0x40;
inline constexpr int kPositionTwo = 0x80;
inline constexpr int kPositionOne = 0x100;
inline constexpr int kBanishedBlocksZone = 0x200;
inline constexpr int kBanishedFaceDown = 0x400;
inline constexpr int kNotOwned = 0x800;
} // namespace SelectionEntryFlag

// The card effects' candidates for a card's effect in the SelectionList; returns the count
// (0 while no candidate collection is installed).
int CollectEffectCandidates(int side, int cardId, int argument);

// Starts a selection of a kind for a side: clears the list and, for a computer-controlled side
// and a kind above 5, returns the computer's pick; otherwise collects the candidates and opens
// the duel screen's selection window (the rules then wait while DuelModalIsOpen). A kind
// outside 1..46 opens nothing and leaves the answer 0.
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
// Takes back candidate i's pick: its mark is cleared and every later mark drops by one, so the
// marks stay 1..n in pick order. The mark removed (0 when i was not picked).
int SelectionUndoPick(int i);
// The CardIndex of candidate i (0 outside the candidates); in a kind 4 listing, 0 for the other
// side's banished cards that are hidden from the local side.
int SelectionCardIndex(int i);
// Candidate i's display word (SelectionEntryFlag bits); 0 outside the candidates.
int SelectionEntryFlags(int i);

// The cards a naming kind (42-46) offers, from the packs in editionMask: the kind's frame kinds,
// in card sort order. The window lists them and answers the CardIndex at the picked place;
// every other presentation must answer the same card for the same place. Empty for other kinds.
std::vector<int32_t> CardNamingList(int kind, uint32_t editionMask);
