#pragma once
#include <cstdint>

#include "app/task.h"

// The mark a click leaves under the cursor in any screen: the cursor's first picture grows
// from nothing to full size while it fades, then the task switches itself off for the purge.
class CClickRipple : public CTask {
public:
    static constexpr TaskMask kMask = 4;
    static constexpr int32_t kPriority = 3840;
    static constexpr int32_t kStep = 16;
    static constexpr int32_t kEnd = 256;
    static constexpr int32_t kLifeFrames = kEnd / kStep;

    CClickRipple(int32_t x, int32_t y);

    // Never holds anything up.
    bool IsEnabled() const override { return false; }
    void Update() override;
    void Draw(CCanvas* canvas) override;

    int32_t X() const { return x_; }
    int32_t Y() const { return y_; }
    int32_t Phase() const { return phase_; }

    // The maker the cursor layer calls for each click.
    static CTask* Make(int32_t x, int32_t y);

private:
    int32_t phase_ = 0;
    int32_t x_;
    int32_t y_;
};
