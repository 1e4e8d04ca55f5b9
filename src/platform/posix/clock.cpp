#include "platform/clock.h"

#include <atomic>
#include <cassert>
#include <chrono>
#include <thread>

namespace Platform {

namespace {
std::atomic<FakeClock*> fakeClock{nullptr};
}

FakeClock::FakeClock(uint32_t startMs) : now_(startMs)
{
    FakeClock* expected = nullptr;
    const bool installed = fakeClock.compare_exchange_strong(expected, this);
    assert(installed && "only one FakeClock at a time");
    (void)installed;
}

FakeClock::~FakeClock()
{
    FakeClock* expected = this;
    fakeClock.compare_exchange_strong(expected, nullptr);
}

uint32_t MonotonicMs()
{
    if (FakeClock* fake = fakeClock.load(std::memory_order_acquire))
        return fake->Now();
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void SleepMs(uint32_t ms)
{
    if (FakeClock* fake = fakeClock.load(std::memory_order_acquire)) {
        fake->sleeps_.push_back(ms);
        fake->Advance(ms);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace Platform
