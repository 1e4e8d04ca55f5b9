// The handlers of cards 1212-1902 that summon, search or recover: tokens, deck and graveyard
// summons, the searches asked of a human or picked by the computer, and the end-phase
// recoveries of the cards that registered themselves at activation.
#include "duel/effects/conditions/conditions.h"
#include "duel/effects/fusion/fusion.h"
#include "duel/effects/resolve/g3123_terms.h"
#include "duel/effects/resolve/resolve.h"
#include "duel/rules/chain/response_windows.h"
#include "duel/rules/engine/choice.h"
#include "duel/rules/engine/selection_bridge.h"
#include "duel/rules/links/card_effect.h"
#include "duel/rules/log/messages.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/summon/pending_move.h"

using namespace ResolveTerms;

namespace Resolve {

namespace {

constexpr int kListWindow = 6;
constexpr int kEndPhase = 5;
constexpr uint32_t kSummonsBarred = 1u << 16; // side state: 1212 and 1245/1902 may not summon
constexpr int kNoNormalSummon = 20;
constexpr int kNoSpecialSummon = 21;

bool SummonsBarred(int side) { return (Duel().SideFlags(side) & kSummonsBarred) != 0; }

// Neither side may summon for the rest of the turn, by either kind of summon.
void BarSummons(int side)
{
    DuelAct::SetSideFlag(side, kNoNormalSummon, 1);
    DuelAct::SetSideFlag(side, kNoSpecialSummon, 1);
}

// A token of the card in the first free monster zone: false when none could be begun.
bool SummonToken(int side, int id)
{
    const CardEntry token = Duel().CreateCardEntry(side, CardIndexFromId(static_cast<uint32_t>(id)));
    return token != 0 && DuelEvent::BeginSpecialSummon(side, token, 1, 1, 1, 0, 0) >= 0;
}

// The human is told, the computer answers yes for itself.
void AskYes(int side, int message)
{
    if (Computer(side)) {
        Duel().popupAnswer = 1;
        return;
    }
    PrepareTerms::Say(message);
    PrepareTerms::AskYesNo();
}

int SelectFor(int side, int cardId, int argument = 0) { return BeginSelection(side, kListWindow, cardId, argument); }

// The entry the selection left current, when it names a card.
bool Picked(CardEntry& out)
{
    out = Selected();
    return CardIndexOf(out) != 0;
}

// A special summon in a chosen position of the selected card: nothing when none was selected.
void SummonPicked(int side, int pile, int index, uint16_t flags)
{
    CardEntry e = 0;
    if (Picked(e))
        DuelEvent::BeginSpecialSummonChoosePosition(side, e, 1, flags, pile, index);
}

// A graveyard card special summoned in a chosen position (flags 32: from the graveyard).
void Revive(int side, CardEntry e, int graveSide)
{
    DuelEvent::BeginSpecialSummonChoosePosition(side, e, 1, 32, kPileGraveyard, graveSide);
}

} // namespace

uint16_t Card1212(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    const int s = Side(link);
    enum StepCode : uint16_t { kCheck = 128, kSummon = 127, kShuffle = 126, kBar = 125 };
    if (Negated(link)) {
        BarSummons(s);
        return 0;
    }
    switch (Step()) {
    case kCheck:
        if (!d.SpecialSummonAllowed(s) || d.CountFreeMonsterZones(s) == 0 || SummonsBarred(s) ||
            Candidates(s, 1212) == 0)
            return 0;
        // The summon takes the first candidate found now, whatever a later collection leaves.
        d.resolveScratch = d.selection.candidates[0];
        return To(kSummon);
    case kSummon:
        DuelEvent::BeginSpecialSummonChoosePosition(s, d.resolveScratch, 1, 0, kPileDeck, s);
        return To(kShuffle);
    case kShuffle: ShuffleDeck(s); return To(kBar);
    case kBar: BarSummons(s); return 0;
    default: return 0;
    }
}

uint16_t Card1232(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    const int s = Side(link);
    enum StepCode : uint16_t { kBegin = 128, kToken = 127, kEnd = 126 };
    switch (Step()) {
    case kBegin:
        if (!d.SpecialSummonAllowed(s))
            return 0;
        SetCounter(0);
        Response::BeginBatch();
        return To(kToken);
    case kToken:
        // One token per call while summons are allowed; the count ends the loop should a
        // summon not take its zone, and the batch begun always ends.
        if (d.SpecialSummonAllowed(s) && d.CountFreeMonsterZones(s) > 0 && Counter() < 5 && SummonToken(s, 1921)) {
            SetCounter(Counter() + 1);
            return To(kToken);
        }
        return To(kEnd);
    case kEnd: Response::EndBatch(); return 0;
    default: return 0;
    }
}

uint16_t Card1240(ChainLink& link, ChainLink*)
{
    const int s = Side(link);
    enum StepCode : uint16_t { kAsk = 128, kAdd = 127 };
    switch (Step()) {
    case kAsk:
        if (Candidates(s, 1240) == 0)
            return 0;
        AskOrAnswer(s, 65, 746, 1);
        return To(kAdd);
    case kAdd:
        if (Yes() && DuelAct::AddDeckCardToHand(s, 746)) {
            Cmd(CmdRevealAddedCard, s, 746, Duel().Player(s).handCount);
            ShuffleDeck(s);
        }
        return 0;
    default: return 0;
    }
}

uint16_t Card1241(ChainLink& link, ChainLink* below)
{
    DuelState& d = Duel();
    enum StepCode : uint16_t { kSummon = 128, kDone = 127 };
    if (Step() != kSummon || !CardEffect::CanActivate(link, below, 0) || link.TargetCount() != 2)
        return 0;
    const CardEntry chosen = link.word[3] | static_cast<CardEntry>(link.word[4]) << 16;
    const int owner = OwnerOf(chosen);
    const int at = d.FindGraveyardUid(owner, CardUidOf(chosen));
    if (CardIndexOf(chosen) == 0 || at < 0)
        return 0;
    Revive(Side(link), d.Player(owner).graveyard[at], owner);
    return To(kDone);
}

uint16_t Card1245(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    const int s = Side(link);
    enum StepCode : uint16_t { kFirst = 128, kLast = 125, kEnd = 124 };
    const int step = Step();
    if (Negated(link)) {
        // A batch begun still ends.
        if (step >= kEnd && step < kFirst)
            Response::EndBatch();
        BarSummons(s);
        return 0;
    }
    if (step == kFirst) {
        if (d.CountFreeMonsterZones(s) < 4 || !d.SpecialSummonAllowed(s) || SummonsBarred(s)) {
            BarSummons(s);
            return 0;
        }
        Response::BeginBatch();
    }
    if (step >= kLast && step <= kFirst) {
        // The chain may have filled zones since: no token goes where there is no room.
        if (d.CountFreeMonsterZones(s) > 0)
            SummonToken(s, 1922);
        return static_cast<uint16_t>(step - 1);
    }
    if (step == kEnd) {
        Response::EndBatch();
        BarSummons(s);
    }
    return 0;
}

uint16_t Card1318(ChainLink& link, ChainLink*)
{
    const int s = Side(link);
    const int level = link.word[3];
    enum StepCode : uint16_t {
        kCheck = 128,
        kSelect = 127,
        kSummon = 126,
        kSummonToo = 125,
        kShuffle = 124,
        kDone = 100
    };
    switch (Step()) {
    case kCheck:
        if (link.TargetCount() != 1 || !CanSpecialSummon(s) || CollectEffectCandidates(s, 1318, level) <= 0)
            return 0;
        Tell(s, 48);
        return To(kSelect);
    case kSelect: SelectFor(s, 1318, level); return To(kSummon);
    case kSummon:
    case kSummonToo: SummonPicked(s, kPileDeck, s, 0); return To(kShuffle);
    case kShuffle: ShuffleDeck(s); return To(kDone);
    default: return 0;
    }
}

uint16_t Card1328(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    const int s = Side(link);
    enum StepCode : uint16_t { kAsk = 128, kShow = 127 };
    if (Step() == kAsk) {
        if (Candidates(s, 1328) == 0)
            return 0;
        AskOrAnswer(s, 71, 762, 1);
        return To(kShow);
    }
    if (Yes() && Candidates(s, 1328) > 0) {
        ShuffleDeck(s);
        Cmd(CmdDeckCardToTop, s, kPileDeck, CardUidOf(d.selection.candidates[0]));
        Cmd(CmdHandCardToPile, s, 762, kPileDeck);
        WaitFrames(s, 15);
        Cmd(CmdHandCardToPile, s, 762, kPileDeck);
    }
    return 0;
}

uint16_t Card1340(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    const int s = Side(link);
    if (!CanSpecialSummon(s) || link.TargetCount() != 1)
        return 0;
    const uint32_t at = d.FindCardByUid(link.word[3] & 0xFF);
    const int side = at & 1, pile = at >> 8 & 0xFF, index = static_cast<int>(at >> 16);
    if (at == kLocationNotFound || pile != kPileGraveyard || index >= d.Player(side).graveyardCount)
        return 0;
    Revive(s, d.Player(side).graveyard[index], side);
    return 0;
}

uint16_t Card1512(ChainLink& link, ChainLink*)
{
    const int s = Side(link);
    enum StepCode : uint16_t { kCheck = 128, kSelect = 125, kSummon = 124, kSummonToo = 123, kMark = 122, kDone = 120 };
    switch (Step()) {
    case kCheck:
        if (!CanSpecialSummon(s) || Candidates(s, 1512) <= 0)
            return 0;
        if (Computer(s)) {
            ComputerPick(s, link.Card());
            return To(kSummon);
        }
        Tell(s, 26);
        return To(kSelect);
    case kSelect: SelectFor(s, 1512); return To(kSummon);
    case kSummon:
    case kSummonToo: {
        // The modifier goes where the monster lands: the first free zone now.
        const int zone = Duel().FirstFreeMonsterZone(s);
        if (zone < 0)
            return 0;
        SetCounter(zone);
        SummonPicked(s, kPileExtra, s, 0);
        return To(kMark);
    }
    case kMark: DuelAct::AddZoneModifier(s, link.Card(), ZoneKey(s, Counter()), 12); return To(kDone);
    default: return 0;
    }
}

uint16_t Card1520(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    const int o = Other(Side(link));
    enum StepCode : uint16_t { kAsk = 128, kPick = 127, kSummon = 126, kDone = 125 };
    switch (Step()) {
    case kAsk:
        if (Candidates(o, 1520) <= 0 || d.CountFreeMonsterZones(o) == 0 || !d.SpecialSummonAllowed(o))
            return 0;
        Choice::RequestKind13(o, 1520);
        return To(kPick);
    case kPick:
        if (d.choice.answer[0] == 0)
            return 0;
        Choice::RequestKind12(o, link.Card(), 0);
        return To(kSummon);
    case kSummon: {
        const CardEntry e = d.choice.answer[0] | static_cast<CardEntry>(d.choice.answer[1]) << 16;
        // Only a card of o's graveyard: an answer from elsewhere names nothing to summon.
        if (CardIndexOf(e) == 0 || d.FindGraveyardEntry(o, e) < 0)
            return 0;
        Revive(o, e, o);
        return To(kDone);
    }
    default: return 0;
    }
}

uint16_t Card1524(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    const int s = Side(link);
    enum StepCode : uint16_t { kCount = 128, kAsk = 127, kSelect = 126, kFirst = 125, kSecond = 124 };
    switch (Step()) {
    case kCount: return Candidates(s, 1524) < 2 ? 0 : To(kAsk);
    case kAsk:
        if (Computer(s))
            return To(kFirst);
        Tell(s, 88);
        return To(kSelect);
    case kSelect: BeginSelection(s, 8, 1524, 0); return To(kFirst);
    case kFirst:
    case kSecond: {
        CardEntry e = 0;
        if (Computer(s)) {
            ComputerPick(s, link.Card());
            Picked(e);
        } else if (Step() == kFirst) {
            // Both marked entries are read before the first card moves.
            if (FindSelectionTag(2) < SelectionCount())
                d.resolveScratch = Selected();
            else
                d.resolveScratch = 0;
            if (FindSelectionTag(1) < SelectionCount())
                Picked(e);
        } else {
            e = d.resolveScratch;
        }
        if (CardIndexOf(e) != 0)
            DuelAct::ReturnGraveyardCardToHand(link, s, e);
        return static_cast<uint16_t>(Step() - 1);
    }
    default: return 0;
    }
}

namespace {

// The materials' CardUids, kept two to a word in words 5-7 before the first summon.
constexpr int kMaterialSlots = 6;
void KeepMaterial(ChainLink& link, int i, int uid)
{
    uint16_t& w = link.word[5 + i / 2];
    const int shift = (i % 2) * 8;
    w = static_cast<uint16_t>((w & ~(0xFF << shift)) | (uid & 0xFF) << shift);
}
int KeptMaterial(const ChainLink& link, int i) { return link.word[5 + i / 2] >> (i % 2) * 8 & 0xFF; }

} // namespace

uint16_t Card1546(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    const int s = Side(link);
    enum StepCode : uint16_t { kReturn = 128, kCount = 127, kAnswer = 126, kSummon = 125, kEnd = 124 };
    const int materials = Fusion::MaterialCount(link.word[4]);
    switch (Step()) {
    case kReturn: {
        G3123::Place t;
        if (!G3123::TargetAt(link, 0, t) || !CardEffect::TestTarget(&link, t.side, t.zone))
            return 0;
        const CardEntry fusion = d.Slot(t.side, t.zone).card;
        link.word[4] = CardIndexOf(fusion);
        DuelAct::ReturnZoneCardToDeck(link, t.side, t.zone);
        return OwnerOf(fusion) == s && DuelState::IsSummonConditionMet(fusion) ? To(kCount) : 0;
    }
    case kCount:
        if (materials < 1 || materials > kMaterialSlots || !d.SpecialSummonAllowed(s) ||
            d.CountFreeMonsterZones(s) < materials || CollectEffectCandidates(s, 1546, link.word[4]) != materials)
            return 0;
        // The summons raise responses whose conditions may collect candidates of their own.
        for (int i = 0; i < materials; ++i)
            KeepMaterial(link, i, CardUidOf(d.selection.candidates[i]));
        AskYes(s, 89);
        return To(kAnswer);
    case kAnswer:
        if (!Yes())
            return 0;
        SetCounter(0);
        Response::BeginBatch();
        return To(kSummon);
    case kSummon: {
        const int i = Counter();
        const int at = d.FindGraveyardUid(s, KeptMaterial(link, i));
        if (at >= 0)
            Revive(s, d.Player(s).graveyard[at], s);
        SetCounter(i + 1);
        return To(i + 1 < materials ? kSummon : kEnd);
    }
    case kEnd: Response::EndBatch(); return 0;
    default: return 0;
    }
}

uint16_t Card1547(ChainLink& link, ChainLink* below)
{
    if (link.SourceKind() != 1)
        return FieldCard(link, below);
    enum StepCode : uint16_t { kFirst = 128 };
    if (Step() == kFirst && !InPlace(link))
        return 0;
    return Fusion(link, below);
}

uint16_t Card1549(ChainLink& link, ChainLink* below)
{
    const int s = Side(link);
    enum StepCode : uint16_t { kCondition = 128, kCount = 127, kSelect = 126, kReturn = 125 };
    switch (Step()) {
    case kCondition:
        if (!Condition::Card1549(link, below, 0))
            return 0;
        [[fallthrough]];
    case kCount:
        if (Candidates(s, 1549) <= 0)
            return 0;
        Tell(s, 90);
        return To(kSelect);
    case kSelect: BeginSelection(s, 9, 1549, 0); return To(kReturn);
    case kReturn:
        for (int tag = 1; tag <= 3; ++tag) {
            if (FindSelectionTag(tag) >= SelectionCount())
                continue;
            const int uid = CardUidOf(Selected());
            DuelLog::Push(CmdPileMove, static_cast<uint16_t>(s | kPileBanished << 1 | uid << 8),
                          static_cast<uint16_t>(s | kPileGraveyard << 1 | 1 << 8), 0);
        }
        return 0;
    default: return 0;
    }
}

namespace {

// The end-phase recovery of 1421 and the 1430 group: a graveyard card the human selects or
// the computer picks.
enum RecoverStep : uint16_t { kRecoverCount = 128, kRecoverSelect = 127, kRecoverMove = 126, k1421Done = 120 };
uint16_t Recover(ChainLink& link, int message, uint16_t (*move)(ChainLink&, CardEntry))
{
    const int s = Side(link);
    switch (Step()) {
    case kRecoverCount:
        if (Candidates(s, Id(link)) == 0)
            return 0;
        if (Computer(s)) {
            ComputerPick(s, link.Card());
            return To(kRecoverMove);
        }
        Tell(s, message);
        return To(kRecoverSelect);
    case kRecoverSelect: SelectFor(s, Id(link)); return To(kRecoverMove);
    case kRecoverMove: {
        CardEntry e = 0;
        return Picked(e) ? move(link, e) : 0;
    }
    default: return 0;
    }
}

} // namespace

uint16_t Card1421(ChainLink& link, ChainLink*)
{
    if (TurnStep() != kEndPhase) {
        if (!Negated(link))
            DuelAct::AddSideModifier(Side(link), link.Card(), 3);
        return 0;
    }
    return Recover(link, 77, [](ChainLink& l, CardEntry e) -> uint16_t {
        DuelAct::ReturnGraveyardCardToHand(l, Side(l), e);
        return k1421Done;
    });
}

uint16_t Card1430(ChainLink& link, ChainLink*)
{
    if (link.SourceKind() != 2) {
        const int x = Controller(link);
        DuelAct::AddSideModifier(x, link.Card(), 3);
        Tell(x, 156);
        return 0;
    }
    if (Negated(link))
        return 0;
    const int id = Id(link);
    const int message = id == 1439 ? 78 : id == 1444 ? 77 : 76;
    return Recover(link, message, [](ChainLink& l, CardEntry e) -> uint16_t {
        switch (Id(l)) {
        case 1430: DuelAct::ReturnGraveyardCardToDeck(Side(l), CardUidOf(e), 1); break;
        case 1444: DuelAct::ReturnGraveyardCardToHand(l, Side(l), e); break;
        default: DuelAct::ReturnGraveyardCardToDeck(Side(l), CardUidOf(e), 0); break;
        }
        return 0;
    });
}

} // namespace Resolve
