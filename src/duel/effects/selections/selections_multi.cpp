// The selections of several targets: two places picked one after the other, free zones, pile
// cards and a card for each side. A cancel at a pick goes back to the message before it
// unless the row says the pick ignores it; a computer takes the first acceptable places.
#include <algorithm>

#include "duel/effects/conditions/conditions.h"
#include "duel/effects/preparations/preparation_terms.h"
#include "duel/effects/selections/selection_terms.h"
#include "duel/effects/selections/selections.h"
#include "duel/effects/targets/target_entry.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/engine/choice.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/engine/selection_bridge.h"
#include "duel/rules/links/ai_link.h"
#include "duel/rules/links/card_effect.h"
#include "duel/rules/links/duel_screen_link.h"
#include "duel/rules/log/duel_commands.h"
#include "duel/rules/log/duel_log.h"
#include "duel/rules/state/card_db.h"

using namespace SelectTerms;
using PrepareTerms::Say;

namespace {

constexpr uint32_t kMaskFaceUpMonster = 0xE000E0;
constexpr uint32_t kMaskAnyMonster = 0xF000F0;
constexpr uint32_t kMaskOwnMonster = 0xF0;
constexpr uint32_t kMaskOtherMonster = 0xF00000;
constexpr uint32_t kMaskFaceDownBackRow = 0x20002;
constexpr uint32_t kMaskAnyBackRow = 0xE000E;

bool Accepted(ChainLink& link, int side, int slot) { return CardEffect::TestTarget(&link, side, slot) != 0; }

// One frame of a pick of a place the filter accepts, other than the first target when asked.
int PickAccepted(ChainLink& link, uint32_t mask, bool otherThanFirst)
{
    return PickZone(link, mask, [&](int side, int slot) {
        return Accepted(link, side, slot) && (!otherThanFirst || DecodeTargetEntry(link, 0) != ZoneKey(side, slot));
    });
}

// The computer's fixed order: the other side's slots lo-hi, then its own; the first n that
// the filter accepts are marked.
void MarkFirstAccepted(ChainLink& link, int lo, int hi, int n)
{
    const int s = link.Side();
    int marked = 0;
    for (int side : {Other(s), s})
        for (int slot = lo; slot <= hi && marked < n; ++slot)
            if (Accepted(link, side, slot) && Selection::MarkTarget(&link, side, slot))
                ++marked;
}

// The pick steps of a two-target selection: a message, a pick, a second message, a second
// pick of another place.
struct TwoPicks {
    int firstMessage;
    int secondMessage;
    uint32_t firstMask;
    uint32_t secondMask;
};

// Steps base to base + 3 of a two-target pick: the first message, the first pick, the second
// message, the second pick of another place. A cancel at a pick goes back to its message.
// doneAfterFirst tells whether the first pick alone ends it; after the second the result is
// 1, or the step afterSecond when the row takes one more call.
template <class Done>
int RunTwoPicks(ChainLink& link, const TwoPicks& p, int base, Done doneAfterFirst, int afterSecond = 0)
{
    switch (Step() - base) {
    case 0: Say(p.firstMessage); return GoTo(base + 1);
    case 1:
        if (CancelPressed())
            return GoTo(base);
        if (!PickAccepted(link, p.firstMask, false))
            return 0;
        return doneAfterFirst() ? 1 : GoTo(base + 2);
    case 2: Say(p.secondMessage); return GoTo(base + 3);
    case 3:
        if (CancelPressed())
            return GoTo(base + 2);
        if (!PickAccepted(link, p.secondMask, true))
            return 0;
        return afterSecond ? GoTo(afterSecond) : 1;
    default: return 1;
    }
}

int CountBothSidesMonsters() { return Duel().CountMonsters(0) + Duel().CountMonsters(1); }

} // namespace

namespace Select {

int Card416(ChainLink& link, ChainLink*)
{
    if (Step() == 0) {
        link.SetTargetCount(0);
        if (CardEffect::CountTargets(link) <= 1)
            return 1;
        if (Computer(link.Side())) {
            MarkFirstAccepted(link, 0, 4, 2);
            return 1;
        }
        return GoTo(1);
    }
    return RunTwoPicks(link, {105, 106, kMaskFaceUpMonster, kMaskFaceUpMonster}, 1,
                       [] { return CountBothSidesMonsters() == 1; });
}

int Card1181(ChainLink& link, ChainLink*)
{
    if (Step() == 0) {
        link.SetTargetCount(0);
        if (!Condition::Card1181(link, nullptr, 0))
            return 1;
        if (Computer(link.Side())) {
            MarkFirstAccepted(link, 0, 4, 2);
            return 1;
        }
        Say(146);
        return GoTo(1);
    }
    return RunTwoPicks(link, {146, 147, kMaskFaceUpMonster, kMaskFaceUpMonster}, 0, [] { return false; });
}

namespace {
// The first accepted monster zone of the side, -1.
int FirstAcceptedMonster(ChainLink& link, int side)
{
    for (int zone = 0; zone < kPileSpell; ++zone)
        if (Accepted(link, side, zone))
            return zone;
    return -1;
}
} // namespace

int Card1213(ChainLink& link, ChainLink* below)
{
    const int s = link.Side();
    if (Step() == 0) {
        link.SetTargetCount(0);
        if (!Condition::Card1213(link, below, 0))
            return 1;
        if (Computer(s)) {
            for (const auto& [side, sign] : {std::pair{Other(s), 1}, std::pair{s, -1}}) {
                int zone = AiLink::PickTargetByStats(link, side, sign, sign, -1);
                if (zone < 0)
                    zone = FirstAcceptedMonster(link, side);
                if (zone >= 0)
                    Selection::MarkTarget(&link, side, zone);
            }
            return 1;
        }
        Say(148);
        return GoTo(1);
    }
    // The second pick is of the asker's own side: never the first target's place.
    return RunTwoPicks(
        link, {148, 149, kMaskOtherMonster, kMaskOwnMonster}, 0, [] { return false; }, 4);
}

namespace {
enum Card1005Step : int {
    k1005Third = 5,
};
} // namespace

int Card1005(ChainLink& link, ChainLink*)
{
    const int s = link.Side();
    if (Computer(s)) {
        link.SetTargetCount(0);
        const int a = AiLink::PickTargetByStats(link, s, -1, -1, -1);
        if (a < 0 || !Selection::MarkTarget(&link, s, a))
            return 1;
        const int b = AiLink::PickTargetByStats(link, s, -1, -1, a);
        if (b >= 0 && Selection::MarkTarget(&link, s, b)) {
            const int c = AiLink::PickTargetByStats(link, Other(s), 1, 0, -1);
            if (c >= 0)
                Selection::MarkTarget(&link, Other(s), c);
        }
        return 1;
    }
    switch (Step()) {
    case 0:
        Say(130);
        link.SetTargetCount(0);
        return GoTo(1);
    case 1:
        if (CancelPressed())
            return GoTo(0);
        return PickAccepted(link, kMaskOwnMonster, false) ? GoTo(2) : 0;
    case 2: Say(131); return GoTo(3);
    case 3:
        if (CancelPressed())
            return GoTo(2);
        return PickAccepted(link, kMaskOwnMonster, true) ? GoTo(4) : 0;
    case 4: Say(132); return GoTo(k1005Third);
    case k1005Third:
        if (CancelPressed())
            return GoTo(4);
        return PickAccepted(link, kMaskOtherMonster, false);
    default: return 1;
    }
}

// 585 and 1521: two back-row cards; the second pick ignores a cancel.
namespace {
int BackRowPair(ChainLink& link, ChainLink* below, int (*condition)(ChainLink&, ChainLink*, int), int message,
                uint32_t mask, bool passStep)
{
    if (Computer(link.Side())) {
        link.SetTargetCount(0);
        MarkFirstAccepted(link, kPileSpell, kPileField, 2);
        return 1;
    }
    switch (Step()) {
    case 0:
        link.SetTargetCount(0);
        if (!condition(link, below, 0))
            return 1;
        SayNumber(message, 2);
        return GoTo(1);
    case 1:
        if (CancelPressed())
            return GoTo(0);
        return PickAccepted(link, mask, false) ? GoTo(2) : 0;
    case 2:
        if (passStep)
            return GoTo(3);
        return PickAccepted(link, mask, true) ? GoTo(3) : 0;
    case 3:
        if (passStep)
            return PickAccepted(link, mask, true);
        return 1;
    default: return 1;
    }
}
} // namespace

int Card585(ChainLink& link, ChainLink* below)
{
    return BackRowPair(link, below, Condition::Card585, 113, kMaskFaceDownBackRow, false);
}
int Card1521(ChainLink& link, ChainLink* below)
{
    return BackRowPair(link, below, Condition::Card1521, 161, kMaskAnyBackRow, true);
}

int Card601(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    const int s = link.Side();
    const int o = Other(s);
    if (Computer(s)) {
        link.SetTargetCount(0);
        if (CardEffect::CountTargetsOfPlayer(link, o) == 0)
            return -1;
        const int own = link.Pile();
        int excluded = -1;
        int wanted = 2;
        if (own <= kPileField && CardIndexOf(d.Slot(s, own).card) == link.Card()) {
            Selection::MarkTarget(&link, s, own);
            wanted = 1;
        }
        for (int i = 0; i < wanted; ++i) {
            const int zone = AiLink::BestSlotByStat(s, o, excluded, 1, 1);
            if (zone < 0)
                break;
            if (Accepted(link, o, zone))
                Selection::MarkTarget(&link, o, zone);
            excluded = zone;
        }
        return 1;
    }
    switch (Step()) {
    case 0:
        link.SetTargetCount(0);
        if (CardEffect::CountTargets(link) == 0)
            return -1;
        Say(115);
        PrepareTerms::AskYesNo();
        return GoTo(1);
    case 1:
        if (d.popupAnswer == 0)
            return -1;
        if (CancelPressed())
            return GoTo(0);
        if (!PickAccepted(link, kMaskAnyMonster, false))
            return 0;
        return CardEffect::CountTargets(link) == 1 ? 1 : GoTo(2);
    case 2:
        Say(117);
        PrepareTerms::AskYesNo();
        return GoTo(3);
    case 3:
        if (d.popupAnswer == 0)
            return 1;
        if (CancelPressed())
            return GoTo(2);
        return PickAccepted(link, kMaskAnyMonster, true);
    default: return 1;
    }
}

int Card1145(ChainLink& link, ChainLink*)
{
    switch (Step()) {
    case 0:
        link.SetTargetCount(0);
        Choice::RequestKind9(link.Side(), link.Card());
        return GoTo(1);
    case 1: DuelLog::PushFor(CmdSlotValue, link.Side(), link.Pile(), Duel().choice.answer[0] + 1, 0); return GoTo(2);
    default: return 1;
    }
}

namespace {

// A pile card chosen in a list window, announced to both machines and stored by its CardUid.
void StoreChosenUid(ChainLink& link, CardEntry e, int owner, int chooser)
{
    DuelLog::PushFor(CmdGraveyardTop, owner, CardIdFromIndex(CardIndexOf(e)), CardUidOf(e), 0);
    DuelLog::PushFor(CmdCardChosen, chooser, owner, kPileGraveyard, 0);
    StoreTarget(&link, CardUidOf(e));
}

// The cards chosen in the last list window, as many as were offered and fit into the target
// list (cleared before the window): an answer from the peer or a record that says more is cut
// to that.
int ChosenCardCount()
{
    return std::min({static_cast<int>(Duel().popupAnswer), SelectionCount(), ChainLink::kTargetCapacity});
}

enum Card1147Step : int {
    k1147Collect = 0,
    k1147Message = 1,
    k1147Window = 2,
    k1147Store = 3,
    k1147Done = 4,
};

} // namespace

int Card1147(ChainLink& link, ChainLink*)
{
    const int s = link.Side();
    switch (Step()) {
    case k1147Collect:
        link.SetTargetCount(0);
        if (CollectEffectCandidates(s, 1147, 0) == 0)
            return 1;
        return GoTo(k1147Message);
    case k1147Message:
        if (!Computer(s))
            Say(55);
        return GoTo(k1147Window);
    case k1147Window:
        BeginSelection(s, 26, 1147, 0);
        SetSubStep(0);
        return GoTo(k1147Store);
    case k1147Store: {
        const int k = SubStep();
        if (k >= ChosenCardCount())
            return GoTo(k1147Done);
        SetSubStep(k + 1);
        if (FindSelectionTag(k + 1) < SelectionCount())
            StoreChosenUid(link, *SelectionCurrentEntry(), s, s);
        return 0;
    }
    default: return 1;
    }
}

namespace {
enum Card1159Step : int {
    k1159Start = 0,
    k1159Ask = 1,
    k1159Announce = 2,
    k1159Store = 3,
    k1159Done = 4,
};

bool HasFreeMonsterZone(int side)
{
    for (int zone = 0; zone < kPileSpell; ++zone)
        if (Duel().IsZoneFree(side, zone))
            return true;
    return false;
}
} // namespace

int Card1159(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    const int side = link.Side() ^ (SubStep() & 1);
    switch (Step()) {
    case k1159Start:
        link.SetTargetCount(0);
        SetSubStep(0);
        return GoTo(k1159Ask);
    case k1159Ask:
        if (HasFreeMonsterZone(side) && d.SpecialSummonAllowed(side) &&
            CollectEffectCandidates(side, CardIdFromIndex(link.Card()), link.Uid()) > 0) {
            Choice::RequestKind12(side, link.Card(), link.Uid());
            return GoTo(k1159Announce);
        }
        d.choice.answer[0] = 0;
        d.choice.answer[1] = 0;
        return GoTo(k1159Store);
    case k1159Announce: {
        const CardEntry e = d.choice.answer[0] | static_cast<CardEntry>(d.choice.answer[1]) << 16;
        DuelLog::PushFor(CmdGraveyardTop, side, CardIdFromIndex(CardIndexOf(e)), CardUidOf(e), 0);
        DuelLog::PushFor(CmdCardChosen, side, side, kPileGraveyard, 0);
        return GoTo(k1159Store);
    }
    case k1159Store: {
        const int k = SubStep() & 1;
        link.word[3 + 2 * k] = d.choice.answer[0];
        link.word[4 + 2 * k] = d.choice.answer[1];
        link.SetTargetCount(4);
        SetSubStep(k + 1);
        return GoTo(k + 1 == 2 ? k1159Done : k1159Ask);
    }
    default: return 1;
    }
}

int Card1116(ChainLink& link, ChainLink* below) { return link.SourceKind() == 2 ? Card1159(link, below) : 1; }

namespace {
// A monster sent to the graveyard as the cost of the choice: its level + 1 is stored.
int SendAndStoreLevel(ChainLink& link, int side, int zone)
{
    const int level = CardLevel(CardIndexOf(Duel().Slot(side, zone).card));
    DuelAct::SendZoneToGraveyardByRule(side, zone);
    StoreTarget(&link, static_cast<uint16_t>(level + 1));
    return 1;
}
} // namespace

int Card1318(ChainLink& link, ChainLink*)
{
    const int s = link.Side();
    if (Step() == 0) {
        link.SetTargetCount(0);
        if (Computer(s)) {
            for (int side : {Other(s), s})
                for (int zone = 0; zone < kPileSpell; ++zone)
                    if (Accepted(link, side, zone))
                        return SendAndStoreLevel(link, side, zone);
            return 1;
        }
        Say(154);
        return GoTo(1);
    }
    if (CancelPressed())
        return GoTo(0);
    int side = 0, slot = 0;
    if (Pointer::HoverMatches(kMaskAnyMonster) && HoveredZone(side, slot) && slot < kPileSpell &&
        Accepted(link, side, slot) && Pointer::ConfirmPressed())
        return SendAndStoreLevel(link, side, slot);
    return 0;
}

namespace {
// A free monster zone announced (command 8 with c = 1) and stored as zone << 8 | side.
void StoreFreeZone(ChainLink& link, int side, int zone)
{
    DuelLog::PushFor(CmdCardChosen, link.Side(), side, zone << 8, 1);
    StoreTarget(&link, ZoneKey(side, zone));
}

// One frame of a human's pick of a free monster zone (not the excluded place): 1 when stored.
int PickFreeZone(ChainLink& link, uint16_t excluded)
{
    Pointer::ShowZonePrompt();
    int side = 0, slot = 0;
    if (!HoveredZone(side, slot) || slot >= kPileSpell || !Duel().IsZoneFree(side, slot) ||
        ZoneKey(side, slot) == excluded)
        return 0;
    DuelScreen::Get().SetZoneMarker(side, slot);
    if (!Pointer::ConfirmPressed())
        return 0;
    StoreFreeZone(link, side, slot);
    return 1;
}
} // namespace

int Card1320(ChainLink& link, ChainLink*)
{
    const int s = link.Side();
    switch (Step()) {
    case 0:
        link.SetTargetCount(0);
        if (Computer(s)) {
            int stored = 0;
            for (int side : {Other(s), s})
                for (int zone = 0; zone < kPileSpell && stored < 2; ++zone)
                    if (Duel().IsZoneFree(side, zone)) {
                        StoreFreeZone(link, side, zone);
                        ++stored;
                    }
            return 1;
        }
        SayNumber(155, 2);
        return GoTo(1);
    case 1:
        if (CancelPressed())
            return GoTo(0);
        return PickFreeZone(link, ChainLink::kNoPlace) ? GoTo(2) : 0;
    case 2: return GoTo(3);
    case 3:
        // The first zone stays chosen: a cancel here is ignored.
        return PickFreeZone(link, link.word[3]) ? GoTo(4) : 0;
    default: return 1;
    }
}

int Card1340(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    const int s = link.Side();
    switch (Step()) {
    case 0: {
        link.SetTargetCount(0);
        const int i = d.FindSideModifier(s, 1340);
        if (i < 0)
            return -1;
        const int uid = d.Slot(s, kSideSlot).modKind[i] >> 8;
        StoreTarget(&link, static_cast<uint16_t>(uid));
        DuelAct::SideModifierCommand135(s, 1340, 0);
        if (Computer(s)) {
            d.popupAnswer = 1;
        } else {
            PrepareTerms::SayWithName(13, CardIndexOf(d.CardWordAtUid(uid)));
            PrepareTerms::AskYesNo();
        }
        return GoTo(1);
    }
    case 1: return d.popupAnswer != 0 ? 1 : -1;
    default: return 1;
    }
}

namespace {
enum Card1011Step : int {
    k1011Start = 0,
    k1011Answer = 1,
    k1011Window = 2,
    k1011Store = 3,
    k1011Monsters = 10,
};
constexpr int kListWindowBase = 23;
constexpr uint16_t kHeldBy1551 = 1551;
} // namespace

int Card1011(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    const int s = link.Side();
    const int id = CardIdFromIndex(link.Card());
    const int c = id == 1024 ? 5 : 2;
    const bool held = d.HasSideModifier(s, kHeldBy1551) != 0;
    switch (Step()) {
    case k1011Start:
        link.SetTargetCount(0);
        if (!d.OpponentLacksCard1511(s))
            return 1;
        if (held ? d.CountMonsters(s) == 0 : CollectEffectCandidates(s, id, 0) == 0)
            return 1;
        if (id == 1511) {
            if (Computer(s)) {
                d.popupAnswer = held ? 0 : 1;
            } else {
                Say(79);
                PrepareTerms::AskYesNo();
            }
        } else {
            d.popupAnswer = 1;
        }
        return GoTo(k1011Answer);
    case k1011Answer:
        if (d.popupAnswer == 0)
            return 1;
        SetSubStep(0);
        if (held) {
            DuelAct::AnnounceCard(s, CardIndexFromId(kHeldBy1551));
            Say(80);
            return GoTo(k1011Monsters);
        }
        if (!Computer(s))
            Say(86);
        return GoTo(k1011Window);
    case k1011Window: BeginSelection(s, kListWindowBase + c, id, 0); return GoTo(k1011Store);
    case k1011Store: {
        if (d.popupAnswer == 0)
            return 1;
        const int n = ChosenCardCount();
        for (int tag = 1; tag <= n; ++tag)
            if (FindSelectionTag(tag) < SelectionCount()) {
                const CardEntry e = *SelectionCurrentEntry();
                StoreChosenUid(link, e, OwnerOf(e), s);
            }
        return 1;
    }
    default: {
        const int monsters = d.CountMonsters(s);
        if (link.TargetCount() >= monsters)
            return 1;
        if (Computer(s)) {
            // The computer takes its own monsters in zone order rather than waiting at the
            // pointer.
            for (int zone = 0; zone < kPileSpell && SubStep() < c; ++zone)
                if (!d.IsZoneEmpty(s, zone) && !HasTarget(link, s, zone)) {
                    Selection::MarkTarget(&link, s, zone);
                    SetSubStep(SubStep() + 1);
                }
            return 1;
        }
        if (CancelPressed() && (SubStep() > 0 || id == 1511))
            return 1;
        const int picked = PickZone(link, kMaskOwnMonster, [&](int side, int slot) {
            return slot < kPileSpell && !d.IsZoneEmpty(side, slot) && !HasTarget(link, side, slot);
        });
        if (!picked)
            return 0;
        SetSubStep(SubStep() + 1);
        return SubStep() >= c ? 1 : 0;
    }
    }
}

} // namespace Select
