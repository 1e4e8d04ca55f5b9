// The filters of the cards that target a monster by its place, position, type or level.
#include "duel/effects/filters/filter_terms.h"
#include "duel/effects/filters/target_filters.h"

using FilterTerms::Judge;
using FilterTerms::Place;

namespace TargetFilter {

int Card94(const ChainLink& link, uint16_t place)
{
    return Judge(link, place, [](const Place& p) {
        return p.Opponent() && p.MonsterZone() && p.Active() && p.SpellSafe() && p.Occupied();
    });
}

// Monsters in defence position only, face up or face down.
int Card319(const ChainLink& link, uint16_t place)
{
    return Judge(link, place, [](const Place& p) {
        return p.MonsterZone() && p.Opponent() && p.Occupied() && p.Active() && p.SpellSafe() ? p.DefenceBit() : 0;
    });
}

// No zone range: a face-up card of the spell/trap row has no ATK and passes the limit.
int Card416(const ChainLink& link, uint16_t place)
{
    return Judge(link, place, [](const Place& p) {
        return p.Occupied() && p.FaceUp() && p.State().ZoneAttack(p.Side(), p.Zone()) <= 1000 && p.Active() &&
               p.NotOwnZone();
    });
}

int Card499(const ChainLink& link, uint16_t place)
{
    return Judge(link, place, [](const Place& p) {
        return p.MonsterZone() && p.Occupied() && p.FaceUp() && p.Active() && p.Type() == 1;
    });
}

int Card335(const ChainLink& link, uint16_t place)
{
    return Judge(link, place, [](const Place& p) { return p.MonsterZone() && p.SpellSafe() && p.Occupied(); });
}

int Card336(const ChainLink& link, uint16_t place)
{
    return Judge(link, place,
                 [](const Place& p) { return p.Opponent() && p.MonsterZone() && p.SpellSafe() && p.Occupied(); });
}

int Card500(const ChainLink& link, uint16_t place)
{
    return Judge(link, place, [](const Place& p) { return p.MonsterZone() && p.Active() && p.Occupied(); });
}

int Card1023(const ChainLink& link, uint16_t place)
{
    return Judge(link, place,
                 [](const Place& p) { return p.MonsterZone() && p.Active() && p.SpellSafe() && p.Occupied(); });
}

int Card579(const ChainLink& link, uint16_t place)
{
    return Judge(link, place, [](const Place& p) { return p.Opponent() && p.Occupied() && p.FaceDown(); });
}

namespace {

// What each card of the 652 group asks of a face-up monster.
bool Card652Rule(const Place& p)
{
    switch (p.AskerId()) {
    case 652: return p.Type() == 15;
    case 655: return p.State().CountOccupiedLinks(p.Side(), p.Zone()) > 0; // a card attached or equipped to it
    case 659: return p.Type() == 7;
    case 661: return p.Type() == 10;
    case 662: return p.Type() == 6;
    case 663: return p.Type() == 8;
    case 1036: return p.Type() == 18;
    case 1037: return p.Type() == 3;
    default: return false;
    }
}

} // namespace

// The spell immunity protects the zone from these cards whatever kind of card asks.
int Card652(const ChainLink& link, uint16_t place)
{
    return Judge(link, place, [](const Place& p) {
        return p.MonsterZone() && p.Occupied() && !p.Protected() && p.FaceUp() && Card652Rule(p);
    });
}

int Card660(const ChainLink& link, uint16_t place)
{
    return Judge(link, place, [](const Place& p) {
        if (!p.Usable() || !(p.Own() || p.FaceUp()))
            return false;
        CardStats stats;
        p.State().ComputeZoneStats(p.Side(), p.Zone(), stats);
        return stats.attack <= 1000 && stats.attribute == 2;
    });
}

// The empty zone is refused like every empty place, whatever its position bits say.
int Card684(const ChainLink& link, uint16_t place)
{
    return Judge(link, place,
                 [](const Place& p) { return p.MonsterZone() && p.FaceDown() && p.Defence() && p.Occupied(); });
}

int Card685(const ChainLink& link, uint16_t place)
{
    return Judge(link, place, [](const Place& p) {
        return p.MonsterZone() && p.Occupied() && p.Opponent() && p.FaceUp() && p.Attack();
    });
}

int Card939(const ChainLink& link, uint16_t place)
{
    return Judge(link, place, [](const Place& p) {
        return p.MonsterZone() && p.Occupied() && p.Active() && p.SpellSafe() && p.FaceUp();
    });
}

int Card1181(const ChainLink& link, uint16_t place)
{
    return Judge(link, place,
                 [](const Place& p) { return p.MonsterZone() && p.Occupied() && p.Active() && p.FaceUp(); });
}

int Card1072(const ChainLink& link, uint16_t place)
{
    return Judge(link, place, [](const Place& p) {
        return p.MonsterZone() && p.Occupied() && p.NotToken() && p.Active() && p.SpellSafe() && p.FaceUp();
    });
}

int Card1001(const ChainLink& link, uint16_t place)
{
    return Judge(link, place,
                 [](const Place& p) { return p.MonsterZone() && p.Opponent() && p.Occupied() ? p.FaceUpBit() : 0; });
}

int Card1244(const ChainLink& link, uint16_t place)
{
    return Judge(link, place, [](const Place& p) {
        return p.MonsterZone() && p.Opponent() && p.Occupied() && p.Active() ? p.FaceUpBit() : 0;
    });
}

int Card1043(const ChainLink& link, uint16_t place)
{
    return Judge(link, place, [](const Place& p) {
        return p.MonsterZone() && p.Opponent() && p.Occupied() && p.FaceUp() && p.Active() && p.SpellSafe() &&
               p.Attack();
    });
}

int Card1157(const ChainLink& link, uint16_t place)
{
    return Judge(link, place, [](const Place& p) { return p.MonsterZone() && p.Occupied() && p.FaceDown(); });
}

int Card1211(const ChainLink& link, uint16_t place)
{
    return Judge(link, place, [](const Place& p) {
        return p.MonsterZone() && p.Opponent() && p.Active() && p.SpellSafe() && p.Occupied();
    });
}

int Card1232(const ChainLink& link, uint16_t place)
{
    return Judge(link, place,
                 [](const Place& p) { return p.Usable() && p.FaceUp() && (p.Id() == 57 || p.Id() == 1901); });
}

int Card1248(const ChainLink& link, uint16_t place)
{
    return Judge(link, place, [](const Place& p) {
        return p.Own() && p.MonsterZone() && p.FaceUp() && p.Occupied() && p.Active() &&
               (p.Id() == 21 || p.Type() == 19);
    });
}

int Card1255(const ChainLink& link, uint16_t place)
{
    return Judge(link, place, [](const Place& p) {
        return p.MonsterZone() && p.Occupied() && p.Opponent() && p.FaceUp() && p.Type() == 7;
    });
}

int Card1314(const ChainLink& link, uint16_t place)
{
    return Judge(link, place, [](const Place& p) {
        return p.Occupied() && p.Own() && p.MonsterZone() && p.FaceUp() && p.Type() == 7;
    });
}

// Only a monster its asker owns, not one it merely controls.
int Card1316(const ChainLink& link, uint16_t place)
{
    return Judge(link, place, [](const Place& p) {
        return p.Active() && p.SpellSafe() && p.Own() && p.MonsterZone() && p.Occupied() &&
               OwnerOf(p.Slot().card) == p.Asker();
    });
}

int Card945(const ChainLink& link, uint16_t place)
{
    return Judge(link, place, [](const Place& p) {
        return p.Active() && p.Own() && p.MonsterZone() && p.Occupied() && p.NotToken();
    });
}

int Card1319(const ChainLink& link, uint16_t place)
{
    return Judge(link, place, [](const Place& p) {
        return p.Active() && p.SpellSafe() && p.Own() && p.MonsterZone() && p.Occupied();
    });
}

int Card1337(const ChainLink& link, uint16_t place)
{
    return Judge(link, place, [](const Place& p) {
        return p.Opponent() && p.MonsterZone() && p.Occupied() && p.FaceDown() ? p.DefenceBit() : 0;
    });
}

int Card1338(const ChainLink& link, uint16_t place)
{
    return Judge(link, place, [](const Place& p) {
        return p.MonsterZone() && p.Occupied() && !p.Protected() && p.Opponent() && p.FaceUp() && p.Level() == 4;
    });
}

// The level the activation stored in word 4; 0 stored means no level was chosen.
int Card1532(const ChainLink& link, uint16_t place)
{
    return Judge(link, place, [](const Place& p) {
        const int level = p.Link().word[4];
        return p.MonsterZone() && p.Occupied() && p.FaceUp() && level != 0 && p.Level() == level;
    });
}

int Card1510(const ChainLink& link, uint16_t place)
{
    return Judge(link, place, [](const Place& p) {
        return p.MonsterZone() && p.Occupied() ? static_cast<int>(p.Slot().flags >> 3 & 1) : 0;
    });
}

// A fusion monster (fusion frame) on the field.
int Card1546(const ChainLink& link, uint16_t place)
{
    return Judge(link, place, [](const Place& p) {
        return p.MonsterZone() && p.Occupied() && p.FaceUp() && p.Active() && p.IsMonster() &&
               CardFrameKind(p.Index()) == 2;
    });
}

} // namespace TargetFilter
