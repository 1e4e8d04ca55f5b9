#include "app/thread.h"

#include <map>

CThread::CThread() = default;

CThread::~CThread() { Join(); }

void CThread::Entry(void* self)
{
    auto* thread = static_cast<CThread*>(self);
    thread->Run();
    thread->Exit();
}

// Init runs before the new thread does, so a Stop that follows Start at once cannot be
// undone by a late Init turning `running` back on (the owner's Join would wait forever).
int CThread::Start()
{
    Join();
    Init();
    if (thread_.Start(&CThread::Entry, this) == 0)
        return 0;
    Exit();
    return 1;
}

int CThread::Join()
{
    Stop();
    return thread_.Join();
}

int CThread::RunHere()
{
    Init();
    Run();
    Exit();
    return 0;
}

std::shared_ptr<Platform::Event> CThread::StopEvent() const
{
    std::lock_guard<std::mutex> lock(eventLock_);
    return stopEvent_;
}

void CThread::Stop()
{
    running_ = false;
    if (auto event = StopEvent())
        event->Set();
}

int CThread::Wait(uint32_t ms)
{
    auto event = StopEvent();
    return event ? event->Wait(ms) : -1;
}

int CThread::Init()
{
    Exit();
    {
        std::lock_guard<std::mutex> lock(eventLock_);
        stopEvent_ = std::make_shared<Platform::Event>();
    }
    started_ = true;
    running_ = true;
    return 1;
}

void CThread::Exit()
{
    {
        std::lock_guard<std::mutex> lock(eventLock_);
        stopEvent_.reset();
    }
    started_ = false;
}

int CMutex::Create(const std::string& name)
{
    Close();
    return handle_.Create(name) == 1 ? 1 : 0;
}

int CMutex::OpenOrWait(const std::string& name)
{
    if (Create(name) != 1)
        return handle_.IsOpen() ? 0 : 2;
    return Wait();
}

int CMutex::Wait() { return handle_.Wait(); }

int CMutex::Close()
{
    if (!handle_.IsOpen())
        return 0;
    handle_.Release();
    handle_.Close();
    return 1;
}

namespace {

struct ComCounts {
    CCriticalSection lock;
    std::map<uint32_t, uint32_t> counts;
};

ComCounts& Com()
{
    static ComCounts com;
    return com;
}

} // namespace

int ComInitAcquire()
{
    std::lock_guard<CCriticalSection> lock(Com().lock);
    ++Com().counts[Platform::CurrentThreadId()];
    return 0;
}

void ComInitRelease()
{
    std::lock_guard<CCriticalSection> lock(Com().lock);
    auto found = Com().counts.find(Platform::CurrentThreadId());
    if (found != Com().counts.end() && --found->second == 0)
        Com().counts.erase(found);
}

uint32_t ComUseCount()
{
    std::lock_guard<CCriticalSection> lock(Com().lock);
    auto found = Com().counts.find(Platform::CurrentThreadId());
    return found == Com().counts.end() ? 0 : found->second;
}
