#pragma once
// The pixel rules of the polygon members. The plain and keyed copies reuse the copy
// blitters' conversion policies (PixelOp, Keyed over RawCopy, RuleConvert, OpaqueA4); the
// blends are one rule template over a weight and a mix policy:
//   rule(d, s): read s; [skip when it equals the key]; weight from opacity and s; mix.
// No rule multiplies: weights and mixes are lookups in the blend tables.
#include <concepts>
#include <cstdint>

#include "gfx/blend_tables.h"
#include "gfx/blit/pixel_ops.h"
#include "gfx/pixel_format.h"

namespace PolyRules {

using BlendTables::InverseProductTable;
using BlendTables::ProductTable;

inline uint32_t Product(uint32_t a, uint32_t b) { return ProductTable[a * 256 + b]; }
// A cell's 4-bit alpha; masked, since a byte above 15 lies outside the format and would
// index past the level tables.
inline uint32_t CellAlpha(uint32_t cell) { return cell >> 16 & 15; }

// Weights: from the opacity (0..255) and the source pixel value.
// The source's own 4-bit alpha as a level (the 16-level blend of the keyed draw).
struct LevelOwnAlpha {
  static uint32_t Of(uint32_t s, uint32_t) { return CellAlpha(s); }
};
// The source's own 8-bit alpha (the 256-level blend of the keyed draw).
struct WeightOwnAlpha {
  static uint32_t Of(uint32_t s, uint32_t) { return s >> 24; }
};
// The opacity in 16 levels.
struct LevelOpacity {
  static uint32_t Of(uint32_t, uint32_t opacity) { return opacity >> 4; }
};
// A level from the opacity and a cell's alpha.
struct LevelOpacityCellAlpha {
  static uint32_t Of(uint32_t s, uint32_t opacity) { return Product(opacity, 16 * CellAlpha(s)) >> 4; }
};
// The source counts as opaque: w = opacity.
struct WeightOpacity {
  static uint32_t Of(uint32_t, uint32_t opacity) { return opacity; }
};
// The opacity scaled by an 8-bit alpha in byte 3.
struct WeightOpacityAlpha {
  static uint32_t Of(uint32_t s, uint32_t opacity) { return Product(s >> 24, opacity); }
};
// The opacity scaled by a cell's alpha taken to 8 bits.
struct WeightOpacityCellAlpha {
  static uint32_t Of(uint32_t s, uint32_t opacity) { return Product(16 * CellAlpha(s), opacity); }
};

inline uint16_t Load16(const uint8_t* d) { return static_cast<uint16_t>(PixelBytes::Load<2>(d)); }

// Mixes: write the destination pixel from the source value and the weight.
// 16-bit level blend: d = T[15 - L][d] + T[L][c], c the low 16 bits of s. The channel sums
// never carry. With SkipEqual a destination equal to c is left as it is.
template <class T16, bool SkipEqual>
struct LevelMix {
  static constexpr int kStoreBytes = 2;
  static const uint16_t* Table() {
    if constexpr (T16::kFormat == kPixelRgb565)
      return BlendTables::Rgb565LevelTable;
    else
      return BlendTables::Rgb555LevelTable;
  }
  static void Apply(uint8_t* d, uint32_t s, uint32_t level) {
    const uint32_t old = Load16(d), c = s & 0xFFFF;
    if (SkipEqual && old == c) return;
    const uint16_t* t = Table();
    PixelBytes::Store<2>(d, uint16_t(t[(15 - level) * 65536 + old] + t[level * 65536 + c]));
  }
};

// Where the three colour bytes of the source go, and what byte 3 of the destination gets.
enum class Bytes { kSame, kSwapped };
enum class Top { kNone, kZero, kOpaque };

// 24/32-bit byte blend: each colour byte moves toward the source byte by
// SignedProductTable[w][s - d], added in 8 bits (never wraps).
template <Bytes Order, Top TopByte>
struct ByteMix {
  static constexpr int kStoreBytes = TopByte == Top::kNone ? 3 : 4;
  static void Apply(uint8_t* d, uint32_t s, uint32_t w) {
    const int8_t* row = BlendTables::SignedProductTable + BlendTables::kSignedCentre +
                        static_cast<int>(w) * BlendTables::kSignedRowBytes;
    const uint32_t old = PixelBytes::Load<kStoreBytes>(d);
    uint32_t out = TopByte == Top::kOpaque ? 0xFF000000u : 0;
    for (int k = 0; k < 3; ++k) {
      const int sb = static_cast<int>(s >> 8 * (Order == Bytes::kSame ? k : 2 - k) & 0xFF);
      const int db = static_cast<int>(old >> 8 * k & 0xFF);
      out |= static_cast<uint32_t>(static_cast<uint8_t>(db + row[sb - db])) << 8 * k;
    }
    PixelBytes::Store<kStoreBytes>(d, out);
  }
};

// Channel blend into a cell's colour word: each channel at the top of a byte,
// m = Product[w][s8] + InverseProduct[w][d8], repacked; bytes 2 and 3 kept.
template <class T16>
struct ChannelMix {
  static constexpr int kStoreBytes = 2;
  static uint32_t Mix(uint32_t w, uint32_t s8, uint32_t d8) {
    return ProductTable[w * 256 + s8] + InverseProductTable[w * 256 + d8];
  }
  static void Apply(uint8_t* d, uint32_t s, uint32_t w) {
    const Rgb sc = T16::ToRgb(s), dc = T16::ToRgb(Load16(d));
    PixelBytes::Store<2>(d, T16::FromRgb(Mix(w, sc.r, dc.r), Mix(w, sc.g, dc.g), Mix(w, sc.b, dc.b)));
  }
};

// The blend rule: source format, destination format, weight, mix, and whether the source's
// colour key is tested first (compared on the bits KeyMask names).
template <class S, class D, class Weight, class MixPolicy, bool KeyTest>
struct Blend {
  using Src = S;
  using Dst = D;
  static constexpr int kStoreBytes = MixPolicy::kStoreBytes;
  uint32_t key;
  uint32_t opacity;
  Blend(uint32_t k, int32_t op) : key(k & KeyMask<S>()), opacity(static_cast<uint32_t>(op) & 0xFF) {}
  void operator()(uint8_t* d, const uint8_t* s) const {
    const uint32_t v = PixelBytes::Load<S::kBytes>(s);
    if constexpr (KeyTest)
      if ((v & KeyMask<S>()) == key) return;
    MixPolicy::Apply(d, v, Weight::Of(v, opacity));
  }
};

// A rule for one draw from the key and the opacity, each where the rule takes it.
template <class Rule>
Rule Make(uint32_t key, int32_t opacity) {
  if constexpr (std::constructible_from<Rule, uint32_t, int32_t>)
    return Rule(key, opacity);
  else if constexpr (std::constructible_from<Rule, uint32_t>)
    return Rule(key);
  else
    return Rule{};
}

} // namespace PolyRules
