// The table rules that read the turn, the life points and the board.
#include "duel/cpu/ai_rule_terms.h"
#include "duel/cpu/ai_rules.h"
#include "duel/rules/battle/battle.h"
#include "duel/rules/chain/response_options.h"
#include "duel/rules/chain/response_windows.h"

using namespace AiRuleTerms;

namespace {

// The pending response options of a summon (normal, flip, special): value bit 8 the side,
// bits 9-12 the zone.
bool IsSummonOption(int kind)
{
    return kind == kOptionNormalSummon || kind == kOptionFlipSummon || kind == kOptionSpecialSummon;
}

// A face-up monster of the side passes the test (side, zone).
template <class Test>
bool AnyFaceUpMonster(int side, Test test)
{
    for (int z = 0; z < kPileSpell; ++z)
        if (IsFaceUp(side, z) && test(z))
            return true;
    return false;
}

template <class Test>
bool AnyMonster(int side, Test test)
{
    for (int z = 0; z < kPileSpell; ++z)
        if (IsOccupied(side, z) && test(z))
            return true;
    return false;
}

} // namespace

namespace AiRule {

int OpponentsTurn(ChainLink& link, ChainLink*, int) { return TurnPlayer() == Other(link) ? 1 : 0; }

int OwnTurn(ChainLink& link, ChainLink*, int) { return TurnPlayer() == Own(link) ? 1 : 0; }

int ArgumentReachesLife(ChainLink& link, ChainLink*, int)
{
    const uint32_t high = link.Argument() >> 16, low = link.Argument() & 0xFFFF;
    return high >= static_cast<uint32_t>(Life(Other(link))) || low >= high ? 1 : 0;
}

int OpponentHasZoneCard(ChainLink& link, ChainLink*, int)
{
    const int o = Other(link);
    for (int z = kPileSpell; z <= 9; ++z)
        if (IsFaceUp(o, z) && CanCardUseZone(o, z, ZoneCard(o, z)))
            return 1;
    return 0;
}

int OwnStrongMonsterDestroyed(ChainLink& link, ChainLink*, int)
{
    DuelState& d = Duel();
    const int s = Own(link);
    for (int i = 0; i < Response::PendingCount(); ++i) {
        if (Response::PendingKind(i) != kOptionDestroyedInBattle)
            continue;
        const uint32_t value = Response::PendingValue(i);
        const uint32_t at = d.FindCardByUid(static_cast<int>(value & 0xFF));
        if (at == kLocationNotFound)
            continue;
        const CardEntry e = d.PileSlotAddress(static_cast<int>(at & 0xFF), static_cast<int>(at >> 8 & 0xFF),
                                              static_cast<int>(at >> 16));
        const uint16_t card = CardIndexOf(e);
        if (card == 0)
            continue;
        if (static_cast<int>(value >> 8 & 1) == s && CardLevel(card) > 4)
            return 1;
        if (Listed(CardIdFromIndex(card), {47, 573}) && OwnerOf(e) == s)
            return 1;
    }
    return 0;
}

int OpponentHasMonster(ChainLink& link, ChainLink*, int) { return Monsters(Other(link)) > 0 ? 1 : 0; }

int OpponentMixedAttributes(ChainLink& link, ChainLink*, int)
{
    const int o = Other(link);
    int first = 0;
    for (int z = 0; z < kPileSpell; ++z) {
        if (!IsFaceUp(o, z))
            continue;
        const int a = Duel().MonsterAttribute(o, z);
        if (a < 1 || a > 6)
            continue;
        if (first == 0)
            first = a;
        else if (a != first)
            return 1;
    }
    return 0;
}

int LowLifeOrLargeAmount(ChainLink& link, ChainLink*, int)
{
    const int s = Own(link);
    return Ai::Card1434State(s) == 2 || Life(s) <= 1000 || (link.Argument() & 0xFFFF) >= 1500 ? 1 : 0;
}

int OpponentAttackerThreat(ChainLink& link, ChainLink*, int)
{
    const int s = Own(link), o = Other(link);
    return TurnPlayer() == o && TurnStep() == 0 && Ai::FieldBalance(s) <= 0 && Duel().CountMonstersFiltered(o, 1, 1) > 0
               ? 1
               : 0;
}

int FewerMonsters(ChainLink& link, ChainLink*, int) { return Monsters(Own(link)) < Monsters(Other(link)) ? 1 : 0; }

int OpponentBanishedMonster(ChainLink& link, ChainLink*, int)
{
    return Duel().CountBanishedMonsters(Other(link), 1) > 0 ? 1 : 0;
}

int OpponentUnarmedSpellTrap(ChainLink& link, ChainLink*, int)
{
    if (TurnStep() != 5)
        return 0;
    const int o = Other(link);
    for (int z = kPileSpell; z <= kPileField; ++z)
        if (IsOccupied(o, z) && !(Duel().Slot(o, z).state & kSlotArmed))
            return 1;
    return 0;
}

int LifeRace(ChainLink& link, ChainLink*, int)
{
    const int s = Own(link), o = Other(link);
    const int lifeS = Life(s), lifeO = Life(o);
    const int oA = HighestFaceUp(o).atk;
    if (oA < lifeS && (oA >= lifeO || (oA >= 1500 && lifeO - oA < lifeS)))
        return 1;
    const int sA = HighestFaceUp(s).atk;
    return sA < lifeS && sA >= lifeO ? 1 : 0;
}

int MonsterCountDamage(ChainLink& link, ChainLink*, int)
{
    const int o = Other(link);
    return 500 * Monsters(o) >= Life(o) || Monsters(o) > 1 ? 1 : 0;
}

int CrowdedField(ChainLink& link, ChainLink*, int)
{
    return Monsters(0) + Monsters(1) >= 3 && Ai::Card1434State(Own(link)) != 0 ? 1 : 0;
}

int EffectMonsterDamage(ChainLink& link, ChainLink*, int)
{
    const int s = Own(link), o = Other(link);
    int effects = 0;
    for (int side = 0; side < 2; ++side)
        for (int z = 0; z < kPileSpell; ++z)
            if (IsOccupied(side, z) && DuelState::IsEffectMonster(ZoneCard(side, z)))
                ++effects;
    if (500 * effects >= Life(o))
        return 1;
    const bool ownFlipSet =
        AnyMonster(s, [&](int z) { return !IsFaceUp(s, z) && DuelState::IsFlipEffectCard(ZoneCard(s, z), 0); });
    if (ownFlipSet)
        return 0;
    return AnyMonster(o, [&](int z) { return !IsFaceUp(o, z); }) ? 1 : 0;
}

int SameNameOnField(ChainLink& link, ChainLink*, int)
{
    const int s = Own(link);
    return AnyFaceUpMonster(s, [&](int z) { return Duel().CountSameNameOnField(s, z) > 0; }) ? 1 : 0;
}

int OpponentSummonedCopyable(ChainLink& link, ChainLink*, int)
{
    DuelState& d = Duel();
    const int o = Other(link);
    for (int i = 0; i < Response::PendingCount(); ++i) {
        if (!IsSummonOption(Response::PendingKind(i)))
            continue;
        const uint32_t v = Response::PendingValue(i);
        const int side = static_cast<int>(v >> 8 & 1), zone = static_cast<int>(v >> 9 & 0xF);
        if (side != o || zone >= kPileSpell || !IsFaceUp(o, zone) || !d.ZoneHasActiveCard(o, zone))
            continue;
        if (d.ZoneAttack(o, zone) <= 2000 && d.CountDeckById(o, CardIdFromIndex(ZoneCard(o, zone))) > 0)
            return 1;
    }
    return 0;
}

int OpponentSummonWhileBehind(ChainLink& link, ChainLink*, int)
{
    const int s = Own(link);
    for (int i = 0; i < Response::PendingCount(); ++i)
        if (IsSummonOption(Response::PendingKind(i)) && static_cast<int>(Response::PendingValue(i) >> 8 & 1) == s)
            return 0;
    return Ai::FieldBalance(s) < 0 ? 1 : 0;
}

int OpponentOutclasses(ChainLink& link, ChainLink*, int)
{
    const int s = Own(link), o = Other(link);
    int ownBest = 0;
    for (int z = 0; z < kPileSpell; ++z) {
        if (!IsOccupied(s, z))
            continue;
        CardStats st;
        Ai::ZoneStatsFaceUp(s, z, st);
        ownBest = std::max({ownBest, st.attack, st.defense});
    }
    return AnyFaceUpMonster(o, [&](int z) { return Duel().ZoneAttack(o, z) > ownBest; }) ? 1 : 0;
}

int GraveyardLevel(ChainLink& link, ChainLink*, int)
{
    const int g = Duel().CountGraveyardMonsters(Own(link));
    if (g <= 0)
        return 0;
    const int o = Other(link);
    return AnyFaceUpMonster(o,
                            [&](int z) {
                                const int level = CardLevel(ZoneCard(o, z));
                                return level >= 1 && level <= g;
                            })
               ? 1
               : 0;
}

int Card1434Ready(ChainLink& link, ChainLink*, int) { return Ai::Card1434State(Own(link)) != 0 ? 1 : 0; }

int Ahead(ChainLink& link, ChainLink*, int) { return Ai::FieldBalance(Own(link)) > 0 ? 1 : 0; }

int LifeNotFarBehind(ChainLink& link, ChainLink*, int) { return Life(Other(link)) < Life(Own(link)) + 500 ? 1 : 0; }

int OpponentSetCards(ChainLink& link, ChainLink*, int) { return FaceDownSpellTraps(Other(link)) > 1 ? 1 : 0; }

int OpponentFaceUpSpellTrap(ChainLink& link, ChainLink*, int)
{
    return Duel().CountSpellTrapsFiltered(Other(link), 1, 0, 1) > 0 ? 1 : 0;
}

int Card1080(ChainLink& link, ChainLink*, int)
{
    DuelState& d = Duel();
    const int s = Own(link), o = Other(link);
    for (int z = kPileSpell; z <= kPileField; ++z)
        if (IsFaceUp(s, z) && CardIdFromIndex(ZoneCard(s, z)) == 1160)
            return 1;
    if (Monsters(o) == 0 && Monsters(s) > 0 && FaceDownSpellTraps(o) > 0)
        return 1;
    for (int z = kPileSpell; z <= kPileField; ++z) {
        if (!IsFaceUp(s, z) || CardIdFromIndex(ZoneCard(s, z)) != 1095)
            continue;
        // The monster bound to this 1095 carries a modifier naming its zone; none is fine.
        int bound = -1;
        for (int side = 0; side < 2 && bound < 0; ++side)
            for (int m = 0; m < kPileSpell && bound < 0; ++m)
                if (IsOccupied(side, m) && d.FindSlotModifierRef(side, m, s, z) >= 0)
                    bound = CardIdFromIndex(ZoneCard(side, m));
        if (bound < 0 || bound == 47 || bound == 573)
            return 1;
    }
    return 0;
}

int FewerSetCards(ChainLink& link, ChainLink*, int)
{
    return FaceDownSpellTraps(Own(link)) < FaceDownSpellTraps(Other(link)) ? 1 : 0;
}

int OpponentGraveyardFull(ChainLink& link, ChainLink*, int)
{
    return Duel().Player(Other(link)).graveyardCount > 4 ? 1 : 0;
}

int OpponentPositionMismatch(ChainLink& link, ChainLink*, int)
{
    const int o = Other(link);
    const int m = HighestFaceUp(Own(link)).atk;
    return AnyFaceUpMonster(o,
                            [&](int z) {
                                const int atk = Duel().ZoneAttack(o, z), def = Duel().ZoneDefense(o, z);
                                return InDefence(o, z) ? def > m && atk < m : atk > m && def < m;
                            })
               ? 1
               : 0;
}

int Has81(ChainLink& link, ChainLink*, int) { return HasFaceUpId(Own(link), 81) ? 1 : 0; }

int OpponentWeakAttacker(ChainLink& link, ChainLink*, int)
{
    const int s = Own(link), o = Other(link);
    if (Duel().HasSideModifier(o, 970))
        return 0;
    const int best = Ai::MaxStat(s, s, -1, 1, 0);
    return AnyMonster(o, [&](int z) { return !InDefence(o, z) && Duel().ZoneAttack(o, z) < best; }) ? 1 : 0;
}

int OpponentFreeZones(ChainLink& link, ChainLink*, int)
{
    return Duel().CountFreeMonsterZones(Other(link)) > 1 ? 1 : 0;
}

int LifeMargin(ChainLink& link, ChainLink*, int) { return Life(Other(link)) <= 500 || Life(Own(link)) > 1500 ? 1 : 0; }

int NoLockAndBehind(ChainLink& link, ChainLink*, int)
{
    DuelState& d = Duel();
    const int s = Own(link);
    int copies = d.CountCardOnField(s, 347) + d.CountCardOnField(s, 1230);
    if (InZone(link) && Listed(IdOfLink(link), {347, 1230}))
        --copies;
    return copies == 0 && Ai::FieldBalance(s) < 0 ? 1 : 0;
}

int SideFlag24(ChainLink& link, ChainLink*, int) { return Duel().SideFlags(Own(link)) >> 24 & 1; }

int FieldZoneEmpty(ChainLink& link, ChainLink*, int) { return IsOccupied(Own(link), kPileField) ? 0 : 1; }

int FieldZoneEmptyOrFlagged(ChainLink& link, ChainLink* answered, int fromHand)
{
    if (link.word[1] & (3u << 12))
        return 1;
    return FieldZoneEmpty(link, answered, fromHand);
}

int BehindOnBoard(ChainLink& link, ChainLink*, int)
{
    const int s = Own(link);
    return Ai::LosingOnBoard(s) || Ai::FieldBalance(s) < 0 ? 1 : 0;
}

int BehindOrCrowded(ChainLink& link, ChainLink* answered, int fromHand)
{
    return BehindOnBoard(link, answered, fromHand) || Monsters(Other(link)) > 2 ? 1 : 0;
}

int Outclassed(ChainLink& link, ChainLink*, int) { return Ai::FieldBalance(Own(link)) < 0 ? 1 : 0; }

int TributeSummonReady(ChainLink& link, ChainLink*, int)
{
    DuelState& d = Duel();
    const int s = Own(link), o = Other(link);
    if (d.CountTargetableMonsters(o, kNoZoneKey) <= 0 || (d.SideFlags(s) >> 17 & 1))
        return 0;
    const bool hasMonster = Monsters(s) > 0;
    for (int i = 0; i < HandCount(s); ++i) {
        const uint16_t card = CardIndexOf(HandAt(s, i));
        if (!IsMonsterCard(card) || DuelState::CannotNormalSummon(card))
            continue;
        const int level = CardLevel(card);
        if (level == 5 || level == 6 || (level >= 7 && hasMonster))
            return 1;
    }
    return 0;
}

int MoreMonsters(ChainLink& link, ChainLink*, int) { return Monsters(Other(link)) < Monsters(Own(link)) ? 1 : 0; }

int SeveralMonsters(ChainLink& link, ChainLink*, int) { return Monsters(Own(link)) > 1 ? 1 : 0; }

int OpponentStrongMonster(ChainLink& link, ChainLink*, int)
{
    const int o = Other(link);
    return AnyFaceUpMonster(o, [&](int z) { return Duel().ZoneAttack(o, z) >= 1800; }) ? 1 : 0;
}

int OpponentWeakDefender(ChainLink& link, ChainLink*, int)
{
    const int s = Own(link), o = Other(link);
    if (Monsters(o) == 0)
        return 0;
    int b = 0;
    for (int z = 0; z < kPileSpell; ++z)
        if (IsOccupied(s, z) && !InDefence(s, z))
            b = std::max(b, Duel().ZoneAttack(s, z));
    return AnyMonster(o,
                      [&](int z) {
                          if (InDefence(o, z))
                              return false;
                          CardStats st;
                          Ai::ZoneStatsGuess(o, z, st);
                          return st.attack >= b && st.defense < b;
                      })
               ? 1
               : 0;
}

int DefenceHolds(ChainLink& link, ChainLink*, int)
{
    const Highest o = HighestFaceUp(Other(link)), s = HighestFaceUp(Own(link));
    const int c = std::max(o.atk, o.def);
    return s.atk <= c && c < s.def ? 1 : 0;
}

int SwarmOrTribute(ChainLink& link, ChainLink*, int)
{
    const int s = Own(link);
    return 500 * Monsters(s) >= Life(Other(link)) || Ai::PreferredTribute(s, -1, 0) >= 0 ? 1 : 0;
}

int NotAhead(ChainLink& link, ChainLink*, int) { return Ai::FieldBalance(Own(link)) <= 0 ? 1 : 0; }

int LowLifeOrCrowded(ChainLink& link, ChainLink*, int)
{
    return Life(Other(link)) <= 1200 || Monsters(Own(link)) > 2 ? 1 : 0;
}

int MediumTarget(ChainLink& link, ChainLink*, int)
{
    const int s = Own(link), o = Other(link);
    if (!HasAttackReadyMonster(s) || link.Pile() >= kPileSpell || !Duel().CanAttackFrom(s, link.Pile(), 1))
        return 0;
    return AnyMonster(o,
                      [&](int z) {
                          const int v = BattleValue(o, z);
                          return v >= 1000 && v < 2000;
                      })
               ? 1
               : 0;
}

int OpponentEmpty(ChainLink& link, ChainLink*, int)
{
    return HasAttackReadyMonster(Own(link)) && Monsters(Other(link)) == 0 ? 1 : 0;
}

int AttackUnopposed(ChainLink& link, ChainLink*, int)
{
    const int s = Own(link);
    return HasAttackReadyMonster(s) && (Monsters(Other(link)) == 0 || Ai::FieldBalance(s) < 0) ? 1 : 0;
}

} // namespace AiRule
