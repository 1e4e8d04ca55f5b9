#pragma once
#include <cstdint>

#include "duel/rules/chain/chain_link.h"
#include "duel/rules/state/duel_state.h"

// The computer opponent's judgement: fixed numeric rules over the current duel. Every query is
// pure; the pickers only mark candidates (selection cursor and tags) or targets, and the
// battle plan changes the live field only between SaveField and RestoreField inside one call.
// A monster is named by its slot word, zone << 8 | side, or -1; zones are 0-4 or -1.
namespace Ai {

// The candidate preferences: the search cards' order, and the cards worth taking from a hand
// (ended by 0).
inline constexpr uint16_t AiPreferenceList[20] = {336,  335, 1027, 1010, 671,  1008, 1068, 968,  1056, 1029,
                                                  1030, 347, 1061, 1070, 1071, 1077, 1160, 1154, 939,  1033};
inline constexpr uint16_t AiTakeList[26] = {1027, 1056, 336,  1008, 1068, 751,  335, 671, 1010, 601, 500, 427, 1049,
                                            561,  540,  1033, 1154, 1029, 1030, 531, 837, 21,   798, 573, 47,  0};

// --- Stats ---
void ZoneStatsFaceUp(int side, int zone, CardStats& out);
void ZoneStatsGuess(int side, int zone, CardStats& out);
int BestAttackerAtk(int side, int excludedZone);
void MaxStats(int side, int& maxAtk, int& maxDef, int faceUpOnly);
int MaxStat(int viewer, int side, int excludedZone, int useAtk, int useDef);
int BestSlotByStat(int viewer, int side, int excludedZone, int useAtk, int useDef);
int SumAtk(int viewer, int side);
int FieldBalance(int side);
int LosingOnBoard(int side);
int CanAffordToll(int side);
int Card1434State(int side);

// --- Positions: 1 defence, 0 attack, -1 no opinion ---
int PositionByStats(int side, int atk, int def);
int ChooseKeepPosition(int side, int zone);
int ChooseSummonPosition(int side, uint16_t cardIndex, int faceUpOnly, int fallback);
int PrefersFaceDown(uint16_t cardIndex);

// --- Keeping and giving up cards ---
int HoldCard(int side, int mode, int cardId);
int IsRiskyToTake(uint16_t cardIndex);
int HoldsCardId(int side, int cardId);
int CanUseMonster(int askingSide, int side, int zone, int strict);
int PreferredTribute(int side, int excludedPlace, int strict);
int WeakestMonsterSlot(int side, int excludedPlace, int strict);
int ChooseTribute(int side, int excludedPlace, uint16_t cardIndex, int lenient);
int HasTributesFor(int side, uint16_t cardIndex, int strict);

// --- Hand cards: hand index or -1 ---
int PickDiscard(int side);
int PickStrongHandMonster(int side);
int PreferredHandCard(int side);
int PickHandCard(int side, int monstersOnly, int noSpell, int spellsOnly);
int PickHandCardToTake(int side);
int PickOpponentHandCard(int side);
int HasSpellZoneFor(int side, uint16_t cardIndex);
int CanActivateSetCard(int side, int cardId);

// --- Candidates of the SelectionList ---
int PickCandidate(int side, uint16_t cardIndex, int argument);
int PickCandidates(int side, uint16_t cardIndex, int argument, int n);
int RankCandidates(int side, uint16_t cardIndex);
int CandidateTaken(int i);
int FindCandidateId(int cardId);
int FindCandidateIdOfSide(int side, int cardId);
int RandomCandidateExcept(int cardId);

// --- Targets ---
int StrongestTargetMonster(ChainLink& link, int side, int excludedZone, int fallback);
int PickTargetByStats(ChainLink& link, int side, int atkSign, int defSign, int excludedZone);
int RandomTarget(ChainLink& link, int side);
int ChooseActivationTargets(ChainLink& link, ChainLink* response, int mode);

// --- Battle planning and summon choice ---
int PlanAttacks(int side);
void SaveField(int side);
void RestoreField(int side);
void AssumeAttackPositions(int side);
int SimulateAttacks(int side);
int PlanNextAttack(int side);
int ChooseAttackTarget(int side, int attackerZone, int careful, AiAttackRecord& out);
void EvaluateBattle(int side, int attackerZone, int targetZone, AiAttackRecord& out);
int ShouldAttackTarget(int side, int attackerZone, int targetZone, int careful);
int PlaceHypothetical(int side, uint16_t cardIndex, int tributeCount, const int* tributes);
int ChooseAttackSummon(int side, int mode);
int ChooseSummon(int side);
// The battle sequence's questions for a computer side: 1 when found, the attack record of
// AiState naming the attacker (and its target).
int NextAttack(int side);
int AttackTargetFor(int side, int attackerZone);

} // namespace Ai
