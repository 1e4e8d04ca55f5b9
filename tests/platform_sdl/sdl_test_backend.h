#pragma once
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/sdl/sdl_backend.h"

// SDL on its dummy video driver (no display needed), and every message its pump has.
inline std::unique_ptr<Platform::CSdlBackend> DummyBackend()
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    return Platform::NewSdlBackend({});
}

inline std::vector<WindowMessage> Drain(Platform::CSdlBackend& backend)
{
    std::vector<WindowMessage> out;
    WindowMessage message;
    while (backend.PeekMessage(message))
        out.push_back(message);
    return out;
}

// A message as a test expects it.
struct Expected {
    uint32_t code;
    uintptr_t wParam;
    intptr_t lParam;
};
