#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "duel/rules/engine/duel_input.h"
#include "duel/rules/state/duel_state.h"
#include "support/duel_playback_stubs.h"
#include "support/rules_stand_ins.h"

// Runs a duel without a screen: feeds commands through the queue and plays them back with the
// headless presentation, one playback step per frame, and describes the board.
namespace TestSupport {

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

    // The set-up of a duel run by the engine. Both sides are played as humans unless
    // keepComputer is set (the computer sides of the set-up stay marked).
    struct Setup {
        int localSide = 0;
        int firstPlayer = 0;
        int seed = 1;
        bool keepComputer = false;
        // Caps that stop a run with a dump in stallDump: the turn counter passing turnCap, or
        // one turn taking more than turnFrameCap frames (0: no cap).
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
        std::vector<DuelLogEntry> record; // the duel record written
    };
    // Runs DuelEngine::Init then one engine update per frame until the engine stops. Before
    // each frame beforeFrame (the test policy) may act. A run in which the duel state stays
    // the same for stallFrames frames is stopped with a dump of the state.
    Outcome RunDuel(const Setup& setup, const std::function<void()>& beforeFrame = {}, int maxFrames = 200000,
                    int stallFrames = 2000);

    CHeadlessDuelScreen& Screen() { return screen_.screen; }
    DuelRecordStub& Record() { return record_; }

private:
    HeadlessScreenScope screen_;
    DuelRecordStub record_;
};

// Plays a duel's record back as a replay (the save link answers setup kind 4 for the run) from
// the same set-up, and compares ReplayedPart of the board at every turn change and at the end.
::testing::AssertionResult ReplaysTheSame(const HeadlessDuelRunner::Outcome& played,
                                          const HeadlessDuelRunner::Setup& setup, SaveLinkStub& save,
                                          int maxFrames = 200000, bool withGenerator = true);

// A test policy for a human side that only passes: every frame it presses cancel (a click on
// nothing), and it answers every popup yes (end the turn).
class PassingPolicy final : public IDuelInput, public IPopupAnswerSource {
public:
    explicit PassingPolicy(CHeadlessDuelScreen& screen);
    ~PassingPolicy() override;
    PassingPolicy(const PassingPolicy&) = delete;
    PassingPolicy& operator=(const PassingPolicy&) = delete;

    int IsDown(int) override { return 0; }
    int IsTriggered(int) override { return 0; }
    int IsShiftHeld() override { return 0; }
    InputPoint MousePosition() override { return {-1, -1}; }
    int PrimaryPressed() override { return 0; }
    int CancelPressed() override { return 1; }
    uint16_t Answer(int, int) override { return 1; }
    std::vector<int> Picks(int, int) override { return {}; }

private:
    CHeadlessDuelScreen& screen_;
};

} // namespace TestSupport
