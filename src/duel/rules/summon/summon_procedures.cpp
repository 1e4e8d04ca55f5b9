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

// How the action summons: face up or set, by the card's own procedure, counting as the turn's
// normal summon.
struct SummonMode {
    int faceUp;
    int procedure;
    int normalSummon;
};

int Side() { return DuelAction::Side(); }
void Go(int step) { DuelAction::SetSubStep(step); }
int Wait(int step)
{
    Go(step);
    return 0;
}
int Pending() { return 0; }

// Steps that only a pointer can answer.
bool PointerOnlyStep(int step)
{
    switch (step) {
    case kFirstOfTwoTributes:
    case kSecondOfTwoTributes:
    case kOneTribute:
    case kCard55Pick:
    case kCard373Pick:
    case kCard1257FirstPick:
    case kCard1257SecondPick: return true;
    default: return false;
    }
}

bool Tributable(int side, int tside, int tzone, int procedure)
{
    DuelState& d = Duel();
    if (d.IsZoneEmpty(tside, tzone))
        return false;
    return d.CanTargetZoneCard(side, tside, tzone) || (procedure && d.CanTargetZone(side, tside, tzone));
}

bool Confirmed(uint32_t mask) { return Pointer::HoverMatches(mask) && Pointer::ConfirmPressed(); }

uint16_t ZoneCardId(int side, int zone) { return CardIdFromIndex(CardIndexOf(Duel().Slot(side, zone).card)); }

// A chosen tribute: written into the move word, and its sacrifice shown.
void TakeTribute(int side, int zone)
{
    AddTribute(side, zone);
    StartSacrifice(side, zone);
}

// The computer's picks name a monster by its zone key.
void AddTributeAt(int zoneKey) { AddTribute(zoneKey & 1, zoneKey >> 8); }

// A cancel while tributes are picked drops the ones taken and goes back to the given step.
int DropTributes(int backTo)
{
    StopEffects();
    ClearTributes();
    return Wait(backTo);
}

// The card of a three-card procedure asked for now (the counter holds how many were taken).
int ProcedureCardsTaken() { return Counter() < 3 ? Counter() : 2; }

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

// --- Summons by level: the tributes, then the placement

// The summoned monster takes the zone of the first tribute of its own side that is unblocked,
// else the first free zone.
int Place(const SummonMode& mode)
{
    DuelState& d = Duel();
    const int side = Side();
    const uint32_t w = d.pendingMove.word;
    int zone = -1;
    for (int i = 0; i < 3 && zone < 0; ++i) {
        const MoveTribute t = TributeOf(w, i);
        if (t.present && t.side == side && d.IsZoneUnblocked(side, t.zone))
            zone = t.zone;
    }
    if (zone < 0)
        zone = d.FirstFreeMonsterZone(side);
    if (zone < 0) {
        StopEffects();
        return End(1);
    }
    const uint32_t tributes = w & kMoveWordTributeFields;
    if (mode.procedure) {
        DuelEvent::BeginProcedureSummon(side, HandIndex(), zone, tributes, mode.faceUp);
    } else {
        DuelEvent::BeginNormalSummon(side, HandIndex(), zone, tributes, mode.faceUp);
        NormalSummonFlag(side, mode.normalSummon);
    }
    return End(1);
}

// The computer takes its weakest monsters; the human is asked first.
int AskTwoTributes(const SummonMode& mode)
{
    const int side = Side();
    if (IsComputerSide(side)) {
        const int first = AiLink::WeakestMonsterSlot(side, -1, !mode.procedure);
        const int second = first >= 0 ? AiLink::WeakestMonsterSlot(side, first, !mode.procedure) : -1;
        if (first < 0 || second < 0 || second == first)
            return End(1);
        AddTributeAt(first);
        AddTributeAt(second);
        return Wait(kPlaceSummoned);
    }
    Ask(2);
    return Wait(kTwoTributesAnswer);
}

int AskOneTribute(const SummonMode& mode)
{
    const int side = Side();
    if (IsComputerSide(side)) {
        const int first = AiLink::WeakestMonsterSlot(side, -1, !mode.procedure);
        if (first < 0)
            return End(1);
        AddTributeAt(first);
        return Wait(kPlaceSummoned);
    }
    Ask(1);
    return Wait(kOneTribute);
}

// The first tribute of two, or the only one. With no free monster zone it must be a monster of
// the side's own in an unblocked zone, which the summoned monster then takes.
int PickFirstTribute(int step, const SummonMode& mode)
{
    DuelState& d = Duel();
    const int side = Side();
    if (step == kOneTribute && d.popupAnswer == 0)
        return End(1);
    if (CancelPressed())
        return DropTributes(step == kFirstOfTwoTributes ? kTwoTributesAsk : kOneTributeAsk);
    int ts = 0, tz = 0;
    if (!Pointer::HoverMatches(kSelectAnyMonster) || !HoveredMonsterZone(ts, tz) ||
        !Tributable(side, ts, tz, mode.procedure))
        return Pending();
    if (d.FirstFreeMonsterZone(side) < 0 && (ts != side || !d.IsZoneUnblocked(side, tz)))
        return Pending();
    if (!Pointer::ConfirmPressed())
        return Pending();
    TakeTribute(ts, tz);
    return Wait(step == kFirstOfTwoTributes ? kBetweenTributes : kPlaceSummoned);
}

int PickSecondTribute(const SummonMode& mode)
{
    if (CancelPressed())
        return DropTributes(kTwoTributesAsk);
    int ts = 0, tz = 0;
    if (!Pointer::HoverMatches(kSelectAnyMonster) || !HoveredMonsterZone(ts, tz) || IsTribute(ts, tz) ||
        !Tributable(Side(), ts, tz, mode.procedure) || !Pointer::ConfirmPressed())
        return Pending();
    TakeTribute(ts, tz);
    return Wait(kPlaceSummoned);
}

int TributeSummonStep(int step, const SummonMode& mode)
{
    switch (step) {
    case kTwoTributesAsk: return AskTwoTributes(mode);
    case kTwoTributesAnswer: return Duel().popupAnswer == 0 ? End(1) : Wait(kFirstOfTwoTributes);
    case kFirstOfTwoTributes:
    case kOneTribute: return PickFirstTribute(step, mode);
    case kBetweenTributes: return Wait(kSecondOfTwoTributes);
    case kSecondOfTwoTributes: return PickSecondTribute(mode);
    case kOneTributeAsk: return AskOneTribute(mode);
    case kPlaceSummoned: return Place(mode);
    default: return End(0);
    }
}

// --- Cards 55, 56 and 66: one tribute that the card's own filter accepts

int Card55Pick()
{
    if (CancelPressed())
        return End(1);
    int ts = 0, tz = 0;
    if (!Pointer::HoverMatches(kSelectAnyMonster) || !HoveredMonsterZone(ts, tz))
        return Pending();
    const ChainLink link = MakeTestLink(ActingCard(), Side(), kPileHand, DuelAction::Uid());
    if (!TargetFilterByCounter(link, ZoneKey(ts, tz)) || !Pointer::ConfirmPressed())
        return Pending();
    TakeTribute(ts, tz);
    return Wait(kPlaceSummoned);
}

int Card55Step(int step)
{
    switch (step) {
    case kCard55Prompt: SayWithNames(209, ActingCard(), CardIndexFromId(277)); return Wait(kCard55Pick);
    case kCard55Pick: return Card55Pick();
    default: return End(0);
    }
}

// --- Card 373: its three named monsters, tributed in order

int Card373Pick()
{
    if (CancelPressed()) {
        StopEffects();
        return End(1);
    }
    const int side = Side();
    const int n = ProcedureCardsTaken();
    const bool restricted = OwnZoneRestriction(side, kCard373Tributes, n + 1);
    int ts = 0, tz = 0;
    if (!Pointer::HoverMatches(kSelectAnyMonster) || !HoveredMonsterZone(ts, tz) ||
        ZoneCardId(ts, tz) != kCard373Tributes[n] || !TakeableMonster(side, ts, tz, restricted) ||
        !Pointer::ConfirmPressed())
        return Pending();
    TakeTribute(ts, tz);
    SetCounter(n + 1);
    return Wait(n + 1 >= 3 ? kPlaceSummoned : kCard373Prompt);
}

int Card373Step(int step)
{
    switch (step) {
    case kCard373Prompt:
        SayWithNames(210, CardIndexFromId(kCard373Tributes[ProcedureCardsTaken()]), 0);
        return Wait(kCard373Pick);
    case kCard373Pick: return Card373Pick();
    default: return End(0);
    }
}

// --- Card 845: its three named cards, paid from the hand or the field

// A hand copy paid: the acting card's index moves down when the copy stood before it.
void PayFromHand(int side, int i)
{
    DuelAct::DiscardHandCard(side, Duel().Player(side).hand[i], 0);
    if (i < HandIndex())
        --Block().index;
}

// For the computer: a hand copy is discarded (unless restricted), else the first takeable
// monster holding the card goes, the other side's face-up monsters searched first.
bool ComputerPaysCard845(int side, uint16_t required, bool restricted)
{
    DuelState& d = Duel();
    if (!restricted) {
        for (int i = 0; i < d.Player(side).handCount; ++i) {
            if (i == HandIndex() || CardIdFromIndex(CardIndexOf(d.Player(side).hand[i])) != required)
                continue;
            PayFromHand(side, i);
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
        PayFromHand(side, i);
        return true;
    }
    int tside = 0, tzone = 0;
    if (!HoveredMonsterZone(tside, tzone) || ZoneCardId(tside, tzone) != required ||
        !TakeableMonster(side, tside, tzone, restricted))
        return false;
    DuelAct::SendZoneToGraveyardByRule(tside, tzone);
    return true;
}

int Card845Pay()
{
    DuelState& d = Duel();
    const int side = Side();
    const int n = ProcedureCardsTaken();
    const bool restricted = OwnZoneRestriction(side, kCard845Costs, n + 1);
    bool paid = false;
    if (IsComputerSide(side)) {
        paid = ComputerPaysCard845(side, kCard845Costs[n], restricted);
        // Nothing else moves while the action runs: a card not found now never will be.
        if (!paid && ++d.executorTries > kComputerPickTries)
            return End(1);
    } else {
        if (CancelPressed())
            return Wait(kCard845Prompt);
        paid = HumanPaysCard845(side, kCard845Costs[n], restricted);
    }
    if (!paid)
        return Pending();
    SetCounter(n + 1);
    return Wait(n + 1 >= 3 ? kCard845Room : kCard845Prompt);
}

int Card845Step(int step)
{
    switch (step) {
    case kCard845Prompt:
        if (!IsComputerSide(Side()))
            SayWithNames(211, CardIndexFromId(kCard845Costs[ProcedureCardsTaken()]), 0);
        return Wait(kCard845Pay);
    case kCard845Pay: return Card845Pay();
    case kCard845Room: return Duel().FirstFreeMonsterZone(Side()) < 0 ? End(1) : Wait(kBanishPaid);
    default: return End(0);
    }
}

// --- Cards 1514-1519: graveyard cards banished, or own monsters under card 1551

// The prompt names the count and the kind of card to banish; under card 1551 the side banishes
// its own monsters instead of graveyard cards.
int BanishPrompt()
{
    DuelState& d = Duel();
    const int side = Side();
    const uint16_t card = ActingCard();
    const int count = DuelAct::ProcedureBanishCount(card);
    SetCounter(count);
    static constexpr int kParameter[6] = {503, 531, 534, 533, 535, 536};
    const int id = CardIdFromIndex(card);
    const int parameter = id >= 1514 && id <= 1519 ? kParameter[id - 1514] : 0;
    const bool own = d.HasSideModifier(side, 1551) != 0;
    if (!IsComputerSide(side)) {
        char counted[512], text[512];
        const int message = own ? (count == 1 ? 216 : 214) : (count == 1 ? 217 : 215);
        FormatMessageNumber(counted, sizeof counted, Message(message), count);
        FormatMessageString(text, sizeof text, Message(counted), Message(parameter));
        Say(text);
    }
    d.executorTries = 0;
    return Wait(own ? kBanishOwnMonster : kBanishOpenSelection);
}

int OpenBanishSelection()
{
    const int side = Side();
    const uint16_t card = ActingCard();
    if (!IsComputerSide(side))
        BeginSelection(side, 6 + DuelAct::ProcedureBanishCount(card), CardIdFromIndex(card), 0);
    SetCounter(0);
    return Wait(kBanishFromGraveyard);
}

int BanishFromGraveyard()
{
    const int side = Side();
    const uint16_t card = ActingCard();
    SetCounter(Counter() + 1);
    if (Counter() > DuelAct::ProcedureBanishCount(card))
        return Wait(kBanishPaid);
    if (IsComputerSide(side)) {
        if (AiLink::PickCandidate(side, card, 0) < 0)
            return End(1);
    } else {
        FindSelectionTag(Counter());
    }
    const CardEntry* picked = SelectionCurrentEntry();
    if (picked && *picked != 0)
        DuelAct::BanishGraveyardCard(side, *picked, 0);
    return Pending();
}

// An own monster of the summoned card's attribute (of type 3 for card 1514) is banished
// instead of a graveyard card.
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
        return Wait(kBanishPaid);
    return Pending();
}

int ProcedureAtFirstFree(int faceUp)
{
    DuelEvent::BeginProcedureSummon(Side(), HandIndex(), Duel().FirstFreeMonsterZone(Side()), 0, faceUp);
    return End(1);
}

int BanishStep(int step, const SummonMode& mode)
{
    switch (step) {
    case kBanishPrompt: return BanishPrompt();
    case kBanishOpenSelection: return OpenBanishSelection();
    case kBanishFromGraveyard: return BanishFromGraveyard();
    case kBanishPaid: return ProcedureAtFirstFree(mode.faceUp);
    case kBanishOwnMonster: return BanishOwnMonster();
    default: return End(0);
    }
}

// --- Card 1257: card 1410 or 1412 tributed first, then any monster

int Card1257FirstPick()
{
    if (CancelPressed())
        return DropTributes(kCard1257Prompt);
    int ts = 0, tz = 0;
    if (!Pointer::HoverMatches(kSelectAnyMonster) || !HoveredMonsterZone(ts, tz))
        return Pending();
    const uint16_t id = ZoneCardId(ts, tz);
    if ((id != 1410 && id != 1412) || !Duel().CanTargetZone(Side(), ts, tz) || !Pointer::ConfirmPressed())
        return Pending();
    TakeTribute(ts, tz);
    return Wait(kCard1257SecondPrompt);
}

int Card1257SecondPick()
{
    DuelState& d = Duel();
    if (CancelPressed())
        return DropTributes(kCard1257Prompt);
    int ts = 0, tz = 0;
    if (!Pointer::HoverMatches(kSelectAnyMonster) || !HoveredMonsterZone(ts, tz) || IsTribute(ts, tz) ||
        d.IsZoneEmpty(ts, tz) || !d.CanTargetZone(Side(), ts, tz) || !Pointer::ConfirmPressed())
        return Pending();
    TakeTribute(ts, tz);
    return Wait(kPlaceSummoned);
}

int Card1257Step(int step)
{
    switch (step) {
    case kCard1257Prompt:
        SayWithNames(218, CardIndexFromId(1410), CardIndexFromId(1412));
        return Wait(kCard1257FirstPick);
    case kCard1257FirstPick: return Card1257FirstPick();
    case kCard1257SecondPrompt: Say(Message(4).Text()); return Wait(kCard1257SecondPick);
    case kCard1257SecondPick: return Card1257SecondPick();
    default: return End(0);
    }
}

// --- Card 1250: summoned without tributes, when the side agrees

// Without tributes only face up, as the last hand card and with a free zone; where two monsters
// could be tributed instead, the human is asked and the computer declines.
int Card1250Ask(const SummonMode& mode)
{
    DuelState& d = Duel();
    const int side = Side();
    int answer = 1;
    if (!mode.faceUp || d.Player(side).handCount > 1 || d.FirstFreeMonsterZone(side) < 0)
        answer = 0;
    else if (d.CountTargetableMonstersChecked(side, kNoZoneKey) >= 2) {
        if (IsComputerSide(side)) {
            answer = 0;
        } else {
            SayWithNames(114, ActingCard(), 0);
            DuelScreen::RequestPopup(kPopupYesNo, 0);
            return Wait(kCard1250Answer);
        }
    }
    d.popupAnswer = static_cast<uint16_t>(answer);
    return Wait(kCard1250Answer);
}

// A refusal goes on as a summon with two tributes.
int Card1250Answer(const SummonMode& mode)
{
    DuelState& d = Duel();
    const int side = Side();
    if (d.popupAnswer == 0)
        return Wait(kTwoTributesAsk);
    DuelEvent::BeginNormalSummon(side, HandIndex(), d.FirstFreeMonsterZone(side), 0, 1);
    NormalSummonFlag(side, mode.normalSummon);
    return End(1);
}

int Card1250Step(int step, const SummonMode& mode)
{
    switch (step) {
    case kCard1250Ask: return Card1250Ask(mode);
    case kCard1250Answer: return Card1250Answer(mode);
    default: return End(0);
    }
}

} // namespace

namespace Executor {

int ProcedureFirstStep(uint16_t cardId)
{
    switch (cardId) {
    case 55:
    case 56:
    case 66: return kCard55Prompt;
    case 373: return kCard373Prompt;
    case 845: return kCard845Prompt;
    case 1257: return kCard1257Prompt;
    case 1250: return kCard1250Ask;
    default: return cardId >= 1514 && cardId <= 1519 ? kBanishPrompt : kSummonStart;
    }
}

int SummonStep(int step, int faceUp, int procedure, int normalSummon)
{
    // A computer side never reaches a step only a pointer can answer through its own choices; if
    // it does, the action ends rather than waiting for input that cannot come.
    if (IsComputerSide(Side()) && PointerOnlyStep(step))
        return End(1);
    const SummonMode mode{faceUp, procedure, normalSummon};
    // Each procedure's steps lie in a decade of their own.
    switch (step / 10) {
    case 0:
    case 1: return TributeSummonStep(step, mode);
    case kCard55Prompt / 10: return Card55Step(step);
    case kCard373Prompt / 10: return Card373Step(step);
    case kCard845Prompt / 10: return Card845Step(step);
    case kBanishPrompt / 10: return BanishStep(step, mode);
    case kCard1257Prompt / 10: return Card1257Step(step);
    case kCard1250Ask / 10: return Card1250Step(step, mode);
    default: return End(0);
    }
}

} // namespace Executor
