#pragma once
#include <algorithm>

#include "duel/cpu/ai.h"
#include "duel/cpu/cpu_support.h"
#include "duel/rules/chain/chain_link.h"
#include "duel/rules/state/duel_state.h"

// The words the computer's table rules are written in (ai_rules.h), shared by their files.
namespace AiRuleTerms {

using namespace CpuSupport;

// The candidate's side and the other one.
inline int Own(const ChainLink& link) { return link.Side(); }
inline int Other(const ChainLink& link) { return link.Side() ^ 1; }
// The side that activates a link: its side bit, flipped by the controller flag.
inline int Activator(const ChainLink& link) { return (link.word[1] ^ link.word[1] >> 14) & 1; }
inline int IdOfLink(const ChainLink& link) { return CardIdFromIndex(link.Card() & 0xFFFu); }
inline bool InZone(const ChainLink& link) { return link.Pile() <= kPileField; }

inline int Monsters(int side) { return Duel().CountMonsters(side); }
inline bool IsOccupied(int side, int zone) { return Occupied(Duel().Slot(side, zone)); }
inline bool IsFaceUp(int side, int zone) { return IsOccupied(side, zone) && FaceUp(Duel().Slot(side, zone)); }
inline bool InDefence(int side, int zone) { return Defence(Duel().Slot(side, zone)); }
inline uint16_t ZoneCard(int side, int zone) { return CardIndexOf(Duel().Slot(side, zone).card); }
inline bool HasFaceUpId(int side, int id) { return Duel().CountFaceUpOnSide(side, id) > 0; }

// The highest face-up ATK and DEF of a side (0 without a face-up monster).
struct Highest {
    int atk;
    int def;
};
inline Highest HighestFaceUp(int side)
{
    Highest h{0, 0};
    Ai::MaxStats(side, h.atk, h.def, 1);
    return h;
}

// What a monster fights with: DEF in defence position, else ATK.
inline int BattleValue(int side, int zone)
{
    return InDefence(side, zone) ? Duel().ZoneDefense(side, zone) : Duel().ZoneAttack(side, zone);
}

// Collecting candidates fills the duel's selection list, which a rule only asks about: the
// list is put back when the question is answered.
class KeepSelection {
public:
    KeepSelection() : kept_(Duel().selection) {}
    ~KeepSelection() { Duel().selection = kept_; }
    KeepSelection(const KeepSelection&) = delete;
    KeepSelection& operator=(const KeepSelection&) = delete;

private:
    SelectionList kept_;
};

// The card of the candidate Ai::PickCandidate prefers for the side, as its entry; 0 for none.
inline CardEntry PickedCandidate(int side, uint16_t cardIndex)
{
    const KeepSelection keep;
    const int i = Ai::PickCandidate(side, cardIndex, 0);
    return i >= 0 && i < Duel().selection.count && i < kSelectionCapacity ? Duel().selection.candidates[i] : 0;
}

} // namespace AiRuleTerms
