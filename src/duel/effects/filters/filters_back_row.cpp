// The filters of the cards that target a card of the spell/trap row or the field zone.
#include "duel/effects/filters/filter_terms.h"
#include "duel/effects/filters/target_filters.h"
#include "duel/rules/chain/response_windows.h"

using FilterTerms::Judge;
using FilterTerms::Place;

namespace TargetFilter {

int Card83(const ChainLink& link, uint16_t place)
{
    return Judge(link, place, [](const Place& p) {
        return p.SpellTrapZone() && p.Occupied() && (p.FaceUpTrap() || (p.FaceDown() && !p.IsMonster()));
    });
}

int Card468(const ChainLink& link, uint16_t place)
{
    return Judge(link, place, [](const Place& p) {
        return p.Occupied() && p.BackRow() && !p.FaceUpTrap() && (p.AskerId() != 1009 || p.NotOwnZone());
    });
}

int Card585(const ChainLink& link, uint16_t place)
{
    return Judge(link, place, [](const Place& p) { return p.BackRow() && p.Occupied() && p.FaceDown(); });
}

int Card1004(const ChainLink& link, uint16_t place)
{
    return Judge(link, place, [](const Place& p) { return p.Occupied() && p.BackRow() && p.FaceUpTrap(); });
}

namespace {

// Monster zones of both sides, but the excepted one (a zone key, or -1), on which the card in
// the place could stand attached.
int CountEquipTargets(const Place& p, int exceptKey)
{
    int n = 0;
    for (int side = 0; side < 2; ++side)
        for (int zone = 0; zone <= 4; ++zone)
            if (ZoneKey(side, zone) != exceptKey && p.State().TestEquipTarget(p.Side(), p.Zone(), side, zone))
                ++n;
    return n;
}

} // namespace

// An attached card that could move to another monster. One still waiting on the chain is bound
// to nothing yet, so it needs two monsters to choose between.
int Card1074(const ChainLink& link, uint16_t place)
{
    return Judge(link, place, [](const Place& p) {
        if (!(p.BackRow() && p.Occupied() && CanCardUseZone(p.Side(), p.Zone(), p.Index())))
            return false;
        const int bound = p.State().FindLinkingZone(p.Side(), p.Zone());
        if ((p.Slot().flags & kZoneOnChain) && bound == -1)
            return CountEquipTargets(p, -1) >= 2;
        return CountEquipTargets(p, bound) >= 1;
    });
}

int Card1094(const ChainLink& link, uint16_t place)
{
    return Judge(link, place, [](const Place& p) { return p.Opponent() && p.BackRow() && p.Occupied(); });
}

int Card1061(const ChainLink& link, uint16_t place)
{
    return Judge(link, place, [](const Place& p) { return p.BackRow() && p.Occupied() && p.NotOwnZone(); });
}

int Card1158(const ChainLink& link, uint16_t place)
{
    return Judge(link, place,
                 [](const Place& p) { return p.BackRow() && p.Occupied() && p.NotOwnZone() && p.FaceDown(); });
}

int Card1417(const ChainLink& link, uint16_t place)
{
    return Judge(link, place, [](const Place& p) {
        return p.BackRow() && p.Occupied() && p.FaceUp() && p.PrintedType() != 21 && p.NotOwnZone();
    });
}

int Card1539(const ChainLink& link, uint16_t place)
{
    return Judge(link, place, [](const Place& p) { return p.Key() >= 0x500 && p.Occupied() && p.Opponent(); });
}

int Card1545(const ChainLink& link, uint16_t place)
{
    return Judge(link, place, [](const Place& p) {
        return p.SpellTrapZone() && p.Occupied() && p.FaceDown() && !p.IsMonster() && p.NotOwnZone();
    });
}

} // namespace TargetFilter
