#pragma once
#include <cstdint>

#include "duel/rules/log/duel_commands.h"
#include "duel/rules/log/duel_log.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/duel_state.h"
#include "duel/rules/state/slot_access.h"

// Small reads of the board that the continuous effects and the phase hooks share.
namespace BoardScan {

inline constexpr int kLastMonsterZone = 4;
inline constexpr int kLastSpellZone = 9;

inline uint16_t Index(int cardId) { return CardIndexFromId(static_cast<uint32_t>(cardId)); }

// Flag bits 1 and 5 mark a card whose effect is suspended (on the chain, or silenced).
inline bool Unsuspended(const FieldSlot& s) { return (s.flags & (kZoneOnChain | kZoneSuppressed)) == 0; }
inline bool FaceUpCard(const FieldSlot& s, int cardId)
{
    return SlotAccess::Occupied(s) && SlotAccess::FaceUp(s) && SlotAccess::CardIdOf(s) == cardId;
}
// Face up and not suspended (card 1162's negation is not asked).
inline bool Watching(const FieldSlot& s, int cardId) { return FaceUpCard(s, cardId) && Unsuspended(s); }
inline bool InAttack(const FieldSlot& s) { return (s.state & kSlotDefence) == 0; }
// A card on the field of either side counts as active under the rules' full test.
inline bool ActiveOnField(int cardId) { return Duel().CountFaceUpOnField(cardId) > 0; }
inline bool ActiveOnSide(int side, int cardId) { return Duel().CountFaceUpOnSide(side, cardId) > 0; }

// Command 136: the count word of a zone set (mode 0) or added to (mode 1).
inline void SlotValue(int side, int zone, int value, int mode)
{
    DuelLog::PushFor(CmdSlotValue, side, zone, value, mode);
}
// Command 30: the activation shown on every face-up copy of the card.
inline void ShowAllCopies(int side, int cardId) { DuelLog::PushFor(CmdActivateAllCopies, side, cardId, 1); }

} // namespace BoardScan
