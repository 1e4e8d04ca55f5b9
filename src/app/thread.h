#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "platform/named_mutex.h"
#include "platform/thread.h"

// A thread object with a stop event. The body (Run) runs in a new thread (Start) or in
// the calling one (RunHere); it watches IsRunning or waits on the stop event with Wait.
// Init (the stop event and the running flag) comes before the body in both cases; for
// Start it runs in the starting thread, before the new thread exists.
// A derived class whose Run uses its own members must Join in its own destructor.
class CThread {
public:
    CThread();
    virtual ~CThread();
    CThread(const CThread&) = delete;
    CThread& operator=(const CThread&) = delete;

    virtual void Run() = 0;
    // 0 started, 1 failure.
    virtual int Start();
    // Stops and waits: 0 ended or never started, 1 the wait failed, 2 called from the
    // thread itself (nothing waited).
    virtual int Join();
    virtual int RunHere();
    virtual bool HasStopEvent() const { return started_.load(); }
    virtual bool IsRunning() const { return running_.load(); }
    virtual void Stop();
    // 1 the stop event was set (and is reset now), 0 time-out, -1 no event.
    virtual int Wait(uint32_t ms);
    virtual int Init();
    virtual void Exit();

private:
    static void Entry(void* self);
    std::shared_ptr<Platform::Event> StopEvent() const;

    // Written by Stop from another thread while the body reads them.
    std::atomic<bool> started_{false};
    std::atomic<bool> running_{false};
    Platform::Thread thread_;
    // Guards the event's life: Stop from another thread may meet the body's Exit.
    mutable std::mutex eventLock_;
    std::shared_ptr<Platform::Event> stopEvent_;
};

// An in-process lock, re-entrant for the thread that holds it.
class CCriticalSection {
public:
    CCriticalSection() = default;
    virtual ~CCriticalSection() = default;
    CCriticalSection(const CCriticalSection&) = delete;
    CCriticalSection& operator=(const CCriticalSection&) = delete;

    void Enter() { lock_.lock(); }
    void Leave() { lock_.unlock(); }
    // For std::lock_guard.
    void lock() { Enter(); }
    void unlock() { Leave(); }

private:
    std::recursive_mutex lock_;
};

// The mutex taken around every write of the system save file.
inline constexpr const char* kSaveMutexName = "Varkel! Tidemarch!!";

// A named mutex shared with other processes.
class CMutex {
public:
    CMutex() = default;
    virtual ~CMutex() { Close(); }
    CMutex(const CMutex&) = delete;
    CMutex& operator=(const CMutex&) = delete;

    // 1 when a mutex of that name already existed (the handle is kept, not owned), else 0
    // and the calling thread owns the new mutex.
    int Create(const std::string& name);
    // 0 once the calling thread owns the mutex, waiting for another owner if needed.
    int OpenOrWait(const std::string& name);
    int Wait();
    // Releases ownership (when held) and the handle: 1 when a handle was closed, else 0.
    int Close();
    bool HasHandle() const { return handle_.IsOpen(); }

private:
    Platform::NamedMutex handle_;
};

// Per-thread use counts of the component runtime. Nothing needs initialising on this
// platform, so the first use always succeeds; the counts keep the callers' pairing.
int ComInitAcquire();
void ComInitRelease();
// The calling thread's count (0 when it holds none).
uint32_t ComUseCount();
