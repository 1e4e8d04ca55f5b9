#pragma once
#include <cstdint>

#include "platform/window_messages.h"

// What wants the main window's messages: registered with the main window for its lifetime.
// A nonzero result consumes the message and becomes the window procedure's result.
class CWindowMessageListener {
public:
    virtual ~CWindowMessageListener() = default;
    virtual intptr_t OnMessage(Platform::CWindow* hwnd, uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
};
