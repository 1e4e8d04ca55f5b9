// The handlers of cards 1004 to 1097 that take several rules steps: summons from a pile, loops
// over targets, discards and questions, the pointer picks of a human and the mass moves that
// wait one step for the cards to leave.
#include <algorithm>

#include "duel/effects/conditions/conditions.h"
#include "duel/effects/resolve/resolve.h"
#include "duel/effects/resolve/resolve_terms.h"
#include "duel/effects/targets/target_entry.h"
#include "duel/rules/chain/response_windows.h"
#include "duel/rules/engine/action_choice.h"
#include "duel/rules/engine/action_executor.h"
#include "duel/rules/engine/choice.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/engine/pointer.h"
#include "duel/rules/engine/selection_bridge.h"
#include "duel/rules/links/card_effect.h"
#include "duel/rules/log/messages.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/summon/pending_move.h"
#include "duel/rules/summon/summon_legality.h"

using namespace ResolveTerms;

namespace Resolve {

namespace {

constexpr int kListWindow = 6;
constexpr int kDeckListWindow = 11;
constexpr uint32_t kSpellZonesBoth = 0x07E007E0;
constexpr uint32_t kZonesBoth = 0x07FF07FF;

// The pile card a link carries in words 3-4 (low half first) when its count is 2.
CardEntry PileEntry(const ChainLink& link) { return link.word[3] | static_cast<CardEntry>(link.word[4]) << 16; }

// The choice answer read at the step after the request.
int ChoiceAnswer() { return Duel().choice.answer[0]; }

// A hand index the choice answered, or -1 when it names no card of the side's hand.
int AnsweredHandIndex(int side)
{
    const int i = ChoiceAnswer();
    return i < Duel().Player(side).handCount ? i : -1;
}

// A text shown whatever the side.
void Show(int message) { PrepareTerms::Say(message); }

// The yes/no question of a human after a text; a computer always declines.
void AskOrDecline(int side, int message)
{
    if (Computer(side)) {
        Duel().popupAnswer = 0;
        return;
    }
    Show(message);
    PrepareTerms::AskYesNo();
}

void AnnounceAdded(int side, int cardId) { Cmd(CmdRevealAddedCard, side, cardId, Duel().Player(side).handCount); }

// Moves the zones of the mask and lets them leave before the handler ends at its next call.
enum MassStep : uint16_t { kMassMove = 128, kMassDone = 127 };
template <class Move>
uint16_t MassMove(Move move)
{
    if (Step() != kMassMove)
        return 0;
    move();
    return To(kMassDone);
}

} // namespace

enum Card1008Step : uint16_t { k1008Summon = 128, k1008Bind = 127 };

uint16_t Card1008(ChainLink& link, ChainLink* below)
{
    DuelState& d = Duel();
    const int s = Side(link);
    switch (Step()) {
    case k1008Summon: {
        if (!CardEffect::CanActivate(link, below, 0) || link.TargetCount() != 2)
            return 0;
        // No free zone would give -1 (255 in the counter); step k1008Bind then adds nothing.
        SetCounter(d.FirstFreeMonsterZone(s));
        const CardEntry e = PileEntry(link);
        const int owner = OwnerOf(e);
        if (d.FindGraveyardEntry(owner, e) > 0)
            DuelEvent::BeginSpecialSummonChoosePosition(s, e, 1, 32, kPileGraveyard, owner);
        return To(k1008Bind);
    }
    case k1008Bind:
        if (Counter() <= 4)
            DuelAct::AddZoneModifier(s, link.Card(), ZoneKey(s, Counter()), 13);
        return 0;
    default: return 0;
    }
}

enum Card1011Step : uint16_t { k1011Start = 128, k1011Next = 127 };

uint16_t Card1011(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    const int s = Side(link);
    if (!d.OpponentLacksCard1511(s))
        return 0;
    switch (Step()) {
    case k1011Start: SetCounter(0); [[fallthrough]];
    case k1011Next: {
        // The count field holds up to 7; only five entries exist.
        const int count = std::min(link.TargetCount(), ChainLink::kTargetCapacity);
        const int e = Counter();
        if (e >= count)
            return 0;
        if (d.HasSideModifier(s, 1551)) {
            uint16_t place = 0;
            if (TargetStillInPlace(link, e, &place))
                DuelAct::BanishZoneCard(link, place & 1, place >> 8, 0);
        } else {
            // Graveyard cards by their bare CardUid, the last chosen first.
            const uint32_t at = d.FindCardByUid(link.word[3 + count - 1 - e] & 0xFF);
            const int pile = at >> 8 & 0xFF, index = static_cast<int>(at >> 16);
            if (at != kLocationNotFound && pile == kPileGraveyard && index < d.Player(at & 1).graveyardCount) {
                const int owner = at & 1;
                DuelAct::BanishGraveyardCard(owner, d.Player(owner).graveyard[index], s != owner ? 1 : 0);
            }
        }
        SetCounter(e + 1);
        return To(k1011Next);
    }
    default: return 0;
    }
}

enum Card1014Step : uint16_t { k1014Tell = 128, k1014Point = 127 };

uint16_t Card1014(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    const int s = Side(link), o = Other(s);
    if (TargetPlayer(link) != o || d.Player(o).handCount == 0)
        return 0;
    switch (Step()) {
    case k1014Tell: Show(244); return To(k1014Point);
    case k1014Point: {
        // Only a human points; a computer side never waits here.
        if (Computer(s))
            return 0;
        const uint32_t kOtherHand = 0x10000;
        const HoverPlace h = Pointer::HoveredPlace();
        if (!Pointer::HoverMatches(kOtherHand) || h.pile != kPileHand || h.index < 0 ||
            h.index >= d.Player(o).handCount || !Pointer::ConfirmPressed())
            return To(k1014Point);
        const uint16_t card = CardIndexOf(d.Player(o).hand[h.index]);
        Cmd(CmdCardChosen, s, h.side, h.index << 8 | h.pile);
        DuelAct::RevealCard(o, card);
        Cmd(CmdRevealAddedCard, o, CardIdFromIndex(card), h.index);
        return 0;
    }
    default: return 0;
    }
}

enum Card1017Step : uint16_t { k1017Start = 128, k1017Frame = 126 };

namespace {
// One frame of the human's main-phase summon interaction: the summon actions offered for the
// hovered hand card, picked and carried out. True once the summon is done.
bool Card1017Frame(int s, bool& restart)
{
    DuelState& d = Duel();
    ActionBlock& b = d.action;
    auto clearMenu = [&] { b.step = static_cast<uint16_t>(b.step & 0xFF00u); };
    if (DuelScreen::InputEnabled()) {
        if (DuelAction::HoverChanged() || b.offered == 0) {
            CursorIcon::Clear();
            clearMenu();
            b.offered = 0;
            b.word &= static_cast<uint16_t>(~kActionChoiceOpen);
            const HoverPlace h = d.hover;
            if ((h.side & 1) == s && h.pile == kPileHand && h.index >= 0 && h.index < d.Player(s).handCount) {
                b.offered = static_cast<uint16_t>(CanNormalSummon(s, Pointer::HoveredCard()));
                if (b.offered)
                    b.word |= kActionChoiceOpen;
            }
        }
        DuelAction::SaveHover();
    } else {
        b.offered = 0;
        b.word &= static_cast<uint16_t>(~kActionChoiceOpen);
        if (d.pointerInputFlags & (kInputEsc | kInputCancel)) {
            CursorIcon::Clear();
            restart = true;
            return false;
        }
    }
    if (b.offered)
        DuelAction::PickStep();
    else
        CursorIcon::Clear();
    if (!(b.word & kActionPerforming))
        return false;
    const int faceUp = (b.word & kActionKindMask) == 0 ? 1 : 0;
    return DuelAct::SummonFromHand(faceUp, 0, 0) != 0;
}
} // namespace

uint16_t Card1017(ChainLink& link, ChainLink* below)
{
    DuelState& d = Duel();
    const int s = Side(link);
    // Only a human summons through the pointer; a computer side ends here.
    if (!InPlace(link) || (d.duelFlags & 1) || link.word[3] == 0 || Computer(s))
        return 0;
    switch (Step()) {
    case k1017Start:
        if (Condition::Card1017(link, below, 0) != 2)
            return 0;
        Show(39);
        d.action.word &= static_cast<uint16_t>(~(kActionChoiceOpen | kActionPerforming));
        d.action.step = static_cast<uint16_t>(d.action.step & 0xFF00u);
        // The offers of the pick that used this card are not the summon's: the pointer still
        // over it would pick them and end the summon with nothing summoned.
        d.action.offered = 0;
        return To(k1017Frame);
    case k1017Frame: {
        bool restart = false;
        if (Card1017Frame(s, restart))
            return 0;
        return To(restart ? k1017Start : k1017Frame);
    }
    default: return 0;
    }
}

enum Card1025Step : uint16_t { k1025Start = 128, k1025Ask = 127, k1025Answer = 126, k1025Discard = 125 };

uint16_t Card1025(ChainLink& link, ChainLink* below)
{
    const int tp = TargetPlayer(link);
    switch (Step()) {
    case k1025Start:
        SetCounter(3);
        Tell(tp, 41);
        return To(k1025Discard);
    case k1025Discard:
        Choice::RequestKind1(tp, 1, 1, 0);
        SetCounter(Counter() - 1);
        return To(k1025Ask);
    case k1025Ask:
        if (Counter() == 0 || !Condition::Card1025(link, below, 0))
            return 0;
        AskOrDecline(tp, 40);
        return To(k1025Answer);
    case k1025Answer: return Yes() ? To(k1025Discard) : 0;
    default: return 0;
    }
}

enum Card1040Step : uint16_t { k1040Add = 128, k1040Shuffle = 100, k1040Done = 1 };

uint16_t Card1040(ChainLink& link, ChainLink*)
{
    const int s = Side(link);
    switch (Step()) {
    case k1040Add:
        if (DuelAct::AddDeckCardToHand(s, 1003))
            AnnounceAdded(s, 1003);
        else if (DuelAct::AddDeckCardToHand(s, 1034))
            AnnounceAdded(s, 1034);
        else
            Tell(s, 21);
        return To(k1040Shuffle);
    case k1040Shuffle: ShuffleDeck(s); return To(k1040Done);
    default: return 0;
    }
}

enum Card1054Step : uint16_t { k1054Check = 128, k1054Select = 127, k1054Summon = 126, k1054Shuffle = 124 };

uint16_t Card1054(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    const int s = Side(link);
    if (link.SourceKind() != 2) {
        DuelAct::AddSideModifier(s, link.Card(), 3);
        Tell(s, 162);
        return 0;
    }
    switch (Step()) {
    case k1054Check:
        if (!d.SpecialSummonAllowed(s) || d.FirstFreeMonsterZone(s) < 0 || Candidates(s, 1054) < 1)
            return 0;
        DuelAct::SideModifierCommand135(s, 1054, 0);
        Tell(s, 48);
        return To(k1054Select);
    case k1054Select: BeginSelection(s, kListWindow, 1054, 0); return To(k1054Summon);
    case k1054Summon:
        DuelEvent::BeginSpecialSummonChoosePosition(s, Selected(), 1, 0, kPileDeck, s);
        return To(k1054Shuffle);
    case k1054Shuffle: ShuffleDeck(s); return 0;
    default: return 0;
    }
}

uint16_t Card1061(ChainLink& link, ChainLink*)
{
    return MassMove([&] { DuelAct::SendZonesToGraveyard(link, kSpellZonesBoth); });
}

enum Card1065Step : uint16_t { k1065Act = 128, k1065Done = 127 };

uint16_t Card1065(ChainLink& link, ChainLink*)
{
    if (Step() != k1065Act)
        return 0;
    DuelAct::DrawCards(Side(link), 1);
    DuelAct::GainLifePoints(Other(Side(link)), 1000);
    return To(k1065Done);
}

uint16_t Card1067(ChainLink& link, ChainLink*)
{
    return MassMove([&] { DuelAct::SendZonesToGraveyard(link, kZonesBoth); });
}

enum Card1070Step : uint16_t { k1070Ask = 128, k1070Discard = 127 };

uint16_t Card1070(ChainLink& link, ChainLink*)
{
    const int s = Side(link), o = Other(s);
    switch (Step()) {
    case k1070Ask:
        if (TargetPlayer(link) == s) {
            Choice::RequestKind1(s, 1, 0, 0);
            return 0;
        }
        Choice::RequestKind5(s);
        return To(k1070Discard);
    case k1070Discard:
        if (const int i = AnsweredHandIndex(o); i >= 0)
            DuelAct::DiscardHandCardAt(o, i, 1);
        return 0;
    default: return 0;
    }
}

enum Card1071Step : uint16_t { k1071Random = 128, k1071Chosen = 127, k1071Done = 126 };

uint16_t Card1071(ChainLink& link, ChainLink*)
{
    const int tp = TargetPlayer(link);
    switch (Step()) {
    case k1071Random: Choice::RequestKind3(tp, 1, 1); return To(k1071Chosen);
    case k1071Chosen: Choice::RequestKind1(tp, 1, 0, 1); return To(k1071Done);
    default: return 0;
    }
}

enum Card1077Step : uint16_t { k1077Ask = 128, k1077Return = 127, k1077Done = 100 };

uint16_t Card1077(ChainLink& link, ChainLink*)
{
    const int s = Side(link), tp = TargetPlayer(link);
    switch (Step()) {
    case k1077Ask:
        if (tp == s)
            Choice::RequestKind6(s, link.Card());
        else
            Choice::RequestKind5(s);
        return To(k1077Return);
    case k1077Return: {
        const int i = AnsweredHandIndex(tp);
        if (i < 0)
            return 0;
        const int owner = OwnerOf(Duel().Player(tp).hand[i]);
        DuelAct::ReturnHandCardToDeck(tp, i, 1);
        Cmd(CmdShuffleDeck, owner, 1);
        return To(k1077Done);
    }
    default: return 0;
    }
}

uint16_t Card1080(ChainLink& link, ChainLink*)
{
    const uint32_t mask = kSpellZonesBoth & ~DuelAct::ZoneBit(Side(link), Zone(link));
    return MassMove([&] { DuelAct::ReturnZoneMaskToHand(link, mask); });
}

enum Card1081Step : uint16_t {
    k1081Check = 128,
    k1081Show = 127,
    k1081Log = 126,
    k1081Offer = 125,
    k1081Name = 124,
    k1081Add = 123,
    k1081Mill = 122,
    k1081Shuffle = 100,
    k1081Done = 99,
};

uint16_t Card1081(ChainLink& link, ChainLink* below)
{
    DuelState& d = Duel();
    const int s = Side(link);
    const int picked = CardIdFromIndex(ChoiceAnswer() & 0xFFF);
    switch (Step()) {
    case k1081Check:
        if (!Condition::Card1081(link, below, 0))
            return 0;
        Tell(s, 43);
        return To(k1081Show);
    case k1081Show: BeginSelection(s, kDeckListWindow, 1081, 0); return To(k1081Log);
    case k1081Log: DuelAct::LogSelectedCards108(s); return To(k1081Offer);
    case k1081Offer: {
        uint16_t top[5] = {};
        const int n = std::min<int>(5, d.Player(s).deckCount);
        for (int i = 0; i < n; ++i)
            top[i] = CardIndexOf(d.Player(s).deck[i]);
        Choice::RequestKind11(Other(s), link.Card(), top, 5);
        return To(k1081Name);
    }
    case k1081Name: TellWithName(s, 264, picked); return To(k1081Add);
    case k1081Add:
        if (DuelAct::AddDeckCardToHand(s, picked))
            AnnounceAdded(s, picked);
        return To(k1081Mill);
    case k1081Mill: DuelAct::MillDeck(s, 4, 0); return To(k1081Shuffle);
    case k1081Shuffle: Cmd(CmdShuffleDeck, s, 1); return To(k1081Done);
    default: return 0;
    }
}

enum Card1094Step : uint16_t { k1094Send = 128, k1094Ask = 127, k1094Answer = 126, k1094Place = 125 };

namespace {
bool HasPlaceableSpell(int s)
{
    DuelState& d = Duel();
    const DuelPlayerState& p = d.Player(s);
    if (p.handCount == 0 || d.FirstFreeSpellZone(s) == -1)
        return false;
    for (int i = 0; i < p.handCount; ++i) {
        const uint16_t card = CardIndexOf(p.hand[i]);
        if (card != 0 && !IsMonsterCard(card) && !d.IsCardRestricted(card))
            return true;
    }
    return false;
}
} // namespace

uint16_t Card1094(ChainLink& link, ChainLink*)
{
    const int s = Side(link);
    switch (Step()) {
    case k1094Send: {
        uint16_t place = 0;
        if (TargetStillInPlace(link, 0, &place))
            DuelAct::SendZoneToGraveyard(link, place & 1, place >> 8);
        return To(k1094Ask);
    }
    case k1094Ask:
        if (!HasPlaceableSpell(s))
            return 0;
        AskOrDecline(s, 45);
        return To(k1094Answer);
    case k1094Answer:
        if (!Yes())
            return 0;
        Choice::RequestKind6(s, link.Card());
        return To(k1094Place);
    case k1094Place:
        if (const int i = AnsweredHandIndex(s); i >= 0)
            DuelAct::PlaceHandSpell(s, i, 0);
        return 0;
    default: return 0;
    }
}

enum Card1095Step : uint16_t { k1095Summon = 128, k1095Bind = 127, k1095End = 100 };

uint16_t Card1095(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    const int s = Side(link);
    if (!InPlace(link))
        return 0;
    switch (Step()) {
    case k1095Summon: {
        const CardEntry e = PileEntry(link);
        if (!Negated(link) && link.TargetCount() == 2 && d.FindGraveyardEntry(s, e) > 0 && CanSpecialSummon(s)) {
            Response::BeginBatch();
            if (DuelEvent::BeginSpecialSummon(s, e, 1, 0, 32, kPileGraveyard, s) >= 0)
                return To(k1095Bind);
            Response::EndBatch();
        }
        // It cannot attach: an equip-like card leaves after the chain.
        if (CardMagicKind(link.Card()) == 3)
            MarkToGraveyard(link);
        return 0;
    }
    case k1095Bind: {
        const uint16_t summoned = ZoneKey(s, DuelEvent::Zone());
        const uint16_t own = ZoneKey(s, Zone(link));
        if (Id(link) == 1095)
            DuelAct::AddZoneModifier(s, own, summoned, 6);
        else
            DuelAct::AttachToZone(s, own, summoned);
        return To(k1095End);
    }
    case k1095End: Response::EndBatch(); return 0;
    default: return 0;
    }
}

enum Card1097Step : uint16_t { k1097Own = 128, k1097Other = 127, k1097Name = 126, k1097Send = 125 };

uint16_t Card1097(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    const int s = Side(link), o = Other(s);
    switch (Step()) {
    case k1097Own: Choice::RequestKind10(s, 2, 255); return To(k1097Other);
    case k1097Other: {
        // The offered attributes are kept for the check of the other side's answer.
        const int offered = ChoiceAnswer() & 0xFF;
        d.prepareWork = static_cast<uint16_t>((d.prepareWork & 0xFF00) | offered);
        Choice::RequestKind10(o, 1, offered);
        return To(k1097Name);
    }
    case k1097Name: {
        // An answer naming nothing that was offered destroys nothing.
        const int named = ChoiceAnswer() & d.prepareWork & 0xFF;
        if (named == 0)
            return 0;
        int bit = 0;
        while (!(named >> bit & 1))
            ++bit;
        const int a = 1 + bit;
        SetCounter(a);
        if (!Computer(s)) {
            char text[512];
            FormatMessageString(text, sizeof text, Message(264), Message(DialogTextPlus530(static_cast<uint32_t>(a))));
            DuelMessageBox::SetText(BuildPopupText(Message(text)));
        }
        return To(k1097Send);
    }
    case k1097Send: {
        const int a = Counter();
        DuelAct::ZoneMask mask = 0;
        for (int side : {o, s})
            for (int zone = 0; zone <= 4; ++zone)
                if (FaceUp(side, zone) && d.MonsterAttribute(side, zone) == a)
                    mask |= DuelAct::ZoneBit(side, zone);
        DuelAct::SendZonesToGraveyard(link, mask);
        return 0;
    }
    default: return 0;
    }
}

} // namespace Resolve
