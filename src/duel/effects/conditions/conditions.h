#pragma once
#include <cstdint>

#include "duel/rules/chain/chain_link.h"

// The activation conditions: whether a card may be activated now, before any cost is paid or
// target chosen. Each is an EffectConditionFn (link, below, from-hand) answering 0 (cannot),
// 1 (can when a target exists) or 2 and above (can, whatever the targets). They log nothing
// and change no duel state; cards 1003, 1017 and 689 may set the duel help topic on the way.

// Always 1, and always 0 (never activatable).
int AlwaysOne(ChainLink& link, ChainLink* below, int fromHand);
int ZeroStub(ChainLink& link, ChainLink* below, int fromHand);

// Whether the targeting effect of link could be moved to the monster at (side, zone): 0
// without a link, for an empty place or the link's own first target; else the link's filter.
int CanRedirectTarget(const ChainLink* link, int side, int zone);

namespace Condition {
// One per row of the conditions, named after the row's first card.
int Card15(ChainLink& link, ChainLink* below, int fromHand);
int Card57(ChainLink& link, ChainLink* below, int fromHand);
int Card71(ChainLink& link, ChainLink* below, int fromHand);
int Card81(ChainLink& link, ChainLink* below, int fromHand);
int Card88(ChainLink& link, ChainLink* below, int fromHand);
int Card101(ChainLink& link, ChainLink* below, int fromHand);
int Card119(ChainLink& link, ChainLink* below, int fromHand);
int Card170(ChainLink& link, ChainLink* below, int fromHand);
int Card261(ChainLink& link, ChainLink* below, int fromHand);
int Card303(ChainLink& link, ChainLink* below, int fromHand);
int Card310(ChainLink& link, ChainLink* below, int fromHand);
int Card312(ChainLink& link, ChainLink* below, int fromHand);
int Card317(ChainLink& link, ChainLink* below, int fromHand);
int Card349(ChainLink& link, ChainLink* below, int fromHand);
int Card370(ChainLink& link, ChainLink* below, int fromHand);
int Card401(ChainLink& link, ChainLink* below, int fromHand);
int Card416(ChainLink& link, ChainLink* below, int fromHand);
int Card419(ChainLink& link, ChainLink* below, int fromHand);
int Card424(ChainLink& link, ChainLink* below, int fromHand);
int Card428(ChainLink& link, ChainLink* below, int fromHand);
int Card489(ChainLink& link, ChainLink* below, int fromHand);
int Card505(ChainLink& link, ChainLink* below, int fromHand);
int Card552(ChainLink& link, ChainLink* below, int fromHand);
int Card579(ChainLink& link, ChainLink* below, int fromHand);
int Card582(ChainLink& link, ChainLink* below, int fromHand);
int Card585(ChainLink& link, ChainLink* below, int fromHand);
int Card640(ChainLink& link, ChainLink* below, int fromHand);
int Card650(ChainLink& link, ChainLink* below, int fromHand);
int Card651(ChainLink& link, ChainLink* below, int fromHand);
int Card671(ChainLink& link, ChainLink* below, int fromHand);
int Card680(ChainLink& link, ChainLink* below, int fromHand);
int Card685(ChainLink& link, ChainLink* below, int fromHand);
int Card689(ChainLink& link, ChainLink* below, int fromHand);
int Card730(ChainLink& link, ChainLink* below, int fromHand);
int Card731(ChainLink& link, ChainLink* below, int fromHand);
int Card735(ChainLink& link, ChainLink* below, int fromHand);
int Card762(ChainLink& link, ChainLink* below, int fromHand);
int Card845(ChainLink& link, ChainLink* below, int fromHand);
int Card945(ChainLink& link, ChainLink* below, int fromHand);
int Card950(ChainLink& link, ChainLink* below, int fromHand);
int Card954(ChainLink& link, ChainLink* below, int fromHand);
int Card960(ChainLink& link, ChainLink* below, int fromHand);
int Card964(ChainLink& link, ChainLink* below, int fromHand);
int Card966(ChainLink& link, ChainLink* below, int fromHand);
int Card968(ChainLink& link, ChainLink* below, int fromHand);
int Card969(ChainLink& link, ChainLink* below, int fromHand);
int Card1003(ChainLink& link, ChainLink* below, int fromHand);
int Card1005(ChainLink& link, ChainLink* below, int fromHand);
int Card1008(ChainLink& link, ChainLink* below, int fromHand);
int Card1011(ChainLink& link, ChainLink* below, int fromHand);
int Card1017(ChainLink& link, ChainLink* below, int fromHand);
int Card1019(ChainLink& link, ChainLink* below, int fromHand);
int Card1023(ChainLink& link, ChainLink* below, int fromHand);
int Card1024(ChainLink& link, ChainLink* below, int fromHand);
int Card1025(ChainLink& link, ChainLink* below, int fromHand);
int Card1027(ChainLink& link, ChainLink* below, int fromHand);
int Card1028(ChainLink& link, ChainLink* below, int fromHand);
int Card1031(ChainLink& link, ChainLink* below, int fromHand);
int Card1054(ChainLink& link, ChainLink* below, int fromHand);
int Card1059(ChainLink& link, ChainLink* below, int fromHand);
int Card1064(ChainLink& link, ChainLink* below, int fromHand);
int Card1067(ChainLink& link, ChainLink* below, int fromHand);
int Card1070(ChainLink& link, ChainLink* below, int fromHand);
int Card1072(ChainLink& link, ChainLink* below, int fromHand);
int Card1073(ChainLink& link, ChainLink* below, int fromHand);
int Card1081(ChainLink& link, ChainLink* below, int fromHand);
int Card1091(ChainLink& link, ChainLink* below, int fromHand);
int Card1095(ChainLink& link, ChainLink* below, int fromHand);
int Card1097(ChainLink& link, ChainLink* below, int fromHand);
int Card1108(ChainLink& link, ChainLink* below, int fromHand);
int Card1134(ChainLink& link, ChainLink* below, int fromHand);
int Card1136(ChainLink& link, ChainLink* below, int fromHand);
int Card1147(ChainLink& link, ChainLink* below, int fromHand);
int Card1150(ChainLink& link, ChainLink* below, int fromHand);
int Card1159(ChainLink& link, ChainLink* below, int fromHand);
int Card1160(ChainLink& link, ChainLink* below, int fromHand);
int Card1161(ChainLink& link, ChainLink* below, int fromHand);
int Card1179(ChainLink& link, ChainLink* below, int fromHand);
int Card1181(ChainLink& link, ChainLink* below, int fromHand);
int Card1183(ChainLink& link, ChainLink* below, int fromHand);
int Card1203(ChainLink& link, ChainLink* below, int fromHand);
int Card1204(ChainLink& link, ChainLink* below, int fromHand);
int Card1205(ChainLink& link, ChainLink* below, int fromHand);
int Card1211(ChainLink& link, ChainLink* below, int fromHand);
int Card1212(ChainLink& link, ChainLink* below, int fromHand);
int Card1213(ChainLink& link, ChainLink* below, int fromHand);
int Card1220(ChainLink& link, ChainLink* below, int fromHand);
int Card1221(ChainLink& link, ChainLink* below, int fromHand);
int Card1232(ChainLink& link, ChainLink* below, int fromHand);
int Card1241(ChainLink& link, ChainLink* below, int fromHand);
int Card1242(ChainLink& link, ChainLink* below, int fromHand);
int Card1245(ChainLink& link, ChainLink* below, int fromHand);
int Card1246(ChainLink& link, ChainLink* below, int fromHand);
int Card1248(ChainLink& link, ChainLink* below, int fromHand);
int Card1257(ChainLink& link, ChainLink* below, int fromHand);
int Card1301(ChainLink& link, ChainLink* below, int fromHand);
int Card1302(ChainLink& link, ChainLink* below, int fromHand);
int Card1303(ChainLink& link, ChainLink* below, int fromHand);
int Card1312(ChainLink& link, ChainLink* below, int fromHand);
int Card1316(ChainLink& link, ChainLink* below, int fromHand);
int Card1317(ChainLink& link, ChainLink* below, int fromHand);
int Card1320(ChainLink& link, ChainLink* below, int fromHand);
int Card1324(ChainLink& link, ChainLink* below, int fromHand);
int Card1325(ChainLink& link, ChainLink* below, int fromHand);
int Card1340(ChainLink& link, ChainLink* below, int fromHand);
int Card1405(ChainLink& link, ChainLink* below, int fromHand);
int Card1414(ChainLink& link, ChainLink* below, int fromHand);
int Card1415(ChainLink& link, ChainLink* below, int fromHand);
int Card1421(ChainLink& link, ChainLink* below, int fromHand);
int Card1423(ChainLink& link, ChainLink* below, int fromHand);
int Card1424(ChainLink& link, ChainLink* below, int fromHand);
int Card1425(ChainLink& link, ChainLink* below, int fromHand);
int Card1428(ChainLink& link, ChainLink* below, int fromHand);
int Card1429(ChainLink& link, ChainLink* below, int fromHand);
int Card1430(ChainLink& link, ChainLink* below, int fromHand);
int Card1432(ChainLink& link, ChainLink* below, int fromHand);
int Card1435(ChainLink& link, ChainLink* below, int fromHand);
int Card1436(ChainLink& link, ChainLink* below, int fromHand);
int Card1510(ChainLink& link, ChainLink* below, int fromHand);
int Card1512(ChainLink& link, ChainLink* below, int fromHand);
int Card1513(ChainLink& link, ChainLink* below, int fromHand);
int Card1514(ChainLink& link, ChainLink* below, int fromHand);
int Card1520(ChainLink& link, ChainLink* below, int fromHand);
int Card1521(ChainLink& link, ChainLink* below, int fromHand);
int Card1524(ChainLink& link, ChainLink* below, int fromHand);
int Card1527(ChainLink& link, ChainLink* below, int fromHand);
int Card1529(ChainLink& link, ChainLink* below, int fromHand);
int Card1532(ChainLink& link, ChainLink* below, int fromHand);
int Card1534(ChainLink& link, ChainLink* below, int fromHand);
int Card1535(ChainLink& link, ChainLink* below, int fromHand);
int Card1547(ChainLink& link, ChainLink* below, int fromHand);
int Card1549(ChainLink& link, ChainLink* below, int fromHand);
} // namespace Condition
