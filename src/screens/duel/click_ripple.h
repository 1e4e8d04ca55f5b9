#pragma once
#include <cstdint>

#include "app/task.h"

// The mark a left click leaves under the cursor: a cursor-level task that lives a few frames
// and then switches itself off for the purge to drop.
class CClickRipple : public CTask {
public:
    static constexpr TaskMask kMask = 4;
    static constexpr int32_t kPriority = 3840;
    static constexpr int32_t kLifeFrames = 8;

    CClickRipple(int32_t x, int32_t y);

    void Update() override;
    void Draw(CCanvas* canvas) override;

    int32_t X() const { return x_; }
    int32_t Y() const { return y_; }
    int32_t Age() const { return age_; }

    // The maker the cursor layer calls for each click.
    static CTask* Make(int32_t x, int32_t y);

private:
    int32_t x_;
    int32_t y_;
    int32_t age_ = 0;
};
