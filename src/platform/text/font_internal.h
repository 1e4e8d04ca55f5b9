#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/text.h"

namespace Platform {

// One face at one size with its styles, and the glyphs drawn with it so far.
class CFont {
public:
    struct Glyph {
        bool loaded = false;
        bool rendered = false;
        int32_t advance = 0;
        // The coverage picture (0..255 per pixel), its left edge from the pen and its top
        // from the cell's top.
        int32_t left = 0;
        int32_t top = 0;
        int32_t width = 0;
        int32_t height = 0;
        std::vector<uint8_t> coverage;
    };

    CFont() = default;
    ~CFont();
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;

    // The glyph's advance, and with withBitmap its coverage too.
    const Glyph& GetGlyph(char16_t c, bool withBitmap);
    int32_t Cell() const { return cell_; }
    bool Mono() const { return mono_; }
    bool Underline() const { return underline_; }
    bool StrikeOut() const { return strikeOut_; }
    int32_t UnderlineTop() const { return underlineTop_; }
    int32_t UnderlineThick() const { return underlineThick_; }
    int32_t StrikeTop() const { return strikeTop_; }
    int32_t StrikeThick() const { return strikeThick_; }

private:
    friend FontRef CreateFont(const FontSpec& spec);
    // The font of another face for a character this face lacks: a Japanese face for the
    // full-width characters, the default face for the others; null when it is this face.
    FontRef Fallback(char16_t c);

    FontSpec spec_;
    // Held weakly: the font asked for may be this one, or one whose own fallback leads back
    // here, and the font cache keeps them alive anyway.
    std::weak_ptr<CFont> fallbackWide_;
    std::weak_ptr<CFont> fallbackOther_;

    FT_Face face_ = nullptr; // shared with other sizes, open for the process's life
    FT_Size size_ = nullptr;
    int32_t cell_ = 0;
    int32_t ascent_ = 0;
    bool mono_ = false;
    bool vertical_ = false;
    bool underline_ = false;
    bool strikeOut_ = false;
    bool oblique_ = false;
    FT_Pos embolden_ = 0; // 26.6 strength of a made-up bold
    int32_t boldAdvance_ = 0;
    int32_t underlineTop_ = 0, underlineThick_ = 1;
    int32_t strikeTop_ = 0, strikeThick_ = 1;
    std::unordered_map<char16_t, Glyph> glyphs_;
};

} // namespace Platform
