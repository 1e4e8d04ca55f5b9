#include "platform/stop_signal.h"

#include <signal.h>

#include <atomic>

namespace Platform {

namespace {

volatile sig_atomic_t stopRequested = 0;

extern "C" void OnStopSignal(int) { stopRequested = 1; }

} // namespace

void InstallStopSignals()
{
    struct sigaction action {};
    action.sa_handler = &OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool TakeStopSignal()
{
    if (!stopRequested)
        return false;
    stopRequested = 0;
    return true;
}

} // namespace Platform
