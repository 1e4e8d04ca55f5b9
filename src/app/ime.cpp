#include "app/ime.h"

#include "platform/input_method.h"

namespace Ime {

namespace {

int32_t state = kUntouched;

// The first switch always reaches the platform; later ones only when the state changes.
void Switch(int32_t wanted)
{
    if (state == wanted)
        return;
    state = wanted;
    Platform::SetInputMethodEnabled(wanted == kEnabled);
}

} // namespace

void Enable() { Switch(kEnabled); }
void Disable() { Switch(kDisabled); }
int32_t State() { return state; }

} // namespace Ime
