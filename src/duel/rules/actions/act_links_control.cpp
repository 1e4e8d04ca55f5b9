// Logged actions on the links between field cards (equips, holders, control), the state
// checks that keep them valid, control changes and the moves that keep a card on the field.
#include <bit>

#include "duel/rules/actions/act_support.h"
#include "duel/rules/state/target_filters.h"

using namespace ActSupport;

namespace {

int SideOf(uint16_t zoneWord) { return zoneWord & 1; }
int ZoneOf(uint16_t zoneWord) { return zoneWord >> 8; }

// The slot a zone word names, or nullptr past the field zone.
const FieldSlot* SlotOf(uint16_t zoneWord) { return SlotAccess::SourceSlot(Duel(), zoneWord); }

bool IsControlCard(int id) { return id == 1068 || id == 1514 || id == 1258; }

// Calls visit(i, source word, source slot) for each modifier entry of a slot whose source
// word names a zone 0-10.
template <class Visit>
void ForZoneSources(const FieldSlot& slot, Visit visit)
{
    for (int i = 0; i < SlotAccess::ModCount(slot); ++i)
        if (const FieldSlot* src = SlotOf(slot.modSource[i]))
            visit(i, slot.modSource[i], *src);
}

// Card 483 or 546 taken over into a monster zone in the turn it was placed.
void TakeOverEffects(const FieldSlot& card, int fromSide, int toSide, int toZone)
{
    const int id = CardIdOf(card);
    if ((id != 483 && id != 546) || toZone > 4 || !(card.state & kSlotCardMark))
        return;
    DuelAct::ShowCard(toSide, CardIndexOf(card.card), toZone);
    if (id == 483)
        DuelAct::DealEffectDamage(toSide, 2000);
    else
        DuelAct::GainLifePoints(fromSide, 3000);
    DuelLog::PushFor(CmdStateBit9, toSide, toZone, 0, 0);
}

} // namespace

namespace DuelAct {

// --- attachment links

void AttachWithKind(int side, uint16_t source, uint16_t target, int kind)
{
    if (kind == 1)
        if (const FieldSlot* src = SlotOf(source)) {
            // The counter and value words address the source's own zone, so they carry its side.
            if (CardIdOf(*src) == 1258)
                DuelLog::PushFor(CmdSlotValue, SideOf(source), ZoneOf(source), 1 - SideOf(target), 0);
            if (src->state & 0x3C)
                DuelLog::PushFor(CmdSlotCounter, SideOf(source), ZoneOf(source), 0, 0);
        }
    DuelLog::PushFor(CmdAttachFly, side, source, target, kind);
    Response::AddOption(TurnPlayer(), 26, AttachWord(target, source));
}

void AttachToZone(int side, uint16_t source, uint16_t target) { AttachWithKind(side, source, target, 1); }

void MoveZoneCardTo(uint16_t source, uint16_t target)
{
    DuelState& d = Duel();
    if (!SlotOf(source))
        return;
    int kind = 1;
    const int at = d.FindLinkingZone(SideOf(source), ZoneOf(source));
    if (at >= 0) {
        kind = d.LinkingModifierKind(SideOf(source), ZoneOf(source));
        DetachFromZone(at & 1, at >> 8, source, 0);
    }
    AttachWithKind(SideOf(source), source, target, kind);
}

int DetachFromZone(int side, int zone, uint16_t zoneWord, int flag)
{
    if (!IsFieldZone(zone) || !IsFieldZone(ZoneOf(zoneWord)))
        return -1;
    const int i = Duel().FindSlotModifierRef(side, zone, SideOf(zoneWord), ZoneOf(zoneWord));
    if (i < 0)
        return i;
    DuelLog::PushFor(CmdRemoveModifier, side, zoneWord, ZoneKey(side, zone), flag ? 1 : 257);
    return 1;
}

int SlotModifierCommand135(int side, int zone, int cardId, int flag)
{
    if (zone < 0 || zone >= kSlotCount || Duel().FindSlotModifierCard(side, zone, cardId) < 0)
        return 0;
    DuelLog::PushFor(CmdRemoveModifier, side, IndexOfId(cardId), ZoneKey(side, zone), flag ? 3 : 259);
    return 1;
}

int SideModifierCommand135(int side, int cardId, int flag)
{
    return SlotModifierCommand135(side, kSideSlot, cardId, flag);
}

void DetachFromAllMonsters(int side, int zone)
{
    for (int s = 0; s < 2; ++s)
        for (int z = 0; z <= 4; ++z)
            DetachFromZone(s, z, ZoneKey(side, zone), 1);
}

void SetModifierEntry(int side, int slot, int index)
{
    DuelLog::PushFor(CmdSetModifierEntry, side, index << 8 | slot, 0, 0);
}

// --- state checks

int ConvertControlLinks(int side, int zone)
{
    if (!IsFieldZone(zone))
        return 0;
    const FieldSlot& slot = Duel().Slot(side, zone);
    for (int i = SlotAccess::ModCount(slot) - 1; i >= 0; --i) {
        const FieldSlot* src = SlotOf(slot.modSource[i]);
        if (ModifierKind(slot.modKind[i]) != 1 || !src || !FaceUp(*src) || (src->flags & kZoneSuppressed) ||
            !IsControlCard(CardIdOf(*src)))
            continue;
        const int controller = CardIdOf(*src) == 1258 ? src->value & 1 : SideOf(slot.modSource[i]);
        DuelLog::PushFor(CmdSetModifierEntry, side, i << 8 | zone, CardIndexOf(src->card), controller << 8 | 13);
        return 1;
    }
    return 0;
}

void CheckEquipTargets(int side, int zone)
{
    DuelState& d = Duel();
    if (!IsFieldZone(zone))
        return;
    const FieldSlot& slot = d.Slot(side, zone);
    if (!FaceUp(slot))
        return DestroyAttachedCards(side, zone, 0);
    const bool strips = CardIdOf(slot) == 1351 && !SlotAccess::IsNegated(d, slot);
    ForZoneSources(slot, [&](int i, uint16_t source, const FieldSlot& src) {
        const int kind = ModifierKind(slot.modKind[i]);
        if (strips) {
            if (kind == 1 || kind == 4 || kind == 5)
                DestroyZoneCard(SideOf(source), ZoneOf(source), SideOf(source) != (side & 1) ? 1 : 0,
                                CardIndexOf(slot.card));
            return;
        }
        if (kind != 1 || !Occupied(src) || !DuelState::IsEquipListCard(CardIndexOf(src.card)))
            return;
        ChainLink link{};
        link.word[0] = CardIndexOf(src.card);
        link.word[1] = static_cast<uint16_t>(ZoneOf(source) << 1 | SideOf(source));
        link.word[2] = static_cast<uint16_t>(CardUidOf(src.card) << 5);
        if (!TargetFilterEquip(link, ZoneKey(side, zone)))
            DestroyZoneCard(SideOf(source), ZoneOf(source), 0, CardIndexOf(src.card));
    });
}

void DestroyAttachedCards(int side, int zone, int flag)
{
    if (!IsFieldZone(zone))
        return;
    ForBoundSources(Duel().Slot(side, zone), flag, true, [](int s, int z) { DestroyZoneCard(s, z, 0, 0); });
    if (zone <= 4)
        DetachFromAllMonsters(side, zone);
}

void DestroyKind5Sources(int side, int zone)
{
    if (!IsFieldZone(zone))
        return;
    const FieldSlot& slot = Duel().Slot(side, zone);
    ForZoneSources(slot, [&](int i, uint16_t source, const FieldSlot&) {
        if (ModifierKind(slot.modKind[i]) == 5)
            DestroyZoneCard(SideOf(source), ZoneOf(source), 1, CardIndexOf(slot.card));
    });
}

int ApplyControlChange(int side, int zone)
{
    DuelState& d = Duel();
    if (zone < 0 || zone > 4)
        return 0;
    const int controller = d.ZoneController(side, zone);
    if (controller == (side & 1))
        return 0;
    const int free = d.FirstFreeMonsterZone(controller);
    if (free >= 0)
        MoveMonsterToEmptyZone(ZoneKey(side, zone), ZoneKey(controller, free));
    else
        DestroyZoneCard(side, zone, 1, 0);
    return 1;
}

// --- moves that keep a card on the field

int MoveMonsterToEmptyZone(uint16_t source, uint16_t target)
{
    const FieldSlot* from = SlotOf(source);
    const FieldSlot* to = SlotOf(target);
    if (!from || !to || !Occupied(*from) || Occupied(*to))
        return 0;
    DuelLog::PushFor(CmdMonsterMove, SideOf(source), source, target, 0);
    AfterControlChange(source, target);
    return 1;
}

int SwapZoneCards(int side, uint16_t a, uint16_t b)
{
    const FieldSlot* first = SlotOf(a);
    const FieldSlot* second = SlotOf(b);
    if (!first || !second || !Occupied(*first) || !Occupied(*second))
        return 0;
    DuelLog::PushFor(CmdZoneSwap, side, a, b, 0);
    AfterControlChange(a, b);
    AfterControlChange(b, a);
    return 1;
}

void AfterControlChange(uint16_t from, uint16_t to)
{
    const FieldSlot* card = SlotOf(from);
    if (SideOf(from) == SideOf(to) || !card || !FaceUp(*card) || !SlotOf(to))
        return;
    ForZoneSources(*card, [&](int i, uint16_t source, const FieldSlot& src) {
        if (ModifierKind(card->modKind[i]) == 1 && CardIdOf(src) == 1548)
            DuelLog::PushFor(CmdSlotCounter, SideOf(source), ZoneOf(source), 0, 0);
    });
    TakeOverEffects(*card, SideOf(from), SideOf(to), ZoneOf(to));
}

void MoveCardCommand144(int side, int pile, int uid, int side2, int zone2, int e, int f)
{
    DuelLog::PushFor(CmdMoveOrSwap, 0, (side & 1) + (pile << 1) + ((uid & 0xFF) << 8), (side2 & 1) + (zone2 << 1),
                     (e & 0xFF) + ((f & 0xFF) << 8));
}

int MoveDeckCardByIdCommand144(int side, int cardId, int zone)
{
    PileRef deck = Duel().Pile(side, kPileDeck);
    const uint16_t named = IndexOfId(cardId);
    for (int i = 0; i < *deck.count; ++i)
        if (IsSameCardName(CardIndexOf(deck.entries[i]), named)) {
            MoveCardCommand144(side, kPileDeck, CardUidOf(deck.entries[i]), side, zone, 1, 0);
            return 1;
        }
    return 0;
}

int PlaceHandSpell(int side, int handIndex, int c)
{
    DuelState& d = Duel();
    if (handIndex < 0 || handIndex >= d.Player(side).handCount)
        return -1;
    const CardEntry entry = d.Player(side).hand[handIndex];
    const uint16_t index = CardIndexOf(entry);
    int zone = d.FirstFreeSpellZone(side);
    if (CardTypeOf(index) == 22 && CardMagicKind(index) == 2) {
        if (Occupied(d.Slot(side, kPileField)))
            DestroyZoneCard(side, kPileField, 0, index);
        zone = kPileField;
    }
    // Without room nothing is placed, and nothing is paid for it either.
    if (zone < 0)
        return -1;
    ApplyPerTurnDamageCard(side);
    DuelLog::PushFor(CmdHandToSpellZone, side, CardIdFromIndex(index), zone << 8 | handIndex, c & 0xFF);
    return zone;
}

void ShuffleSetMonsters(int side, ZoneMask mask)
{
    DuelState& d = Duel();
    const int r = Random::Rand();
    uint32_t kept = 0;
    for (int z = 0; z <= 4; ++z) {
        const FieldSlot& s = d.Slot(side, z);
        if ((mask >> z & 1) && Occupied(s) && !FaceUp(s) && (s.state & kSlotDefence))
            kept |= 1u << z;
    }
    if (std::popcount(kept) < 2)
        return;
    DuelLog::PushFor(CmdShuffleSetMonsters, side, r, r >> 16, static_cast<int>(kept));
}

} // namespace DuelAct
