#pragma once
#include <cstdint>

// The pending response options (event kind and value) that an activation may answer. The
// response windows own the list; until they are built it is empty (see
// legality_standins.cpp).
namespace Response {
int PendingCount();
int PendingKind(int i);
uint32_t PendingValue(int i);
} // namespace Response

// Fills the stand-in list (at most 16 options); until the response windows replace it, only
// tests call these.
namespace ResponseStandIn {
void SetOptions(const uint8_t* kinds, const uint32_t* values, int count);
void Clear();
} // namespace ResponseStandIn
