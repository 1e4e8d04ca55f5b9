#pragma once
#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

using EnvList = std::vector<std::pair<std::string, std::string>>;

// Starts this test program again running only one test, with VARKEL_CHILD_ROLE set to
// role and the extra environment variables. That test reads its role with ChildRole() and
// skips itself in a normal run (no role). Two-process tests (locks, settings files) use it.
class ChildProcess {
public:
    ChildProcess(const std::string& testName, const std::string& role, const EnvList& env);
    ~ChildProcess(); // kills and reaps a child still running
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    // True while the child has not ended.
    bool Running();
    // Waits for the end: the exit code, or -1 when the child did not exit normally.
    int Wait();
    // Ends the child at once, as a crash would.
    void Kill();

private:
    int pid_ = -1;
    int status_ = -1;
    bool reaped_ = false;
};

// The role given to this process by ChildProcess, or "" in a normal test run.
std::string ChildRole();
// A variable of the environment, "" when unset.
std::string Env(const char* name);

// Waits up to timeoutMs for a file to exist.
bool WaitForFile(const std::string& path, int timeoutMs);

// Ends the test program with a failure when the scope is not left within ms: a lock that
// never comes back would otherwise hang the whole run.
class Watchdog {
public:
    explicit Watchdog(int ms);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    struct State;
    State* state_;
};

// Sets an environment variable for the scope, restoring the old value afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::string old_;
    bool hadOld_;
};

} // namespace TestSupport
