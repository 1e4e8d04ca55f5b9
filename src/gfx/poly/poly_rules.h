#pragma once
// The pixel rules of the polygon members. The plain and keyed copies are the copy blitters'
// conversions (PixelOp and Keyed over RawCopy, RuleConvert, OpaqueA4); the blends are the
// blend blitters' pixel steps (blend_pixel.h). Only two blends have no counterpart there
// and are defined here: the channel blend of an opaque 16-bit picture into its alpha cell
// and the byte blend that swaps the channel order.
#include <concepts>
#include <cstdint>

#include "gfx/blit/blend_pixel.h"

namespace PolyRules {

// A 16-bit colour mixed into the colour word of its 4-bit-alpha cell at w = opacity: each
// channel at the top of a byte, ProductTable[w][s8] + InverseProductTable[w][d8], packed
// back (bit 15 of RGB555 clear); the cell's alpha and byte 3 kept.
template <class S, class D>
struct OpaqueIntoCell : BlendRule::OpacityRule<S, D> {
    static void Apply(uint8_t* d, const uint8_t* s, uint32_t w)
    {
        const Rgb a = S::ToRgb(PixelBytes::Load<2>(s)), b = S::ToRgb(PixelBytes::Load<2>(d));
        const auto mix = [w](uint8_t x, uint8_t y) {
            return static_cast<uint8_t>(BlendMath::Product(w, x) + BlendMath::InverseProduct(w, y));
        };
        PackFields<S>(d, mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b));
    }
};

// A 24- or 32-bit colour of the other channel order into an 8-bit-alpha picture at
// w = opacity: destination byte i moves toward source byte 2 - i; alpha 255.
template <class S, class D>
struct SwappedIntoAlpha : BlendRule::OpacityRule<S, D> {
    static void Apply(uint8_t* d, const uint8_t* s, uint32_t w)
    {
        for (int i = 0; i < 3; ++i)
            d[i] = BlendMath::Toward(w, d[i], s[2 - i]);
        BlendMath::PutFourthByte<D>(d);
    }
};

// The keyed draw's pair 3 from 10: the cell blended by its own alpha, no key.
struct Rgb565A4ByAlpha : BlendRule::RuleBase {
    using Src = Rgb565A4Traits;
    using Dst = Rgb565Traits;
    void operator()(uint8_t* d, const uint8_t* s) const { BlendRgb565A4Pixel(d, s); }
};

// A rule for one draw from the key and the opacity, each where the rule takes it.
template <class Rule>
Rule Make(uint32_t key, int32_t opacity)
{
    if constexpr (std::constructible_from<Rule, uint32_t, int32_t>)
        return Rule(key, opacity);
    else if constexpr (std::constructible_from<Rule, uint32_t>)
        return Rule(key);
    else
        return Rule{};
}

} // namespace PolyRules
