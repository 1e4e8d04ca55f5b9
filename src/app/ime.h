#pragma once
#include <cstdint>

// The input method editor of the main window: on in a framed window, off in full screen.
namespace Ime {

enum : int32_t { kUntouched = 0, kEnabled = 1, kDisabled = 2 };

void Enable();
void Disable();
int32_t State();

} // namespace Ime
