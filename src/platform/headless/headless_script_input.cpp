#include "platform/headless/headless_script_input.h"

namespace Platform {

void CHeadlessScriptInput::MovePointer(int32_t x, int32_t y)
{
    windows_->MovePointer(x, y);
    // The headless move carries no buttons: a held one goes along, as a drag's moves carry it.
    if (held_ != 0)
        windows_->Inject(WM_MOUSEMOVE, held_, WindowParam::PackPoint(x, y));
}

void CHeadlessScriptInput::PointerButton(bool right, bool down)
{
    int32_t x = 0, y = 0;
    windows_->GetPointer(x, y);
    held_ = ScriptButtonsHeld(held_, right, down);
    windows_->Inject(ScriptButtonCode(right, down), held_, WindowParam::PackPoint(x, y));
}

} // namespace Platform
