#pragma once
// Pictures for the copy blitter tests, and a slow reference of the conversion rules written
// independently of the pixel traits the members use.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "gfx/blend_tables.h"
#include "gfx/pixel_format.h"
#include "gfx/pixel_view.h"

namespace BlitTest {

inline int Bpp(int format)
{
    switch (format) {
    case kPixelPal8: return 1;
    case kPixelRgb565:
    case kPixelRgb555: return 2;
    case kPixelRgb24:
    case kPixelBgr24: return 3;
    default: return 4; // 7, 8, 10 to 13, and the codes without pixels (any size will do)
    }
}

// A picture whose rows are padded with guard bytes; the buffer ends exactly at its last
// pixel, so a read or write past it is a sanitizer error.
struct Picture {
    int format = 0, width = 0, height = 0, pitch = 0;
    size_t size = 0;
    std::unique_ptr<uint8_t[]> bytes;

    Picture(int f, int w, int h, int pad) : format(f), width(w), height(h)
    {
        pitch = w * Bpp(f) + pad;
        size = h > 0 ? static_cast<size_t>(pitch) * (h - 1) + static_cast<size_t>(w) * Bpp(f) : 0;
        bytes.reset(new uint8_t[std::max<size_t>(size, 1)]());
    }
    Picture(const Picture& o) : Picture(o.format, o.width, o.height, o.pitch - o.width * Bpp(o.format))
    {
        std::memcpy(bytes.get(), o.bytes.get(), size);
    }
    PixelView View() const
    {
        PixelView v;
        v.valid = 1;
        v.bits = bytes.get();
        v.pitch = pitch;
        v.bounds = {0, 0, width, height};
        return v;
    }
    uint8_t* At(int x, int y) const { return bytes.get() + static_cast<size_t>(y) * pitch + x * Bpp(format); }
    uint32_t Get(int x, int y) const
    {
        uint32_t v = 0;
        std::memcpy(&v, At(x, y), Bpp(format));
        return v;
    }
    void Put(int x, int y, uint32_t v) { std::memcpy(At(x, y), &v, Bpp(format)); }
    bool SameBytes(const Picture& o) const
    {
        return size == o.size && std::memcmp(bytes.get(), o.bytes.get(), size) == 0;
    }
};

// Random bytes everywhere (guard bytes included), then pixels drawn from a few values so
// that key colours repeat; 4-byte pixels sometimes get a different byte 3 (key look-alikes).
inline Picture RandomPicture(int format, int w, int h, std::mt19937& rng)
{
    Picture p(format, w, h, static_cast<int>(rng() % 7));
    for (size_t i = 0; i < p.size; ++i)
        p.bytes[i] = static_cast<uint8_t>(rng());
    uint32_t values[5];
    for (uint32_t& v : values)
        v = static_cast<uint32_t>(rng());
    values[0] = Bpp(format) == 4 ? values[0] & 0xFFFFFF : values[0]; // a key-like word
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t v = values[rng() % 5];
            if (rng() % 4 == 0)
                v ^= (rng() & 0xFF) << 24;
            p.Put(x, y, v);
        }
    return p;
}

struct Color {
    uint32_t r, g, b;
    int alphaBits; // 0, 4 or 8
    uint32_t a;
};

// The colour of a pixel: 5- and 6-bit channels widen by shifting, with zero low bits.
inline Color Unpack(int f, uint32_t p)
{
    const uint32_t b0 = p & 0xFF, b1 = p >> 8 & 0xFF, b2 = p >> 16 & 0xFF, b3 = p >> 24;
    const auto from565 = [](uint32_t w) { return Color{(w >> 11 & 31) << 3, (w >> 5 & 63) << 2, (w & 31) << 3, 0, 0}; };
    const auto from555 = [](uint32_t w) { return Color{(w >> 10 & 31) << 3, (w >> 5 & 31) << 3, (w & 31) << 3, 0, 0}; };
    Color c{};
    switch (f) {
    case kPixelRgb565: c = from565(p); break;
    case kPixelRgb555: c = from555(p); break;
    case kPixelRgb565A4: c = from565(p), c.alphaBits = 4, c.a = b2 & 15; break;
    case kPixelRgb555A4: c = from555(p), c.alphaBits = 4, c.a = b2 & 15; break;
    case kPixelRgb24:
    case kPixelXrgb32: c = {b2, b1, b0, 0, 0}; break;
    case kPixelBgr24:
    case kPixelXbgr32: c = {b0, b1, b2, 0, 0}; break;
    case kPixelArgb32: c = {b2, b1, b0, 8, b3}; break;
    case kPixelAbgr32: c = {b0, b1, b2, 8, b3}; break;
    }
    return c;
}

inline uint32_t Alpha4(const Color& c) { return c.alphaBits == 0 ? 15 : c.alphaBits == 4 ? c.a : c.a >> 4; }
inline uint32_t Alpha8(const Color& c) { return c.alphaBits == 0 ? 255 : c.alphaBits == 4 ? (c.a << 4) & 0xFF : c.a; }

// The destination pixel after one source pixel is copied onto `old`: the word unchanged
// for the same-format moves and 16-bit into its alpha cell; otherwise narrowed by
// truncation, bit 15 of RGB555 and byte 3 of formats 7 and 8 cleared, byte 3 of a cell kept.
inline uint32_t Convert(int sf, uint32_t s, int df, uint32_t old)
{
    if (sf == df) {
        if (df == kPixelRgb565A4 || df == kPixelRgb555A4)
            return (old & 0xFF000000) | (s & 0xFFFFFF);
        return s;
    }
    if ((sf == kPixelRgb565 && df == kPixelRgb565A4) || (sf == kPixelRgb555 && df == kPixelRgb555A4))
        return (old & 0xFF000000) | 15u << 16 | (s & 0xFFFF);
    if (df == kPixelPal8)
        return BlendTables::PaletteIndexTable[s & 0x7FFF];
    const Color c = Unpack(sf, s);
    const uint32_t r5 = c.r >> 3, g6 = c.g >> 2, g5 = c.g >> 3, b5 = c.b >> 3;
    switch (df) {
    case kPixelRgb565: return r5 << 11 | g6 << 5 | b5;
    case kPixelRgb555: return r5 << 10 | g5 << 5 | b5;
    case kPixelRgb24:
    case kPixelXrgb32: return c.r << 16 | c.g << 8 | c.b;
    case kPixelBgr24:
    case kPixelXbgr32: return c.b << 16 | c.g << 8 | c.r;
    case kPixelRgb565A4: return (old & 0xFF000000) | Alpha4(c) << 16 | r5 << 11 | g6 << 5 | b5;
    case kPixelRgb555A4: return (old & 0xFF000000) | Alpha4(c) << 16 | r5 << 10 | g5 << 5 | b5;
    case kPixelArgb32: return Alpha8(c) << 24 | c.r << 16 | c.g << 8 | c.b;
    case kPixelAbgr32: return Alpha8(c) << 24 | c.b << 16 | c.g << 8 | c.r;
    }
    return old;
}

} // namespace BlitTest
