#pragma once
#include <cstdint>

#include "duel/rules/chain/chain_link.h"

// The computer opponent's pickers that the player choices ask. The computer opponent is
// built above the rules and installs its pickers here; with none installed each answer is a
// plain default (below), so a computer side still finishes every choice.
namespace AiLink {

class IAiPickers {
public:
    virtual ~IAiPickers() = default;
    // A hand card of the side to discard: hand index or -1.
    virtual int PickHandCard(int side, int monstersOnly, int noSpell, int spellsOnly) = 0;
    // A card of the opponent's hand to take: index into the opponent's hand.
    virtual int PickOpponentHandCard(int side) = 0;
    // The monster the side gives up, not the excluded place: zone << 8 | side, or -1.
    virtual int WeakestMonsterSlot(int side, int excludedPlace, int strict) = 0;
    // 1 when the side still has the card in its deck, hand or graveyard.
    virtual int HoldsCardId(int side, int cardId) = 0;
    // The zone of the side's strongest monster as the viewer sees it, -1 when none.
    virtual int BestSlotByStat(int viewer, int side, int excludedZone, int useAtk, int useDef) = 0;
    // The preferred candidate of the card's candidates (also made the selection's cursor), -1.
    virtual int PickCandidate(int side, uint16_t cardIndex, int argument) = 0;
    // How the side's board compares with the opponent's: 2 ahead, 0 even, -2 behind.
    virtual int FieldBalance(int) { return 0; }
    // The position of a monster the side special summons: 0 attack, 1 defence.
    virtual int ChooseSummonPosition(int, uint16_t, int, int) { return 0; }
    // The battle: the side's next attacker (zone 0-4, -1 to end its attacks) and the attacker's
    // target (zone 0-4, 5 for a direct attack, -1 for none). Pickers that do not plan battles
    // keep the defaults.
    virtual int NextAttack(int side);
    virtual int AttackTargetFor(int side, int attackerZone);
    // The response tables: 1 when an activation was posted into the action block (kind 3,
    // the card's place, bit 1 set) in answer to the open window, or to the chain link.
    virtual int AnswerOpenWindow(int) { return 0; }
    virtual int AnswerChainLink(int, const ChainLink&) { return 0; }
};

void SetPickers(IAiPickers* pickers); // nullptr: none installed
IAiPickers* Pickers();

} // namespace AiLink

// The pickers as the rules call them. Defaults with no pickers installed:
//   PickHandCard          the first hand card that fits the options and is not held by card 762, else -1
//   PickOpponentHandCard  0 when the opponent holds a card, else -1
//   WeakestMonsterSlot    the side's first monster zone (0-4, not the excluded place) it may target, else -1
//   HoldsCardId           whether the card is in the side's deck, hand or graveyard
//   BestSlotByStat        -1
//   PickCandidate         -1
//   ChooseSummonPosition  0 (attack)
//   NextAttack            the first zone of the side's attack-ready mask, else -1
//   AttackTargetFor       5 when a direct attack is allowed, else the other side's first monster
//                         zone the attacker may attack, else -1
//   AnswerOpenWindow      0 (the side passes)
//   AnswerChainLink       0 (the side passes)
namespace Ai {
int PickHandCard(int side, int monstersOnly, int noSpell, int spellsOnly);
int PickOpponentHandCard(int side);
int WeakestMonsterSlot(int side, int excludedPlace, int strict);
int HoldsCardId(int side, int cardId);
int BestSlotByStat(int viewer, int side, int excludedZone, int useAtk, int useDef);
int PickCandidate(int side, uint16_t cardIndex, int argument);
int FieldBalance(int side);
int ChooseSummonPosition(int side, uint16_t cardIndex, int faceUp, int argument);
int NextAttack(int side);
int AttackTargetFor(int side, int attackerZone);
int DefaultNextAttack(int side);
int DefaultAttackTargetFor(int side, int attackerZone);
int AnswerOpenWindow(int side);
int AnswerChainLink(int side, const ChainLink& link);
} // namespace Ai
