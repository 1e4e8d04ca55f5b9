// Handlers of cards 468 to 1001 that take several rules steps: hand and deck sweeps, scans
// over the zones one per step, summons one per step, and the human's pointer picks.
#include "duel/effects/conditions/conditions.h"
#include "duel/effects/resolve/g3114_terms.h"
#include "duel/effects/resolve/resolve.h"
#include "duel/effects/resolve/resolve_terms.h"
#include "duel/rules/chain/response_windows.h"
#include "duel/rules/engine/choice.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/engine/pointer.h"
#include "duel/rules/engine/selection_bridge.h"
#include "duel/rules/links/card_effect.h"
#include "duel/rules/links/engine_hooks.h"
#include "duel/rules/log/messages.h"
#include "duel/rules/summon/pending_move.h"

using namespace ResolveTerms;
using namespace G3114;

namespace Resolve {

namespace {

using Pick = PrepareTerms::Pick;

// The preparation value byte, free while a link resolves: a handler's second counter.
int ValueByte() { return Duel().prepareWork & 0xFF; }
void SetValueByte(int v)
{
    uint16_t& w = Duel().prepareWork;
    w = static_cast<uint16_t>((w & 0xFF00) | (v & 0xFF));
}

// Blinks the picked place for the side's screen (command 8).
void MarkPicked(int s, const HoverPlace& h) { Cmd(CmdCardChosen, s, h.side & 1, h.index << 8 | (h.pile & 0xFF)); }

// The hovered monster zone of the pointer, when it is one.
bool HoveredZone(Place& out)
{
    int side = 0, zone = 0;
    if (!PrepareTerms::PickedZone(side, zone))
        return false;
    out = {side, zone, ZoneKey(side, zone)};
    return true;
}

// The hand card of a side at an index, or 0 past the hand.
CardEntry HandEntry(int side, int i)
{
    DuelState& d = Duel();
    return i >= 0 && i < d.Player(side).handCount ? d.PileSlotAddress(side, kPileHand, i) : 0;
}

} // namespace

enum Card496Step : uint16_t { k496Ask = 128, k496Point = 126 };

uint16_t Card496(ChainLink& link, ChainLink*)
{
    const int s = Side(link);
    // Only a human points at its hand.
    if (Computer(s))
        return 0;
    switch (Step()) {
    case k496Ask:
        if (Duel().Player(s).handCount == 0)
            return 0;
        Tell(s, 30);
        DuelScreen::RequestPopup(kPopupYesNo, 0);
        return To(k496Point);
    case k496Point: {
        if (!Yes())
            return 0;
        const Pick pick = PrepareTerms::PointerPick(kSelectHand, false);
        int side = 0, index = 0;
        if (pick == Pick::Confirmed && PrepareTerms::PickedHandCard(side, index) && side == s) {
            DuelAct::ReturnHandCardToDeck(s, index, 0);
            return To(k496Ask);
        }
        return To(pick == Pick::Cancelled ? k496Ask : k496Point);
    }
    default: return 0;
    }
}

enum Card590Step : uint16_t { k590Own = 128, k590Other = 127, k590DrawOwn = 126, k590DrawOther = 125, k590Done = 124 };

uint16_t Card590(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    const int s = Side(link), o = Other(s);
    switch (Step()) {
    case k590Own:
        if (d.Player(s).handCount == 0)
            return To(k590Other);
        DuelAct::DiscardHandCardAt(s, 0, 0);
        return To(k590Own);
    case k590Other:
        if (d.Player(o).handCount == 0)
            return To(k590DrawOwn);
        DuelAct::DiscardHandCardAt(o, 0, 1);
        return To(k590Other);
    case k590DrawOwn:
        Response::BeginBatch();
        DuelAct::DrawCards(s, 5);
        return To(k590DrawOther);
    case k590DrawOther:
        DuelAct::DrawCards(o, 5);
        Response::EndBatch();
        return To(k590Done);
    default: return 0;
    }
}

enum Card660Step : uint16_t { k660Field = 128, k660Hand = 127, k660Mark = 126 };

uint16_t Card660(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    const int s = Side(link), o = Other(s);
    switch (Step()) {
    case k660Field:
        for (int zone = 0; zone <= 4; ++zone) {
            if (!Occupied(o, zone))
                continue;
            const uint16_t card = CardIndexOf(d.Slot(o, zone).card);
            Cmd(CmdCardChosen, s, o, zone << 8);
            if (FaceUp(o, zone)) {
                if (d.ZoneAttack(o, zone) >= 1500)
                    DuelAct::SendZoneToGraveyard(link, o, zone);
                continue;
            }
            DuelAct::FlipZoneCard(o, zone, 1);
            DuelAct::RevealCard(o, card);
            WaitFrames(o, 30);
            if (CardAttack(card) < 1500)
                DuelAct::FlipZoneCard(o, zone, 0);
            else
                DuelAct::SendZoneToGraveyard(link, o, zone);
        }
        SetCounter(0);
        return To(k660Hand);
    case k660Hand: {
        const int i = Counter();
        if (i >= d.Player(o).handCount)
            return To(k660Mark);
        const CardEntry e = HandEntry(o, i);
        const uint16_t card = CardIndexOf(e);
        DuelAct::RevealCard(o, card);
        Cmd(CmdRevealAddedCard, o, CardIdFromIndex(card), i);
        if (IsMonsterCard(card) && CardAttack(card) >= 1500)
            DuelAct::SendHandCardTo(o, i, e, 1);
        else
            SetCounter(i + 1);
        return To(k660Hand);
    }
    case k660Mark: DuelAct::AddSideModifier(o, link.word[0], TurnPlayer() == o ? 67 : 83); return 0;
    default: return 0;
    }
}

enum Card684Step : uint16_t { k684Flip = 128, k684Reveal = 127, k684Test = 126, k684Done = 1 };

namespace {

// The link a flipped 461 or 1116 would have had on the chain, built where it stands.
ChainLink FlipLink(int side, int zone)
{
    const FieldSlot& slot = Duel().Slot(side, zone);
    const uint16_t uid = CardUidOf(slot.card);
    const uint16_t where = static_cast<uint16_t>(zone << 1 | (side & 1));
    ChainLink flipped{};
    flipped.word[0] = CardIndexOf(slot.card);
    flipped.word[1] = where;
    flipped.SetSourceKind(1);
    flipped.word[2] = static_cast<uint16_t>((uid & 0xFF) << 5);
    flipped.SetArgument(uid | static_cast<uint32_t>(where | (slot.state & 3) << 5) << 16);
    return flipped;
}

} // namespace

uint16_t Card684(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    Place t;
    if (!TargetInPlace(link, 0, t))
        return 0;
    const uint16_t card = t.Card();
    switch (Step()) {
    case k684Flip: {
        if (FaceUp(t.side, t.zone) || !Defence(t.side, t.zone))
            return 0;
        const int id = CardIdFromIndex(card);
        if (id != 461 && id != 1116) {
            DuelAct::FlipFaceUpObj(link, t.side, t.zone, 1);
            return To(k684Reveal);
        }
        DuelAct::FlipFaceUpObj(link, t.side, t.zone, 0);
        ChainLink flipped = FlipLink(t.side, t.zone);
        DuelAct::ShowCard(t.side, card, t.zone);
        CardEffect::RunPreparation(flipped, nullptr);
        CardEffect::RunSelection(flipped, nullptr);
        CardEffect::RunResolve(flipped, nullptr);
        return To(k684Reveal);
    }
    case k684Reveal:
        DuelAct::RevealCard(t.side, card);
        WaitFrames(t.side, 15);
        UpdateCounterMonsters(-1);
        return To(k684Test);
    case k684Test:
        if (d.ZoneDefense(t.side, t.zone) < 2001)
            DuelAct::SendZoneToGraveyard(link, t.side, t.zone);
        else
            DuelAct::FlipFaceUpObj(link, t.side, t.zone, 0);
        return To(k684Done);
    default: return 0;
    }
}

enum Card751Step : uint16_t { k751Start = 128, k751Side = 127, k751Zone = 126, k751Next = 125, k751Tell = 120 };

namespace {

bool Card751Matches(int id, int side, int zone, uint16_t card)
{
    switch (id) {
    case 751:
    case 1033: return IsTrapCard(card);
    case 1154: return !IsTrapCard(card);
    default: return CanCardUseZone(side, zone, card) != 0;
    }
}

} // namespace

uint16_t Card751(ChainLink& link, ChainLink*)
{
    if (!InPlace(link))
        return 0;
    const int s = Side(link), id = Id(link);
    switch (Step()) {
    case k751Start: SetCounter(0); return To(k751Side);
    case k751Side: SetValueByte(kPileSpell); return To(k751Zone);
    case k751Zone: {
        const int x = Counter() == 0 ? Other(s) : s;
        const int zone = ValueByte();
        if (zone > kPileField)
            return 0;
        const uint16_t card = CardIndexOf(Duel().Slot(x, zone).card);
        const bool own = x == s && zone == Zone(link);
        if (FaceUp(x, zone) && !own && Card751Matches(id, x, zone, card) && CardIdFromIndex(card) != 1539)
            Cmd(CmdNegateCard, x, zone, 1);
        return To(k751Next);
    }
    case k751Next:
        SetValueByte(ValueByte() + 1);
        if (ValueByte() <= kPileField)
            return To(k751Zone);
        SetCounter(Counter() + 1);
        return To(Counter() == 1 ? k751Side : k751Tell);
    case k751Tell:
        Cmd(id == 1154 ? CmdDuelFlagSwitch26 : id == 1537 ? CmdDuelFlagSwitch27 : CmdDuelFlagSwitch25, s, 1);
        return 0;
    default: return 0;
    }
}

enum Card762Step : uint16_t { k762Find = 128, k762Summon = 127, k762Mark = 126 };

uint16_t Card762(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    const int s = Side(link), o = Other(s);
    if (link.SourceKind() != 2) {
        if (!InPlaceFaceUp(link))
            return 0;
        DuelAct::AddSideModifier(o, link.word[0], static_cast<uint16_t>(13 | link.Uid() << 8));
        DuelAct::SendZoneCardToOtherDeck(link, s, Zone(link));
        ShuffleDeck(o);
        return 0;
    }
    // Drawn: the card summons itself from the hand, or goes to the graveyard without room.
    switch (Step()) {
    case k762Find: {
        const int i = d.FindHandCardIdx(s, link.Uid());
        if (i < 0)
            return 0;
        if (CanSpecialSummon(s)) {
            SetCounter(i);
            return To(k762Summon);
        }
        DuelAct::SendHandCardTo(s, i, HandEntry(s, i), 0);
        return 0;
    }
    case k762Summon: {
        const int i = Counter();
        const CardEntry e = HandEntry(s, i);
        if (!e)
            return 0;
        SetValueByte(d.FirstFreeMonsterZone(s));
        DuelEvent::BeginSpecialSummon(s, e, 1, 1, 1, kPileHand, i);
        return To(k762Mark);
    }
    case k762Mark:
        DuelAct::AddZoneModifier(s, link.word[0], ZoneKey(s, ValueByte()), static_cast<uint16_t>(13 | s << 8));
        DuelAct::DealEffectDamage(s, 1000);
        return 0;
    default: return 0;
    }
}

enum Card845Step : uint16_t { k845Start = 128, k845Summon = 127, k845Done = 126 };

uint16_t Card845(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    const int c = Controller(link);
    static constexpr int kTrio[3] = {737, 756, 800};
    switch (Step()) {
    case k845Start:
        if (d.CountFreeMonsterZones(c) < 3 || !d.SpecialSummonAllowed(c))
            return 0;
        for (int id : kTrio)
            if (d.CountGraveyardById(c, id) < 1)
                return 0;
        SetCounter(0);
        Response::BeginBatch();
        [[fallthrough]];
    case k845Summon: {
        const int n = Counter();
        if (n > 2)
            return 0;
        CardEntry entry = 0;
        if (d.CopyGraveyardCard(c, CardIndexFromId(static_cast<uint32_t>(kTrio[n])), entry))
            DuelEvent::BeginSpecialSummonChoosePosition(c, entry, 1, 32, kPileGraveyard, c);
        SetCounter(n + 1);
        return To(n < 2 ? k845Summon : k845Done);
    }
    case k845Done: Response::EndBatch(); return 0;
    default: return 0;
    }
}

enum Card945Step : uint16_t {
    k945Check = 128,
    k945Point = 127,
    k945Tell = 126,
    k945Select = 125,
    k945Set = 124,
    k945Summon = 123,
    k945Mark = 122,
    k945Shuffle = 121,
    k945ShuffleDeck = 120,
};

namespace {

// The own monster set face down: the zone of the first accepted from the attack target's on.
int Card945ComputerZone(ChainLink& link, int s)
{
    int b = Duel().battleFlags >> 11 & 7;
    for (int tried = 0; tried < 5; ++tried, b = (b + 1) % 5)
        if (b <= 4 && CardEffect::TestTarget(&link, s, b))
            return b;
    return -1;
}

uint32_t ZoneBitOfKey(uint16_t key) { return DuelAct::ZoneBit(key & 1, key >> 8); }

// The first candidate of the list with the pick mark, or 0.
CardEntry TaggedEntry(int tag)
{
    const SelectionList& list = Duel().selection;
    const int n = list.count < kSelectionCapacity ? list.count : kSelectionCapacity;
    for (int i = 0; i < n; ++i)
        if (SelectionTagAt(i) == tag)
            return list.candidates[i];
    return 0;
}

} // namespace

uint16_t Card945(ChainLink& link, ChainLink* below)
{
    DuelState& d = Duel();
    const int s = Side(link);
    switch (Step()) {
    case k945Check: {
        if (!CardEffect::CanActivate(link, below, 0))
            return 0;
        if (!Computer(s)) {
            Tell(s, 124);
            return To(k945Point);
        }
        const int b = Card945ComputerZone(link, s);
        if (b < 0)
            return 0;
        Cmd(CmdCardChosen, s, s, b << 8);
        link.word[3] = ZoneKey(s, b);
        return To(k945Set);
    }
    case k945Point: {
        if (Computer(s))
            return 0;
        const Pick pick = PrepareTerms::PointerPick(0xF0, false);
        if (pick == Pick::Cancelled)
            return To(k945Check);
        Place h;
        if (pick == Pick::Confirmed && HoveredZone(h) && CardEffect::TestTarget(&link, h.side, h.zone)) {
            MarkPicked(s, Pointer::HoveredPlace());
            link.word[3] = h.key;
            return To(k945Tell);
        }
        return To(k945Point);
    }
    case k945Tell: Tell(s, 32); return To(k945Select);
    case k945Select: BeginSelection(s, 8, 945, 0); return To(k945Set);
    case k945Set: {
        // The second pick is kept before the first summon, whose triggers may refill the list.
        if (!Computer(s))
            d.resolveScratch = TaggedEntry(2);
        Response::BeginBatch();
        DuelAct::TurnFaceDownDefence(link.word[3] & 1, link.word[3] >> 8, link.Card());
        SetCounter(0);
        return To(k945Summon);
    }
    case k945Summon: {
        const int n = Counter();
        if (n >= 2) {
            Response::EndBatch();
            SetCounter(0);
            return To(k945Mark);
        }
        const int z = d.FirstFreeMonsterZone(s);
        CardEntry entry = 0;
        if (Computer(s)) {
            if (ComputerPick(s, link.Card()) >= 0)
                entry = Selected();
        } else if (n == 0) {
            FindSelectionTag(1);
            entry = TaggedEntry(1);
        } else {
            entry = d.resolveScratch;
        }
        WaitFrames(0, 10);
        if (entry)
            DuelEvent::BeginSpecialSummon(s, entry, 0, 1, 0, kPileDeck, s);
        link.word[4 + n] = ZoneKey(s, z);
        SetCounter(n + 1);
        return To(k945Summon);
    }
    case k945Mark:
        DuelAct::AddZoneModifier(s, link.word[0], link.word[4], 3);
        DuelAct::AddZoneModifier(s, link.word[0], link.word[5], 3);
        return To(k945Shuffle);
    case k945Shuffle:
        DuelAct::ShuffleSetMonsters(s, ZoneBitOfKey(link.word[3]) | ZoneBitOfKey(link.word[4]) |
                                           ZoneBitOfKey(link.word[5]));
        return To(k945ShuffleDeck);
    case k945ShuffleDeck: ShuffleDeck(s); return 0;
    default: return 0;
    }
}

enum Card964Step : uint16_t { k964Ask = 128, k964Banish = 127 };

uint16_t Card964(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    const int o = Other(Side(link));
    switch (Step()) {
    case k964Ask:
        if (d.Player(o).handCount == 0)
            return 0;
        Choice::RequestKind4(o, 0);
        return To(k964Banish);
    case k964Banish: {
        // An answer past the hand names no card.
        const CardEntry e = HandEntry(o, d.choice.answer[0]);
        if (!e)
            return 0;
        const uint16_t kind = TurnPlayer() == o ? 99 : 115;
        DuelAct::AddSideModifier(o, link.word[0], static_cast<uint16_t>(CardUidOf(e) << 8 | kind));
        DuelAct::BanishHandCard(o, e, 129);
        return 0;
    }
    default: return 0;
    }
}

enum Card966Step : uint16_t { k966Start = 128, k966Ask = 127, k966Point = 126, k966Count = 125, k966Close = 100 };

uint16_t Card966(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    const int s = Side(link);
    // Only a human points at its hand; a computer never waits here.
    if (Computer(s))
        return 0;
    switch (Step()) {
    case k966Start:
        SetCounter(0);
        Response::BeginBatch();
        [[fallthrough]];
    case k966Ask:
        if (!Condition::Card966(link, nullptr, 0))
            return To(k966Close);
        if (Counter() == 0) {
            char text[512];
            FormatMessageString(text, sizeof text, Message(36), Message(501));
            DuelMessageBox::SetText(BuildPopupText(Message(text)));
            d.popupAnswer = 1;
        } else {
            Tell(s, 35);
            DuelScreen::RequestPopup(kPopupYesNo, 0);
        }
        return To(k966Point);
    case k966Point: {
        if (!Yes())
            return To(k966Close);
        const Pick pick = PrepareTerms::PointerPick(kSelectHand, false);
        if (pick == Pick::Cancelled)
            return To(k966Ask);
        int side = 0, index = 0;
        if (pick == Pick::Confirmed && PrepareTerms::PickedHandCard(side, index) && side == s) {
            const CardEntry e = HandEntry(s, index);
            const uint16_t card = CardIndexOf(e);
            if (CardTypeOf(card) == 1 && !DuelState::CannotNormalSummon(card)) {
                DuelEvent::BeginSpecialSummonChoosePosition(s, e, 1, 0, kPileHand, index);
                return To(k966Count);
            }
        }
        return To(k966Point);
    }
    case k966Count: SetCounter(Counter() + 1); return To(Counter() >= 2 ? k966Close : k966Ask);
    case k966Close: Response::EndBatch(); return 0;
    default: return 0;
    }
}

enum Card968Step : uint16_t { k968Draw = 128, k968Discard = 127, k968Done = 126 };

uint16_t Card968(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    const int tp = TargetPlayer(link);
    switch (Step()) {
    case k968Draw:
        SetCounter(d.Player(tp).handCount);
        DuelAct::DrawCards(tp, 3);
        return To(k968Discard);
    case k968Discard: {
        const int hand = d.Player(tp).handCount;
        int k = hand - Counter() - 1;
        int linked = 0;
        for (int i = 0; i < hand; ++i)
            if (d.FindLinkedModifier(tp, HandEntry(tp, i)) != 0)
                ++linked;
        if (linked >= 2)
            k -= linked - 1;
        if (k > 0)
            Choice::RequestKind1(tp, k, 0, 0);
        return To(k968Done);
    }
    default: return 0;
    }
}

enum Card685Step : uint16_t { k685Tell = 128, k685Point = 127 };

namespace {

// The zones of o that the card may take, with the best ATK among them (highest for 685,
// lowest for 1001): a mask of the zones 0-4 holding it.
struct Best {
    int value = 0;
    uint32_t zones = 0;
};

Best BestZones(ChainLink& link, int o)
{
    DuelState& d = Duel();
    const bool highest = Id(link) == 685;
    Best best;
    for (int zone = 0; zone <= 4; ++zone) {
        if (!CardEffect::TestTarget(&link, o, zone))
            continue;
        const int atk = d.ZoneAttack(o, zone);
        if (!best.zones || (highest ? atk > best.value : atk < best.value))
            best = {atk, 0};
        if (atk == best.value)
            best.zones |= 1u << zone;
    }
    return best;
}

int LowestZone(uint32_t zones)
{
    for (int zone = 0; zone <= 4; ++zone)
        if (zones >> zone & 1)
            return zone;
    return -1;
}

} // namespace

uint16_t Card685(ChainLink& link, ChainLink*)
{
    const int s = Side(link), o = Other(s);
    const Best best = BestZones(link, o);
    if (!best.zones)
        return 0;
    if ((best.zones & (best.zones - 1)) == 0 || Computer(s)) {
        DuelAct::SendZoneToGraveyard(link, o, LowestZone(best.zones));
        return 0;
    }
    switch (Step()) {
    case k685Tell: Tell(s, 98); return To(k685Point);
    case k685Point: {
        const Pick pick = PrepareTerms::PointerPick(0xE00000, true);
        if (pick == Pick::Cancelled)
            return To(k685Tell);
        Place h;
        if (pick == Pick::Confirmed && HoveredZone(h) && h.side == o && (best.zones >> h.zone & 1)) {
            MarkPicked(s, Pointer::HoveredPlace());
            DuelAct::SendZoneToGraveyard(link, o, h.zone);
            return 0;
        }
        return To(k685Point);
    }
    default: return 0;
    }
}

} // namespace Resolve
