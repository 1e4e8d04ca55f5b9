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
    // Written by the new thread itself before its entry runs, so a Join from inside the
    // thread recognises itself without reading `thread`, which its creator may still be
    // assigning.
    std::atomic<std::thread::id> id{};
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
        state_->id.store(std::thread::id());
        State* state = state_.get();
        state_->thread = std::thread([state, entry, argument] {
            state->id.store(std::this_thread::get_id());
            entry(argument);
        });
    } catch (const std::system_error&) {
        return 1;
    }
    return 0;
}

int Thread::Join()
{
    if (state_->id.load() == std::this_thread::get_id())
        return 2;
    std::thread& t = state_->thread;
    if (!t.joinable())
        return 0;
    try {
        t.join();
        // Ids of ended threads are reused; a later thread must not mistake itself for this one.
        state_->id.store(std::thread::id());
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
