#pragma once
#include <cstdint>

// The pending response options (event kind and value) that an activation may answer, as the
// option list of the duel state holds them (response_windows.h).
namespace Response {
int PendingCount();
int PendingKind(int i);
uint32_t PendingValue(int i);
} // namespace Response
