#pragma once

namespace Platform {

// Switches the main window's input method editor on or off. There is no window to switch
// yet, so this does nothing for now.
void SetInputMethodEnabled(bool enabled);

} // namespace Platform
