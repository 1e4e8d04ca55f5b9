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

namespace BattleDamage {
// The attacker's and the defender's record of the current battle.
BattleRecord& AttackerRecord();
BattleRecord& DefenderRecord();
// The rules that command playback calls (battle damage, attack readiness, chain marks).
BattleLink::IBattleRules& BuiltInRules();
} // namespace BattleDamage
