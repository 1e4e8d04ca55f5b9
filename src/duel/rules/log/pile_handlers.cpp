// Rules-side handlers of the commands that move cards between piles (and from piles to zones).
#include "duel/rules/links/duel_screen_link.h"
#include "duel/rules/log/command_support.h"
#include "duel/rules/log/rules_handlers.h"

using namespace CommandSupport;

namespace CommandSupport {

bool TakeFromPile(DuelState& d, int side, int pile, int i, CardEntry& out)
{
    if (!IsPile(pile))
        return false;
    PileRef p = d.Pile(side, pile);
    if (i < 0 || i >= *p.count)
        return false;
    out = p.entries[i];
    if (pile == kPileBanished)
        return d.RemoveBanishedAt(side, i) != 0;
    for (int k = i; k + 1 < *p.count; ++k)
        p.entries[k] = p.entries[k + 1];
    --*p.count;
    p.entries[*p.count] = 0;
    return true;
}

} // namespace CommandSupport

namespace {

DuelLogEntry& Cur() { return Duel().currentCommand; }
int Player() { return PlayerOf(Duel().currentCommand); }
IDuelScreen& Screen() { return DuelScreen::Get(); }

inline constexpr uint32_t kEntryMarks = 1u << 14 | 0x1Fu << 19; // bits 14 and 19-23

// The card taken at step 1 of an animated move, with the board places it travels between.
struct Taken {
    CardEntry entry = 0;
    uint16_t from = 0;
    uint16_t to = 0;
};

// The animated pile move: step 0 advances (or goes straight on with atOnce); step 1 takes the
// card out of its source into the scratch entry and latches the board move; step 2 waits for
// the effects when asked to, writes the card to its destination and finishes. take returns
// false when there is nothing to move; it checks the destination can take the card first, so
// a card is never taken out and then lost.
template <class Take, class Put>
void AnimatedMove(Take take, Put put, bool waitEffects, bool atOnce = false)
{
    DuelState& d = Duel();
    int step = DuelProgress::Step(d);
    if (step == 0) {
        DuelProgress::Advance(d);
        if (!atOnce)
            return;
        step = 1;
    }
    if (step == 1) {
        Taken t;
        if (!take(t)) {
            DuelProgress::Finish(d);
            return;
        }
        d.moveScratch = t.entry;
        Screen().RequestCardMoveKind3(CardIndexOf(t.entry), t.from, t.to);
        DuelProgress::Advance(d);
        return;
    }
    if (waitEffects && Screen().IsAnyDuelEffectAlive())
        return;
    put(d.moveScratch);
    d.moveScratch = 0;
    DuelProgress::Finish(d);
}

// The first (or last) pile card matching the command's card word, taken out when the
// destination can take it.
bool TakeMatching(Taken& t, int side, int pile, bool fromEnd, int dstSide, int dstPile)
{
    DuelState& d = Duel();
    const int i = FindMatching(d, side, pile, EntryFromIdWord(Cur().a), fromEnd);
    if (i < 0)
        return false;
    if (!CanReceive(d, dstSide, dstPile))
        return Refuse(d), false;
    t.from = Location(side, pile, i);
    t.to = Location(dstSide, dstPile, dstPile == kPileHand ? d.PileCount(dstSide, kPileHand) : 0);
    return TakeFromPile(d, side, pile, i, t.entry);
}

int CardSide() { return Cur().a >> 12 & 1; }

// --- draws and mills

void Draw()
{
    DuelState& d = Duel();
    DuelLogEntry& e = Cur();
    const int player = Player();
    switch (DuelProgress::Step(d)) {
    case 0:
        DuelProgress::Advance(d);
        // A count of 0 draws nothing (the rules never log it; a foreign file might).
        if (e.b == 0)
            return DuelProgress::Finish(d);
        if (d.Player(player).deckCount == 0) {
            d.Player(player).resultFlags |= 1;
            DuelProgress::Finish(d);
        }
        return;
    case 1: {
        // A deck that runs out part-way ends the command; the deck-out loss belongs to a
        // draw that finds the deck empty as it starts.
        CardEntry top = 0;
        if (!CanReceive(d, player, kPileHand) || !d.TakeDeckCardAt(player, 0, top))
            return DuelProgress::Finish(d);
        d.AppendHand(player, top);
        Screen().RequestCardMoveKind3(CardIndexOf(top), Location(player, kPileDeck, 0),
                                      Location(player, kPileHand, d.Player(player).handCount));
        DuelProgress::Advance(d);
        return;
    }
    default:
        if (e.b-- != 1)
            return DuelProgress::SetStep(d, 1);
        DuelProgress::Finish(d);
    }
}

// 98 and 99: the deck's top cards one by one to the graveyard or the banished pile, the count
// kept in the frame counter.
void Mill(bool alwaysBanish, bool waitEffects)
{
    DuelState& d = Duel();
    const DuelLogEntry& e = Cur();
    const int player = Player();
    const bool banish = alwaysBanish || e.b != 0;
    switch (DuelProgress::Step(d)) {
    case 0:
        DuelProgress::Advance(d);
        DuelProgress::SetFrames(d, e.a & 127);
        if ((e.a & 127) == 0)
            DuelProgress::Finish(d);
        return;
    case 1: {
        CardEntry top = 0;
        if (!d.TakeDeckCardAt(player, 0, top))
            return DuelProgress::Finish(d);
        if (!alwaysBanish && e.c != 0)
            top |= 1u << 22;
        d.moveScratch = top;
        Screen().RequestCardMoveKind3(CardIndexOf(top), Location(player, kPileDeck, 0),
                                      Location(OwnerOf(top), banish ? kPileBanished : kPileGraveyard, 0));
        DuelProgress::SetStep(d, 2);
        return;
    }
    case 2: {
        if (waitEffects && Screen().IsAnyDuelEffectAlive())
            return;
        banish ? d.AppendBanished(d.moveScratch, 0) : d.AppendGraveyard(d.moveScratch);
        d.moveScratch = 0;
        const int left = DuelProgress::Frames(d) - 1;
        DuelProgress::SetFrames(d, left);
        DuelProgress::SetStep(d, left > 0 ? 1 : 3);
        return;
    }
    default: DuelProgress::Finish(d);
    }
}

// --- deck

void DeckToHand()
{
    AnimatedMove([](Taken& t) { return TakeMatching(t, CardSide(), kPileDeck, false, Player(), kPileHand); },
                 [](CardEntry c) { Duel().AppendHand(Player(), c); }, false);
}

void DeckToMonsterZone()
{
    const int zone = Cur().c;
    if (!IsMonsterZone(zone)) {
        Refuse(Duel());
        return DuelProgress::Finish(Duel());
    }
    AnimatedMove([zone](Taken& t) { return TakeMatching(t, Player(), kPileDeck, false, Player(), zone); },
                 [zone](CardEntry c) { Duel().PlaceMonster(Player(), zone, c, 0, 1); }, false);
}

// 103, 104 and 221: a matching deck or extra deck card to its owner's graveyard or banished pile.
void PileToGraveyard(int source, bool banish)
{
    AnimatedMove(
        [source, banish](Taken& t) {
            return TakeMatching(t, Player(), source, false, CardSide(), banish ? kPileBanished : kPileGraveyard);
        },
        [banish](CardEntry c) { banish ? Duel().AppendBanished(c, 0) : Duel().AppendGraveyard(c); }, true);
}

// 101, 220, 194, 211: a matching card leaves its pile.
void RemoveMatching(int side, int pile, bool fromEnd)
{
    DuelState& d = Duel();
    CardEntry unused;
    TakeFromPile(d, side, pile, FindMatching(d, side, pile, EntryFromIdWord(Cur().a), fromEnd), unused);
    DuelProgress::Finish(d);
}

// 106, 107, 203, 215, 125, 126: a card named by the command enters a pile.
template <class Put>
void AddCard(CardEntry card, int side, int pile, Put put)
{
    DuelState& d = Duel();
    if (CardIndexOf(card) != 0) {
        if (CanReceive(d, side, pile))
            put(d, card);
        else
            Refuse(d);
    }
    DuelProgress::Finish(d);
}

void DeckCardToTop()
{
    DuelState& d = Duel();
    const DuelLogEntry& e = Cur();
    const int player = Player();
    const uint32_t loc = d.FindCardByUid(e.b);
    CardEntry card = 0;
    if (e.a == kPileDeck && loc != kLocationNotFound && (loc & 0xFF) == static_cast<uint32_t>(player) &&
        (loc >> 8 & 0xFF) == kPileDeck && TakeFromPile(d, player, kPileDeck, static_cast<int>(loc >> 16), card))
        d.InsertDeckTop(player, card);
    Screen().ResetDeckPile(player);
    DuelProgress::Finish(d);
}

// --- graveyard

void GraveyardToHand()
{
    AnimatedMove(
        [](Taken& t) {
            const bool fusion = IsFusionMonster(CardIndexFromId(Cur().a & 0xFFF));
            return TakeMatching(t, Player(), kPileGraveyard, true, Player(), fusion ? kPileExtra : kPileHand);
        },
        [](CardEntry c) {
            c &= ~kEntryMarks;
            IsFusionMonster(CardIndexOf(c)) ? Duel().AppendExtraDeck(Player(), c) : Duel().AppendHand(Player(), c);
        },
        false, true);
}

void GraveyardToDeck(bool top)
{
    AnimatedMove([](Taken& t) { return TakeMatching(t, Player(), kPileGraveyard, true, CardSide(), kPileDeck); },
                 [top](CardEntry c) {
                     c &= ~kEntryMarks;
                     top ? Duel().InsertDeckTop(OwnerOf(c), c) : Duel().AppendDeckBottom(OwnerOf(c), c);
                 },
                 false);
}

void GraveyardToBanished()
{
    AnimatedMove([](Taken& t) { return TakeMatching(t, Player(), kPileGraveyard, true, CardSide(), kPileBanished); },
                 [](CardEntry c) { Duel().AppendBanished(c, 0); }, true);
}

void BanishedToGraveyard()
{
    AnimatedMove([](Taken& t) { return TakeMatching(t, CardSide(), kPileBanished, false, CardSide(), kPileGraveyard); },
                 [](CardEntry c) { Duel().AppendGraveyard(c); }, false);
}

// 214: the whole graveyard, top card first, onto the deck, one card per frame.
void WholeGraveyardToDeck()
{
    DuelState& d = Duel();
    const int player = Player();
    const int n = d.Player(player).graveyardCount;
    CardEntry top = 0;
    if (n == 0 || !TakeFromPile(d, player, kPileGraveyard, n - 1, top))
        return DuelProgress::Finish(d);
    const bool fusion = IsFusionMonster(CardIndexOf(top));
    const int dst = fusion ? kPileExtra : kPileDeck;
    if (!CanReceive(d, OwnerOf(top), dst)) {
        d.AppendGraveyard(top);
        Refuse(d);
        return DuelProgress::Finish(d);
    }
    fusion ? d.AppendExtraDeck(OwnerOf(top), top) : d.InsertDeckTop(OwnerOf(top), top);
    Screen().RequestCardMoveKind3(CardIndexOf(top), Location(player, kPileGraveyard, n - 1), Location(player, dst, 0));
}

// --- hand

// The marks a hand card takes as it goes to the graveyard (192) or the banished pile (193).
CardEntry MarkHandCard(CardEntry c, uint16_t marks, bool banish)
{
    if (banish && (marks & 16)) {
        c |= 1u << 19;
        c &= ~(1u << 20);
    }
    if (marks & 32) {
        c |= 1u << 20;
        c &= ~(1u << 19);
    }
    if (marks & 1)
        c |= 1u << 22;
    return c;
}

// 192, 193, 195, 204, 205: hand card a leaves; its place is blanked at step 1 and the hand
// closes up at step 2.
template <class Put>
void HandCardOut(int dstPile, bool waitEffects, Put put)
{
    DuelState& d = Duel();
    const DuelLogEntry& e = Cur();
    const int player = Player();
    if (DuelProgress::Step(d) == 0 && e.a >= d.Player(player).handCount) {
        Refuse(d);
        return DuelProgress::Finish(d);
    }
    AnimatedMove(
        [&](Taken& t) {
            CardEntry c = d.Player(player).hand[e.a];
            if (CardIndexOf(c) == 0 || !CanReceive(d, OwnerOf(c), dstPile))
                return Refuse(d), false;
            t.entry = c;
            t.from = Location(player, kPileHand, e.a);
            t.to = Location(OwnerOf(c), dstPile, 0);
            d.BlankHandEntry(player, e.a);
            return true;
        },
        [&](CardEntry c) {
            d.CompactHand(player);
            put(c);
        },
        waitEffects);
}

void HandToPile(bool banish, uint16_t marks)
{
    // b = 0 is never logged; such an entry does nothing instead of stalling playback.
    if (Cur().b == 0)
        return DuelProgress::Finish(Duel());
    HandCardOut(banish ? kPileBanished : kPileGraveyard, banish, [banish, marks](CardEntry c) {
        c = MarkHandCard(c, marks, banish);
        banish ? Duel().AppendBanished(c, 0) : Duel().AppendGraveyard(c);
    });
}

void HandToDeck()
{
    const bool top = Cur().b != 0;
    HandCardOut(kPileDeck, false, [top](CardEntry c) {
        top ? Duel().InsertDeckTop(OwnerOf(c), c) : Duel().AppendDeckBottom(OwnerOf(c), c);
    });
}

// 199: hand card b of the opponent and hand card a of the player change hands.
void HandExchange()
{
    DuelState& d = Duel();
    const DuelLogEntry& e = Cur();
    const int player = Player(), other = player ^ 1;
    DuelPlayerState& mine = d.Player(player);
    DuelPlayerState& theirs = d.Player(other);
    switch (DuelProgress::Step(d)) {
    case 0:
        if (e.a >= mine.handCount || e.b >= theirs.handCount || mine.handCount >= kHandCapacity ||
            theirs.handCount >= kHandCapacity) {
            Refuse(d);
            return DuelProgress::Finish(d);
        }
        mine.hand[mine.handCount++] = theirs.hand[e.b];
        Screen().RequestCardMoveKind3(CardIndexOf(theirs.hand[e.b]), Location(other, kPileHand, e.b),
                                      Location(player, kPileHand, mine.handCount - 1));
        break;
    case 1: d.BlankHandEntry(other, e.b), d.CompactHand(other); break;
    case 2:
        theirs.hand[theirs.handCount++] = mine.hand[e.a];
        Screen().RequestCardMoveKind3(CardIndexOf(mine.hand[e.a]), Location(player, kPileHand, e.a),
                                      Location(other, kPileHand, theirs.handCount - 1));
        break;
    case 3: d.BlankHandEntry(player, e.a), d.CompactHand(player); break;
    default: return DuelProgress::Finish(d);
    }
    DuelProgress::Advance(d);
}

} // namespace

namespace RulesHandlers {

bool RunPileMoves(int n)
{
    DuelState& d = Duel();
    const DuelLogEntry& e = Cur();
    switch (n) {
    case CmdDraw: Draw(); return true;
    case CmdMillDeck: Mill(false, false); return true;
    case CmdBanishDeckTop: Mill(true, true); return true;
    case CmdDeckToHand: DeckToHand(); return true;
    case CmdDeckRemove: RemoveMatching(Player(), kPileDeck, false); return true;
    case CmdDeckToMonsterZone: DeckToMonsterZone(); return true;
    case CmdDeckToGraveyard: PileToGraveyard(kPileDeck, e.c & 1); return true;
    case CmdDeckToBanished: PileToGraveyard(kPileDeck, true); return true;
    case CmdExtraDeckToGraveyard: PileToGraveyard(kPileExtra, e.c & 1); return true;
    case CmdExtraDeckRemove: RemoveMatching(Player(), kPileExtra, false); return true;
    case CmdDeckTopInsert:
        AddCard(EntryFromIdWord(e.a), CardSide(), kPileDeck,
                [](DuelState& s, CardEntry c) { s.InsertDeckTop(OwnerOf(c), c); });
        Screen().ResetDeckPile(Player());
        return true;
    case CmdDeckBottomInsert:
        AddCard(EntryFromIdWord(e.a), CardSide(), kPileDeck,
                [](DuelState& s, CardEntry c) { s.AppendDeckBottom(OwnerOf(c), c); });
        return true;
    case CmdDeckCardToTop: DeckCardToTop(); return true;
    case CmdGraveyardToHand: GraveyardToHand(); return true;
    case CmdGraveyardToDeckTop: GraveyardToDeck(true); return true;
    case CmdGraveyardToDeckBottom: GraveyardToDeck(false); return true;
    case CmdGraveyardToBanished: GraveyardToBanished(); return true;
    case CmdGraveyardRemove: RemoveMatching(CardSide(), kPileGraveyard, true); return true;
    case CmdGraveyardAdd:
        AddCard(EntryFromIdWord(e.a), CardSide(), kPileGraveyard,
                [](DuelState& s, CardEntry c) { s.AppendGraveyard(c); });
        return true;
    case CmdGraveyardAddEntry: {
        const CardEntry c = EntryFromIdWord(e.a, e.b);
        AddCard(c, OwnerOf(c), kPileGraveyard, [](DuelState& s, CardEntry x) { s.AppendGraveyard(x); });
        return true;
    }
    case CmdBanishedAddEntry: {
        const CardEntry c = EntryFromIdWord(e.a, e.b);
        AddCard(c, OwnerOf(c), kPileBanished, [](DuelState& s, CardEntry x) { s.AppendBanished(x, 0); });
        return true;
    }
    case CmdBanishedToGraveyard: BanishedToGraveyard(); return true;
    case CmdGraveyardToDeck: WholeGraveyardToDeck(); return true;
    case CmdHandToGraveyard: HandToPile(false, e.c); return true;
    case CmdHandToBanished: HandToPile(true, e.c); return true;
    case CmdHandToGraveyardMarked: HandToPile(false, 32); return true;
    case CmdHandToBanishedMarked: HandToPile(true, 32); return true;
    case CmdHandToDeck: HandToDeck(); return true;
    case CmdHandRemove: RemoveMatching(Player(), kPileHand, false); return true;
    case CmdHandAdd:
        AddCard(EntryFromIdWord(e.a), Player(), kPileHand,
                [](DuelState& s, CardEntry c) { s.AppendHand(PlayerOf(s.currentCommand), c); });
        return true;
    case CmdHandExchange: HandExchange(); return true;
    default: (void)d; return false;
    }
}

} // namespace RulesHandlers
