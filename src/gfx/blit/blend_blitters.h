#pragma once
// The constant-opacity, two-weight, per-pixel alpha and pattern members, chosen by pair of
// formats. Like the copies (copy_blitters.h) these take pictures the surface has already
// locked and return the surface's public result code, each operation with its own code for
// a pair it has no member for.
#include <cstdint>

#include "gfx/blit/copy_blitters.h"

namespace BlendBlitters {

// Opacity & 0xff; 0 done (also equal formats without a member), 2 an unsupported pair.
int Blend(const PixelView& dst, PixelFormat dstFormat, const PixelView& src, PixelFormat srcFormat, uint32_t opacity,
          const BlitArgs& args);
// The same, skipping source pixels equal to `key` (the source's key in its format).
int BlendKeyed(const PixelView& dst, PixelFormat dstFormat, const PixelView& src, PixelFormat srcFormat, uint32_t key,
               uint32_t opacity, const BlitArgs& args);
// The six alpha-source pairs only; every other pair, equal formats included, gives 2.
int BltAlphaScaled(const PixelView& dst, PixelFormat dstFormat, const PixelView& src, PixelFormat srcFormat,
                   uint32_t opacity, const BlitArgs& args);
// dst = src x weight1 + dst x weight2; 0 done or equal formats without a member, 2 otherwise.
int Mix(const PixelView& dst, PixelFormat dstFormat, const PixelView& src, PixelFormat srcFormat, uint32_t weight1,
        uint32_t weight2, const BlitArgs& args);
int MixKeyed(const PixelView& dst, PixelFormat dstFormat, const PixelView& src, PixelFormat srcFormat, uint32_t key,
             uint32_t weight1, uint32_t weight2, const BlitArgs& args);
// Per-pixel alpha; 0 done, 2 an unsupported pair.
int BltAlpha(const PixelView& dst, PixelFormat dstFormat, const PixelView& src, PixelFormat srcFormat,
             const BlitArgs& args);
// Opacity per pixel from the 256-byte pattern; 0 done or equal formats without a member,
// 1 a mixed pair without a member.
int BltPatternAlpha(const PixelView& dst, PixelFormat dstFormat, const PixelView& src, PixelFormat srcFormat,
                    const uint8_t* pattern, const BlitArgs& args);

} // namespace BlendBlitters
