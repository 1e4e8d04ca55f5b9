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
// Card 255 and cards 650 to 1535 of the battle, deck turn-over and revival group.
uint16_t Card255(ChainLink& link, ChainLink* below);
uint16_t Card650(ChainLink& link, ChainLink* below);
uint16_t Card680(ChainLink& link, ChainLink* below);
uint16_t Card735(ChainLink& link, ChainLink* below);
uint16_t Card950(ChainLink& link, ChainLink* below);
uint16_t Card960(ChainLink& link, ChainLink* below);
uint16_t Card969(ChainLink& link, ChainLink* below);
uint16_t Card990(ChainLink& link, ChainLink* below);
uint16_t Card1028(ChainLink& link, ChainLink* below);
uint16_t Card1031(ChainLink& link, ChainLink* below);
uint16_t Card1044(ChainLink& link, ChainLink* below);
uint16_t Card1049(ChainLink& link, ChainLink* below);
uint16_t Card1056(ChainLink& link, ChainLink* below);
uint16_t Card1099(ChainLink& link, ChainLink* below);
uint16_t Card1106(ChainLink& link, ChainLink* below);
uint16_t Card1108(ChainLink& link, ChainLink* below);
uint16_t Card1109(ChainLink& link, ChainLink* below);
uint16_t Card1112(ChainLink& link, ChainLink* below);
uint16_t Card1114(ChainLink& link, ChainLink* below);
uint16_t Card1116(ChainLink& link, ChainLink* below);
uint16_t Card1136(ChainLink& link, ChainLink* below);
uint16_t Card1140(ChainLink& link, ChainLink* below);
uint16_t Card1141(ChainLink& link, ChainLink* below);
uint16_t Card1142(ChainLink& link, ChainLink* below);
uint16_t Card1147(ChainLink& link, ChainLink* below);
uint16_t Card1149(ChainLink& link, ChainLink* below);
uint16_t Card1150(ChainLink& link, ChainLink* below);
uint16_t Card1157(ChainLink& link, ChainLink* below);
uint16_t Card1159(ChainLink& link, ChainLink* below);
uint16_t Card1161(ChainLink& link, ChainLink* below);
uint16_t Card1162(ChainLink& link, ChainLink* below);
uint16_t Card1163(ChainLink& link, ChainLink* below);
uint16_t Card1177(ChainLink& link, ChainLink* below);
uint16_t Card1179(ChainLink& link, ChainLink* below);
uint16_t Card1181(ChainLink& link, ChainLink* below);
uint16_t Card1203(ChainLink& link, ChainLink* below);
uint16_t Card1205(ChainLink& link, ChainLink* below);
uint16_t Card1243(ChainLink& link, ChainLink* below);
uint16_t Card1325(ChainLink& link, ChainLink* below);
uint16_t Card1424(ChainLink& link, ChainLink* below);
uint16_t Card1428(ChainLink& link, ChainLink* below);
uint16_t Card1529(ChainLink& link, ChainLink* below);
uint16_t Card1535(ChainLink& link, ChainLink* below);

} // namespace Resolve
