#pragma once
#include "platform/headless/headless_input.h"
#include "platform/headless/headless_window.h"
#include "platform/script_input.h"

namespace Platform {

// A script's input on the headless backend: the pointer and buttons injected as the window's
// messages, the keys pressed on the headless keyboard.
class CHeadlessScriptInput final : public CScriptInput {
public:
    CHeadlessScriptInput(CHeadlessWindowSystem* windows, CHeadlessInputSystem* input) : windows_(windows), input_(input)
    {
    }
    void MovePointer(int32_t x, int32_t y) override;
    void ScriptPointer(int32_t& x, int32_t& y) override { windows_->GetPointer(x, y); }
    void PointerButton(bool right, bool down) override;
    void KeyEvent(uint8_t gameCode, bool down) override { input_->KeyEvent(gameCode, down); }
    void Focus() override { input_->SetFocus(true); }

private:
    CHeadlessWindowSystem* windows_;
    CHeadlessInputSystem* input_;
    uintptr_t held_ = 0;
};

} // namespace Platform
