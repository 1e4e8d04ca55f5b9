#pragma once
#include <cstdint>

#include "duel/rules/chain/chain_link.h"
#include "duel/rules/engine/selection_bridge.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/duel_state.h"
#include "duel/rules/state/slot_access.h"

// The words the activation conditions are written in: the link being tested, the link below
// it and the from-hand flag, read against the current duel. Every term only reads.
namespace ConditionTerms {

class Ask {
public:
    Ask(ChainLink& link, ChainLink* below, int fromHand) : d(Duel()), link(link), below(below), fromHand(fromHand) {}

    DuelState& d;
    ChainLink& link;
    ChainLink* below;
    int fromHand;

    int Side() const { return link.Side(); }
    int Other() const { return link.Side() ^ 1; }
    // The player who activates: the side, or the other one when the controller flag is set.
    int Activator() const { return (link.word[1] ^ link.word[1] >> 14) & 1; }
    int Zone() const { return link.Pile(); }
    uint16_t Place() const { return ZoneKey(Side(), Zone()); }
    int Source() const { return link.SourceKind(); }
    int Event() const { return link.OptionKind(); }
    bool Answers(int kind) const { return Event() == kind; }
    uint32_t Arg() const { return link.Argument(); }
    int ArgByte(int i) const { return static_cast<int>(Arg() >> (8 * i) & 0xFF); }
    uint16_t Card() const { return link.Card(); }
    int Id() const { return CardIdFromIndex(link.Card()); }

    // The card's own slot; nullptr when it is not in a zone 0-10.
    bool InZone() const { return Zone() <= kPileField; }
    const FieldSlot* Slot() const { return InZone() ? &d.Slot(Side(), Zone()) : nullptr; }
    bool Marked() const { return Slot() && (Slot()->state & kSlotCardMark); }
    bool FaceUp() const { return Slot() && SlotAccess::Occupied(*Slot()) && SlotAccess::FaceUp(*Slot()); }
    bool Defence() const { return Slot() && (Slot()->state & kSlotDefence); }

    int Phase() const { return TurnStep(); }
    bool Turn(int side) const { return TurnPlayer() == (side & 1); }
    uint32_t SideFlags(int side) const { return d.Slot(side, kSideSlot).flags; }
    bool SideFlag(int side, int bit) const { return (SideFlags(side) >> bit & 1) != 0; }

    // Life points as the unsigned 16-bit number they are.
    unsigned Life(int side) const { return d.Player(side).lifePoints; }
    int Hand(int side) const { return d.Player(side).handCount; }
    int Deck(int side) const { return d.Player(side).deckCount; }
    int Graveyard(int side) const { return d.Player(side).graveyardCount; }
    int Extra(int side) const { return d.Player(side).extraCount; }

    bool FreeZone(int side) const { return d.CountFreeMonsterZones(side) > 0; }
    bool SpecialOk(int side) const { return d.SpecialSummonAllowed(side) != 0; }
    bool CanTargetMonster(int side, int except = kNoZoneKey) const
    {
        return d.CountTargetableMonsters(side, except) > 0;
    }
    bool FaceUpOnField(int id) const { return d.CountFaceUpOnField(id) > 0; }
    bool Monsters(int side) const { return d.CountMonsters(side) > 0; }
    bool FaceUpMonsters(int side) const { return d.CountMonstersFiltered(side, 1, 0) > 0; }

    // The candidates of the card's effect. Collecting fills the duel's selection list, which a
    // condition must not change, so the list is put back.
    int Candidates(int side, int id, int argument = 0) const
    {
        const SelectionList kept = d.selection;
        const int n = CollectEffectCandidates(side, id, argument);
        d.selection = kept;
        return n;
    }
    int OwnCandidates() const { return Candidates(Side(), Id()); }
};

// The link's activating player.
inline int ActivatorOf(const ChainLink& l) { return (l.word[1] ^ l.word[1] >> 14) & 1; }
inline int IdOf(const ChainLink& l) { return CardIdFromIndex(l.Card()); }
// A place named as side bit 8, zone bits 9-12; zone -1 when it names no zone 0-10.
inline int PlaceSide(uint32_t v) { return static_cast<int>(v >> 8 & 1); }
inline int PlaceZone(uint32_t v)
{
    const int z = static_cast<int>(v >> 9 & 0xF);
    return z <= kPileField ? z : -1;
}

} // namespace ConditionTerms
