#include "duel/cpu/ai.h"
#include "duel/cpu/cpu_support.h"

using namespace CpuSupport;

namespace {

// The side's stats as the viewer sees them: its own cards as they are, the other side's
// face-down monsters by guess.
void ViewedStats(int viewer, int side, int zone, CardStats& out)
{
    if (viewer == side)
        Ai::ZoneStatsFaceUp(side, zone, out);
    else
        Ai::ZoneStatsGuess(side, zone, out);
}

struct Best {
    int value = -1;
    int zone = -1;
};

Best BestByStat(int viewer, int side, int excludedZone, int useAtk, int useDef)
{
    Best best;
    for (int z = 0; z < kPileSpell; ++z) {
        if (z == excludedZone || !Occupied(Duel().Slot(side, z)))
            continue;
        CardStats st;
        ViewedStats(viewer, side, z, st);
        int value = useAtk ? std::max(st.attack, 0) : 0;
        if (useDef && st.defense >= value)
            value = st.defense;
        if (value > best.value)
            best = {value, z};
    }
    return best;
}

} // namespace

namespace Ai {

void ZoneStatsFaceUp(int side, int zone, CardStats& out)
{
    DuelState& d = Duel();
    FieldSlot& s = d.Slot(side, zone);
    if (FaceUp(s)) {
        d.ComputeZoneStats(side, zone, out);
        return;
    }
    s.state |= kSlotFaceUp;
    d.ComputeZoneStats(side, zone, out);
    s.state &= static_cast<uint16_t>(~kSlotFaceUp);
}

void ZoneStatsGuess(int side, int zone, CardStats& out)
{
    DuelState& d = Duel();
    const FieldSlot& s = d.Slot(side, zone);
    if (FaceUp(s)) {
        d.ComputeZoneStats(side, zone, out);
        return;
    }
    const int guess = CardLevel(CardIndexOf(s.card)) < 5 ? 1000 : 1900;
    out = CardStats{0, 0, 0, guess, guess};
}

int BestAttackerAtk(int side, int excludedZone)
{
    DuelState& d = Duel();
    int best = -1;
    for (int z = 0; z < kPileSpell; ++z) {
        if (z == excludedZone || !Occupied(d.Slot(side, z)) || !d.CanMonsterAttack(side, z, 1))
            continue;
        CardStats st;
        ZoneStatsGuess(side, z, st);
        best = std::max(best, st.attack);
    }
    return best;
}

void MaxStats(int side, int& maxAtk, int& maxDef, int faceUpOnly)
{
    maxAtk = 0;
    maxDef = 0;
    for (int z = 0; z < kPileSpell; ++z) {
        const FieldSlot& s = Duel().Slot(side, z);
        if (!Occupied(s) || (faceUpOnly && !FaceUp(s)))
            continue;
        CardStats st;
        ZoneStatsFaceUp(side, z, st);
        maxAtk = std::max(maxAtk, st.attack);
        maxDef = std::max(maxDef, st.defense);
    }
}

int MaxStat(int viewer, int side, int excludedZone, int useAtk, int useDef)
{
    return BestByStat(viewer, side, excludedZone, useAtk, useDef).value;
}

int BestSlotByStat(int viewer, int side, int excludedZone, int useAtk, int useDef)
{
    return BestByStat(viewer, side, excludedZone, useAtk, useDef).zone;
}

int SumAtk(int viewer, int side)
{
    int sum = 0;
    for (int z = 0; z < kPileSpell; ++z) {
        if (!Occupied(Duel().Slot(side, z)))
            continue;
        CardStats st;
        ViewedStats(viewer, side, z, st);
        sum += st.attack;
    }
    return sum;
}

int FieldBalance(int side)
{
    int oA, oD, sA, sD;
    MaxStats(side ^ 1, oA, oD, 1);
    MaxStats(side, sA, sD, 0);
    if (std::max(oA, oD) < sA)
        return 2;
    if (std::max(sA, sD) < oA)
        return -2;
    return 0;
}

int LosingOnBoard(int side) { return SumAtk(side, side ^ 1) - SumAtk(side, side) >= Life(side) ? 1 : 0; }

int CanAffordToll(int side) { return 500 * Duel().CountFaceUpOnField(1078) < Life(side) ? 1 : 0; }

int Card1434State(int side)
{
    if (Duel().CountFaceUpOnSide(side, 1434) > 0)
        return 2;
    return HeldInHandOrGraveyard(side, 1434) ? 0 : 1;
}

// ---------------------------------------------------------------- positions

int PositionByStats(int side, int atk, int def)
{
    DuelState& d = Duel();
    const int opponent = side ^ 1;
    const int best = BestAttackerAtk(opponent, -1);
    if (d.CountMonsters(opponent) == 0 && SumAtk(side, side) >= Life(opponent))
        return atk == 0 ? 1 : 0;
    if (atk == 0)
        return 1;
    if (d.CountFaceUpOnSide(side, 1424) > 0)
        return 0;
    if (best - atk >= 1000)
        return 1;
    if (atk < def) {
        if (atk >= best && atk >= 1700)
            return 0;
        const int strongest = std::max(MaxStat(side, side, -1, 1, 0), MaxStat(side, side, -1, 0, 1));
        if (def >= strongest && def > 1500)
            return 1;
        if (d.CountMonstersFiltered(opponent, 1, 0) > 0 && atk >= best)
            return 0;
    } else {
        if (atk >= best)
            return 0;
        if (best - atk <= 300 && Life(side) > 300)
            return 0;
    }
    return atk + 300 < best ? 1 : -1;
}

int ChooseKeepPosition(int side, int zone)
{
    DuelState& d = Duel();
    const FieldSlot& s = d.Slot(side, zone);
    const int id = CardIdOf(s);
    const bool faceUp = FaceUp(s);
    if (Listed(id, {735, 1170, 1243}) && !faceUp)
        return 1;
    if (id == 1438 && faceUp && d.CountMonsters(side ^ 1) == 0 && d.CountMonsters(side) > 1)
        return 1;
    if (id == 1510 && !faceUp) {
        auto marked = [&](int sd) {
            for (int z = 0; z < kPileSpell; ++z)
                if (Occupied(d.Slot(sd, z)) && (d.Slot(sd, z).flags >> 3 & 1))
                    return true;
            return false;
        };
        if (marked(side ^ 1) && !marked(side))
            return 0;
    }
    if (!faceUp && DuelState::IsFlipEffectCard(CardIndexOf(s.card), -1))
        return 1;
    CardStats st;
    ZoneStatsFaceUp(side, zone, st);
    return PositionByStats(side, st.attack, st.defense);
}

int PrefersFaceDown(uint16_t cardIndex)
{
    return DuelState::IsFlipEffectCard(cardIndex, -1) || Listed(IdOfIndex(cardIndex), {735, 1170, 1243, 1413}) ? 1 : 0;
}

int ChooseSummonPosition(int side, uint16_t cardIndex, int faceUpOnly, int fallback)
{
    DuelState& d = Duel();
    const bool free = !faceUpOnly && d.CountFaceUpOnField(1151) == 0;
    const int id = IdOfIndex(cardIndex);
    if (Listed(id, {15, 119, 499, 511, 730, 1109, 1122, 1240, 1246, 1254, 1332, 1334, 1434, 1525})) {
        if (free)
            return 0;
    } else if (id == 1326 || id == 1329) {
        if (free && d.IsFieldCardActive(333))
            return 0;
        if (free && PrefersFaceDown(cardIndex))
            return 1;
    } else if (free && PrefersFaceDown(cardIndex)) {
        return 1;
    }
    const int r = PositionByStats(side, CardAttack(cardIndex), CardDefense(cardIndex));
    return r == -1 ? fallback : r;
}

} // namespace Ai
