#include "platform/thread.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace Platform {

struct Event::State {
    std::mutex mutex;
    std::condition_variable cv;
    bool signalled = false;
};

Event::Event() : state_(std::make_unique<State>()) {}
Event::~Event() = default;

void Event::Set()
{
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->signalled = true;
    }
    state_->cv.notify_one();
}

int Event::Wait(uint32_t ms)
{
    std::unique_lock<std::mutex> lock(state_->mutex);
    auto isSet = [this] { return state_->signalled; };
    if (ms == kWaitForever)
        state_->cv.wait(lock, isSet);
    else if (!state_->cv.wait_for(lock, std::chrono::milliseconds(ms), isSet))
        return 0;
    state_->signalled = false;
    return 1;
}

struct Thread::State {
    std::thread thread;
};

Thread::Thread() : state_(std::make_unique<State>()) {}

// A thread object destroyed by its own thread cannot wait for itself; it lets go instead.
Thread::~Thread()
{
    if (Join() == 2)
        state_->thread.detach();
}

int Thread::Start(Entry entry, void* argument)
{
    if (Join() == 2)
        return 1;
    try {
        state_->thread = std::thread(entry, argument);
    } catch (const std::system_error&) {
        return 1;
    }
    return 0;
}

int Thread::Join()
{
    std::thread& t = state_->thread;
    if (!t.joinable())
        return 0;
    if (t.get_id() == std::this_thread::get_id())
        return 2;
    try {
        t.join();
    } catch (const std::system_error&) {
        t.detach();
        return 1;
    }
    return 0;
}

bool Thread::IsStarted() const { return state_->thread.joinable(); }

uint32_t CurrentThreadId()
{
    static std::atomic<uint32_t> next{0};
    thread_local const uint32_t id = ++next;
    return id;
}

} // namespace Platform
