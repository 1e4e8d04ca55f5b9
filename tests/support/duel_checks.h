#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "duel/rules/links/save_link.h"
#include "duel/rules/state/duel_state.h"

// Checks every rules test can run on a duel state.
namespace TestSupport {

// Counts within capacity and matching the entries in use, empty zones all zero, modifier
// lists within 32, the side-wide slots without a card, leaving marks only on occupied zones,
// and (record versions above 1000) every card's uid unique among its owner's cards.
::testing::AssertionResult DuelInvariantsHold(const DuelState& duel, int recordVersion);

// Every card of both duel decks (main and extra lists) is in a zone or a pile exactly once,
// with its owner bit, and no other card is; tokens (ids 1920-1923) aside. The local side
// (DuelMode bit 0) owns the first deck.
::testing::AssertionResult CardsConserved(const DuelState& duel, const DeckList& localDeck, const DeckList& otherDeck);

// The cards now on the board (zones and piles) as the two duel decks (fusion monsters in the
// extra lists), so that CardsConserved afterwards means: no card lost, none created, none
// duplicated.
void DecksFromBoard(const DuelState& duel, DeckList& localDeck, DeckList& otherDeck);

// The same commands, word for word, in the same order.
bool SameStream(const std::vector<DuelLogEntry>& a, const std::vector<DuelLogEntry>& b);

} // namespace TestSupport
