// The handlers of cards 1212-1902 that take turns with the players: discards and redraws, the
// coin of 1303, the yes/no of 1321, the human's pointer picks of 1414 and 1532, the re-equips
// of 1527 and the pieces 1528 fetches one by one.
#include "duel/effects/conditions/conditions.h"
#include "duel/effects/filters/target_filters.h"
#include "duel/effects/resolve/g3123_terms.h"
#include "duel/effects/resolve/resolve.h"
#include "duel/rules/chain/response_windows.h"
#include "duel/rules/engine/choice.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/engine/pointer.h"
#include "duel/rules/links/card_effect.h"
#include "duel/rules/log/messages.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/random.h"
#include "duel/rules/summon/pending_move.h"
#include "duel/rules/summon/summon_legality.h"

using namespace ResolveTerms;
using G3123::Place;
using G3123::TargetAt;

namespace Resolve {

namespace {

constexpr int kSpellType = 22;

// The preparation word's low byte, free for the handler once the link is built.
int Scratch() { return Duel().prepareWork & 0xFF; }
void SetScratch(int v)
{
    uint16_t& w = Duel().prepareWork;
    w = static_cast<uint16_t>((w & 0xFF00) | (v & 0xFF));
}

bool CancelPressed() { return (Duel().pointerInputFlags & kInputClickOnNothing) != 0; }

// The card chosen with a pointer pick blinks for the side (command 8).
void MarkChosen(int side, int place) { Cmd(CmdCardChosen, side, side, place); }

} // namespace

uint16_t Card1221(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    const int s = Side(link), tp = TurnPlayer();
    enum StepCode : uint16_t { kDiscard = 128, kDrawFirst = 127, kDrawSecond = 126, kDone = 125 };
    switch (Step()) {
    case kDiscard:
        for (int side : {tp, Other(tp)}) {
            const int n = d.Player(side).handCount;
            link.word[3 + side] = static_cast<uint16_t>(n);
            for (int i = n - 1; i >= 0; --i)
                DuelAct::DiscardHandCardAt(side, i, side != s ? 1 : 0);
        }
        return To(kDrawFirst);
    case kDrawFirst:
        Response::BeginBatch();
        DuelAct::DrawCards(tp, link.word[3 + tp]);
        return To(kDrawSecond);
    case kDrawSecond:
        DuelAct::DrawCards(Other(tp), link.word[3 + Other(tp)]);
        Response::EndBatch();
        return To(kDone);
    default: return 0;
    }
}

uint16_t Card1256(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    const int s = Side(link), o = Other(s);
    enum StepCode : uint16_t { kOwn = 128, kOther = 127, kDone = 126 };
    switch (Step()) {
    case kOwn:
        if (d.Player(s).handCount > 0)
            Choice::RequestKind1(s, 1, 0, 0);
        return To(kOther);
    case kOther:
        if (d.Player(o).handCount > 0)
            Choice::RequestKind1(o, 1, 0, 1);
        return To(kDone);
    default: return 0;
    }
}

uint16_t Card1257(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    const int s = Side(link);
    const uint16_t target = DecodeTargetEntry(link, 0);
    enum StepCode : uint16_t { kCheck = 128, kPlace = 127, kAttach = 126, kUpdate = 125, kMill = 120, kShuffle = 1 };
    switch (Step()) {
    case kCheck:
        if (d.CountDeckById(s, 1258) > 0 && d.HasSpellTrapRoom(s, CardIndexFromId(1258)) &&
            TargetStillInPlace(link, 0) && TargetFilter::EquipActive(link, target))
            return To(kPlace);
        return To(kMill);
    case kPlace: {
        // Room by the card's kind is not a free zone: without one the card goes as if unfit.
        const int zone = d.FirstFreeSpellZone(s);
        if (zone < 0 || !DuelAct::MoveDeckCardByIdCommand144(s, 1258, zone))
            return To(kMill);
        SetCounter(zone);
        return To(kAttach);
    }
    case kAttach: DuelAct::AttachToZone(s, ZoneKey(s, Counter()), target); return To(kUpdate);
    case kUpdate: d.UpdateSuppression(); return To(kShuffle);
    case kMill: DuelAct::SendDeckCardsByIdToGraveyard(s, 1258, 0, 0); return To(kShuffle);
    case kShuffle: ShuffleDeck(s); return 0;
    default: return 0;
    }
}

uint16_t Card1303(ChainLink& link, ChainLink*)
{
    const int s = Side(link);
    enum StepCode : uint16_t { kCall = 128, kToss = 127, kDone = 10 };
    switch (Step()) {
    case kCall: CallCoin(s); return To(kToss);
    case kToss:
        if (TossCoin(s, Zone(link))) {
            const int hand = Duel().Player(s).handCount;
            if (hand < 5)
                DuelAct::DrawCards(s, 5 - hand);
        } else {
            DuelAct::AddSideModifier(s, link.Card(), 35);
        }
        return To(kDone);
    default: return 0;
    }
}

uint16_t Card1316(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    const int s = Side(link);
    enum StepCode : uint16_t { kTarget = 128, kReturn = 127, kShuffle = 126, kDraw = 125, kDone = 124 };
    switch (Step()) {
    case kTarget: {
        Place t;
        if (!TargetAt(link, 0, t) || !GuardCard1201(link, t.side, t.zone) ||
            !DuelAct::ReturnZoneCardToDeck(link, t.side, t.zone))
            return 0;
        SetScratch(0);
        SetCounter(d.Player(s).handCount);
        return To(kReturn);
    }
    case kReturn: {
        if (d.Player(s).handCount == 0)
            return To(kShuffle);
        if (OwnerOf(d.Player(s).hand[0]) != s)
            SetScratch(1);
        // One card per call; a card that will not go ends the loop.
        return DuelAct::ReturnHandCardToDeck(s, 0, 1) ? To(kReturn) : To(kShuffle);
    }
    case kShuffle:
        ShuffleDeck(s);
        if (Scratch())
            ShuffleDeck(Other(s));
        return To(kDraw);
    case kDraw:
        if (Counter() > 0)
            DuelAct::DrawCards(s, Counter());
        return To(kDone);
    default: return 0;
    }
}

uint16_t Card1321(ChainLink& link, ChainLink* below)
{
    DuelState& d = Duel();
    const int o = Other(Side(link));
    enum StepCode : uint16_t { kAsk = 128, kAnswer = 127, kNegate = 126 };
    switch (Step()) {
    case kAsk:
        if (d.CountFaceUpOnField(1180) > 0 || !HasEnoughMatchingHandCards(o, 1, 0, 0, 1))
            return To(kNegate);
        Choice::RequestKind13(o, 1321);
        return To(kAnswer);
    case kAnswer:
        if (d.choice.answer[0] == 0)
            return To(kNegate);
        Choice::RequestKind2(o, 1, 0, 1);
        return 0;
    case kNegate:
        if (below && CardTypeOf(below->Card()) == kSpellType && DuelAct::IsFieldZone(below->Pile())) {
            below->word[2] |= kLinkDestroyed | kLinkNegated | kLinkToGraveyard;
            Cmd(CmdNegateCard, below->Side(), below->Pile(), 1);
            DuelAct::DestroyZoneCardFlags10(link, below->Side(), below->Pile());
        }
        return 0;
    default: return 0;
    }
}

uint16_t Card1337(ChainLink& link, ChainLink*)
{
    enum StepCode : uint16_t { kFlip = 128, kReveal = 127, kSettle = 126 };
    Place t;
    if (!TargetAt(link, 0, t))
        return 0;
    const uint16_t card = CardIndexOf(Duel().Slot(t.side, t.zone).card);
    switch (Step()) {
    case kFlip:
        if (FaceUp(t.side, t.zone) || !Defence(t.side, t.zone))
            return 0;
        DuelAct::FlipZoneCard(t.side, t.zone, 1);
        return To(kReveal);
    case kReveal:
        DuelAct::RevealCard(t.side, card);
        WaitFrames(t.side, 15);
        return To(kSettle);
    case kSettle:
        if (DuelState::IsEffectMonster(card))
            DuelAct::SendZoneToGraveyard(link, t.side, t.zone);
        else
            DuelAct::FlipZoneCard(t.side, t.zone, 0);
        return 0;
    default: return 0;
    }
}

namespace {

enum Card1414Step : uint16_t {
    k1414Start = 128,
    k1414Monster = 127,
    k1414Prompt = 126,
    k1414Second = 125,
    k1414Third = 123,
    k1414Offer = 122,
    k1414Read = 121,
    k1414Tell = 120,
    k1414Discard = 119,
    k1414Summon = 118,
};

// The hand card under the pointer of s's human, confirmed this frame: its index, or -1.
int ConfirmedHandCard(int s)
{
    int side = 0, index = 0;
    if (!Pointer::HoverMatches(kSelectHand) || !PrepareTerms::PickedHandCard(side, index) || side != s ||
        !Pointer::ConfirmPressed())
        return -1;
    return index;
}

// The three hand indices of words 3-5 still name cards of the hand.
bool OfferedInHand(const ChainLink& link, int s)
{
    const int n = Duel().Player(s).handCount;
    for (int i = 0; i < 3; ++i)
        if (link.word[3 + i] >= n)
            return false;
    return true;
}

} // namespace

uint16_t Card1414(ChainLink& link, ChainLink* below)
{
    DuelState& d = Duel();
    const int s = Side(link), o = Other(s);
    // The picks are a human's by pointer; a computer has none and ends here instead of waiting.
    if (Computer(s))
        return 0;
    switch (Step()) {
    case k1414Start:
        if (!Condition::Card1414(link, below, 0))
            return 0;
        Tell(s, 73);
        return To(k1414Monster);
    case k1414Monster: {
        if (CancelPressed())
            return To(k1414Start);
        const int i = ConfirmedHandCard(s);
        if (i < 0)
            return To(k1414Monster);
        const uint16_t card = d.PileCardAt(s, kPileHand, i);
        if (!IsMonsterCard(card) || !CanUseFromGraveyardRule(s, card))
            return To(k1414Monster);
        MarkChosen(s, i << 8 | kPileHand);
        link.word[3] = static_cast<uint16_t>(i);
        return To(k1414Prompt);
    }
    case k1414Prompt: {
        char text[512];
        FormatMessageNumber(text, sizeof text, Message(75), 2);
        DuelMessageBox::SetText(BuildPopupText(Message(text)));
        return To(k1414Second);
    }
    case k1414Second:
    case k1414Third: {
        const bool second = Step() == k1414Second;
        if (second && CancelPressed())
            return To(k1414Prompt);
        const int i = ConfirmedHandCard(s);
        // A non-monster, and not the one picked already.
        if (i < 0 || IsMonsterCard(d.PileCardAt(s, kPileHand, i)) || (!second && i == link.word[4]))
            return To(Step());
        MarkChosen(s, i << 8 | kPileHand);
        link.word[second ? 4 : 5] = static_cast<uint16_t>(i);
        return To(second ? k1414Third : k1414Offer);
    }
    case k1414Offer:
        if (!OfferedInHand(link, s))
            return 0;
        for (int n = 2; n >= 1; --n) {
            const int i = Random::Below(n + 1);
            std::swap(link.word[3 + i], link.word[3 + n]);
        }
        Choice::RequestKind11(o, link.Card(), &link.word[3], 3);
        return To(k1414Read);
    case k1414Read: {
        if (!OfferedInHand(link, s))
            return 0;
        // A computer answers with one of the offered words, a human with the card it chose;
        // anything else names none of the three and ends the effect.
        const uint16_t answer = d.choice.answer[0];
        int position = -1;
        for (int p = 0; p < 3 && position < 0; ++p) {
            const uint16_t word = link.word[3 + p];
            if (Computer(o) ? word == answer : d.PileCardAt(s, kPileHand, word) == answer)
                position = p;
        }
        if (position < 0)
            return 0;
        SetCounter(position);
        MarkChosen(s, (link.word[3 + position] & 0xFF) << 8 | kPileHand);
        return To(k1414Tell);
    }
    case k1414Tell:
        if (!OfferedInHand(link, s))
            return 0;
        PrepareTerms::SayWithName(264, d.PileCardAt(s, kPileHand, link.word[3 + Counter()]));
        return To(k1414Discard);
    case k1414Discard: {
        if (!OfferedInHand(link, s) || Counter() > 2)
            return 0;
        const int position = Counter();
        int chosen = link.word[3 + position];
        d.resolveScratch = d.Player(s).hand[chosen];
        const CardEntry others[2] = {d.Player(s).hand[link.word[3 + (position + 1) % 3]],
                                     d.Player(s).hand[link.word[3 + (position + 2) % 3]]};
        for (int k = 1; k <= 2; ++k)
            if (link.word[3 + (position + k) % 3] < link.word[3 + position])
                --chosen;
        for (const CardEntry e : others)
            DuelAct::DiscardHandCard(s, e, 0);
        SetCounter(chosen);
        return To(k1414Summon);
    }
    case k1414Summon: {
        int index = Counter();
        // The discards below it moved it down; a hand changed otherwise is searched.
        if (index >= d.Player(s).handCount || d.Player(s).hand[index] != d.resolveScratch)
            index = d.FindHandEntry(s, d.resolveScratch);
        if (index < 0)
            return 0;
        const CardEntry e = d.Player(s).hand[index];
        if (IsMonsterCard(CardIndexOf(e)))
            DuelEvent::BeginSpecialSummonChoosePosition(s, e, 1, 0, kPileHand, index);
        else
            DuelAct::DiscardHandCard(s, e, 0);
        return 0;
    }
    default: return 0;
    }
}

uint16_t Card1527(ChainLink& link, ChainLink* below)
{
    DuelState& d = Duel();
    enum StepCode : uint16_t { kBegin = 128, kEquip = 127, kSend = 126 };
    // At most one move per spell/trap zone of both sides: a move that does not land ends it.
    constexpr int kMaxMoves = 10;
    Place t;
    if (!TargetAt(link, 0, t)) {
        // A batch begun must still end.
        if (Step() != kBegin)
            Response::EndBatch();
        return 0;
    }
    switch (Step()) {
    case kBegin:
        link.word[4] = link.word[5] = 0;
        SetCounter(0);
        Response::BeginBatch();
        return To(kEquip);
    case kEquip: {
        uint32_t mask = link.word[4] | static_cast<uint32_t>(link.word[5]) << 16;
        const int tp = TurnPlayer();
        for (int side : {tp, Other(tp)})
            for (int zone = kPileSpell; zone <= 9; ++zone) {
                const FieldSlot& slot = d.Slot(side, zone);
                const uint16_t card = CardIndexOf(slot.card);
                if (card == 0 || !CanCardUseZone(side, zone, card) ||
                    d.FindSlotModifierRef(t.side, t.zone, side, zone) >= 0)
                    continue;
                if (!d.TestEquipTarget(side, zone, t.side, t.zone)) {
                    mask |= DuelAct::ZoneBit(side, zone);
                    continue;
                }
                if (!(slot.flags & 2) && Counter() < kMaxMoves) {
                    link.word[4] = static_cast<uint16_t>(mask);
                    link.word[5] = static_cast<uint16_t>(mask >> 16);
                    SetCounter(Counter() + 1);
                    DuelAct::MoveZoneCardTo(ZoneKey(side, zone), t.Key());
                    return To(kEquip);
                }
                if ((slot.flags & 2) && below && below->Side() == side && below->Pile() == zone)
                    below->word[3] = link.word[3];
            }
        link.word[4] = static_cast<uint16_t>(mask);
        link.word[5] = static_cast<uint16_t>(mask >> 16);
        return To(kSend);
    }
    case kSend:
        DuelAct::SendZonesToGraveyard(link, link.word[4] | static_cast<uint32_t>(link.word[5]) << 16);
        Response::EndBatch();
        return 0;
    default: return 0;
    }
}

uint16_t Card1528(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    const int s = Side(link), z = Zone(link);
    const int free = d.FirstFreeSpellZone(s);
    if (!InPlace(link))
        return 0;
    if (link.SourceKind() == 0) {
        Cmd(CmdQuelthLetter, s, 0, z);
        return 0;
    }
    const int h = SlotCounter(d.Slot(s, z).state);
    // The chain may have filled the zones since the hook queued the trigger: nowhere to go.
    if (h >= 4 || free < 0)
        return 0;
    const int piece = 1541 + h;
    if (d.CountDeckById(s, piece) > 0) {
        Cmd(CmdAddCounter, s, z, 1);
        DuelAct::MoveDeckCardByIdCommand144(s, piece, free);
        Cmd(CmdQuelthLetter, s, h + 1, free);
        ShuffleDeck(s);
        return 0;
    }
    const int at = d.FindHandCardId(s, piece);
    if (at < 0)
        return 0;
    const int uid = CardUidOf(d.Player(s).hand[at]);
    Cmd(CmdAddCounter, s, z, 1);
    DuelAct::MoveCardCommand144(s, kPileHand, uid, s, free, 1, 0);
    Cmd(CmdQuelthLetter, s, h + 1, free);
    if (d.FindSideCounter(s, uid) > 0) {
        DuelAct::AnnounceCard(s, CardIndexFromId(1091));
        DuelAct::DealEffectDamage(s, 2000);
    }
    return 0;
}

uint16_t Card1532(ChainLink& link, ChainLink*)
{
    const int s = Side(link), o = Other(s);
    enum StepCode : uint16_t { kStart = 128, kPoint = 127 };
    if (!InPlace(link) || link.word[3] == 0)
        return 0;
    switch (Step()) {
    case kStart:
        if (CardEffect::CountTargets(link) == 0)
            return 0;
        if (Computer(s)) {
            for (int side : {o, s})
                for (int zone = 0; zone <= 4; ++zone)
                    if (CardEffect::TestTarget(&link, side, zone)) {
                        Cmd(CmdCardChosen, s, side, zone << 8);
                        DuelAct::SendZoneToGraveyard(link, side, zone);
                        return 0;
                    }
            return 0;
        }
        Tell(s, 109);
        return To(kPoint);
    case kPoint: {
        if (CancelPressed())
            return To(kStart);
        Pointer::ShowZonePrompt();
        int side = 0, zone = 0;
        if (!Pointer::HoverMatches(kSelectAnyMonster) || !PrepareTerms::PickedZone(side, zone) ||
            !CardEffect::TestTarget(&link, side, zone) || !Pointer::ConfirmPressed())
            return To(kPoint);
        Cmd(CmdCardChosen, s, side, zone << 8 | kPileMonster);
        DuelAct::SendZoneToGraveyard(link, side, zone);
        return 0;
    }
    default: return 0;
    }
}

} // namespace Resolve
