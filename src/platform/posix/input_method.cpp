#include "platform/input_method.h"

namespace Platform {

void SetInputMethodEnabled(bool) {}

} // namespace Platform
