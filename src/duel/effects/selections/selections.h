#pragma once
#include "duel/rules/chain/chain_link.h"

// The target selections of the cards: run while the card's chain link is built, they store
// what the effect will act on into the link's target list. Each returns 0 to be called again
// at the next rules step, above 0 accepted (1 with no entry: accepted without targets), below
// 0 abandoned. A computer side chooses at once and never waits for the pointer.
namespace Select {

// One target by the pointer, the computer choosing in the handler's mode.
int Card83(ChainLink& link, ChainLink* below);
int Card94(ChainLink& link, ChainLink* below);
int Card319(ChainLink& link, ChainLink* below);
int Card499(ChainLink& link, ChainLink* below);
int Card579(ChainLink& link, ChainLink* below);
int Card939(ChainLink& link, ChainLink* below);
int Card1004(ChainLink& link, ChainLink* below);
int Card1015(ChainLink& link, ChainLink* below);
int Card1043(ChainLink& link, ChainLink* below);
int Card1072(ChainLink& link, ChainLink* below);
int Card1246(ChainLink& link, ChainLink* below);
int Card1529(ChainLink& link, ChainLink* below);

// The equip cards: a face-up monster the equipment may go to.
int Card71(ChainLink& link, ChainLink* below);
int Card651(ChainLink& link, ChainLink* below);
int Card962(ChainLink& link, ChainLink* below);
int Card1257(ChainLink& link, ChainLink* below);
int Card1448(ChainLink& link, ChainLink* below);

// A player, a value or a pile card.
int Card88(ChainLink& link, ChainLink* below);
int Card101(ChainLink& link, ChainLink* below);
int Card337(ChainLink& link, ChainLink* below);
int Card338(ChainLink& link, ChainLink* below);
int Card342(ChainLink& link, ChainLink* below);
int Card969(ChainLink& link, ChainLink* below);
int Card1241(ChainLink& link, ChainLink* below);

// Several targets, or a longer dialogue.
int Card416(ChainLink& link, ChainLink* below);
int Card585(ChainLink& link, ChainLink* below);
int Card601(ChainLink& link, ChainLink* below);
int Card1005(ChainLink& link, ChainLink* below);
int Card1011(ChainLink& link, ChainLink* below);
int Card1116(ChainLink& link, ChainLink* below);
int Card1145(ChainLink& link, ChainLink* below);
int Card1147(ChainLink& link, ChainLink* below);
int Card1159(ChainLink& link, ChainLink* below);
int Card1181(ChainLink& link, ChainLink* below);
int Card1213(ChainLink& link, ChainLink* below);
int Card1318(ChainLink& link, ChainLink* below);
int Card1320(ChainLink& link, ChainLink* below);
int Card1340(ChainLink& link, ChainLink* below);
int Card1521(ChainLink& link, ChainLink* below);

// A dialogue before the target: a new target for the link below (1073, and 1317 by its
// answer), random places (1243), an answer to a card leaving (1242), an option (650).
int Card650(ChainLink& link, ChainLink* below);
int Card1073(ChainLink& link, ChainLink* below);
int Card1242(ChainLink& link, ChainLink* below);
int Card1243(ChainLink& link, ChainLink* below);
int Card1317(ChainLink& link, ChainLink* below);
// An equip card and the monster it moves to; a card name to negate.
int Card1074(ChainLink& link, ChainLink* below);
int Card1162(ChainLink& link, ChainLink* below);

} // namespace Select

// 1074's test of the monster an equip card (the link's first target) moves to: an active card,
// not the one it is bound to now (or, on the chain and bound to nothing, not the first target
// of the link below), and one the equip card accepts.
int EquipMoveTargetOk(ChainLink& link, ChainLink* below, uint16_t place);
