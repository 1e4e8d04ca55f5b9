#pragma once
#include <cstdint>

#include "duel/rules/chain/chain_link.h"

// The activation preparations: what a card's activation costs or asks before it goes on the
// chain. Each is an EffectPrepareFn (link, below) called once per rules step: 0 call again,
// above 0 accepted, below 0 the activation is abandoned (the link leaves the chain; costs
// already paid stay paid). Results the resolve handler reads are left in link words 3 and 4
// or in the player choice requested here.
namespace Prepare {

// The life points activating the card costs the side.
int ActivationLifeCost(int side, uint16_t cardIndex);

// One per row of the preparations, named after the row's first card.
int Card81(ChainLink& link, ChainLink* below);
int Card261(ChainLink& link, ChainLink* below);
int Card303(ChainLink& link, ChainLink* below);
int Card312(ChainLink& link, ChainLink* below);
int Card401(ChainLink& link, ChainLink* below);
int Card461(ChainLink& link, ChainLink* below);
int Card489(ChainLink& link, ChainLink* below);
int Card511(ChainLink& link, ChainLink* below);
int Card552(ChainLink& link, ChainLink* below);
int Card640(ChainLink& link, ChainLink* below);
int Card660(ChainLink& link, ChainLink* below);
int Card731(ChainLink& link, ChainLink* below);
int Card762(ChainLink& link, ChainLink* below);
int Card1017(ChainLink& link, ChainLink* below);
int Card1023(ChainLink& link, ChainLink* below);
int Card1031(ChainLink& link, ChainLink* below);
int Card1161(ChainLink& link, ChainLink* below);
int Card1232(ChainLink& link, ChainLink* below);
int Card1324(ChainLink& link, ChainLink* below);
int Card1405(ChainLink& link, ChainLink* below);
int Card1421(ChainLink& link, ChainLink* below);
int Card1429(ChainLink& link, ChainLink* below);
int Card1430(ChainLink& link, ChainLink* below);
int Card1432(ChainLink& link, ChainLink* below);
int Card1435(ChainLink& link, ChainLink* below);
int Card1436(ChainLink& link, ChainLink* below);
int Card1510(ChainLink& link, ChainLink* below);
int Card1513(ChainLink& link, ChainLink* below);
int Card1532(ChainLink& link, ChainLink* below);

} // namespace Prepare
