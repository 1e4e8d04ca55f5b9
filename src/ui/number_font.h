#pragma once
#include <cstdint>

class CSurface;
class CFolderPictureList;

// A reference to the process-wide number-font list ("duel/font/number.txt", always from the
// "data/J/" folder) together with the digit strip its holder draws from. The first reference
// makes and loads the list, the last one deletes it; main thread only, so the count is a plain
// integer.
class NumberFontRef {
public:
    explicit NumberFontRef(int32_t glyphCount = 10);
    ~NumberFontRef();
    NumberFontRef(const NumberFontRef&) = delete;
    NumberFontRef& operator=(const NumberFontRef&) = delete;

    // The shared list, null while no reference lives.
    static CFolderPictureList* SharedList();
    static int32_t ReferenceCount();

    // The strip is not owned: holders point it at a picture of a list before each drawing.
    void SetPicture(CSurface* picture) { picture_ = picture; }
    CSurface* Picture() const { return picture_; }
    void SetGlyphCount(int32_t count) { glyphCount_ = count; }
    int32_t GlyphCount() const { return glyphCount_; }

protected:
    CSurface* picture_ = nullptr;
    int32_t glyphCount_;
};

// Numbers drawn from a digit strip: one picture of equal-width glyphs side by side, 0-9 and,
// on strips of twelve or more, "+" (10) and "-" (11). Numbers are right-aligned: every draw
// ends at the x it is given, grows to the left and returns the x of the leftmost glyph it
// placed. An advance of 0 means the glyph width. A strip without a picture, with a glyph count
// of 0 or less, or narrower than its glyph count draws nothing.
class CNumberFont : public NumberFontRef {
public:
    static constexpr int32_t kPlusGlyph = 10;
    static constexpr int32_t kMinusGlyph = 11;
    // Opacities from here on draw as the plain operations.
    static constexpr int32_t kOpaque = 256;
    // Jump phases: from 1 the glyphs rise; above 255 they stand still.
    static constexpr int32_t kJumpSettled = 256;

    using NumberFontRef::NumberFontRef;

    int32_t GlyphWidth() const;
    int32_t GlyphHeight() const;
    // Digits of |value| (one for 0) times the advance, one advance more for the sign when the
    // strip has signs and the flag is set. The value's own sign is not counted.
    int32_t MeasureWidth(int32_t value, uint8_t signFlag, int32_t advance) const;

    int32_t DrawGlyph(CSurface* target, int32_t x, int32_t y, int32_t glyph, int32_t advance);
    // Dimmed by the opacity, the target not showing through.
    int32_t DrawGlyphAlpha(CSurface* target, int32_t x, int32_t y, int32_t glyph, int32_t opacity, int32_t advance);
    // A sign glyph only on strips that have one: "-" for negatives whatever the flag, "+" for
    // the others when the flag is set.
    int32_t DrawNumber(CSurface* target, int32_t x, int32_t y, int32_t value, uint8_t signFlag, int32_t advance);
    int32_t DrawNumberAlpha(CSurface* target, int32_t x, int32_t y, int32_t value, int32_t opacity, uint8_t signFlag,
                            int32_t advance);
    // Centred on (x, y).
    int32_t DrawNumberCentred(CSurface* target, int32_t x, int32_t y, int32_t value, uint8_t signFlag, int32_t advance);
    // The glyphs rise one glyph height and bounce once, the rightmost first, the leftmost 64
    // phase units behind it.
    int32_t DrawNumberJump(CSurface* target, int32_t x, int32_t y, int32_t value, int32_t phase, uint8_t signFlag,
                           int32_t advance);

private:
    bool IsUsable() const;
    int32_t Advance(int32_t advance) const;
    // The glyph to the left of x with the given opacity; x moves by the advance either way.
    int64_t PlaceGlyph(CSurface* target, int64_t x, int64_t y, int32_t glyph, int32_t opacity, int32_t advance);
    int32_t DrawNumberAt(CSurface* target, int32_t x, int32_t y, int32_t value, int32_t opacity, uint8_t signFlag,
                         int32_t advance);
};
