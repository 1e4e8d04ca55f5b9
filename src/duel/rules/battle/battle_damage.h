#pragma once
#include "duel/rules/links/battle_link.h"
#include "duel/rules/state/duel_state.h"

// Battle damage: the two damage records of the battle that the battle flags word names, the
// ATK and DEF changes that hold only during a battle, who is destroyed and how much damage
// each record deals. The damage step calls both with their side effects on; playback of the
// battle commands calls them again with them off, so every screen and replay reproduces the
// same numbers from the same state.

// Fills both damage records; with show set, the cards whose effects change the values are
// shown as they apply.
void FillBattleRecords(int show);
// Sets the destroyed bits and damages of both records; with apply set, the card-specific
// follow-ups log their modifiers. With apply clear nothing is logged.
void ResolveBattleDamage(int apply);

// A battle record's flags word: bit 4 destroyed, 5 in defence, 6 its damage reaches the other
// side, 7 reflected piercing damage, 8-15 the card's CardUid.
namespace RecordFlags {
inline constexpr uint16_t kDestroyed = 1u << 4;
inline constexpr uint16_t kDefence = 1u << 5;
inline constexpr uint16_t kToOtherSide = 1u << 6;
inline constexpr uint16_t kReflected = 1u << 7;
inline bool Destroyed(const BattleRecord& r) { return (r.flags & kDestroyed) != 0; }
inline bool Defence(const BattleRecord& r) { return (r.flags & kDefence) != 0; }
inline bool ToOtherSide(const BattleRecord& r) { return (r.flags & kToOtherSide) != 0; }
inline int Uid(const BattleRecord& r) { return r.flags >> 8 & 0xFF; }
} // namespace RecordFlags

namespace BattleDamage {
// The attacker's and the defender's record of the current battle.
BattleRecord& AttackerRecord();
BattleRecord& DefenderRecord();
// Whether a face-up card 1162 negates the record's card.
bool RecordNegated(const BattleRecord& r);
// The rules that command playback calls (battle damage, attack readiness, chain marks).
BattleLink::IBattleRules& BuiltInRules();
} // namespace BattleDamage
