// The handlers that work through both sides in turn, the turn player first: the deck
// turn-overs after a mass removal, the revivals of one card per side and the re-summons from
// the hand. The side in progress is the counter of the step word; the per-side counts and zone
// masks live in the link's work words.
#include <algorithm>

#include "duel/effects/resolve/resolve.h"
#include "duel/effects/resolve/resolve_terms.h"
#include "duel/rules/chain/response_windows.h"
#include "duel/rules/engine/choice.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/summon/pending_move.h"

using namespace ResolveTerms;

namespace Resolve {

namespace {

constexpr uint32_t kBothSidesMonsters = 0x1F001F;
constexpr int kTurnOverCount = 5;
constexpr int kTrapType = 21;

bool IsMonsterCard(uint16_t card) { return CardTypeOf(card) < kTrapType; }

// The top card of the side's deck is shown; a card that card 762 holds stays hidden.
void TurnOverTop(int side, CardEntry top)
{
    const uint16_t card = CardIndexOf(top);
    DuelAct::RevealCard(side, card);
    if (Duel().FindLinkedModifier(side, top) == 0)
        Cmd(CmdHandCardToPile, side, CardIdFromIndex(card), kPileDeck);
    WaitFrames(side, 30);
}

// The zone a summon will take joins the side's mask in the link's work word.
void JoinMask(ChainLink& link, int firstWord, int side, int zone)
{
    if (IsMonsterZone(zone))
        link.word[firstWord + (side & 1)] |= static_cast<uint16_t>(1u << zone);
}

// Turns the set monsters of each side's mask over among themselves, the turn player first.
void ShuffleSetMonstersOfMasks(const ChainLink& link, int firstWord)
{
    const int tp = TurnPlayer();
    DuelAct::ShuffleSetMonsters(tp, link.word[firstWord + tp]);
    DuelAct::ShuffleSetMonsters(tp ^ 1, link.word[firstWord + (tp ^ 1)]);
}

// Hands the loop to the other side: true when the side just finished was the turn player's
// (the other side still has its turn).
bool SwitchSides()
{
    const int finished = Counter() & 1;
    SetCounter(finished ^ 1);
    return finished == TurnPlayer();
}

} // namespace

enum Card1106Step : uint16_t {
    k1106Send = 128,
    k1106Begin = 127,
    k1106TurnOver = 126,
    k1106Summon = 125,
    k1106ToHand = 124,
    k1106Next = 122,
    k1106Shuffle = 120,
};

uint16_t Card1106(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    constexpr int kMasks = 3, kAllowed = 5;
    const int x = Counter() & 1;
    switch (Step()) {
    case k1106Send:
        DuelAct::SendZonesToGraveyard(link, kBothSidesMonsters);
        if (link.OptionKind() == 20) {
            DuelAct::SendBattleRecordToGraveyard(link, 0);
            DuelAct::SendBattleRecordToGraveyard(link, 1);
        }
        return To(k1106Begin);
    case k1106Begin:
        SetCounter(TurnPlayer());
        SetScratch(kTurnOverCount);
        link.word[kMasks] = link.word[kMasks + 1] = 0;
        link.word[kAllowed] = static_cast<uint16_t>(d.SpecialSummonAllowed(0) != 0);
        link.word[kAllowed + 1] = static_cast<uint16_t>(d.SpecialSummonAllowed(1) != 0);
        WaitFrames(TurnPlayer(), 30);
        Response::BeginBatch();
        return To(k1106TurnOver);
    case k1106TurnOver: {
        if (d.Player(x).deckCount == 0)
            return To(k1106Next);
        const CardEntry top = d.Player(x).deck[0];
        const uint16_t card = CardIndexOf(top);
        TurnOverTop(x, top);
        if (!IsMonsterCard(card) || CardLevel(card) > 4 || DuelState::CannotNormalSummon(card))
            return To(k1106ToHand);
        const int owner = OwnerOf(top);
        if (d.CountFreeMonsterZones(owner) > 0 && link.word[kAllowed + owner]) {
            d.resolveScratch = top;
            return To(k1106Summon);
        }
        DuelAct::MillDeck(x, 1, 0);
        return To(k1106Next);
    }
    case k1106Summon: {
        const CardEntry card = d.resolveScratch;
        const int owner = OwnerOf(card);
        JoinMask(link, kMasks, owner, DuelEvent::BeginSpecialSummonChoosePosition(owner, card, 0, 0, kPileDeck, x));
        return To(k1106Next);
    }
    case k1106ToHand: Cmd(CmdDraw, x, 1, 1); return To(k1106Next);
    case k1106Next:
        SetScratch(Scratch() - 1);
        if (Scratch() != 0)
            return To(k1106TurnOver);
        SetScratch(kTurnOverCount);
        return To(SwitchSides() ? k1106TurnOver : k1106Shuffle);
    case k1106Shuffle:
        ShuffleSetMonstersOfMasks(link, kMasks);
        DuelAct::ShuffleHand(TurnPlayer());
        DuelAct::ShuffleHand(TurnPlayer() ^ 1);
        Response::EndBatch();
        return 0;
    default: return 0;
    }
}

enum Card1159Step : uint16_t { k1159Begin = 128, k1159Revive = 127, k1159Next = 126, k1159End = 100 };

uint16_t Card1159(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    switch (Step()) {
    case k1159Begin:
        SetCounter(0);
        SetScratch(SummonPermissions());
        Response::BeginBatch();
        return To(k1159Revive);
    case k1159Revive: {
        const int x = LoopSide();
        // The selection stored the link's side first (words 3-4), then the other (words 5-6).
        const int pair = 3 + 2 * (x ^ Side(link));
        const CardEntry e = link.word[pair] | static_cast<CardEntry>(link.word[pair + 1]) << 16;
        if (d.CountFreeMonsterZones(x) > 0 && (Scratch() >> x & 1) && e != 0 &&
            d.FindGraveyardUid(x, CardUidOf(e)) >= 0) {
            if (Id(link) == 1116)
                DuelEvent::BeginSpecialSummonChoosePosition(x, e, DuelState::CannotNormalSummon(CardIndexOf(e)) ? 1 : 0,
                                                            32, kPileGraveyard, x);
            else
                DuelEvent::BeginSpecialSummon(x, e, 0, 1, 32, kPileGraveyard, x);
        }
        return To(k1159Next);
    }
    case k1159Next: SetCounter(Counter() + 1); return To(Counter() == 1 ? k1159Revive : k1159End);
    case k1159End: Response::EndBatch(); return 0;
    default: return 0;
    }
}

uint16_t Card1116(ChainLink& link, ChainLink* below) { return link.SourceKind() == 2 ? Card1159(link, below) : 0; }

enum Card1163Step : uint16_t {
    k1163Return = 128,
    k1163Begin = 127,
    k1163TurnOver = 126,
    k1163Summon = 125,
    k1163Mill = 124,
    k1163Next = 123,
    k1163Shuffle = 120,
};

namespace {
// Monsters that count towards the turn-overs: no fusion monster, none of 1920-1923.
bool CountsForTurnOver(uint16_t card)
{
    const int id = CardIdFromIndex(card);
    return !IsFusionMonster(card) && (id < 1920 || id > 1923);
}
} // namespace

uint16_t Card1163(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    constexpr int kCounts = 3, kMasks = 5;
    const int x = Counter() & 1;
    switch (Step()) {
    case k1163Return: {
        link.word[kCounts] = link.word[kCounts + 1] = 0;
        for (int side = 0; side < 2; ++side)
            for (int zone = 0; zone <= 4; ++zone) {
                const CardEntry e = d.Slot(side, zone).card;
                if (CardIndexOf(e) != 0 && CountsForTurnOver(CardIndexOf(e)))
                    ++link.word[kCounts + OwnerOf(e)];
            }
        DuelAct::ReturnZoneMaskToDeck(link, kBothSidesMonsters);
        for (int side : {TurnPlayer(), TurnPlayer() ^ 1})
            if (link.word[kCounts + side] > 0)
                ShuffleDeck(side);
        return To(k1163Begin);
    }
    case k1163Begin:
        SetCounter(TurnPlayer());
        link.word[kMasks] = link.word[kMasks + 1] = 0;
        SetScratch(SummonPermissions());
        Response::BeginBatch();
        return To(k1163TurnOver);
    case k1163TurnOver: {
        if (d.Player(x).deckCount == 0) {
            // An empty deck ends the side's turn-overs, however many were owed.
            link.word[kCounts + x] = 0;
            return To(k1163Next);
        }
        if (link.word[kCounts + x] == 0)
            return To(k1163Next);
        const CardEntry top = d.Player(x).deck[0];
        const uint16_t card = CardIndexOf(top);
        TurnOverTop(x, top);
        if (!IsMonsterCard(card))
            return To(k1163Mill);
        --link.word[kCounts + x];
        const int owner = OwnerOf(top);
        if (CardLevel(card) < 5 && CanUseFromGraveyardRule(x, card) && d.CountFreeMonsterZones(owner) > 0 &&
            (Scratch() >> owner & 1)) {
            d.resolveScratch = top;
            return To(k1163Summon);
        }
        return To(k1163Mill);
    }
    case k1163Summon: {
        const CardEntry card = d.resolveScratch;
        const int owner = OwnerOf(card);
        const int faceUp = DuelState::CannotNormalSummon(CardIndexOf(card)) ? 1 : 0;
        JoinMask(link, kMasks, owner, DuelEvent::BeginSpecialSummon(owner, card, faceUp, 1, 0, kPileDeck, x));
        return To(k1163Next);
    }
    case k1163Mill: DuelAct::MillDeck(x, 1, x != Side(link) ? 1 : 0); [[fallthrough]];
    case k1163Next:
        if (link.word[kCounts + x] > 0)
            return To(k1163TurnOver);
        return To(SwitchSides() ? k1163TurnOver : k1163Shuffle);
    case k1163Shuffle:
        ShuffleSetMonstersOfMasks(link, kMasks);
        Response::EndBatch();
        return 0;
    default: return 0;
    }
}

enum Card1149Step : uint16_t {
    k1149Return = 128,
    k1149Begin = 127,
    k1149Count = 126,
    k1149Tell = 125,
    k1149Choose = 124,
    k1149Summon = 123,
    k1149SideDone = 120,
    k1149Shuffle = 119,
};

namespace {
// Hand monsters the side may bring back: level 4 or less, and normally summonable.
int ReturnableHandMonsters(int side)
{
    const DuelPlayerState& p = Duel().Player(side);
    int n = 0;
    for (int i = 0; i < p.handCount && i < kHandCapacity; ++i) {
        const uint16_t card = CardIndexOf(p.hand[i]);
        if (card != 0 && IsMonsterCard(card) && CardLevel(card) <= 4 && !DuelState::CannotNormalSummon(card))
            ++n;
    }
    return n;
}
} // namespace

uint16_t Card1149(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    constexpr int kCounts = 3, kMasks = 5;
    const int x = LoopSide();
    switch (Step()) {
    case k1149Return: {
        link.word[kCounts] = link.word[kCounts + 1] = 0;
        link.word[kMasks] = link.word[kMasks + 1] = 0;
        const DuelAct::ZoneMask returned = DuelAct::ReturnZoneMaskToHand(link, kBothSidesMonsters);
        // The returns are only logged: the zones still hold the cards until they are played back.
        for (int side = 0; side < 2; ++side)
            for (int zone = 0; zone <= 4; ++zone) {
                const CardEntry e = d.Slot(side, zone).card;
                if ((returned & DuelAct::ZoneBit(side, zone)) && CardIndexOf(e) != 0 &&
                    CountsForTurnOver(CardIndexOf(e)))
                    ++link.word[kCounts + OwnerOf(e)];
            }
        return To(k1149Begin);
    }
    case k1149Begin:
        SetCounter(0);
        SetScratch(SummonPermissions());
        Response::BeginBatch();
        return To(k1149Count);
    case k1149Count: {
        if (link.word[kCounts + x] == 0)
            return To(k1149SideDone);
        int n = (Scratch() >> x & 1) ? ReturnableHandMonsters(x) : 0;
        n = std::min(n, d.CountFreeMonsterZones(x));
        DuelAct::SetSideFlag(x, 3, 1);
        DuelAct::SetSideFlag(x, 4, 1);
        if (Computer(x))
            WaitFrames(x, 60);
        link.word[kCounts + x] = static_cast<uint16_t>(std::min<int>(link.word[kCounts + x], n));
        return To(link.word[kCounts + x] != 0 ? k1149Tell : k1149SideDone);
    }
    case k1149Tell: Choice::RequestKind13(x, 1149); return To(k1149Choose);
    case k1149Choose: Choice::RequestKind6(x, link.Card()); return To(k1149Summon);
    case k1149Summon: {
        const int index = d.choice.answer[0];
        // An answer that names no hand card (none fitted, or a peer's index past the hand)
        // ends the side's summons.
        if (index >= d.Player(x).handCount || index >= kHandCapacity || CardIndexOf(d.Player(x).hand[index]) == 0) {
            link.word[kCounts + x] = 0;
            return To(k1149SideDone);
        }
        JoinMask(link, kMasks, x, DuelEvent::BeginSpecialSummon(x, d.Player(x).hand[index], 0, 1, 0, kPileHand, index));
        --link.word[kCounts + x];
        return To(link.word[kCounts + x] > 0 ? k1149Choose : k1149SideDone);
    }
    case k1149SideDone:
        DuelAct::SetSideFlag(x, 3, d.HandMustBeRevealed(x) != 0 ? 1 : 0);
        SetCounter(Counter() + 1);
        return To(Counter() == 1 ? k1149Count : k1149Shuffle);
    case k1149Shuffle:
        ShuffleSetMonstersOfMasks(link, kMasks);
        Response::EndBatch();
        return 0;
    default: return 0;
    }
}

} // namespace Resolve
