#pragma once
#include <algorithm>
#include <initializer_list>

#include "duel/rules/state/card_db.h"
#include "duel/rules/state/duel_state.h"
#include "duel/rules/state/id_list.h"
#include "duel/rules/state/slot_access.h"

// Small reads the computer's files share.
namespace CpuSupport {

using SlotAccess::CardIdOf;
using SlotAccess::CardIdOfEntry;
using SlotAccess::FaceUp;
using SlotAccess::Occupied;

using CardLists::Listed;
inline int IdOfIndex(uint16_t cardIndex) { return CardIdFromIndex(cardIndex); }
inline bool Defence(const FieldSlot& s) { return (s.state & kSlotDefence) != 0; }
inline int HandCount(int side) { return std::min<int>(Duel().Player(side).handCount, kHandCapacity); }
inline CardEntry HandAt(int side, int i) { return Duel().Player(side).hand[i]; }
// The first hand card of that CardId, or -1.
inline int FirstHandCardWithId(int side, int id)
{
    for (int i = 0; i < HandCount(side); ++i)
        if (CardIdOfEntry(HandAt(side, i)) == id)
            return i;
    return -1;
}
inline int Life(int side) { return Duel().Player(side).lifePoints; }
inline int SlotSide(int word) { return word & 1; }
inline int SlotZone(int word) { return word >> 8 & 0xFF; }
// The side state word's bit 22: battles on that side destroy nothing and deal no damage to it.
inline bool BattleShielded(int side) { return (Duel().SideFlags(side) >> 22 & 1) != 0; }
// The side holds the card in its hand or graveyard.
inline bool HeldInHandOrGraveyard(int side, int id)
{
    return Duel().CountHandById(side, id) + Duel().CountGraveyardById(side, id) > 0;
}
// Face-down cards in the spell/trap and field zones: the "set cards" the rules weigh.
inline int FaceDownSpellTraps(int side) { return Duel().CountSpellTrapsFiltered(side, 0, 1, 1); }

} // namespace CpuSupport
