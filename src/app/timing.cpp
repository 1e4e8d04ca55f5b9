#include "app/timing.h"

#include "platform/clock.h"

namespace MsClock {

namespace {
int32_t periodUses = 0;
}

uint32_t Now() { return Platform::MonotonicMs(); }

uint32_t BeginPeriod()
{
    ++periodUses;
    return 1;
}

void EndPeriod()
{
    if (periodUses > 0)
        --periodUses;
}

int32_t PeriodUseCount() { return periodUses; }

} // namespace MsClock

void CFrameLimiter::SetFps(uint32_t fps)
{
    ResetSchedule();
    count_ = 0;
    fps_ = fps;
    if (fps != 0) {
        phase_ = 0;
        period_ = 65536000u / fps;
    }
}

void CFrameLimiter::ResetSchedule() { schedule_ = MsClock::Now(); }

void CFrameLimiter::Wait()
{
    const uint32_t now = MsClock::Now();
    timestamps_[count_ & (kRingSize - 1)] = now;
    if (++count_ == 2 * kRingSize)
        count_ = kRingSize;
    if (fps_ == 0)
        return;
    phase_ = (phase_ & 0xFFFFu) + period_;
    const uint32_t framePeriod = phase_ >> 16;
    const uint32_t elapsed = now - schedule_;
    if (elapsed < framePeriod) {
        Platform::SleepMs(framePeriod - elapsed);
        schedule_ += framePeriod;
        return;
    }
    const uint32_t over = elapsed - framePeriod;
    schedule_ = over < kMaxCatchUpMs ? now - over : now;
}

uint32_t CFrameLimiter::MeasuredFps() const
{
    if (count_ < 16)
        return 0;
    uint32_t d;
    uint32_t frames;
    if (count_ < static_cast<uint32_t>(kRingSize)) {
        d = timestamps_[count_ - 1] - timestamps_[count_ - 16];
        frames = 15;
    } else {
        d = timestamps_[(count_ - 1) & (kRingSize - 1)] - timestamps_[count_ & (kRingSize - 1)];
        frames = kRingSize - 1;
    }
    return d == 0 ? 0 : (d / 2 + frames * 1000u) / d;
}

void CStopwatch::Restart() { start_ = MsClock::Now(); }

int32_t CStopwatch::Elapsed() const { return static_cast<int32_t>(MsClock::Now() - start_); }
