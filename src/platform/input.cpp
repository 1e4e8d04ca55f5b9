#include "platform/input.h"

#include <atomic>

namespace Platform {

namespace {
std::atomic<CInputSystem*> installed{nullptr};
}

CInputSystem* CurrentInputSystem() { return installed.load(); }
void InstallInputSystem(CInputSystem* system) { installed.store(system); }

} // namespace Platform
