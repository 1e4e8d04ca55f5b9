#pragma once
#include <cstdint>

// The pending response options (event kind and value) that an activation may answer, as the
// option list in the duel state holds them (trigger_hooks.cpp).
namespace Response {
int PendingCount();
int PendingKind(int i);
uint32_t PendingValue(int i);
} // namespace Response

// Sets the pending options directly (at most 16), for tests of the activation rules.
namespace ResponseStandIn {
void SetOptions(const uint8_t* kinds, const uint32_t* values, int count);
void Clear();
} // namespace ResponseStandIn
