#include "duel/rules/engine/choice.h"

#include <algorithm>

#include "core/byte_order.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/engine/duel_help.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/engine/pointer.h"
#include "duel/rules/engine/selection_bridge.h"
#include "duel/rules/links/ai_link.h"
#include "duel/rules/links/duel_links.h"
#include "duel/rules/links/engine_hooks.h"
#include "duel/rules/log/duel_commands.h"
#include "duel/rules/log/duel_log.h"
#include "duel/rules/log/messages.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/random.h"

namespace {

using namespace Choice;

// SelectionMask of the pointer picks: the other side's hand, the local hand, any monster.
constexpr uint32_t kMaskOtherHand = 0x10000;
constexpr uint32_t kMaskOwnHand = 1;

constexpr int kSpellType = 22;

ChoiceRequest& Req() { return Duel().choice; }

int Chooser() { return ChooserOf(Req().control); }
int Kind() { return KindOf(Req().control); }
int Step() { return StepOf(Req().control); }
void SetStep(int step)
{
    Req().control = static_cast<uint16_t>((Req().control & ~kStepMask) | (step & 0x7F) << kStepShift);
}
// Goes on at the step in the next frame.
int GoTo(int step)
{
    SetStep(step);
    return 0;
}
bool Pending() { return (Req().control & kPending) != 0; }
bool OnPeer() { return (Req().control & kOnPeer) != 0; }
void SetChooserAndKind(int side, int kind)
{
    ChoiceRequest& c = Req();
    c.control =
        static_cast<uint16_t>((c.control & ~(kChooser | kKindMask)) | (side & 1) << 2 | (kind & 0x3F) << kKindShift);
}
void SetRemaining(int n) { Req().remaining = static_cast<uint8_t>(std::clamp(n, 0, 255)); }
void Answer(int value) { Req().answer[0] = static_cast<uint16_t>(value); }

int Bit(uint16_t flags, uint16_t bit) { return (flags & bit) ? 1 : 0; }
int HandCount(int side) { return Duel().Player(side).handCount; }
uint16_t HandCard(int side, int i) { return CardIndexOf(Duel().Player(side).hand[i]); }

void Say(int message) { DuelMessageBox::SetText(BuildPopupText(Message(message))); }
void Ask(int message, int popup, int value)
{
    Say(message);
    DuelScreen::RequestPopup(popup, value);
}

void LogCardChosen(int side, int handIndex)
{
    DuelLog::Push(CmdCardChosen, static_cast<uint16_t>(side & 1), static_cast<uint16_t>(handIndex << 8 | kPileHand), 0);
}

// The human's pick of a place with the pointer: confirmed over a place the mask accepts, or a
// cancel input (which takes the handler one step back), or still waiting.
enum class Pick { Waiting, Confirmed, Cancelled };
Pick PointerPick(uint32_t mask)
{
    Pointer::ShowZonePrompt();
    if (Pointer::HoverMatches(mask) && Pointer::ConfirmPressed())
        return Pick::Confirmed;
    if (DuelEngine::PointerInputFlags() & kInputClickOnNothing)
        return Pick::Cancelled;
    return Pick::Waiting;
}
const HoverPlace& Hovered() { return Duel().hover; }

// --- kinds 1 and 2: chosen discards

enum DiscardStep : int {
    kDiscardCount = 0,
    kDiscardPick = 1, // the human's picks run in the discard dialog; the computer's here
    kDiscardDone = 2,
};

int DiscardChosen(int side, uint16_t value, uint16_t flags, bool checked)
{
    switch (Step()) {
    case kDiscardCount: SetRemaining(value); return GoTo(kDiscardPick);
    case kDiscardPick:
        if (!IsComputerSide(side)) {
            Pointer::MoveTo(side, kPileHand, 0);
            Ask(235, kPopupDiscard, 0);
            return GoTo(kDiscardDone);
        }
        if (Req().remaining == 0)
            return GoTo(kDiscardDone);
        if (checked) {
            DuelAct::DiscardHandCardAtChecked(side, AiLink::PickHandCard(side, Bit(flags, kDiscardMonstersOnly),
                                                                         Bit(flags, kDiscardNoSpell),
                                                                         Bit(flags, kDiscardSpellsOnly)));
        } else {
            DuelAct::DiscardHandCardAt(side, AiLink::PickHandCard(side, Bit(flags, kDiscardMonstersOnly), 0, 0),
                                       Bit(flags, kDiscardExtraFlag));
        }
        --Req().remaining;
        return 0;
    default: return 1;
    }
}

int Kind1(int side, uint16_t value, uint16_t flags)
{
    if (HandCount(side) == 0)
        return 1;
    return DiscardChosen(side, value, flags, false);
}

int Kind2(int side, uint16_t value, uint16_t flags) { return DiscardChosen(side, value, flags, true); }

// --- kinds 3 and 4: random discards and banishments

enum RandomStep : int {
    kRandomCount = 0,
    kRandomPick = 1, // once for each card, until the count is used up
};

int RandomFromHand(int side, uint16_t value, uint16_t flags, bool banish)
{
    const int hand = HandCount(side);
    const bool indexOnly = banish && flags == 0;
    if (hand == 0) {
        if (indexOnly)
            Answer(kNoAnswer);
        return 1;
    }
    if (Step() == kRandomCount) {
        SetRemaining(indexOnly ? 1 : flags);
        return GoTo(kRandomPick);
    }
    if (Req().remaining == 0)
        return 1;
    // The hand is never empty here, so the index names one of its cards.
    const int index = Random::Below(hand);
    DuelLog::Push(CmdHandRandomPick, 0, 0, 0);
    LogCardChosen(side, index);
    if (!banish)
        DuelAct::DiscardHandCardAt(side, index, value);
    else if (indexOnly)
        Answer(index);
    else
        DuelAct::BanishHandCard(side, Duel().Player(side).hand[index], value);
    --Req().remaining;
    return 0;
}

int Kind3(int side, uint16_t value, uint16_t flags) { return RandomFromHand(side, value, flags, false); }
int Kind4(int side, uint16_t value, uint16_t flags) { return RandomFromHand(side, value, flags, true); }

// --- kind 5: a card of the opponent's hand

enum OpponentHandStep : int {
    kOpponentHandPrompt = 0,
    kOpponentHandPick = 1,
    kOpponentHandLog = 2,
    kOpponentHandHide = 3,
};

// The computer's pick, or the human's with the pointer over the revealed hand.
int PickOpponentHandCard(int side)
{
    if (IsComputerSide(side)) {
        const int pick = AiLink::PickOpponentHandCard(side);
        Answer(pick >= 0 && pick < HandCount(side ^ 1) ? pick : kNoAnswer);
        return GoTo(kOpponentHandLog);
    }
    switch (PointerPick(kMaskOtherHand)) {
    case Pick::Confirmed: Answer(Hovered().index); return GoTo(kOpponentHandLog);
    case Pick::Cancelled: return GoTo(kOpponentHandPrompt);
    default: return 0;
    }
}

int Kind5(int side, uint16_t, uint16_t)
{
    const int other = side ^ 1;
    const int step = Step();
    if (step <= kOpponentHandPick && HandCount(other) == 0) {
        // Nothing to pick: the hand is not shown and no card is named.
        Answer(kNoAnswer);
        return 1;
    }
    switch (step) {
    case kOpponentHandPrompt:
        if (!IsComputerSide(side))
            Say(244);
        return GoTo(kOpponentHandPick);
    case kOpponentHandPick:
        DuelAct::SetSideFlag(other, 3, 1);
        DuelAct::SetSideFlag(other, 4, 1);
        return PickOpponentHandCard(side);
    case kOpponentHandLog:
        if (Req().answer[0] != kNoAnswer)
            LogCardChosen(other, Req().answer[0]);
        return GoTo(kOpponentHandHide);
    default: DuelAct::SetSideFlag(other, 3, Duel().HandMustBeRevealed(other)); return 1;
    }
}

// --- kind 6: an own hand card valid for the requesting card

enum OwnHandStep : int {
    kOwnHandPrompt = 0,
    kOwnHandPick = 1,
};

bool ValidForCard(int cardId, uint16_t card)
{
    switch (cardId) {
    case 1077: return true;
    case 1094: return !IsMonsterCard(card) && !Duel().IsCardRestricted(card);
    case 1149: return IsMonsterCard(card) && CardLevel(card) <= 4 && !DuelState::CannotNormalSummon(card);
    default: return false;
    }
}

bool ValidHandIndex(int side, int cardId, int i)
{
    return i >= 0 && i < HandCount(side) && HandCard(side, i) != 0 && ValidForCard(cardId, HandCard(side, i));
}

int Kind6(int side, uint16_t value, uint16_t)
{
    const int cardId = CardIdFromIndex(value);
    bool any = false;
    for (int i = 0; i < HandCount(side) && !any; ++i)
        any = ValidHandIndex(side, cardId, i);
    if (!any) {
        // No hand card the request accepts: end instead of waiting for one forever.
        Answer(kNoAnswer);
        return 1;
    }
    if (Step() == kOwnHandPrompt) {
        if (!IsComputerSide(side) && (cardId == 1077 || cardId == 1094))
            Say(cardId == 1077 ? 31 : 46);
        Answer(0);
        return GoTo(kOwnHandPick);
    }
    int index;
    if (IsComputerSide(side)) {
        index = Random::Below(HandCount(side));
    } else {
        switch (PointerPick(kMaskOwnHand)) {
        case Pick::Confirmed: index = Hovered().index; break;
        case Pick::Cancelled: return GoTo(kOwnHandPrompt);
        default: return 0;
        }
    }
    if (!ValidHandIndex(side, cardId, index))
        return 0;
    LogCardChosen(side, index);
    Answer(index);
    return 1;
}

// --- kind 7: a view of the other side's deck

enum ViewDeckStep : int {
    kViewDeckPrompt = 0,
    kViewDeckShow = 1,
};

int Kind7(int side, uint16_t, uint16_t)
{
    if (IsComputerSide(side) || Duel().Player(side ^ 1).deckCount == 0)
        return 1;
    if (Step() == kViewDeckPrompt) {
        Say(249);
        return GoTo(kViewDeckShow);
    }
    BeginSelection(side ^ 1, 2, -1, kPileDeck);
    return 1;
}

// --- kind 8: a monster, sent to the graveyard when flags is set

enum MonsterStep : int {
    kMonsterCount = 0,
    kMonsterPrompt = 1,
    kMonsterPick = 2,
    kMonsterTaken = 3,
};

// The computer's pick, or the human's with the pointer over another monster it may target.
int PickMonster(int side, uint16_t excluded)
{
    if (IsComputerSide(side)) {
        const int place = AiLink::WeakestMonsterSlot(side, excluded, 0);
        if (place < 0) {
            Answer(kNoAnswer);
            return 1;
        }
        Answer(place);
        return GoTo(kMonsterTaken);
    }
    switch (PointerPick(kSelectAnyMonster)) {
    case Pick::Confirmed: {
        const HoverPlace& h = Hovered();
        const int zone = h.pile + h.index;
        if (ZoneKey(h.side, zone) == excluded || !Duel().CanTargetZone(side, h.side, zone))
            return 0;
        Answer(ZoneKey(h.side, zone));
        return GoTo(kMonsterTaken);
    }
    case Pick::Cancelled: return GoTo(kMonsterPrompt);
    default: return 0;
    }
}

// The answer is the picked monster's zone key.
void SendPickedMonster()
{
    const uint16_t key = Req().answer[0];
    DuelAct::SendZoneToGraveyardByRule(key & 1, key >> 8);
}

int Kind8(int side, uint16_t value, uint16_t flags)
{
    const int step = Step();
    // Checked again before every pick: a monster sent away by an earlier pick may have been the
    // last one that could be chosen.
    if (step <= kMonsterPick && Duel().CountTargetableMonsters(side, value) == 0)
        return 1;
    switch (step) {
    case kMonsterCount: SetRemaining(flags); return GoTo(kMonsterPrompt);
    case kMonsterPrompt:
        if (!IsComputerSide(side))
            Say(236);
        return GoTo(kMonsterPick);
    case kMonsterPick: return PickMonster(side, value);
    default:
        if (flags != 0)
            SendPickedMonster();
        if (Req().remaining <= 1)
            return 1;
        --Req().remaining;
        return GoTo(kMonsterPick);
    }
}

// --- kinds 9 and 10: a value from the icon dialog, attributes

enum PopupStep : int {
    kPopupAsk = 0,
    kPopupRead = 1,
};

// The computer's icon for card 1145 or 1146, left where the popup's answer would be.
void ComputerIcon(int side, uint16_t value)
{
    DuelState& d = Duel();
    const int cardId = CardIdFromIndex(value);
    if (cardId == 1145) {
        d.popupAnswer = AiLink::HoldsCardId(side, 1253)   ? uint16_t{14}
                        : AiLink::HoldsCardId(side, 1352) ? uint16_t{9}
                                                          : kNoAnswer;
    } else if (cardId == 1146) {
        const int zone = AiLink::BestSlotByStat(side, side ^ 1, -1, 1, 0);
        d.popupAnswer = static_cast<uint16_t>(zone >= 0 ? d.ZoneCardType(side ^ 1, zone) - 1 : -1);
    }
}

int Kind9(int side, uint16_t value, uint16_t)
{
    if (Step() == kPopupAsk) {
        if (!IsComputerSide(side)) {
            Ask(241, kPopupIcon, 0);
            return GoTo(kPopupRead);
        }
        ComputerIcon(side, value);
        return GoTo(kPopupRead);
    }
    Answer(Duel().popupAnswer);
    return 1;
}

// Kind 10's value word: how many attributes to choose (low byte) and the allowed ones (high).
uint16_t AttributeRequest(int count, int allowed)
{
    return static_cast<uint16_t>((allowed & 0xFF) << 8 | (count & 0xFF));
}
int AttributeCount(uint16_t value) { return value & 0xFF; }
int AllowedAttributes(uint16_t value) { return value >> 8; }

int ComputerAttributes(int side, int count, int allowed)
{
    DuelState& d = Duel();
    int chosen = 0;
    int excluded = -1;
    for (int round = 0; round < 2 && count > 0; ++round) {
        const int zone = AiLink::BestSlotByStat(side, side ^ 1, excluded, 1, 0);
        if (zone < 0)
            break;
        excluded = zone;
        const int attribute = d.MonsterAttribute(side ^ 1, zone);
        if (attribute < 1 || attribute > 6)
            continue;
        const int bit = 1 << (attribute - 1);
        if (allowed & bit) {
            chosen |= bit;
            allowed &= ~bit;
            --count;
        }
    }
    // Random attributes for the picks left, while any attribute is still allowed.
    for (; count > 0 && (allowed & 0x3F) != 0; --count) {
        int a = Random::Below(6);
        while (!(allowed >> a & 1))
            a = (a + 1) % 6;
        chosen |= 1 << a;
        allowed &= ~(1 << a);
    }
    return chosen;
}

int Kind10(int side, uint16_t value, uint16_t)
{
    if (IsComputerSide(side)) {
        Answer(ComputerAttributes(side, AttributeCount(value), AllowedAttributes(value)));
        return 1;
    }
    if (Step() == kPopupAsk) {
        Ask(242, kPopupIconRange, value);
        return GoTo(kPopupRead);
    }
    Answer(Duel().popupAnswer);
    return 1;
}

// --- kinds 11 and 12: a card from the selection window

enum SelectionStep : int {
    kSelectionPrompt = 0,
    kSelectionOpen = 1,
    kSelectionRead = 2,
};

// kind 11: one of the card words of the request
int Kind11(int side, uint16_t value, uint16_t)
{
    const bool card1081 = CardIdFromIndex(value) == 1081;
    if (IsComputerSide(side)) {
        Answer(Req().words[1 + Random::Below(card1081 ? 5 : 3)]);
        return 1;
    }
    switch (Step()) {
    case kSelectionPrompt: Say(246); return GoTo(kSelectionOpen);
    case kSelectionOpen:
        BeginSelection(side, card1081 ? 6 : 41, CardIdFromIndex(value), card1081 ? 1 : 0);
        return GoTo(kSelectionRead);
    default: Answer(*SelectionCurrentEntry() & 0xFFF); return 1;
    }
}

void AnswerEntry(CardEntry e)
{
    Req().answer[0] = static_cast<uint16_t>(e);
    Req().answer[1] = static_cast<uint16_t>(e >> 16);
}

// kind 12: a candidate card of the requesting card
int Kind12(int side, uint16_t value, uint16_t flags)
{
    if (IsComputerSide(side)) {
        const int pick = AiLink::PickCandidate(side, value, flags);
        AnswerEntry(pick >= 0 && pick < SelectionCount() ? Duel().selection.candidates[pick] : 0);
        return 1;
    }
    const int cardId = CardIdFromIndex(value);
    switch (Step()) {
    case kSelectionPrompt:
        if (cardId != 1116 && cardId != 1520 && cardId != 1159)
            return 1;
        Say(cardId == 1159 ? 239 : 240);
        return GoTo(kSelectionOpen);
    case kSelectionOpen: BeginSelection(side, 6, cardId, flags); return GoTo(kSelectionRead);
    default: AnswerEntry(*SelectionCurrentEntry()); return 1;
    }
}

// --- kind 13: yes or no

enum YesNoStep : int {
    kYesNoWait = 0, // a frame for what asked to settle first
    kYesNoAsk = 1,
    kYesNoRead = 2,
};

// The question about the card: its text names the card (or flags' card for card 1162), and
// cards 1149 and 1162 show it without the yes/no popup.
void AskYesNo(uint16_t value, uint16_t flags)
{
    const int message = value == 57     ? 227
                        : value == 1149 ? 237
                        : value == 1162 ? 262
                        : value == 1321 ? 11
                        : value == 1520 ? 14
                                        : 250;
    if (message == 227 || message == 14 || message == 250 || message == 262) {
        const uint16_t named = message == 262 ? flags : CardIndexFromId(value);
        char text[512];
        FormatMessageString(text, sizeof text, Message(message), Message(CardNameFromIndex(named)));
        DuelMessageBox::SetText(BuildPopupText(Message(text)));
    } else {
        Say(message);
    }
    if (value != 1149 && value != 1162)
        DuelScreen::RequestPopup(kPopupYesNo, 0);
}

int Kind13(int side, uint16_t value, uint16_t flags)
{
    if (IsComputerSide(side)) {
        Answer(value == 57 || value == 1321 || value == 1520 ? 1 : 0);
        return 1;
    }
    switch (Step()) {
    case kYesNoWait: return GoTo(kYesNoAsk);
    case kYesNoAsk: AskYesNo(value, flags); return GoTo(kYesNoRead);
    default: Answer(Duel().popupAnswer); return 1;
    }
}

// --- kind 14: a battle started by an effect

int Kind14(int side, uint16_t value, uint16_t) { return BattleChoiceStep(side, value); }

using Handler = int (*)(int side, uint16_t value, uint16_t flags);
constexpr Handler kHandlers[] = {Kind1, Kind2, Kind3,  Kind4,  Kind5,  Kind6,  Kind7,
                                 Kind8, Kind9, Kind10, Kind11, Kind12, Kind13, Kind14};

} // namespace

namespace Pointer {
void ShowZonePrompt()
{
    const int kind = Duel().hover.pile;
    if (kind >= kPileMonster && kind <= kPileHand)
        DuelHelp::SetTopic(DuelHelp::kTopicPickPlace);
}
} // namespace Pointer

namespace Choice {

void Request(int side, int kind, uint16_t value, uint16_t flags)
{
    ChoiceRequest& c = Req();
    c.words[1] = flags;
    SetChooserAndKind(side, kind);
    c.words[0] = value;
    SendRequest();
}

void RequestWords(int side, int kind, const uint16_t* words, int n)
{
    SetChooserAndKind(side, kind);
    if (words)
        std::copy_n(words, std::clamp(n, 0, 8), Req().words);
    SendRequest();
}

void SendRequest()
{
    DuelState& d = Duel();
    ChoiceRequest& c = d.choice;
    // A fresh request: pending, at its first step, answered here until handed to the peer.
    c.control = static_cast<uint16_t>((c.control & ~(kOnPeer | kPending | kStepMask)) | kPending);
    if (!IsLanDuel(d) || Chooser() == LocalSide() || Kind() == kChoiceRandomDiscard)
        return;
    uint8_t bytes[kNetRequestBytes];
    ByteOrder::StoreLe16(bytes, static_cast<uint16_t>(Kind()));
    for (int i = 0; i < 8; ++i)
        ByteOrder::StoreLe16(bytes + 2 + 2 * i, c.words[i]);
    NetDuel::Send(kNetChoiceRequest, bytes, kNetRequestBytes);
    c.control |= kOnPeer;
    d.net.flags &= ~kNetAnswerArrived;
}

int Run()
{
    DuelState& d = Duel();
    ChoiceRequest& c = d.choice;
    if (!Pending())
        return 0;
    const int side = Chooser();
    const bool onPeer = OnPeer();
    int done;
    if (onPeer && side != LocalSide()) {
        done = (d.net.flags & kNetAnswerArrived) != 0;
    } else {
        const int kind = Kind();
        if (kind < 1 || kind > 14)
            return 0;
        done = kHandlers[kind - 1](side, c.words[0], c.words[1]);
    }
    if (!done)
        return 1;
    if (onPeer && side == LocalSide()) {
        uint8_t bytes[kNetAnswerBytes];
        for (int i = 0; i < 8; ++i)
            ByteOrder::StoreLe16(bytes + 2 * i, c.answer[i]);
        NetDuel::Send(kNetChoiceAnswer, bytes, kNetAnswerBytes);
    }
    c.control &= static_cast<uint16_t>(~kPending);
    return 1;
}

void RequestKind1(int side, int count, int monstersOnly, int extraFlag)
{
    if (count <= 0)
        return;
    Request(side, kChoiceDiscard, static_cast<uint16_t>(count),
            static_cast<uint16_t>((monstersOnly ? kDiscardMonstersOnly : 0) | (extraFlag ? kDiscardExtraFlag : 0)));
}

void RequestKind2(int side, int count, int monstersOnly, int spellsOnly)
{
    const bool noSpell = Duel().CountFaceUpOnField(1180) > 0;
    Request(side, kChoiceDiscardCost, static_cast<uint16_t>(count),
            static_cast<uint16_t>((monstersOnly ? kDiscardMonstersOnly : 0) | (noSpell ? kDiscardNoSpell : 0) |
                                  (spellsOnly ? kDiscardSpellsOnly : 0) | kDiscardChecked));
}

void RequestKind3(int side, int discardFlag, int n)
{
    ChoiceRequest& c = Req();
    if (Pending() && Kind() == kChoiceRandomDiscard && Chooser() == (side & 1)) {
        c.words[1] = static_cast<uint16_t>(c.words[1] + n);
        return;
    }
    Request(side, kChoiceRandomDiscard, static_cast<uint16_t>(discardFlag), static_cast<uint16_t>(n));
}

void RequestKind4(int side, int n) { Request(side, kChoiceRandomBanish, 0, static_cast<uint16_t>(n)); }
void RequestKind5(int side) { Request(side, kChoiceOpponentHand, 0, 0); }
void RequestKind6(int side, uint16_t cardIndex) { Request(side, kChoiceOwnHand, cardIndex, 0); }
void RequestKind7(int side) { Request(side, kChoiceViewDeck, 0, 0); }
void RequestKind8(int side, uint16_t excludedPlace, int n)
{
    Request(side, kChoiceMonster, excludedPlace, static_cast<uint16_t>(n));
}
void RequestKind9(int side, uint16_t cardIndex) { Request(side, kChoiceIcon, cardIndex, 0); }
void RequestKind10(int side, int count, int mask)
{
    Request(side, kChoiceAttributes, AttributeRequest(count, mask), 0);
}

// The words after the given ones are cleared, so a pick among the first words never takes a
// card word of an earlier request.
void RequestKind11(int side, uint16_t value, const uint16_t* words, int n)
{
    uint16_t all[8] = {value};
    if (words)
        std::copy_n(words, std::clamp(n, 0, 7), all + 1);
    RequestWords(side, kChoiceCardWord, all, 8);
}

void RequestKind12(int side, uint16_t cardIndex, uint16_t tag) { Request(side, kChoiceCandidate, cardIndex, tag); }
void RequestKind13(int side, uint16_t cardId) { Request(side, kChoiceYesNo, cardId, 0); }
void RequestKind13WithFlags(int side, uint16_t cardId, uint16_t cardIndex)
{
    Request(side, kChoiceYesNo, cardId, cardIndex);
}
void RequestBattleChoice(uint16_t value) { Request(Duel().turnState & 1, kChoiceBattle, value, 0); }

int DiscardFits(int side, int handIndex, uint16_t flags)
{
    if (handIndex < 0 || handIndex >= HandCount(side))
        return 0;
    const CardEntry e = Duel().Player(side).hand[handIndex];
    const uint16_t card = CardIndexOf(e);
    if (card == 0)
        return 0;
    if ((flags & kDiscardMonstersOnly) && !IsMonsterCard(card))
        return 0;
    if ((flags & kDiscardSpellsOnly) && CardTypeOf(card) != kSpellType)
        return 0;
    if ((flags & kDiscardNoSpell) && CardTypeOf(card) == kSpellType)
        return 0;
    return Duel().FindLinkedModifier(side, e) == 0 ? 1 : 0;
}

int FirstDiscardable(int side, uint16_t flags)
{
    for (int i = 0; i < HandCount(side); ++i)
        if (DiscardFits(side, i, flags))
            return i;
    return -1;
}

int CountDiscardable(int side, uint16_t flags)
{
    int n = 0;
    for (int i = 0; i < HandCount(side); ++i)
        n += DiscardFits(side, i, flags);
    return n;
}

int PickDiscard(uint16_t flags)
{
    const int side = Chooser();
    if (FirstDiscardable(side, flags) < 0)
        return 1;
    if (!Pointer::HoverMatches(kMaskOwnHand) || !Pointer::ConfirmPressed())
        return 0;
    const int index = Hovered().index;
    if (!DiscardFits(side, index, flags))
        return 0;
    if (flags & kDiscardChecked)
        DuelAct::DiscardHandCardAtChecked(side, index);
    else
        DuelAct::DiscardHandCardAt(side, index, Bit(flags, kDiscardExtraFlag));
    return 1;
}

int DiscardStep()
{
    DuelState& d = Duel();
    if (DuelProgress::Busy(d) || d.commandQueue.count > 0)
        return 0;
    if (HandCount(Chooser()) == 0 || Req().remaining == 0)
        return 1;
    if (PickDiscard(Req().words[1]) == 1)
        --Req().remaining;
    return 0;
}

int RemainingCount() { return Req().remaining; }

void TakeDiscardPopupValue(ChoiceRequest& c, uint16_t value)
{
    c.words[1] = static_cast<uint16_t>(c.words[1] | (value & kPopupValueFlag));
    c.remaining = static_cast<uint8_t>(value & 0xFF);
}

int ReceiveRequest(const uint8_t* payload, int length)
{
    if (!payload || length != kNetRequestBytes)
        return 2;
    // One choice at a time: a request may not replace one this side is still answering, and
    // only the kinds with a handler can ever finish.
    const uint16_t kind = ByteOrder::LoadLe16(payload);
    if (kind < 1 || kind > 14 || Pending())
        return 2;
    uint16_t words[8];
    for (int i = 0; i < 8; ++i)
        words[i] = ByteOrder::LoadLe16(payload + 2 + 2 * i);
    RequestWords(LocalSide(), kind, words, 8);
    Req().control |= kOnPeer;
    return 0;
}

int ReceiveAnswer(const uint8_t* payload, int length)
{
    if (!payload || length != kNetAnswerBytes)
        return 2;
    // Only the answer to a choice this side handed to the peer.
    if (!Pending() || !OnPeer() || Chooser() == LocalSide())
        return 2;
    for (int i = 0; i < 8; ++i)
        Req().answer[i] = ByteOrder::LoadLe16(payload + 2 * i);
    Duel().net.flags |= kNetAnswerArrived;
    return 0;
}

} // namespace Choice
