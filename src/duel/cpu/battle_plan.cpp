#include "duel/cpu/ai.h"
#include "duel/cpu/ai_state.h"
#include "duel/cpu/cpu_support.h"
#include "duel/rules/battle/battle.h"
#include "duel/rules/state/rules_utils.h"

using namespace CpuSupport;

namespace {

constexpr int kDirect = 5; // the target "zone" of a direct attack

bool MayAttackDirectly(int side, int zone)
{
    DuelState& d = Duel();
    return d.CanAttackDirectly(side, zone) || d.CanAttackDirectlyOverMonsters(side, zone);
}

// Attackers go in groups: 1523 first, 550, 744 and 761 last, by rising ATK within a group.
int AttackerClass(int id)
{
    if (id == 1523)
        return 1;
    return Listed(id, {550, 744, 761}) ? 3 : 2;
}

void EmptyZone(int side, int zone)
{
    CardEntry& card = Duel().Slot(side, zone).card;
    card &= ~static_cast<CardEntry>(0xFFF);
}

// Modifiers of card 1313 or 1540 on the attacker whose source is on the given side.
int PiercingFrom(int side, int zone, int sourceSide)
{
    DuelState& d = Duel();
    return d.CountZoneModifiersFromCardOfSide(side, zone, 1313, sourceSide) +
           d.CountZoneModifiersFromCardOfSide(side, zone, 1540, sourceSide);
}

} // namespace

namespace Ai {

int PlanAttacks(int side)
{
    SaveField(side);
    AssumeAttackPositions(side);
    const int r = SimulateAttacks(side);
    RestoreField(side);
    return r;
}

void SaveField(int side)
{
    DuelState& d = Duel();
    AiState& ai = d.ai;
    ai.savedAttackReadyMask = d.Player(side).attackReadyMask;
    ai.savedAttackedMask = d.Player(side).attackedMask;
    for (int s = 0; s < 2; ++s)
        for (int z = 0; z < kPileSpell; ++z)
            ai.fieldSnapshot[s * kPileSpell + z] = d.Slot(s, z);
}

void RestoreField(int side)
{
    DuelState& d = Duel();
    AiState& ai = d.ai;
    ai.attackPlanMask = d.Player(side).attackedMask;
    d.Player(side).attackReadyMask = ai.savedAttackReadyMask;
    d.Player(side).attackedMask = ai.savedAttackedMask;
    for (int s = 0; s < 2; ++s)
        for (int z = 0; z < kPileSpell; ++z)
            d.Slot(s, z) = ai.fieldSnapshot[s * kPileSpell + z];
}

void AssumeAttackPositions(int side)
{
    DuelState& d = Duel();
    for (int z = 0; z < kPileSpell; ++z) {
        FieldSlot& s = d.Slot(side, z);
        if (!Occupied(s) || !Defence(s) || !d.CanChangePosition(side, z))
            continue;
        if (FaceUp(s) || (d.SummonAllowed(side) && !DuelState::IsFlipEffectCard(CardIndexOf(s.card), 0)))
            s.state = static_cast<uint16_t>((s.state | kSlotFaceUp) & ~kSlotDefence);
    }
}

int SimulateAttacks(int side)
{
    DuelState& d = Duel();
    AiState& ai = d.ai;
    ai.battleTally = AiTally::WithKills(AiTally::WithLosses(ai.battleTally, 0), 0);
    d.Player(side).attackedMask = 0;
    if (!HasAttackReadyMonster(side) || !PlanNextAttack(side))
        return 0;
    int sum = 0;
    do {
        const uint16_t f = ai.attack.flags;
        const int a = AiAttack::AttackerZone(f);
        d.Player(side).attackedMask |= static_cast<uint16_t>(1u << a);
        if (f & AiAttack::kAttackerLost) {
            EmptyZone(side, a);
            ai.battleTally = AiTally::WithLosses(ai.battleTally, AiTally::Losses(ai.battleTally) + 1);
        }
        if (f & AiAttack::kTargetLost) {
            EmptyZone(side ^ 1, AiAttack::TargetZone(f));
            ai.battleTally = AiTally::WithKills(ai.battleTally, AiTally::Kills(ai.battleTally) + 1);
        }
        sum += ai.attack.netDamage;
    } while (PlanNextAttack(side));
    return sum;
}

int PlanNextAttack(int side)
{
    DuelState& d = Duel();
    AiState& ai = d.ai;
    ai.attack.netDamage = 0;
    ai.attack.flags &= static_cast<uint16_t>(
        ~(AiAttack::kDirect | AiAttack::kFound | AiAttack::kAttackerLost | AiAttack::kTargetLost));
    int zones[kPileSpell], keys[kPileSpell], n = 0;
    for (int z = 0; z < kPileSpell; ++z) {
        if (!d.CanAttackFrom(side, z, 1))
            continue;
        zones[n] = z;
        keys[n++] = AttackerClass(CardIdOf(d.Slot(side, z))) << 16 | (d.ZoneAttack(side, z) & 0xFFFF);
    }
    if (n == 0)
        return 0;
    // Picks the minimum for each position in turn; the earlier zone stays first on equal keys.
    for (int i = 0; i < n; ++i) {
        int m = i;
        for (int j = i + 1; j < n; ++j)
            if (keys[j] < keys[m])
                m = j;
        for (int j = m; j > i; --j) {
            std::swap(keys[j], keys[j - 1]);
            std::swap(zones[j], zones[j - 1]);
        }
    }
    for (int i = 0; i < n; ++i) {
        AiAttackRecord tmp = ai.attack;
        if (ChooseAttackTarget(side, zones[i], 1, tmp)) {
            ai.attack = tmp;
            ai.attack.flags |= AiAttack::kFound;
            return 1;
        }
    }
    return 0;
}

int ChooseAttackTarget(int side, int attackerZone, int careful, AiAttackRecord& out)
{
    DuelState& d = Duel();
    const int a = attackerZone;
    if (MayAttackDirectly(side, a)) {
        if (!ShouldAttackTarget(side, a, kDirect, careful))
            return 0;
        uint16_t f = AiAttack::With(out.flags, AiAttack::kDirect, true);
        f = AiAttack::With(f, AiAttack::kAttackerLost | AiAttack::kTargetLost, false);
        out.flags = AiAttack::WithAttackerZone(f, a);
        const int atk = d.ZoneAttack(side, a);
        out.netDamage = static_cast<int16_t>(atk);
        return atk > 0 ? 1 : 0;
    }
    out.flags = AiAttack::With(out.flags, AiAttack::kDirect | AiAttack::kWorth, false);
    out.netDamage = 0;
    const int opponent = side ^ 1;
    for (int t = 0; t < kPileSpell; ++t) {
        if (!d.CanAttackTarget(side, a, opponent, t) || !ShouldAttackTarget(side, a, t, careful))
            continue;
        AiAttackRecord tmp = out;
        EvaluateBattle(side, a, t, tmp);
        if (!(tmp.flags & AiAttack::kWorth))
            continue;
        const bool chosen = (out.flags & AiAttack::kWorth) != 0;
        const int current = AiAttack::TargetZone(out.flags);
        const bool better =
            !chosen || tmp.netDamage > out.netDamage ||
            (tmp.netDamage == out.netDamage &&
             (!FaceUp(d.Slot(opponent, t)) || d.ZoneDefense(opponent, t) > d.ZoneDefense(opponent, current)));
        if (better)
            out = tmp;
    }
    return out.flags & AiAttack::kWorth ? 1 : 0;
}

void EvaluateBattle(int side, int attackerZone, int targetZone, AiAttackRecord& out)
{
    DuelState& d = Duel();
    const int a = attackerZone, t = targetZone, opponent = side ^ 1;
    CardStats A, T;
    ZoneStatsFaceUp(side, a, A);
    ZoneStatsGuess(opponent, t, T);
    const bool defence = Defence(d.Slot(opponent, t));
    const int attackerId = CardIdOf(d.Slot(side, a));
    const int targetId = IdOfIndex(T.cardIndex);

    if (attackerId == 477 && T.type == 6)
        A.attack += 1000;
    if (attackerId == 1253 && T.type == 15) {
        A.attack += 2000;
        A.defense += 2000;
    }
    if (targetId == 287 && A.type == 1)
        T.defense = HalfRoundUp(T.defense);
    if (targetId == 1253 && A.type == 15) {
        T.attack += 2000;
        T.defense += 2000;
    }

    const int k = d.CountActiveZoneModifiersFromCard(side, a, 657);
    const int m = A.attack + k * HalfRoundUp(T.attack);
    const int v = defence ? T.defense : T.attack;

    uint16_t f = static_cast<uint16_t>(out.flags & AiAttack::kKeptByEvaluation);
    f = AiAttack::WithTargetZone(AiAttack::WithAttackerZone(f, a), t);
    int dealt = 0, taken = 0;
    if (m == v) {
        if (!defence && m > 0)
            f |= AiAttack::kAttackerLost | AiAttack::kTargetLost;
    } else if (m > v) {
        const int excess = m - v;
        f |= AiAttack::kTargetLost;
        if (!defence)
            dealt = excess;
        else {
            if (attackerId == 1341 || PiercingFrom(side, a, side) > 0)
                dealt = excess;
            if (PiercingFrom(side, a, opponent) > 0)
                taken = excess;
        }
    } else {
        taken = v - m;
        if (!defence)
            f |= AiAttack::kAttackerLost;
    }

    if (BattleShielded(opponent)) {
        f = AiAttack::With(f, AiAttack::kTargetLost, false);
        dealt = 0;
    }
    if (BattleShielded(side)) {
        f = AiAttack::With(f, AiAttack::kAttackerLost, false);
        taken = 0;
    }
    const bool field333 = d.IsFieldCardActive(333) != 0;
    if (dealt > 0 && field333 && d.CountFaceUpOnSide(opponent, 1423) > 0)
        dealt = 0;
    if (taken > 0 && field333 && d.CountFaceUpOnSide(side, 1423) > 0)
        taken = 0;

    if (attackerId == 409 && T.attribute == 2)
        f |= AiAttack::kTargetLost;
    if (attackerId == 1231) {
        f = AiAttack::With(f, AiAttack::kAttackerLost, false);
        taken = 0;
        dealt = defence ? 0 : 500;
    }
    if (attackerId == 1251 && T.attack >= 1900)
        f = AiAttack::With(f, AiAttack::kAttackerLost, false);

    out.netDamage = static_cast<int16_t>(dealt - taken);
    const bool worth = out.netDamage > 0 || ((f & AiAttack::kTargetLost) && !(f & AiAttack::kAttackerLost));
    out.flags = AiAttack::With(f, AiAttack::kWorth, worth);
}

int ShouldAttackTarget(int side, int attackerZone, int targetZone, int careful)
{
    DuelState& d = Duel();
    const int a = attackerZone, t = targetZone, opponent = side ^ 1;
    const int id = CardIdOf(d.Slot(side, a));
    const int atk = d.ZoneAttack(side, a);
    if (id == 366 && !(MayAttackDirectly(side, a) && atk >= Life(opponent)) && careful && Life(side) > 4000)
        return 0;
    if ((id == 744 || id == 761) && careful) {
        bool weaker = false;
        for (int z = 0; z < kPileSpell && !weaker; ++z)
            weaker = z != a && Occupied(d.Slot(side, z)) && d.ZoneAttack(side, z) < atk;
        if (!weaker)
            return 0;
    }
    if (id == 1344 && t < kDirect) {
        const FieldSlot& s = d.Slot(opponent, t);
        const bool strong =
            FaceUp(s) && (Defence(s) ? d.ZoneDefense(opponent, t) >= 2000 : d.ZoneAttack(opponent, t) >= 1900);
        if (!strong)
            return 0;
    }
    if (t == kDirect) {
        if (atk >= Life(opponent) || !d.CanChangePosition(side, a))
            return 1;
        if (atk < 300)
            return 0;
        return atk + 1000 > BestAttackerAtk(opponent, -1) ? 1 : 0;
    }
    const FieldSlot& target = d.Slot(opponent, t);
    if (FaceUp(target) && CardIdOf(target) == 1522) {
        for (int z = 0; z < kPileSpell; ++z) {
            const FieldSlot& s = d.Slot(opponent, z);
            if (Occupied(s) && !(FaceUp(s) && CardIdOf(s) == 1522))
                return 0;
        }
    }
    if (!d.CanChangePosition(side, a))
        return 1;
    return atk + 1000 > BestAttackerAtk(opponent, t) ? 1 : 0;
}

int NextAttack(int side) { return PlanNextAttack(side); }

int AttackTargetFor(int side, int attackerZone)
{
    AiState& ai = AiWork();
    const int r = ChooseAttackTarget(side, attackerZone, 0, ai.attack);
    ai.attack.flags = AiAttack::With(ai.attack.flags, AiAttack::kFound, r != 0);
    return r;
}

} // namespace Ai
