#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/display.h"

// Drawing of device-independent bitmaps into a drawing context, converting every pixel into
// the context's format: channels narrow by truncation, as the picture code's own packing does;
// channels of fewer than 8 bits in the bitmap widen by repeating their high bits.
namespace Platform {

struct PaletteColor {
    uint8_t red = 0, green = 0, blue = 0;
};

// The fixed 256-entry system palette: the 20 static colours at 0 to 9 and 246 to 255, a
// 6x6x6 colour cube and a grey ramp between them.
const PaletteColor* SystemPalette();

// Bitmap compressions.
enum : uint32_t { kBitmapRgb = 0, kBitmapRle8 = 1, kBitmapRle4 = 2, kBitmapBitfields = 3 };

// Draws a bitmap, described by its info block (the 40-byte or longer header, then the
// colour masks or the colour table) over `info`, with its pixel rows over `bits`, at (0, 0)
// of the context. Depths 1, 4, 8, 16, 24 and 32; bottom-up or top-down rows; RGB, bit
// fields, RLE8 and RLE4. RLE runs and skips are cut at the picture's edges. Returns the
// number of lines drawn: 0 when the header, the table or the rows do not fit the bytes
// given, or when RLE data draw no pixel.
int32_t DrawBitmap(const DrawContext& dc, const uint8_t* info, size_t infoLen, const uint8_t* bits, size_t bitsLen);

// Draws top-down 32-bit rows (bytes B, G, R, unused) at (x, y) of the context, clipped to it.
void DrawRows32(const DrawContext& dc, int32_t x, int32_t y, const uint32_t* pixels, int32_t width, int32_t height,
                int32_t stride);

// Row y of the context, where a decoder may write a row of `width` 32-bit pixels drawn at
// (0, y) itself, sparing a copy: null unless the context's pixels are Xrgb, the row lies
// inside it and is aligned for 32-bit pixels. What the decoder leaves in the fourth byte is
// cleared with ClearUnusedBytes, as DrawRows32 would have stored it.
uint32_t* DirectRow32(const DrawContext& dc, int32_t y, int32_t width);
void ClearUnusedBytes(uint32_t* pixels, int32_t count);

} // namespace Platform
