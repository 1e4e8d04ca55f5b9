#pragma once
#include <cstdint>

#include "duel/rules/chain/chain_link.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/duel_state.h"
#include "duel/rules/state/slot_access.h"

// The words the target filters are written in: one asking card (its link) looking at one
// place (slot << 8 | side) of the current duel. Every term only reads the duel.
namespace FilterTerms {

// Built by Judge only, for zones 0-10: the slot is read at construction.
class Place {
public:
    Place(const ChainLink& link, uint16_t place)
        : d_(::Duel()), link_(link), key_(place), side_(place & 1), zone_(place >> 8), slot_(d_.Slot(side_, zone_))
    {
    }

    DuelState& State() const { return d_; }
    const ChainLink& Link() const { return link_; }
    uint16_t Key() const { return key_; }
    int Side() const { return side_; }
    int Zone() const { return zone_; }
    const FieldSlot& Slot() const { return slot_; }
    int Asker() const { return link_.Side(); }
    int AskerId() const { return CardIdFromIndex(link_.Card()); }
    uint16_t Index() const { return CardIndexOf(slot_.card); }
    int Id() const { return SlotAccess::CardIdOf(slot_); }

    // Sides: the asking card's own, or the other.
    bool Own() const { return side_ == Asker(); }
    bool Opponent() const { return side_ != Asker(); }
    // Zone ranges: the monster zones, the spell/trap zones, and those with the field zone.
    bool MonsterZone() const { return zone_ <= 4; }
    bool SpellTrapZone() const { return zone_ >= kPileSpell && zone_ <= 9; }
    bool BackRow() const { return zone_ >= kPileSpell && zone_ <= kPileField; }
    // Not the asking card's own side and zone.
    bool NotOwnZone() const { return !(Own() && zone_ == link_.Pile()); }

    bool Occupied() const { return SlotAccess::Occupied(slot_); }
    bool FaceUp() const { return SlotAccess::FaceUp(slot_); }
    bool FaceDown() const { return !FaceUp(); }
    bool Defence() const { return (slot_.state & kSlotDefence) != 0; }
    bool Attack() const { return !Defence(); }
    // Results that some filters give instead of 1.
    int FaceUpBit() const { return FaceUp() ? 1 : 0; }
    int DefenceBit() const { return Defence() ? 1 : 0; }

    bool Active() const { return d_.ZoneHasActiveCard(side_, zone_) != 0; }
    bool Protected() const { return d_.IsSpellImmuneZone(side_, zone_) != 0; }
    // A spell never reaches a zone the spell immunity protects; other asking cards do.
    bool SpellSafe() const { return CardTypeOf(link_.Card()) != 22 || !Protected(); }
    // A monster zone the asker may use for a cost or tribute.
    bool Usable() const { return d_.CanTargetZone(Asker(), side_, zone_) != 0; }
    // The asker has a free monster zone, or the place is its own and not blocked: room for
    // the monster that takes the place's card's place.
    bool Room() const { return d_.CountFreeMonsterZones(Asker()) > 0 || (Own() && d_.IsZoneUnblocked(side_, zone_)); }

    // The card's current type (after the cards that change it) and its printed CardType.
    int Type() const { return d_.ZoneCardType(side_, zone_); }
    int PrintedType() const { return CardTypeOf(Index()); }
    bool IsMonster() const { return IsMonsterCard(Index()) != 0; }
    bool FaceUpTrap() const { return FaceUp() && PrintedType() == 21; }
    int Level() const { return CardLevel(Index()); }
    // The tokens (1920-1923) are not cards some effects may take.
    bool NotToken() const { return Id() < 1920 || Id() > 1923; }

private:
    DuelState& d_;
    const ChainLink& link_;
    uint16_t key_;
    int side_;
    int zone_;
    const FieldSlot& slot_;
};

// Runs a filter's tests on a place of zones 0-10; a slot above 10 names no place and gives 0.
template <class Tests>
int Judge(const ChainLink& link, uint16_t place, Tests tests)
{
    if ((place >> 8) > kPileField)
        return 0;
    return static_cast<int>(tests(Place(link, place)));
}

} // namespace FilterTerms
