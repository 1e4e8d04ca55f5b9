#pragma once
#include <cstdint>

#include "duel/rules/state/target_filters.h"

struct ChainLink;

// The card effects' target filters: whether the asking card (its chain link, or a record of
// the same shape) may take the card in one place (slot << 8 | side, slot 0-10) as its target.
// Nonzero accepts. Filters only read the duel: they log nothing and change nothing, so the
// invokers and the computer may call them as often as they like. A slot above 10 gives 0.
//
// TargetFilterEquip and TargetFilter::Kind5Holder belong to the rules (the rules ask them when
// an attached card must leave) and are reused here, never written again.
namespace TargetFilter {

using Fn = int (*)(const ChainLink& link, uint16_t place);

// Cards 55, 56 and 66: a usable card 277 carrying a card 71 with enough counters, with room to
// summon. The rules reach it through TargetFilterByCounter (card_effects_link.h).
int ByCounter(const ChainLink& link, uint16_t place);
int Card83(const ChainLink& link, uint16_t place);
int Card94(const ChainLink& link, uint16_t place);
// The equip cards' rule, and the card there active.
int EquipActive(const ChainLink& link, uint16_t place);
int Card319(const ChainLink& link, uint16_t place);
int Card416(const ChainLink& link, uint16_t place);
int Card468(const ChainLink& link, uint16_t place);
int Card499(const ChainLink& link, uint16_t place);
int Card335(const ChainLink& link, uint16_t place);
int Card336(const ChainLink& link, uint16_t place);
int Card500(const ChainLink& link, uint16_t place);
int Card1023(const ChainLink& link, uint16_t place);
int Card579(const ChainLink& link, uint16_t place);
int Card652(const ChainLink& link, uint16_t place);
int Card585(const ChainLink& link, uint16_t place);
int Card660(const ChainLink& link, uint16_t place);
int Card684(const ChainLink& link, uint16_t place);
int Card685(const ChainLink& link, uint16_t place);
int Card939(const ChainLink& link, uint16_t place);
int Card1181(const ChainLink& link, uint16_t place);
int Card1072(const ChainLink& link, uint16_t place);
int Card969(const ChainLink& link, uint16_t place);
int Card990(const ChainLink& link, uint16_t place);
int Card1001(const ChainLink& link, uint16_t place);
int Card1244(const ChainLink& link, uint16_t place);
int Card1004(const ChainLink& link, uint16_t place);
int Card1043(const ChainLink& link, uint16_t place);
int Card1074(const ChainLink& link, uint16_t place);
int Card1094(const ChainLink& link, uint16_t place);
int Card1061(const ChainLink& link, uint16_t place);
int Card1157(const ChainLink& link, uint16_t place);
int Card1158(const ChainLink& link, uint16_t place);
int Card1211(const ChainLink& link, uint16_t place);
int Card1232(const ChainLink& link, uint16_t place);
int Card1243(const ChainLink& link, uint16_t place);
int Card1248(const ChainLink& link, uint16_t place);
int Card1255(const ChainLink& link, uint16_t place);
int Card1318(const ChainLink& link, uint16_t place);
int Card1314(const ChainLink& link, uint16_t place);
int Card1316(const ChainLink& link, uint16_t place);
int Card945(const ChainLink& link, uint16_t place);
int Card1317(const ChainLink& link, uint16_t place);
int Card1522(const ChainLink& link, uint16_t place);
int Card1319(const ChainLink& link, uint16_t place);
int Card1325(const ChainLink& link, uint16_t place);
int Card1337(const ChainLink& link, uint16_t place);
int Card1338(const ChainLink& link, uint16_t place);
int Card1417(const ChainLink& link, uint16_t place);
int Card1428(const ChainLink& link, uint16_t place);
int Card1532(const ChainLink& link, uint16_t place);
int Card1539(const ChainLink& link, uint16_t place);
int Card1510(const ChainLink& link, uint16_t place);
int Card1545(const ChainLink& link, uint16_t place);
int Card1546(const ChainLink& link, uint16_t place);

} // namespace TargetFilter
