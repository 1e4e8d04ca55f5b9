#include "platform/input.h"

#include <atomic>
#include <cstring>

namespace Platform {

namespace {
std::atomic<CInputSystem*> installed{nullptr};
}

CInputSystem* CurrentInputSystem() { return installed.load(); }
void InstallInputSystem(CInputSystem* system) { installed.store(system); }

void CInputSystem::ReadKeyPresses(uint8_t counts[256]) { std::memset(counts, 0, 256); }

} // namespace Platform
