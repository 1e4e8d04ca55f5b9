#pragma once
#include <string>
#include <vector>

#include "screens/duel/duel_scene_links.h"

namespace TestSupport {

// A tutorial overlay that writes down every call as a line of text, reports busy for a set
// number of idle queries after each call, and clears its acknowledgement token after a set
// number of queries.
class RecordingTutorial final : public IDuelTutorial {
public:
    RecordingTutorial() { DuelTutorial::Set(this); }
    ~RecordingTutorial() override { DuelTutorial::Set(nullptr); }
    RecordingTutorial(const RecordingTutorial&) = delete;
    RecordingTutorial& operator=(const RecordingTutorial&) = delete;

    void ShowBustup(int side) override { Call("bustup " + std::to_string(side)); }
    void HideBustup() override { Call("bustup hide"); }
    void ShowPopup(int x, int y, const char* text, int mark, bool clickToClose) override
    {
        Call("popup " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(mark) + " " +
             (clickToClose ? "click" : "keep") + " " + text);
    }
    void HidePopup() override { Call("popup hide"); }
    void PointAt(int x, int y, int size) override
    {
        Call("point " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(size));
    }
    void PointRect(int x, int y, int halfWidth, int halfHeight) override
    {
        Call("rect " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(halfWidth) + " " +
             std::to_string(halfHeight));
    }
    void HideGuide() override { Call("guide hide"); }
    void SetExpectedPick(int action, uint16_t location) override
    {
        Call("expect " + std::to_string(action) + " " + std::to_string(location));
    }
    void PostAckToken(uint32_t t) override
    {
        Call("ack " + std::to_string(t));
        token = t;
        ackQueries = ackAfter;
    }
    uint32_t AckToken() override
    {
        if (token && ackQueries-- <= 0)
            token = 0;
        return token;
    }
    void SetBackground(int n) override { Call("background " + std::to_string(n)); }
    int BackgroundCount() override { return backgrounds; }
    bool IsIdle() override { return busyQueries-- <= 0; }

    std::vector<std::string> calls;
    // Idle queries answered busy after each call.
    int busyAfterCall = 0;
    int busyQueries = 0;
    // Token queries before the token clears.
    int ackAfter = 0;
    int ackQueries = 0;
    uint32_t token = 0;
    int backgrounds = 3;

private:
    void Call(std::string line)
    {
        calls.push_back(std::move(line));
        busyQueries = busyAfterCall;
    }
};

} // namespace TestSupport
