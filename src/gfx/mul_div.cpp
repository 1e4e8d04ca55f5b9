#include "gfx/mul_div.h"

#include <cstdint>

int32_t MulDiv(int32_t number, int32_t numerator, int32_t denominator)
{
    if (denominator == 0)
        return -1;
    // |product| <= 2^62 and |denominator| <= 2^31: the magnitudes fit in 64 bits.
    const int64_t product = int64_t{number} * numerator;
    const bool negative = (product < 0) != (denominator < 0);
    const uint64_t p = product < 0 ? uint64_t(0) - uint64_t(product) : uint64_t(product);
    const uint64_t d = denominator < 0 ? uint64_t(0) - uint64_t(int64_t{denominator}) : uint64_t(denominator);
    uint64_t q = p / d;
    if ((p % d) * 2 >= d)
        ++q;
    if (negative ? q > uint64_t{INT32_MAX} + 1 : q > uint64_t{INT32_MAX})
        return -1;
    return negative ? int32_t(-int64_t(q)) : int32_t(q);
}
