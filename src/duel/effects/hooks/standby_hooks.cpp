// The standby-phase hooks (table entries 10-36).
#include <algorithm>

#include "duel/effects/hooks/hook_scan.h"
#include "duel/effects/hooks/phase_hooks.h"
#include "duel/rules/engine/choice.h"
#include "duel/rules/state/random.h"
#include "duel/rules/state/rules_utils.h"
#include "duel/rules/summon/pending_move.h"

using namespace HookScan;

namespace PhaseHook {

namespace {

constexpr int kMessageUseEffect = 250;
constexpr int kMessageTakeBack = 208;
constexpr int kKindBanishedCard = 3; // a side-wide entry naming a banished card by CardUid
constexpr int kKindEquip = 1;
constexpr int kHandPileMoveCode = 15;
constexpr int kHandPileCode = 11;
constexpr uint16_t kBanishedReturnable = 64;
constexpr int kPositionLockBit = 17;
constexpr int kMaxDie = 6;
constexpr int kCard1923 = 1923;
constexpr uint32_t kNoSpecialSummonRule = 1u << 21;

int ModKind(uint16_t kindWord) { return kindWord & 0xF; }
int ModFlags(uint16_t kindWord) { return kindWord >> 4 & 0xF; }
int ModValue(uint16_t kindWord) { return kindWord >> 8; }
int SourceCardId(uint16_t source) { return source < 0x2000 ? CardIdFromIndex(source) : -1; }

// The banished pile (either side) holding the card, and its index; -1 when none does.
struct PileSpot {
    int side = -1;
    int index = -1;
};
PileSpot FindBanished(int uid)
{
    DuelState& d = Duel();
    for (int s = 0; s < 2; ++s) {
        const PileRef pile = d.Pile(s, kPileBanished);
        for (int i = 0; i < *pile.count; ++i)
            if (CardIndexOf(pile.entries[i]) != 0 && CardUidOf(pile.entries[i]) == uid)
                return {s, i};
    }
    return {};
}

// The monster a spell in (side, zone) is attached to (a zone key), or -1.
int AttachedMonster(int side, int zone)
{
    DuelState& d = Duel();
    const int key = d.FindLinkingZone(side, zone);
    if (key < 0)
        return -1;
    const int i = d.FindSlotModifierRef(key & 1, key >> 8, side, zone);
    return i >= 0 && ModKind(d.Slot(key & 1, key >> 8).modKind[i]) == kKindEquip ? key : -1;
}

// The two-phase asking hooks of cards 579 and 416: asking on iterator 0-4 (the zone), queuing
// on 5-9 (zone + 5). A computer turn player never uses them.
int AskAndQueueMonster(int side, int cardId)
{
    DuelState& d = Duel();
    if (IsComputerSide(side))
        return 1;
    const int it = Iterator();
    if (it < kZonesPerRow) {
        for (int zone = it; zone < kZonesPerRow; ++zone) {
            const FieldSlot& s = d.Slot(side, zone);
            if (!Occupied(s) || CardIdOf(s) != cardId || !d.CanActivateAt(side, zone, CardIndexOf(s.card)))
                continue;
            AskAbout(kMessageUseEffect, CardIndexOf(s.card));
            SetIterator(zone + kZonesPerRow);
            return 0;
        }
        return 1;
    }
    if (d.popupAnswer != 1)
        return 1;
    const int zone = std::min(it - kZonesPerRow, kZonesPerRow - 1);
    TriggerQueue::Push(ZoneRef(side, zone, 0), ZoneUid(side, zone));
    SetIterator(zone + 1);
    return zone + 1 >= kZonesPerRow ? 1 : 0;
}

// Cards 1161 and 1064: asking on iterator 0 (the iterator is then left on the zone asked
// about, 5-9), queuing on that zone. A yes starts over from the first zone.
template <class Usable, class Ask, class Answer, class Queue>
int AskAndQueueSpell(int side, int cardId, Usable usable, Ask ask, Answer answer, Queue queue)
{
    DuelState& d = Duel();
    const int it = Iterator();
    if (it == 0) {
        SetIterator(kPileSpell);
        for (int zone = kPileSpell; zone < kPileSpell + kZonesPerRow; ++zone) {
            const FieldSlot& s = d.Slot(side, zone);
            if (!Occupied(s) || CardIdOf(s) != cardId || !usable(zone, CardIndexOf(s.card)))
                continue;
            ask(zone);
            SetIterator(zone);
            return 0;
        }
        return 1;
    }
    if (answer() != 1)
        return 1;
    const int zone = std::clamp(it, static_cast<int>(kPileSpell), kPileSpell + kZonesPerRow - 1);
    DuelLog::PushFor(CmdFlipSummon, side, zone);
    queue(zone);
    SetIterator(0);
    return 0;
}

} // namespace

// A card banished by 1319 comes back to the zone it left, one per call; the registration
// stays.
int Card1319(int side)
{
    DuelState& d = Duel();
    if (!d.HasSideModifier(side, 1319))
        return 1;
    const FieldSlot& wide = d.Slot(side, kSideSlot);
    for (int i = 0; i < ModCount(wide); ++i) {
        if (ModKind(wide.modKind[i]) != kKindBanishedCard || SourceCardId(wide.modSource[i]) != 1319)
            continue;
        const int uid = ModValue(wide.modKind[i]);
        const PileSpot spot = FindBanished(uid);
        if (spot.side < 0)
            continue;
        const uint16_t info = d.Player(spot.side).banishedInfo[spot.index];
        if ((info & 0xFF) != kBanishedReturnable)
            continue;
        const int h = info >> 8;
        const int to = h & 1;
        const int zone = h >> 4 & 0xF;
        DuelAct::AnnounceCard(side, Index(1319));
        DuelAct::MoveCardCommand144(spot.side, kPileBanished, uid, to, zone, h >> 1 & 1, h >> 2 & 1);
        if (spot.side != to)
            DuelLog::PushFor(CmdSetZoneFlag, to, zone, 0, 0);
        DuelLog::PushFor(CmdSetZoneFlag, to, zone, kPositionLockBit, 0);
        return 0;
    }
    return 1;
}

// Every card banished by 964 goes to the end of the side's hand in one call; the hand places
// count on from the hand as it is, one per card moved.
int Card964(int side)
{
    DuelState& d = Duel();
    if (!d.HasSideModifier(side, 964))
        return 1;
    const FieldSlot& wide = d.Slot(side, kSideSlot);
    int moved = 0;
    for (int i = 0; i < ModCount(wide); ++i) {
        if (ModKind(wide.modKind[i]) != kKindBanishedCard || SourceCardId(wide.modSource[i]) != 964 ||
            ModFlags(wide.modKind[i]) != 0)
            continue;
        const int uid = ModValue(wide.modKind[i]);
        const PileSpot spot = FindBanished(uid);
        if (spot.side < 0)
            continue;
        DuelAct::AnnounceCard(side, Index(964));
        const int place = d.Player(side).handCount + moved++;
        DuelLog::PushFor(CmdPileMove, 0, spot.side | kHandPileMoveCode << 1 | uid << 8,
                         side | kHandPileCode << 1 | (place & 0xFF) << 8);
    }
    return 1;
}

int Card1113(int side)
{
    return ScanFor(
        side, 0, 1113, [&](int) { return Duel().CountMonsters(side) == 1; },
        [&](int zone) {
            Show(side, zone);
            if (BoardScan::InAttack(Duel().Slot(side, zone)))
                DuelAct::ChangePositionChecked(side, zone, 0, 0, 0);
            DuelAct::SetZoneFlag(side, zone, kPositionLockBit, 1);
        });
}

namespace {
// A zone scan of the side's own monsters that gains life points.
int GainFromMonsters(int side, int cardId, int amount, int position)
{
    return ScanFor(
        side, 0, cardId,
        [&](int zone) { return position < 0 || (Duel().Slot(side, zone).state & kSlotDefence) == position; },
        [&](int zone) {
            Show(side, zone);
            DuelAct::GainLifePoints(side, amount);
        });
}
} // namespace

int Card1437(int side) { return GainFromMonsters(side, 1437, 1000, 0); }
int Card1438(int side) { return GainFromMonsters(side, 1438, 1000, kSlotDefence); }
int Card1441(int side) { return GainFromMonsters(side, 1441, 800, -1); }

int Card1446(int side)
{
    DuelState& d = Duel();
    const PileRef grave = d.Pile(side, kPileGraveyard);
    for (int i = 0; i < *grave.count; ++i) {
        const CardEntry e = grave.entries[i];
        if (CardIdFromIndex(CardIndexOf(e)) != 1446 || d.IsNegatedByCard1162(CardIndexOf(e), CardUidOf(e)))
            continue;
        DuelAct::LogCardCommand114(side, kPileGraveyard, CardIndexOf(e), CardUidOf(e));
        DuelAct::GainLifePoints(side, 200);
    }
    return 1;
}

// The iterator holds the zone itself (5-9).
int Card1533(int side)
{
    DuelState& d = Duel();
    const int other = side ^ 1;
    for (int zone = std::max(Iterator(), static_cast<int>(kPileSpell)); zone < kPileSpell + kZonesPerRow; ++zone) {
        const int banished = d.CountBanishedMonsters(other, 1);
        if (!d.IsFaceUpUnlockedCardId(side, zone, 1533) || banished == 0)
            continue;
        Show(side, zone);
        DuelAct::DealEffectDamage(other, 100 * banished);
        SetIterator(zone + 1);
        return 0;
    }
    return 1;
}

namespace {
// Cards 1417 and 1419: 500 to the controller of the monster they are attached to.
int DamageLinkedSide(int side, int cardId)
{
    return ScanFor(
        side, kPileSpell, cardId, [&](int zone) { return Duel().FindLinkingZone(side, zone) >= 0; },
        [&](int zone) {
            const int key = Duel().FindLinkingZone(side, zone);
            Show(side, zone);
            DuelAct::DealEffectDamage(key & 1, 500);
        });
}
} // namespace

int Card1417(int side) { return DamageLinkedSide(side, 1417); }
int Card1419(int side) { return DamageLinkedSide(side, 1419); }
int Card579(int side) { return AskAndQueueMonster(side, 579); }
int Card416(int side) { return AskAndQueueMonster(side, 416); }

// Every 1536 of the side rolls in one call; no monster face up, no roll.
int Card1536(int side)
{
    DuelState& d = Duel();
    auto faceUpMonster = [&](int s, int z) {
        const FieldSlot& slot = d.Slot(s, z);
        return Occupied(slot) && FaceUp(slot);
    };
    bool any = false;
    for (int s = 0; s < 2; ++s)
        for (int z = 0; z < kZonesPerRow; ++z)
            any = any || faceUpMonster(s, z);
    if (!any)
        return 1;
    for (int zone = kPileSpell; zone < kPileSpell + kZonesPerRow; ++zone) {
        if (!d.IsFaceUpUnlockedCardId(side, zone, 1536))
            continue;
        const int r = Random::Below(kMaxDie) + 1;
        Show(side, zone);
        DuelLog::PushFor(CmdDiceRoll, side, r, zone);
        DuelAct::ZoneMask mask = 0;
        for (int s = 0; s < 2; ++s)
            for (int z = 0; z < kZonesPerRow; ++z)
                if (faceUpMonster(s, z) && std::min(CardLevel(CardIndexOf(d.Slot(s, z).card)), kMaxDie) == r)
                    mask |= DuelAct::ZoneBit(s, z);
        if (mask != 0)
            DuelAct::DestroyZoneMask(side, ZoneCard(side, zone), mask);
    }
    return 1;
}

int Card731(int side)
{
    return ScanFor(side, 0, 731,
                   [&](int zone) { TriggerQueue::PushIfAllowed(ZoneRef(side, zone, 0), ZoneUid(side, zone), 0); });
}

// Asking on iterator 0, moving on 1: each yes takes the topmost 474 back to the hand and
// offers the next.
int Card474(int side)
{
    DuelState& d = Duel();
    auto topmost = [&]() -> int {
        const PileRef grave = d.Pile(side, kPileGraveyard);
        for (int i = *grave.count - 1; i >= 0; --i) {
            const CardEntry e = grave.entries[i];
            if (CardIdFromIndex(CardIndexOf(e)) == 474 && !d.IsNegatedByCard1162(CardIndexOf(e), CardUidOf(e)))
                return i;
        }
        return -1;
    };
    const int at = topmost();
    if (Iterator() == 0) {
        if (at < 0)
            return 1;
        if (IsComputerSide(side))
            d.popupAnswer = 1;
        else
            AskAbout(kMessageTakeBack, Index(474));
        SetIterator(1);
        return 0;
    }
    if (d.popupAnswer != 1 || at < 0)
        return 1;
    const CardEntry e = d.Pile(side, kPileGraveyard).entries[at];
    DuelAct::LogCardCommand114(side, kPileGraveyard, CardIndexOf(e), CardUidOf(e));
    DuelAct::AddGraveyardCardToHand(side, e);
    SetIterator(0);
    return 0;
}

int Card552Upkeep(int side)
{
    return ScanFor(side, 0, 552, [&](int zone) {
        Show(side, zone);
        DuelAct::DealEffectDamage(side, 300);
    });
}

// The iterator runs over both sides' spell/trap zones, side a's first.
int Card1311(int side)
{
    DuelState& d = Duel();
    for (int i = Iterator(); i < 2 * kZonesPerRow; ++i) {
        const int s = side ^ i / kZonesPerRow;
        const int zone = kPileSpell + i % kZonesPerRow;
        if (!d.IsFaceUpUnlockedCardId(s, zone, 1311))
            continue;
        Show(s, zone);
        DuelAct::DealEffectDamage(side, 500);
        SetIterator(i + 1);
        return 0;
    }
    return 1;
}

int Card1170(int side)
{
    const int other = side ^ 1;
    return ScanFor(
        other, kPileSpell, 1170, [&](int zone) { return AttachedMonster(other, zone) >= 0; },
        [&](int zone) {
            const int key = AttachedMonster(other, zone);
            Show(other, zone);
            DuelAct::GainLifePoints(other, HalfRoundUp(Duel().ZoneAttack(key & 1, key >> 8)));
        });
}

int Card735(int side)
{
    DuelState& d = Duel();
    const int other = side ^ 1;
    return ScanFor(
        other, kPileSpell, 735,
        [&](int zone) { return SlotCounter(d.Slot(other, zone).state) == 0 && AttachedMonster(other, zone) >= 0; },
        [&](int zone) {
            const int key = AttachedMonster(other, zone);
            const int ms = key & 1;
            const int mz = key >> 8;
            Show(other, zone);
            if (d.IsSpellImmuneZone(ms, mz)) {
                DuelAct::DestroyZoneCard(other, zone, 0, Index(735));
                return;
            }
            const int attack = d.ZoneAttack(ms, mz);
            DuelAct::DestroyZoneCard(ms, mz, ms != other ? 1 : 0, Index(735));
            DuelAct::DealEffectDamage(side, attack);
        });
}

namespace {
// The opponent's spell/trap that acts on the turn player's life points.
template <class Extra>
int OpponentSpell(int side, int cardId, Extra extra, int delta)
{
    const int other = side ^ 1;
    return ScanFor(other, kPileSpell, cardId, extra, [&](int zone) {
        Show(other, zone);
        if (delta < 0)
            DuelAct::DealEffectDamage(side, -delta);
        else
            DuelAct::GainLifePoints(side, delta);
    });
}
bool Always(int) { return true; }
} // namespace

int Card1302(int side) { return OpponentSpell(side, 1302, Always, -500); }
int Card1068(int side) { return OpponentSpell(side, 1068, Always, 1000); }
int Card1093(int side)
{
    return OpponentSpell(
        side, 1093, [&](int) { return Duel().FindHandSpell(side) >= 0; }, 1000);
}

// The registration goes in any case; the card comes back when it still can.
int Card1405(int side)
{
    DuelState& d = Duel();
    const int at = d.FindSideModifier(side, 1405);
    if (at < 0 || ModFlags(d.Slot(side, kSideSlot).modKind[at]) != 0)
        return 1;
    const int uid = ModValue(d.Slot(side, kSideSlot).modKind[at]);
    DuelAct::SideModifierCommand135(side, 1405, 0);
    const int g = d.FindGraveyardUid(side, uid);
    if (d.SpecialSummonAllowed(side) && d.FirstFreeMonsterZone(side) >= 0 && g >= 0) {
        const CardEntry e = d.Pile(side, kPileGraveyard).entries[g];
        DuelAct::LogCardCommand114(side, kPileGraveyard, Index(1405), uid);
        DuelEvent::BeginSpecialSummon(side, e, 1, 1, 32, kPileGraveyard, side);
    }
    return 0;
}

// Card 1426's own summon ban does not stop it.
int Card1426(int side)
{
    DuelState& d = Duel();
    auto mayGrow = [&](int) {
        return !(d.SideFlags(side) & kNoSpecialSummonRule) && !BoardScan::ActiveOnField(1510) &&
               !BoardScan::ActiveOnField(1526) && d.FirstFreeMonsterZone(side) >= 0;
    };
    return ScanFor(side, kPileSpell, 1426, mayGrow, [&](int zone) {
        Show(side, zone);
        const CardEntry token = d.CreateCardEntry(side, Index(kCard1923));
        if (token != 0)
            DuelEvent::BeginSpecialSummon(side, token, 1, 0, 1, 0, 0);
    });
}

int Card1161(int side)
{
    DuelState& d = Duel();
    const int other = side ^ 1;
    return AskAndQueueSpell(
        other, 1161, [&](int zone, uint16_t card) { return d.CanActivateAt(other, zone, card) != 0; },
        [&](int) { Choice::RequestKind13(other, 1161); }, [&] { return d.choice.answer[0]; },
        [&](int zone) { TriggerQueue::Push(ZoneRef(other, zone, 0), ZoneUid(other, zone)); });
}

int Card1064(int side)
{
    DuelState& d = Duel();
    return AskAndQueueSpell(
        side, 1064, [&](int zone, uint16_t card) { return d.CanActivateAtHandRule(side, zone, card) != 0; },
        [&](int zone) {
            if (IsComputerSide(side))
                d.popupAnswer = 1;
            else
                AskAbout(kMessageUseEffect, ZoneCard(side, zone));
        },
        [&] { return d.popupAnswer; },
        [&](int zone) { TriggerQueue::Push(WithoutSourceKind(ZoneRef(side, zone, 0)), ZoneUid(side, zone)); });
}

int Card1517(int side)
{
    const int other = side ^ 1;
    return ScanFor(other, 0, 1517,
                   [&](int zone) { TriggerQueue::PushIfAllowed(ZoneRef(other, zone, 0), ZoneUid(other, zone), 0); });
}

} // namespace PhaseHook
