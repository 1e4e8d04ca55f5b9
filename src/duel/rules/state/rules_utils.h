#pragma once
#include <cstddef>
#include <cstdint>

// Halves of ATK, DEF and life-point costs, rounded up or down.
int HalfRoundUp(int x);
int HalfRoundDown(int x);

int ZeroBytes(void* p, size_t n);                                  // returns 0
size_t CopyBytes(void* destination, const void* source, size_t n); // overlap allowed; returns n

// The built-in starter deck, as card ids: a count followed by the ids.
extern const uint16_t kStarterMainDeck[1 + 42];
extern const uint16_t kStarterExtraDeck[1 + 1];

// Copies of a card in a duel deck's main list plus its extra list.
int DeckCountCopies(int deck, uint16_t cardIndex);
// Replaces the player's current deck with the starter deck and makes sure the collection
// owns every copy of it, marking each card seen.
void ResetDeckToStarter();
