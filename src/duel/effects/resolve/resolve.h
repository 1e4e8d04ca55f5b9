#pragma once
#include <cstdint>

#include "duel/rules/chain/chain_link.h"

// The resolve handlers: each carries out its card's effect when the link resolves, one call
// per rules step, returning the next step (0 when finished). The rows wrap the handlers that
// do nothing on a negated link, so that the handlers below test the negated mark only where
// it changes what they do.
namespace Resolve {

uint16_t Nothing(ChainLink& link, ChainLink* below);
uint16_t Card15(ChainLink& link, ChainLink* below);
uint16_t Card39(ChainLink& link, ChainLink* below);
uint16_t Card47(ChainLink& link, ChainLink* below);
uint16_t Card81(ChainLink& link, ChainLink* below);
// The summon of Card81 for another card: the CardId summoned from the controller's deck.
uint16_t SummonFromDeck(ChainLink& link, int cardId);
uint16_t Card82(ChainLink& link, ChainLink* below);
uint16_t Card83(ChainLink& link, ChainLink* below);
uint16_t Card88(ChainLink& link, ChainLink* below);
uint16_t Card101(ChainLink& link, ChainLink* below);
uint16_t Card113(ChainLink& link, ChainLink* below);
uint16_t Card161(ChainLink& link, ChainLink* below);
uint16_t Card170(ChainLink& link, ChainLink* below);
uint16_t Card198(ChainLink& link, ChainLink* below);
uint16_t Card219(ChainLink& link, ChainLink* below);
uint16_t Card261(ChainLink& link, ChainLink* below);
uint16_t Equip(ChainLink& link, ChainLink* below);
uint16_t Card303(ChainLink& link, ChainLink* below);
uint16_t Card310(ChainLink& link, ChainLink* below);
uint16_t Card317(ChainLink& link, ChainLink* below);
uint16_t Card319(ChainLink& link, ChainLink* below);
uint16_t Card328(ChainLink& link, ChainLink* below);
uint16_t FieldCard(ChainLink& link, ChainLink* below);
uint16_t Card335(ChainLink& link, ChainLink* below);
uint16_t Card336(ChainLink& link, ChainLink* below);
uint16_t Card337(ChainLink& link, ChainLink* below);
uint16_t Card346(ChainLink& link, ChainLink* below);
uint16_t Card347(ChainLink& link, ChainLink* below);
uint16_t Card348(ChainLink& link, ChainLink* below);
uint16_t Card349(ChainLink& link, ChainLink* below);
uint16_t Card370(ChainLink& link, ChainLink* below);
uint16_t Card401(ChainLink& link, ChainLink* below);
uint16_t Card416(ChainLink& link, ChainLink* below);
uint16_t Card419(ChainLink& link, ChainLink* below);
uint16_t Card424(ChainLink& link, ChainLink* below);
uint16_t Card428(ChainLink& link, ChainLink* below);
uint16_t Card461(ChainLink& link, ChainLink* below);
uint16_t Card462(ChainLink& link, ChainLink* below);
uint16_t Card505(ChainLink& link, ChainLink* below);
uint16_t Card1315(ChainLink& link, ChainLink* below);
// The ritual spells: tributes, then the ritual monster from the hand.
uint16_t Ritual(ChainLink& link, ChainLink* below);
// The fusion spells (and the activated effect of card 1547, which banishes the materials).
uint16_t Fusion(ChainLink& link, ChainLink* below);

} // namespace Resolve
