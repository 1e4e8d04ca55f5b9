#pragma once
#include <cstdint>

class CDuelDialog;

// The duel dialog of a popup type the rules request, asking the rules' current prompt text and
// reading the duel modal's input; any type without a dialog of its own is a yes/no question.
// Null only when memory runs out.
CDuelDialog* MakeDuelDialog(int32_t type, int32_t value);
