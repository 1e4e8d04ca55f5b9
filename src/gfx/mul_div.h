#pragma once
#include <cstdint>

// number x numerator / denominator from the exact 64-bit product, rounded to the nearest
// integer with halves away from zero; -1 when the denominator is 0 or the result does not
// fit in 32 bits (callers were written against that contract and treat -1 as a size).
int32_t MulDiv(int32_t number, int32_t numerator, int32_t denominator);
