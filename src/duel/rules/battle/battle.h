#pragma once
#include <cstdint>

// The battle phase: BattleStep runs one step of the battle sequence per rules step (the battle
// step is the high byte of DuelTurnState, its progress the battle sub-step), from the battle
// start through each attacker's declaration, responses, damage step and destruction, back to
// the next attacker, until the player ends the battle.

// DuelFlags bit: the damage step is under way (the continuous destruction check waits for it
// to end; the damage step runs that check itself).
inline constexpr int kDuelFlagDamageStep = 0;

// BattleFlagsWord bits.
inline constexpr uint16_t kBattleFlagAttackerSide = 1u << 0;
inline constexpr uint16_t kBattleFlagTargetSide = 1u << 1;
inline constexpr uint16_t kBattleFlagDirect = 1u << 2;
inline constexpr uint16_t kBattleFlagDeclared = 1u << 3;
inline constexpr uint16_t kBattleFlagDeclarationDone = 1u << 4;
inline constexpr uint16_t kBattleFlagAttackerAtkZero = 1u << 5;
inline constexpr uint16_t kBattleFlagWithoutDeclaration = 1u << 6;
inline constexpr uint16_t kBattleFlagRetargeting = 1u << 7;
inline constexpr int kBattleAttackerZoneShift = 8;
inline constexpr int kBattleTargetZoneShift = 11;
inline constexpr int kDirectTargetZone = 5;

// The battle flags word's fields, read from and written into a copy of the word.
namespace BattleFlags {
inline int AttackerSide(uint16_t f) { return f & 1; }
inline int TargetSide(uint16_t f) { return f >> 1 & 1; }
inline int AttackerZone(uint16_t f) { return f >> kBattleAttackerZoneShift & 7; }
inline int TargetZone(uint16_t f) { return f >> kBattleTargetZoneShift & 7; }
inline uint16_t WithBits(uint16_t f, uint16_t bits, bool on)
{
    return static_cast<uint16_t>(on ? f | bits : f & ~bits);
}
inline uint16_t WithAttackerSide(uint16_t f, int side)
{
    return static_cast<uint16_t>((f & ~kBattleFlagAttackerSide) | (side & 1));
}
inline uint16_t WithTargetSide(uint16_t f, int side)
{
    return static_cast<uint16_t>((f & ~kBattleFlagTargetSide) | (side & 1) << 1);
}
inline uint16_t WithAttackerZone(uint16_t f, int zone)
{
    return static_cast<uint16_t>((f & ~(7u << kBattleAttackerZoneShift)) | (zone & 7) << kBattleAttackerZoneShift);
}
inline uint16_t WithTargetZone(uint16_t f, int zone)
{
    return static_cast<uint16_t>((f & ~(7u << kBattleTargetZoneShift)) | (zone & 7) << kBattleTargetZoneShift);
}
} // namespace BattleFlags

// The steps of the battle sequence; the numbers are stored in DuelTurnState's high byte.
enum BattleStepId : int {
    kBattleStepOpen = 0,
    kBattleStepChooseAttacker = 1,
    kBattleStepChooseTarget = 2,
    kBattleStepDeclarationChecks = 3,
    kBattleStepDeclarationEffects = 4,
    kBattleStepAttackResponse = 5,
    kBattleStepDamageStepStart = 6,
    kBattleStepDamageCalculation = 7,
    kBattleStepDamage = 8,
    kBattleStepAfterDamage = 9,
    kBattleStepDestruction = 10,
    kBattleStepAttackEnd = 11,
    kBattleStepBattleEnd = 12,
    kBattleStepClose = 13,
    // Past the last routine: the battle is over.
    kBattleStepCount = 14,
};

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
