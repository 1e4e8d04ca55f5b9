// The ritual summon as its spell resolves: the tributes (the human's through the tribute
// popup, the computer's one per rules step), then the first copy of the ritual monster in hand.
#include <algorithm>

#include "duel/effects/resolve/resolve.h"
#include "duel/effects/resolve/resolve_terms.h"
#include "duel/effects/ritual/ritual.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/engine/pointer.h"
#include "duel/rules/log/duel_log.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/summon/pending_move.h"

using namespace ResolveTerms;

namespace Ritual {

namespace {

inline constexpr int kHandKind = kPileHand;
inline constexpr int kZoneKind = kPileMonster;

int Smallest() { return Duel().prepareWork & 0xFF; }
void SetSmallest(int level)
{
    uint16_t& w = Duel().prepareWork;
    w = static_cast<uint16_t>((w & 0xFF00) | (level & 0xFF));
}

// A tribute's level counts against the sum; the smallest so far tells a superfluous one.
void Count(uint16_t cardIndex)
{
    const int level = CardLevel(cardIndex);
    SetCounter(std::max(0, Counter() - level));
    SetSmallest(std::min(Smallest(), level));
}

void TributeHandCard(int side, int index)
{
    const CardEntry e = Duel().Player(side).hand[index];
    Count(CardIndexOf(e));
    DuelAct::DiscardHandCard(side, e, 0);
}

void TributeZone(int side, int zone)
{
    Count(CardIndexOf(Duel().Slot(side, zone).card));
    DuelAct::SendZoneToGraveyardByRule(side, zone);
}

// The ritual resolving now: the top of the chain.
const ChainLink* ResolvingLink()
{
    const DuelState& d = Duel();
    return d.chainCount > 0 && d.chainCount <= kChainCapacity ? &d.chain[d.chainCount - 1] : nullptr;
}

} // namespace

int ComputerTributeStep(const ChainLink& link)
{
    const int s = Side(link);
    for (int i = 0; i < Duel().Player(s).handCount; ++i)
        if (CanTribute(link, s, kHandKind, i)) {
            TributeHandCard(s, i);
            return true;
        }
    for (int side : {s, Other(s)})
        for (int zone = 0; zone <= 4; ++zone)
            if (Occupied(side, zone) && CanTribute(link, side, kZoneKind, zone)) {
                TributeZone(side, zone);
                return 1;
            }
    return 0;
}

int LevelStillNeeded() { return Counter() & 0x3F; }

int PickTribute()
{
    DuelState& d = Duel();
    if (DuelProgress::Busy(d) || d.commandQueue.count > 0)
        return 0;
    const ChainLink* link = ResolvingLink();
    if (!link)
        return 1; // nothing to tribute for: the popup closes
    const int s = Side(*link);
    const uint32_t half = d.CountFreeMonsterZones(s) > 0 ? 0xF1 : 0xF0;
    if (Pointer::HoverMatches(half << 16 | half) && Pointer::ConfirmPressed()) {
        const HoverPlace h = Pointer::HoveredPlace();
        const int side = h.side & 1;
        if (h.pile == kPileMonster && h.index >= 0 && h.index <= 4 && Occupied(side, h.index) &&
            CanTribute(*link, side, kZoneKind, h.index)) {
            TributeZone(side, h.index);
        } else if (h.pile == kPileHand) {
            if (side != s)
                return 0;
            if (h.index >= 0 && h.index < d.Player(s).handCount && CanTribute(*link, s, kHandKind, h.index))
                TributeHandCard(s, h.index);
        }
    }
    return LevelStillNeeded() == 0 ? 1 : 0;
}

} // namespace Ritual

int GraveyardCardSummonConditionMet(int side, int index)
{
    const DuelPlayerState& p = Duel().Player(side);
    if (index < 0 || index >= p.graveyardCount || index >= kGraveyardCapacity)
        return 0;
    return DuelState::IsSummonConditionMet(p.graveyard[index]);
}

namespace Resolve {

namespace {
constexpr int kTributePopup = 9;
} // namespace

enum RitualStep : uint16_t {
    kRitualStart = 128,
    kRitualComputer = 120,
    kRitualFindMonster = 100,
    kRitualSummon = 99,
    kRitualDone = 98,
};

uint16_t Ritual(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    const int s = Side(link);
    const int row = Ritual::RowOfSpell(link.Card());
    switch (Step()) {
    case kRitualStart: {
        SetCounter(0);
        if (row < 0 || !Ritual::CanPerform(link) || !Ritual::HasMonsterInHand(s, row))
            return 0;
        const int sum = Ritual::RowLevelSum(Ritual::Table()[static_cast<size_t>(row)]);
        d.prepareWork = static_cast<uint16_t>((d.prepareWork & 0xFF00) | Ritual::kNoTributeYet);
        SetCounter(sum);
        if (Computer(s))
            return To(kRitualComputer);
        PrepareTerms::Say(207);
        DuelScreen::RequestPopup(kTributePopup, sum);
        return To(kRitualFindMonster);
    }
    case kRitualComputer:
        if (Ritual::LevelStillNeeded() == 0)
            return To(kRitualFindMonster);
        // Nothing left that the rule accepts: the ritual is given up rather than retried for ever.
        return Ritual::ComputerTributeStep(link) ? To(kRitualComputer) : 0;
    case kRitualFindMonster: {
        if (row < 0)
            return 0;
        const int monster = Ritual::RowMonster(Ritual::Table()[static_cast<size_t>(row)]);
        const DuelPlayerState& p = d.Player(s);
        for (int i = 0; i < p.handCount; ++i)
            if (CardIdFromIndex(CardIndexOf(p.hand[i])) == monster) {
                d.resolveScratch = p.hand[i];
                return To(kRitualSummon);
            }
        return 0;
    }
    case kRitualSummon: {
        const int index = d.FindHandEntry(s, d.resolveScratch);
        if (index < 0)
            return 0;
        DuelEvent::BeginSpecialSummonChoosePosition(s, d.resolveScratch, 1, 1, kPileHand, index);
        return To(kRitualDone);
    }
    default: return 0;
    }
}

} // namespace Resolve
