#pragma once
#include "duel/rules/chain/chain_link.h"

// The conditions of the computer's priority tables (priority_tables.h). Each takes the
// candidate link a walker built for the copy it found (the legality test has written the
// answered option's kind and value into it), the chain link being answered (null outside a
// chain answer) and the from-hand flag, and answers 1 to activate, 0 to skip the row. S below
// is the candidate's side, O the other side. Rules that need the answered link reject without
// one. Only Answer427 and CopyOpponentSpell write anything: the remembered card of AiState.
namespace AiRule {

// --- Turn, life points and the board ---
int OpponentsTurn(ChainLink& link, ChainLink* answered, int fromHand);
int OwnTurn(ChainLink& link, ChainLink* answered, int fromHand);
int ArgumentReachesLife(ChainLink& link, ChainLink* answered, int fromHand);
int OpponentHasZoneCard(ChainLink& link, ChainLink* answered, int fromHand);
int OwnStrongMonsterDestroyed(ChainLink& link, ChainLink* answered, int fromHand);
int OpponentHasMonster(ChainLink& link, ChainLink* answered, int fromHand);
int OpponentMixedAttributes(ChainLink& link, ChainLink* answered, int fromHand);
int LowLifeOrLargeAmount(ChainLink& link, ChainLink* answered, int fromHand);
int OpponentAttackerThreat(ChainLink& link, ChainLink* answered, int fromHand);
int FewerMonsters(ChainLink& link, ChainLink* answered, int fromHand);
int OpponentBanishedMonster(ChainLink& link, ChainLink* answered, int fromHand);
int OpponentUnarmedSpellTrap(ChainLink& link, ChainLink* answered, int fromHand);
int LifeRace(ChainLink& link, ChainLink* answered, int fromHand);
int MonsterCountDamage(ChainLink& link, ChainLink* answered, int fromHand);
int CrowdedField(ChainLink& link, ChainLink* answered, int fromHand);
int EffectMonsterDamage(ChainLink& link, ChainLink* answered, int fromHand);
int SameNameOnField(ChainLink& link, ChainLink* answered, int fromHand);
int OpponentSummonedCopyable(ChainLink& link, ChainLink* answered, int fromHand);
int OpponentSummonWhileBehind(ChainLink& link, ChainLink* answered, int fromHand);
int OpponentOutclasses(ChainLink& link, ChainLink* answered, int fromHand);
int GraveyardLevel(ChainLink& link, ChainLink* answered, int fromHand);
int Card1434Ready(ChainLink& link, ChainLink* answered, int fromHand);
int Ahead(ChainLink& link, ChainLink* answered, int fromHand);
int LifeNotFarBehind(ChainLink& link, ChainLink* answered, int fromHand);
int OpponentSetCards(ChainLink& link, ChainLink* answered, int fromHand);
int OpponentFaceUpSpellTrap(ChainLink& link, ChainLink* answered, int fromHand);
int Card1080(ChainLink& link, ChainLink* answered, int fromHand);
int FewerSetCards(ChainLink& link, ChainLink* answered, int fromHand);
int OpponentGraveyardFull(ChainLink& link, ChainLink* answered, int fromHand);
int OpponentPositionMismatch(ChainLink& link, ChainLink* answered, int fromHand);
int Has81(ChainLink& link, ChainLink* answered, int fromHand);
int OpponentWeakAttacker(ChainLink& link, ChainLink* answered, int fromHand);
int OpponentFreeZones(ChainLink& link, ChainLink* answered, int fromHand);
int LifeMargin(ChainLink& link, ChainLink* answered, int fromHand);
int NoLockAndBehind(ChainLink& link, ChainLink* answered, int fromHand);
int SideFlag24(ChainLink& link, ChainLink* answered, int fromHand);
int FieldZoneEmpty(ChainLink& link, ChainLink* answered, int fromHand);
int FieldZoneEmptyOrFlagged(ChainLink& link, ChainLink* answered, int fromHand);
int BehindOnBoard(ChainLink& link, ChainLink* answered, int fromHand);
int BehindOrCrowded(ChainLink& link, ChainLink* answered, int fromHand);
int Outclassed(ChainLink& link, ChainLink* answered, int fromHand);
int TributeSummonReady(ChainLink& link, ChainLink* answered, int fromHand);
int MoreMonsters(ChainLink& link, ChainLink* answered, int fromHand);
int SeveralMonsters(ChainLink& link, ChainLink* answered, int fromHand);
int OpponentStrongMonster(ChainLink& link, ChainLink* answered, int fromHand);
int OpponentWeakDefender(ChainLink& link, ChainLink* answered, int fromHand);
int DefenceHolds(ChainLink& link, ChainLink* answered, int fromHand);
int SwarmOrTribute(ChainLink& link, ChainLink* answered, int fromHand);
int NotAhead(ChainLink& link, ChainLink* answered, int fromHand);
int LowLifeOrCrowded(ChainLink& link, ChainLink* answered, int fromHand);
int MediumTarget(ChainLink& link, ChainLink* answered, int fromHand);
int OpponentEmpty(ChainLink& link, ChainLink* answered, int fromHand);
int AttackUnopposed(ChainLink& link, ChainLink* answered, int fromHand);

// --- Copies, targets, candidates and hands ---
int OnlyCopy(ChainLink& link, ChainLink* answered, int fromHand);
int OnlyCopyWith954Monster(ChainLink& link, ChainLink* answered, int fromHand);
int OnlyCopyOpponentAttacker(ChainLink& link, ChainLink* answered, int fromHand);
int OnlyCopyFullHand(ChainLink& link, ChainLink* answered, int fromHand);
int OnlyCopyKind10(ChainLink& link, ChainLink* answered, int fromHand);
int OnlyCopyEquipOwnStrong(ChainLink& link, ChainLink* answered, int fromHand);
int OpponentTarget(ChainLink& link, ChainLink* answered, int fromHand);
int SeveralOwnTargets(ChainLink& link, ChainLink* answered, int fromHand);
int NoOwnTarget(ChainLink& link, ChainLink* answered, int fromHand);
int HasCandidates(ChainLink& link, ChainLink* answered, int fromHand);
int ReviveStrong(ChainLink& link, ChainLink* answered, int fromHand);
int ReviveStrongOwn(ChainLink& link, ChainLink* answered, int fromHand);
int ReviveBetter(ChainLink& link, ChainLink* answered, int fromHand);
int ReviveAtLeast(ChainLink& link, ChainLink* answered, int fromHand);
int ReviveEffectMonster(ChainLink& link, ChainLink* answered, int fromHand);
int CopyOpponentSpell(ChainLink& link, ChainLink* answered, int fromHand);
int TakeFromHand(ChainLink& link, ChainLink* answered, int fromHand);
int OpponentHandHasTarget(ChainLink& link, ChainLink* answered, int fromHand);
int EquipWhenBehind(ChainLink& link, ChainLink* answered, int fromHand);
int EquipOwnStrong(ChainLink& link, ChainLink* answered, int fromHand);
int EquipOpponentStrong(ChainLink& link, ChainLink* answered, int fromHand);

// --- Answers to a chain link ---
int AnswerContinuousCard(ChainLink& link, ChainLink* answered, int fromHand);
int Answer427(ChainLink& link, ChainLink* answered, int fromHand);
int CounterSpellTrap(ChainLink& link, ChainLink* answered, int fromHand);
int CounterSpellLink(ChainLink& link, ChainLink* answered, int fromHand);
int CounterTrapLink(ChainLink& link, ChainLink* answered, int fromHand);
int ProtectTargeted(ChainLink& link, ChainLink* answered, int fromHand);
int ProtectTargetedOwnSide(ChainLink& link, ChainLink* answered, int fromHand);
int ProtectTargetedOtherSide(ChainLink& link, ChainLink* answered, int fromHand);

// --- Battle responses (read the battle word) ---
int AttackDeclared(ChainLink& link, ChainLink* answered, int fromHand);
int BattleBoost(ChainLink& link, ChainLink* answered, int fromHand);

} // namespace AiRule
