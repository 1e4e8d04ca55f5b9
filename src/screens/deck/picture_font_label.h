#pragma once
#include <cstdint>

#include "app/task.h"
#include "fs/path.h"
#include "gfx/surface.h"
#include "ui/widgets/widget_input.h"

class CFolderPictureList;

// A short number or one icon drawn from a strip of equal glyphs, the strips being the entries
// of one picture list that every label shares. Digit strips hold 0..9 and the blank as glyph
// 10. In button mode the label is drawn straight from the strip and reports clicks.
class CGlyphLabel : public CTask {
public:
    static constexpr TaskMask kTaskMask = 1;
    static constexpr int32_t kBlankGlyph = 10;
    static constexpr int32_t kStripGlyphs = 11;
    static constexpr int32_t kUnitScale = 0x10000;

    explicit CGlyphLabel(const WidgetInput& input = {});
    ~CGlyphLabel() override;

    // (Re)loads "data/J/" + file into the shared list and selects its entry 0.
    int LoadFont(const String& file);
    // Glyph height from the entry's picture; a width of 0 takes a eleventh of the picture.
    void SetFont(int32_t entry, int32_t width);
    // Renders the value through a printf format of one int ("%02d", "%2d", "%4d"); the same
    // value again renders nothing.
    void SetText(const char* format, int32_t value);
    // Renders one glyph, -1 the blank; in button mode the index is only kept.
    void SetGlyph(int32_t index);

    void Update() override;
    void Draw(CCanvas* canvas) override;

    // The list every label draws from, null while no label lives.
    static CFolderPictureList* SharedFont();
    static int32_t LabelCount();

    CSurface& Picture() { return picture_; }
    int32_t GlyphWidth() const { return glyphWidth_; }
    int32_t GlyphHeight() const { return glyphHeight_; }
    int32_t FontEntry() const { return fontEntry_; }
    int32_t Value() const { return value_; }
    // Renders so far, for checking that unchanged values cost nothing.
    uint32_t Renders() const { return renders_; }

    int32_t x = 0;
    int32_t y = 0;
    int32_t visible = 1;
    int32_t scaledWidth = kUnitScale;
    int32_t scaledHeight = kUnitScale;
    int32_t drawOffsetX = 0;
    int32_t drawOffsetY = 0;
    uint8_t buttonMode = 0;
    uint8_t pressed = 0;
    uint8_t released = 0;
    uint8_t clicked = 0;
    int32_t pressedStep = 0;
    uint8_t hovered = 0;
    uint8_t acceptLeft = 1;
    uint8_t acceptRight = 0;
    uint8_t scaledDraw = 0;
    uint8_t buttonEnabled = 1;
    uint8_t keyedDraw = 0;

private:
    CSurface* Strip() const;
    // Makes the own picture `glyphs` wide, keyed like the strip.
    bool ResizePicture(int32_t glyphs);
    // Copies glyph g of the strip into slot i of the own picture.
    void CopyGlyph(int32_t g, int32_t i);
    void UpdateButton();
    bool StripOpaqueAt(int32_t glyph, int32_t px, int32_t py) const;

    CSurface picture_;
    int32_t glyphWidth_ = 0;
    int32_t glyphHeight_ = 0;
    int32_t fontEntry_ = 0;
    int32_t renderedEntry_ = -1;
    int32_t value_ = -1;
    WidgetInput input_;
    uint32_t renders_ = 0;
};
