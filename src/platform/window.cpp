#include "platform/window.h"

#include <atomic>

namespace Platform {

namespace {
std::atomic<CWindowSystem*> installed{nullptr};
}

CWindowSystem* CurrentWindowSystem() { return installed.load(); }
void InstallWindowSystem(CWindowSystem* system) { installed.store(system); }

intptr_t DefWindowProc(CWindow*, uint32_t, uintptr_t, intptr_t) { return 0; }

intptr_t SendMessage(CWindow* window, uint32_t code, uintptr_t wParam, intptr_t lParam)
{
    if (window && window->Procedure())
        return window->Procedure()->WindowProc(window, code, wParam, lParam);
    return DefWindowProc(window, code, wParam, lParam);
}

intptr_t DispatchMessage(const WindowMessage& message)
{
    if (!message.window)
        return 0;
    return SendMessage(message.window, message.code, message.wParam, message.lParam);
}

} // namespace Platform
