#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Picture files in the formats the game reads, written from pixels the tests choose.
// Pixels are top-down rows of 0x00RRGGBB (Xrgb) or 0xAARRGGBB (vlm) words.
namespace Writers {

// The own format: six 32-bit header fields, then the pixels raw or LZSS-compressed.
std::string VlmFile(int32_t width, int32_t height, const std::vector<uint32_t>& pixels, bool lzss);
// A header only, with any field values, for files that lie.
std::string VlmHeader(int32_t width, int32_t height, uint32_t compressed, uint32_t dataLength);

// A Windows bitmap. Depths 1, 4 and 8 take `indices` and `palette`; 16, 24 and 32 take
// `pixels`, stored by the default layout (RGB555 and B, G, R(, 0)) or by `masks` with bit
// fields. RLE8 and RLE4 encode runs and literal groups. topDown stores a negative height.
struct BitmapPicture {
    int32_t width = 0;
    int32_t height = 0;
    uint16_t bitCount = 24;
    uint32_t compression = 0; // 0 RGB, 1 RLE8, 2 RLE4, 3 bit fields
    std::vector<uint32_t> pixels;
    std::vector<uint8_t> indices;
    std::vector<uint32_t> palette;
    uint32_t masks[3] = {0, 0, 0}; // red, green, blue
    bool topDown = false;
};
std::string BitmapFile(const BitmapPicture& picture);
// Where a bitmap file keeps its fields, for tests that make one lie.
inline constexpr size_t kBitmapPixelOffsetField = 10;
inline constexpr size_t kBitmapHeaderSizeField = 14;
inline constexpr size_t kBitmapWidthField = 18;
inline constexpr size_t kBitmapHeightField = 22;
inline constexpr size_t kBitmapBitCountField = 28;
inline constexpr size_t kBitmapCompressionField = 30;
inline constexpr size_t kBitmapImageSizeField = 34;
inline constexpr size_t kBitmapColorsUsedField = 46;

// PNG (RGBA from the top byte as alpha when withAlpha), padded with a text chunk to at least
// `minBytes`; JPEG of the given quality; GIF with a palette of at most 256 colours built
// from the pixels.
std::string PngFile(int32_t width, int32_t height, const std::vector<uint32_t>& pixels, size_t minBytes = 0);
// 16-bit grey PNG of top-down samples, with a gAMA chunk only when `gamma` (100000 times the
// file gamma) is not 0, padded as PngFile.
std::string PngGray16File(int32_t width, int32_t height, const std::vector<uint16_t>& samples, uint32_t gamma = 0,
                          size_t minBytes = 0);
std::string JpegFile(int32_t width, int32_t height, const std::vector<uint32_t>& pixels, int quality = 95);
std::string GifFile(int32_t width, int32_t height, const std::vector<uint32_t>& pixels, bool interlaced = false);

} // namespace Writers
