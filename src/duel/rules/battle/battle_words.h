#pragma once
#include <cstdint>

#include "duel/rules/actions/duel_act.h"
#include "duel/rules/state/duel_state.h"

// The words a battle hands to the cards that answer it. The battle builds them here and every
// handler reads them here, so that the raiser and its readers agree on one layout.
namespace BattleWords {

// The attack word of the declaration and the damage step (event kinds 18 and 19, and the
// triggers queued with them): byte 0 the attacker's side, byte 1 its zone, byte 2 the target's
// side, byte 3 the target's zone (5 for a direct attack). The high half is the target's zone key.
constexpr uint32_t AttackWord(int attacker, int attackerZone, int target, int targetZone)
{
    return static_cast<uint32_t>(ZoneKey(target, targetZone)) << 16 | static_cast<uint32_t>(attackerZone & 0xFF) << 8 |
           static_cast<uint32_t>(attacker & 1);
}
// The bytes as they came: a LAN peer may send any value, so the side bytes are not masked.
constexpr int AttackerSideByte(uint32_t w) { return static_cast<int>(w & 0xFF); }
constexpr int AttackerZone(uint32_t w) { return static_cast<int>(w >> 8 & 0xFF); }
constexpr int TargetSideByte(uint32_t w) { return static_cast<int>(w >> 16 & 0xFF); }
constexpr int TargetZone(uint32_t w) { return static_cast<int>(w >> 24 & 0xFF); }
// The target's zone key (zone << 8 | side), as the attack commands take it.
constexpr uint16_t TargetKey(uint32_t w) { return static_cast<uint16_t>(w >> 16); }

// The value of the damage calculation (event kind 13): the value the attacker meets (the
// defender's DEF in defence, else its ATK) above the attacker's ATK.
constexpr uint32_t DamageCalcWord(int attackerAtk, int defenderValue)
{
    return static_cast<uint32_t>(defenderValue & 0xFFFF) << 16 | static_cast<uint32_t>(attackerAtk & 0xFFFF);
}

// Bit 15 of a leaving-the-field word: the card was destroyed in battle. A move by the zone
// movers leaves it clear.
inline constexpr uint32_t kLeftInBattle = 1u << 15;

// The value of a monster destroyed in battle (event kind 21, and the triggers queued with it):
// the destroyed card's leaving-the-field word as its battle record shows it, destroyed, acted
// on by the other side when byOpponent is set, with kLeftInBattle.
constexpr uint32_t DestroyedInBattleWord(const FieldSlot& record, int side, int zone, int byOpponent, int destination)
{
    return DuelAct::LeaveFieldWord(record, side, zone, DuelAct::kMoveDestroyed | (byOpponent & 1u), destination) |
           kLeftInBattle;
}
constexpr bool LeftInBattle(uint32_t v) { return (v & kLeftInBattle) != 0; }

} // namespace BattleWords
