#pragma once
#include <cstdint>
#include <vector>

class ISelectionRules;

// The cards an effect may choose out of the piles, gathered into the duel's SelectionList with
// their sources as tags (1 hand, 2 deck, 4 graveyard, 8 extra deck, 16 banished).
namespace EffectCandidates {

// The card id that lists a whole own pile; its argument is the pile code (12 to 15).
inline constexpr int kPileListing = 65535;

// Fills the list for the effect of a card (CardId) of a side and returns the count (at most
// 127; later finds overwrite the uncounted entry 127). The argument's meaning depends on the
// card: 1081 a flag, 1116 a CardUid to leave out, 1318 a level, 1546 a fusion monster's
// CardIndex, the pile listing a pile code; 0 otherwise.
uint16_t CollectEffectCandidates(int side, int cardId, uint32_t argument);

// The card ids the cases name: the cards some draw their candidates from, the ones they leave
// out.
std::vector<uint16_t> NamedIds();

// The candidate collection the effects install into the rules' selection (SelectionRules::Set).
ISelectionRules* Rules();

} // namespace EffectCandidates
