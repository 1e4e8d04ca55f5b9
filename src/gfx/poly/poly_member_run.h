#pragma once
// The member bodies: a rule made for the draw, then the walk. Members are instances.
#include "gfx/poly/poly_rules.h"
#include "gfx/poly/poly_walk.h"

namespace PolyMembers {

template <class Rule>
int Run(const PixelView& src, const PixelView& dst, uint32_t key, const Point* srcPoints, const Point* dstPoints,
        const Rect* clip, uint8_t sourceEndExclusive, int32_t count)
{
    PolyWalk::Walk(PolyRules::Make<Rule>(key, 0), src, dst, srcPoints, dstPoints, clip, sourceEndExclusive, count);
    return 0;
}

template <class Rule>
int RunBlend(const PixelView& src, const PixelView& dst, uint32_t key, int32_t opacity, const Point* srcPoints,
             const Point* dstPoints, const Rect* clip, uint8_t sourceEndExclusive, int32_t count)
{
    PolyWalk::Walk(PolyRules::Make<Rule>(key, opacity), src, dst, srcPoints, dstPoints, clip, sourceEndExclusive,
                   count);
    return 0;
}

} // namespace PolyMembers
