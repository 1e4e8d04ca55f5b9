#include "duel/rules/log/presented_changes.h"

#include <algorithm>

#include "duel/rules/engine/choice.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/engine/selection_bridge.h"
#include "duel/rules/links/battle_link.h"
#include "duel/rules/links/duel_links.h"
#include "duel/rules/links/save_link.h"
#include "duel/rules/log/command_support.h"
#include "duel/rules/state/random.h"

using namespace CommandSupport;

namespace {

using PresentedChange::Facts;
using PresentedChange::kApplied;
using PresentedChange::kNoLocation;
using PresentedChange::kNothing;

inline constexpr uint32_t kEntryTurnMarks = 7u << 21;            // bits 21-23
inline constexpr uint32_t kEntryHandMarks = 1u << 14 | 3u << 19; // cleared entering hand, extra deck, deck

// The card the command's words name at a place, checked against the records.
struct Place {
    int side = 0;
    int t = 0; // zone 0-10 or pile 11-15
    int i = 0; // index in the pile; for zones added to t, a sum above 10 is the battle record copy
};

bool IsBattleCopy(const Place& p) { return IsZone(p.t) && p.t + p.i > kPileField; }

// The facts of the change being applied; the rules run on one thread and a change never
// starts another.
Facts* g_facts = nullptr;

class FactsScope {
public:
    explicit FactsScope(Facts& f) : outer_(g_facts) { g_facts = &f; }
    ~FactsScope() { g_facts = outer_; }
    FactsScope(const FactsScope&) = delete;
    FactsScope& operator=(const FactsScope&) = delete;

private:
    Facts* outer_;
};

// A place as the board names it: a zone by its own number, a battle record copy as index 255.
int Shown(DuelState& d, int side, int t, int i)
{
    if (IsZone(t)) {
        const bool copy = t + i > kPileField;
        t = copy ? t : t + i;
        i = copy ? 255 : 0;
    }
    int location = Location(side, t, i);
    if (d.SlotStateBit0(side, t, i))
        location |= 1 << 14;
    if (d.IsLocationVisible(side, t, i))
        location |= 1 << 15;
    return location;
}

void NoteFrom(DuelState& d, int side, int t, int i)
{
    if (!g_facts)
        return;
    g_facts->card = CardIndexOf(d.PileSlotAddress(side, t, i));
    g_facts->from = Shown(d, side, t, i);
}

void NoteTo(DuelState& d, int side, int t, int i)
{
    if (g_facts)
        g_facts->to = Shown(d, side, t, i);
}

void NoteCard(CardEntry entry)
{
    if (g_facts)
        g_facts->card = CardIndexOf(entry);
}

// Where a card put into a place by PutCardAt (placement word b) now lies: piles append, except
// the deck's top, which is index 0. A pile that did not take it leaves the place's first index.
void NoteLanded(DuelState& d, int side, int t, int placement, int countBefore)
{
    if (IsZone(t) || !IsPile(t))
        return NoteTo(d, side, t, 0);
    const int count = d.PileCount(side, t);
    const bool top = t == kPileDeck && placement == 0;
    NoteTo(d, side, t, count > countBefore && !top ? count - 1 : 0);
}

// Whether a place holds a card the command may take.
bool HoldsCard(DuelState& d, const Place& p)
{
    if (IsPile(p.t))
        return p.i >= 0 && p.i < d.PileCount(p.side, p.t) && CardIndexOf(d.PileSlotAddress(p.side, p.t, p.i)) != 0;
    if (!IsZone(p.t) || p.i < 0)
        return false;
    return CardIndexOf(d.PileSlotAddress(p.side, p.t, p.i)) != 0;
}

// The place FindCardByUid gives, as a Place.
Place PlaceOfUid(uint32_t loc)
{
    const int index = static_cast<int>(loc >> 16);
    return {static_cast<int>(loc & 1), static_cast<int>(loc >> 8 & 0xFF), index == 0xFFFF ? 0xFF : index};
}

// The state move of a card: out of its place, into the destination (PutCardAt's placement
// word b). The destination is checked first, so no card is taken out and then lost.
int MoveCard(DuelState& d, const Place& from, CardEntry entry, int dstSide, int dstPile, int placement)
{
    if (!CanReceive(d, dstSide, dstPile) && !(IsZone(dstPile) && dstSide == from.side && dstPile == from.t + from.i))
        return Refuse(d);
    // Piles remove by entry, not by index: in old records two entries can be equal, and the
    // copy the rules remove (the topmost in the graveyard, the first elsewhere) is the one a
    // replay must remove too.
    NoteFrom(d, from.side, from.t, from.i);
    NoteCard(entry);
    if (d.RemoveCardAt(from.side, from.t, from.i) == 0)
        return kNothing;
    const int landedSide = dstPile == kPileGraveyard || dstPile == kPileBanished ? OwnerOf(entry) : dstSide;
    const int before = IsPile(dstPile) ? d.PileCount(landedSide, dstPile) : 0;
    d.PutCardAt(dstSide, dstPile, placement, entry);
    NoteLanded(d, landedSide, dstPile, placement, before);
    return kApplied;
}

// 181: old records move a zone's card in two commands, this one emptying the zone and a
// later one writing the destination, so the card is neither lost nor held twice. The first
// part names the card's way (to a pile it lies face up at index 1 of the graveyard or
// banished pile, out of a monster zone it stands upright), the second empties the zone.
int CardMoveRequestNamed(DuelState& d, const DuelLogEntry& e)
{
    const int side = e.a & 1;
    const int zone = e.a >> 8;
    if (!IsZone(zone))
        return Refuse(d);
    if (!Occupied(d.Slot(side, zone)))
        return kNothing;
    NoteFrom(d, side, zone, 0);
    if (g_facts) {
        const int dstPile = e.b >> 8 & 0x1F;
        const bool onPile = dstPile == kPileGraveyard || dstPile == kPileBanished;
        int to = (g_facts->from & ~0x3FFF) | Location(e.b & 1, dstPile, onPile ? 1 : 0);
        if (dstPile > 4)
            to &= ~(1 << 14);
        if (onPile)
            to |= 1 << 15;
        g_facts->to = to;
    }
    return kApplied;
}

int CardMoveRequestClear(DuelState& d, const DuelLogEntry& e)
{
    const int side = e.a & 1, zone = e.a >> 8;
    if (!IsZone(zone) || !Occupied(d.Slot(side, zone)))
        return kNothing;
    d.ClearSlot(side, zone);
    return kApplied;
}

int OwnPile(CardEntry e, bool banish) { return banish ? kPileBanished : kPileGraveyard; }

FieldSlot* OccupiedZone(DuelState& d, int side, int zone)
{
    if (!IsZone(zone))
        return nullptr;
    FieldSlot& s = d.Slot(side, zone);
    return Occupied(s) ? &s : nullptr;
}

#define REQUIRE_ZONE(zone)                                                                                             \
    if (!IsZone(zone))                                                                                                 \
        return Refuse(d);                                                                                              \
    FieldSlot* slot = OccupiedZone(d, p, zone);                                                                        \
    if (!slot)                                                                                                         \
        return kNothing;                                                                                               \
    NoteFrom(d, p, zone, 0);

// --- turn, flags, life points

int TurnChange(DuelState& d)
{
    ++d.turnCounter;
    d.phase = 0;
    d.turnState = static_cast<uint16_t>(((d.turnState ^ 1) & ~0xEu) | 7 << 1);
    return kApplied;
}

int SetFlag(DuelState& d, uint32_t& word, int bit, int value)
{
    if (bit < 0 || bit > 31)
        return Refuse(d);
    word = value ? word | 1u << bit : word & ~(1u << bit);
    return kApplied;
}

// --- battle

// The battle flags word aimed from the attacker at a target (a direct attack aims at zone 5).
uint16_t Aimed(uint16_t f, int attackerSide, int targetSide, int attackerZone, int targetZone, bool direct)
{
    f = BattleFlags::WithBits(f, kBattleFlagDirect, direct);
    f = BattleFlags::WithAttackerSide(BattleFlags::WithTargetSide(f, targetSide), attackerSide);
    return BattleFlags::WithTargetZone(BattleFlags::WithAttackerZone(f, attackerZone), targetZone);
}

int AttackOnMonster(DuelState& d, int p, const DuelLogEntry& e)
{
    if (!IsMonsterZone(e.a) || !IsMonsterZone(e.b) || e.c > 2)
        return Refuse(d);
    const int target = e.c == 0 ? 1 - p : e.c - 1;
    d.battleFlags = Aimed(d.battleFlags, p, target, e.a, e.b, false);
    return kApplied;
}

int DirectAttack(DuelState& d, int p, const DuelLogEntry& e)
{
    if (!IsMonsterZone(e.a))
        return Refuse(d);
    d.battleFlags = Aimed(d.battleFlags, p, 1 - p, e.a, kDirectTargetZone, true);
    return kApplied;
}

// 60: the battling card leaves its zone for the battle record copy. The first part names the
// move (the card keeps its look), the second writes it.
int SlotToBattleCopyNamed(DuelState& d, int p, const DuelLogEntry& e)
{
    REQUIRE_ZONE(e.a);
    (void)slot;
    if (g_facts)
        g_facts->to = (g_facts->from & 0xC000) | Location(p, e.a, 255);
    return kApplied;
}

int SlotToBattleCopy(DuelState& d, int p, const DuelLogEntry& e)
{
    REQUIRE_ZONE(e.a);
    d.RemoveModifiersFromSource(p, e.a);
    d.battleRecords[e.b & 1] = *slot;
    d.ClearSlot(p, e.a);
    return kApplied;
}

// 124: the battle record copy's card is destroyed.
int BattleDestroy(DuelState& d, int p, const DuelLogEntry& e)
{
    if (!IsMonsterZone(e.a))
        return Refuse(d);
    FieldSlot& copy = d.BattleRecordAt(p, e.a);
    if (!Occupied(copy))
        return kNothing;
    CardEntry entry = copy.card | 1u << 21 | 1u << 23;
    SetBits(entry, 1u << 22, e.c & 1);
    const bool banish = e.b & 1;
    if (!banish && OwnerOf(entry) == p)
        MarkMonsterLoss(d, p, entry);
    if (!CanReceive(d, OwnerOf(entry), OwnPile(entry, banish)))
        return Refuse(d);
    NoteFrom(d, p, e.a, 255);
    const int dstPile = OwnPile(entry, banish), before = d.PileCount(OwnerOf(entry), dstPile);
    copy = FieldSlot{};
    d.PutCardAt(OwnerOf(entry), dstPile, 0, entry);
    NoteLanded(d, OwnerOf(entry), dstPile, 0, before);
    return kApplied;
}

// --- cards leaving and moving

// 121: a pile card, zone card or battle record copy breaks to the graveyard or banished pile.
int CardBreak(DuelState& d, int p, const DuelLogEntry& e)
{
    const Place from{p, e.a >> 8, e.a & 0xFF};
    if (!IsPile(from.t) && !IsZone(from.t))
        return Refuse(d);
    if (IsPile(from.t) && from.i >= d.PileCount(p, from.t))
        return Refuse(d);
    if (!HoldsCard(d, from))
        return kNothing;
    CardEntry entry = (d.PileSlotAddress(p, from.t, from.i) | 1u << 23) & ~(1u << 21);
    SetBits(entry, 1u << 22, e.c & 1);
    const bool banish = e.b == 16;
    const bool ownMonsterZone = from.t + from.i <= 4 && OwnerOf(entry) == p;
    if (e.c & 8)
        entry &= ~(1u << 14);
    else if (ownMonsterZone && !banish)
        MarkMonsterLoss(d, p, entry);
    return MoveCard(d, from, entry, OwnerOf(entry), OwnPile(entry, banish), 0);
}

// 142: the card with a uid moves from the named source to the named target.
int PileMove(DuelState& d, const DuelLogEntry& e)
{
    const int srcSide = e.a & 1, srcPile = e.a >> 1 & 0x7F, uid = e.a >> 8;
    const int dstSide = e.b & 1, dstPile = e.b >> 1 & 0x7F;
    if (!(IsPile(srcPile) || IsZone(srcPile)) || !(IsPile(dstPile) || IsZone(dstPile)))
        return Refuse(d);
    const uint32_t loc = d.FindCardByUid(uid);
    if (loc == kLocationNotFound)
        return kNothing;
    const Place from = PlaceOfUid(loc);
    if (from.side != srcSide || from.t != srcPile || (loc >> 16) == 0xFFFF)
        return kNothing;
    CardEntry entry = d.PileSlotAddress(from.side, from.t, from.i) & ~kEntryTurnMarks;
    SetBits(entry, 1u << 22, e.c & 1);
    if (srcPile == kPileHand)
        entry = (entry & ~(3u << 19)) | static_cast<CardEntry>(e.c >> 4 & 3) << 19;
    if (dstPile >= kPileHand && dstPile <= kPileDeck)
        entry &= ~kEntryHandMarks;
    const int placement = dstPile == kPileBanished ? 0 : (e.c & 0x80) ? 128 : e.b >> 8;
    return MoveCard(d, from, entry, dstSide, dstPile, placement);
}

// 143: the card at a zone (or a battle record copy) moves to the named target.
int ZoneToPileMove(DuelState& d, int p, const DuelLogEntry& e)
{
    const Place from{e.a & 1, e.a >> 1 & 0x7F, e.a >> 8};
    const int dstSide = e.b & 1, dstPile = e.b >> 1 & 0x7F;
    if (!IsZone(from.t) || !(IsPile(dstPile) || IsZone(dstPile)))
        return Refuse(d);
    if (!HoldsCard(d, from))
        return kNothing;
    CardEntry entry = d.PileSlotAddress(from.side, from.t, from.i) & ~(0x1Fu << 19);
    entry |= static_cast<CardEntry>(e.c & 1) << 22 | static_cast<CardEntry>(e.c >> 4 & 3) << 19;
    const int zone = from.t + from.i;
    if (zone <= 4 && dstPile == kPileGraveyard && dstSide == from.side && !(e.c & 8))
        MarkMonsterLoss(d, from.side, entry);
    if (dstPile >= kPileHand && dstPile <= kPileDeck)
        entry &= ~kEntryHandMarks;
    int placement = 0;
    if (dstPile == kPileHand)
        d.SideFlags(dstSide) |= 1u << 4;
    else if (IsPile(dstPile) && (e.b >> 8) != 0)
        placement = d.PileCount(dstSide, dstPile);
    if (dstPile == kPileBanished && (e.c & 0x40) && zone <= kPileField) {
        const FieldSlot& s = d.Slot(from.side, zone);
        const int position = s.state & 1, face = s.state >> 1 & 1;
        placement = ((position * 2 + face + zone * 8) * 2 + from.side) * 256 + 0x40;
    }
    (void)p;
    return MoveCard(d, from, entry, dstSide, dstPile, placement);
}

// 144: the card with a uid moves to a location, c giving its face and position there.
int MoveOrSwap(DuelState& d, const DuelLogEntry& e)
{
    const int dstSide = e.b & 1, dstPile = (e.b >> 1 & 0x7F) + (e.b >> 8);
    if (!(IsPile(dstPile) || IsZone(dstPile)))
        return Refuse(d);
    const uint32_t loc = d.FindCardByUid(e.a >> 8);
    if (loc == kLocationNotFound || (loc >> 16) == 0xFFFF)
        return kNothing;
    const Place from = PlaceOfUid(loc);
    const CardEntry entry = d.PileSlotAddress(from.side, from.t, from.i) & ~kEntryTurnMarks;
    return MoveCard(d, from, entry, dstSide, dstPile, e.c);
}

// 149: a tributed card leaves its zone for its owner's graveyard or banished pile.
int Tribute(DuelState& d, int p, const DuelLogEntry& e)
{
    REQUIRE_ZONE(e.a);
    const CardEntry entry = slot->card & ~kEntryTurnMarks;
    if (e.b == 0 && IsMonsterZone(e.a) && OwnerOf(entry) == p)
        MarkMonsterLoss(d, p, entry);
    return MoveCard(d, {p, e.a, 0}, entry, OwnerOf(entry), OwnPile(entry, e.b != 0), 0);
}

// 122: a zone card explodes into its owner's graveyard (banished pile with b bit 0).
int SlotCardExplode(DuelState& d, int p, const DuelLogEntry& e)
{
    REQUIRE_ZONE(e.a);
    return MoveCard(d, {p, e.a, 0}, slot->card, OwnerOf(slot->card), OwnPile(slot->card, e.b & 1), 0);
}

// --- summons and placements

// 206 and 207 after repacking: a hand card to a zone.
int HandToZone(DuelState& d, int p, int handIndex, int zone, bool spell, int faceUp, int position, bool markChain)
{
    if (handIndex >= d.Player(p).handCount || !IsZone(zone))
        return Refuse(d);
    if (!CanReceive(d, p, zone))
        return Refuse(d);
    const CardEntry entry = d.Player(p).hand[handIndex];
    if (CardIndexOf(entry) == 0)
        return kNothing;
    NoteFrom(d, p, kPileHand, handIndex);
    d.RemoveCardAt(p, kPileHand, handIndex);
    spell ? d.PlaceSpellTrap(p, zone, entry, faceUp) : d.PlaceMonster(p, zone, entry, position, faceUp);
    if (markChain)
        d.Slot(p, zone).flags |= kZoneOnChain;
    NoteTo(d, p, zone, 0);
    return kApplied;
}

int HandMonsterPlace(DuelState& d, int p, uint16_t b, uint16_t c)
{
    const int zone = b >> 8;
    if (!IsMonsterZone(zone))
        return Refuse(d);
    return HandToZone(d, p, b & 0xFF, zone, false, c & 1, c >> 8 & 1, (c & 1) != 0);
}

int HandSpellPlace(DuelState& d, int p, uint16_t b, uint16_t c)
{
    const int handIndex = b & 0xFF, zoneWord = b >> 8;
    // Zone word 10 is the field zone a field spell is logged with.
    if (handIndex >= d.Player(p).handCount || zoneWord > kPileField)
        return Refuse(d);
    const uint16_t index = CardIndexOf(d.Player(p).hand[handIndex]);
    const int zone = CardTypeOf(index) == 22 && CardMagicKind(index) == 2 ? kPileField : 5 + zoneWord % 5;
    const bool faceUp = c & 1, quiet = (c >> 8) != 0;
    return HandToZone(d, p, handIndex, zone, true, faceUp, 0, faceUp && !quiet);
}

// Gives a card created on the board the side's next uid serial, as every created card gets
// one (none at record version 1000 and below); past the last serial it keeps the bits it had.
void StampUid(DuelState& d, int side, CardEntry& entry)
{
    const CardEntry fresh = d.CreateCardEntry(side, CardIndexOf(entry));
    if (fresh != 0)
        entry = (entry & ~(0x7Fu << 24)) | (fresh & 0x7Fu << 24);
}

// 112: the card with a uid is special summoned into a zone.
int SpecialSummonByUid(DuelState& d, const DuelLogEntry& e)
{
    const int side = e.a & 1, zone = e.a >> 8;
    if (!IsMonsterZone(zone))
        return Refuse(d);
    const uint32_t loc = d.FindCardByUid(e.b);
    if (loc == kLocationNotFound)
        return kNothing;
    Place from = PlaceOfUid(loc);
    const CardEntry entry = d.PileSlotAddress(from.side, from.t, from.i);
    const int r = MoveCard(d, from, entry, side, zone, (e.c >> 8 & 1) << 8 | (e.c & 1));
    if (r == kApplied)
        d.Slot(side, zone).flags |= kZoneOnChain;
    return r;
}

// 113, the older form: a card moves from its pile into a monster zone. The card must be in
// that pile: the command never creates one.
int SpecialSummonFromPile(DuelState& d, int p, const DuelLogEntry& e)
{
    const int pile = e.a & 0xF, low = e.a >> 4 & 0xF, zone = e.a >> 12;
    if (!IsPile(pile) || !IsMonsterZone(zone))
        return Refuse(d);
    const bool sided =
        pile == kPileGraveyard || (GetRecordVersion() >= 1000 && (pile == kPileExtra || pile == kPileDeck));
    const int side = sided ? (low & 1) : p;
    const CardEntry named = EntryFromIdWord(e.b, e.c);
    int i = sided ? -1 : low;
    if (i < 0 || i >= d.PileCount(side, pile) || CardIndexOf(d.PileSlotAddress(side, pile, i)) != CardIndexOf(named)) {
        i = -1;
        PileRef pl = d.Pile(side, pile);
        for (int k = *pl.count - 1; k >= 0 && i < 0; --k)
            if (CardIndexOf(pl.entries[k]) == CardIndexOf(named))
                i = k;
    }
    if (i < 0)
        return kNothing;
    return MoveCard(d, {side, pile, i}, named, p, zone, (e.a >> 9 & 1) << 8 | (e.a >> 8 & 1));
}

// 119, 165, 244: a card named by the command is put straight into a zone (tutorial layouts,
// summons whose source the rules moved already). The zone must be free: a card already there
// would be lost.
int PlaceNamed(DuelState& d, int p, int zone, CardEntry entry, int defence, int faceUp, bool spell)
{
    if (!IsZone(zone) || (!spell && !IsMonsterZone(zone)))
        return Refuse(d);
    if (CardIndexOf(entry) == 0)
        return kNothing;
    if (!CanReceive(d, p, zone))
        return Refuse(d);
    spell ? d.PlaceSpellTrap(p, zone, entry, faceUp) : d.PlaceMonster(p, zone, entry, defence, faceUp);
    NoteCard(entry);
    NoteTo(d, p, zone, 0);
    return kApplied;
}

int SpecialSummonPlace(DuelState& d, int p, const DuelLogEntry& e)
{
    const int high = e.a >> 8, zone = high >> 4 & 0xF;
    const int r = PlaceNamed(d, p, zone, EntryFromIdWord(e.b, e.c), high >> 1 & 1, high & 1, false);
    if (r == kApplied) {
        d.Slot(p, zone).flags |= 0x20008u;
        StampUid(d, p, d.Slot(p, zone).card);
    }
    return r;
}

int PlaceCardDirect(DuelState& d, int p, const DuelLogEntry& e)
{
    CardEntry entry = (CardIndexFromId(e.b & 0xFFF) & 0xFFFu) | static_cast<CardEntry>(p) << 12 | 1u << 14;
    const bool spell = e.a >= kPileSpell;
    const int faceUp = spell ? e.c == 0 : (e.c / 10 % 10) == 0;
    const int r = PlaceNamed(d, p, e.a, entry, e.c % 10 & 1, faceUp, spell);
    if (r == kApplied)
        StampUid(d, p, d.Slot(p, e.a).card);
    return r;
}

// --- faces and positions

int ChangePosition(DuelState& d, int p, const DuelLogEntry& e)
{
    REQUIRE_ZONE(e.a);
    slot->state ^= kSlotDefence;
    if (e.b & 1) {
        slot->state ^= kSlotFaceUp;
        if (e.c != 0)
            slot->flags |= kZoneOnChain;
        if (!(slot->state & kSlotFaceUp))
            d.ResetSlotOnFlip(p, e.a);
    }
    return kApplied;
}

void TurnFaceUp(DuelState& d, FieldSlot& s)
{
    s.state |= kSlotFaceUp;
    s.faceUpSerial = d.faceUpSerial++;
}

int FlipCard(DuelState& d, int p, const DuelLogEntry& e)
{
    REQUIRE_ZONE(e.a);
    if (e.c & 2)
        slot->flags |= kZoneOnChain;
    if ((e.c >> 8) != 0)
        return kApplied;
    if (slot->state & kSlotFaceUp) {
        slot->state &= static_cast<uint16_t>(~kSlotFaceUp);
        d.ResetSlotOnFlip(p, e.a);
    } else {
        TurnFaceUp(d, *slot);
    }
    return kApplied;
}

int FlipSummon(DuelState& d, int p, const DuelLogEntry& e)
{
    REQUIRE_ZONE(e.a);
    TurnFaceUp(d, *slot);
    slot->flags |= kZoneOnChain;
    return kApplied;
}

// --- counters and marks

int AddCounter(DuelState& d, int p, const DuelLogEntry& e)
{
    REQUIRE_ZONE(e.a);
    const int n = std::min(15, SlotCounter(slot->state) + e.b);
    slot->state = static_cast<uint16_t>((slot->state & ~0x3Cu) | n << 2);
    return kApplied;
}

int SetTurnCount(DuelState& d, int p, const DuelLogEntry& e)
{
    REQUIRE_ZONE(e.a);
    const int now = slot->state >> 6 & 7;
    const int count = now != 0 && now < (e.b & 7) ? now : e.b & 7;
    slot->state = static_cast<uint16_t>((slot->state & ~0x1C0u) | count << 6);
    return kApplied;
}

int Negate(DuelState& d, int p, const DuelLogEntry& e)
{
    REQUIRE_ZONE(e.a);
    d.SetZoneFlagBit(p, e.a, 5, e.b);
    return kApplied;
}

int AttachModifier(DuelState& d, uint16_t target, uint16_t value, uint16_t kind)
{
    return d.AddSlotModifier(target, value, kind) == 0 ? kApplied : Refuse(d);
}

// --- shuffles

int ShuffleDeck(DuelState& d, int p, const DuelLogEntry& e)
{
    if (d.Player(p).deckCount < 2)
        return kNothing;
    Random::Srand(static_cast<uint32_t>(e.b) << 16 | e.a);
    d.ShuffleDeck(p, 3);
    return kApplied;
}

int ShuffleHand(DuelState& d, int p, const DuelLogEntry& e)
{
    Random::Srand(static_cast<uint32_t>(e.b) << 16 | e.a);
    d.ShuffleHand(p);
    d.SideFlags(p) &= ~(1u << 4);
    return kApplied;
}

// 174: the masked monster zones exchange their slots in a seeded random order, their
// modifiers following them.
int ShuffleSetMonsters(DuelState& d, int p, const DuelLogEntry& e)
{
    int zones[5], n = 0;
    for (int z = 0; z <= 4; ++z)
        if (e.c >> z & 1)
            zones[n++] = z;
    if (n < 2)
        return kNothing;
    Random::Srand(static_cast<uint32_t>(e.b) << 16 | e.a);
    int order[5];
    std::copy(zones, zones + n, order);
    for (int i = n - 1; i >= 1; --i)
        std::swap(order[i], order[Random::Below(i + 1)]);
    FieldSlot old[5];
    for (int k = 0; k < n; ++k) {
        old[k] = d.Slot(p, order[k]);
        d.RetargetModifierSources(ZoneKey(p, order[k]), static_cast<uint16_t>(0xF000 | k));
    }
    for (int k = 0; k < n; ++k) {
        d.Slot(p, zones[k]) = old[k];
        d.RetargetModifierSources(static_cast<uint16_t>(0xF000 | k), ZoneKey(p, zones[k]));
    }
    return kApplied;
}

// --- graveyard order

int LastGraveyardIndexOf(DuelState& d, int p, uint16_t index)
{
    const DuelPlayerState& pl = d.Player(p);
    for (int i = pl.graveyardCount - 1; i >= 0; --i)
        if (CardIndexOf(pl.graveyard[i]) == index)
            return i;
    return -1;
}

bool IsGraveyardTop(DuelState& d, int p, uint16_t index, int uid)
{
    const DuelPlayerState& pl = d.Player(p);
    if (pl.graveyardCount == 0)
        return true;
    const CardEntry top = pl.graveyard[pl.graveyardCount - 1];
    return uid ? CardUidOf(top) == uid : CardIndexOf(top) == index;
}

int GraveyardTop(DuelState& d, int p, uint16_t id, int uid)
{
    const uint16_t index = CardIndexFromId(id & 0xFFF);
    if (IsGraveyardTop(d, p, index, uid))
        return kNothing;
    if (g_facts) {
        const int at = uid ? d.FindGraveyardUid(p, uid) : LastGraveyardIndexOf(d, p, index);
        if (at >= 0)
            NoteFrom(d, p, kPileGraveyard, at);
    }
    uid ? d.GraveyardCardToTopByUid(p, uid) : d.GraveyardCardToTopById(p, index);
    NoteTo(d, p, kPileGraveyard, d.Player(p).graveyardCount - 1);
    return kApplied;
}

// 216: a graveyard card is placed face up in a spell/trap zone. It must be in the graveyard:
// the top card never stands in for a card that is not there. The first part brings it to the
// top of the pile (already there: nothing moves, the facts name the top twice), the second
// takes the top to the zone.
int GraveyardToFieldTop(DuelState& d, int p, const DuelLogEntry& e)
{
    const int dstSide = e.b & 1, zoneWord = e.b >> 8;
    if (zoneWord > kPileField)
        return Refuse(d);
    const uint16_t index = CardIndexFromId(e.a & 0xFFF);
    if (d.CountGraveyardById(p, e.a & 0xFFF) == 0 || index == 0)
        return kNothing;
    const int zone = 5 + zoneWord % 5;
    if (!CanReceive(d, dstSide, zone))
        return Refuse(d);
    if (GraveyardTop(d, p, e.a, 0) == kNothing) {
        const int top = d.Player(p).graveyardCount - 1;
        NoteFrom(d, p, kPileGraveyard, top);
        NoteTo(d, p, kPileGraveyard, top);
    }
    return kApplied;
}

int GraveyardToFieldPlace(DuelState& d, int p, const DuelLogEntry& e)
{
    const int dstSide = e.b & 1, zone = 5 + (e.b >> 8) % 5;
    const int top = d.Player(p).graveyardCount - 1;
    if ((e.b >> 8) > kPileField || top < 0 || CardIndexOf(d.Player(p).graveyard[top]) != CardIndexFromId(e.a & 0xFFF) ||
        !CanReceive(d, dstSide, zone))
        return kNothing;
    NoteFrom(d, p, kPileGraveyard, top);
    CardEntry entry = 0;
    d.TakeGraveyardAt(p, top, entry);
    d.PlaceSpellTrap(dstSide, zone, entry, 1);
    NoteTo(d, dstSide, zone, 0);
    return kApplied;
}

int GraveyardToField(DuelState& d, int p, const DuelLogEntry& e)
{
    const int r = GraveyardToFieldTop(d, p, e);
    return r == kApplied ? GraveyardToFieldPlace(d, p, e) : r;
}

// 114: a shown graveyard card that is not on top moves to the top.
int ShowCard(DuelState& d, int p, const DuelLogEntry& e)
{
    if ((e.b & 0xFF) != kPileGraveyard)
        return kNothing;
    const int uid = e.b >> 8;
    if (uid != 0 && d.FindGraveyardUid(p, uid) < 0)
        return kNothing;
    if (uid == 0 && d.CountGraveyardById(p, e.a & 0xFFF) == 0)
        return kNothing;
    return GraveyardTop(d, p, e.a, uid);
}

// 255: the card at a place takes another identity.
int ReplaceCard(DuelState& d, int p, const DuelLogEntry& e)
{
    const Place at{p, e.a & 0xFF, e.a >> 8};
    if (!IsPile(at.t) && !IsZone(at.t))
        return Refuse(d);
    if (IsPile(at.t) && at.i >= d.PileCount(p, at.t))
        return Refuse(d);
    if (!HoldsCard(d, at) || IsBattleCopy(at))
        return kNothing;
    const uint16_t index = CardIndexFromId(e.b & 0xFFF);
    if (index == 0)
        return kNothing;
    NoteFrom(d, p, at.t, at.i);
    CardEntry& entry = d.PileSlotAddress(p, at.t, at.i);
    entry = (entry & ~0xFFFu) | index;
    NoteCard(entry);
    NoteTo(d, p, at.t, at.i);
    return kApplied;
}

// --- tutorial script jumps

void JumpToLabel(uint16_t label)
{
    IDuelRecord& record = DuelRecordLink::Get();
    record.Rewind();
    while (!record.AtEnd()) {
        const DuelLogEntry c = record.CurrentCommand();
        if (CommandNumber(c.code) == CmdScriptLabel && c.a == label)
            return;
        record.NextCommand();
    }
    record.Rewind();
}

// The next part of a change, when the one before it applied.
template <class Part>
int Then(int first, Part next)
{
    return first == kApplied ? next() : first;
}

int ApplyWhole(DuelState& d, const DuelLogEntry& e, int argument);

} // namespace

namespace PresentedChange {

void CountLifePoints(DuelState& d, int side, int amount)
{
    const int sign = amount < 0 ? -1 : 1;
    int left = amount * sign;
    for (int step : {100, 10, 1})
        for (; left >= step; left -= step)
            d.AddLifePoints(side, sign * step);
}

int Apply(DuelState& d, const DuelLogEntry& e, int argument) { return Change(d, e, argument).result; }

int ShownPlace(DuelState& d, int side, int t, int i) { return Shown(d, side, t, i); }

Facts Change(DuelState& d, const DuelLogEntry& e, int argument)
{
    Facts f;
    FactsScope scope(f);
    f.result = ApplyWhole(d, e, argument);
    // A card changed where it stands (turned, flipped, counted): its new look at the same place.
    if (f.result == kApplied && f.from != kNoLocation && f.to == kNoLocation)
        NoteTo(d, f.from & 1, f.from >> 1 & 0x1F, f.from >> 6 & 0xFF);
    return f;
}

int Parts(int command)
{
    switch (command) {
    case CmdBattleLeaveZone:
    case CmdCardMoveRequest:
    case CmdGraveyardToField: return 2;
    default: return 1;
    }
}

Facts ChangePart(DuelState& d, const DuelLogEntry& e, int argument, int part)
{
    const int n = CommandNumber(e.code);
    if (Parts(n) == 1)
        return part == 0 ? Change(d, e, argument) : Facts{};
    Facts f;
    FactsScope scope(f);
    const int p = PlayerOf(e);
    switch (n) {
    case CmdBattleLeaveZone: f.result = part == 0 ? SlotToBattleCopyNamed(d, p, e) : SlotToBattleCopy(d, p, e); break;
    case CmdCardMoveRequest: f.result = part == 0 ? CardMoveRequestNamed(d, e) : CardMoveRequestClear(d, e); break;
    case CmdGraveyardToField:
        f.result = part == 0 ? GraveyardToFieldTop(d, p, e) : GraveyardToFieldPlace(d, p, e);
        break;
    default: break;
    }
    return f;
}

} // namespace PresentedChange

namespace {

int ApplyWhole(DuelState& d, const DuelLogEntry& e, int argument)
{
    const int p = PlayerOf(e);
    switch (CommandNumber(e.code)) {
    case CmdTurnChange: return TurnChange(d);
    case CmdSetDuelFlag: return SetFlag(d, d.duelFlags, e.a, e.b);
    case CmdSetSideFlag: return SetFlag(d, d.SideFlags(p), e.a, e.b);
    case CmdSetZoneFlag: return IsSlot(e.a) ? SetFlag(d, d.Slot(p, e.a).flags, e.b, e.c) : Refuse(d);
    case CmdFieldTerrain:
        d.fieldTerrain = static_cast<uint16_t>((d.fieldTerrain & ~0xFu) | (e.a & 15));
        return kApplied;
    case CmdRevealAddedCard: d.SideFlags(p) |= 1u << 4; return kApplied;
    case CmdBattleDamage:
        if (auto* battle = BattleLink::BattleRules())
            battle->ResolveBattleDamage(0);
        return kApplied;
    case CmdLifeCounterStop:
        // The defender's damage is cancelled where the command is played too: a replay's or a
        // peer's duel then holds the same record as the one that logged it.
        d.damageRecords[p].damage = 0;
        return kApplied;
    case CmdAttackMonster: return AttackOnMonster(d, p, e);
    case CmdAttackDirect: return DirectAttack(d, p, e);
    case CmdBattleLeaveZone: return Then(SlotToBattleCopyNamed(d, p, e), [&] { return SlotToBattleCopy(d, p, e); });
    case CmdLifePointsZero:
        d.Player(p).lifePoints = 0;
        d.mode |= 0x240;
        return kApplied;
    case CmdGainLifePoints:
    case CmdLoseLifePoints:
        PresentedChange::CountLifePoints(d, p, argument ? e.a : -static_cast<int>(e.a));
        return kApplied;
    case CmdPhaseDraw:
    case CmdPhaseStandby:
    case CmdPhaseMain1:
    case CmdPhaseBattle:
    case CmdPhaseMain2:
    case CmdPhaseEnd: d.turnState = static_cast<uint16_t>((d.turnState & ~0xEu) | (argument & 7) << 1); return kApplied;
    case CmdShuffleDeck: return ShuffleDeck(d, p, e);
    case CmdSpecialSummonByUid: return SpecialSummonByUid(d, e);
    case CmdSpecialSummonFromPile: return SpecialSummonFromPile(d, p, e);
    case CmdShowCard: return ShowCard(d, p, e);
    case CmdPlaceCard:
        return PlaceNamed(d, p, e.a & 0xFF, EntryFromIdWord(e.b, e.c), e.a >> 9 & 1, e.a >> 8 & 1, false);
    case CmdCardBreak: return CardBreak(d, p, e);
    case CmdSlotCardExplode: return SlotCardExplode(d, p, e);
    case CmdCardMoveRequest: return Then(CardMoveRequestNamed(d, e), [&] { return CardMoveRequestClear(d, e); });
    case CmdBattleDestroy: return BattleDestroy(d, p, e);
    case CmdChangePosition: return ChangePosition(d, p, e);
    case CmdFlipCard: return FlipCard(d, p, e);
    case CmdAttachFlyById: return AttachModifier(d, e.b, e.a, 1);
    case CmdAddCounter: return AddCounter(d, p, e);
    case CmdPileMove: return PileMove(d, e);
    case CmdZoneToPileMove: return ZoneToPileMove(d, p, e);
    case CmdMoveOrSwap: return MoveOrSwap(d, e);
    case CmdFlipSummon: return FlipSummon(d, p, e);
    case CmdTribute: return Tribute(d, p, e);
    case CmdSetTurnCount: return SetTurnCount(d, p, e);
    case CmdSpecialSummonPlace: return SpecialSummonPlace(d, p, e);
    case CmdShuffleSetMonsters: return ShuffleSetMonsters(d, p, e);
    case CmdNegateCard: return Negate(d, p, e);
    case CmdAttachFly: return AttachModifier(d, e.b, e.a, e.c);
    case CmdHandToMonsterZonePacked:
        return HandMonsterPlace(d, p, static_cast<uint16_t>((e.b & 0xF) << 8 | (e.b >> 4 & 0xF)),
                                static_cast<uint16_t>((e.b >> 8 & 1) | (e.b >> 9 & 1) << 8));
    case CmdHandToSpellZonePacked:
        return HandSpellPlace(d, p, static_cast<uint16_t>((e.b & 0xF) << 8 | (e.b >> 4 & 0xF)),
                              static_cast<uint16_t>((e.b >> 8 & 1) | (e.c & 0xFF) << 8));
    case CmdShuffleHand: return ShuffleHand(d, p, e);
    case CmdHandToMonsterZone: return HandMonsterPlace(d, p, e.b, e.c);
    case CmdHandToSpellZone: return HandSpellPlace(d, p, e.b, e.c);
    case CmdGraveyardToField: return GraveyardToField(d, p, e);
    case CmdGraveyardTop: return GraveyardTop(d, p, e.a, e.b);
    case CmdPlaceCardDirect: return PlaceCardDirect(d, p, e);
    case CmdScriptJumpIf:
        if (d.popupAnswer != e.b)
            return kNothing;
        JumpToLabel(e.a);
        return kApplied;
    case CmdScriptJump: JumpToLabel(e.a); return kApplied;
    case CmdDuelMessage:
        // The discard dialog the message opens reads its count and flags from the request.
        if (e.a != kPopupDiscard)
            return kNothing;
        Choice::TakeDiscardPopupValue(d.choice, e.c);
        return kApplied;
    case CmdReplaceCardShown: return ReplaceCard(d, p, e);
    case CmdScriptSelectCard: {
        const CardEntry* picked = e.a == 1 ? SelectionEntryByTag(e.b) : nullptr;
        if (!picked)
            return kNothing;
        d.popupAnswer = CardIdFromIndex(CardIndexOf(*picked));
        return kApplied;
    }
    default: return kNothing;
    }
}

} // namespace
