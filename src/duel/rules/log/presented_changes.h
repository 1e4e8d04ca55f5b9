#pragma once
#include "duel/rules/state/duel_state.h"

// The state changes of the commands the duel screen presents, as plain functions of the rules.
// The animated duel screen calls Apply at the step whose picture shows the change; the
// headless presentation calls it at once. Commands whose presentation changes nothing in the
// duel (pictures, sounds, portraits, markers) have nothing to apply.
namespace PresentedChange {

inline constexpr int kApplied = 0;
inline constexpr int kNothing = 1; // no change: nothing to change, or the card is not there
inline constexpr int kRefused = 2; // the words name a place that does not exist (counted)

// Applies the change of command e (argument as the dispatcher passes it) to the duel.
int Apply(DuelState& d, const DuelLogEntry& e, int argument);

inline constexpr int kNoLocation = -1;

// What the picture of a change needs, read from the duel around the change: the result, the
// card the change moves or turns (its CardIndex, 0 for none) and its places as the board shows
// them (CardLocation words: bit 0 side, bits 1-5 place, bits 6-13 index, 255 on a monster zone
// for the battle record; bit 14 defence and bit 15 face shown, the source's read before the
// change and the destination's after it, so a move animates from the old look into the new).
// Whether a change applies is decided from the duel alone, never from the board: the board
// follows the state only because every change goes through here.
struct Facts {
    int result = kNothing;
    uint16_t card = 0;
    int from = kNoLocation;
    int to = kNoLocation;
};

// A place as the board names it now, in the words of Facts (the picture of a change that
// starts before the change, at the card's place).
int ShownPlace(DuelState& d, int side, int t, int i);

// The whole change of command e with the facts of its picture (Apply's result is Change's).
Facts Change(DuelState& d, const DuelLogEntry& e, int argument);

// Some pictures show one command's change in parts over several steps: a battling card is
// first named for its move to the battle record and written there later; a zone card asked to
// move is named first and its zone emptied later; a graveyard card first comes to the top of
// the pile, then goes to its zone. Parts(n) is how many parts command n has (1 for the rest);
// ChangePart(k) applies part k, each after the one before it applied. The parts in order leave
// exactly the duel the whole change leaves; a part that does not apply ends the command.
int Parts(int command);
Facts ChangePart(DuelState& d, const DuelLogEntry& e, int argument, int part);

// The life-point counter's arithmetic: applies the amount in steps of 100, then 10, then 1,
// each through DuelState::AddLifePoints, as the counter does frame by frame.
void CountLifePoints(DuelState& d, int side, int amount);

} // namespace PresentedChange
