#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "duel/rules/links/duel_links.h"
#include "duel/rules/state/duel_state.h"

// A whole duel run without a screen: DuelEngine driven one update per frame with the headless
// presentation, caps and a stall test, and the board described as text. The tests' duel
// runner and the demo-data generator (which records replays and lessons and plays them back
// in its check) share it.
namespace HeadlessDuel {

// The board as text: per side the life points, result flags, masks, the twelve slots (card,
// serial, state, value, flags and modifiers) and the five piles, then the duel-wide words that
// commands write. Two duels with the same digest have the same board.
std::string BoardDigest(const DuelState& duel);

// What a replay must reproduce of a digest: the board part, without the attack-ready masks
// (the battle recomputes those when it runs, and a replay, which only plays commands, never
// runs it), and of the duel-wide words those the commands write: the turn player and turn
// step, the turn counter, the duel flags, the face-up serial, the refused count and the
// generator. The rest is the rules' own progress, which a replay does not keep: the duel mode
// (the replay bit), the battle step in the turn word's high byte, the result bits and the
// duel-over terrain bit the rules set on deciding, the battle sub-step, the engine phase, the
// battle flags the attacker choice clears and sets, and the last popup answer.
// Without the generator (withGenerator false) for duels whose players draw random numbers of
// their own between the commands: a computer side's picks are not in the record, and the
// generator is seeded again by the next shuffle the record carries.
std::string ReplayedPart(const std::string& digest, bool withGenerator = true);

// The set-up of a duel run by the engine. Both sides are played as humans unless keepComputer
// is set (the computer sides of the set-up stay marked).
struct Setup {
    int localSide = 0;
    int firstPlayer = 0;
    int seed = 1;
    bool keepComputer = false;
    // Caps that stop a run with a dump in stallDump: the turn counter passing turnCap, or one
    // turn taking more than turnFrameCap frames (0: no cap).
    int turnCap = 0;
    int turnFrameCap = 0;
};

struct Outcome {
    bool finished = false; // the engine reached its stopped state
    int frames = 0;
    int result = 0;                       // the DuelResult
    std::string stallDump;                // set when nothing changed for stallFrames frames, or a cap was hit
    std::vector<std::string> turnDigests; // the board at every turn change
    std::string finalDigest;
    std::vector<DuelLogEntry> record; // the duel record written (filled by the caller, who owns the record)
};

// Runs DuelEngine::Init then one engine update per frame until the engine stops. Before each
// frame beforeFrame (a policy for a human side) may act. recordedCount tells how many commands
// the duel record holds: a duel that logs commands is making progress. A run in which the duel
// state stays the same for stallFrames frames is stopped with a dump of the state.
Outcome Run(const Setup& setup, const std::function<std::size_t()>& recordedCount,
            const std::function<void()>& beforeFrame = {}, int maxFrames = 200000, int stallFrames = 2000);

} // namespace HeadlessDuel
