#pragma once
#include <cstdint>

#include "duel/rules/state/duel_state.h"

// Which card ids the zones 0-10 of each side hold. The rules and the computer ask "is card X
// face up on the field" for a few dozen ids many times a frame, and nearly always for a card
// that is not there: the census answers those without scanning the zones, and the query
// scans only when the id is held.
// The census is keyed by the zones' card words themselves and by the id table's load, and
// checked against them at every question, so it cannot go stale: whatever wrote a zone (an
// update, a restored snapshot, a copy of the whole duel or another duel made current), the
// next question rebuilds it.
namespace FieldCensus {

// Whether a zone 0-10 of the side holds a card whose CardId is id (an empty zone holds the id
// of CardIndex 0). False means that no zone of the side can match the id.
bool MayHold(const DuelState& duel, int side, int id);
// The same for either side.
bool MayHoldEither(const DuelState& duel, int id);

// For a query that asks many questions of one duel and writes no zone's card (the statistics
// of a monster, whether it may attack): the census is checked when the pin is made and
// trusted for that duel until the pin ends. Builds with assertions check at the end that no
// card word changed meanwhile. A question about another duel inside the pin is checked as
// usual and ends the trust.
class Pin {
public:
    explicit Pin(const DuelState& duel);
    ~Pin();
    Pin(const Pin&) = delete;
    Pin& operator=(const Pin&) = delete;

private:
    const DuelState* previousDuel_;
    uint64_t previousRebuilds_;
    const DuelState* duel_;              // what the check at the end reads
    CardEntry cards_[2][kPileField + 1]; // (filled only in builds with assertions)
};

} // namespace FieldCensus
