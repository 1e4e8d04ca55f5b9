#pragma once

#include "duel/rules/chain/chain_link.h"

// The routines of the player action executor that the action dispatcher hands an action to.
// Each runs as a step machine over the action block of the duel (side, zone or hand index,
// card and CardUid as the choice locked them) and ends the action (DuelActionWord bit 1) when
// it is done.
namespace DuelAct {

// Normal summon (faceUp 1) or set (0) of the hand card, by the card's own procedure with
// procedure set, counting as the turn's normal summon with normalSummon set. 1 when the summon
// was handed to the pending card move or the action ended for good; 0 while waiting.
int SummonFromHand(int faceUp, int procedure, int normalSummon);
// Flip summon of the monster at the action's zone.
int FlipSummonAction();
// Position change of the monster at the action's zone (action kind 5 to defence, 6 to attack).
int ChangePositionAction(int kind);
// Places the hand card as a spell or trap (faceUp 0 sets it) and, face up, queues its link:
// with option set as a response under the context link, with a context link alone under it.
int ActivateFromHand(int faceUp, int option, const ChainLink* context);
// Queues the activatable card of a side's deck or graveyard, if any.
int ActivateFromPile(int side, int pileCode);

} // namespace DuelAct
