#include <cstring>

#include "duel/rules/engine/duel_help.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/duel_state.h"
#include "duel/rules/state/slot_access.h"

using namespace SlotAccess;

namespace {

void RemoveModifier(FieldSlot& s, int i)
{
    int n = ModCount(s);
    if (i < 0 || i >= n)
        return;
    std::memmove(&s.modSource[i], &s.modSource[i + 1], sizeof(uint16_t) * (n - i - 1));
    std::memmove(&s.modKind[i], &s.modKind[i + 1], sizeof(uint16_t) * (n - i - 1));
    s.modCount = static_cast<uint16_t>(n - 1);
}

// Removes, last entry first, every entry for which pred(source, kindWord) holds.
template <class Pred>
void RemoveModifiersIf(FieldSlot& s, Pred pred)
{
    for (int i = ModCount(s) - 1; i >= 0; --i)
        if (pred(s.modSource[i], s.modKind[i]))
            RemoveModifier(s, i);
}

// Removes the first matching entry, or every one.
template <class Pred>
void RemoveFirstOrAll(FieldSlot& s, int all, Pred pred)
{
    if (all)
        RemoveModifiersIf(s, pred);
    else
        RemoveModifier(s, FindModifier(s, pred));
}

// The card named by a card-valued source word; encoded numbers (0x2000 and up) name none.
int SourceCardId(uint16_t source) { return source < 0x2000 ? CardIdFromIndex(source) : -1; }

// A card-valued entry whose source names the card id.
auto CardValuedFrom(int id)
{
    return [id](uint16_t source, uint16_t kind) {
        return IsCardValuedKind(ModifierKind(kind)) && SourceCardId(source) == id;
    };
}

bool IsSpellId(int id) { return CardTypeOf(CardIndexFromId(id)) == 22; }

} // namespace

namespace SlotAccess {

FieldSlot* EquipLinkSource(DuelState& d, uint16_t key, bool immune, bool needFaceUp)
{
    FieldSlot* src = SourceSlot(d, key);
    if (!src || !Occupied(*src) || Suppressed(*src) || (needFaceUp && !FaceUp(*src)))
        return nullptr;
    if (d.duelFlags & kDuelEquipOff)
        return nullptr;
    if (immune && CardTypeOf(CardIndexOf(src->card)) != 21)
        return nullptr;
    return src;
}

int Refuse(const DuelState& d, int side, int topic)
{
    if ((side & 1) == (d.mode & 1))
        DuelHelp::SetTopic(topic);
    return 0;
}

} // namespace SlotAccess

int IsFusionMonster(uint16_t index) { return IsMonsterCard(index) && CardFrameKind(index) == 2 ? 1 : 0; }

// ---------------------------------------------------------------- list operations

// The slot a location word (slot << 8 | side) names, or nullptr past the side-wide slot.
static FieldSlot* SlotAtLocation(DuelState& d, int location)
{
    int slot = location >> 8 & 0xFF;
    return slot < kSlotCount ? &d.Slot(location & 1, slot) : nullptr;
}

// A slot's list holds at most 32 entries; a 33rd is refused rather than written past it.
int DuelState::AddSlotModifier(int location, uint16_t source, uint16_t kind)
{
    FieldSlot* s = SlotAtLocation(*this, location);
    if (!s || s->modCount >= kModifierCapacity)
        return 2;
    s->modSource[s->modCount] = source;
    s->modKind[s->modCount] = kind;
    ++s->modCount;
    return 0;
}

// Only entries in use are overwritten: one past the count would stay invisible in the list.
int DuelState::SetSlotModifier(int location, int i, uint16_t source, uint16_t kind)
{
    FieldSlot* s = SlotAtLocation(*this, location);
    if (!s || i < 0 || i >= ModCount(*s))
        return 2;
    s->modSource[i] = source;
    s->modKind[i] = kind;
    return 0;
}

void DuelState::RemoveSlotModifierAt(int side, int slot, int i)
{
    if (slot >= 0 && slot < kSlotCount)
        RemoveModifier(Slot(side, slot), i);
}

void DuelState::RemoveModifiersFromSource(int side, int zone)
{
    uint16_t key = ZoneKey(side, zone);
    for (int s = 0; s < 2; ++s)
        for (int z = 0; z < kSlotCount; ++z)
            RemoveModifiersIf(Slot(s, z), [key](uint16_t source, uint16_t kind) {
                return IsZoneSourcedKind(ModifierKind(kind)) && source == key;
            });
}

// Removes the first or every entry whose kind passes ofKind and whose source is key.
template <class KindTest>
static void RemoveKeyedModifier(DuelState& d, int location, uint16_t key, int all, KindTest ofKind)
{
    if (FieldSlot* s = SlotAtLocation(d, location))
        RemoveFirstOrAll(*s, all, [key, ofKind](uint16_t source, uint16_t kind) {
            return ofKind(ModifierKind(kind)) && source == key;
        });
}

void DuelState::RemoveModifierBySource(int location, uint16_t key, int all)
{
    RemoveKeyedModifier(*this, location, key, all, IsZoneSourcedKind);
}

void DuelState::RemoveModifierByKey(int location, uint16_t key, int all)
{
    RemoveKeyedModifier(*this, location, key, all, [](int kind) { return kind >= 1 && kind <= 8; });
}

// A CardIndex value matches exactly; an encoded number (0x2000 and up) matches every entry of
// its form, whatever its low 13 bits: the removers pass the form (0x8000 for the
// destroy-at-end marks) and never a form number, which would collide with small indices.
void DuelState::RemoveModifierByCard(int location, uint16_t value, int all)
{
    if (FieldSlot* s = SlotAtLocation(*this, location))
        RemoveFirstOrAll(*s, all, [value](uint16_t source, uint16_t kind) {
            if (!IsCardValuedKind(ModifierKind(kind)))
                return false;
            return source < 0x2000 ? source == value : (source & 0xE000) == (value & 0xE000);
        });
}

// A card moved to another zone keeps the links that follow it (kinds 2, 6 and 7).
void DuelState::RetargetModifierSources(uint16_t oldKey, uint16_t newKey)
{
    for (int s = 0; s < 2; ++s)
        for (int z = 0; z <= kPileField; ++z) {
            FieldSlot& slot = Slot(s, z);
            if (!Occupied(slot))
                continue;
            for (int i = 0; i < ModCount(slot); ++i) {
                int kind = ModifierKind(slot.modKind[i]);
                if ((kind == 2 || kind == 6 || kind == 7) && slot.modSource[i] == oldKey)
                    slot.modSource[i] = newKey;
            }
        }
}

void DuelState::AgeModifiers()
{
    for (int s = 0; s < 2; ++s)
        for (int z = 0; z < kSlotCount; ++z) {
            FieldSlot& slot = Slot(s, z);
            if (z != kSideSlot && !Occupied(slot))
                continue;
            for (int i = ModCount(slot) - 1; i >= 0; --i) {
                uint16_t& kind = slot.modKind[i];
                bool timed = ModifierKind(kind) == 3 || ModifierKind(kind) == 12;
                if (timed && ModifierDuration(kind) != 0)
                    kind = static_cast<uint16_t>(kind - 0x10);
                else if (timed || ModifierKind(kind) == 0)
                    RemoveModifier(slot, i);
            }
        }
}

// Cards whose own rules start over when they are turned face up or change position.
static bool MarksOnFlip(int id)
{
    static constexpr int kIds[] = {15, 98, 370, 371, 372, 428, 461, 579, 730, 742, 1112, 1116, 1254, 1334, 1344, 1513};
    for (int k : kIds)
        if (k == id)
            return true;
    return false;
}

void DuelState::ResetSlotOnFlip(int side, int zone)
{
    FieldSlot& slot = Slot(side, zone);
    if (!Occupied(slot))
        return;
    RemoveModifiersIf(slot, [](uint16_t, uint16_t kind) {
        int k = ModifierKind(kind);
        return k == 6 || k == 8 || k == 11 || k == 12;
    });
    uint16_t key = ZoneKey(side, zone);
    for (int s = 0; s < 2; ++s)
        for (int z = 0; z <= 4; ++z)
            RemoveModifiersIf(
                Slot(s, z), [key](uint16_t source, uint16_t kind) { return ModifierKind(kind) == 8 && source == key; });
    slot.state &= static_cast<uint16_t>(~0x1FCu); // counter and turn count
    if (MarksOnFlip(CardIdOf(slot)))
        slot.state |= kSlotCardMark;
}

void DuelState::DropNegationByUid(CardEntry entry)
{
    CardUid uid = CardUidOf(entry);
    for (int s = 0; s < 2; ++s)
        for (int z = kPileSpell; z <= kPileField; ++z) {
            FieldSlot& slot = Slot(s, z);
            if (CardIdOf(slot) != 1162 || !IsZoneCardActive(s, z))
                continue;
            uint16_t own = CardIndexOf(slot.card);
            RemoveModifiersIf(slot, [own, uid](uint16_t source, uint16_t kind) {
                return ModifierKind(kind) == 11 && source == own && ModifierValue(kind) == uid;
            });
        }
}

// ---------------------------------------------------------------- card-valued entries

int DuelState::FindSlotModifierCard(int side, int slot, int id)
{
    return FindModifier(Slot(side, slot), CardValuedFrom(id));
}
int DuelState::HasZoneModifierFrom(int side, int slot, int id)
{
    return FindSlotModifierCard(side, slot, id) >= 0 ? 1 : 0;
}
int DuelState::CountSlotModifierCard(int side, int slot, int id)
{
    return CountModifiers(Slot(side, slot), CardValuedFrom(id));
}
int DuelState::FindSideModifier(int side, int id) { return FindSlotModifierCard(side, kSideSlot, id); }
int DuelState::HasSideModifier(int side, int id) { return FindSideModifier(side, id) >= 0 ? 1 : 0; }

int DuelState::FindSlotModifierForm(int side, int slot, int form)
{
    return FindModifier(Slot(side, slot), [form](uint16_t source, uint16_t kind) {
        return IsCardValuedKind(ModifierKind(kind)) && (source & 0xE000) == form;
    });
}

int DuelState::HasSlotModifierForm(int side, int slot, int form)
{
    return FindSlotModifierForm(side, slot, form) >= 0 ? 1 : 0;
}

// 1-based position of the first side-wide entry of a kind and card with the value byte, or 0.
static int FindSideEntry(DuelState& d, int side, int kind, int id, int value)
{
    return FindModifier(d.Slot(side, kSideSlot),
                        [&](uint16_t source, uint16_t k) {
                            return ModifierKind(k) == kind && SourceCardId(source) == id && ModifierValue(k) == value;
                        }) +
           1;
}

int DuelState::FindLinkedModifier(int side, CardEntry entry)
{
    return FindSideEntry(*this, side, 13, 762, CardUidOf(entry));
}
int DuelState::FindSideCounter(int side, int key) { return FindSideEntry(*this, side, 3, 1091, key); }

// ---------------------------------------------------------------- zone-sourced entries

int DuelState::FindSlotModifierRef(int side, int slot, int srcSide, int srcZone)
{
    const FieldSlot& s = Slot(side, slot);
    if (!Occupied(s))
        return -1;
    uint16_t key = ZoneKey(srcSide, srcZone);
    return FindModifier(
        s, [key](uint16_t source, uint16_t kind) { return IsZoneSourcedKind(ModifierKind(kind)) && source == key; });
}

int DuelState::FindLinkingZone(int side, int zone)
{
    if (!Occupied(Slot(side, zone)))
        return -1;
    for (int s = 0; s < 2; ++s)
        for (int z = 0; z <= kPileField; ++z)
            if (FindSlotModifierRef(s, z, side, zone) >= 0)
                return ZoneKey(s, z);
    return -1;
}

int DuelState::LinkingModifierKind(int side, int zone)
{
    int at = FindLinkingZone(side, zone);
    if (at < 0)
        return 0;
    int i = FindSlotModifierRef(at & 1, at >> 8, side, zone);
    return ModifierKind(Slot(at & 1, at >> 8).modKind[i]);
}

uint16_t DuelState::FindHolderOfZone(int side, int zone)
{
    if (!Occupied(Slot(side, zone)))
        return kNoZoneKey;
    for (int s = 0; s < 2; ++s)
        for (int z = 0; z <= 4; ++z)
            if (FaceUp(Slot(s, z)) && FindSlotModifierRef(s, z, side, zone) >= 0)
                return ZoneKey(s, z);
    return kNoZoneKey;
}

// Link entries (kinds 1, 2, 6, 7, 8) of a slot whose source zone holds card id and whose
// source passes accept(source slot).
template <class Accept>
static int CountLinksFromCard(DuelState& d, int side, int slot, int id, Accept accept)
{
    return CountModifiers(d.Slot(side, slot), [&](uint16_t source, uint16_t kind) {
        if (!IsCardLinkKind(ModifierKind(kind)))
            return false;
        FieldSlot* src = SourceSlot(d, source);
        return src && Occupied(*src) && CardIdOf(*src) == id && accept(source, *src);
    });
}

int DuelState::CountZoneModifiersFromCard(int side, int slot, int id)
{
    return CountLinksFromCard(*this, side, slot, id, [](uint16_t, const FieldSlot&) { return true; });
}

int DuelState::CountActiveZoneModifiersFromCard(int side, int slot, int id)
{
    return CountLinksFromCard(*this, side, slot, id, [this](uint16_t, const FieldSlot& src) {
        return !Suppressed(src) && !IsNegated(*this, src);
    });
}

int DuelState::CountActiveZoneModifiersUnlessImmune(int side, int slot, int id)
{
    if (IsSpellId(id) && IsSpellImmuneZone(side, slot))
        return 0;
    return CountActiveZoneModifiersFromCard(side, slot, id);
}

int DuelState::CountZoneModifiersFromCardOfSide(int side, int slot, int id, int srcSide)
{
    if (IsSpellId(id) && IsSpellImmuneZone(side, slot))
        return 0;
    return CountLinksFromCard(*this, side, slot, id, [srcSide](uint16_t source, const FieldSlot& src) {
        return (source & 1) == (srcSide & 1) && !Suppressed(src);
    });
}

int DuelState::CountMonstersWithActiveModifier(int side, int id)
{
    int n = 0;
    for (int z = 0; z <= 4; ++z) {
        const FieldSlot& s = Slot(side, z);
        if (Occupied(s) && FaceUp(s) && CountActiveZoneModifiersUnlessImmune(side, z, id) != 0)
            ++n;
    }
    return n;
}

int DuelState::CountOccupiedLinks(int side, int slot)
{
    return CountModifiers(Slot(side, slot), [this](uint16_t source, uint16_t kind) {
        int k = ModifierKind(kind);
        FieldSlot* src = SourceSlot(*this, source);
        return (k == 1 || k == 4 || k == 5) && src && Occupied(*src);
    });
}

uint16_t DuelState::SlotModifierValueKind5(int side, int slot)
{
    const FieldSlot& s = Slot(side, slot);
    int i = FindModifier(s, [](uint16_t, uint16_t kind) { return ModifierKind(kind) == 5; });
    return i < 0 ? kNoZoneKey : s.modSource[i];
}
