#pragma once
#include <cstdint>

#include "duel/rules/state/duel_state.h" // the battle flags word

// The battle phase: BattleStep runs one step of the battle sequence per rules step (the battle
// step is the high byte of DuelTurnState, its progress the battle sub-step), from the battle
// start through each attacker's declaration, responses, damage step and destruction, back to
// the next attacker, until the player ends the battle.

// The monsters that queue their trigger at the start of the damage step: those the attack turned
// face up, and 1522 whenever it is the attack's target. The battle reads each as the target
// monster.
inline constexpr uint16_t kFlipTargetTriggerMonsters[] = {735, 1170, 1243};
inline constexpr uint16_t kTargetTriggerMonster = 1522;
inline bool IsFlipTargetTrigger(int id)
{
    for (const uint16_t listed : kFlipTargetTriggerMonsters)
        if (listed == id)
            return true;
    return false;
}

// The attacker choice's sub-step at which an attacker picked through the action menu goes on
// with the attack.
inline constexpr int kBattleSubStepAttackChosen = 2;

// 1 when the battle is over (no routine at the current step), else 0.
int BattleStep(int side);
// 0 on the duel's first turn and after the side's battle phase of this turn; otherwise 1 when
// one of its monsters may attack.
int HasAttackReadyMonster(int side);
// The battle part of a player choice that starts a battle without a declared attack: 1 once
// the battle has reached the step after the damage.
int BattleChoiceStep(int side, int logFlag);

// The side's attack-ready mask := the monster zones 0-4 that may attack now; with reset, the
// side's attacked mask reads as empty during the test and is restored afterwards.
void RefreshAttackReadyMask(int side, int reset);

// Remembers the attack as declared: its attackable target count, the target side's monster
// count and the cards in the attacker and target zones.
void TakeAttackSnapshot();
// 0 when the declared attack stands; otherwise re-routes the battle (back to the attacker
// choice, or to the target choice) and returns 1.
int CheckAttackStillValid(int side);

namespace BattleSeq {
// The battle step and sub-step; SetStep also clears the sub-step.
int Step();
void SetStep(int step);
int SubStep();
void SetSubStep(int subStep);
} // namespace BattleSeq
