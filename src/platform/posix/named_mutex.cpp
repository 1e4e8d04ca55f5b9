#include "platform/named_mutex.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>

#include "platform/user.h"

namespace Platform {

// One per open name in this process. The flock is held exactly while some thread of the
// process owns the name; threads of the process queue on cv, other processes on the flock.
struct NamedMutex::Entry {
    std::string name;
    int fd = -1;
    int handles = 0;
    std::thread::id owner;
    int depth = 0;
    std::condition_variable cv;
};

namespace {

std::mutex tableLock;
std::map<std::string, std::shared_ptr<NamedMutex::Entry>> openNames;

constexpr std::size_t kMaxFileName = 255;

int LockFlock(int fd, int operation)
{
    int rc;
    while ((rc = flock(fd, operation)) != 0 && errno == EINTR) {
    }
    return rc;
}

// 0 taken, 1 held elsewhere, 2 failure.
int OpenAndTryLock(NamedMutex::Entry& entry)
{
    const std::string dir = RuntimeDir();
    const std::string file = MutexFileName(entry.name);
    if (dir.empty() || file.size() > kMaxFileName)
        return 2;
    const std::string path = dir + "/" + file;
    entry.fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (entry.fd < 0)
        return 2;
    if (LockFlock(entry.fd, LOCK_EX | LOCK_NB) == 0)
        return 0;
    if (errno == EWOULDBLOCK)
        return 1;
    close(entry.fd);
    entry.fd = -1;
    return 2;
}

} // namespace

std::string MutexFileName(const std::string& name) { return RuntimeFileName("varkel-mutex-", name, ".lock"); }

int NamedMutex::Create(const std::string& name)
{
    Close();
    auto entry = std::make_shared<Entry>();
    entry->name = name;
    entry->handles = 1;
    if (name.empty()) {
        entry->owner = std::this_thread::get_id();
        entry->depth = 1;
        entry_ = entry;
        return 0;
    }
    std::lock_guard<std::mutex> lock(tableLock);
    auto found = openNames.find(name);
    if (found != openNames.end()) {
        // An open name ignores the request to own it, as a kernel mutex does.
        entry_ = found->second;
        ++entry_->handles;
        return 1;
    }
    const int rc = OpenAndTryLock(*entry);
    if (rc == 2)
        return 2;
    if (rc == 0) {
        entry->owner = std::this_thread::get_id();
        entry->depth = 1;
    }
    openNames.emplace(name, entry);
    entry_ = entry;
    return rc;
}

int NamedMutex::Wait()
{
    if (!entry_)
        return 2;
    Entry& e = *entry_;
    const auto self = std::this_thread::get_id();
    std::unique_lock<std::mutex> lock(tableLock);
    if (e.owner == self) {
        ++e.depth;
        return 0;
    }
    e.cv.wait(lock, [&e] { return e.owner == std::thread::id(); });
    e.owner = self;
    if (e.fd >= 0) {
        // Blocks on other processes only; threads of this process wait on cv meanwhile.
        lock.unlock();
        const int rc = LockFlock(e.fd, LOCK_EX);
        lock.lock();
        if (rc != 0) {
            e.owner = std::thread::id();
            e.cv.notify_one();
            return 2;
        }
    }
    e.depth = 1;
    return 0;
}

int NamedMutex::Release()
{
    if (!entry_)
        return 1;
    Entry& e = *entry_;
    std::lock_guard<std::mutex> lock(tableLock);
    if (e.owner != std::this_thread::get_id() || e.depth == 0)
        return 1;
    if (--e.depth == 0) {
        if (e.fd >= 0)
            LockFlock(e.fd, LOCK_UN);
        e.owner = std::thread::id();
        e.cv.notify_one();
    }
    return 0;
}

void NamedMutex::Close()
{
    if (!entry_)
        return;
    std::lock_guard<std::mutex> lock(tableLock);
    if (--entry_->handles == 0) {
        if (entry_->fd >= 0)
            close(entry_->fd);
        entry_->fd = -1;
        if (!entry_->name.empty())
            openNames.erase(entry_->name);
    }
    entry_.reset();
}

} // namespace Platform
