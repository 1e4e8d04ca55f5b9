// The table rules of the battle responses: the attack declared, and the ATK and DEF changes
// of the damage step. Both read the battle word; a direct attack names a target zone of 5 or
// above.
#include <cstdlib>

#include "duel/cpu/ai_rule_terms.h"
#include "duel/cpu/ai_rules.h"
#include "duel/rules/chain/response_windows.h"

using namespace AiRuleTerms;

namespace {

// The option the damage step's start raises (the enum names it after the target it carries).
constexpr int kOptionDamageStepStart = kOptionAttackTarget;

// The battle as the battle word tells it.
struct Battle {
    int attackerSide;
    int attackerZone;
    int defenderSide;
    int defenderZone;
    bool Direct() const { return defenderZone >= kPileSpell; }
};

Battle CurrentBattle()
{
    const uint16_t f = Duel().battleFlags;
    return {BattleFlags::AttackerSide(f), BattleFlags::AttackerZone(f), BattleFlags::TargetSide(f),
            BattleFlags::TargetZone(f)};
}

// The attacker's current ATK, and the defender's battle value (0 for a direct attack).
int AttackerAtk(const Battle& b)
{
    return b.attackerZone < kPileSpell ? Duel().ZoneAttack(b.attackerSide, b.attackerZone) : 0;
}
int DefenderValue(const Battle& b) { return b.Direct() ? 0 : BattleValue(b.defenderSide, b.defenderZone); }

int MayStillAttack(int side)
{
    int n = 0;
    for (int z = 0; z < kPileSpell; ++z)
        n += IsOccupied(side, z) && Duel().CanAttackFrom(side, z, 1) ? 1 : 0;
    return n;
}

// The ATK and DEF changes each boost card makes in battle.
struct Boost {
    int g;
    int f;
};

bool BoostOf(int id, int side, Boost& out)
{
    switch (id) {
    case 1015: out = {500, 0}; return true;
    case 1016: out = {0, 500}; return true;
    case 1075: out = {700, 0}; return true;
    case 1076: out = {0, 700}; return true;
    case 1082: out = {0, -500}; return true;
    case 1203: out = {400, 400}; return true;
    case 1204: out = {-400, -400}; return true;
    case 1415: out = {-700, 0}; return true;
    case 1534: out = {Duel().CountGraveyardMonsters(side), 0}; return true;
    default: return false;
    }
}

bool Declared348(const Battle& b, int s, int a)
{
    if (HasFaceUpId(s, 348))
        return true;
    if (b.Direct())
        return a >= Life(s);
    return a == HighestFaceUp(b.attackerSide).atk;
}

} // namespace

namespace AiRule {

int AttackDeclared(ChainLink& link, ChainLink*, int)
{
    if (link.OptionKind() != kOptionAttack)
        return 0;
    const int s = Own(link), o = Other(link);
    const Battle b = CurrentBattle();
    if (b.attackerSide != o)
        return 0;
    const int a = AttackerAtk(b), v = DefenderValue(b);
    const bool monsterBattle = !b.Direct();
    switch (IdOfLink(link)) {
    case 650: return monsterBattle && a >= v && Duel().CountMonstersFiltered(s, 1, 0) > 0 ? 1 : 0;
    case 685:
    case 990: return 1;
    case 945: {
        if (!monsterBattle)
            return 0;
        if (DuelState::IsFlipEffectCard(ZoneCard(b.defenderSide, b.defenderZone), 1))
            return IsFaceUp(b.defenderSide, b.defenderZone) ? 1 : 0;
        return a >= v && v >= 1800 ? 1 : 0;
    }
    case 960: return a >= 1500 || (monsterBattle ? a >= v : a >= Life(s)) ? 1 : 0;
    case 1055:
    case 1056:
    case 1099:
    case 1424: return b.Direct() || a >= v || Ai::LosingOnBoard(s) ? 1 : 0;
    case 1095:
    case 1245:
    case 1902: return b.Direct() && Monsters(s) == 0 ? 1 : 0;
    case 1098: return Ai::Card1434State(s) != 0 && Declared348(b, s, a) ? 1 : 0;
    case 348: return Declared348(b, s, a) ? 1 : 0;
    case 1214: return a >= Life(o) || a >= 1500 || (b.Direct() ? a >= Life(s) : a >= v) ? 1 : 0;
    case 1317: {
        if (!monsterBattle || a < v)
            return 0;
        for (int z = 0; z < kPileSpell; ++z)
            if (!(b.defenderSide == s && z == b.defenderZone) && IsOccupied(s, z) && !InDefence(s, z) &&
                Duel().ZoneAttack(s, z) > a)
                return 1;
        return 0;
    }
    case 1323: return CardLevel(ZoneCard(b.attackerSide, b.attackerZone)) >= 4 ? 1 : 0;
    case 1529: {
        if (!monsterBattle || a < v)
            return 0;
        for (int z = 0; z < kPileSpell; ++z)
            if (z != b.attackerZone && IsFaceUp(o, z) && Duel().ZoneAttack(o, z) < v)
                return 1;
        return 0;
    }
    default: return 0;
    }
}

int BattleBoost(ChainLink& link, ChainLink*, int)
{
    if (link.OptionKind() != kOptionDamageStepStart)
        return 0;
    const int s = Own(link), id = IdOfLink(link);
    Boost boost;
    if (!BoostOf(id, s, boost))
        return 0;
    const Battle b = CurrentBattle();
    if (b.Direct()) {
        if (MayStillAttack(b.attackerSide) <= 1)
            return 0;
        if (id == 1203)
            return b.attackerSide == s ? 1 : 0;
        if (id == 1204)
            return b.defenderSide == s ? 1 : 0;
        return 0;
    }
    if (b.attackerSide == b.defenderSide || (boost.g == 0 && boost.f == 0))
        return 0;
    const int m = AttackerAtk(b), o = DefenderValue(b);
    const bool defence = InDefence(b.defenderSide, b.defenderZone);
    if (b.defenderSide == s) {
        const int reach = defence ? std::max(-boost.g, 0) + std::max(boost.f, 0) : std::abs(boost.g);
        return o < m && m <= o + reach ? 1 : 0;
    }
    const int x = defence ? boost.f : boost.g;
    const int reach = std::max(boost.g, 0) + std::max(-x, 0);
    return m <= o && o < m + reach ? 1 : 0;
}

} // namespace AiRule
