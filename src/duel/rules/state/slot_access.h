#pragma once
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/duel_state.h"

// Small reads of slots and modifier lists that the modifier, statistics and card-rule files
// share.
namespace SlotAccess {

inline int CardIdOfEntry(CardEntry e) { return CardIdFromIndex(CardIndexOf(e)); }
inline int CardIdOf(const FieldSlot& s) { return CardIdOfEntry(s.card); }
inline bool Occupied(const FieldSlot& s) { return CardIndexOf(s.card) != 0; }
inline bool FaceUp(const FieldSlot& s) { return (s.state & kSlotFaceUp) != 0; }
inline bool Suppressed(const FieldSlot& s) { return (s.flags & kZoneSuppressed) != 0; }
// A damaged count never makes a reader walk past the 32 entries.
inline int ModCount(const FieldSlot& s) { return s.modCount < kModifierCapacity ? s.modCount : kModifierCapacity; }

// Kinds 1, 2, 6, 7 and 8: the links that name a card in their source zone.
constexpr bool IsCardLinkKind(int kind) { return kind == 1 || kind == 2 || (kind >= 6 && kind <= 8); }

// Index of the first entry for which pred(source, kindWord) holds, or -1.
template <class Pred>
int FindModifier(const FieldSlot& s, Pred pred)
{
    for (int i = 0; i < ModCount(s); ++i)
        if (pred(s.modSource[i], s.modKind[i]))
            return i;
    return -1;
}

// Number of entries for which pred(source, kindWord) holds.
template <class Pred>
int CountModifiers(const FieldSlot& s, Pred pred)
{
    int n = 0;
    for (int i = 0; i < ModCount(s); ++i)
        if (pred(s.modSource[i], s.modKind[i]))
            ++n;
    return n;
}

// The zone a zone-sourced entry names (zone in the high byte, side in bit 0), or nullptr for
// a source word that names no zone 0-10.
inline FieldSlot* SourceSlot(DuelState& d, uint16_t key)
{
    int zone = key >> 8;
    return zone <= kPileField ? &d.Slot(key & 1, zone) : nullptr;
}

// The source of a kind-1 entry (an equip or control link) while it takes effect: its zone
// holds a card that is not suppressed (and face up when asked), equip links are not switched
// off duel-wide (DuelFlags bits 4 and 16), and a spell-immune monster takes only traps.
// nullptr otherwise.
FieldSlot* EquipLinkSource(DuelState& d, uint16_t key, bool immune, bool needFaceUp);

// Whether the card in a slot is negated by card 1162.
inline bool IsNegated(DuelState& d, const FieldSlot& s)
{
    return d.IsNegatedByCard1162(CardIndexOf(s.card), CardUidOf(s.card)) != 0;
}

// Sets the duel help topic when the refused side is the local one; always 0.
int Refuse(const DuelState& d, int side, int topic);

} // namespace SlotAccess
