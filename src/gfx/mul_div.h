#pragma once
#include <cstdint>

// a x b / c rounded to the nearest integer, halves away from zero, with a 64-bit product;
// -1 when c is 0 or the result does not fit in 32 bits. The one scaling helper of the
// display code: the rotated drawing and the transitions round through it.
inline int32_t MulDiv(int32_t a, int32_t b, int32_t c)
{
    if (c == 0)
        return -1;
    int64_t product = int64_t{a} * b;
    int64_t divisor = c;
    if (divisor < 0) {
        product = -product;
        divisor = -divisor;
    }
    const int64_t half = divisor / 2;
    const int64_t q = (product < 0 ? product - half : product + half) / divisor;
    if (q > INT32_MAX || q < -INT32_MAX)
        return -1;
    return static_cast<int32_t>(q);
}
