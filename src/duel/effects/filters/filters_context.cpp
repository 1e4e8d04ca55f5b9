// The filters that read more than the place: the response options the activation answers,
// the places the activation stored in its link, and the cards a summon could bring.
#include "duel/effects/filters/filter_terms.h"
#include "duel/effects/filters/target_filters.h"
#include "duel/rules/chain/response_options.h"
#include "duel/rules/engine/selection_bridge.h"

using FilterTerms::Judge;
using FilterTerms::Place;

namespace TargetFilter {

namespace {

// An option value names a place with the side in bit 8 and the zone in bits 9-12.
bool OptionNames(uint32_t value, const Place& p)
{
    return static_cast<int>(value >> 8 & 1) == p.Side() && static_cast<int>(value >> 9 & 0xF) == p.Zone();
}

// Whether a pending response option accepted by pred(kind, value) names the place.
template <class Pred>
bool AnOptionNames(const Place& p, Pred pred)
{
    for (int i = 0; i < Response::PendingCount(); ++i) {
        const uint32_t value = Response::PendingValue(i);
        if (pred(Response::PendingKind(i), value) && OptionNames(value, p))
            return true;
    }
    return false;
}

// The places the activation kept in its 32-bit argument: the low word, and the high word
// (word 9).
uint16_t FirstPlace(const Place& p) { return p.Link().word[8]; }
uint16_t SecondPlace(const Place& p) { return p.Link().word[9]; }

} // namespace

// A monster just summoned (normal, flip or special summon) with at most 2000 ATK.
int Card969(const ChainLink& link, uint16_t place)
{
    return Judge(link, place, [](const Place& p) {
        return p.Occupied() && p.MonsterZone() && p.FaceUp() && p.Active() &&
               p.State().ZoneAttack(p.Side(), p.Zone()) <= 2000 &&
               AnOptionNames(p, [](int kind, uint32_t) { return kind >= 5 && kind <= 7; });
    });
}

// A monster just set face down in defence position.
int Card1325(const ChainLink& link, uint16_t place)
{
    return Judge(link, place, [](const Place& p) {
        return p.Occupied() && p.Opponent() && p.MonsterZone() && p.FaceDown() && p.Defence() && p.Active() &&
               AnOptionNames(p, [](int kind, uint32_t value) {
                   return (kind == 7 || kind == 8) && !(value & 1u << 14) && (value & 1u << 13);
               });
    });
}

int Card990(const ChainLink& link, uint16_t place)
{
    return Judge(link, place, [](const Place& p) {
        return p.MonsterZone() && p.Opponent() && p.Occupied() && p.Active() && p.Key() != FirstPlace(p) ? p.FaceUpBit()
                                                                                                         : 0;
    });
}

int Card1243(const ChainLink& link, uint16_t place)
{
    return Judge(link, place, [](const Place& p) {
        return p.MonsterZone() && p.Opponent() && p.Occupied() && p.Active() && p.Key() != FirstPlace(p);
    });
}

// Whether the attack kept in the link (the attacker in word 8, its target in word 9) may go
// on; a stored zone above the field zone names no place.
int Card1317(const ChainLink& link, uint16_t place)
{
    return Judge(link, place, [](const Place& p) {
        if (!(p.MonsterZone() && p.Own() && p.Active() && p.Key() != SecondPlace(p)))
            return 0;
        const int side = FirstPlace(p) & 0xFF, zone = FirstPlace(p) >> 8;
        const int targetSide = SecondPlace(p) & 1, targetZone = SecondPlace(p) >> 8;
        if (zone > kPileField || targetZone > kPileField)
            return 0;
        return p.State().CanAttackTarget(side, zone, targetSide, targetZone);
    });
}

int Card1522(const ChainLink& link, uint16_t place)
{
    return Judge(link, place,
                 [](const Place& p) { return p.MonsterZone() && p.Own() && p.Active() && p.Key() != SecondPlace(p); });
}

int Card1428(const ChainLink& link, uint16_t place)
{
    return Judge(link, place, [](const Place& p) {
        return p.MonsterZone() && p.Own() && p.Id() == 1405 && p.Active() && p.Key() != SecondPlace(p) ? p.FaceUpBit()
                                                                                                       : 0;
    });
}

namespace {

// The deck cards one level above the place's monster that card 1318 could bring. Collecting
// fills the duel's selection list; a filter changes nothing, so the list is put back.
int CandidatesAbove(const Place& p, int level)
{
    const SelectionList kept = p.State().selection;
    const int n = CollectEffectCandidates(p.Asker(), 1318, level + 1);
    p.State().selection = kept;
    return n;
}

} // namespace

int Card1318(const ChainLink& link, uint16_t place)
{
    return Judge(link, place, [](const Place& p) {
        return p.Occupied() && p.Usable() && p.Room() && (p.Own() || p.FaceUp()) && p.Level() != 0 &&
               CandidatesAbove(p, p.Level()) > 0;
    });
}

} // namespace TargetFilter
