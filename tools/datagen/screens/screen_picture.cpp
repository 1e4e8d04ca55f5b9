#include "screens/screen_picture.h"

#include <algorithm>

#include "writers/picture_writers.h"

namespace ScreenData {

namespace {

// 5 x 7 glyphs, one row per 5 bits (bit 4 the left column).
struct Glyph {
    char c;
    uint8_t rows[7];
};
constexpr Glyph kFont[] = {
    {'A', {14, 17, 17, 31, 17, 17, 17}}, {'B', {30, 17, 17, 30, 17, 17, 30}}, {'C', {14, 17, 16, 16, 16, 17, 14}},
    {'D', {30, 17, 17, 17, 17, 17, 30}}, {'E', {31, 16, 16, 30, 16, 16, 31}}, {'F', {31, 16, 16, 30, 16, 16, 16}},
    {'G', {14, 17, 16, 23, 17, 17, 15}}, {'H', {17, 17, 17, 31, 17, 17, 17}}, {'I', {14, 4, 4, 4, 4, 4, 14}},
    {'J', {7, 2, 2, 2, 2, 18, 12}},      {'K', {17, 18, 20, 24, 20, 18, 17}}, {'L', {16, 16, 16, 16, 16, 16, 31}},
    {'M', {17, 27, 21, 21, 17, 17, 17}}, {'N', {17, 17, 25, 21, 19, 17, 17}}, {'O', {14, 17, 17, 17, 17, 17, 14}},
    {'P', {30, 17, 17, 30, 16, 16, 16}}, {'Q', {14, 17, 17, 17, 21, 18, 13}}, {'R', {30, 17, 17, 30, 20, 18, 17}},
    {'S', {15, 16, 16, 14, 1, 1, 30}},   {'T', {31, 4, 4, 4, 4, 4, 4}},       {'U', {17, 17, 17, 17, 17, 17, 14}},
    {'V', {17, 17, 17, 17, 17, 10, 4}},  {'W', {17, 17, 17, 21, 21, 21, 10}}, {'X', {17, 17, 10, 4, 10, 17, 17}},
    {'Y', {17, 17, 10, 4, 4, 4, 4}},     {'Z', {31, 1, 2, 4, 8, 16, 31}},     {'0', {14, 17, 19, 21, 25, 17, 14}},
    {'1', {4, 12, 4, 4, 4, 4, 14}},      {'2', {14, 17, 1, 2, 4, 8, 31}},     {'3', {31, 2, 4, 2, 1, 17, 14}},
    {'4', {2, 6, 10, 18, 31, 2, 2}},     {'5', {31, 16, 30, 1, 1, 17, 14}},   {'6', {6, 8, 16, 30, 17, 17, 14}},
    {'7', {31, 1, 2, 4, 8, 8, 8}},       {'8', {14, 17, 17, 14, 17, 17, 14}}, {'9', {14, 17, 17, 15, 1, 2, 12}},
    {'/', {1, 1, 2, 4, 8, 16, 16}},      {'-', {0, 0, 0, 31, 0, 0, 0}},       {'+', {0, 4, 4, 31, 4, 4, 0}},
    {'.', {0, 0, 0, 0, 0, 12, 12}},      {':', {0, 12, 12, 0, 12, 12, 0}},    {'?', {14, 17, 1, 2, 4, 0, 4}},
    {'%', {24, 25, 2, 4, 8, 19, 3}},     {'(', {2, 4, 8, 8, 8, 4, 2}},        {')', {8, 4, 2, 2, 2, 4, 8}},
    {'_', {0, 0, 0, 0, 0, 0, 31}},       {'#', {10, 10, 31, 10, 31, 10, 10}}, {'*', {0, 4, 21, 14, 21, 4, 0}},
    {'<', {2, 4, 8, 16, 8, 4, 2}},       {'>', {8, 4, 2, 1, 2, 4, 8}},        {'=', {0, 0, 31, 0, 31, 0, 0}},
    {'!', {4, 4, 4, 4, 4, 0, 4}},        {';', {0, 12, 12, 0, 12, 4, 8}},     {',', {0, 0, 0, 0, 12, 4, 8}},
    {'\'', {4, 4, 8, 0, 0, 0, 0}},
};

// The letter a code page 1252 letter with an accent is written with: its capital without the
// accent ('\xe9' is 'E'); any other character is itself.
char BaseLetter(char c)
{
    // 0xC0-0xFF; a blank where the character has no base letter (the signs, thorn, sharp s).
    static constexpr char kBase[65] = "AAAAAAACEEEEIIIIDNOOOOO OUUUUY  "
                                      "AAAAAAACEEEEIIIIDNOOOOO OUUUUY Y";
    const auto code = static_cast<unsigned char>(c);
    if (code < 0xC0 || kBase[code - 0xC0] == ' ')
        return c;
    return kBase[code - 0xC0];
}

const Glyph* FindGlyph(char c)
{
    c = BaseLetter(c);
    if (c >= 'a' && c <= 'z')
        c = static_cast<char>(c - 'a' + 'A');
    for (const Glyph& g : kFont)
        if (g.c == c)
            return &g;
    return nullptr;
}

// The pixels as the vlm writer takes them: 0xAARRGGBB, the key transparent.
std::vector<uint32_t> WithAlpha(const std::vector<uint32_t>& pixels)
{
    std::vector<uint32_t> argb(pixels.size());
    std::transform(pixels.begin(), pixels.end(), argb.begin(),
                   [](uint32_t p) { return p == kKey ? (kKey & 0xffffffu) : (p | 0xff000000u); });
    return argb;
}

// The pixels as the bitmap and PNG writers take them. Without an alpha channel the game keys
// those pictures by their top-left pixel, so that pixel is the key even in an opaque picture
// (its own colour there would key every pixel that shares it, and the last screen would show
// through); the key colour becomes black.
std::vector<uint32_t> KeyedAtCorner(const std::vector<uint32_t>& pixels)
{
    std::vector<uint32_t> rgb(pixels);
    rgb[0] = kKey;
    std::replace(rgb.begin(), rgb.end(), kKey, 0u);
    return rgb;
}

} // namespace

ScreenPicture::ScreenPicture(int32_t width, int32_t height, uint32_t rgb)
    : width_(std::max(width, 1)), height_(std::max(height, 1)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), rgb)
{
    pixels_[0] = kKey;
}

uint32_t ScreenPicture::At(int32_t x, int32_t y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return kKey;
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

ScreenPicture& ScreenPicture::Fill(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t rgb)
{
    for (int32_t j = std::max(y, 0); j < std::min(y + h, height_); ++j)
        for (int32_t i = std::max(x, 0); i < std::min(x + w, width_); ++i)
            pixels_[static_cast<std::size_t>(j) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(i)] = rgb;
    // The key pixel stays the key whatever was drawn over it.
    if (keyed_)
        pixels_[0] = kKey;
    return *this;
}

ScreenPicture& ScreenPicture::Opaque()
{
    keyed_ = false;
    pixels_[0] = width_ > 1 ? pixels_[1] : pixels_[0];
    return *this;
}

ScreenPicture& ScreenPicture::Frame(int32_t x, int32_t y, int32_t w, int32_t h, int32_t t, uint32_t rgb)
{
    Fill(x, y, w, t, rgb);
    Fill(x, y + h - t, w, t, rgb);
    Fill(x, y, t, h, rgb);
    return Fill(x + w - t, y, t, h, rgb);
}

ScreenPicture& ScreenPicture::Disc(int32_t cx, int32_t cy, int32_t r, uint32_t rgb)
{
    for (int32_t j = -r; j <= r; ++j) {
        int32_t half = 0;
        while ((half + 1) * (half + 1) + j * j <= r * r)
            ++half;
        Fill(cx - half, cy + j, 2 * half + 1, 1, rgb);
    }
    return *this;
}

ScreenPicture& ScreenPicture::Paste(const ScreenPicture& other, int32_t x, int32_t y)
{
    for (int32_t j = 0; j < other.height_; ++j)
        for (int32_t i = 0; i < other.width_; ++i)
            if (const uint32_t p = other.At(i, j); p != kKey)
                Fill(x + i, y + j, 1, 1, p);
    return *this;
}

int32_t ScreenPicture::TextWidth(const std::string& text, int32_t scale)
{
    return text.empty() ? 0 : static_cast<int32_t>(text.size()) * 6 * scale - scale;
}

ScreenPicture& ScreenPicture::Text(const std::string& text, int32_t x, int32_t y, int32_t scale, uint32_t rgb)
{
    for (char c : text) {
        if (const Glyph* g = FindGlyph(c))
            for (int32_t row = 0; row < kGlyphHeight; ++row)
                for (int32_t col = 0; col < 5; ++col)
                    if (g->rows[row] >> (4 - col) & 1)
                        Fill(x + col * scale, y + row * scale, scale, scale, rgb);
        x += 6 * scale;
    }
    return *this;
}

ScreenPicture& ScreenPicture::CentredText(const std::string& text, int32_t cx, int32_t cy, int32_t scale,
                                          int32_t maxWidth, uint32_t rgb)
{
    while (scale > 1 && TextWidth(text, scale) > maxWidth)
        --scale;
    return Text(text, cx - TextWidth(text, scale) / 2, cy - kGlyphHeight * scale / 2, scale, rgb);
}

std::string ScreenPicture::Encode(PictureFormat format) const
{
    switch (format) {
    case PictureFormat::kVlm: return Writers::VlmFile(width_, height_, WithAlpha(pixels_), false);
    case PictureFormat::kVlmLzss: return Writers::VlmFile(width_, height_, WithAlpha(pixels_), true);
    case PictureFormat::kPng: return Writers::PngFile(width_, height_, KeyedAtCorner(pixels_));
    case PictureFormat::kBitmap: break;
    }
    Writers::BitmapPicture bitmap;
    bitmap.width = width_;
    bitmap.height = height_;
    bitmap.bitCount = 24;
    bitmap.pixels = KeyedAtCorner(pixels_);
    return Writers::BitmapFile(bitmap);
}

uint32_t Tone(uint32_t seed, int32_t n)
{
    // Hues spread by the golden ratio, each channel between 0x28 and 0x88.
    const uint32_t h = (seed + static_cast<uint32_t>(n)) * 2654435761u;
    const uint32_t r = 0x28 + (h >> 24) % 0x60, g = 0x28 + (h >> 16 & 0xff) % 0x60, b = 0x28 + (h >> 8 & 0xff) % 0x60;
    return r << 16 | g << 8 | b;
}

uint32_t Lighter(uint32_t rgb)
{
    const auto up = [](uint32_t c) { return std::min<uint32_t>(0xff, c + (0xff - c) / 2); };
    return up(rgb >> 16 & 0xff) << 16 | up(rgb >> 8 & 0xff) << 8 | up(rgb & 0xff);
}

} // namespace ScreenData
