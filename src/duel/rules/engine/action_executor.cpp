#include "duel/rules/engine/action_executor.h"
#include "duel/rules/engine/selection_bridge.h"

#include "duel/rules/actions/duel_act.h"
#include "duel/rules/chain/chain.h"
#include "duel/rules/engine/action_choice.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/engine/executor_support.h"
#include "duel/rules/engine/pointer.h"
#include "duel/rules/links/ai_link.h"
#include "duel/rules/links/trigger_hooks.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/summon/pending_move.h"

namespace Executor {

ActionBlock& Block() { return Duel().action; }
int Counter() { return Block().location & 0xFF; }
void SetCounter(int n) { Block().location = static_cast<uint16_t>((Block().location & 0xFF00u) | (n & 0xFF)); }
int HandIndex() { return Block().index; }

uint16_t ActingCard()
{
    DuelState& d = Duel();
    const int side = DuelAction::Side(), i = HandIndex();
    return i < d.Player(side).handCount ? CardIndexOf(d.Player(side).hand[i]) : 0;
}

bool CancelPressed() { return (DuelEngine::PointerInputFlags() & kInputClickOnNothing) != 0; }

void Say(const String& text) { DuelMessageBox::SetText(BuildPopupText(Message(text))); }

void SayWithNames(int message, uint16_t first, uint16_t second)
{
    char once[512], twice[512];
    FormatMessageString(once, sizeof once, Message(message), Message(CardNameFromIndex(first)));
    if (second == 0)
        return Say(once);
    FormatMessageString(twice, sizeof twice, Message(once), Message(CardNameFromIndex(second)));
    Say(twice);
}

void Ask(int message)
{
    DuelMessageBox::SetText(BuildPopupText(Message(message)));
    DuelScreen::RequestPopup(kPopupYesNo, 0);
}

int AddTribute(int side, int zone)
{
    uint32_t& w = Duel().pendingMove.word;
    for (int i = 0; i < 3; ++i)
        if (!TributeOf(w, i).present) {
            w = WithTribute(w, i, side, zone);
            return i;
        }
    return -1;
}

bool IsTribute(int side, int zone)
{
    const uint32_t w = Duel().pendingMove.word;
    for (int i = 0; i < 3; ++i)
        if (const MoveTribute t = TributeOf(w, i); t.present && t.zone == zone && t.side == (side & 1))
            return true;
    return false;
}

void ClearTributes() { Duel().pendingMove.word = WithoutTributes(Duel().pendingMove.word); }

void StartSacrifice(int side, int zone) { DuelScreen::Get().StartSacrificeEffect(side, zone); }
void StopEffects() { DuelScreen::Get().StopAllEffects(); }

bool HoveredMonsterZone(int& side, int& zone)
{
    const HoverPlace& h = Duel().hover;
    if (h.pile != kPileMonster || h.index < 0 || h.index > 4)
        return false;
    side = h.side & 1;
    zone = h.index;
    return true;
}

int End(int result)
{
    DuelAction::End();
    return result;
}

void NormalSummonFlag(int side, int n)
{
    if (n)
        DuelAct::SetSideFlag(side, kSideFlagNormalSummonUsed, 1);
}

} // namespace Executor

using namespace Executor;

namespace {

// The spell placed face up from the hand goes on the chain: with option set as a response under
// the context link, with a context link alone under it, else through the trigger queue.
int QueuePlacedSpell(int side, int option, const ChainLink* context)
{
    const int zone = Block().index;
    const CardEntry e = Duel().Slot(side, zone).card;
    const uint32_t ref = ZoneActivationRef(CardIndexOf(e), zone, side, false);
    const int uid = CardUidOf(e);
    // The chain reads the context link without changing it; a copy keeps the caller's.
    ChainLink below = context ? *context : ChainLink{};
    if (option)
        return Chain::PushResponse(ref, uid, context ? &below : nullptr, 1);
    if (context)
        return Chain::PushWithOption(ref, uid, &below);
    TriggerQueue::Push(ref, uid);
    return 1;
}

// Card 1520 summoned by its procedure into a zone offers the other side its own summon, when
// that side has a candidate, a free zone and may special summon.
void OfferCard1520(int side, uint16_t card, int zone)
{
    DuelState& d = Duel();
    const int other = side ^ 1;
    if (CollectEffectCandidates(other, 1520, 0) > 0 && d.FirstFreeMonsterZone(other) >= 0 &&
        d.SpecialSummonAllowed(other))
        TriggerQueue::Push(MakeCardRef(card, zone, kRefOnField, 0, side), CardUidOf(d.Player(side).hand[HandIndex()]));
}

// The summon's first step: the card's own procedure, the tributes its level needs, or the
// summon at once into the first free zone.
int StartSummon(uint16_t card, int faceUp, int procedure, int normalSummon)
{
    DuelState& d = Duel();
    const int side = DuelAction::Side();
    const uint16_t id = CardIdFromIndex(card);
    SetCounter(0);
    d.executorTries = 0;
    ClearTributes();
    const int kind = DuelAction::Kind();
    const bool byProcedureKind = kind == kActionProcedureSummon || kind == kActionProcedureSet;
    const int first = ProcedureFirstStep(id);
    if (first > 0) {
        DuelAction::SetSubStep(first);
        return 0;
    }
    if (id == 1350 && byProcedureKind) {
        DuelEvent::BeginProcedureSummon(side, HandIndex(), d.FirstFreeMonsterZone(side), 0, faceUp);
        return End(1);
    }
    const int level = CardLevel(card);
    if (level >= 7) {
        DuelAction::SetSubStep(kTwoTributesAsk);
        return 0;
    }
    if (level >= 5) {
        DuelAction::SetSubStep(kOneTributeAsk);
        return 0;
    }
    const int zone = d.FirstFreeMonsterZone(side);
    if (procedure) {
        DuelEvent::BeginProcedureSummon(side, HandIndex(), zone, 0, faceUp);
    } else {
        DuelEvent::BeginNormalSummon(side, HandIndex(), zone, 0, faceUp);
        NormalSummonFlag(side, normalSummon);
    }
    if (id == 1520 && byProcedureKind && zone >= 0)
        OfferCard1520(side, card, zone);
    return End(1);
}

} // namespace

namespace DuelAct {

int ProcedureBanishCount(uint16_t cardIndex)
{
    const uint16_t id = CardIdFromIndex(cardIndex);
    if (id == 1514)
        return 3;
    if (id == 1515)
        return 2;
    return id >= 1516 && id <= 1519 ? 1 : 0;
}

int FlipSummonAction()
{
    DuelEvent::BeginFieldTarget(DuelAction::Side(), Block().index);
    return End(1);
}

int ChangePositionAction(int kind)
{
    int r = 0;
    if (kind == kActionToDefence || kind == kActionToAttack)
        r = DuelAct::ChangePosition(DuelAction::Side(), Block().index, 0, 0, 1);
    DuelAction::End();
    return r;
}

int ActivateFromHand(int faceUp, int option, const ChainLink* context)
{
    const int side = DuelAction::Side();
    switch (DuelAction::SubStep()) {
    case kHandActivationPlace: {
        const int zone = DuelAct::PlaceHandSpell(side, HandIndex(), faceUp);
        if (zone < 0)
            return End(0);
        Block().index = static_cast<uint8_t>(zone);
        DuelAction::SetSubStep(kHandActivationPlaced);
        return 0;
    }
    case kHandActivationPlaced: DuelAction::SetSubStep(kHandActivationQueue); return 0;
    default: return End(faceUp ? QueuePlacedSpell(side, option, context) : 0);
    }
}

uint32_t FindPileActivation(int side, int pileCode)
{
    for (const PileActivation& row : kPileActivationTable) {
        if (row.pile != pileCode)
            continue;
        const uint32_t ref = MakeCardRef(CardIndexFromId(row.cardId), kRefNoPile, kRefOffField, 0, side);
        if (TriggerQueue::CanQueue(ref, 0, 0))
            return ref;
    }
    return 0;
}

int ActivateFromPile(int side, int pileCode)
{
    const uint32_t ref = FindPileActivation(side, pileCode);
    const int r = ref != 0 ? TriggerQueue::PushIfAllowed(ref, 0, 0) : 0;
    return End(r);
}

int SummonFromHand(int faceUp, int procedure, int normalSummon)
{
    const uint16_t card = ActingCard();
    if (card == 0)
        return End(1);
    const int step = DuelAction::SubStep();
    if (step == kSummonStart)
        return StartSummon(card, faceUp, procedure, normalSummon);
    return SummonStep(step, faceUp, procedure, normalSummon);
}

} // namespace DuelAct
