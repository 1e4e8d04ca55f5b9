#pragma once
#include <memory>
#include <string>

namespace Platform {

// A mutex shared by name between processes, released when its owner's process dies.
// Within one process a name is one lock, re-entrant for the thread that owns it. An empty
// name makes a lock of its own that no other handle can open.
class NamedMutex {
public:
    NamedMutex() = default;
    ~NamedMutex() { Close(); }
    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;

    // Opens the name and takes it when it is free: 0 the calling thread now owns it; 1 the
    // name was already held or open (the handle is kept, not owned); 2 failure, no handle.
    int Create(const std::string& name);
    // Waits without limit until the calling thread owns the name: 0 owned, 2 no handle or
    // the lock failed.
    int Wait();
    // Gives up one level of the calling thread's ownership: 0 done, 1 not its owner.
    int Release();
    // Drops the handle (ownership is given up separately, by Release).
    void Close();
    bool IsOpen() const { return entry_ != nullptr; }

    struct Entry;

private:
    std::shared_ptr<Entry> entry_;
};

// The lock file's name for a mutex name: '%', '/', '\' and control bytes are escaped so
// that every name is exactly one file in one folder.
std::string MutexFileName(const std::string& name);

} // namespace Platform
