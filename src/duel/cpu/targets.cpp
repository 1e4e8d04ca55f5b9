#include "duel/cpu/ai.h"
#include "duel/cpu/cpu_support.h"
#include "duel/effects/targets/target_entry.h"
#include "duel/rules/links/card_effect.h"
#include "duel/rules/state/random.h"
#include "duel/rules/state/target_filters.h"
#include "duel/rules/summon/summon_legality.h"

using namespace CpuSupport;

namespace {

// The group codes the target-selection handlers pass.
enum TargetMode : int {
    kModeByAttack = 94,
    kModeStrongest = 300,
    kModeBackRow = 468,
    kModeStrongestOrWeakest = 500,
    kModeByAttackEitherSide = 939,
    kModeBattlePair = 1015,
    kModeAttackGap = 1043,
    kModeOwnRandom = 1072,
    kModePrintedAttack = 1246,
    kModeByDefence = 1529,
};

bool Accepts(ChainLink& link, int side, int zone) { return CardEffect::TestTarget(&link, side, zone) != 0; }

int Mark(ChainLink& link, int side, int zone)
{
    Selection::MarkTarget(&link, side, zone);
    return 1;
}

// One of the two battle monsters the link's argument carries as (side, zone) byte pairs.
struct PairEntry {
    int side;
    int zone;
};
PairEntry PairAt(const ChainLink& link, int i)
{
    const uint32_t a = link.Argument() >> (16 * i);
    return {static_cast<int>(a & 0xFF), static_cast<int>(a >> 8 & 0xFF)};
}

// The pair's monster on the given side that is (or is not) in defence and accepted; -1.
int PairMonster(ChainLink& link, int side, bool defence)
{
    for (int i = 0; i < 2; ++i) {
        const PairEntry p = PairAt(link, i);
        if (p.side != side || p.zone >= kPileSpell)
            continue;
        const FieldSlot& s = Duel().Slot(side, p.zone);
        if (Occupied(s) && Defence(s) == defence && Accepts(link, side, p.zone))
            return p.zone;
    }
    return -1;
}

} // namespace

namespace Ai {

int StrongestTargetMonster(ChainLink& link, int side, int excludedZone, int fallback)
{
    DuelState& d = Duel();
    auto accepted = [&](int z) {
        const FieldSlot& s = d.Slot(side, z);
        return z != excludedZone && Occupied(s) && FaceUp(s) && TargetFilterEquip(link, ZoneKey(side, z)) &&
               d.ZoneHasActiveCard(side, z);
    };
    int best = -1, bestValue = -1;
    for (int z = 0; z < kPileSpell; ++z) {
        if (!accepted(z) || d.HasZoneModifierFrom(side, z, 1027) || !d.CanMonsterAttack(side, z, 1))
            continue;
        const int id = CardIdOf(d.Slot(side, z));
        if (IdOfIndex(link.Card()) == 657 && (id == 81 || id == 390))
            return z;
        int value = d.ZoneAttack(side, z);
        if (id == 492)
            value += 500;
        if (id == 1351)
            value = -1;
        if (value > bestValue)
            best = z, bestValue = value;
    }
    if (best >= 0 || !fallback)
        return best;
    for (int z = 0; z < kPileSpell; ++z)
        if (accepted(z))
            return z;
    return -1;
}

int PickTargetByStats(ChainLink& link, int side, int atkSign, int defSign, int excludedZone)
{
    DuelState& d = Duel();
    int best = -1, reference = 0;
    for (int z = 0; z < kPileSpell; ++z) {
        if (z == excludedZone || !Occupied(d.Slot(side, z)) || !Accepts(link, side, z))
            continue;
        CardStats st;
        d.ComputeZoneStats(side, z, st);
        const int value = atkSign && !defSign   ? st.attack
                          : atkSign && defSign  ? std::max(st.attack, st.defense)
                          : !atkSign && defSign ? st.defense
                                                : 0;
        const bool lower = value < reference && (atkSign < 0 || defSign < 0);
        const bool higher = value > reference && (atkSign > 0 || defSign >= 1);
        if (best < 0 || lower || higher)
            best = z, reference = value;
    }
    return best;
}

int RandomTarget(ChainLink& link, int side)
{
    // All ten draws come first, so the duel's numbers do not depend on which zone is accepted.
    int order[11];
    for (int i = 0; i < 11; ++i)
        order[i] = i;
    for (int n = 10; n >= 1; --n)
        std::swap(order[n], order[Random::Below(n + 1)]);
    for (int s : {side & 1, (side & 1) ^ 1})
        for (int zone : order)
            if (Accepts(link, s, zone))
                return Mark(link, s, zone);
    return 0;
}

int ChooseActivationTargets(ChainLink& link, ChainLink* response, int mode)
{
    DuelState& d = Duel();
    link.SetTargetCount(0);
    if (CardEffect::CountTargets(link) == 0)
        return 1;
    const int own = link.Side();
    const int opponent = own ^ 1;
    const int id = IdOfIndex(link.Card());
    auto random = [&] { return RandomTarget(link, opponent); };
    switch (mode) {
    case kModeByAttack: {
        int zone = -1;
        if (id == 348) {
            for (int i = 0; i < 2 && zone < 0; ++i)
                if (PairAt(link, i).side != own && PairAt(link, i).zone < kPileSpell)
                    zone = PairAt(link, i).zone;
        } else {
            zone = PickTargetByStats(link, opponent, 1, 0, -1);
        }
        return zone >= 0 ? Mark(link, opponent, zone) : random();
    }
    case kModeStrongest: {
        int side = own;
        if (id == 656 && Life(opponent) < Life(own))
            side = opponent;
        if (Listed(id, {1046, 1047, 1257, 1258, 1419, 1548}))
            side = opponent;
        int zone = StrongestTargetMonster(link, side, -1, 1);
        if (zone < 0) {
            side ^= 1;
            zone = StrongestTargetMonster(link, side, -1, 1);
        }
        return zone >= 0 ? Mark(link, side, zone) : random();
    }
    case kModeBackRow: {
        auto pass = [&](auto fits) {
            for (int z = kPileSpell; z <= kPileField; ++z) {
                const FieldSlot& s = d.Slot(opponent, z);
                if (Occupied(s) && fits(s) && Accepts(link, opponent, z))
                    return z;
            }
            return -1;
        };
        int zone = pass([](const FieldSlot& s) {
            const int kind = CardMagicKind(CardIndexOf(s.card));
            return (s.flags & kZoneOnChain) && kind >= 2 && kind <= 4;
        });
        if (zone < 0)
            zone = pass([](const FieldSlot& s) { return FaceUp(s) && !(s.flags & kZoneOnChain); });
        if (zone < 0)
            zone = pass([](const FieldSlot& s) {
                return !FaceUp(s) && (!(s.state & kSlotArmed) || Card::SpellSpeed(CardIndexOf(s.card)) < 2);
            });
        return zone >= 0 ? Mark(link, opponent, zone) : random();
    }
    case kModeStrongestOrWeakest: {
        const int zone = PickTargetByStats(link, opponent, 1, 1, -1);
        if (zone >= 0)
            return Mark(link, opponent, zone);
        const int ownZone = PickTargetByStats(link, own, -1, -1, -1);
        return ownZone >= 0 ? Mark(link, own, ownZone) : random();
    }
    case kModeByAttackEitherSide: {
        const int zone = PickTargetByStats(link, opponent, 1, 0, -1);
        if (zone >= 0)
            return Mark(link, opponent, zone);
        const int ownZone = PickTargetByStats(link, own, 1, 0, -1);
        return ownZone >= 0 ? Mark(link, own, ownZone) : random();
    }
    case kModeBattlePair:
        if (Listed(id, {1015, 1075, 1534, 1016, 1076})) {
            const int zone = PairMonster(link, own, Listed(id, {1016, 1076}));
            return zone >= 0 ? Mark(link, own, zone) : RandomTarget(link, own);
        }
        if (id == 1082) {
            const int zone = PairMonster(link, opponent, true);
            return zone >= 0 ? Mark(link, opponent, zone) : random();
        }
        return random();
    case kModeAttackGap: {
        int b = 0;
        for (int z = 0; z < kPileSpell; ++z) {
            const FieldSlot& s = d.Slot(own, z);
            if (Occupied(s) && !Defence(s))
                b = std::max(b, d.ZoneAttack(own, z));
        }
        if (b == 0)
            b = MaxStat(own, own, -1, 1, 0);
        for (int z = 0; z < kPileSpell; ++z) {
            if (!Occupied(d.Slot(opponent, z)) || !Accepts(link, opponent, z))
                continue;
            CardStats st;
            d.ComputeZoneStats(opponent, z, st);
            if (st.attack >= b && st.defense < b)
                return Mark(link, opponent, z);
        }
        return random();
    }
    case kModeOwnRandom: return RandomTarget(link, own);
    case kModePrintedAttack: {
        int best = -1, bestAtk = -1;
        for (int z = 0; z < kPileSpell; ++z) {
            const FieldSlot& s = d.Slot(opponent, z);
            if (!Occupied(s) || !Accepts(link, opponent, z))
                continue;
            const int atk = CardAttack(CardIndexOf(s.card));
            if (atk > bestAtk)
                best = z, bestAtk = atk;
        }
        return best >= 0 ? Mark(link, opponent, best) : random();
    }
    case kModeByDefence: {
        const int zone = PickTargetByStats(link, opponent, -1, 1, -1);
        return zone >= 0 ? Mark(link, opponent, zone) : random();
    }
    default: return random();
    }
}

} // namespace Ai
