#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/dib.h"

// Fonts and text drawing into 32-bit device-independent pictures, measured the way the
// game's layouts expect: a font's height is its cell height (ascent + descent), a line's
// extent is the sum of its advances by the cell height, and text is drawn with the cell's
// top at the y given. Faces are found through fontconfig and drawn with FreeType. Fonts and
// faces are shared process-wide without a lock: main thread only.
namespace Platform {

// Output qualities of a font: 3 draws one-bit glyphs, every other value smooth ones.
enum : int32_t {
    kQualityDefault = 0,
    kQualityDraft = 1,
    kQualityProof = 2,
    kQualityNonAntialiased = 3,
    kQualityAntialiased = 4,
};

// How the box behind the text is drawn.
enum : int32_t { kBackTransparent = 1, kBackOpaque = 2 };

// The largest cell height a font is made with; a taller request is drawn at this size.
inline constexpr int32_t kMaxFontCell = 512;

struct FontSpec {
    int32_t height = 0; // above 0 the cell height, below 0 the character height, 0 a default
    int32_t weight = 400;
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strikeOut = 0;
    int32_t quality = kQualityDefault;
    // Bytes of the face name as the game's texts hold it (the Japanese names in code page
    // 932); a leading '@' asks for the vertical form. Empty: the system's default face.
    std::string face;
};

class CFont;
using FontRef = std::shared_ptr<CFont>;

// A font for spec, shared with every other request of the same spec; null only when no
// face at all can be found.
FontRef CreateFont(const FontSpec& spec);

// The family a face name is looked up under (the substitutions for the names the game uses).
std::string FontFamilyFor(const std::string& face);

// A drawing context on a 32-bit picture, or, without one, a context that only measures.
class CTextContext {
public:
    explicit CTextContext(DibHandle target = nullptr) : target_(target) {}

    // Returns the font selected before.
    FontRef SelectFont(FontRef font);
    void SetTextColor(uint32_t colorRef) { textColor_ = colorRef; }
    void SetBackMode(int32_t mode) { backMode_ = mode; }
    void SetBackColor(uint32_t colorRef) { backColor_ = colorRef; }

    // Draws count UTF-16 characters with the cell's top-left at (x, y), clipped to the
    // picture. False without a font or a 32-bit picture.
    bool TextOut(int32_t x, int32_t y, const char16_t* text, int32_t count);
    // The sum of the advances by the cell height. False without a font.
    bool GetTextExtent(const char16_t* text, int32_t count, int32_t& width, int32_t& height);

private:
    DibHandle target_;
    FontRef font_;
    uint32_t textColor_ = 0;
    uint32_t backColor_ = 0xFFFFFF;
    int32_t backMode_ = kBackOpaque;
};

} // namespace Platform
