// The preparations that ask: a yes/no question at step 0 read back at step 1, and the costs
// a human pays by pointing at a card. A computer side is never shown a message and never
// waits for the pointer: it answers at once.
#include "duel/effects/conditions/conditions.h"
#include "duel/effects/preparations/preparation_terms.h"
#include "duel/effects/preparations/preparations.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/links/card_effect.h"

using namespace PrepareTerms;

namespace Prepare {

namespace {

// The shape of a question: asked, then read back; some go on paying after the answer.
enum QuestionStep : int {
    kQuestionAsk = 0,
    kQuestionAnswer = 1,
    kQuestionPay = 2,
    kQuestionDone = 3,
};

// A human points at a card to pay with after a message.
enum PointerStep : int {
    kPointerShow = 0,
    kPointerPick = 1,
};

// Asks a human the question with the card's name in it; a computer's answer is given.
void AskOrAnswer(int side, int message, uint16_t named, int computerAnswer)
{
    if (Computer(side)) {
        Duel().popupAnswer = static_cast<uint16_t>(computerAnswer);
        return;
    }
    SayWithName(message, named);
    AskYesNo();
}

// The same question as plain text, without a card's name.
void AskPlainOrAnswer(int side, int message, int computerAnswer)
{
    if (Computer(side)) {
        Duel().popupAnswer = static_cast<uint16_t>(computerAnswer);
        return;
    }
    Say(message);
    AskYesNo();
}

// The first monster zone, zones 0-4 of first and then of the other side, that the card's
// filter accepts: zone << 8 | side, or -1.
int FirstAcceptedMonster(ChainLink& link, int first)
{
    for (int side : {first, Other(first)})
        for (int zone = 0; zone <= 4; ++zone)
            if (!Duel().IsZoneEmpty(side, zone) && CardEffect::TestTarget(&link, side, zone))
                return ZoneKey(side, zone);
    return -1;
}

// One frame of a human's pick of a monster the card's filter accepts: 1 when it went to the
// graveyard; the cancel is reported to the caller.
int PickMonsterToGraveyard(ChainLink& link, uint32_t mask, bool& cancelled)
{
    cancelled = false;
    const Pick pick = PointerPick(mask, false);
    int side = 0, zone = 0;
    if (pick == Pick::Confirmed && PickedZone(side, zone) && !Duel().IsZoneEmpty(side, zone) &&
        CardEffect::TestTarget(&link, side, zone)) {
        DuelAct::SendZoneToGraveyardByRule(side, zone);
        return 1;
    }
    cancelled = pick == Pick::Cancelled;
    return 0;
}

// Cards 303, 312 and 320 act in answer to their own card leaving: without a pending option
// that names it there is nothing to answer.
bool AnswersOwnCard(ChainLink& link)
{
    if (PendingOptionNamesCard(link))
        return true;
    if (!Computer(link.Side()))
        Say(263);
    return false;
}

} // namespace

int Card303(ChainLink& link, ChainLink*)
{
    const int s = link.Side();
    if (link.SourceKind() != 2)
        return 1;
    switch (Step()) {
    case kQuestionAsk:
        if (Duel().CountTargetableMonsters(s, kNoZoneKey) == 0 || !AnswersOwnCard(link))
            return -1;
        AskOrAnswer(s, 23, link.Card(), Duel().CountMonsters(s) > 1 ? 1 : 0);
        return GoTo(kQuestionAnswer);
    case kQuestionAnswer: return SaidYes() ? GoTo(kQuestionPay) : -1;
    case kQuestionPay: Choice::RequestKind8(s, 0xFFFF, 1); return GoTo(kQuestionDone);
    default: return 1;
    }
}

int Card312(ChainLink& link, ChainLink*)
{
    const int s = link.Side();
    if (link.SourceKind() != 2)
        return 1;
    switch (Step()) {
    case kQuestionAsk:
        if (Duel().Player(s).lifePoints <= 500 || !AnswersOwnCard(link))
            return -1;
        AskOrAnswer(s, 24, link.Card(), 1);
        return GoTo(kQuestionAnswer);
    case kQuestionAnswer: return SaidYes() ? GoTo(kQuestionPay) : -1;
    case kQuestionPay: DuelAct::LoseLifePoints(s, 500); return GoTo(kQuestionDone);
    default: return 1;
    }
}

int Card552(ChainLink& link, ChainLink*)
{
    const int s = link.Side();
    if (Step() == kQuestionAsk) {
        AskOrAnswer(s, 228, CardIndexFromId(552), 1);
        return GoTo(kQuestionAnswer);
    }
    if (!SaidYes())
        return -1;
    DuelAct::LoseLifePoints(s, 500);
    return 1;
}

// The computer uses the card only while well ahead, and then pays nothing.
int Card489(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    const int s = link.Side();
    if (Computer(s))
        return d.Player(Other(s)).lifePoints + 1000 < d.Player(s).lifePoints ? 1 : -1;
    if (Step() == kQuestionAsk) {
        Say(29);
        AskYesNo();
        return GoTo(kQuestionAnswer);
    }
    if (!SaidYes())
        return -1;
    DuelAct::LoseLifePoints(s, 2000);
    return 1;
}

int Card1429(ChainLink& link, ChainLink*)
{
    const int s = link.Side();
    if (link.SourceKind() != 1 || Computer(s))
        return 1;
    if (Step() == kQuestionAsk) {
        SayWithName(250, link.Card());
        AskYesNo();
        return GoTo(kQuestionAnswer);
    }
    return SaidYes() ? 1 : -1;
}

// Whether to pay 500 for the extra normal summon: word 3 tells the resolution.
int Card1017(ChainLink& link, ChainLink* below)
{
    DuelState& d = Duel();
    const int s = link.Side();
    if (Step() == kQuestionAsk) {
        if (link.SourceKind() != 0)
            d.popupAnswer = 1;
        else if (Condition::Card1017(link, below, 0) == 2)
            AskPlainOrAnswer(s, 270, 0);
        else
            d.popupAnswer = 0;
        return GoTo(kQuestionAnswer);
    }
    link.word[3] = SaidYes() ? 1 : 0;
    if (link.word[3])
        DuelAct::LoseLifePoints(s, ActivationLifeCost(s, link.Card()));
    return 1;
}

// Card 1405 pays and registers its effect as a side-wide modifier, then always leaves the
// chain: it has nothing to resolve.
int Card1405(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    const int s = link.Side();
    if (link.OptionKind() != 21)
        return 1;
    switch (Step()) {
    case kQuestionAsk:
        if (d.Player(s).lifePoints <= 1000)
            return -1;
        AskOrAnswer(s, 72, link.Card(), 1);
        return GoTo(kQuestionAnswer);
    case kQuestionAnswer:
        if (SaidYes()) {
            DuelAct::LoseLifePoints(s, 1000);
            const int kind = TurnPlayer() == s ? 35 : 19;
            DuelAct::AddSideModifier(s, link.Card(), static_cast<uint16_t>(link.Uid() << 8 | kind));
        }
        return GoTo(kQuestionPay);
    default: return -1;
    }
}

// A monster the filter accepts goes to the graveyard. With none the computer gives the
// activation up rather than wait for a pick that never comes.
int Card660(ChainLink& link, ChainLink*)
{
    const int s = link.Side();
    if (Computer(s)) {
        const int place = FirstAcceptedMonster(link, s);
        if (place < 0)
            return -1;
        DuelAct::SendZoneToGraveyardByRule(place & 1, place >> 8);
        return 1;
    }
    if (Step() == kPointerShow) {
        Say(17);
        return GoTo(kPointerPick);
    }
    bool cancelled = false;
    if (PickMonsterToGraveyard(link, kSelectAnyMonster, cancelled))
        return 1;
    return cancelled ? GoTo(kPointerShow) : 0;
}

// A face-up monster the filter accepts goes to the graveyard; the computer goes on without
// one when none is accepted.
int Card1232(ChainLink& link, ChainLink*)
{
    const int s = link.Side();
    if (Computer(s)) {
        const int place = FirstAcceptedMonster(link, Other(s));
        if (place >= 0)
            DuelAct::SendZoneToGraveyardByRule(place & 1, place >> 8);
        return 1;
    }
    if (Step() == kPointerShow) {
        SayWithName(19, CardIndexFromId(57));
        return GoTo(kPointerPick);
    }
    bool cancelled = false;
    return PickMonsterToGraveyard(link, 0xE000E0, cancelled);
}

namespace {

enum Card1324Step : int {
    k1324Ask = 0,
    k1324Answer = 1,
    k1324Discard = 2,
};

} // namespace

// Whether to discard a spell for the effect: word 3 tells the resolution. A computer never
// points at the spell, so it declines (the effect then does nothing, as for a human who says
// no); giving the activation up instead would let it post the card again and again.
int Card1324(ChainLink& link, ChainLink* below)
{
    DuelState& d = Duel();
    const int s = link.Side();
    switch (Step()) {
    case k1324Ask:
        if (Computer(s)) {
            d.popupAnswer = 0;
        } else if (link.SourceKind() == 1) {
            d.popupAnswer = 1;
        } else if (Condition::Card1324(link, below, 0) == 2) {
            Say(270);
            AskYesNo();
        } else {
            d.popupAnswer = 0;
        }
        return GoTo(k1324Answer);
    case k1324Answer:
        link.word[3] = SaidYes() ? 1 : 0;
        if (!link.word[3])
            return 1;
        Say(20);
        return GoTo(k1324Discard);
    default: {
        const Pick pick = PointerPick(kSelectHand, true);
        int side = 0, index = 0;
        if (pick == Pick::Confirmed && PickedHandCard(side, index) && side == s &&
            CardTypeOf(CardIndexOf(d.Player(s).hand[index])) == 22) {
            DuelAct::DiscardHandCardAtChecked(s, index);
            return 1;
        }
        // A cancel shows the prompt again. Going back through the answer step would read the
        // answer the prompt's text cleared, and decline the cost.
        if (pick == Pick::Cancelled)
            Say(20);
        return 0;
    }
    }
}

} // namespace Prepare
