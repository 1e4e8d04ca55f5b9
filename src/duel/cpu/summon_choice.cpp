#include "duel/cpu/ai.h"
#include "duel/cpu/ai_state.h"
#include "duel/cpu/cpu_support.h"
#include "duel/rules/summon/summon_legality.h"

using namespace CpuSupport;

namespace {

// Step 1 of the summon choice: the listed cards, each summoned while its own test holds.
int ListedSummon(int side)
{
    DuelState& d = Duel();
    const int opponent = side ^ 1;
    const bool shortHand = HandCount(side) < 3 || HandCount(side) + 2 < HandCount(opponent);
    const bool behind = Ai::FieldBalance(side) < 0;
    const struct {
        int id;
        bool when;
    } rows[] = {
        {500, d.CountMonsters(opponent) > 0},
        {540, d.CountMonsters(opponent) > 0},
        {427, d.CountGraveyardType(side, 22) > 0},
        {101, d.CountGraveyardType(side, 21) > 0},
        {539, shortHand},
        {590, shortHand},
        {582, d.CountFaceUpOnSide(opponent, 347) > 0},
        {39, d.CountFaceUpOnSide(opponent, 328) > 0},
        {265, FaceDownSpellTraps(opponent) > 1},
        {585, d.CountArmedSetCards(opponent, 0) > 1},
        {223, d.CountArmedSetCards(opponent, 0) > 0},
        {1163, behind},
        {1106, behind},
    };
    for (const auto& row : rows) {
        if (!row.when)
            continue;
        const int i = FirstHandCardWithId(side, row.id);
        if (i >= 0)
            return i;
    }
    return -1;
}

} // namespace

namespace Ai {

int PlaceHypothetical(int side, uint16_t cardIndex, int tributeCount, const int* tributes)
{
    DuelState& d = Duel();
    for (int i = 0; i < tributeCount; ++i)
        d.Slot(SlotSide(tributes[i]), SlotZone(tributes[i]) % kPileSpell) = FieldSlot{};
    const int z = d.FirstFreeMonsterZone(side);
    if (z < 0)
        return -1;
    FieldSlot& s = d.Slot(side, z);
    s.card = cardIndex;
    s.state = static_cast<uint16_t>((s.state | kSlotFaceUp) & ~kSlotDefence);
    return z;
}

int ChooseAttackSummon(int side, int mode)
{
    DuelState& d = Duel();
    AiState& ai = d.ai;
    int best = PlanAttacks(side);
    int kills = AiTally::Kills(ai.battleTally);
    int result = -1;
    for (int i = 0; i < HandCount(side); ++i) {
        const uint16_t card = CardIndexOf(HandAt(side, i));
        if (!CanNormalSummon(side, card) || HoldCard(side, 2, IdOfIndex(card)) || PrefersFaceDown(card))
            continue;
        const int level = CardLevel(card);
        int tributes[2] = {-1, -1}, n = 0;
        if (level >= 7 || level == 0) {
            if (mode == 0)
                continue;
            tributes[0] = ChooseTribute(side, -1, card, 0);
            tributes[1] = tributes[0] >= 0 ? ChooseTribute(side, tributes[0], card, 0) : -1;
            if (tributes[1] < 0)
                continue;
            n = 2;
        } else if (level >= 5) {
            if (mode == 0)
                continue;
            tributes[0] = ChooseTribute(side, -1, card, 0);
            if (tributes[0] < 0)
                continue;
            n = 1;
        } else if (mode == 1) {
            continue;
        }
        SaveField(side);
        AssumeAttackPositions(side);
        const int z = PlaceHypothetical(side, card, n, tributes);
        if (z < 0) {
            RestoreField(side); // no room after the tributes: this card cannot be placed
            continue;
        }
        CardStats placed;
        d.ComputeZoneStats(side, z, placed);
        const int h = SimulateAttacks(side);
        ai.battleTally = AiTally::WithOpponentCount(AiTally::WithOwnCount(ai.battleTally, d.CountMonsters(side)),
                                                    d.CountMonsters(side ^ 1));
        RestoreField(side);
        if (placed.attack < 900 || !(ai.attackPlanMask >> z & 1))
            continue;
        const int simKills = AiTally::Kills(ai.battleTally);
        if (h > best || (h == best && simKills > kills && AiTally::OwnCount(ai.battleTally) > 0)) {
            result = i;
            best = h;
            kills = simKills;
        }
    }
    return result;
}

int ChooseSummon(int side)
{
    DuelState& d = Duel();
    const int tribute = PreferredTribute(side, -1, 1);
    const bool freeZone = d.CountFreeMonsterZones(side) > 0;
    if (tribute < 0 && freeZone) {
        const int i = ListedSummon(side);
        if (i >= 0)
            return i;
    }
    int b = 0;
    for (int z = 0; z < kPileSpell; ++z)
        if (Occupied(d.Slot(side ^ 1, z)))
            b = std::max(b, d.ZoneAttack(side ^ 1, z));
    int c = MaxStat(side, side, -1, 1, 0);
    int result = -1;
    for (int i = 0; i < HandCount(side); ++i) {
        const uint16_t card = CardIndexOf(HandAt(side, i));
        const int f = std::max(CardAttack(card), CardDefense(card));
        const int level = CardLevel(card);
        if (!CanNormalSummon(side, card) || HoldCard(side, 2, IdOfIndex(card)))
            continue;
        if (!((c < f && f >= b) || (tribute >= 0 && level > 4)))
            continue;
        if (!(level > 4 || freeZone) || !HasTributesFor(side, card, 0))
            continue;
        c = f;
        result = i;
    }
    if (result >= 0)
        return result;
    if (!freeZone)
        return -1;
    const int mode = LosingOnBoard(side) ? 1 : 2;
    for (int i = 0; i < HandCount(side); ++i) {
        const uint16_t card = CardIndexOf(HandAt(side, i));
        if (CardLevel(card) <= 4 && CanNormalSummon(side, card) && !HoldCard(side, mode, IdOfIndex(card)))
            return i;
    }
    return -1;
}

} // namespace Ai
