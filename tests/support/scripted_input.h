#pragma once
#include <set>
#include <vector>

#include "duel/rules/engine/duel_input.h"

namespace TestSupport {

// Input scripted frame by frame: each frame lists the actions held and newly pressed, the
// mouse position and its presses. Past the script everything is released.
class ScriptedInput final : public IDuelInput {
public:
    struct Frame {
        std::set<int> down{};
        std::set<int> triggered{};
        InputPoint mouse{-1, -1};
        bool primary = false;
        bool cancel = false;
        bool shift = false;
    };

    explicit ScriptedInput(std::vector<Frame> frames) : frames_(std::move(frames)) { DuelInput::Set(this); }
    ~ScriptedInput() override { DuelInput::Set(nullptr); }
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    // Moves to the next frame of the script.
    void NextFrame() { ++frame_; }

    int IsDown(int action) override { return Current().down.count(action) ? 1 : 0; }
    int IsTriggered(int action) override { return Current().triggered.count(action) ? 1 : 0; }
    int IsShiftHeld() override { return Current().shift ? 1 : 0; }
    InputPoint MousePosition() override { return Current().mouse; }
    int PrimaryPressed() override { return Current().primary ? 1 : 0; }
    int CancelPressed() override { return Current().cancel ? 1 : 0; }

private:
    const Frame& Current() const
    {
        static const Frame released{};
        return frame_ < frames_.size() ? frames_[frame_] : released;
    }

    std::vector<Frame> frames_;
    size_t frame_ = 0;
};

} // namespace TestSupport
