#include "platform/clock.h"

#include <ctime>

#include <atomic>
#include <cassert>
#include <chrono>
#include <thread>

namespace Platform {

namespace {
std::atomic<CClockSource*> installedSource{nullptr};
}

void InstallClockSource(CClockSource* source)
{
    CClockSource* expected = nullptr;
    const bool installed = installedSource.compare_exchange_strong(expected, source);
    assert(installed && "only one clock source at a time");
    (void)installed;
}

void RemoveClockSource(CClockSource* source)
{
    CClockSource* expected = source;
    installedSource.compare_exchange_strong(expected, nullptr);
}

uint32_t MonotonicMs()
{
    if (CClockSource* source = installedSource.load(std::memory_order_acquire))
        return source->Now();
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void SleepMs(uint32_t ms)
{
    if (CClockSource* source = installedSource.load(std::memory_order_acquire)) {
        source->Sleep(ms);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

uint64_t ThreadCpuNs()
{
    timespec t{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0)
        return 0;
    return static_cast<uint64_t>(t.tv_sec) * 1000000000u + static_cast<uint64_t>(t.tv_nsec);
}

} // namespace Platform
