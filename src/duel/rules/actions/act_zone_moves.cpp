// The zone card mover: every card that leaves a field zone for a pile or another zone goes
// through MoveZoneCard, with the cards bound to it following depth first.
#include "duel/rules/actions/act_support.h"

using namespace ActSupport;

namespace {

bool IsLeaving(int side, int zone) { return (Duel().leavingZoneMask & DuelAct::ZoneBit(side, zone)) != 0; }

// Visits the zones 0-10 of the turn player's side, then of the other side.
template <class Visit>
void ForZonesTurnPlayerFirst(Visit visit)
{
    const int first = TurnPlayer();
    for (int side : {first, first ^ 1})
        for (int z = 0; z <= kPileField; ++z)
            visit(side, z);
}

bool Is1528Group(int id) { return id == 1528 || (id >= 1541 && id <= 1544); }

// Face-up monsters of the card 954 group that card 1162 does not negate, side 0 first.
template <class Visit>
void For954Group(Visit visit)
{
    for (int s = 0; s < 2; ++s)
        for (int z = 0; z <= 4; ++z)
            if (Follows954(Duel().Slot(s, z)))
                visit(s, z);
}

// Face-up cards 1423 in zones 5-10 of both sides without the suppressed bit.
template <class Visit>
void For1423(Visit visit)
{
    for (int s = 0; s < 2; ++s)
        for (int z = kPileSpell; z <= kPileField; ++z) {
            const FieldSlot& c = Duel().Slot(s, z);
            if (CardIdOf(c) == 1423 && FaceUp(c) && !(c.flags & kZoneSuppressed))
                visit(s, z);
        }
}

// The monster holding a leaving 1095 (always) or 1160 (when destroyed), as a zone key, or
// kNoZoneKey.
uint16_t HeldBy(const FieldSlot& slot, int side, int zone, int destroyed)
{
    const int id = CardIdOf(slot);
    if (!(id == 1095 || (id == 1160 && destroyed)) || !Unhindered(slot))
        return kNoZoneKey;
    return Duel().FindHolderOfZone(side, zone);
}

// The other zones 5-9 of a side with a face-up card of the 1528 group, while 1528 is active
// (the marking pass asks the leaving card to be face up too).
template <class Visit>
void For1528Group(const FieldSlot& slot, int side, int zone, bool needFaceUp, Visit visit)
{
    if (!Is1528Group(CardIdOf(slot)) || zone < kPileSpell || zone > 9 || (needFaceUp && !FaceUp(slot)) ||
        Duel().CountFaceUpOnSide(side, 1528) == 0)
        return;
    for (int z = kPileSpell; z <= 9; ++z) {
        const FieldSlot& c = Duel().Slot(side, z);
        if (z != zone && FaceUp(c) && Is1528Group(CardIdOf(c)))
            visit(z);
    }
}

int OtherSideBit(int a, int b) { return (a & 1) != (b & 1) ? 1 : 0; }

// The PileMoveTarget of command 143.
uint16_t PileMoveTarget(CardEntry card, int destination, uint32_t flags)
{
    const int dstSide = OwnerOf(card) ^ static_cast<int>(flags >> 17 & 1);
    int placement = 1;
    if (destination == kPileHand)
        placement = Duel().Player(dstSide).handCount;
    else if (destination == kPileDeck)
        placement = 0;
    return PileWord(dstSide, destination, placement);
}

// Logs the one command of a zone card's move (step 5 of the mover).
void LogZoneMove(int side, int zone, CardEntry card, int destination, uint32_t flags, bool reachesGraveyard)
{
    if (flags & DuelAct::kMoveTribute)
        DuelLog::PushFor(CmdTribute, side, zone, reachesGraveyard ? 0 : 1, 0);
    else if (flags & DuelAct::kMoveDestroyed)
        DuelLog::PushFor(CmdCardBreak, side, zone, reachesGraveyard ? 1 : 16, flags & 0xFFFF);
    else if (destination <= kPileField) {
        DuelLog::PushFor(CmdClearModifiers, side, zone, 1, 0);
        DuelLog::PushFor(CmdMonsterMove, side, ZoneKey(side, zone),
                         destination << 8 | (side ^ static_cast<int>(flags >> 17 & 1)), 0);
    } else if (!IsToken(card))
        DuelLog::PushFor(CmdZoneToPileMove, 0, zone << 1 | side, PileMoveTarget(card, destination, flags),
                         flags & 0xFFFF);
    else
        DuelLog::PushFor(CmdCardBreak, side, zone, 1, 0);
}

// Card 1514 destroyed from its owner's monster zone by the other side leaves a side-wide
// record of its uid.
void Record1514(const FieldSlot& slot, int side)
{
    const uint16_t index = CardIndexOf(slot.card);
    const int uid = CardUidOf(slot.card);
    DuelAct::LogCardCommand114(OwnerOf(slot.card), kPileGraveyard, index, uid);
    DuelAct::AddSideModifier(side, index, static_cast<uint16_t>(uid << 8 | 3));
}

uint32_t GraveyardRef(const FieldSlot& slot, int eventKind)
{
    return MakeCardRef(CardIndexOf(slot.card), kPileGraveyard, kRefOffField, eventKind, OwnerOf(slot.card));
}

// The battle record copy (0 attacker, 1 defender) with its side and zone.
struct BattleCopy {
    const FieldSlot& slot;
    int side;
    int zone;
};

BattleCopy CopyOf(int which)
{
    const uint16_t f = Duel().battleFlags;
    if (which == 0)
        return {Duel().battleRecords[0], BattleFlags::AttackerSide(f), BattleFlags::AttackerZone(f)};
    return {Duel().battleRecords[1], BattleFlags::TargetSide(f), BattleFlags::TargetZone(f)};
}

bool CopyRefused(const ChainLink& actor, const BattleCopy& b)
{
    return SpellCannotReach(DuelAct::SourceCard(actor), b.side, b.zone) || !Occupied(b.slot);
}

} // namespace

namespace DuelAct {

ZoneMask MoveZoneMask(const ChainLink& actor, ZoneMask mask, int destination, uint32_t flags)
{
    DuelState& d = Duel();
    const uint32_t outer = d.leavingZoneMask;
    const int destroyed = (flags & kMoveDestroyed) ? 1 : 0;
    const ZoneMask kept = FilterZoneMask(actor, mask, destroyed);
    const uint16_t source = SourceCard(actor);
    ForZonesTurnPlayerFirst([&](int side, int z) {
        if (kept & ZoneBit(side, z))
            MarkZoneLeaving(side, z, destroyed, source);
    });
    if (d.leavingZoneMask == 0)
        return 0;
    d.UpdateSuppression();
    const bool banish = BanishesInstead();
    Response::BeginBatch();
    d.leavingZoneMask = outer | kept;
    ForZonesTurnPlayerFirst([&](int side, int z) {
        if (!(kept & ZoneBit(side, z)))
            return;
        d.leavingZoneMask &= ~ZoneBit(side, z);
        int to = destination;
        if ((to == kPileHand || to == kPileDeck) && IsFusionMonster(CardIndexOf(d.Slot(side, z).card)))
            to = kPileExtra;
        const uint32_t f = flags | (side != ActingSide(actor) ? kMoveOtherSide : 0) | (banish ? kMoveBanish : 0);
        MoveZoneCard(side, z, to, f, source);
    });
    Response::EndBatch();
    return outer ^ d.leavingZoneMask;
}

ZoneMask FilterZoneMask(const ChainLink& actor, ZoneMask mask, int destroyed)
{
    ZoneMask kept = 0;
    for (int side = 0; side < 2; ++side)
        for (int z = 0; z <= kPileField; ++z)
            if ((mask & ZoneBit(side, z)) && CanMoveZoneCard(actor, side, z, destroyed))
                kept |= ZoneBit(side, z);
    return kept;
}

int CanMoveZoneCard(const ChainLink& actor, int side, int zone, int destroyed)
{
    const FieldSlot& s = Duel().Slot(side, zone);
    if (!Occupied(s) || IsLeaving(side, zone) || SpellCannotReach(SourceCard(actor), side, zone))
        return 0;
    const bool trapGuard = (actor.word[2] & 0x10) && destroyed;
    if (trapGuard && zone >= kPileSpell && side != ActingSide(actor) && CardTypeOf(CardIndexOf(s.card)) == 21 &&
        !(CardIdOf(s) == 689 && (s.flags & 0x4)))
        return 0;
    return 1;
}

void MarkZoneLeaving(int side, int zone, int destroyed, uint16_t source)
{
    DuelState& d = Duel();
    const FieldSlot& s = d.Slot(side, zone);
    if (!Occupied(s) || IsLeaving(side, zone))
        return;
    d.leavingZoneMask |= ZoneBit(side, zone);
    const int id = CardIdOf(s);
    if (id == 954 && destroyed)
        For954Group([&](int gs, int gz) { MarkZoneLeaving(gs, gz, 1, CardIndexOf(s.card)); });
    if (uint16_t holder = HeldBy(s, side, zone, destroyed); holder != kNoZoneKey)
        MarkZoneLeaving(holder & 1, holder >> 8, 1, CardIndexOf(s.card));
    For1528Group(s, side, zone, true, [&](int z) { MarkZoneLeaving(side, z, 1, IndexOfId(1528)); });
    if (zone == kPileField && FaceUp(s) && id == 333) {
        const FieldSlot& other = d.Slot(side ^ 1, kPileField);
        if (!Occupied(other) || !FaceUp(other) || IsLeaving(side ^ 1, kPileField))
            For1423([&](int cs, int cz) { MarkZoneLeaving(cs, cz, 1, IndexOfId(1423)); });
    }
    ForBoundSources(s, destroyed, false, [&](int ss, int sz) { MarkZoneLeaving(ss, sz, 1, 0); });
}

int MoveZoneCard(int side, int zone, int destination, uint32_t flags, uint16_t source)
{
    DuelState& d = Duel();
    if (!IsFieldZone(zone))
        return 0;
    const FieldSlot& s = d.Slot(side, zone);
    const bool toPile = destination == kPileGraveyard || destination == kPileBanished;
    if (SpellCannotReach(source, side, zone) || (!toPile && (s.flags & 0x4)) || !Occupied(s) || IsLeaving(side, zone))
        return 0;
    bool reachesGraveyard = destination == kPileGraveyard && !IsToken(s.card);
    d.leavingZoneMask |= ZoneBit(side, zone);
    if (destination == kPileGraveyard && (flags & kMoveBanish)) {
        destination = kPileBanished;
        reachesGraveyard = false;
    }
    LogZoneMove(side, zone, s.card, destination, flags, reachesGraveyard);
    const uint32_t leaveWord = LeaveFieldWord(s, side, zone, flags, destination);
    if (reachesGraveyard)
        NotifyGraveyardWatchers(OwnerOf(s.card), 1);
    if (destination > kPileField) {
        QueueLeaveFieldTriggers(leaveWord, s);
        if (!IsToken(s.card))
            Response::AddOption(TurnPlayer(), 28, leaveWord);
    }
    MoveDependentCards(s, side, zone, flags);
    return 1;
}

void QueueLeaveFieldTriggers(uint32_t w, const FieldSlot& slot)
{
    DuelState& d = Duel();
    const int id = CardIdOf(slot);
    const bool toGraveyard = (w >> 18 & 15) == kPileGraveyard;
    const bool quiet = (w >> 22 & 1) != 0;
    const bool marked = (slot.state & kSlotCardMark) != 0;
    bool queue = false;
    if (InList(kLeaveFieldTriggerCards, id))
        queue = toGraveyard && !quiet;
    else if (InList(kUnmarkedLeaveFieldTriggerCards, id))
        queue = toGraveyard && !quiet && !marked;
    else if (InList(kToGraveyardTriggerCards, id))
        queue = toGraveyard;
    else if (id == 1241 && (w >> 14 & 1)) {
        TriggerQueue::PushIfAllowed(MakeCardRef(CardIndexOf(slot.card), kRefNoPile, kRefOffField, 28, w >> 8 & 1),
                                    CardUidOf(slot.card), w);
        return;
    } else if (id == 1514) {
        const int side = w >> 8 & 1, zone = w >> 9 & 15, acting = w >> 17 & 1;
        if (zone <= 4 && side == OwnerOf(slot.card) && (w >> 14 & 1) && toGraveyard && acting != side &&
            !SlotAccess::IsNegated(d, slot))
            Record1514(slot, side);
        return;
    }
    if (queue)
        TriggerQueue::PushIfAllowed(GraveyardRef(slot, 28), CardUidOf(slot.card), w);
}

void MoveDependentCards(const FieldSlot& slot, int side, int zone, uint32_t flags)
{
    DuelState& d = Duel();
    const uint32_t f = kMoveDestroyed | (flags & kMoveBanish);
    const int destroyed = (flags & kMoveDestroyed) ? 1 : 0;
    const int id = CardIdOf(slot);
    const uint16_t index = CardIndexOf(slot.card);
    auto destroyFrom = [&](int s, int z, uint16_t source) {
        MoveZoneCard(s, z, kPileGraveyard, static_cast<uint32_t>(OtherSideBit(s, side)) | f, source);
    };
    if (id == 954 && destroyed)
        For954Group([&](int s, int z) { destroyFrom(s, z, index); });
    if (CardIndexOf(d.Slot(side, zone).card) == index)
        if (uint16_t holder = HeldBy(slot, side, zone, destroyed); holder != kNoZoneKey)
            destroyFrom(holder & 1, holder >> 8, index);
    For1528Group(slot, side, zone, false, [&](int z) { MoveZoneCard(side, z, kPileGraveyard, f, IndexOfId(1528)); });
    if (zone == kPileField && FaceUp(slot)) {
        const FieldSlot& other = d.Slot(side ^ 1, kPileField);
        if (!(Occupied(other) && FaceUp(other) && !IsLeaving(side ^ 1, kPileField)))
            DuelLog::PushFor(CmdFieldTerrain, 0, 0, 0, 0);
        if (id == 333)
            For1423([&](int s, int z) { destroyFrom(s, z, IndexOfId(1423)); });
    }
    ForBoundSources(slot, destroyed, true, [&](int s, int z) { MoveZoneCard(s, z, kPileGraveyard, f, 0); });
}

// --- wrappers

ZoneMask SendZonesToGraveyard(const ChainLink& actor, ZoneMask mask)
{
    return MoveZoneMask(actor, mask, kPileGraveyard, kMoveDestroyed);
}

int SendZoneToGraveyard(const ChainLink& actor, int side, int zone)
{
    return SendZonesToGraveyard(actor, ZoneBit(side, zone)) != 0 ? 1 : 0;
}

ZoneMask DestroyZoneMask(int actingSide, uint16_t source, ZoneMask mask)
{
    return MoveZoneMask(Actor(actingSide, source), mask, kPileGraveyard, kMoveDestroyed);
}

int DestroyZoneCard(int side, int zone, int otherSide, uint16_t source)
{
    return DestroyZoneMask(side ^ (otherSide & 1), source, ZoneBit(side, zone)) != 0 ? 1 : 0;
}

// One zone through the mask mover: 1 when it moved.
static int MoveOne(const ChainLink& actor, int side, int zone, int destination, uint32_t flags)
{
    return MoveZoneMask(actor, ZoneBit(side, zone), destination, flags) != 0 ? 1 : 0;
}

int DestroyZoneCardFlags10(const ChainLink& actor, int side, int zone)
{
    return MoveOne(actor, side, zone, kPileGraveyard, kMoveDestroyed | kMoveNoGraveTriggers);
}

int SendZoneCardToGraveyard(const ChainLink& actor, int side, int zone)
{
    return MoveOne(actor, side, zone, kPileGraveyard, 0);
}

int SendZoneCardToGraveyardBy(int side, int zone, int otherSide, uint16_t source)
{
    return MoveOne(Actor(side ^ (otherSide & 1), source), side, zone, kPileGraveyard, 0);
}

int SendZoneToGraveyardByRule(int side, int zone)
{
    return MoveOne(Actor(side, 0), side, zone, kPileGraveyard, kMoveTribute);
}

int SendMaterialToGraveyard(int side, int zone)
{
    return MoveOne(Actor(side, 0), side, zone, kPileGraveyard, kMoveMaterial);
}

int BanishZoneCard(const ChainLink& actor, int side, int zone, uint32_t flags)
{
    return MoveOne(actor, side, zone, kPileBanished, flags);
}

int BanishZoneCardBySide(int side, int zone, uint32_t flags)
{
    return BanishZoneCard(Actor(side, 0), side, zone, flags);
}

int ReturnZoneCardToHand(const ChainLink& actor, int side, int zone)
{
    return MoveOne(actor, side, zone, kPileHand, 0);
}

int ReturnZoneCardToHandBy(int side, int zone, int otherSide, uint16_t source)
{
    return ReturnZoneCardToHand(Actor(side ^ (otherSide & 1), source), side, zone);
}

ZoneMask ReturnZoneMaskToHand(const ChainLink& actor, ZoneMask mask) { return MoveZoneMask(actor, mask, kPileHand, 0); }

int ReturnZoneCardToDeck(const ChainLink& actor, int side, int zone)
{
    return MoveOne(actor, side, zone, kPileDeck, 0);
}

ZoneMask ReturnZoneMaskToDeck(const ChainLink& actor, ZoneMask mask) { return MoveZoneMask(actor, mask, kPileDeck, 0); }

int SendZoneCardToOtherDeck(const ChainLink& actor, int side, int zone)
{
    if (!IsFieldZone(zone))
        return 0;
    const bool ownSide = OwnerOf(Duel().Slot(side, zone).card) == (side & 1);
    return MoveOne(actor, side, zone, kPileDeck, ownSide ? kMoveToOtherSide : 0);
}

int MoveZoneCardToPile(const ChainLink& actor, int side, int zone, int destinationSide, int destination)
{
    return MoveOne(actor, side, zone, destination, (side & 1) == (destinationSide & 1) ? 0 : kMoveToOtherSide);
}

// --- battle record copies

int DestroyByBattle(int side, int zone, const FieldSlot& record, int byOpponent, uint32_t eventValue)
{
    if (!Occupied(record) || zone < 0 || zone >= kPileSpell)
        return 0;
    const int id = CardIdOf(record);
    const bool token = IsToken(record.card);
    const bool banish = BanishesInstead() && !token;
    DuelLog::PushFor(CmdBattleDestroy, side, zone, banish ? 1 : 0, byOpponent);
    if (!token && !banish) {
        NotifyGraveyardWatchers(OwnerOf(record.card), 1);
        const bool queue = (InList(kUnmarkedLeaveFieldTriggerCards, id) && !(record.state & kSlotCardMark)) ||
                           InList(kBattleDestroyedTriggerCards, id);
        if (queue)
            TriggerQueue::PushIfAllowed(GraveyardRef(record, 21), CardUidOf(record.card), eventValue);
        if (id == 1514 && side == OwnerOf(record.card) && byOpponent && !SlotAccess::IsNegated(Duel(), record))
            Record1514(record, side);
    }
    if (id == 1241)
        TriggerQueue::PushIfAllowed(MakeCardRef(CardIndexOf(record.card), kRefNoPile, kRefOffField, 21, side),
                                    CardUidOf(record.card), eventValue);
    Response::AddOption(TurnPlayer(), 21, eventValue);
    MoveDependentCards(record, side, zone, kMoveDestroyed);
    return 1;
}

int BattleDestroyDestination(const FieldSlot& record)
{
    return IsToken(record.card) || BanishesInstead() ? kPileBanished : kPileGraveyard;
}

int SendBattleRecordToGraveyard(const ChainLink& actor, int which)
{
    const BattleCopy b = CopyOf(which);
    if (CopyRefused(actor, b))
        return 0;
    const bool token = IsToken(b.slot.card);
    const bool banish = BanishesInstead();
    const bool reachesGraveyard = !banish && !token;
    const uint32_t c = b.side != ActingSide(actor) ? 3 : 2;
    DuelLog::PushFor(CmdCardBreak, b.side, b.zone << 8 | 0xFF, banish ? 16 : 1, static_cast<int>(c));
    if (reachesGraveyard)
        NotifyGraveyardWatchers(OwnerOf(b.slot.card), 1);
    const uint32_t w = LeaveFieldWord(b.slot, b.side, b.zone, c, reachesGraveyard ? kPileGraveyard : kPileBanished);
    QueueLeaveFieldTriggers(w, b.slot);
    if (!token)
        Response::AddOption(TurnPlayer(), 28, w);
    MoveDependentCards(b.slot, b.side, b.zone, c);
    return 1;
}

int BanishBattleRecord(const ChainLink& actor, int which, uint32_t flags)
{
    const BattleCopy b = CopyOf(which);
    if (CopyRefused(actor, b))
        return 0;
    if (IsToken(b.slot.card)) {
        DuelLog::PushFor(CmdCardBreak, b.side, b.zone << 8 | 0xFF, 1, 0);
    } else {
        if (b.side != ActingSide(actor))
            flags += 1;
        DuelLog::PushFor(CmdZoneToPileMove, 0, 0xFF00 | b.zone << 1 | b.side,
                         OwnerOf(b.slot.card) | kPileBanished << 1 | 0x100, static_cast<int>(flags & 0xFFFF));
    }
    MoveDependentCards(b.slot, b.side, b.zone, flags);
    return 1;
}

} // namespace DuelAct
