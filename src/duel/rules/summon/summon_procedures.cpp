// The summon executor past its first step: the tribute selection by pointer or by the
// computer, the placement, and the cards' own summon procedures.
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/engine/action_choice.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/engine/executor_support.h"
#include "duel/rules/engine/pointer.h"
#include "duel/rules/engine/selection_bridge.h"
#include "duel/rules/links/ai_link.h"
#include "duel/rules/links/card_effects_link.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/random.h"
#include "duel/rules/summon/pending_move.h"
#include "duel/rules/summon/summon_legality.h"

namespace {

using namespace Executor;

constexpr uint32_t kMaskHandAndMonsters = 0xF100F1;
constexpr uint32_t kMaskOwnMonsters = 0xF0;

int Side() { return DuelAction::Side(); }
void Go(int step) { DuelAction::SetSubStep(step); }
int Wait(int step)
{
    Go(step);
    return 0;
}
int Pending() { return 0; }

bool Tributable(int side, int tside, int tzone, int procedure)
{
    DuelState& d = Duel();
    if (d.IsZoneEmpty(tside, tzone))
        return false;
    return d.CanTargetZoneCard(side, tside, tzone) || (procedure && d.CanTargetZone(side, tside, tzone));
}

bool Confirmed(uint32_t mask) { return Pointer::HoverMatches(mask) && Pointer::ConfirmPressed(); }

uint16_t ZoneCardId(int side, int zone) { return CardIdFromIndex(CardIndexOf(Duel().Slot(side, zone).card)); }

// Whether the side may take a required card only from its own unblocked zones: it has no free
// monster zone and none of the cards still to come stands in such a zone of its own, so the
// card taken now must free the zone the summoned monster will use.
bool OwnZoneRestriction(int side, const uint16_t* required, int from)
{
    DuelState& d = Duel();
    if (d.FirstFreeMonsterZone(side) >= 0)
        return false;
    for (int k = from; k < 3; ++k)
        for (int z = 0; z < 5; ++z)
            if (ZoneCardId(side, z) == required[k] && d.CanTargetZone(side, side, z) && d.IsZoneUnblocked(side, z))
                return false;
    return true;
}

// A monster that a procedure may take: targetable; under the restriction the side's own and
// unblocked; on the other side face up.
bool TakeableMonster(int side, int tside, int tzone, bool restricted)
{
    DuelState& d = Duel();
    if (!d.CanTargetZone(side, tside, tzone))
        return false;
    if (restricted)
        return tside == side && d.IsZoneUnblocked(side, tzone);
    return tside == side || (d.Slot(tside, tzone).state & kSlotFaceUp);
}

// Step 15: the summoned monster takes the zone of the first tribute of its own side that is
// unblocked, else the first free zone.
int Place(int faceUp, int procedure, int normalSummon)
{
    DuelState& d = Duel();
    const int side = Side();
    const uint32_t w = d.pendingMove.word;
    int zone = -1;
    for (int i = 0; i < 3 && zone < 0; ++i) {
        const int tzone = w >> TributeZoneShift(i) & 7;
        if ((w & TributePresentBit(i)) && ((w & TributeSideBit(i)) ? 1 : 0) == side && d.IsZoneUnblocked(side, tzone))
            zone = tzone;
    }
    if (zone < 0)
        zone = d.FirstFreeMonsterZone(side);
    if (zone < 0) {
        StopEffects();
        return End(1);
    }
    const uint32_t tributes = w & kMoveWordTributeFields;
    if (procedure) {
        DuelEvent::BeginProcedureSummon(side, HandIndex(), zone, tributes, faceUp);
    } else {
        DuelEvent::BeginNormalSummon(side, HandIndex(), zone, tributes, faceUp);
        NormalSummonFlag(side, normalSummon);
    }
    return End(1);
}

int ProcedureAtFirstFree(int faceUp)
{
    DuelEvent::BeginProcedureSummon(Side(), HandIndex(), Duel().FirstFreeMonsterZone(Side()), 0, faceUp);
    return End(1);
}

// Step 41 for the computer: a hand copy is discarded (unless restricted), else the first
// takeable monster holding the card goes, the other side's face-up monsters searched first.
bool ComputerPaysCard845(int side, uint16_t required, bool restricted)
{
    DuelState& d = Duel();
    if (!restricted) {
        for (int i = 0; i < d.Player(side).handCount; ++i) {
            if (i == HandIndex() || CardIdFromIndex(CardIndexOf(d.Player(side).hand[i])) != required)
                continue;
            DuelAct::DiscardHandCard(side, d.Player(side).hand[i], 0);
            if (i < HandIndex())
                --Block().index;
            return true;
        }
    }
    for (int pass = 0; pass < 2; ++pass) {
        const int tside = pass == 0 ? side ^ 1 : side;
        for (int z = 0; z < 5; ++z) {
            if (ZoneCardId(tside, z) != required || !TakeableMonster(side, tside, z, restricted))
                continue;
            if (tside != side && !(d.Slot(tside, z).state & kSlotFaceUp))
                continue;
            DuelAct::SendZoneToGraveyardByRule(tside, z);
            return true;
        }
    }
    return false;
}

bool HumanPaysCard845(int side, uint16_t required, bool restricted)
{
    DuelState& d = Duel();
    if (!Confirmed(kMaskHandAndMonsters))
        return false;
    const HoverPlace& h = d.hover;
    if (h.pile == kPileHand) {
        const int i = h.index;
        if ((h.side & 1) != side || i < 0 || i >= d.Player(side).handCount || i == HandIndex() ||
            CardIdFromIndex(CardIndexOf(d.Player(side).hand[i])) != required)
            return false;
        DuelAct::DiscardHandCard(side, d.Player(side).hand[i], 0);
        if (i < HandIndex())
            --Block().index;
        return true;
    }
    int tside = 0, tzone = 0;
    if (!HoveredMonsterZone(tside, tzone) || ZoneCardId(tside, tzone) != required ||
        !TakeableMonster(side, tside, tzone, restricted))
        return false;
    DuelAct::SendZoneToGraveyardByRule(tside, tzone);
    return true;
}

// Step 55 under card 1551: an own monster of the summoned card's attribute (of type 3 for
// card 1514) is banished instead of a graveyard card.
bool BanishMatches(int side, int zone)
{
    DuelState& d = Duel();
    if (d.IsZoneEmpty(side, zone))
        return false;
    const uint16_t card = ActingCard();
    if (CardIdFromIndex(card) == 1514)
        return d.ZoneCardType(side, zone) == 3;
    return d.MonsterAttribute(side, zone) == CardAttribute(card);
}

int BanishOwnMonster()
{
    DuelState& d = Duel();
    const int side = Side();
    int zone = -1;
    if (IsComputerSide(side)) {
        bool any = false;
        for (int z = 0; z < 5; ++z)
            any = any || BanishMatches(side, z);
        if (!any || ++d.executorTries > kComputerPickTries)
            return End(1);
        zone = d.RandomBelow(5);
    } else {
        int hs = 0;
        if (!Pointer::HoverMatches(kMaskOwnMonsters) || !HoveredMonsterZone(hs, zone) || hs != side ||
            !Pointer::ConfirmPressed())
            return Pending();
    }
    if (!BanishMatches(side, zone))
        return Pending();
    DuelAct::BanishZoneCardBySide(side, zone, 0);
    SetCounter(Counter() - 1);
    if (Counter() <= 0)
        return Wait(53);
    return Pending();
}

} // namespace

namespace Executor {

int ProcedureFirstStep(uint16_t cardId)
{
    switch (cardId) {
    case 55:
    case 56:
    case 66: return 20;
    case 373: return 30;
    case 845: return 40;
    case 1257: return 80;
    case 1250: return 90;
    default: return cardId >= 1514 && cardId <= 1519 ? 50 : 0;
    }
}

int SummonStep(int step, int faceUp, int procedure, int normalSummon)
{
    DuelState& d = Duel();
    const int side = Side();
    const uint16_t card = ActingCard();
    const bool computer = IsComputerSide(side);
    // Steps that only a pointer can answer: a computer side never gets there through its own
    // choices; if it does, the action ends rather than waiting for input that cannot come.
    const bool pointerStep =
        step == 3 || step == 5 || step == 11 || step == 21 || step == 31 || step == 81 || step == 83;
    if (computer && pointerStep)
        return End(1);
    int ts = 0, tz = 0;
    switch (step) {
    case 1: // two tributes
        if (computer) {
            const int first = Ai::WeakestMonsterSlot(side, -1, !procedure);
            const int second = first >= 0 ? Ai::WeakestMonsterSlot(side, first, !procedure) : -1;
            if (first < 0 || second < 0 || second == first)
                return End(1);
            AddTribute(first & 1, first >> 8);
            AddTribute(second & 1, second >> 8);
            return Wait(15);
        }
        Ask(2);
        return Wait(2);
    case 2: return d.popupAnswer == 0 ? End(1) : Wait(3);
    case 3:
    case 11:
        if (step == 11 && d.popupAnswer == 0)
            return End(1);
        if (CancelPressed()) {
            StopEffects();
            d.pendingMove.word &= ~kMoveWordTributePresent;
            return Wait(step == 3 ? 1 : 10);
        }
        if (!Pointer::HoverMatches(kSelectAnyMonster) || !HoveredMonsterZone(ts, tz) ||
            !Tributable(side, ts, tz, procedure))
            return Pending();
        if (d.FirstFreeMonsterZone(side) < 0 && (ts != side || !d.IsZoneUnblocked(side, tz)))
            return Pending();
        if (!Pointer::ConfirmPressed())
            return Pending();
        AddTribute(ts, tz);
        StartSacrifice(ts, tz);
        return Wait(step == 3 ? 4 : 15);
    case 4: return Wait(5);
    case 5:
        if (CancelPressed()) {
            StopEffects();
            d.pendingMove.word &= ~kMoveWordTributePresent;
            return Wait(1);
        }
        if (!Pointer::HoverMatches(kSelectAnyMonster) || !HoveredMonsterZone(ts, tz) || IsTribute(ts, tz) ||
            !Tributable(side, ts, tz, procedure) || !Pointer::ConfirmPressed())
            return Pending();
        AddTribute(ts, tz);
        StartSacrifice(ts, tz);
        return Wait(15);
    case 10: // one tribute
        if (computer) {
            const int first = Ai::WeakestMonsterSlot(side, -1, !procedure);
            if (first < 0)
                return End(1);
            AddTribute(first & 1, first >> 8);
            return Wait(15);
        }
        Ask(1);
        return Wait(11);
    case 15: return Place(faceUp, procedure, normalSummon);

    case 20: // cards 55, 56, 66
        SayWithNames(209, card, CardIndexFromId(277));
        return Wait(21);
    case 21: {
        if (CancelPressed())
            return End(1);
        if (!Pointer::HoverMatches(kSelectAnyMonster) || !HoveredMonsterZone(ts, tz))
            return Pending();
        const ChainLink link = MakeTestLink(card, side, kPileHand, DuelAction::Uid());
        if (!TargetFilterByCounter(link, ZoneKey(ts, tz)) || !Pointer::ConfirmPressed())
            return Pending();
        AddTribute(ts, tz);
        StartSacrifice(ts, tz);
        return Wait(15);
    }

    case 30: // card 373
        SayWithNames(210, CardIndexFromId(kCard373Tributes[Counter() < 3 ? Counter() : 2]), 0);
        return Wait(31);
    case 31: {
        if (CancelPressed()) {
            StopEffects();
            return End(1);
        }
        const int n = Counter() < 3 ? Counter() : 2;
        const bool restricted = OwnZoneRestriction(side, kCard373Tributes, n + 1);
        if (!Pointer::HoverMatches(kSelectAnyMonster) || !HoveredMonsterZone(ts, tz) ||
            ZoneCardId(ts, tz) != kCard373Tributes[n] || !TakeableMonster(side, ts, tz, restricted) ||
            !Pointer::ConfirmPressed())
            return Pending();
        AddTribute(ts, tz);
        StartSacrifice(ts, tz);
        SetCounter(n + 1);
        return Wait(n + 1 >= 3 ? 15 : 30);
    }

    case 40: // card 845
        if (!computer)
            SayWithNames(211, CardIndexFromId(kCard845Costs[Counter() < 3 ? Counter() : 2]), 0);
        return Wait(41);
    case 41: {
        const int n = Counter() < 3 ? Counter() : 2;
        const bool restricted = OwnZoneRestriction(side, kCard845Costs, n + 1);
        bool paid = false;
        if (computer) {
            paid = ComputerPaysCard845(side, kCard845Costs[n], restricted);
            // Nothing else moves while the action runs: a card not found now never will be.
            if (!paid && ++d.executorTries > kComputerPickTries)
                return End(1);
        } else {
            if (CancelPressed())
                return Wait(40);
            paid = HumanPaysCard845(side, kCard845Costs[n], restricted);
        }
        if (!paid)
            return Pending();
        SetCounter(n + 1);
        return Wait(n + 1 >= 3 ? 42 : 40);
    }
    case 42: return d.FirstFreeMonsterZone(side) < 0 ? End(1) : Wait(53);

    case 50: { // cards 1514-1519
        const int count = DuelAct::ProcedureBanishCount(card);
        SetCounter(count);
        static constexpr int kParameter[6] = {503, 531, 534, 533, 535, 536};
        const int id = CardIdFromIndex(card);
        const int parameter = id >= 1514 && id <= 1519 ? kParameter[id - 1514] : 0;
        const bool own = d.HasSideModifier(side, 1551) != 0;
        if (!computer) {
            char counted[512], text[512];
            const int message = own ? (count == 1 ? 216 : 214) : (count == 1 ? 217 : 215);
            FormatMessageNumber(counted, sizeof counted, Message(message), count);
            FormatMessageString(text, sizeof text, Message(counted), Message(parameter));
            Say(text);
        }
        d.executorTries = 0;
        return Wait(own ? 55 : 51);
    }
    case 51:
        if (!computer)
            BeginSelection(side, 6 + DuelAct::ProcedureBanishCount(card), CardIdFromIndex(card), 0);
        SetCounter(0);
        return Wait(52);
    case 52: {
        SetCounter(Counter() + 1);
        if (Counter() > DuelAct::ProcedureBanishCount(card))
            return Wait(53);
        if (computer) {
            if (Ai::PickCandidate(side, card, 0) < 0)
                return End(1);
        } else {
            FindSelectionTag(Counter());
        }
        const CardEntry* picked = SelectionCurrentEntry();
        if (picked && *picked != 0)
            DuelAct::BanishGraveyardCard(side, *picked, 0);
        return Pending();
    }
    case 53: return ProcedureAtFirstFree(faceUp);
    case 55: return BanishOwnMonster();

    case 80: // card 1257
        SayWithNames(218, CardIndexFromId(1410), CardIndexFromId(1412));
        return Wait(81);
    case 81: {
        if (CancelPressed()) {
            StopEffects();
            d.pendingMove.word &= ~kMoveWordTributePresent;
            return Wait(80);
        }
        if (!Pointer::HoverMatches(kSelectAnyMonster) || !HoveredMonsterZone(ts, tz))
            return Pending();
        const uint16_t id = ZoneCardId(ts, tz);
        if ((id != 1410 && id != 1412) || !d.CanTargetZone(side, ts, tz) || !Pointer::ConfirmPressed())
            return Pending();
        AddTribute(ts, tz);
        StartSacrifice(ts, tz);
        return Wait(82);
    }
    case 82: Say(Message(4).Text()); return Wait(83);
    case 83:
        if (CancelPressed()) {
            StopEffects();
            d.pendingMove.word &= ~kMoveWordTributePresent;
            return Wait(80);
        }
        if (!Pointer::HoverMatches(kSelectAnyMonster) || !HoveredMonsterZone(ts, tz) || IsTribute(ts, tz) ||
            d.IsZoneEmpty(ts, tz) || !d.CanTargetZone(side, ts, tz) || !Pointer::ConfirmPressed())
            return Pending();
        AddTribute(ts, tz);
        StartSacrifice(ts, tz);
        return Wait(15);

    case 90: { // card 1250
        int answer = 1;
        if (!faceUp || d.Player(side).handCount > 1 || d.FirstFreeMonsterZone(side) < 0)
            answer = 0;
        else if (d.CountTargetableMonstersChecked(side, kNoZoneKey) >= 2) {
            if (computer) {
                answer = 0;
            } else {
                SayWithNames(114, card, 0);
                DuelScreen::RequestPopup(kPopupYesNo, 0);
                return Wait(91);
            }
        }
        d.popupAnswer = static_cast<uint16_t>(answer);
        return Wait(91);
    }
    case 91:
        if (d.popupAnswer == 0)
            return Wait(1);
        DuelEvent::BeginNormalSummon(side, HandIndex(), d.FirstFreeMonsterZone(side), 0, 1);
        NormalSummonFlag(side, normalSummon);
        return End(1);
    default: return End(0);
    }
}

} // namespace Executor
