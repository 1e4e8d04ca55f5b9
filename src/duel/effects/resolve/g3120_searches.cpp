// The handlers that search piles: deck searches and summons of a candidate, the copies summoned
// one after another while the player agrees, the banishing of every copy of a name, the
// graveyard returns one per call and the exchanges of hand cards.
#include <algorithm>

#include "duel/effects/resolve/resolve.h"
#include "duel/effects/resolve/resolve_terms.h"
#include "duel/effects/targets/target_entry.h"
#include "duel/rules/chain/response_windows.h"
#include "duel/rules/engine/choice.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/engine/selection_bridge.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/summon/pending_move.h"

using namespace ResolveTerms;

namespace Resolve {

namespace {

constexpr int kListWindow = 6;
constexpr int kTrapType = 21;

int SelectFor(int side, int cardId) { return BeginSelection(side, kListWindow, cardId, 0); }

// A plain question of a human: the text, then the yes/no popup.
void AskYesNo(int message)
{
    PrepareTerms::Say(message);
    PrepareTerms::AskYesNo();
}

} // namespace

enum Card1108Step : uint16_t {
    k1108Count = 128,
    k1108Answer = 127,
    k1108Select = 126,
    k1108Picked = 125,
    k1108Summon = 124,
    k1108Shuffle = 123,
    k1108Done = 1,
};

uint16_t Card1108(ChainLink& link, ChainLink*)
{
    const int s = Side(link);
    switch (Step()) {
    case k1108Count:
        if (!CanSpecialSummon(s))
            return 0;
        if (Candidates(s, Id(link)) < 1) {
            Tell(s, 21);
            return To(k1108Done);
        }
        if (Computer(s))
            return ComputerPick(s, link.Card()) < 0 ? 0 : To(k1108Picked);
        AskYesNo(47);
        return To(k1108Answer);
    case k1108Answer: return Yes() ? To(k1108Select) : 0;
    case k1108Select: SelectFor(s, Id(link)); return To(k1108Picked);
    case k1108Picked: return To(k1108Summon);
    case k1108Summon: DuelEvent::BeginSpecialSummon(s, Selected(), 1, 0, 0, kPileDeck, s); return To(k1108Shuffle);
    case k1108Shuffle: ShuffleDeck(s); return 0;
    default: return 0;
    }
}

enum Card1109Step : uint16_t {
    k1109Count = 128,
    k1109Answer = 127,
    k1109Select = 126,
    k1109Add = 125,
    k1109Shuffle = 124,
    k1109Done = 1,
};

uint16_t Card1109(ChainLink& link, ChainLink*)
{
    const int s = Side(link);
    switch (Step()) {
    case k1109Count:
        if (Candidates(s, Id(link)) < 1) {
            Tell(s, 21);
            return Computer(s) ? 0 : To(k1109Done);
        }
        if (Computer(s))
            return ComputerPick(s, link.Card()) < 0 ? 0 : To(k1109Add);
        AskYesNo(Id(link) == 1122 ? 50 : 49);
        return To(k1109Answer);
    case k1109Answer:
        if (!Yes())
            return 0;
        Tell(s, 51);
        return To(k1109Select);
    case k1109Select: SelectFor(s, Id(link)); return To(k1109Add);
    case k1109Add: AddSelectedFromDeckRevealed(s); return To(k1109Shuffle);
    case k1109Shuffle: ShuffleDeck(s); return To(k1109Done);
    default: return 0;
    }
}

enum Card1114Step : uint16_t {
    k1114Effect = 128,
    k1114Begin = 127,
    k1114FirstAnswer = 126,
    k1114Summon = 125,
    k1114EndShuffled = 100,
    k1114EndUnshuffled = 99,
    k1114Again = 27,
    k1114AgainAnswer = 26,
    k1114Done = 1,
};

namespace {
// The offer of one more copy from the deck. A computer always takes it; a human is asked and
// answers at the step below the current one.
uint16_t Offer1114(const ChainLink& link, uint16_t step, uint16_t refused)
{
    const int s = Side(link);
    if (Duel().CountFreeMonsterZones(s) == 0 || Candidates(s, Id(link)) < 1)
        return refused;
    if (Computer(s)) {
        Duel().popupAnswer = 1;
        return To(k1114FirstAnswer);
    }
    TellWithName(s, Id(link) == 1114 ? 53 : 52, Id(link));
    DuelScreen::RequestPopup(kPopupYesNo, 0);
    return static_cast<uint16_t>(step - 1);
}
} // namespace

uint16_t Card1114(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    const int s = Side(link), id = Id(link);
    switch (Step()) {
    case k1114Effect:
        if (id == 1114)
            DuelAct::DealEffectDamage(Other(s), 500);
        else if (id == 1115)
            DuelAct::GainLifePoints(s, 1000);
        return To(k1114Begin);
    case k1114Begin:
        if (!CanSpecialSummon(s))
            return 0;
        if (!Computer(s) && Candidates(s, id) < 1) {
            Tell(s, 21);
            return To(k1114Done);
        }
        Response::BeginBatch();
        return Offer1114(link, k1114Begin, k1114EndUnshuffled);
    case k1114FirstAnswer:
    case k1114AgainAnswer: {
        const uint16_t refused = Step() == k1114FirstAnswer ? k1114EndUnshuffled : k1114EndShuffled;
        CardEntry copy = 0;
        if (!Yes() || !d.CopyDeckCardByIndex(s, link.Card(), copy))
            return refused;
        d.resolveScratch = copy;
        return To(k1114Summon);
    }
    case k1114Summon:
        if (id == 1114) {
            DuelEvent::BeginSpecialSummon(s, d.resolveScratch, 1, 0, 0, kPileDeck, s);
            return To(k1114Again);
        }
        DuelEvent::BeginSpecialSummon(s, d.resolveScratch, 0, 1, 0, kPileDeck, s);
        return To(id == 1307 ? k1114EndShuffled : k1114Again);
    case k1114Again: return Offer1114(link, k1114Again, k1114EndShuffled);
    case k1114EndShuffled: ShuffleDeck(s); [[fallthrough]];
    case k1114EndUnshuffled: Response::EndBatch(); return 0;
    default: return 0;
    }
}

uint16_t Card1147(ChainLink& link, ChainLink*)
{
    constexpr int kStart = 128;
    const int count = std::min(link.TargetCount(), ChainLink::kTargetCapacity);
    if (Step() != kStart || count == 0)
        return 0;
    const int s = Side(link);
    const int uid = link.word[2 + count] & 0xFF;
    const int i = Duel().FindGraveyardUid(s, uid);
    if (i >= 0 && i < kGraveyardCapacity)
        DuelAct::ReturnGraveyardCardToHand(link, s, Duel().Player(s).graveyard[i]);
    // The entry is used up whether or not its card was still there.
    link.SetTargetCount(count - 1);
    return count - 1 > 0 ? kStart : 0;
}

enum Card1157Step : uint16_t {
    k1157Banish = 128,
    k1157OwnDeck = 127,
    k1157OtherDeck = 126,
    k1157OwnView = 125,
    k1157OtherView = 124,
    k1157OwnShuffle = 123,
    k1157OtherShuffle = 122,
    k1157Done = 1,
};

uint16_t Card1157(ChainLink& link, ChainLink*)
{
    const int s = Side(link), o = Other(s);
    const int named = CardIdFromIndex(link.word[4] & 0xFFF);
    switch (Step()) {
    case k1157Banish: {
        int ts = 0, tz = 0;
        if (!TargetPlace(link, 0, ts, tz) || FaceUp(ts, tz) || !GuardCard1201(link, ts, tz))
            return 0;
        const uint16_t card = CardIndexOf(Duel().Slot(ts, tz).card);
        link.word[4] = card;
        DuelAct::FlipFaceUpObj(link, ts, tz, 0);
        DuelAct::RevealCard(ts, card);
        DuelAct::BanishZoneCard(link, ts, tz, 0);
        const int type = CardTypeOf(card);
        const bool goOn =
            Id(link) == 1157 ? type < kTrapType && DuelState::IsFlipEffectCard(card, 0) : type == kTrapType;
        return goOn ? To(k1157OwnDeck) : 0;
    }
    case k1157OwnDeck: DuelAct::BanishDeckCardsById(s, named, 1, 0); return To(k1157OtherDeck);
    case k1157OtherDeck: DuelAct::BanishDeckCardsById(o, named, 1, 1); return To(k1157OwnView);
    case k1157OwnView: Choice::RequestKind7(s); return To(k1157OtherView);
    case k1157OtherView: Choice::RequestKind7(o); return To(k1157OwnShuffle);
    case k1157OwnShuffle: ShuffleDeck(s); return To(k1157OtherShuffle);
    case k1157OtherShuffle: ShuffleDeck(o); return To(k1157Done);
    default: return 0;
    }
}

enum Card969Step : uint16_t {
    k969Hand = 128,
    k969HandAgain = 127,
    k969Decks = 126,
    k969Shuffle = 125,
    k969Done = 120,
};

uint16_t Card969(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    const uint16_t named = link.word[4] & 0xFFF;
    const int x = DecodeTargetEntry(link, 0) & 1;
    const int flag = x != Side(link) ? 1 : 0;
    const DuelPlayerState& p = d.Player(x);
    // Last index first: the earlier indices stay where they are while the moves play back.
    switch (Step()) {
    case k969Hand:
    case k969HandAgain:
        for (int i = std::min<int>(p.handCount, kHandCapacity) - 1; i >= 0; --i)
            if (CardIndexOf(p.hand[i]) != 0 && IsSameCardName(CardIndexOf(p.hand[i]), named))
                DuelAct::SendHandCardTo(x, i, p.hand[i], flag);
        return To(k969Decks);
    case k969Decks:
        for (int i = std::min<int>(p.deckCount, kDeckCapacity) - 1; i >= 0; --i)
            if (IsSameCardName(CardIndexOf(p.deck[i]), named))
                DuelAct::DestroyDeckCard(x, i, flag);
        for (int i = std::min<int>(p.extraCount, kExtraCapacity) - 1; i >= 0; --i)
            if (IsSameCardName(CardIndexOf(p.extra[i]), named))
                DuelAct::DestroyExtraDeckCard(x, i, flag);
        return To(k969Shuffle);
    case k969Shuffle:
        if (!IsFusionMonster(named)) {
            WaitFrames(x, 10);
            ShuffleDeck(x);
        }
        return To(k969Done);
    default: return 0;
    }
}

enum Card1205Step : uint16_t { k1205Own = 128, k1205Other = 127, k1205Exchange = 126, k1205Done = 100 };

uint16_t Card1205(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    const int s = Side(link);
    switch (Step()) {
    case k1205Own: Choice::RequestKind5(s); return To(k1205Other);
    case k1205Other:
        link.word[3] = d.choice.answer[0];
        Choice::RequestKind5(Other(s));
        return To(k1205Exchange);
    case k1205Exchange:
        link.word[4] = d.choice.answer[0];
        Cmd(CmdHandExchange, s, link.word[4], link.word[3]);
        return To(k1205Done);
    default: return 0;
    }
}

enum Card1142Step : uint16_t { k1142Clear = 128, k1142Discard = 127 };

uint16_t Card1142(ChainLink& link, ChainLink*)
{
    if (!InPlace(link) || link.SourceKind() != 1)
        return 0;
    const int s = Side(link), o = Other(s), zone = Zone(link);
    switch (Step()) {
    case k1142Clear: DuelAct::SetZoneFlag(s, zone, 4, 0); return To(k1142Discard);
    case k1142Discard: {
        const int counted = Duel().Slot(s, zone).value;
        Choice::RequestKind1(o, std::min(counted + 1, static_cast<int>(Duel().Player(o).handCount)), 0, 1);
        return 0;
    }
    default: return 0;
    }
}

} // namespace Resolve
