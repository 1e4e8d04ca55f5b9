#include "duel/cpu/ai.h"
#include "duel/cpu/ai_state.h"
#include "duel/cpu/cpu_support.h"
#include "duel/cpu/turn.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/summon/pending_move.h"

using namespace CpuSupport;

namespace {

constexpr int kSideNormalSummoned = 17;

// A tribute as the computer names it: 0x80 | side << 4 | zone, two of them in the low and
// high byte of a tribute word.
constexpr uint16_t kTributePresent = 0x80;
uint16_t TributeByte(int slotWord)
{
    return static_cast<uint16_t>(kTributePresent | SlotSide(slotWord) << 4 | (SlotZone(slotWord) & 7));
}
// The tribute word as the summon move's tribute fields.
uint32_t MoveTributeFields(uint16_t tributeWord)
{
    uint32_t w = 0;
    for (int i = 0; i < 2; ++i) {
        const unsigned b = tributeWord >> (8 * i) & 0xFF;
        if (b & kTributePresent)
            w = WithTribute(w, i, static_cast<int>(b >> 4 & 1), static_cast<int>(b & 7));
    }
    return w & kMoveWordTributeFields;
}

// The link a walker builds for a copy: the card, its place and its CardUid, all else 0.
ChainLink CandidateLink(uint16_t cardIndex, int side, int place, uint8_t uid)
{
    ChainLink link{};
    link.word[0] = cardIndex;
    link.word[1] = static_cast<uint16_t>((side & 1) | (place & 0x1F) << 1);
    link.word[2] = static_cast<uint16_t>(uid << 5);
    return link;
}

bool Accepts(const AiPriorityRow& row, ChainLink& link) { return row.rule && row.rule(link, nullptr, 0) != 0; }

// The opponent's board as the flip conditions read it.
bool OpponentHasMonster(int side) { return Duel().CountMonsters(side ^ 1) > 0; }
bool OpponentArmedOrSpells(int side)
{
    DuelState& d = Duel();
    return d.CountArmedSetCards(side ^ 1, 0) + d.CountFaceUpSpells(side ^ 1) > 0;
}
bool OpponentSetCardsAbove(int side, int n) { return FaceDownSpellTraps(side ^ 1) > n; }
bool OpponentFaceUpLevel(int side, int level)
{
    for (int z = 0; z < 5; ++z) {
        const FieldSlot& s = Duel().Slot(side ^ 1, z);
        if (Occupied(s) && FaceUp(s) && CardLevel(CardIndexOf(s.card)) == level)
            return true;
    }
    return false;
}

// The flip summons FlipOrWalkTable makes of its own accord; other face-down monsters stay.
bool FlipListed(int side, int id)
{
    switch (id) {
    case 83:
    case 223: return OpponentArmedOrSpells(side);
    case 500:
    case 540:
    case 601:
    case 640: return OpponentHasMonster(side);
    case 561:
    case 762: return true;
    case 585:
    case 1521: return OpponentSetCardsAbove(side, 1);
    case 590: return HandCount(side) < 5;
    case 1106:
    case 1163: return Ai::FieldBalance(side) < 0;
    case 1255: return Duel().CountMonsterStat(side ^ 1, 7) > 0;
    case 1338: return OpponentFaceUpLevel(side, 4);
    default: return false;
    }
}

// A tribute of the side's own that is worth more flipped: its flip summon is begun instead.
bool FlipInsteadOfTribute(int side, int slotWord)
{
    if (SlotSide(slotWord) != side || !Ai::ShouldFlip(SlotZone(slotWord)))
        return false;
    DuelEvent::BeginFieldTarget(side, SlotZone(slotWord));
    return true;
}

bool OwnUnblocked(int side, int slotWord)
{
    return SlotSide(slotWord) == side && Duel().IsZoneUnblocked(side, SlotZone(slotWord));
}

void ToOtherPosition(int side, int zone) { DuelAct::ChangePosition(side, zone, 0, 0, 1); }

} // namespace

namespace Ai {

int TryActivateListed(int side, const AiPriorityRow& row)
{
    DuelState& d = Duel();
    const uint16_t c = CardIndexFromId(row.cardId);
    if (c == 0 || d.IsSilenced(side, 5, c))
        return 0;
    if (IsMonsterCard(c)) {
        for (int z = 0; z < 5; ++z) {
            const FieldSlot& s = d.Slot(side, z);
            if (!Occupied(s) || !FaceUp(s) || CardIndexOf(s.card) != c)
                continue;
            ChainLink link = CandidateLink(c, side, z, CardUidOf(s.card));
            if (d.CanActivateFromSlot(link, nullptr) && Accepts(row, link)) {
                PostZoneAction(kPostActivate, c, side, z, CardUidOf(s.card));
                return 1;
            }
        }
        return 0;
    }
    for (int z = kPileSpell; z <= kPileField; ++z) {
        const FieldSlot& s = d.Slot(side, z);
        if (!Occupied(s) || CardIndexOf(s.card) != c)
            continue;
        ChainLink link = CandidateLink(c, side, z, CardUidOf(s.card));
        if (d.CanActivateFieldCard(link, side, side, z) && Accepts(row, link)) {
            PostZoneAction(kPostActivate, c, side, z, CardUidOf(s.card));
            return 1;
        }
    }
    const int h = d.FindHandCardId(side, static_cast<int>(row.cardId));
    if (h < 0 || h >= HandCount(side))
        return 0;
    const uint8_t uid = CardUidOf(HandAt(side, h));
    ChainLink link = CandidateLink(c, side, kPileHand, uid);
    if (!d.CanActivateHandCard(link, side, h) || !Accepts(row, link))
        return 0;
    PostAction(kPostActivate, c, side, kPileHand, h, uid);
    return 1;
}

int TryActivateFirst(int side, std::span<const AiPriorityRow> rows)
{
    for (const AiPriorityRow& row : rows)
        if (TryActivateListed(side, row))
            return 1;
    return 0;
}

int WalkMainTable(int side) { return TryActivateFirst(side, AiMainTable); }
int WalkBattleTable(int side) { return TryActivateFirst(side, AiBattleTable); }

int FlipOrWalkTable(int side)
{
    if (TryActivateFirst(side, AiMonsterTable))
        return 1;
    DuelState& d = Duel();
    for (int z = 0; z < 5; ++z) {
        if (!d.CanChangePosition(side, z))
            continue;
        const FieldSlot& s = d.Slot(side, z);
        const int id = CardIdOf(s);
        if (!FaceUp(s)) {
            if (d.SummonAllowed(side) && FlipListed(side, id)) {
                DuelEvent::BeginFieldTarget(side, z);
                return 1;
            }
            continue;
        }
        if (((id == 94 && Defence(s)) || (id == 119 && !Defence(s))) && OpponentHasMonster(side)) {
            ToOtherPosition(side, z);
            return 1;
        }
    }
    return 0;
}

int ShouldFlip(int zone)
{
    DuelState& d = Duel();
    const int side = TurnPlayer();
    if (zone < 0 || zone > 4 || !d.CanChangePosition(side, zone) || !d.SummonAllowed(side))
        return 0;
    const FieldSlot& s = d.Slot(side, zone);
    if (!Occupied(s) || FaceUp(s) || !DuelState::IsFlipEffectCard(CardIndexOf(s.card), 0))
        return 0;
    switch (CardIdOf(s)) {
    case 83:
    case 223: return OpponentArmedOrSpells(side) ? 1 : 0;
    case 500:
    case 540:
    case 601:
    case 640: return OpponentHasMonster(side) ? 1 : 0;
    case 585: return OpponentSetCardsAbove(side, 1) ? 1 : 0;
    // At most 5 here, where FlipOrWalkTable flips it below 5: both as the game plays them.
    case 590: return HandCount(side) <= 5 ? 1 : 0;
    case 1106:
    case 1163: return FieldBalance(side) < 0 ? 1 : 0;
    default: return 1;
    }
}

int SummonHandMonster(int side, int handIndex, int forcedFaceDown)
{
    bool begun = false;
    return SummonHandMonster(side, handIndex, forcedFaceDown, begun);
}

int SummonHandMonster(int side, int handIndex, int forcedFaceDown, bool& summonBegun)
{
    DuelState& d = Duel();
    summonBegun = false;
    if (handIndex < 0 || handIndex >= HandCount(side))
        return 1;
    const uint16_t card = CardIndexOf(HandAt(side, handIndex));
    if (!d.SummonAllowed(side))
        forcedFaceDown = 1;
    const int faceUp = forcedFaceDown ? 0 : 1;
    const int level = CardLevel(card);
    int zone = -1;
    uint16_t tributeWord = 0;
    if (level == 0)
        return 1;
    if (level <= 4) {
        zone = d.FirstFreeMonsterZone(side);
    } else if (level <= 6) {
        const int t = ChooseTribute(side, -1, card, 0);
        if (t < 0)
            return 1;
        if (FlipInsteadOfTribute(side, t))
            return 0;
        zone = OwnUnblocked(side, t) ? SlotZone(t) : d.FirstFreeMonsterZone(side);
        tributeWord = TributeByte(t);
    } else {
        const int t1 = ChooseTribute(side, -1, card, 0);
        const int t2 = t1 < 0 ? -1 : ChooseTribute(side, t1, card, 0);
        if (t1 < 0 || t2 < 0)
            return 1;
        if (FlipInsteadOfTribute(side, t1) || FlipInsteadOfTribute(side, t2))
            return 0;
        zone = OwnUnblocked(side, t1)   ? SlotZone(t1)
               : OwnUnblocked(side, t2) ? SlotZone(t2)
                                        : d.FirstFreeMonsterZone(side);
        tributeWord = static_cast<uint16_t>(TributeByte(t1) | TributeByte(t2) << 8);
    }
    if (zone < 0)
        return 1;
    DuelEvent::BeginNormalSummon(side, handIndex, zone, MoveTributeFields(tributeWord), faceUp);
    DuelAct::SetSideFlag(side, kSideNormalSummoned, 1);
    summonBegun = true;
    return 1;
}

int AdjustPosition(int side, int zone, int useStats)
{
    DuelState& d = Duel();
    int wanted = -1;
    if (useStats) {
        wanted = ChooseKeepPosition(side, zone);
    } else {
        PlanAttacks(TurnPlayer());
        wanted = (AiWork().attackPlanMask >> zone & 1) ? 0 : -1;
    }
    if (!d.CanChangePosition(side, zone))
        return 0;
    const FieldSlot& s = d.Slot(side, zone);
    if (wanted == 0) {
        if (!FaceUp(s)) {
            const uint16_t card = CardIndexOf(s.card);
            const bool allowed = d.SummonAllowed(side) && (!DuelState::IsSummonExemptByCard954(card) ||
                                                           (d.SpecialSummonAllowed(side) && d.IsCard954Active(side)));
            if (!allowed)
                return 0;
            DuelEvent::BeginFieldTarget(side, zone);
            return 1;
        }
        if (!Defence(s))
            return 0;
        ToOtherPosition(side, zone);
        return 1;
    }
    if (wanted == 1 && !Defence(s)) {
        ToOtherPosition(side, zone);
        return 1;
    }
    return 0;
}

} // namespace Ai
