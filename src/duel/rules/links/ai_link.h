#pragma once
#include <cstdint>

#include "duel/rules/chain/chain_link.h"

// The computer opponent's pickers that the player choices, the summons and the battle ask.
// The computer opponent is built above the rules and installs its pickers here; the rules
// call them through the forwarding functions below. With none installed every question gets
// the answer "none" (-1, or 0 for the flags), and the asking code skips its action.
namespace AiLink {

class IAiPickers {
public:
    virtual ~IAiPickers() = default;
    // A hand card of the side to discard: hand index or -1.
    virtual int PickHandCard(int side, int monstersOnly, int noSpell, int spellsOnly) = 0;
    // A card of the opponent's hand to take: index into the opponent's hand, or -1.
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
    virtual int FieldBalance(int side) = 0;
    // The position of a monster the side summons: 0 attack, 1 defence.
    virtual int ChooseSummonPosition(int side, uint16_t cardIndex, int faceUpOnly, int fallback) = 0;
    // The battle: the side's next attacker (zone 0-4, -1 to end its attacks) and the attacker's
    // target (zone 0-4, 5 for a direct attack, -1 for none).
    virtual int NextAttack(int side) = 0;
    virtual int AttackTargetFor(int side, int attackerZone) = 0;
    // The response tables: 1 when an activation was posted into the action block (kind 3,
    // the card's place, bit 1 set) in answer to the open window, or to the chain link.
    virtual int AnswerOpenWindow(int side) = 0;
    virtual int AnswerChainLink(int side, const ChainLink& link) = 0;
    // The targets of a link being built, chosen in one of the computer's modes (0 at random)
    // and marked into the link: the selection's result (1 accepted, 0 call again).
    virtual int ChooseActivationTargets(ChainLink&, ChainLink*, int) { return 1; }
    // Monster zones of the side the link's filter accepts: the one whose ATK and/or DEF (by the
    // signs: +1 highest, -1 lowest, 0 unused) is best, and the strongest face-up one that may
    // attack (with fallback, any accepted face-up one); -1 for none.
    virtual int PickTargetByStats(ChainLink&, int, int, int, int) { return -1; }
    virtual int StrongestTargetMonster(ChainLink&, int, int, int) { return -1; }
};

void SetPickers(IAiPickers* pickers); // nullptr: none installed
IAiPickers* Pickers();

// The pickers as the rules call them; with none installed: -1 (no card, no zone, no attack),
// 0 for HoldsCardId, FieldBalance and ChooseSummonPosition (attack), 0 (pass) for the two
// answers.
int PickHandCard(int side, int monstersOnly, int noSpell, int spellsOnly);
int PickOpponentHandCard(int side);
int WeakestMonsterSlot(int side, int excludedPlace, int strict);
int HoldsCardId(int side, int cardId);
int BestSlotByStat(int viewer, int side, int excludedZone, int useAtk, int useDef);
int PickCandidate(int side, uint16_t cardIndex, int argument);
int FieldBalance(int side);
int ChooseSummonPosition(int side, uint16_t cardIndex, int faceUpOnly, int fallback);
int NextAttack(int side);
int AttackTargetFor(int side, int attackerZone);
int AnswerOpenWindow(int side);
int AnswerChainLink(int side, const ChainLink& link);
// With none installed: 1, the link accepted without targets.
int ChooseActivationTargets(ChainLink& link, ChainLink* below, int mode);
int PickTargetByStats(ChainLink& link, int side, int atkSign, int defSign, int excludedZone);
int StrongestTargetMonster(ChainLink& link, int side, int excludedZone, int fallback);

} // namespace AiLink
