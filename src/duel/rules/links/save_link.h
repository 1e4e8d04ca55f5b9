#pragma once
#include <cstdint>
#include <type_traits>

// What the rules read of the decks, the collection, the duel record and the duel set-up. The
// saves subsystem implements this interface and installs it; until it does, a built-in default
// answers (record version 1300, two empty decks, a collection that ignores changes, a single
// duel whose result goes nowhere).

// One deck of a duel: card indices in bits 0-11 of each entry.
struct DeckList {
    uint16_t main[80];
    uint16_t side[15];
    uint16_t extra[15];
    uint16_t mainCount;
    uint16_t sideCount;
    uint16_t extraCount;
};
static_assert(sizeof(DeckList) == 226);
static_assert(std::has_unique_object_representations_v<DeckList>);

inline constexpr int kDeckMainCapacity = 80;
inline constexpr int kDeckSideCapacity = 15;
inline constexpr int kDeckExtraCapacity = 15;

class IDuelSaveLink {
public:
    virtual ~IDuelSaveLink() = default;
    // The data version of the current duel (1300 for a duel prepared by this program, or the
    // version stored in the replay being played).
    virtual int GetRecordVersion() = 0;
    // The two decks of the duel: 0 the local player's (also the player's current deck), 1 the other.
    virtual DeckList& DuelDeck(int slot) = 0;
    // Raises the owned copies of a card to at least n, one copy at a time, counting each.
    virtual void RaiseOwnedCopies(uint16_t cardIndex, int n) = 0;
    // Sets the seen bit (0x4000) of the card's collection word.
    virtual void MarkCardSeen(uint16_t cardIndex) = 0;
    // The kind of the prepared duel: 0 single, 1 match, 2 next game, 3 LAN, 4-6 replay
    // playback kinds, 7 both sides computer-controlled. Default: 0.
    virtual int DuelSetupKind() { return 0; }
    // 1 when the duel was set up as a LAN duel (kind 3), else 0. Default: 0.
    virtual int IsLanDuel() { return 0; }
    // Keeps the result of the game just played (1 won, 2 lost, 3 draw, seen from the local
    // player) in the match record. Default: nothing is kept.
    virtual void RecordDuelResultFwd(int) {}
};

namespace SaveLink {
// Installs the implementation the rules use; nullptr restores the built-in default.
void Set(IDuelSaveLink* link);
IDuelSaveLink& Get();
} // namespace SaveLink

// The record version of the current duel; the rules branch on it at 1000.
int GetRecordVersion();
