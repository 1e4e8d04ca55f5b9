#include "support/child_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

namespace TestSupport {

ChildProcess::ChildProcess(const std::string& testName, const std::string& role, const EnvList& env)
{
    const std::string filter = "--gtest_filter=" + testName;
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("VARKEL_CHILD_ROLE", role.c_str(), 1);
        // The child runs its one case whichever shard of the program started it.
        unsetenv("GTEST_TOTAL_SHARDS");
        unsetenv("GTEST_SHARD_INDEX");
        for (const auto& [name, value] : env)
            setenv(name.c_str(), value.c_str(), 1);
        execl("/proc/self/exe", "child", filter.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    pid_ = pid;
}

ChildProcess::~ChildProcess()
{
    if (Running())
        Kill();
    if (Started())
        Wait();
}

bool ChildProcess::Running()
{
    if (!Started() || reaped_)
        return false;
    const pid_t rc = waitpid(pid_, &status_, WNOHANG);
    if (rc == pid_)
        reaped_ = true;
    return rc == 0;
}

int ChildProcess::Wait()
{
    if (!Started())
        return -1;
    while (!reaped_) {
        if (waitpid(pid_, &status_, 0) == pid_)
            reaped_ = true;
        else if (errno != EINTR)
            return -1;
    }
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

void ChildProcess::Kill()
{
    if (Started() && !reaped_)
        kill(pid_, SIGKILL);
}

std::string ChildRole() { return Env("VARKEL_CHILD_ROLE"); }

std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool WaitForFile(const std::string& path, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!std::filesystem::exists(path)) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

struct Watchdog::State {
    std::mutex mutex;
    std::condition_variable cv;
    bool left = false;
    std::thread thread;
};

Watchdog::Watchdog(int ms) : state_(new State)
{
    state_->thread = std::thread([s = state_, ms] {
        std::unique_lock<std::mutex> lock(s->mutex);
        if (!s->cv.wait_for(lock, std::chrono::milliseconds(ms), [s] { return s->left; })) {
            std::fprintf(stderr, "watchdog: still blocked after %d ms\n", ms);
            std::_Exit(1);
        }
    });
}

Watchdog::~Watchdog()
{
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->left = true;
    }
    state_->cv.notify_one();
    state_->thread.join();
    delete state_;
}

ScopedEnv::ScopedEnv(const char* name, const std::string& value) : name_(name)
{
    const char* old = std::getenv(name);
    hadOld_ = old != nullptr;
    if (hadOld_)
        old_ = old;
    setenv(name, value.c_str(), 1);
}

ScopedEnv::~ScopedEnv()
{
    if (hadOld_)
        setenv(name_.c_str(), old_.c_str(), 1);
    else
        unsetenv(name_.c_str());
}

} // namespace TestSupport
