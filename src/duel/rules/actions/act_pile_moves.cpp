// Logged actions that move cards between the piles of a side, or destroy a card that is not
// on the field.
#include "duel/rules/actions/act_support.h"
#include "duel/rules/links/save_link.h"

using namespace ActSupport;

namespace {

// Command 142: the card with its uid from a side's pile to a place.
void LogPileMove(int srcSide, int srcPile, CardEntry card, int dstSide, int dstPile, int placement, int c)
{
    DuelLog::PushFor(CmdPileMove, 0, PileWord(srcSide, srcPile, CardUidOf(card)), PileWord(dstSide, dstPile, placement),
                     c);
}

// Cards whose trigger answers any trip of theirs to the graveyard from a pile: the same cards
// whose move from the field to the graveyard queues them.
bool IsGraveyardTriggerCard(int id) { return DuelAct::InList(DuelAct::kToGraveyardTriggerCards, id); }

void QueuePileTrigger(CardEntry card, int eventKind, int side)
{
    TriggerQueue::PushIfAllowed(MakeCardRef(CardIndexOf(card), kPileGraveyard, kRefOffField, eventKind, side),
                                CardUidOf(card), 0);
}

// The entry at index i of a side's pile, or 0 past its count.
CardEntry EntryAt(int side, int pile, int i)
{
    PileRef p = Duel().Pile(side, pile);
    return i >= 0 && i < *p.count ? p.entries[i] : 0;
}

// Deck cards from the top, then extra deck cards, for which match(entry, pile) holds; each is
// passed to move until one has moved without all. Returns the number moved.
template <class Match, class Move>
int WalkDeckAndExtra(int side, int all, Match match, Move move)
{
    int moved = 0;
    for (int pile : {kPileDeck, kPileExtra}) {
        PileRef p = Duel().Pile(side, pile);
        for (int i = 0; i < *p.count; ++i) {
            if (!match(p.entries[i], pile))
                continue;
            move(p.entries[i], pile);
            ++moved;
            if (!all)
                return moved;
        }
    }
    return moved;
}

// Graveyard to a hand: the shared body of the three graveyard-to-hand actions. The hand count
// and player bit of command 31 come from revealSide, as the presentation expects.
int GraveyardToHand(int side, CardEntry entry, int dstSide, int c, int revealSide)
{
    DuelState& d = Duel();
    if (d.FindGraveyardEntry(side, entry) == 0)
        return 0;
    const bool extra = IsFusionMonster(CardIndexOf(entry)) != 0;
    LogPileMove(side, kPileGraveyard, entry, dstSide, extra ? kPileExtra : kPileHand, d.Player(dstSide).handCount, c);
    if (!extra)
        DuelLog::PushFor(CmdRevealAddedCard, revealSide, IdOfEntry(entry), d.Player(revealSide).handCount, 0);
    return 1;
}

int DestroyPileEntry(int side, int pile, int index, int flag)
{
    const CardEntry entry = EntryAt(side, pile, index);
    return entry ? DuelAct::DestroyPileCard(side, pile, index, entry, flag) : 0;
}

} // namespace

namespace DuelAct {

int ReturnHandCardToDeck(int side, int handIndex, int onTop)
{
    const CardEntry entry = EntryAt(side, kPileHand, handIndex);
    if (!entry)
        return 0;
    LogPileMove(side, kPileHand, entry, OwnerOf(entry), kPileDeck, onTop ? 0 : 1, 0);
    return 1;
}

int ReturnGraveyardCardToDeck(int side, int uid, int onTop)
{
    const int i = Duel().FindGraveyardUid(side, uid);
    if (i < 0)
        return -1;
    const CardEntry entry = EntryAt(side, kPileGraveyard, i);
    const int to = IsFusionMonster(CardIndexOf(entry)) ? kPileExtra : kPileDeck;
    LogPileMove(side, kPileGraveyard, entry, side, to, onTop ? 0 : 1, 0);
    return 1;
}

void DiscardHandCard(int side, CardEntry entry, int flag)
{
    if (BanishesInstead())
        return BanishHandCard(side, entry, flag);
    const int owner = OwnerOf(entry), id = IdOfEntry(entry);
    LogPileMove(side, kPileHand, entry, owner, kPileGraveyard, 1, flag);
    if (((id == 462 || id == 533) && (flag & 1) && (side & 1) == owner) || IsGraveyardTriggerCard(id))
        QueuePileTrigger(entry, 31, owner);
    NotifyGraveyardWatchers(owner, 1);
    Response::AddOption(TurnPlayer(), 31, CardUidOf(entry) | static_cast<uint32_t>(flag & 1) << 16);
}

void BanishHandCard(int side, CardEntry entry, int c)
{
    const int owner = OwnerOf(entry);
    LogPileMove(side, kPileHand, entry, owner, kPileBanished, Duel().Player(owner).banishedCount, c);
}

int DiscardHandCardEntry(int side, int handIndex, CardEntry entry, int flag)
{
    if (handIndex < 0)
        return handIndex;
    DiscardHandCard(side, entry, flag);
    if (OwnerOf(entry) == (side & 1))
        Card1038DiscardWatch(side, 1);
    Card1142DiscardWatch(side);
    Response::AddOption(TurnPlayer(), 30, static_cast<uint32_t>(side & 1));
    return 1;
}

// An index past the hand names no card: nothing is discarded.
int DiscardHandCardAt(int side, int handIndex, int flag)
{
    const CardEntry entry = EntryAt(side, kPileHand, handIndex);
    if (!entry)
        return handIndex < 0 ? handIndex : -1;
    return DiscardHandCardEntry(side, handIndex, entry, flag);
}

int DiscardHandCardAtChecked(int side, int handIndex)
{
    const CardEntry entry = EntryAt(side, kPileHand, handIndex);
    const int result = DiscardHandCardAt(side, handIndex, 0);
    if (result <= 0)
        return result;
    if (Duel().FindSideCounter(side, CardUidOf(entry)) != 0) {
        AnnounceCard(side, IndexOfId(1091));
        DealEffectDamage(side, 2000);
    }
    return result;
}

int AddGraveyardCardToHand(int side, CardEntry entry) { return GraveyardToHand(side, entry, side, 0, side); }

int ReturnGraveyardCardToHand(const ChainLink& link, int side, CardEntry entry)
{
    return GraveyardToHand(side, entry, side, (side & 1) != link.Side() ? 1 : 0, link.Side());
}

int AddGraveyardCardToOpponentHand(const ChainLink& link, int side, CardEntry entry)
{
    const int to = (side & 1) ^ 1;
    return GraveyardToHand(side, entry, to, link.Side() != to ? 1 : 0, link.Side() ^ 1);
}

int BanishGraveyardCard(int side, CardEntry entry, int flag)
{
    LogPileMove(side, kPileGraveyard, entry, side, kPileBanished, 1, flag ? 1 : 0);
    return 1;
}

int AddDeckCardToHand(int side, int cardId)
{
    PileRef deck = Duel().Pile(side, kPileDeck);
    for (int i = 0; i < *deck.count; ++i)
        if (IdOfEntry(deck.entries[i]) == cardId) {
            LogPileMove(side, kPileDeck, deck.entries[i], side, kPileHand, Duel().Player(side).handCount, 0);
            return 1;
        }
    return 0;
}

void MillDeck(int side, int n, int flag)
{
    DuelState& d = Duel();
    n = std::clamp(n, 0, static_cast<int>(d.Player(side).deckCount));
    if (BanishesInstead())
        return BanishDeckTop(side, n);
    DuelLog::PushFor(CmdMillDeck, side, n, 0, flag);
    int foreign = 0;
    for (int i = 0; i < n; ++i) {
        const CardEntry card = d.Player(side).deck[i];
        const int id = IdOfEntry(card);
        if (IsGraveyardTriggerCard(id) || (id == 198 && flag))
            QueuePileTrigger(card, 29, side);
        if (OwnerOf(card) != (side & 1))
            ++foreign;
    }
    NotifyGraveyardWatchers(side, n - foreign);
    NotifyGraveyardWatchers(side ^ 1, foreign);
    Response::AddOption(TurnPlayer(), 29, 0);
}

void BanishDeckTop(int side, int n)
{
    DuelLog::PushFor(CmdMillDeck, side, std::clamp(n, 0, static_cast<int>(Duel().Player(side).deckCount)), 1, 0);
}

int SendDeckCardsByIdToGraveyard(int side, int cardId, int all, int flag)
{
    if (BanishesInstead())
        return BanishDeckCardsById(side, cardId, all, flag);
    const uint16_t named = IndexOfId(cardId);
    const bool triggers = IsGraveyardTriggerCard(cardId) || (cardId == 198 && flag);
    const int moved = WalkDeckAndExtra(
        side, all,
        [&](CardEntry e, int pile) {
            return IsSameCardName(CardIndexOf(e), named) && (pile == kPileExtra || OwnerOf(e) == (side & 1));
        },
        [&](CardEntry e, int pile) {
            LogPileMove(side, pile, e, side, kPileGraveyard, 1, flag ? 1 : 0);
            if (triggers)
                TriggerQueue::PushIfAllowed(MakeCardRef(named, kPileGraveyard, kRefOffField, 29, side), CardUidOf(e),
                                            0);
        });
    NotifyGraveyardWatchers(side, moved);
    Response::AddOption(TurnPlayer(), 29, 0);
    return moved;
}

int BanishDeckCardsById(int side, int cardId, int all, int flag)
{
    const uint16_t named = IndexOfId(cardId);
    return WalkDeckAndExtra(
        side, all, [&](CardEntry e, int) { return IsSameCardName(CardIndexOf(e), named) != 0; },
        [&](CardEntry e, int pile) { LogPileMove(side, pile, e, OwnerOf(e), kPileBanished, 1, flag); });
}

int DestroyPileCard(int side, int pile, int index, CardEntry entry, int flag)
{
    DuelState& d = Duel();
    const bool banish = BanishesInstead();
    const bool reachesGraveyard = !banish && !IsToken(entry);
    const int owner = OwnerOf(entry), id = IdOfEntry(entry);
    const uint16_t cardIndex = CardIndexOf(entry);
    DuelLog::PushFor(CmdCardBreak, side, pile << 8 | (index & 0xFF), banish ? 16 : 1, flag ? 3 : 2);
    if (reachesGraveyard)
        NotifyGraveyardWatchers(owner, 1);
    if (!banish && ((id == 198 && flag && pile == kPileDeck) || IsGraveyardTriggerCard(id)))
        QueuePileTrigger(entry, 31, owner);
    if (id == 954)
        for (int s : {side & 1, (side & 1) ^ 1})
            for (int z = 0; z <= 4; ++z)
                if (Follows954(d.Slot(s, z)))
                    DestroyZoneCard(s, z, flag ? 1 : 0, 0);
    if (id == 1514 && (side & 1) == owner && reachesGraveyard && flag &&
        !d.IsNegatedByCard1162(cardIndex, CardUidOf(entry))) {
        LogCardCommand114(side, kPileGraveyard, cardIndex, CardUidOf(entry));
        AddSideModifier(side, cardIndex, static_cast<uint16_t>(CardUidOf(entry) << 8 | 3));
    }
    Response::AddOption(TurnPlayer(), 31, CardUidOf(entry) | static_cast<uint32_t>(flag ? 1 : 0) << 16);
    return 1;
}

int SendHandCardTo(int side, int handIndex, CardEntry entry, int flag)
{
    return DestroyPileCard(side, kPileHand, handIndex, entry, flag);
}

int DestroyDeckCard(int side, int deckIndex, int flag) { return DestroyPileEntry(side, kPileDeck, deckIndex, flag); }
int DestroyExtraDeckCard(int side, int extraIndex, int flag)
{
    return DestroyPileEntry(side, kPileExtra, extraIndex, flag);
}

void LogSelectedCards108(int side)
{
    const SelectionList& sel = Duel().selection;
    const int count = std::min<int>(sel.count, kSelectionCapacity);
    for (int n = std::min(count, 5); n >= 1; --n)
        for (int i = 0; i < count; ++i)
            if ((sel.tags[i] >> 8) == n) {
                DuelLog::PushFor(CmdDeckCardToTop, side, kPileDeck, CardUidOf(sel.candidates[i]), 0);
                break;
            }
}

void ShuffleHand(int side)
{
    const int r = Random::Rand();
    DuelLog::PushFor(CmdShuffleHand, side, r, r >> 16, 0);
}

} // namespace DuelAct
