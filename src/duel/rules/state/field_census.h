#pragma once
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

} // namespace FieldCensus
