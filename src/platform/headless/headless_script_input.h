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
    void MovePointer(int32_t x, int32_t y) override { windows_->MovePointer(x, y); }
    void ScriptPointer(int32_t& x, int32_t& y) override { windows_->GetPointer(x, y); }
    void PointerButton(bool right, bool down) override
    {
        int32_t x = 0, y = 0;
        windows_->GetPointer(x, y);
        windows_->Inject(ScriptButtonCode(right, down), ScriptButtonsHeld(right, down), WindowParam::PackPoint(x, y));
    }
    void KeyEvent(uint8_t gameCode, bool down) override { input_->KeyEvent(gameCode, down); }

private:
    CHeadlessWindowSystem* windows_;
    CHeadlessInputSystem* input_;
};

} // namespace Platform
