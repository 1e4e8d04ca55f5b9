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
// Cards 468 to 1001 (and the cards that share their handlers).
uint16_t Card94(ChainLink& link, ChainLink* below);
uint16_t Card119(ChainLink& link, ChainLink* below);
uint16_t Card468(ChainLink& link, ChainLink* below);
uint16_t Card478(ChainLink& link, ChainLink* below);
uint16_t Card496(ChainLink& link, ChainLink* below);
uint16_t Card499(ChainLink& link, ChainLink* below);
uint16_t Card522(ChainLink& link, ChainLink* below);
uint16_t Card552(ChainLink& link, ChainLink* below);
uint16_t Card561(ChainLink& link, ChainLink* below);
uint16_t Card579(ChainLink& link, ChainLink* below);
uint16_t Card582(ChainLink& link, ChainLink* below);
uint16_t Card585(ChainLink& link, ChainLink* below);
uint16_t Card590(ChainLink& link, ChainLink* below);
uint16_t Card601(ChainLink& link, ChainLink* below);
uint16_t Card610(ChainLink& link, ChainLink* below);
uint16_t Card615(ChainLink& link, ChainLink* below);
uint16_t Card640(ChainLink& link, ChainLink* below);
uint16_t Card651(ChainLink& link, ChainLink* below);
uint16_t Card652(ChainLink& link, ChainLink* below);
uint16_t Card660(ChainLink& link, ChainLink* below);
uint16_t Card671(ChainLink& link, ChainLink* below);
uint16_t Card684(ChainLink& link, ChainLink* below);
uint16_t Card685(ChainLink& link, ChainLink* below);
uint16_t Card688(ChainLink& link, ChainLink* below);
uint16_t Card689(ChainLink& link, ChainLink* below);
uint16_t Card729(ChainLink& link, ChainLink* below);
uint16_t Card730(ChainLink& link, ChainLink* below);
uint16_t Card731(ChainLink& link, ChainLink* below);
uint16_t Card742(ChainLink& link, ChainLink* below);
uint16_t Card751(ChainLink& link, ChainLink* below);
uint16_t Card762(ChainLink& link, ChainLink* below);
uint16_t Card845(ChainLink& link, ChainLink* below);
uint16_t Card939(ChainLink& link, ChainLink* below);
uint16_t Card945(ChainLink& link, ChainLink* below);
uint16_t Card964(ChainLink& link, ChainLink* below);
uint16_t Card966(ChainLink& link, ChainLink* below);
uint16_t Card967(ChainLink& link, ChainLink* below);
uint16_t Card968(ChainLink& link, ChainLink* below);
uint16_t Card970(ChainLink& link, ChainLink* below);

// Cards 1004 to 1097 (with 539, 1160, 1183, 1447, 1511, 1525, 1530, 1531).
uint16_t Card539(ChainLink& link, ChainLink* below);
uint16_t Card1004(ChainLink& link, ChainLink* below);
uint16_t Card1005(ChainLink& link, ChainLink* below);
uint16_t Card1008(ChainLink& link, ChainLink* below);
uint16_t Card1011(ChainLink& link, ChainLink* below);
uint16_t Card1014(ChainLink& link, ChainLink* below);
uint16_t Card1015(ChainLink& link, ChainLink* below);
uint16_t Card1017(ChainLink& link, ChainLink* below);
uint16_t Card1018(ChainLink& link, ChainLink* below);
uint16_t Card1019(ChainLink& link, ChainLink* below);
uint16_t Card1025(ChainLink& link, ChainLink* below);
uint16_t Card1026(ChainLink& link, ChainLink* below);
uint16_t Card1027(ChainLink& link, ChainLink* below);
uint16_t Card1040(ChainLink& link, ChainLink* below);
uint16_t Card1043(ChainLink& link, ChainLink* below);
uint16_t Card1048(ChainLink& link, ChainLink* below);
uint16_t Card1054(ChainLink& link, ChainLink* below);
uint16_t Card1055(ChainLink& link, ChainLink* below);
uint16_t Card1059(ChainLink& link, ChainLink* below);
uint16_t Card1061(ChainLink& link, ChainLink* below);
uint16_t Card1064(ChainLink& link, ChainLink* below);
uint16_t Card1065(ChainLink& link, ChainLink* below);
uint16_t Card1067(ChainLink& link, ChainLink* below);
uint16_t Card1068(ChainLink& link, ChainLink* below);
uint16_t Card1070(ChainLink& link, ChainLink* below);
uint16_t Card1071(ChainLink& link, ChainLink* below);
uint16_t Card1072(ChainLink& link, ChainLink* below);
// Points word 3 of the link below at this link's target (other handlers run it too).
uint16_t Card1073(ChainLink& link, ChainLink* below);
uint16_t Card1074(ChainLink& link, ChainLink* below);
uint16_t Card1077(ChainLink& link, ChainLink* below);
uint16_t Card1080(ChainLink& link, ChainLink* below);
uint16_t Card1081(ChainLink& link, ChainLink* below);
uint16_t Card1090(ChainLink& link, ChainLink* below);
uint16_t Card1091(ChainLink& link, ChainLink* below);
uint16_t Card1092(ChainLink& link, ChainLink* below);
uint16_t Card1093(ChainLink& link, ChainLink* below);
uint16_t Card1094(ChainLink& link, ChainLink* below);
uint16_t Card1095(ChainLink& link, ChainLink* below);
uint16_t Card1096(ChainLink& link, ChainLink* below);
uint16_t Card1097(ChainLink& link, ChainLink* below);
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
