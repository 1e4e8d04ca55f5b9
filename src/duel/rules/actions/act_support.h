#pragma once
#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "duel/rules/actions/duel_act.h"
#include "duel/rules/links/trigger_hooks.h"
#include "duel/rules/log/command_support.h"
#include "duel/rules/log/duel_log.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/id_list.h"
#include "duel/rules/state/random.h"
#include "duel/rules/state/slot_access.h"

// Small pieces the logged actions share.
namespace ActSupport {

using CommandSupport::IsToken;
using SlotAccess::CardIdOf;
using SlotAccess::FaceUp;
using SlotAccess::Occupied;

using CardLists::Listed;
inline uint16_t IndexOfId(int id) { return CardIndexFromId(static_cast<uint32_t>(id)); }
inline int IdOfEntry(CardEntry e) { return CardIdFromIndex(CardIndexOf(e)); }

// Card 1107 turns every trip to the graveyard into banishment while it is face up.
inline bool BanishesInstead() { return Duel().CountFaceUpOnField(1107) != 0; }

// A spell source has no hold on a spell-immune zone.
inline bool SpellCannotReach(uint16_t source, int side, int zone)
{
    return CardTypeOf(source) == 22 && Duel().IsSpellImmuneZone(side, zone) != 0;
}

// Face up and neither on the chain nor suppressed.
inline bool Unhindered(const FieldSlot& s)
{
    return Occupied(s) && FaceUp(s) && !(s.flags & (kZoneOnChain | kZoneSuppressed));
}

// A face-up monster of the card 954 group that card 1162 does not negate: it goes when 954 does.
inline bool Follows954(const FieldSlot& m)
{
    return Occupied(m) && FaceUp(m) && DuelState::IsSummonExemptByCard954(CardIndexOf(m.card)) &&
           !SlotAccess::IsNegated(Duel(), m);
}

// Cards linked to a slot by kinds 2, 6, 7 (and 8) that leave with it.
inline bool IsBoundLinkSource(const FieldSlot& src, int destroyed)
{
    const int id = CardIdOf(src);
    return Occupied(src) && (id == 348 || (id == 1095 && destroyed) || id == 1244 || id == 1417) &&
           !(src.flags & kZoneSuppressed);
}

// Calls follow(srcSide, srcZone) for the modifier entries of a slot whose source leaves with
// it: kinds 1, 4 and 5 with an occupied source, and the bound kinds with a bound source card.
template <class Follow>
inline void ForBoundSources(const FieldSlot& slot, int destroyed, bool withKind8, Follow follow)
{
    for (int i = 0; i < SlotAccess::ModCount(slot); ++i) {
        const int kind = ModifierKind(slot.modKind[i]);
        const uint16_t source = slot.modSource[i];
        const FieldSlot* src = SlotAccess::SourceSlot(Duel(), source);
        if (!src)
            continue;
        const bool attached = (kind == 1 || kind == 4 || kind == 5) && Occupied(*src);
        const bool bound =
            (kind == 2 || kind == 6 || kind == 7 || (withKind8 && kind == 8)) && IsBoundLinkSource(*src, destroyed);
        if (attached || bound)
            follow(source & 1, source >> 8);
    }
}

// Life-point amounts travel as 16 bits.
inline uint16_t Amount16(int amount) { return static_cast<uint16_t>(std::min(amount, 0xFFFF)); }

// A location word for commands 142 and 143: side, PileCode, and the uid or placement above.
inline uint16_t PileWord(int side, int pile, int high)
{
    return static_cast<uint16_t>((side & 1) | (pile & 0x1F) << 1 | (high & 0xFF) << 8);
}

} // namespace ActSupport
