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

// Cards 1212 to 1902.
uint16_t Card1212(ChainLink& link, ChainLink* below);
uint16_t Card1213(ChainLink& link, ChainLink* below);
uint16_t Card1220(ChainLink& link, ChainLink* below);
uint16_t Card1221(ChainLink& link, ChainLink* below);
uint16_t Card1232(ChainLink& link, ChainLink* below);
uint16_t Card1240(ChainLink& link, ChainLink* below);
uint16_t Card1241(ChainLink& link, ChainLink* below);
uint16_t Card1242(ChainLink& link, ChainLink* below);
uint16_t Card1245(ChainLink& link, ChainLink* below);
uint16_t Card1246(ChainLink& link, ChainLink* below);
uint16_t Card1247(ChainLink& link, ChainLink* below);
uint16_t Card1248(ChainLink& link, ChainLink* below);
uint16_t Card1255(ChainLink& link, ChainLink* below);
uint16_t Card1256(ChainLink& link, ChainLink* below);
uint16_t Card1257(ChainLink& link, ChainLink* below);
uint16_t Card1258(ChainLink& link, ChainLink* below);
uint16_t Card1303(ChainLink& link, ChainLink* below);
uint16_t Card1311(ChainLink& link, ChainLink* below);
uint16_t Card1312(ChainLink& link, ChainLink* below);
uint16_t Card1314(ChainLink& link, ChainLink* below);
uint16_t Card1316(ChainLink& link, ChainLink* below);
uint16_t Card1318(ChainLink& link, ChainLink* below);
uint16_t Card1319(ChainLink& link, ChainLink* below);
uint16_t Card1320(ChainLink& link, ChainLink* below);
uint16_t Card1321(ChainLink& link, ChainLink* below);
uint16_t Card1324(ChainLink& link, ChainLink* below);
uint16_t Card1328(ChainLink& link, ChainLink* below);
uint16_t Card1330(ChainLink& link, ChainLink* below);
uint16_t Card1337(ChainLink& link, ChainLink* below);
uint16_t Card1338(ChainLink& link, ChainLink* below);
uint16_t Card1340(ChainLink& link, ChainLink* below);
uint16_t Card1414(ChainLink& link, ChainLink* below);
uint16_t Card1417(ChainLink& link, ChainLink* below);
uint16_t Card1421(ChainLink& link, ChainLink* below);
uint16_t Card1429(ChainLink& link, ChainLink* below);
uint16_t Card1430(ChainLink& link, ChainLink* below);
uint16_t Card1510(ChainLink& link, ChainLink* below);
uint16_t Card1512(ChainLink& link, ChainLink* below);
uint16_t Card1513(ChainLink& link, ChainLink* below);
uint16_t Card1514(ChainLink& link, ChainLink* below);
uint16_t Card1517(ChainLink& link, ChainLink* below);
uint16_t Card1520(ChainLink& link, ChainLink* below);
uint16_t Card1521(ChainLink& link, ChainLink* below);
uint16_t Card1524(ChainLink& link, ChainLink* below);
uint16_t Card1526(ChainLink& link, ChainLink* below);
uint16_t Card1527(ChainLink& link, ChainLink* below);
uint16_t Card1528(ChainLink& link, ChainLink* below);
uint16_t Card1532(ChainLink& link, ChainLink* below);
uint16_t Card1534(ChainLink& link, ChainLink* below);
uint16_t Card1539(ChainLink& link, ChainLink* below);
uint16_t Card1545(ChainLink& link, ChainLink* below);
uint16_t Card1546(ChainLink& link, ChainLink* below);
uint16_t Card1547(ChainLink& link, ChainLink* below);
uint16_t Card1549(ChainLink& link, ChainLink* below);
uint16_t Card1551(ChainLink& link, ChainLink* below);

} // namespace Resolve
