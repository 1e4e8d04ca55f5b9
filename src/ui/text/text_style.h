#pragma once
#include <cstdarg>
#include <cstdint>

#include "app/language.h"
#include "fs/path.h"
#include "gfx/image32.h"
#include "gfx/pixel_format.h"
#include "gfx/surface.h"
#include "platform/text.h"

// A text with its font, colours, shadow and background, drawn and measured line by line.
class CTextStyle {
public:
    // Lines hold at most this many bytes, and become at most kMaxLineChars UTF-16 characters.
    static constexpr int kMaxLineBytes = 255;
    static constexpr int kMaxLineChars = 256;
    // Format's buffer, terminating zero included.
    static constexpr int kFormatBuffer = 512;

    CTextStyle() = default;
    virtual ~CTextStyle() = default;
    CTextStyle(const CTextStyle&) = default;
    CTextStyle& operator=(const CTextStyle&) = default;

    void SetText(const String& text) { text_ = text; }
    // Prints with the formatter's subset of conversions (%d %i %u %x %X %c %s %%, flags '-'
    // and '0', a width, 'l' and 'h' ignored) into 511 characters at most, cutting the rest.
    void Format(const char* format, ...);
    void FormatV(const char* format, va_list args);
    void SetSize(int32_t n)
    {
        height_ = n;
        lineHeight_ = n;
    }
    void SetLineHeight(int32_t n) { lineHeight_ = n; }
    void SetColour(ColorRef c) { colour_ = c; }
    void SetShadowColour(ColorRef c) { shadowColour_ = c; }
    void SetBackColour(ColorRef c) { backColour_ = c; }
    void SetWeight(int32_t w) { weight_ = w; }
    void SetItalic(uint8_t on) { italic_ = on; }
    void SetUnderline(uint8_t on) { underline_ = on; }
    void SetStrikeOut(uint8_t on) { strikeOut_ = on; }
    void SetShadowOffset(int32_t dx, int32_t dy)
    {
        shadowDx_ = dx;
        shadowDy_ = dy;
    }
    // Codes 0..4 (default, draft, proof, antialiased, non-antialiased); others change nothing.
    void SetQuality(int32_t code);
    // The code of text in whole pixels, for pictures drawn with a colour-keyed copy.
    static constexpr int32_t kQualityCodeNonAntialiased = 4;
    // Faces 0..5 by the table; any other index the default face (an empty name).
    void SetFace(int32_t index);
    void SetFaceName(const String& name);

    // 0 without drawing for an empty text or when the font cannot be made, else 1.
    int Draw(Platform::CTextContext& dc, int32_t x, int32_t y);
    // 0 and the size the text takes; 1 and 0 x 0 for an empty text or no font.
    int Measure(int32_t& width, int32_t& height);
    // The given text line by line in the context's font and colours, one line height apart;
    // nothing when the style's own text is empty.
    int DrawLines(Platform::CTextContext& dc, int32_t x, int32_t y, const String& text);

    const String& Text() const { return text_; }
    int32_t Quality() const { return quality_; }
    ColorRef Colour() const { return colour_; }
    ColorRef ShadowColour() const { return shadowColour_; }
    ColorRef BackColour() const { return backColour_; }
    int32_t Height() const { return height_; }
    const String& Face() const { return face_; }
    int32_t LineHeight() const { return lineHeight_; }
    int32_t Weight() const { return weight_; }
    uint8_t Italic() const { return italic_; }
    uint8_t Underline() const { return underline_; }
    uint8_t StrikeOut() const { return strikeOut_; }
    int32_t ShadowDx() const { return shadowDx_; }
    int32_t ShadowDy() const { return shadowDy_; }

private:
    Platform::FontRef MakeFont() const;

    String text_;
    int32_t quality_ = Platform::kQualityProof;
    ColorRef colour_ = 0xFFFFFF;
    ColorRef shadowColour_ = 0x808080;
    ColorRef backColour_ = kNoColor;
    int32_t height_ = 16;
    String face_ = "Courier New";
    int32_t lineHeight_ = 20;
    int32_t weight_ = 300;
    uint8_t italic_ = 0;
    uint8_t underline_ = 0;
    uint8_t strikeOut_ = 0;
    int32_t shadowDx_ = 2;
    int32_t shadowDy_ = 2;
};

// A display surface that holds a style and renders it into itself; rendered again when the
// display is rebuilt.
class CTextSurface : public CSurface {
public:
    CTextSurface() = default;
    ~CTextSurface() override = default;

    // 0 when rendered, 1 when the surface (or the picture drawn into it) cannot be made.
    int Render();
    int OnRestored() override;
    CTextStyle& Style() { return style_; }
    void SetOffset(int32_t x, int32_t y)
    {
        xOffset_ = x;
        yOffset_ = y;
    }
    void SetVertical(bool on) { vertical_ = on ? 1 : 0; }
    bool IsRendered() const { return rendered_ != 0; }

private:
    CTextStyle style_;
    int32_t xOffset_ = 0;
    int32_t yOffset_ = 0;
    uint8_t vertical_ = 0;
    int32_t rendered_ = 0;
};

// A 32-bit image, its pixels in a device-independent picture, that renders a style
// horizontally or as vertical text.
class CTextImage : public CImage32 {
public:
    CTextImage();
    ~CTextImage() override = default;

    // 0 when rendered, 1 when the image cannot be made, 2 when the turned picture of a
    // vertical render cannot be.
    int Render();
    CTextStyle& Style() { return style_; }
    void SetOffset(int32_t x, int32_t y)
    {
        xOffset_ = x;
        yOffset_ = y;
    }
    void SetVertical(bool on) { vertical_ = on ? 1 : 0; }
    // Draw over the pixels the image holds, at its size, as over a picture loaded from a file.
    void SetKeepPicture(bool on) { keepPicture_ = on; }

private:
    bool HoldsPicture();
    int RenderHorizontal();
    int RenderVertical();

    CTextStyle style_;
    int32_t xOffset_ = 0;
    int32_t yOffset_ = 0;
    uint8_t vertical_ = 0;
    bool keepPicture_ = false;
};
