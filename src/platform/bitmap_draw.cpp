#include "platform/bitmap_draw.h"
#include "core/byte_order.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <vector>

namespace Platform {

namespace {

PaletteColor StaticColor(int i)
{
    // The twenty colours every palette keeps, the first ten then the last ten.
    static const PaletteColor kLow[10] = {{0, 0, 0},       {128, 0, 0},    {0, 128, 0},   {128, 128, 0},
                                          {0, 0, 128},     {128, 0, 128},  {0, 128, 128}, {192, 192, 192},
                                          {192, 220, 192}, {166, 202, 240}};
    static const PaletteColor kHigh[10] = {{255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},
                                           {0, 255, 0},     {255, 255, 0},   {0, 0, 255},     {255, 0, 255},
                                           {0, 255, 255},   {255, 255, 255}};
    return i < 10 ? kLow[i] : kHigh[i - 246];
}

struct SystemPaletteTable {
    PaletteColor entries[256];
    SystemPaletteTable()
    {
        for (int i = 0; i < 256; ++i) {
            if (i < 10 || i >= 246) {
                entries[i] = StaticColor(i);
            } else if (i < 10 + 216) {
                const int c = i - 10;
                entries[i] = {uint8_t(c / 36 * 51), uint8_t(c / 6 % 6 * 51), uint8_t(c % 6 * 51)};
            } else {
                const int g = (i - 226) * 255 / 19;
                entries[i] = {uint8_t(g), uint8_t(g), uint8_t(g)};
            }
        }
    }
};

// One channel of a mask: where it starts and how many bits it has (at most 8 are used).
struct MaskChannel {
    int shift = 0;
    int bits = 0;
    explicit MaskChannel(uint32_t mask = 0)
    {
        if (!mask)
            return;
        shift = std::countr_zero(mask);
        bits = std::popcount(mask >> shift);
    }
    // Narrowing by truncation; widening repeats the high bits in the low ones, as the system
    // drawing reads files (a channel's largest value reads 0xFF). Nothing stored depends on
    // zero low bits here: colour keys of loaded pictures come from their own pixels.
    uint32_t Extract(uint32_t p) const
    {
        if (!bits)
            return 0;
        const uint32_t v = (p >> shift) & (bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1);
        if (bits >= 8)
            return (v >> (bits - 8)) & 0xFF;
        uint32_t wide = v;
        int filled = bits;
        for (; filled < 8; filled += bits)
            wide = wide << bits | v;
        return wide >> (filled - 8);
    }
    uint32_t Pack(uint32_t c8) const
    {
        if (!bits)
            return 0;
        return bits >= 8 ? c8 << (shift + bits - 8) : (c8 >> (8 - bits)) << shift;
    }
};

uint8_t NearestPaletteIndex(uint32_t xrgb)
{
    const PaletteColor* pal = SystemPalette();
    const int r = (xrgb >> 16) & 0xFF, g = (xrgb >> 8) & 0xFF, b = xrgb & 0xFF;
    int best = 0, bestDistance = 1 << 30;
    for (int i = 0; i < 256; ++i) {
        const int dr = pal[i].red - r, dg = pal[i].green - g, db = pal[i].blue - b;
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance)
            bestDistance = d, best = i;
    }
    return uint8_t(best);
}

// Converts Xrgb pixels into a context's format. The masks are read once per picture, not per
// pixel: deriving them is most of the cost of a pixel.
class PixelPacker {
public:
    explicit PixelPacker(const SurfaceFormat& format)
        : r_(format.redMask), g_(format.greenMask), b_(format.blueMask), bytes_(format.bitCount / 8),
          plainXrgb_(bytes_ == 4 && format.redMask == 0xFF0000 && format.greenMask == 0x00FF00 &&
                     format.blueMask == 0x0000FF)
    {
    }

    void Row(uint8_t* out, const uint32_t* in, int32_t count) const
    {
        if (plainXrgb_) {
            // The unused byte is written as zero, as packing channel by channel leaves it.
            for (int32_t i = 0; i < count; ++i) {
                const uint32_t p = in[i] & 0x00FFFFFF;
                std::memcpy(out + size_t(i) * 4, &p, 4);
            }
            return;
        }
        if (bytes_ == 1) {
            for (int32_t i = 0; i < count; ++i)
                out[i] = NearestPaletteIndex(in[i]);
            return;
        }
        for (int32_t i = 0; i < count; ++i) {
            const uint32_t p = Pack(in[i]);
            std::memcpy(out + size_t(i) * bytes_, &p, bytes_);
        }
    }

private:
    uint32_t Pack(uint32_t xrgb) const
    {
        return r_.Pack((xrgb >> 16) & 0xFF) | g_.Pack((xrgb >> 8) & 0xFF) | b_.Pack(xrgb & 0xFF);
    }

    MaskChannel r_, g_, b_;
    uint32_t bytes_;
    bool plainXrgb_;
};

// DrawRows32 with the context's packer already made: a caller drawing row by row makes it once.
void PackRows(const DrawContext& dc, const PixelPacker& packer, int32_t x, int32_t y, const uint32_t* pixels,
              int32_t width, int32_t height, int32_t stride)
{
    const uint32_t bytes = dc.format.bitCount / 8;
    if (!dc.bits || bytes == 0 || bytes > 4)
        return;
    // The columns that land inside the context, found once for every row.
    const int32_t first = std::max(0, -x), last = std::min(width, dc.width - x);
    if (first >= last)
        return;
    for (int32_t row = 0; row < height; ++row) {
        const int32_t ty = y + row;
        if (ty < 0 || ty >= dc.height)
            continue;
        uint8_t* line = dc.bits + intptr_t(ty) * dc.pitch + intptr_t(x + first) * bytes;
        packer.Row(line, pixels + intptr_t(row) * stride + first, last - first);
    }
}

struct BitmapHeader {
    uint32_t size = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint16_t bitCount = 0;
    uint32_t compression = 0;
    uint32_t colorsUsed = 0;
};

// The decoded picture, clipped to the context: top-down Xrgb rows.
struct Decoded {
    int32_t width = 0, height = 0;
    bool topDown = false;
    std::vector<uint32_t> pixels;
    uint32_t palette[256] = {};
    MaskChannel r, g, b;
    bool plainXrgb = false; // the masks of 8-bit channels at their Xrgb places

    // y counted from the top of the picture.
    void Set(int32_t x, int32_t y, uint32_t xrgb)
    {
        if (x < width && y < height)
            pixels[size_t(y) * size_t(width) + size_t(x)] = xrgb;
    }
};

bool ReadHeader(const uint8_t* info, size_t infoLen, BitmapHeader& h)
{
    if (infoLen < 40)
        return false;
    h.size = ByteOrder::LoadLe32(info);
    h.width = int32_t(ByteOrder::LoadLe32(info + 4));
    h.height = int32_t(ByteOrder::LoadLe32(info + 8));
    h.bitCount = ByteOrder::LoadLe16(info + 14);
    h.compression = ByteOrder::LoadLe32(info + 16);
    h.colorsUsed = ByteOrder::LoadLe32(info + 32);
    if (h.size < 40 || h.size > infoLen)
        return false;
    if (h.width <= 0 || h.height == 0 || h.height == INT32_MIN)
        return false;
    switch (h.bitCount) {
    case 1:
    case 4:
    case 8:
        return h.compression == kBitmapRgb || (h.compression == kBitmapRle8 && h.bitCount == 8 && h.height > 0) ||
               (h.compression == kBitmapRle4 && h.bitCount == 4 && h.height > 0);
    case 16:
    case 32: return h.compression == kBitmapRgb || h.compression == kBitmapBitfields;
    case 24: return h.compression == kBitmapRgb;
    default: return false;
    }
}

// The colour table or the masks that follow the header; false when they lie outside `info`.
bool ReadColors(const uint8_t* info, size_t infoLen, const BitmapHeader& h, Decoded& d)
{
    if (h.bitCount <= 8) {
        const uint32_t full = 1u << h.bitCount;
        if (h.colorsUsed > full)
            return false;
        const uint32_t count = h.colorsUsed ? h.colorsUsed : full;
        if (infoLen - h.size < size_t(count) * 4)
            return false;
        for (uint32_t i = 0; i < count; ++i)
            d.palette[i] = ByteOrder::LoadLe32(info + h.size + i * 4) & 0xFFFFFF;
        return true;
    }
    uint32_t masks[3];
    if (h.compression == kBitmapBitfields) {
        // Longer headers hold the masks themselves; the 40-byte one is followed by them.
        const size_t at = h.size >= 52 ? 40 : h.size;
        if (infoLen < at + 12)
            return false;
        for (int i = 0; i < 3; ++i)
            masks[i] = ByteOrder::LoadLe32(info + at + i * 4);
    } else if (h.bitCount == 16) {
        masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
    } else {
        masks[0] = 0xFF0000, masks[1] = 0x00FF00, masks[2] = 0x0000FF;
    }
    if (h.bitCount == 16 && ((masks[0] | masks[1] | masks[2]) >> 16))
        return false;
    d.r = MaskChannel(masks[0]), d.g = MaskChannel(masks[1]), d.b = MaskChannel(masks[2]);
    d.plainXrgb = masks[0] == 0xFF0000 && masks[1] == 0x00FF00 && masks[2] == 0x0000FF;
    return true;
}

uint32_t UnpackDirect(const Decoded& d, uint32_t p)
{
    return d.r.Extract(p) << 16 | d.g.Extract(p) << 8 | d.b.Extract(p);
}

// One stored row into Xrgb pixels, the depth chosen once for the row.
void DecodeRow(uint16_t bitCount, const Decoded& d, const uint8_t* src, uint32_t* out)
{
    const int32_t n = d.width;
    switch (bitCount) {
    case 1:
        for (int32_t x = 0; x < n; ++x)
            out[x] = d.palette[(src[x >> 3] >> (7 - (x & 7))) & 1];
        break;
    case 4:
        for (int32_t x = 0; x < n; ++x)
            out[x] = d.palette[(src[x >> 1] >> ((x & 1) ? 0 : 4)) & 15];
        break;
    case 8:
        for (int32_t x = 0; x < n; ++x)
            out[x] = d.palette[src[x]];
        break;
    case 16:
        for (int32_t x = 0; x < n; ++x)
            out[x] = UnpackDirect(d, ByteOrder::LoadLe16(src + x * 2));
        break;
    case 24:
        for (int32_t x = 0; x < n; ++x)
            out[x] = ByteOrder::LoadLe24(src + x * 3);
        break;
    default:
        if (d.plainXrgb) {
            for (int32_t x = 0; x < n; ++x)
                out[x] = ByteOrder::LoadLe32(src + x * 4) & 0xFFFFFF;
            break;
        }
        for (int32_t x = 0; x < n; ++x)
            out[x] = UnpackDirect(d, ByteOrder::LoadLe32(src + x * 4));
        break;
    }
}

// Uncompressed rows are converted one at a time straight into the context: every pixel of the
// clipped picture is stored, so no whole decoded picture is needed.
bool DrawStoredRows(const DrawContext& dc, const BitmapHeader& h, const uint8_t* bits, size_t bitsLen,
                    int32_t fullHeight, const Decoded& d)
{
    const uint64_t stride = (uint64_t(uint32_t(h.width)) * h.bitCount + 31) / 32 * 4;
    if (stride * uint64_t(fullHeight) > bitsLen)
        return false;
    std::vector<uint32_t> line(size_t(d.width));
    const PixelPacker packer(dc.format);
    // Only the stored rows that land inside the context are read, into the context itself
    // where it takes them.
    for (int32_t row = 0; row < fullHeight; ++row) {
        const int32_t y = d.topDown ? row : fullHeight - 1 - row;
        if (y >= d.height)
            continue;
        const uint8_t* src = bits + stride * uint64_t(row);
        if (uint32_t* direct = DirectRow32(dc, y, d.width)) {
            DecodeRow(h.bitCount, d, src, direct);
            continue;
        }
        DecodeRow(h.bitCount, d, src, line.data());
        PackRows(dc, packer, 0, y, line.data(), d.width, 1, d.width);
    }
    return true;
}

// RLE8 and RLE4: runs and literal groups, bottom-up. Widely used encoders store a row's
// padding as pixels, so a run or literal group is cut at its row's end (the stream goes on),
// a skip-ahead stops at the picture's edges, and data that end without the end mark keep
// what was drawn. Fails only when no pixel of the picture was drawn.
bool DecodeRle(const BitmapHeader& h, const uint8_t* bits, size_t bitsLen, int32_t fullHeight, Decoded& d)
{
    const bool four = h.compression == kBitmapRle4;
    const int32_t width = h.width;
    auto indexAt = [&](uint32_t value, uint32_t k) { return four ? ((k & 1) ? value & 15 : value >> 4) : value; };
    bool drawn = false;
    size_t at = 0;
    int32_t x = 0, row = 0; // x stays within 0..width; below the picture nothing more is drawn
    // The first of `count` pixels from x on, as many as fit before the row's end.
    auto place = [&](uint32_t count, auto&& indexOf) {
        const uint32_t fit = std::min(count, uint32_t(width - x));
        for (uint32_t k = 0; k < fit; ++k)
            d.Set(x + int32_t(k), fullHeight - 1 - row, d.palette[indexOf(k)]);
        drawn = drawn || fit > 0;
        x += int32_t(fit);
    };
    while (row < fullHeight && at + 2 <= bitsLen) {
        const uint32_t count = bits[at], value = bits[at + 1];
        at += 2;
        if (count) {
            place(count, [&](uint32_t k) { return indexAt(value, k); });
        } else if (value == 0) {
            x = 0, ++row;
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            if (at + 2 > bitsLen)
                break;
            x += std::min(int32_t(bits[at]), width - x);
            row += std::min(int32_t(bits[at + 1]), fullHeight - row);
            at += 2;
        } else {
            // Only the pixels whose bytes are in the data; the group keeps the data word-aligned.
            const size_t bytes = four ? (value + 1) / 2 : value, held = std::min(bytes, bitsLen - at);
            const uint32_t pixels = std::min(value, uint32_t(four ? held * 2 : held));
            const uint8_t* group = bits + at;
            place(pixels, [&](uint32_t k) { return four ? indexAt(group[k / 2], k) : group[k]; });
            at += std::min((bytes + 1) & ~size_t(1), bitsLen - at);
        }
    }
    return drawn;
}

} // namespace

const PaletteColor* SystemPalette()
{
    static const SystemPaletteTable table;
    return table.entries;
}

DrawContext ContextForDib(const DibTarget& dib)
{
    DrawContext dc{dib.bits, dib.width, dib.height, dib.pitch, {}};
    if (dib.bitsPerPixel == 32)
        dc.format = kModeXrgb32;
    if (dib.bitsPerPixel == 16)
        dc.format = kModeRgb555;
    if (dib.bitsPerPixel == 24)
        dc.format = kModeRgb24;
    return dc;
}

void DrawRows32(const DrawContext& dc, int32_t x, int32_t y, const uint32_t* pixels, int32_t width, int32_t height,
                int32_t stride)
{
    PackRows(dc, PixelPacker(dc.format), x, y, pixels, width, height, stride);
}

uint32_t* DirectRow32(const DrawContext& dc, int32_t y, int32_t width)
{
    if (!dc.bits || dc.format != kModeXrgb32 || y < 0 || y >= dc.height || width > dc.width)
        return nullptr;
    uint8_t* row = dc.bits + intptr_t(y) * dc.pitch;
    if (reinterpret_cast<uintptr_t>(row) % alignof(uint32_t) != 0)
        return nullptr;
    return reinterpret_cast<uint32_t*>(row);
}

void ClearUnusedBytes(uint32_t* pixels, int32_t count)
{
    // Eight at a time, which the compiler makes vector operations of: a decoder's every row
    // passes here, and one pixel at a time the pass cost a JPEG load a sixth of its time.
    int32_t i = 0;
    for (; i + 8 <= count; i += 8)
        for (int32_t k = 0; k < 8; ++k)
            pixels[i + k] &= 0x00FFFFFF;
    for (; i < count; ++i)
        pixels[i] &= 0x00FFFFFF;
}

int32_t DrawBitmap(const DrawContext& dc, const uint8_t* info, size_t infoLen, const uint8_t* bits, size_t bitsLen)
{
    BitmapHeader h;
    if (!info || !bits || !dc.bits || !ReadHeader(info, infoLen, h))
        return 0;
    Decoded d;
    d.topDown = h.height < 0;
    const int32_t fullHeight = d.topDown ? -h.height : h.height;
    d.width = h.width < dc.width ? h.width : dc.width;
    d.height = fullHeight < dc.height ? fullHeight : dc.height;
    if (d.width <= 0 || d.height <= 0)
        return 0;
    if (!ReadColors(info, infoLen, h, d))
        return 0;
    try {
        if (h.compression != kBitmapRle8 && h.compression != kBitmapRle4)
            return DrawStoredRows(dc, h, bits, bitsLen, fullHeight, d) ? d.height : 0;
        d.pixels.assign(size_t(d.width) * size_t(d.height), 0);
    } catch (const std::bad_alloc&) {
        return 0; // no memory to decode into: nothing drawn
    }
    if (!DecodeRle(h, bits, bitsLen, fullHeight, d))
        return 0;
    DrawRows32(dc, 0, 0, d.pixels.data(), d.width, d.height, d.width);
    return d.height;
}

} // namespace Platform
