#pragma once
#include <cstdint>

#include "duel/rules/log/duel_commands.h"
#include "duel/rules/log/duel_log.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/duel_state.h"
#include "duel/rules/state/slot_access.h"

// Helpers shared by the handlers that play commands back. Commands arrive from replays,
// tutorial lessons and the LAN peer as well as from the rules, so every word that names a
// place is checked before it is used; a command that names a place that does not exist is
// refused and counted, and changes nothing.
namespace CommandSupport {

inline int PlayerOf(const DuelLogEntry& e) { return CommandPlayer(e.code); }

// Counts a refused command; the result is the handlers' "refused" result, 2.
inline int Refuse(DuelState& d)
{
    if (d.refusedCommands < 0xFFFF)
        ++d.refusedCommands;
    return 2;
}

inline bool IsZone(int z) { return z >= 0 && z <= kPileField; }
inline bool IsMonsterZone(int z) { return z >= 0 && z <= 4; }
inline bool IsSlot(int z) { return z >= 0 && z < kSlotCount; }
inline bool IsPile(int t) { return t >= kPileHand && t <= kPileBanished; }
using SlotAccess::Occupied;

inline bool IsToken(CardEntry e)
{
    int id = CardIdFromIndex(CardIndexOf(e));
    return id >= 1920 && id <= 1923;
}

// A CardId word (bits 0-11 the id, 12-15 the entry's bits 12-15) as a CardEntry, with the
// entry's bits 16-31 where a command carries them.
inline CardEntry EntryFromIdWord(uint16_t word, uint16_t high = 0)
{
    return (CardIndexFromId(word & 0xFFF) & 0xFFFu) | (word & 0xF000u) | static_cast<CardEntry>(high) << 16;
}

// A CardLocation word for the board: side, pile code or zone, index.
inline uint16_t Location(int side, int pile, int index)
{
    return static_cast<uint16_t>((side & 1) | (pile & 0x1F) << 1 | (index & 0xFF) << 6);
}

// Whether a place can take one more card: an empty zone, or a pile below its capacity.
inline bool CanReceive(DuelState& d, int side, int t)
{
    if (IsZone(t))
        return !Occupied(d.Slot(side, t));
    if (!IsPile(t))
        return false;
    PileRef p = d.Pile(side, t);
    return *p.count < p.capacity;
}

// Index of the first (or last) entry of a pile that matches the card as the record version
// says (CardIndex alone at 1000 and below, the whole entry above); -1 when none.
inline int FindMatching(DuelState& d, int side, int pile, CardEntry card, bool fromEnd)
{
    if (CardIndexOf(card) == 0)
        return -1;
    PileRef p = d.Pile(side, pile);
    const int n = *p.count;
    for (int k = 0; k < n; ++k) {
        int i = fromEnd ? n - 1 - k : k;
        if (d.EntriesEqual(p.entries[i], card))
            return i;
    }
    return -1;
}

// Takes exactly entry i out of a pile (closing the gap) into out. Card 1162's exemptions stay:
// the pile handlers keep them, only DuelState::RemoveCardAt and PutCardAt drop them.
bool TakeFromPile(DuelState& d, int side, int pile, int i, CardEntry& out);

// Sets (value nonzero) or clears the bits of mask in word.
inline void SetBits(CardEntry& word, uint32_t mask, bool value) { word = value ? word | mask : word & ~mask; }

// The mark a side's own monster leaves when it goes from its zones 0-4 to the graveyard.
inline void MarkMonsterLoss(DuelState& d, int side, CardEntry e)
{
    if (!IsToken(e))
        d.SideFlags(side) |= 1u << 24;
}

} // namespace CommandSupport
