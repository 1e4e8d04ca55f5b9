#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A picture the generator draws for a screen: top-down 0xRRGGBB pixels whose top-left pixel is
// the colour key, with the few drawing steps the screens' pictures need and a block font of
// capital letters, digits and signs so every picture can say what it is.
namespace ScreenData {

// The key of every keyed picture: a colour no drawing step uses for anything else.
inline constexpr uint32_t kKey = 0xff00ff;

enum class PictureFormat { kVlm, kVlmLzss, kBitmap, kPng };

class ScreenPicture {
public:
    // Filled with `rgb`, its top-left pixel the key: a picture that is opaque everywhere but
    // there. With rgb == kKey the picture starts wholly transparent.
    ScreenPicture(int32_t width, int32_t height, uint32_t rgb = kKey);

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    uint32_t At(int32_t x, int32_t y) const;

    // For a picture a screen copies as it is, keys and all (a panel under the rest): no key
    // pixel: the top-left takes its right neighbour's colour and keeps what is drawn over it.
    // A bitmap or PNG keeps its key pixel all the same (see Encode).
    ScreenPicture& Opaque();

    ScreenPicture& Fill(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t rgb);
    ScreenPicture& Frame(int32_t x, int32_t y, int32_t w, int32_t h, int32_t thickness, uint32_t rgb);
    ScreenPicture& Disc(int32_t cx, int32_t cy, int32_t r, uint32_t rgb);
    // Another picture's pixels at (x, y), its key pixels left out.
    ScreenPicture& Paste(const ScreenPicture& other, int32_t x, int32_t y);
    // Text in the block font, each font pixel `scale` pixels; lower case is drawn as capitals.
    ScreenPicture& Text(const std::string& text, int32_t x, int32_t y, int32_t scale, uint32_t rgb);
    // Text centred on (cx, cy), its scale shrunk until it fits `maxWidth`.
    ScreenPicture& CentredText(const std::string& text, int32_t cx, int32_t cy, int32_t scale, int32_t maxWidth,
                               uint32_t rgb);
    static int32_t TextWidth(const std::string& text, int32_t scale);
    static constexpr int32_t kGlyphHeight = 7;

    // The file's bytes in a format; in the vlm formats every key pixel is transparent (alpha 0)
    // and every other pixel opaque. A bitmap or PNG has no alpha: the game keys it by its
    // top-left pixel, which is written as the key (black) whatever the picture holds there.
    std::string Encode(PictureFormat format) const;

private:
    int32_t width_;
    int32_t height_;
    std::vector<uint32_t> pixels_;
    bool keyed_ = true;
};

// A flat tone for the n-th picture of a family: dark enough for white labels to read.
uint32_t Tone(uint32_t seed, int32_t n);
// A lighter version of a colour, for a lit or pressed state.
uint32_t Lighter(uint32_t rgb);

} // namespace ScreenData
