#pragma once

namespace Platform {

// Switches the main window's input method editor on or off. The game's text boxes take their
// characters from the keyboard themselves and no input method composes for them, so there is
// nothing to switch: this does nothing.
void SetInputMethodEnabled(bool enabled);

} // namespace Platform
