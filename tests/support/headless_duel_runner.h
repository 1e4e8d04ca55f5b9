#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "duel/rules/engine/duel_input.h"
#include "duel/rules/state/duel_state.h"
#include "headless_duel/headless_duel.h"
#include "support/duel_playback_stubs.h"
#include "support/rules_stand_ins.h"

// Runs a duel without a screen: feeds commands through the queue and plays them back with the
// headless presentation, one playback step per frame, and describes the board.
namespace TestSupport {

using HeadlessDuel::BoardDigest;
using HeadlessDuel::ReplayedPart;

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

    using Setup = HeadlessDuel::Setup;
    using Outcome = HeadlessDuel::Outcome;
    // HeadlessDuel::Run on this runner's screen and record; the outcome carries the record.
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
