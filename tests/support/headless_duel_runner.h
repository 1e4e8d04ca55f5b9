#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "duel/rules/duel_state.h"
#include "support/duel_playback_stubs.h"

// Runs a duel without a screen: feeds commands through the queue and plays them back with the
// headless presentation, one playback step per frame, and describes the board.
namespace TestSupport {

// The board as text: per side the life points, result flags, masks, the twelve slots (card,
// serial, state, value, flags and modifiers) and the five piles, then the duel-wide words that
// commands write. Two duels with the same digest have the same board.
std::string BoardDigest(const DuelState& duel);

class HeadlessDuelRunner {
public:
    explicit HeadlessDuelRunner(int holdFrames = 0) : screen_(holdFrames) {}

    // Queues the commands as recorded entries (no id conversion, no record append).
    void Feed(const std::vector<DuelLogEntry>& commands);
    // Pushes the commands as the rules would (conversions, seeds, record append).
    void Push(const std::vector<DuelLogEntry>& commands);
    // Steps playback once per frame until it reports idle; returns the frames taken, or -1
    // when it is still busy after maxFrames (a stalled command).
    int RunToIdle(int maxFrames = 100000);
    // Feeds and plays one command at a time; returns the total frames (or -1 on a stall).
    int Play(const std::vector<DuelLogEntry>& commands, int maxFrames = 100000);

    CHeadlessDuelScreen& Screen() { return screen_.screen; }
    DuelRecordStub& Record() { return record_; }

private:
    HeadlessScreenScope screen_;
    DuelRecordStub record_;
};

} // namespace TestSupport
