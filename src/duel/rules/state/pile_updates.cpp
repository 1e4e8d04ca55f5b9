#include <cstring>

#include "duel/rules/links/save_link.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/duel_state.h"

namespace {

int CardIdOfEntry(CardEntry e) { return CardIdFromIndex(CardIndexOf(e)); }

// Cards that vanish instead of entering the graveyard, the banished pile or the hand.
bool IsVanishingCard(CardEntry e)
{
    int id = CardIdOfEntry(e);
    return id >= 1920 && id <= 1923;
}

// Inserts at position i, moving the later entries up; refuses at capacity.
int InsertAt(PileRef pile, int i, CardEntry entry)
{
    int n = *pile.count;
    if (n >= pile.capacity)
        return kAppendFull;
    std::memmove(&pile.entries[i + 1], &pile.entries[i], sizeof(CardEntry) * (n - i));
    pile.entries[i] = entry;
    *pile.count = static_cast<uint8_t>(n + 1);
    return kAppendStored;
}

int Append(PileRef pile, CardEntry entry) { return InsertAt(pile, *pile.count, entry); }

// Removes entry i, closing the gap; the caller has checked i against the count.
void RemoveAt(PileRef pile, int i)
{
    int n = *pile.count;
    std::memmove(&pile.entries[i], &pile.entries[i + 1], sizeof(CardEntry) * (n - i - 1));
    *pile.count = static_cast<uint8_t>(n - 1);
}

bool InPile(PileRef pile, int i) { return i >= 0 && i < *pile.count; }

} // namespace

void DuelState::SwapCardWords(CardEntry& a, CardEntry& b)
{
    CardEntry t = a;
    a = b;
    b = t;
}

void DuelState::ClearEntryMarks(CardEntry& entry) { entry &= ~(1u << 14 | 0x1Fu << 19); }
void DuelState::ClearZoneEntryMarks(int side, int zone) { ClearEntryMarks(Slot(side, zone).card); }

// ---------------------------------------------------------------- placement

void DuelState::PlaceMonster(int side, int zone, CardEntry entry, int defence, int faceUp)
{
    FieldSlot& s = Slot(side, zone);
    std::memset(&s, 0, sizeof(s));
    s.card = entry;
    s.faceUpSerial = faceUpSerial++;
    s.state = static_cast<uint16_t>(kSlotCardMark | (defence & 1) | (faceUp & 1) << 1);
    s.flags = kZonePositionLocked | ((side & 1) != OwnerOf(entry) ? kZoneForeignControl : 0);
    Player(side).attackedMask &= static_cast<uint16_t>(~(1u << zone));
}

void DuelState::PlaceSpellTrap(int side, int zone, CardEntry entry, int faceUp)
{
    FieldSlot& s = Slot(side, zone);
    std::memset(&s, 0, sizeof(s));
    s.card = entry;
    s.faceUpSerial = faceUpSerial++;
    s.state = static_cast<uint16_t>((faceUp & 1) << 1);
    s.flags = (side & 1) != OwnerOf(entry) ? kZoneForeignControl : 0;
    uint16_t index = CardIndexOf(entry);
    if (!(faceUp & 1) && CardTypeOf(index) == 22 && CardMagicKind(index) != 5 && CountFaceUpOnField(1180) == 0)
        s.state |= kSlotArmed;
}

int DuelState::PutCardAt(int side, int t, int b, CardEntry entry)
{
    int result = kAppendStored;
    if (t >= 0 && t <= 4) {
        PlaceMonster(side, t, entry, b >> 8 & 1, b & 1);
        return result;
    }
    if (t >= kPileSpell && t <= kPileField) {
        PlaceSpellTrap(side, t, entry, b & 1);
        return result;
    }
    switch (t) {
    case kPileHand: result = AppendHand(side, entry); break;
    case kPileExtra: result = AppendExtraDeck(side, entry); break;
    case kPileDeck: result = b ? AppendDeckBottom(side, entry) : InsertDeckTop(side, entry); break;
    case kPileGraveyard: return AppendGraveyard(entry);
    case kPileBanished: result = AppendBanished(entry, static_cast<uint16_t>(b)); break;
    default: return kAppendDropped;
    }
    if ((side & 1) == OwnerOf(entry))
        DropNegationByUid(entry);
    return result;
}

int DuelState::RemoveCardAt(int side, int t, int i)
{
    if (t >= kPileHand && t <= kPileBanished && !InPile(Pile(side, t), i))
        return 0;
    CardEntry entry = PileSlotAddress(side, t, i);
    switch (t) {
    case kPileHand:
        BlankHandEntry(side, i);
        CompactHand(side);
        return 1;
    case kPileExtra: return RemoveExtraEntry(side, entry);
    case kPileDeck: return RemoveDeckEntry(side, entry);
    case kPileGraveyard: {
        int removed = RemoveGraveyardEntry(side, entry);
        DropNegationByUid(entry);
        return removed;
    }
    case kPileBanished: return RemoveBanishedEntry(side, entry);
    default: break;
    }
    if (t < 0 || t > kPileField || i < 0)
        return 0;
    if (t + i <= kPileField) {
        RemoveModifiersFromSource(side, t + i);
        ClearSlot(side, t + i);
        return 1;
    }
    std::memset(&BattleRecordAt(side, t), 0, sizeof(FieldSlot));
    return 1;
}

// An emptied zone is all zero and no longer counts as leaving.
void DuelState::ClearSlot(int side, int zone)
{
    std::memset(&Slot(side, zone), 0, sizeof(FieldSlot));
    if (zone <= kPileField)
        leavingZoneMask &= ~(1u << ((side & 1) * 16 + zone));
}

// ---------------------------------------------------------------- zone to pile

// Moves a zone's card into a pile of its owner. A full pile refuses the card, which then
// stays where it is rather than being lost.
template <class Put>
static int MoveZoneCard(DuelState& duel, int side, int zone, Put put)
{
    CardEntry entry = duel.Slot(side, zone).card;
    if (CardIndexOf(entry) == 0)
        return kAppendDropped;
    int result = put(entry);
    if (result == kAppendFull)
        return result;
    duel.RemoveModifiersFromSource(side, zone);
    duel.ClearSlot(side, zone);
    return result;
}

int DuelState::ZoneCardToGraveyard(int side, int zone)
{
    return MoveZoneCard(*this, side, zone, [&](CardEntry e) { return AppendGraveyard(e); });
}

int DuelState::ZoneCardToBanished(int side, int zone)
{
    return MoveZoneCard(*this, side, zone, [&](CardEntry e) { return AppendBanished(e, 0); });
}

int DuelState::ZoneCardToHand(int side, int zone)
{
    return MoveZoneCard(*this, side, zone, [&](CardEntry e) { return AppendHand(OwnerOf(e), e); });
}

int DuelState::ZoneCardToDeckTop(int side, int zone)
{
    return MoveZoneCard(*this, side, zone, [&](CardEntry e) {
        return IsFusionMonster(CardIndexOf(e)) ? AppendExtraDeck(OwnerOf(e), e) : InsertDeckTop(OwnerOf(e), e);
    });
}

int DuelState::ZoneCardToPile(int side, int zone, int banish)
{
    return banish ? ZoneCardToBanished(side, zone) : ZoneCardToGraveyard(side, zone);
}

// ---------------------------------------------------------------- appends and removals

int DuelState::AppendHand(int side, CardEntry entry)
{
    if (CardIndexOf(entry) == 0 || IsVanishingCard(entry))
        return kAppendDropped;
    if (CardFrameKind(CardIndexOf(entry)) == 2)
        return AppendExtraDeck(OwnerOf(entry), entry);
    return Append(Pile(side, kPileHand), entry);
}

int DuelState::AppendGraveyard(CardEntry entry)
{
    if (CardIndexOf(entry) == 0 || IsVanishingCard(entry))
        return kAppendDropped;
    return Append(Pile(OwnerOf(entry), kPileGraveyard), entry);
}

int DuelState::AppendBanished(CardEntry entry, uint16_t info)
{
    if (CardIndexOf(entry) == 0 || IsVanishingCard(entry))
        return kAppendDropped;
    DuelPlayerState& p = Player(OwnerOf(entry));
    int at = p.banishedCount;
    int result = Append(Pile(OwnerOf(entry), kPileBanished), entry);
    if (result == kAppendStored)
        p.banishedInfo[at] = info;
    return result;
}

int DuelState::AppendExtraDeck(int side, CardEntry entry) { return Append(Pile(side, kPileExtra), entry); }
int DuelState::InsertDeckTop(int side, CardEntry entry) { return InsertAt(Pile(side, kPileDeck), 0, entry); }
int DuelState::AppendDeckBottom(int side, CardEntry entry) { return Append(Pile(side, kPileDeck), entry); }

// A card that the hand cannot take goes back on top of the deck instead of being lost.
int DuelState::DrawToHand(int side)
{
    CardEntry entry = 0;
    if (!TakeDeckCardAt(side, 0, entry))
        return 0;
    if (AppendHand(side, entry) == kAppendFull) {
        InsertDeckTop(side, entry);
        return 0;
    }
    return 1;
}

// Takes entry i of a pile into out when it exists.
static int TakeAt(PileRef pile, int i, CardEntry& out)
{
    if (!InPile(pile, i))
        return 0;
    out = pile.entries[i];
    RemoveAt(pile, i);
    return 1;
}

int DuelState::TakeDeckCardAt(int side, int i, CardEntry& out) { return TakeAt(Pile(side, kPileDeck), i, out); }
int DuelState::TakeGraveyardAt(int side, int i, CardEntry& out) { return TakeAt(Pile(side, kPileGraveyard), i, out); }

int DuelState::RemoveGraveyardAt(int side, int i)
{
    CardEntry unused;
    return TakeAt(Pile(side, kPileGraveyard), i, unused);
}

int DuelState::RemoveBanishedAt(int side, int i)
{
    DuelPlayerState& p = Player(side);
    int n = p.banishedCount;
    CardEntry unused;
    if (!TakeAt(Pile(side, kPileBanished), i, unused))
        return 0;
    std::memmove(&p.banishedInfo[i], &p.banishedInfo[i + 1], sizeof(uint16_t) * (n - i - 1));
    return 1;
}

// Removes the first (or, from the top, the last) entry equal by the comparison rule.
static int FindEqual(DuelState& duel, PileRef pile, CardEntry entry, bool fromEnd)
{
    int n = *pile.count;
    for (int k = 0; k < n; ++k) {
        int i = fromEnd ? n - 1 - k : k;
        if (duel.EntriesEqual(pile.entries[i], entry))
            return i;
    }
    return -1;
}

template <int PileCodeV, bool FromEnd>
static int RemoveEqual(DuelState& duel, int side, CardEntry entry)
{
    PileRef pile = duel.Pile(side, PileCodeV);
    int i = FindEqual(duel, pile, entry, FromEnd);
    if (i < 0)
        return 0;
    if constexpr (PileCodeV == kPileBanished)
        return duel.RemoveBanishedAt(side, i);
    RemoveAt(pile, i);
    return 1;
}

int DuelState::RemoveDeckEntry(int side, CardEntry entry) { return RemoveEqual<kPileDeck, false>(*this, side, entry); }
int DuelState::RemoveExtraEntry(int side, CardEntry entry)
{
    return RemoveEqual<kPileExtra, false>(*this, side, entry);
}
int DuelState::RemoveHandEntry(int side, CardEntry entry) { return RemoveEqual<kPileHand, false>(*this, side, entry); }
int DuelState::RemoveBanishedEntry(int side, CardEntry entry)
{
    return RemoveEqual<kPileBanished, false>(*this, side, entry);
}
int DuelState::RemoveGraveyardEntry(int side, CardEntry entry)
{
    return RemoveEqual<kPileGraveyard, true>(*this, side, entry);
}

void DuelState::BlankHandEntry(int side, int i)
{
    DuelPlayerState& p = Player(side);
    if (i >= 0 && i < p.handCount)
        p.hand[i] &= ~0xFFFu;
}

void DuelState::CompactHand(int side)
{
    DuelPlayerState& p = Player(side);
    int kept = 0;
    for (int i = 0; i < p.handCount; ++i)
        if (CardIndexOf(p.hand[i]) != 0)
            p.hand[kept++] = p.hand[i];
    p.handCount = static_cast<uint8_t>(kept);
}

// The last graveyard entry that matches moves to the top; the ones above it move down.
template <class Match>
static void GraveyardToTop(DuelState& duel, int side, Match match)
{
    PileRef pile = duel.Pile(side, kPileGraveyard);
    for (int i = *pile.count - 1; i >= 0; --i) {
        if (!match(pile.entries[i]))
            continue;
        CardEntry e = pile.entries[i];
        RemoveAt(pile, i);
        Append(pile, e);
        return;
    }
}

void DuelState::GraveyardCardToTopById(int side, uint16_t cardIndex)
{
    GraveyardToTop(*this, side, [cardIndex](CardEntry e) { return CardIndexOf(e) == cardIndex; });
}

void DuelState::GraveyardCardToTopByUid(int side, int uid)
{
    GraveyardToTop(*this, side, [uid](CardEntry e) { return CardUidOf(e) == uid; });
}

// ---------------------------------------------------------------- shuffles

void DuelState::ShuffleDeck(int side, int passes)
{
    DuelPlayerState& p = Player(side);
    int count = p.deckCount;
    if (count == 0)
        return;
    if (GetRecordVersion() > 1000) {
        for (int d = count; d >= 1; --d)
            SwapCardWords(p.deck[d - 1], p.deck[RandomBelow(d)]);
        return;
    }
    for (int k = 0; k < passes * count; ++k) {
        int i = RandomBelow(count);
        int j = RandomBelow(count);
        SwapCardWords(p.deck[i], p.deck[j]);
    }
    if (mode >> (1 + (side & 1)) & 1)
        for (int id = 16; id <= 20; ++id)
            StackPieceInTop(1, id, 20);
}

int DuelState::ShuffleHand(int side)
{
    DuelPlayerState& p = Player(side);
    if (IsHandRevealed(side) || p.handCount < 2)
        return 0;
    for (int n = p.handCount; n >= 2; --n)
        SwapCardWords(p.hand[RandomBelow(n)], p.hand[n - 1]);
    return 1;
}

void DuelState::StackPieceInTop(int side, int id, int n)
{
    DuelPlayerState& p = Player(side);
    for (int i = 0; i < p.deckCount; ++i) {
        if (CardIdOfEntry(p.deck[i]) != id)
            continue;
        int range = n < p.deckCount ? n : p.deckCount;
        SwapCardWords(p.deck[i], p.deck[RandomBelow(range)]);
        return;
    }
}

// ---------------------------------------------------------------- flag bits

static void SetBit(uint32_t& word, int n, int value)
{
    if (n < 0 || n > 31)
        return;
    if (value)
        word |= 1u << n;
    else
        word &= ~(1u << n);
}

void DuelState::SetDuelFlagBit(int n, int value) { SetBit(duelFlags, n, value); }
void DuelState::SetSideFlagBit(int side, int n, int value) { SetBit(SideFlags(side), n, value); }

void DuelState::SetZoneFlagBit(int side, int zone, int n, int value)
{
    if (zone >= 0 && zone < kSlotCount)
        SetBit(Slot(side, zone).flags, n, value);
}
