#include "duel/effects/ritual/ritual.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "duel/rules/state/card_db.h"
#include "duel/rules/state/duel_state.h"
#include "duel/rules/state/slot_access.h"

namespace Ritual {

namespace {

constexpr std::array<uint32_t, kRowCount + 1> kTable = {
    MakeRow(355, 672, 7),
    MakeRow(359, 670, 8),
    MakeRow(363, 669, 8),
    MakeRow(364, 673, 6),
    MakeRow(700, 675, 6),
    MakeRow(701, 676, 6),
    MakeRow(703, 678, 7),
    MakeRow(708, 693, 7),
    MakeRow(709, 691, 8),
    MakeRow(715, 696, 7),
    MakeRow(716, 695, 8),
    MakeRow(717, 699, 7),
    MakeRow(718, 698, 6),
    MakeRow(721, 720, 8),
    MakeRow(730, 958, 1),
    MakeRow(1411, 1416, 8),
    0,
};

bool Tributable(DuelState& d, int asker, int side, int zone)
{
    return d.CanTargetZone(asker, side, zone) && (side == asker || SlotAccess::FaceUp(d.Slot(side, zone)));
}

int LevelAt(CardEntry e) { return CardLevel(CardIndexOf(e)); }

} // namespace

std::span<const uint32_t, kRowCount + 1> Table() { return kTable; }

int RowOfSpell(uint16_t spellIndex)
{
    const uint16_t id = CardIdFromIndex(spellIndex);
    for (int i = 0; RowSpell(kTable[static_cast<size_t>(i)]) != 0; ++i)
        if (RowSpell(kTable[static_cast<size_t>(i)]) == id)
            return i;
    return -1;
}

int HasMonsterInHand(int side, int row)
{
    if (row < 0 || row >= kRowCount)
        return 0;
    DuelState& d = Duel();
    const DuelPlayerState& p = d.Player(side);
    const uint16_t monster = RowMonster(kTable[static_cast<size_t>(row)]);
    for (int i = 0; i < p.handCount && i < kHandCapacity; ++i) {
        const uint16_t index = CardIndexOf(p.hand[i]);
        if (CardIdFromIndex(index) == monster && !d.IsNegatedByCard1162(index, -1))
            return 1;
    }
    return 0;
}

int HandLevelSum(int side, uint16_t excluded)
{
    const DuelPlayerState& p = Duel().Player(side);
    int sum = 0;
    bool skipped = false;
    for (int i = 0; i < p.handCount && i < kHandCapacity; ++i) {
        if (!skipped && CardIndexOf(p.hand[i]) == excluded) {
            skipped = true;
            continue;
        }
        sum += LevelAt(p.hand[i]);
    }
    return sum;
}

int FieldLevelSum(int side)
{
    DuelState& d = Duel();
    int sum = 0;
    for (int s = 0; s < 2; ++s)
        for (int z = 0; z <= 4; ++z)
            if (Tributable(d, side, s, z))
                sum += LevelAt(d.Slot(s, z).card);
    return sum;
}

int CanTributeWith(const ChainLink& link, int side, int kind, int index, int needed, int smallest)
{
    DuelState& d = Duel();
    const int s = link.Side();
    side &= 1;
    const int row = RowOfSpell(link.Card());
    if (row < 0)
        return 0;
    const uint16_t monster = RowMonster(kTable[static_cast<size_t>(row)]);
    const DuelPlayerState& own = d.Player(s);
    CardEntry card = 0;
    if (kind == kPileHand) {
        if (side != s || d.FirstFreeMonsterZone(s) < 0 || index < 0 || index >= own.handCount || index >= kHandCapacity)
            return 0;
        card = own.hand[index];
        if (SlotAccess::CardIdOfEntry(card) == monster && d.CountHandById(s, monster) < 2)
            return 0;
    } else if (kind == kPileMonster) {
        if (index < 0 || index > 4 || !Tributable(d, s, side, index))
            return 0;
        // Without a free zone the first tribute must make room for the ritual monster.
        if (d.FirstFreeMonsterZone(s) < 0 && (side != s || !d.IsZoneUnblocked(s, index)))
            return 0;
        card = d.Slot(side, index).card;
    } else {
        return 0;
    }
    if (CardTypeOf(CardIndexOf(card)) >= 21)
        return 0;
    const int level = LevelAt(card);
    if (level >= needed && level < needed + smallest)
        return 1;

    // The other levels available, at most kMaxTributeLevels of them.
    std::array<int, kMaxTributeLevels> levels{};
    int n = 0;
    auto add = [&](CardEntry e) {
        if (n < kMaxTributeLevels)
            levels[static_cast<size_t>(n++)] = LevelAt(e);
    };
    bool monsterSkipped = false;
    for (int i = 0; i < own.handCount && i < kHandCapacity; ++i) {
        if (kind == kPileHand && i == index)
            continue;
        if (!monsterSkipped && SlotAccess::CardIdOfEntry(own.hand[i]) == monster) {
            monsterSkipped = true;
            continue;
        }
        add(own.hand[i]);
    }
    for (int sd = 0; sd < 2; ++sd)
        for (int z = 0; z <= 4; ++z) {
            if (kind == kPileMonster && sd == side && z == index)
                continue;
            if (!d.CanTargetZone(s, sd, z) || (sd != side && !SlotAccess::FaceUp(d.Slot(sd, z))))
                continue;
            add(d.Slot(sd, z).card);
        }
    return SubsetFits(std::span<const int>(levels.data(), static_cast<size_t>(n)), n - 1, needed - level,
                      std::min(smallest, level));
}

int CanTribute(const ChainLink& link, int side, int kind, int index)
{
    const DuelState& d = Duel();
    return CanTributeWith(link, side, kind, index, d.resolveWork >> 8, d.prepareWork & 0xFF);
}

int SubsetFits(std::span<const int> levels, int last, int needed, int smallest)
{
    last = std::min(last, static_cast<int>(levels.size()) - 1);
    if (last < 0)
        return 0;
    const std::span<const int> list = levels.first(static_cast<size_t>(last) + 1);
    if (needed <= 0) {
        // Nothing is missing: any single level that keeps the earlier tributes needed fits.
        for (int c : list)
            if (c >= needed && c < needed + smallest)
                return 1;
        return 0;
    }
    // A set S fits when its total X reaches needed and X less the smallest tribute of all
    // (S's and the earlier ones) stays below it. Taking the levels from the largest down, each
    // level v is tried as the smallest of S: the others are levels already passed, whose sums
    // up to needed - 1 are all that can matter.
    std::vector<int> sorted(list.begin(), list.end());
    std::sort(sorted.begin(), sorted.end(), std::greater<int>());
    std::vector<uint8_t> reach(static_cast<size_t>(needed), 0);
    reach[0] = 1;
    for (int v : sorted) {
        if (v < 0)
            continue;
        const int m = std::min(smallest, v);
        const int lo = std::max(0, needed - v), hi = std::min(needed - 1, needed - v + m - 1);
        for (int y = lo; y <= hi; ++y)
            if (reach[static_cast<size_t>(y)])
                return 1;
        for (int y = needed - 1; y >= v; --y)
            if (reach[static_cast<size_t>(y - v)])
                reach[static_cast<size_t>(y)] = 1;
    }
    return 0;
}

int CanPerform(const ChainLink& link)
{
    DuelState& d = Duel();
    const int s = link.Side();
    if (!d.SpecialSummonAllowed(s) || d.CountFaceUpOnField(1418) > 0)
        return 0;
    const int row = RowOfSpell(link.Card());
    if (row < 0 || !HasMonsterInHand(s, row))
        return 0;
    const uint32_t r = kTable[static_cast<size_t>(row)];
    if (d.CountFreeMonsterZones(s) == 0) {
        for (int z = 0; z <= 4; ++z)
            if (!d.IsZoneEmpty(s, z) && CanTributeWith(link, s, kPileMonster, z, RowLevelSum(r), kNoTributeYet) &&
                d.IsZoneUnblocked(s, z))
                return 1;
        return 0;
    }
    return HandLevelSum(s, CardIndexFromId(RowMonster(r))) + FieldLevelSum(s) >= RowLevelSum(r) ? 1 : 0;
}

int CanPerformCondition(ChainLink& link, ChainLink*, int) { return CanPerform(link); }

} // namespace Ritual
