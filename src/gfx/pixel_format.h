#pragma once
#include <bit>
#include <cstdint>
#include <cstring>

// Pixel-format codes. 2 to 8 are display formats, 10 to 13 memory formats with alpha.
using PixelFormat = int32_t;
enum : PixelFormat {
    kPixelNone = 0,    // a picture without pixels
    kPixelUnknown = 1, // a display format none of the below
    kPixelPal8 = 2,
    kPixelRgb565 = 3,
    kPixelRgb555 = 4,
    kPixelRgb24 = 5,
    kPixelBgr24 = 6,
    kPixelXrgb32 = 7,
    kPixelXbgr32 = 8,
    kPixelRgb565A4 = 10,
    kPixelRgb555A4 = 11,
    kPixelArgb32 = 12,
    kPixelAbgr32 = 13,
};

// Colours outside pixels are 0x00BBGGRR, red in the low byte; kNoColor means none.
using ColorRef = uint32_t;
inline constexpr ColorRef kNoColor = 0xFFFFFFFFu;

constexpr ColorRef MakeColorRef(uint32_t r, uint32_t g, uint32_t b)
{
    return (r & 0xFF) | (g & 0xFF) << 8 | (b & 0xFF) << 16;
}

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

static_assert(std::endian::native == std::endian::little, "pixels are little-endian words");

// One colour channel: its lowest bit in the pixel word and its width. Narrowing truncates,
// widening shifts left with zero low bits (no replication).
template <int Shift, int Bits>
struct Channel {
    static constexpr uint32_t kMask = ((1u << Bits) - 1) << Shift;
    static constexpr uint32_t Narrow(uint32_t c8) { return (c8 >> (8 - Bits)) << Shift; }
    static constexpr uint8_t Widen(uint32_t p)
    {
        return static_cast<uint8_t>(((p >> Shift) & ((1u << Bits) - 1)) << (8 - Bits));
    }
};

// Traits of a direct-colour format: size, channel layout and alpha, shared by the
// conversions here and the per-format blitters.
template <PixelFormat F, int Bytes, class R, class G, class B, int AlphaShift = 0, int AlphaBits = 0>
struct DirectPixelTraits {
    static constexpr PixelFormat kFormat = F;
    static constexpr int kBytes = Bytes;
    static constexpr int kAlphaBits = AlphaBits;
    static constexpr uint32_t kAlphaMask = AlphaBits ? ((1u << AlphaBits) - 1) << AlphaShift : 0;
    static constexpr uint32_t kColorMask = R::kMask | G::kMask | B::kMask;

    static uint32_t Load(const uint8_t* at)
    {
        uint32_t p = 0;
        std::memcpy(&p, at, Bytes);
        return p;
    }
    static void Store(uint8_t* at, uint32_t p) { std::memcpy(at, &p, Bytes); }

    static constexpr uint32_t FromRgb(uint32_t r, uint32_t g, uint32_t b)
    {
        return R::Narrow(r) | G::Narrow(g) | B::Narrow(b);
    }
    static constexpr Rgb ToRgb(uint32_t p) { return {R::Widen(p), G::Widen(p), B::Widen(p)}; }
    // The alpha in the format's own range (0..15 or 0..255); opaque when the format has none.
    static constexpr uint32_t AlphaOf(uint32_t p)
    {
        if constexpr (AlphaBits == 0)
            return 0xFF;
        else
            return (p & kAlphaMask) >> AlphaShift;
    }
    static constexpr uint32_t WithAlpha(uint32_t p, uint32_t a)
    {
        if constexpr (AlphaBits == 0)
            return p;
        else
            return (p & ~kAlphaMask) | ((a << AlphaShift) & kAlphaMask);
    }
};

using Rgb565Traits = DirectPixelTraits<kPixelRgb565, 2, Channel<11, 5>, Channel<5, 6>, Channel<0, 5>>;
using Rgb555Traits = DirectPixelTraits<kPixelRgb555, 2, Channel<10, 5>, Channel<5, 5>, Channel<0, 5>>;
using Rgb24Traits = DirectPixelTraits<kPixelRgb24, 3, Channel<16, 8>, Channel<8, 8>, Channel<0, 8>>;
using Bgr24Traits = DirectPixelTraits<kPixelBgr24, 3, Channel<0, 8>, Channel<8, 8>, Channel<16, 8>>;
using Xrgb32Traits = DirectPixelTraits<kPixelXrgb32, 4, Channel<16, 8>, Channel<8, 8>, Channel<0, 8>>;
using Xbgr32Traits = DirectPixelTraits<kPixelXbgr32, 4, Channel<0, 8>, Channel<8, 8>, Channel<16, 8>>;
using Rgb565A4Traits = DirectPixelTraits<kPixelRgb565A4, 4, Channel<11, 5>, Channel<5, 6>, Channel<0, 5>, 16, 4>;
using Rgb555A4Traits = DirectPixelTraits<kPixelRgb555A4, 4, Channel<10, 5>, Channel<5, 5>, Channel<0, 5>, 16, 4>;
using Argb32Traits = DirectPixelTraits<kPixelArgb32, 4, Channel<16, 8>, Channel<8, 8>, Channel<0, 8>, 24, 8>;
using Abgr32Traits = DirectPixelTraits<kPixelAbgr32, 4, Channel<0, 8>, Channel<8, 8>, Channel<16, 8>, 24, 8>;

// The palettised format: one index byte, no colour of its own.
struct Pal8Traits {
    static constexpr PixelFormat kFormat = kPixelPal8;
    static constexpr int kBytes = 1;
    static uint32_t Load(const uint8_t* at) { return *at; }
    static void Store(uint8_t* at, uint32_t p) { *at = static_cast<uint8_t>(p); }
};

// Calls visit(Traits{}) for a direct-colour format and returns true; false for the rest.
template <class Visit>
bool VisitDirectFormat(PixelFormat format, Visit&& visit)
{
    switch (format) {
    case kPixelRgb565: visit(Rgb565Traits{}); return true;
    case kPixelRgb555: visit(Rgb555Traits{}); return true;
    case kPixelRgb24: visit(Rgb24Traits{}); return true;
    case kPixelBgr24: visit(Bgr24Traits{}); return true;
    case kPixelXrgb32: visit(Xrgb32Traits{}); return true;
    case kPixelXbgr32: visit(Xbgr32Traits{}); return true;
    case kPixelRgb565A4: visit(Rgb565A4Traits{}); return true;
    case kPixelRgb555A4: visit(Rgb555A4Traits{}); return true;
    case kPixelArgb32: visit(Argb32Traits{}); return true;
    case kPixelAbgr32: visit(Abgr32Traits{}); return true;
    default: return false;
    }
}

// Bytes of one pixel; 0 for the codes without pixels.
int BytesPerPixel(PixelFormat format);
// The memory format with alpha that a display format is created as; kPixelNone for others.
PixelFormat AlphaPartner(PixelFormat format);
// A colour as a pixel value of a format; kNoColor for kNoColor and for formats without one.
uint32_t ColorToFormat(PixelFormat format, ColorRef color);
// The colour of one pixel value, low bits zero; black for the palettised format.
ColorRef ColorFromPixel(PixelFormat format, uint32_t pixel);

// What a display surface reports of its pixels.
struct PixelFormatDesc {
    uint32_t bitCount = 0;
    uint32_t redMask = 0;
    uint32_t greenMask = 0;
    uint32_t blueMask = 0;
    uint32_t alphaMask = 0; // not examined
};

// The code of a display surface's format: -1 without a description, 1 when unrecognised.
PixelFormat ClassifyDisplayFormat(const PixelFormatDesc* desc);
