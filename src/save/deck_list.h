#pragma once
#include <cstdint>

#include "duel/rules/links/save_link.h"

// The two decks of the duel being prepared: slot 0 the player's own (the current deck, with
// deck marks in the collection words), slot 1 the opponent's.
DeckList& DeckSlot(int slot);

struct CopyLimit {
    uint16_t cardId;
    uint16_t maxCopies;
};
inline constexpr int kCopyLimitCount = 38;
extern const CopyLimit kCopyLimitTable[kCopyLimitCount];

// Allowed copies of a card in a deck, 0..3.
int MaxCopiesInDeck(uint16_t cardIndex);

// The other ids a card id shares its copy allowance with (its variants and reprints), and
// which of their copies count: their extra copies (extraOnly), else their main and side copies.
struct CopyPartners {
    uint16_t ids[2];
    int count;
    bool extraOnly;
};
CopyPartners CopyPartnersOf(uint16_t cardId);
// 1 when one more copy may go into the main or side list of slot 0.
int CanAddCopy(uint16_t cardIndex);

void AddOwnedCopy(uint16_t cardIndex);
// Raises the owned copies to at least n; returns the card's word.
uint16_t EnsureOwnedCopies(uint16_t cardIndex, int n);

void AddToMainList(uint16_t cardIndex);
void AddToSideList(uint16_t cardIndex);
void AddToExtraList(uint16_t cardIndex);
void ClearDeck();
// Recomputes every deck mark from slot 0, removing entries that are not allowed; 1 when
// anything was removed.
int RebuildDeckMarks();

// Keeps the entries of a list that pass mayStay (which may count them as it goes). A removed
// entry is replaced by the list's last one, which is examined next. 1 when any was removed.
template <class MayStay>
int FilterDeckEntries(uint16_t* list, uint16_t& count, int capacity, MayStay mayStay)
{
    if (count > capacity)
        count = static_cast<uint16_t>(capacity);
    int removed = 0;
    for (int i = 0; i < count;) {
        if (mayStay(list[i])) {
            ++i;
            continue;
        }
        list[i] = list[--count];
        removed = 1;
    }
    return removed;
}

uint16_t EditionPackBit();
// Over the cards of this edition's pack: how many there are, and how many of them are owned.
void CountCollection(int& owned, int& total);
uint32_t EditionPackMaskUpTo();
int HasCardsOnlyFromEarlierEditions();
