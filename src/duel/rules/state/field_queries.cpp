#include <cstring>

#include "duel/rules/links/duel_screen_link.h"
#include "duel/rules/links/save_link.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/duel_state.h"
#include "duel/rules/state/field_census.h"
#include "duel/rules/state/named_cards.h"
#include "duel/rules/state/slot_access.h"

namespace {

bool IsPileCode(int t) { return t >= kPileHand && t <= kPileBanished; }
bool FaceUp(const FieldSlot& s) { return (s.state & kSlotFaceUp) != 0; }
bool Occupied(const FieldSlot& s) { return CardIndexOf(s.card) != 0; }
int CardIdOfEntry(CardEntry e) { return CardIdFromIndex(CardIndexOf(e)); }

// A word that out-of-range places read and write instead of memory outside the records.
CardEntry g_detachedWord;

// Cards of one name under two ids: the copy limits count them together too.
constexpr NamedCards::NamePair kSameNamePairs[] = {{34, 1210}, {57, 1901}, {61, 1249}, {1003, 1034}, {1245, 1902}};

// Counts the zones from..to of a side that satisfy pred(zone, slot).
template <class Pred>
int CountZones(DuelState& duel, int side, int from, int to, Pred pred)
{
    int n = 0;
    for (int z = from; z <= to; ++z)
        if (pred(z, duel.Slot(side, z)))
            ++n;
    return n;
}

// Counts the entries of a pile that satisfy pred(entry, index).
template <class Pred>
int CountPile(DuelState& duel, int side, int pileCode, Pred pred)
{
    PileRef pile = duel.Pile(side, pileCode);
    int n = 0;
    for (int i = 0; i < *pile.count; ++i)
        if (pred(pile.entries[i], i))
            ++n;
    return n;
}

// First index of a pile whose entry satisfies pred, searching forward or from the top.
template <class Pred>
int FindInPile(DuelState& duel, int side, int pileCode, bool fromEnd, Pred pred)
{
    PileRef pile = duel.Pile(side, pileCode);
    int n = *pile.count;
    for (int k = 0; k < n; ++k) {
        int i = fromEnd ? n - 1 - k : k;
        if (pred(pile.entries[i]))
            return i;
    }
    return -1;
}

} // namespace

int IsSameCardName(uint16_t a, uint16_t b)
{
    auto base = [](uint16_t index) {
        int id = CardIdFromIndex(index);
        return id >= 2000 ? id - 2000 : id;
    };
    int x = base(a), y = base(b);
    if (x == y)
        return 1;
    for (const NamedCards::NamePair& p : kSameNamePairs)
        if ((x == p.a && y == p.b) || (x == p.b && y == p.a))
            return 1;
    return 0;
}

std::span<const NamedCards::NamePair> NamedCards::SameNamePairs() { return kSameNamePairs; }

// ---------------------------------------------------------------- location accessors

FieldSlot& DuelState::BattleRecordAt(int side, int zone)
{
    bool attacker =
        (side & 1) == BattleFlags::AttackerSide(battleFlags) && zone == BattleFlags::AttackerZone(battleFlags);
    return battleRecords[attacker ? 0 : 1];
}

CardEntry& DuelState::PileSlotAddress(int side, int t, int i)
{
    g_detachedWord = 0;
    if (IsPileCode(t)) {
        PileRef pile = Pile(side, t);
        return i >= 0 && i < pile.capacity ? pile.entries[i] : g_detachedWord;
    }
    if (t < 0 || t > kPileField || i < 0)
        return g_detachedWord;
    if (t + i <= kPileField)
        return Slot(side, t + i).card;
    return BattleRecordAt(side, t).card;
}

uint16_t DuelState::PileCardAt(int side, int t, int i) { return CardIndexOf(PileSlotAddress(side, t, i)); }

int DuelState::SlotStateBit0(int side, int t, int i)
{
    if (IsPileCode(t) || t < 0 || t > kPileField || i < 0)
        return 0;
    const FieldSlot& s = t + i <= kPileField ? Slot(side, t + i) : BattleRecordAt(side, t);
    return s.state & kSlotDefence;
}

int DuelState::IsLocationVisible(int side, int t, int i)
{
    switch (t) {
    case kPileHand: return (side & 1) == (mode & 1) || IsHandRevealed(side) ? 1 : 0;
    case kPileGraveyard: return 1;
    case kPileDeck: return FindLinkedModifier(side, PileSlotAddress(side, t, i)) != 0 ? 1 : 0;
    case kPileExtra: return 0;
    case kPileBanished: {
        if (i < 0 || i >= kBanishedCapacity)
            return 0;
        uint16_t info = Player(side).banishedInfo[i];
        if ((info & 0xFF) == kBanishedBlocksZone)
            return info >> 9 & 1;
        return (info & 0xFF) == kBanishedFaceDown ? 0 : 1;
    }
    default:
        if (t < 0 || t > kPileField || i < 0)
            return 0;
        const FieldSlot& s = t + i <= kPileField ? Slot(side, t + i) : BattleRecordAt(side, t);
        return FaceUp(s) ? 1 : 0;
    }
}

int DuelState::PileCount(int side, int t)
{
    if (IsPileCode(t))
        return *Pile(side, t).count;
    if (t < 0 || t > kPileField)
        return 0;
    return Occupied(Slot(side, t)) ? 1 : 0;
}

uint16_t DuelState::CardWordAtUid(int uid)
{
    uint32_t loc = FindCardByUid(uid);
    if (loc == kLocationNotFound)
        return 0;
    int index = static_cast<int>(loc >> 16);
    // The whole low half, not the bare CardIndex: the readers ask whose card it is.
    return static_cast<uint16_t>(
        PileSlotAddress(static_cast<int>(loc & 0xFF), static_cast<int>(loc >> 8 & 0xFF), index));
}

// ---------------------------------------------------------------- searches

int DuelState::EntriesEqual(CardEntry a, CardEntry b) const
{
    if (GetRecordVersion() <= 1000)
        return CardIndexOf(a) == CardIndexOf(b) ? 1 : 0;
    return a == b ? 1 : 0;
}

uint32_t DuelState::FindCardByUid(int uid)
{
    auto matches = [uid](CardEntry e) { return CardIndexOf(e) != 0 && CardUidOf(e) == uid; };
    for (int side = 0; side < 2; ++side)
        for (int z = 0; z <= kPileField; ++z)
            if (matches(Slot(side, z).card))
                return ZoneKey(side, z);
    auto inPile = [&](int side, int t) -> uint32_t {
        int i = FindInPile(*this, side, t, false, matches);
        return i < 0 ? kLocationNotFound : static_cast<uint32_t>(side | t << 8 | i << 16);
    };
    static constexpr int kPileOrder[] = {kPileGraveyard, kPileBanished, kPileDeck, kPileExtra};
    for (int side = 0; side < 2; ++side)
        for (int t : kPileOrder)
            if (uint32_t loc = inPile(side, t); loc != kLocationNotFound)
                return loc;
    for (int side = 0; side < 2; ++side)
        if (uint32_t loc = inPile(side, kPileHand); loc != kLocationNotFound)
            return loc;
    // The battle records are matched by uid alone, empty or not, as the search has always done.
    auto uidIs = [uid](CardEntry e) { return CardUidOf(e) == uid; };
    if (uidIs(battleRecords[0].card))
        return 0xFFFF0000u | ZoneKey(BattleFlags::AttackerSide(battleFlags), BattleFlags::AttackerZone(battleFlags));
    if (uidIs(battleRecords[1].card))
        return 0xFFFF0000u | ZoneKey(BattleFlags::TargetSide(battleFlags), BattleFlags::TargetZone(battleFlags));
    return kLocationNotFound;
}

int DuelState::FindGraveyardUid(int side, int uid)
{
    return FindInPile(*this, side, kPileGraveyard, false, [uid](CardEntry e) { return CardUidOf(e) == uid; });
}

int DuelState::FindHandCardIdx(int side, int uid)
{
    return FindInPile(*this, side, kPileHand, false, [uid](CardEntry e) { return CardUidOf(e) == uid; });
}

int DuelState::FindHandEntry(int side, CardEntry entry)
{
    return FindInPile(*this, side, kPileHand, false, [&](CardEntry e) { return EntriesEqual(e, entry); });
}

int DuelState::FindGraveyardEntry(int side, CardEntry entry)
{
    return FindInPile(*this, side, kPileGraveyard, false, [&](CardEntry e) { return EntriesEqual(e, entry); }) + 1;
}

int DuelState::CopyDeckCardByIndex(int side, uint16_t cardIndex, CardEntry& out)
{
    int i = FindInPile(*this, side, kPileDeck, false, [&](CardEntry e) { return CardIndexOf(e) == cardIndex; });
    if (i < 0)
        return 0;
    out = Player(side).deck[i];
    return 1;
}

int DuelState::CopyGraveyardCard(int side, uint16_t cardIndex, CardEntry& out)
{
    int i = FindInPile(*this, side, kPileGraveyard, true, [&](CardEntry e) { return CardIndexOf(e) == cardIndex; });
    if (i < 0)
        return 0;
    out = Player(side).graveyard[i];
    return 1;
}

int DuelState::FindHandCardId(int side, int id)
{
    return FindInPile(*this, side, kPileHand, false, [id](CardEntry e) { return CardIdOfEntry(e) == id; });
}

int DuelState::FindHandSpell(int side)
{
    return FindInPile(*this, side, kPileHand, false, [](CardEntry e) { return CardTypeOf(CardIndexOf(e)) == 22; });
}

int DuelState::FindFaceUpSpellZoneById(int side, int id)
{
    if (!FieldCensus::MayHold(*this, side, id))
        return -1;
    for (int z = kPileSpell; z <= kPileField; ++z) {
        const FieldSlot& s = Slot(side, z);
        if (Occupied(s) && FaceUp(s) && CardIdOfEntry(s.card) == id)
            return z;
    }
    return -1;
}

int DuelState::IsFaceUpUnlockedCardId(int side, int zone, int id)
{
    return CardIdOfEntry(Slot(side, zone).card) == id && IsZoneCardActive(side, zone) ? 1 : 0;
}

int DuelState::FindArmedSetCard(int side, int id)
{
    uint16_t index = CardIndexFromId(id);
    for (int z = kPileSpell; z <= kPileField; ++z) {
        const FieldSlot& s = Slot(side, z);
        if (CardIndexOf(s.card) == index && !FaceUp(s) && !(s.flags & kZoneSuppressed) && (s.state & kSlotArmed))
            return z;
    }
    return -1;
}

// ---------------------------------------------------------------- counts

int DuelState::IsZoneCardActive(int side, int zone)
{
    const FieldSlot& s = Slot(side, zone);
    if (!Occupied(s) || !FaceUp(s) || (s.flags & (kZoneOnChain | kZoneSuppressed)))
        return 0;
    return IsNegatedByCard1162(CardIndexOf(s.card), CardUidOf(s.card)) ? 0 : 1;
}

static bool IsMonsterId(int id) { return CardTypeOf(CardIndexFromId(id)) <= 20; }

int DuelState::CountFaceUpOnSideExcept(int side, int id, int zone)
{
    if (!FieldCensus::MayHold(*this, side, id))
        return 0;
    if (!IsMonsterId(id))
        return CountZones(*this, side, kPileSpell, kPileField, [&](int z, const FieldSlot& s) {
            return z != zone && CardIdOfEntry(s.card) == id && IsZoneCardActive(side, z);
        });
    return CountZones(*this, side, 0, 4, [&](int z, const FieldSlot& s) {
        bool leaving = leavingZoneMask >> ((side & 1) * 16 + z) & 1;
        return z != zone && !leaving && CardIdOfEntry(s.card) == id && IsZoneCardActive(side, z);
    });
}

int DuelState::CountFaceUpOnSide(int side, int id) { return CountFaceUpOnSideExcept(side, id, -1); }
int DuelState::CountFaceUpOnField(int id)
{
    if (!FieldCensus::MayHoldEither(*this, id))
        return 0;
    return CountFaceUpOnSide(1, id) + CountFaceUpOnSide(0, id);
}

int DuelState::CountFaceUpLooseExcept(int side, int id, int zone)
{
    if (!FieldCensus::MayHold(*this, side, id))
        return 0;
    if (IsMonsterId(id))
        return CountZones(*this, side, 0, 4, [&](int z, const FieldSlot& s) {
            return z != zone && Occupied(s) && FaceUp(s) && CardIdOfEntry(s.card) == id;
        });
    return CountZones(*this, side, kPileSpell, kPileField, [&](int z, const FieldSlot& s) {
        return z != zone && Occupied(s) && FaceUp(s) && !(s.flags & kZoneOnChain) && CardIdOfEntry(s.card) == id;
    });
}

int DuelState::CountFaceUpLoose(int side, int id) { return CountFaceUpLooseExcept(side, id, -1); }
int DuelState::CountFaceUpBothSides(int id) { return CountFaceUpLoose(1, id) + CountFaceUpLoose(0, id); }

int DuelState::CountActiveSpellWithCounterBelow(int side, int id, int n)
{
    if (!FieldCensus::MayHold(*this, side, id))
        return 0;
    return CountZones(*this, side, kPileSpell, kPileField, [&](int z, const FieldSlot& s) {
        return CardIdOfEntry(s.card) == id && SlotCounter(s.state) < n && IsZoneCardActive(side, z);
    });
}

int DuelState::CountFaceUpInPosition(int side, int id, int position)
{
    if (!FieldCensus::MayHold(*this, side, id))
        return 0;
    return CountZones(*this, side, 0, 4, [&](int, const FieldSlot& s) {
        return Occupied(s) && FaceUp(s) && CardIdOfEntry(s.card) == id && (s.state & kSlotDefence) == position;
    });
}

int DuelState::CountMonsterStat(int side, int type)
{
    return CountZones(*this, side, 0, 4, [&](int z, const FieldSlot& s) {
        return Occupied(s) && FaceUp(s) && ZoneCardType(side, z) == type;
    });
}

int DuelState::CountCardOnField(int side, int id)
{
    if (!FieldCensus::MayHold(*this, side, id))
        return 0;
    return CountZones(*this, side, 0, kPileField,
                      [&](int, const FieldSlot& s) { return Occupied(s) && CardIdOfEntry(s.card) == id; });
}

int DuelState::CountMonsters(int side) { return CountMonstersFiltered(side, 0, 0); }

int DuelState::CountMonstersFiltered(int side, int faceUpOnly, int attackOnly)
{
    return CountZones(*this, side, 0, 4, [&](int, const FieldSlot& s) {
        return Occupied(s) && (!faceUpOnly || FaceUp(s)) && (!attackOnly || !(s.state & kSlotDefence));
    });
}

int DuelState::CountSpellTrapsFiltered(int side, int f, int b, int withField)
{
    return CountZones(*this, side, kPileSpell, withField ? kPileField : 9, [&](int, const FieldSlot& s) {
        if (!Occupied(s))
            return false;
        if (f && !b)
            return FaceUp(s);
        if (!f && b)
            return !FaceUp(s);
        return true;
    });
}

int DuelState::CountFaceUpSpells(int side)
{
    return CountZones(*this, side, kPileSpell, 9, [](int, const FieldSlot& s) {
        return Occupied(s) && FaceUp(s) && CardTypeOf(CardIndexOf(s.card)) == 22;
    });
}

int DuelState::CountArmedSetCards(int side, int id)
{
    return CountZones(*this, side, 0, kPileField, [&](int, const FieldSlot& s) {
        return Occupied(s) && !FaceUp(s) && (s.state & kSlotArmed) && !(s.flags & kZoneSuppressed) &&
               (id == 0 || CardIdOfEntry(s.card) == id);
    });
}

int DuelState::CountSameNameOnField(int side, int zone)
{
    const FieldSlot& own = Slot(side, zone);
    if (!Occupied(own) || !FaceUp(own))
        return 0;
    uint16_t index = CardIndexOf(own.card);
    auto sameName = [&](int z, const FieldSlot& s, bool skipOwnZone) {
        return !(skipOwnZone && z == zone) && Occupied(s) && FaceUp(s) && IsSameCardName(CardIndexOf(s.card), index);
    };
    return CountZones(*this, side ^ 1, 0, 4, [&](int z, const FieldSlot& s) { return sameName(z, s, false); }) +
           CountZones(*this, side, 0, 4, [&](int z, const FieldSlot& s) { return sameName(z, s, true); });
}

int DuelState::CountDeckById(int side, int id)
{
    return CountPile(*this, side, kPileDeck, [id](CardEntry e, int) { return CardIdOfEntry(e) == id; });
}

int DuelState::CountHandById(int side, int id)
{
    return CountPile(*this, side, kPileHand, [id](CardEntry e, int) { return CardIdOfEntry(e) == id; });
}

int DuelState::CountGraveyardById(int side, int id)
{
    return CountPile(*this, side, kPileGraveyard, [id](CardEntry e, int) { return CardIdOfEntry(e) == id; });
}

int DuelState::CountGraveyardType(int side, int type)
{
    return CountPile(*this, side, kPileGraveyard,
                     [type](CardEntry e, int) { return CardTypeOf(CardIndexOf(e)) == type; });
}

int DuelState::CountGraveyardMonsters(int side)
{
    return CountPile(*this, side, kPileGraveyard, [](CardEntry e, int) { return CardTypeOf(CardIndexOf(e)) <= 20; });
}

int DuelState::CountBanishedMonsters(int side, int countFaceDown)
{
    const DuelPlayerState& p = Player(side);
    return CountPile(*this, side, kPileBanished, [&](CardEntry e, int i) {
        if ((p.banishedInfo[i] & 0xFF) == kBanishedFaceDown)
            return countFaceDown != 0;
        return CardTypeOf(CardIndexOf(e)) < 21;
    });
}

// ---------------------------------------------------------------- zones

int DuelState::IsZoneEmpty(int side, int zone) { return Occupied(Slot(side, zone)) ? 0 : 1; }

namespace {

// A side-wide kind-2 modifier closes the monster zone its value names while its source, card
// 1320, is face up and active.
bool ZoneModifierCloses(DuelState& d, const FieldSlot& sideSlot, int m)
{
    if (ModifierKind(sideSlot.modKind[m]) != 2)
        return false;
    const int srcSide = sideSlot.modSource[m] & 1, srcZone = sideSlot.modSource[m] >> 8;
    if (srcZone > kPileField)
        return false;
    const FieldSlot& src = d.Slot(srcSide, srcZone);
    return Occupied(src) && CardIdOfEntry(src.card) == 1320 && FaceUp(src) &&
           !(src.flags & (kZoneOnChain | kZoneSuppressed));
}

// A banished card's info word may close a zone: the side in bit 8, the zone in bits 12-15.
bool BanishedClosesAZone(uint16_t info) { return (info & 0xFF) == kBanishedBlocksZone; }
int BanishedClosedSide(uint16_t info) { return info >> 8 & 1; }
int BanishedClosedZone(uint16_t info) { return info >> 12 & 0xF; }

// Calls visit(info) for the banished info word of every card of both sides.
template <class Visit>
void ForEachBanishedInfo(DuelState& d, Visit visit)
{
    for (int s = 0; s < 2; ++s) {
        const DuelPlayerState& p = d.Player(s);
        for (int i = 0; i < p.banishedCount && i < kBanishedCapacity; ++i)
            visit(p.banishedInfo[i]);
    }
}

} // namespace

int DuelState::IsZoneUnblocked(int side, int zone)
{
    const FieldSlot& sideSlot = Slot(side, kSideSlot);
    for (int m = 0; m < SlotAccess::ModCount(sideSlot); ++m)
        if (ModifierValue(sideSlot.modKind[m]) == zone && ZoneModifierCloses(*this, sideSlot, m))
            return 0;
    bool closed = false;
    ForEachBanishedInfo(*this, [&](uint16_t info) {
        closed = closed || (BanishedClosesAZone(info) && BanishedClosedSide(info) == (side & 1) &&
                            BanishedClosedZone(info) == zone);
    });
    return closed ? 0 : 1;
}

int DuelState::IsZoneFree(int side, int zone) { return IsZoneEmpty(side, zone) && IsZoneUnblocked(side, zone) ? 1 : 0; }

int DuelState::CountFreeMonsterZones(int side)
{
    return CountZones(*this, side, 0, 4, [&](int z, const FieldSlot&) { return IsZoneFree(side, z) != 0; });
}

int DuelState::FirstFreeMonsterZone(int side)
{
    if (duelFlags & 1) {
        for (int z = 0; z <= 4; ++z) {
            bool attackerZone = Occupied(battleRecords[0]) && (side & 1) == BattleFlags::AttackerSide(battleFlags) &&
                                z == BattleFlags::AttackerZone(battleFlags);
            bool targetZone = Occupied(battleRecords[1]) && (side & 1) == BattleFlags::TargetSide(battleFlags) &&
                              z == BattleFlags::TargetZone(battleFlags);
            if (IsZoneFree(side, z) && !attackerZone && !targetZone)
                return z;
        }
    }
    for (int z = 0; z <= 4; ++z)
        if (IsZoneFree(side, z))
            return z;
    return -1;
}

int DuelState::FirstFreeSpellZone(int side)
{
    for (int z = kPileSpell; z <= 9; ++z)
        if (IsZoneEmpty(side, z))
            return z;
    return -1;
}

int DuelState::HasSpellTrapRoom(int side, uint16_t cardIndex)
{
    return CardMagicKind(cardIndex) == 2 || FirstFreeSpellZone(side) >= 0 ? 1 : 0;
}

// The closed monster zones in one pass over the closers, rather than asking IsZoneUnblocked for
// each of the ten zones: the mask is handed to the screen every frame.
uint32_t DuelState::BlockedZoneMask()
{
    uint32_t mask = 0;
    const auto close = [&mask](int side, int zone) {
        if (zone >= 0 && zone <= 4)
            mask |= 1u << (side * 5 + zone);
    };
    for (int side = 0; side < 2; ++side) {
        const FieldSlot& sideSlot = Slot(side, kSideSlot);
        for (int m = 0; m < SlotAccess::ModCount(sideSlot); ++m)
            if (ZoneModifierCloses(*this, sideSlot, m))
                close(side, ModifierValue(sideSlot.modKind[m]));
    }
    ForEachBanishedInfo(*this, [&](uint16_t info) {
        if (BanishedClosesAZone(info))
            close(BanishedClosedSide(info), BanishedClosedZone(info));
    });
    return mask;
}

void DuelState::PushBlockedZoneMask() { DuelScreen::Get().SetBlockedZoneMarks(BlockedZoneMask()); }

int DuelState::CanTargetZone(int asker, int side, int zone)
{
    if (zone < 0 || zone >= kPileSpell || IsZoneEmpty(side, zone) || CountFaceUpOnField(1418) > 0)
        return 0;
    if ((side & 1) != (asker & 1)) {
        int m = FindSlotModifierCard(side, zone, 1220);
        if (m < 0 || ModifierValue(Slot(side, zone).modKind[m]) != asker)
            return 0;
    }
    return 1;
}

int DuelState::CanTargetZoneCard(int asker, int side, int zone)
{
    int id = CardIdOfEntry(Slot(side, zone).card);
    return id == 1921 || id == 1922 ? 0 : CanTargetZone(asker, side, zone);
}

// Monster zones of both sides, but the excepted one, that the test accepts.
template <class Test>
static int CountTargetable(DuelState& duel, int exceptZoneKey, Test test)
{
    if (duel.CountFaceUpOnField(1418) > 0)
        return 0;
    int n = 0;
    for (int side = 0; side < 2; ++side)
        for (int z = 0; z <= 4; ++z)
            if (!duel.IsZoneEmpty(side, z) && ZoneKey(side, z) != exceptZoneKey && test(side, z))
                ++n;
    return n;
}

int DuelState::CountTargetableMonsters(int asker, int exceptZoneKey)
{
    return CountTargetable(*this, exceptZoneKey, [&](int s, int z) { return CanTargetZone(asker, s, z) != 0; });
}

int DuelState::CountTargetableMonstersChecked(int asker, int exceptZoneKey)
{
    return CountTargetable(*this, exceptZoneKey, [&](int s, int z) { return CanTargetZoneCard(asker, s, z) != 0; });
}
