// The handlers that take several rules steps: coin calls, deck searches, summons of a
// candidate and the mass destructions that wait one step for the cards to leave.
#include "duel/effects/conditions/conditions.h"
#include "duel/effects/resolve/resolve.h"
#include "duel/effects/resolve/resolve_terms.h"
#include "duel/rules/engine/choice.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/engine/pointer.h"
#include "duel/rules/engine/selection_bridge.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/rules_utils.h"
#include "duel/rules/summon/pending_move.h"

using namespace ResolveTerms;

namespace Resolve {

namespace {

constexpr int kListWindow = 6;

// Sends the zones of the mask to the graveyard and lets them leave before the handler ends.
enum MassStep : uint16_t { kMassSend = 128, kMassDone = 127 };
uint16_t MassDestroy(ChainLink& link, uint32_t mask)
{
    if (Step() != kMassSend)
        return 0;
    DuelAct::SendZonesToGraveyard(link, mask);
    return To(kMassDone);
}

int SelectFor(int side, int cardId) { return BeginSelection(side, kListWindow, cardId, 0); }

// The first candidate whose CardId is id, made current: true when there was one.
bool CursorOnId(int id)
{
    const SelectionList& list = Duel().selection;
    const int n = list.count < kSelectionCapacity ? list.count : kSelectionCapacity;
    for (int i = 0; i < n; ++i)
        if (CardIdFromIndex(CardIndexOf(list.candidates[i])) == id) {
            SetSelectionCursor(i);
            return true;
        }
    return false;
}

} // namespace

enum Card15Step : uint16_t {
    k15Call = 128,
    k15Toss = 127,
    k15Ask = 120,
    k15Answer = 119,
    k15Point = 109,
    k15Select = 100,
    k15Summon = 99,
    k15Search = 97,
    k15SearchSelect = 96,
    k15Add = 95,
    k15Done = 10,
};

namespace {
bool Card15MaySummon(int s)
{
    DuelState& d = Duel();
    return d.CountFreeMonsterZones(s) > 0 && Candidates(s, 15) > 0 && d.SpecialSummonAllowed(s) &&
           d.CountFaceUpOnField(1418) == 0 &&
           d.CountFaceUpOnSide(s, 34) + d.CountFaceUpOnSide(s, 1210) + d.CountFaceUpOnSide(s, 2034) > 0;
}

// The wrong call: the side's own monsters go, and it takes half their ATK.
void Card15Backfires(ChainLink& link, int s)
{
    DuelState& d = Duel();
    int sum = 0;
    for (int zone = 0; zone <= 4; ++zone)
        if (Occupied(s, zone))
            sum += d.ZoneAttack(s, zone);
    DuelAct::SendZonesToGraveyard(link, MonstersOf(s));
    DuelAct::DealEffectDamage(s, HalfRoundDown(sum));
}

// One frame of the human's pick of a monster of the name of card 34 to send to the graveyard.
uint16_t Card15Point(int s)
{
    const uint32_t mask = 0xF000F0;
    const int picked = Pointer::HoverMatches(mask) ? 1 : 0;
    const HoverPlace h = Pointer::HoveredPlace();
    const int side = h.side & 1, zone = h.index;
    if (picked && h.pile == kPileMonster && zone >= 0 && zone <= 4 && Occupied(side, zone) &&
        Duel().CanTargetZone(s, side, zone) && (side == s || FaceUp(side, zone)) &&
        IsSameCardName(CardIndexOf(Duel().Slot(side, zone).card), CardIndexFromId(34)) && Pointer::ConfirmPressed()) {
        DuelAct::SendZoneToGraveyardByRule(side, zone);
        return To(k15Select);
    }
    if (Duel().pointerInputFlags & kInputClickOnNothing)
        return To(k15Answer);
    return To(k15Point);
}
} // namespace

uint16_t Card15(ChainLink& link, ChainLink*)
{
    const int s = Side(link);
    switch (Step()) {
    case k15Call:
        Cmd(CmdStateBit9, s, Zone(link));
        CallCoin(s);
        return To(k15Toss);
    case k15Toss:
        if (!TossCoin(s, Zone(link))) {
            Card15Backfires(link, s);
            return To(k15Done);
        }
        DuelAct::SendZonesToGraveyard(link, MonstersOf(Other(s)));
        return To(Card15MaySummon(s) ? k15Ask : k15Done);
    case k15Ask:
        if (Computer(s)) {
            Duel().popupAnswer = 0;
        } else {
            char text[512];
            char once[512];
            FormatMessageString(once, sizeof once, Message(57), Message(CardNameFromIndex(CardIndexFromId(34))));
            FormatMessageString(text, sizeof text, Message(once), Message(CardNameFromIndex(CardIndexFromId(1202))));
            DuelMessageBox::SetText(BuildPopupText(Message(text)));
            DuelScreen::RequestPopup(kPopupYesNo, 0);
        }
        return To(k15Answer);
    case k15Answer:
        if (!Yes())
            return To(k15Done);
        TellWithName(s, 19, 34);
        return To(k15Point);
    case k15Point:
        // Only a human points; a computer (or a peer's answer) never waits here.
        return Computer(s) ? 0 : Card15Point(s);
    case k15Select: SelectFor(s, 15); return To(k15Summon);
    case k15Summon: SummonSelected(s); return To(k15Search);
    case k15Search:
        if (Candidates(s, 1202) < 1)
            return To(k15Done);
        Tell(s, 60);
        return To(k15SearchSelect);
    case k15SearchSelect: SelectFor(s, 1202); return To(k15Add);
    case k15Add:
        if (AddSelectedFromDeck(s))
            ShuffleDeck(s);
        return To(k15Done);
    default: return 0;
    }
}

enum Card39Step : uint16_t { k39Send = 128, k39Turn = 127, k39Done = 1 };

uint16_t Card39(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    switch (Step()) {
    case k39Send: {
        uint32_t mask = 0;
        for (int side = 0; side < 2; ++side)
            for (int zone = kPileSpell; zone <= 9; ++zone)
                if (FaceUp(side, zone) && CardIdFromIndex(CardIndexOf(d.Slot(side, zone).card)) == 328)
                    mask |= DuelAct::ZoneBit(side, zone);
        if (!mask)
            return To(k39Done);
        DuelAct::SendZonesToGraveyard(link, mask);
        return To(k39Turn);
    }
    case k39Turn:
        for (int side = 0; side < 2; ++side)
            for (int zone = 0; zone <= 4; ++zone)
                if (FaceUp(side, zone) && Defence(side, zone) && d.ZoneCardType(side, zone) == 1)
                    DuelAct::ChangePositionCheckedObj(link, side, zone, 0, 0);
        return To(k39Done);
    default: return 0;
    }
}

enum Card47Step : uint16_t {
    k47Count = 128,
    k47Select = 127,
    k47Add = 126,
    k47Nothing = 120,
    k47Shuffle = 100,
    k47Done = 1
};

uint16_t Card47(ChainLink& link, ChainLink*)
{
    const int s = Side(link);
    switch (Step()) {
    case k47Count:
        if (Candidates(s, Id(link)) < 1) {
            Tell(s, 21);
            return To(k47Nothing);
        }
        if (Computer(s)) {
            ComputerPick(s, link.Card());
            return To(k47Add);
        }
        Tell(s, 22);
        return To(k47Select);
    case k47Select: SelectFor(s, Id(link)); return To(k47Add);
    case k47Add: AddSelectedFromDeckRevealed(s); return To(k47Shuffle);
    case k47Nothing: Choice::RequestKind7(Other(s)); return To(k47Shuffle);
    case k47Shuffle: ShuffleDeck(s); return To(k47Done);
    default: return 0;
    }
}

enum Card81Step : uint16_t { k81Check = 128, k81Summon = 127, k81Shuffle = 126 };

uint16_t SummonFromDeck(ChainLink& link, int cardId)
{
    DuelState& d = Duel();
    const int c = Controller(link);
    switch (Step()) {
    case k81Check: return d.CountDeckById(c, cardId) > 0 && CanSpecialSummon(c) ? To(k81Summon) : 0;
    case k81Summon: {
        CardEntry entry = 0;
        if (!d.CopyDeckCardByIndex(c, CardIndexFromId(static_cast<uint32_t>(cardId)), entry))
            return 0;
        d.resolveScratch = entry;
        DuelEvent::BeginSpecialSummonChoosePosition(c, entry, 1, 1, kPileDeck, c);
        return To(k81Shuffle);
    }
    case k81Shuffle: ShuffleDeck(c); return 0;
    default: return 0;
    }
}

uint16_t Card81(ChainLink& link, ChainLink*) { return SummonFromDeck(link, Id(link) == 81 ? 741 : 391); }

enum Card170Step : uint16_t { k170Tell = 128, k170Select = 127, k170Log = 126 };

uint16_t Card170(ChainLink& link, ChainLink*)
{
    const int s = Side(link);
    switch (Step()) {
    case k170Tell:
        if (Duel().Player(s).deckCount == 0 || Computer(s))
            return 0;
        PrepareTerms::Say(245);
        DuelScreen::RequestPopup(0, 0);
        return To(k170Select);
    case k170Select: BeginSelection(s, 11, 170, 0); return To(k170Log);
    case k170Log: DuelAct::LogSelectedCards108(s); return 0;
    default: return 0;
    }
}

enum Card198Step : uint16_t { k198Wait = 128, k198Return = 127, k198Shuffle = 126 };

uint16_t Card198(ChainLink& link, ChainLink*)
{
    switch (Step()) {
    case k198Wait: return To(k198Return);
    case k198Return: Cmd(CmdGraveyardToDeck, Side(link), 1); return To(k198Shuffle);
    case k198Shuffle: ShuffleDeck(Side(link)); return 0;
    default: return 0;
    }
}

enum Card317Step : uint16_t { k317Count = 128, k317Select = 127, k317Summon = 126, k317Shuffle = 125, k317Done = 1 };

uint16_t Card317(ChainLink& link, ChainLink* below)
{
    const int s = Side(link);
    switch (Step()) {
    case k317Count:
        if (Condition::Card317(link, below, 0) == 0)
            return 0;
        if (Candidates(s, 317) < 1) {
            Tell(s, 21);
            return Computer(s) ? 0 : To(k317Done);
        }
        if (!Computer(s)) {
            Tell(s, 25);
            return To(k317Select);
        }
        if (!CursorOnId(62) && !CursorOnId(1249) && !CursorOnId(61))
            ComputerPick(s, link.Card());
        return To(k317Summon);
    case k317Select: SelectFor(s, 317); return To(k317Summon);
    case k317Summon: SummonSelected(s); return To(k317Shuffle);
    case k317Shuffle:
        if (SelectionCurrentZone() == kFromDeck)
            ShuffleDeck(s);
        return 0;
    default: return 0;
    }
}

uint16_t Card335(ChainLink& link, ChainLink*) { return MassDestroy(link, MonstersOf(0) | MonstersOf(1)); }

uint16_t Card336(ChainLink& link, ChainLink*) { return MassDestroy(link, MonstersOf(Other(Side(link)))); }

enum Card347Step : uint16_t { k347Flip = 128, k347Done = 127 };

uint16_t Card347(ChainLink& link, ChainLink*)
{
    if (Step() != k347Flip)
        return 0;
    FlipFaceDownMonsters(link, Other(Side(link)));
    return To(k347Done);
}

enum Card419Step : uint16_t { k419Check = 128, k419Select = 127, k419Summon = 126 };

uint16_t Card419(ChainLink& link, ChainLink*)
{
    const int s = Side(link);
    switch (Step()) {
    case k419Check:
        if (Duel().Player(s).extraCount == 0 || !CanSpecialSummon(s))
            return 0;
        if (Computer(s)) {
            ComputerPick(s, link.Card());
            return To(k419Summon);
        }
        Tell(s, 26);
        return To(k419Select);
    case k419Select: SelectFor(s, 419); return To(k419Summon);
    case k419Summon: DuelEvent::BeginSpecialSummon(s, Selected(), 1, 0, 0, kPileExtra, s); return 0;
    default: return 0;
    }
}

enum Card424Step : uint16_t {
    k424Start = 128,
    k424Add = 127,
    k424Ask = 126,
    k424Answer = 125,
    k424None = 111,
    k424Shuffle = 100,
    k424Done = 10,
};

uint16_t Card424(ChainLink& link, ChainLink*)
{
    const int s = Side(link);
    switch (Step()) {
    case k424Start: SetCounter(2); return To(k424Add);
    case k424Add:
        if (!DuelAct::AddDeckCardToHand(s, 424))
            return To(k424None);
        Cmd(CmdRevealAddedCard, s, 424, Duel().Player(s).handCount);
        SetCounter(Counter() - 1);
        return To(Counter() == 0 ? k424Shuffle : k424Ask);
    case k424Ask:
        if (Candidates(s, 424) < 1)
            return To(k424Shuffle);
        AskOrAnswer(s, 28, 424, 1);
        return To(k424Answer);
    case k424Answer: return To(Yes() ? k424Add : k424Shuffle);
    case k424None: Choice::RequestKind7(Other(s)); return To(k424Shuffle);
    case k424Shuffle: ShuffleDeck(s); return To(k424Done);
    default: return 0;
    }
}

enum Card428Step : uint16_t { k428Call = 128, k428Toss = 127, k428Mark = 10 };

uint16_t Card428(ChainLink& link, ChainLink*)
{
    const int s = Side(link);
    switch (Step()) {
    case k428Call: CallCoin(s); return To(k428Toss);
    case k428Toss: {
        const bool right = TossCoin(s, Zone(link));
        DuelAct::AddZoneModifier(s, link.Card(), static_cast<uint16_t>(Zone(link) << 8 | s), right ? 268 : 12);
        return To(k428Mark);
    }
    case k428Mark: Cmd(CmdStateBit9, s, Zone(link)); return 0;
    default: return 0;
    }
}

enum Card505Step : uint16_t { k505Check = 128, k505Select = 127, k505Send = 126 };

uint16_t Card505(ChainLink& link, ChainLink*)
{
    const int s = Side(link);
    switch (Step()) {
    case k505Check:
        if (Duel().Player(s).extraCount == 0)
            return 0;
        if (Computer(s)) {
            ComputerPick(s, link.Card());
            return To(k505Send);
        }
        Tell(s, 27);
        return To(k505Select);
    case k505Select: SelectFor(s, 505); return To(k505Send);
    case k505Send: DuelAct::SendDeckCardsByIdToGraveyard(s, CardIdFromIndex(CardIndexOf(Selected())), 0, 0); return 0;
    default: return 0;
    }
}

} // namespace Resolve
