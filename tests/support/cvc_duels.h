#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "duel/rules/links/save_link.h"
#include "support/card_db_writer.h"
#include "support/headless_duel_runner.h"
#include "support/rules_stand_ins.h"

// Duels between two computer sides, run headless from the duel's own start to its end: a card
// database that gives every card of the decks a kind and stats, the decks, and the run with
// its caps. The test installs the card effects and the computer.
namespace TestSupport {

// The card database of these duels: the starter deck's cards, the cards of the computer's
// priority tables and the flip monsters it decides about, each with a plausible kind (monster
// with stats, spell or trap of a magic kind), and plain monsters (ids 1600 and up) as filler.
class CvcCards {
public:
    CvcCards();
    ~CvcCards();
    CvcCards(const CvcCards&) = delete;
    CvcCards& operator=(const CvcCards&) = delete;

    // The index of an id, 0 when the database does not hold it.
    uint16_t IndexOf(uint16_t id) const;
    // The index of plain monster n (0-99): levels 1 to 7, ATK 600 to 2500.
    uint16_t Plain(int n) const;

private:
    CardDbContent content_;
    std::unique_ptr<MemoryCardFiles> files_;
};

enum class CvcDeck : uint8_t {
    Starter,   // the built-in starter deck (and its extra deck)
    Openers,   // monsters and the spells the main phase activates
    Responses, // monsters and the traps and quick cards that answer in response windows
    Monsters,  // flip monsters and the monsters whose effects the computer activates
};
inline constexpr CvcDeck kCvcDecks[] = {CvcDeck::Starter, CvcDeck::Openers, CvcDeck::Responses, CvcDeck::Monsters};
const char* CvcDeckName(CvcDeck deck);

DeckList MakeCvcDeck(const CvcCards& cards, CvcDeck deck);

// A duel of two computers: the set-up, the decks and the caps. With turnCap or turnFrameCap
// reached the run stops with a dump of the state.
struct CvcSetup {
    int seed = 1;
    int firstPlayer = 0;
    CvcDeck decks[2] = {CvcDeck::Starter, CvcDeck::Starter};
    int turnCap = 120;
    int turnFrameCap = 30000;
    int holdFrames = 0; // frames the headless presentation holds each command
};

// The seeds and deck pairs of the tests and the benchmark: the first kCvcTestCases are the
// tests' few (CI runs them with sanitizers on two cores), the rest only the benchmark's.
struct CvcCase {
    int seed;
    CvcDeck first;
    CvcDeck second;
};
inline constexpr CvcCase kCvcCases[] = {
    {11, CvcDeck::Starter, CvcDeck::Starter},   {12, CvcDeck::Openers, CvcDeck::Responses},
    {13, CvcDeck::Monsters, CvcDeck::Starter},  {14, CvcDeck::Responses, CvcDeck::Monsters},
    {15, CvcDeck::Openers, CvcDeck::Monsters},  {16, CvcDeck::Starter, CvcDeck::Openers},
    {17, CvcDeck::Monsters, CvcDeck::Monsters}, {18, CvcDeck::Responses, CvcDeck::Starter},
};
inline constexpr int kCvcTestCases = 5;
// The set-up of a case: its seed, its decks, and the seed's low bit as the first player.
CvcSetup CvcSetupOf(const CvcCase& c);

// Plays the duel through DuelEngine with both sides computer-controlled (the set-up kind of a
// duel of computers); the save stub's decks become the duel's.
HeadlessDuelRunner::Outcome RunCvcDuel(const CvcCards& cards, SaveLinkStub& save, const CvcSetup& setup);
// The runner set-up the duel used, for a replay.
HeadlessDuelRunner::Setup CvcRunnerSetup(const CvcSetup& setup);

} // namespace TestSupport
