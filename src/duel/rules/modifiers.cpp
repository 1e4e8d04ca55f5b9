#include <cstring>

#include "duel/rules/card_db.h"
#include "duel/rules/duel_state.h"

namespace {

int CardIdOfEntry(CardEntry e) { return CardIdFromIndex(CardIndexOf(e)); }

int ModCount(const FieldSlot& s) { return s.modCount < kModifierCapacity ? s.modCount : kModifierCapacity; }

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

// The card named by a card-valued source word; encoded numbers (0x2000 and up) name none.
int SourceCardId(uint16_t source) { return source < 0x2000 ? CardIdFromIndex(source) : -1; }

} // namespace

int FieldCardCode(int id)
{
    if (id >= 329 && id <= 334)
        return id - 328;
    if (id == 1069)
        return 7;
    if (id >= 1125 && id <= 1130)
        return id - 1117;
    return id == 1547 ? 14 : 0;
}

int IsFusionMonster(uint16_t index) { return IsMonsterCard(index) && CardFrameKind(index) == 2 ? 1 : 0; }

// A slot's list holds at most 32 entries; a 33rd is refused rather than written past it.
int DuelState::AddSlotModifier(int location, uint16_t source, uint16_t kind)
{
    int slot = location >> 8 & 0xFF;
    if (slot >= kSlotCount)
        return 2;
    FieldSlot& s = Slot(location & 1, slot);
    if (s.modCount >= kModifierCapacity)
        return 2;
    s.modSource[s.modCount] = source;
    s.modKind[s.modCount] = kind;
    ++s.modCount;
    return 0;
}

void DuelState::RemoveSlotModifierAt(int side, int slot, int i) { RemoveModifier(Slot(side, slot), i); }

void DuelState::RemoveModifiersFromSource(int side, int zone)
{
    uint16_t key = ZoneKey(side, zone);
    for (int s = 0; s < 2; ++s)
        for (int z = 0; z < kSlotCount; ++z)
            RemoveModifiersIf(Slot(s, z), [key](uint16_t source, uint16_t kind) {
                return IsZoneSourcedKind(ModifierKind(kind)) && source == key;
            });
}

void DuelState::DropNegationByUid(CardEntry entry)
{
    CardUid uid = CardUidOf(entry);
    for (int s = 0; s < 2; ++s)
        for (int z = kPileSpell; z <= kPileField; ++z) {
            FieldSlot& slot = Slot(s, z);
            if (CardIdOfEntry(slot.card) != 1162 || !IsZoneCardActive(s, z))
                continue;
            uint16_t own = CardIndexOf(slot.card);
            RemoveModifiersIf(slot, [own, uid](uint16_t source, uint16_t kind) {
                return ModifierKind(kind) == 11 && source == own && ModifierValue(kind) == uid;
            });
        }
}

int DuelState::FindSlotModifierCard(int side, int slot, int id)
{
    const FieldSlot& s = Slot(side, slot);
    for (int i = 0; i < ModCount(s); ++i)
        if (IsCardValuedKind(ModifierKind(s.modKind[i])) && SourceCardId(s.modSource[i]) == id)
            return i;
    return -1;
}

int DuelState::HasSideModifier(int side, int id) { return FindSlotModifierCard(side, kSideSlot, id) >= 0 ? 1 : 0; }

int DuelState::FindLinkedModifier(int side, CardEntry entry)
{
    const FieldSlot& s = Slot(side, kSideSlot);
    for (int i = 0; i < ModCount(s); ++i)
        if (ModifierKind(s.modKind[i]) == 13 && SourceCardId(s.modSource[i]) == 762 &&
            ModifierValue(s.modKind[i]) == CardUidOf(entry))
            return i + 1;
    return 0;
}

int DuelState::ZoneCardType(int side, int zone) { return ZoneCardTypeWithKey(side, zone, -1); }

// Cards that override a monster's type compete by face-up serial: the most recent wins.
int DuelState::ZoneCardTypeWithKey(int side, int zone, int key)
{
    const FieldSlot& own = Slot(side, zone);
    if (CardIndexOf(own.card) == 0)
        return 0;
    int r = CardTypeOf(CardIndexOf(own.card));
    if (zone >= kPileSpell || !(own.state & kSlotFaceUp))
        return r;
    int best = 0;
    auto wins = [&](int serial) { return serial > best && serial != key; };
    for (int s = 0; s < 2; ++s)
        for (int j = 0; j <= 4; ++j) {
            const FieldSlot& m = Slot(s, j);
            if (CardIdOfEntry(m.card) == 762 && (m.state & kSlotFaceUp)) {
                int e = FindSlotModifierCard(s, j, 762);
                if (e >= 0 && ModifierValue(m.modKind[e]) == side && wins(m.faceUpSerial)) {
                    best = m.faceUpSerial;
                    r = 10;
                }
            }
            const FieldSlot& t = Slot(s, kPileSpell + j);
            if (CardIdOfEntry(t.card) == 1145 && (t.state & kSlotFaceUp) &&
                !(t.flags & (kZoneOnChain | kZoneSuppressed)) && t.value != 0 && wins(t.faceUpSerial)) {
                best = t.faceUpSerial;
                r = t.value;
            }
        }
    if (duelFlags & (1u << 16 | 1u << 4))
        return r;
    bool immune = IsSpellImmuneZone(side, zone) != 0;
    for (int i = 0; i < ModCount(own); ++i) {
        if (ModifierKind(own.modKind[i]) != 1)
            continue;
        int srcSide = own.modSource[i] & 1, srcZone = own.modSource[i] >> 8;
        if (srcZone > kPileField)
            continue;
        const FieldSlot& src = Slot(srcSide, srcZone);
        if (CardIndexOf(src.card) == 0 || (src.flags & kZoneSuppressed))
            continue;
        if (immune && CardTypeOf(CardIndexOf(src.card)) != 21)
            continue;
        if (CardIdOfEntry(src.card) == 1550 && wins(src.faceUpSerial))
            r = 1;
    }
    return r;
}

// Card 1162 names a card; every card of that name is negated except the instances that it
// lists as exempt.
int DuelState::IsNegatedByCard1162(uint16_t index, int uid)
{
    if (uid == 0)
        return 0;
    for (int s = 0; s < 2; ++s)
        for (int z = kPileSpell; z <= kPileField; ++z) {
            const FieldSlot& slot = Slot(s, z);
            if (CardIdOfEntry(slot.card) != 1162 || !(slot.state & kSlotFaceUp) ||
                (slot.flags & (kZoneOnChain | kZoneSuppressed)))
                continue;
            bool applies = true;
            for (int i = 0; i < ModCount(slot) && applies; ++i) {
                int kind = ModifierKind(slot.modKind[i]);
                if (kind == 9) {
                    if (!IsSameCardName(slot.modSource[i], index))
                        applies = false;
                    else if (uid < 0)
                        return 1;
                } else if (kind == 11 && slot.modSource[i] == CardIndexOf(slot.card) &&
                           ModifierValue(slot.modKind[i]) == uid) {
                    applies = false;
                }
            }
            if (applies)
                return 1;
        }
    return 0;
}

int DuelState::IsFieldCardActive(int id) const { return FieldCardCode(id) == (fieldTerrain & 0xF) ? 1 : 0; }

int DuelState::IsSpellImmuneZone(int side, int zone)
{
    if (zone < 0 || zone > 4)
        return 0;
    const FieldSlot& s = Slot(side, zone);
    int id = CardIdOfEntry(s.card);
    if ((id != 1326 && id != 1329) || !(s.state & kSlotFaceUp) || !IsFieldCardActive(333))
        return 0;
    return IsNegatedByCard1162(CardIndexOf(s.card), CardUidOf(s.card)) ? 0 : 1;
}
