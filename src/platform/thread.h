#pragma once
#include <cstdint>
#include <memory>

namespace Platform {

inline constexpr uint32_t kWaitForever = 0xFFFFFFFFu;

// An auto-reset event: Set wakes one wait (or the next one), which resets it.
class Event {
public:
    Event();
    ~Event();
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void Set();
    // 1 when the event was set (and is now reset), 0 when ms passed first.
    int Wait(uint32_t ms);

private:
    struct State;
    std::unique_ptr<State> state_;
};

// A thread of the process.
class Thread {
public:
    using Entry = void (*)(void* argument);

    Thread();
    ~Thread(); // joins a thread still running
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // 0 started, 1 the system refused a new thread.
    int Start(Entry entry, void* argument);
    // 0 the thread has ended (or none was started), 1 it could not be waited for,
    // 2 called from the thread itself (nothing waited).
    int Join();
    bool IsStarted() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// A number for the calling thread, unique among the threads of the process's life.
uint32_t CurrentThreadId();

} // namespace Platform
