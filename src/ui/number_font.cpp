#include "ui/number_font.h"

#include <algorithm>
#include <memory>

#include "core/cos_table.h"
#include "gfx/surface.h"
#include "ui/picture_list.h"
#include "ui/saturate.h"

namespace {

constexpr char kNumberFontList[] = "duel/font/number.txt";

std::unique_ptr<CFolderPictureList> sharedList;
int32_t referenceCount = 0;

// |value| without overflow for the most negative value.
uint32_t Magnitude(int32_t value) { return value < 0 ? 0u - static_cast<uint32_t>(value) : uint32_t(value); }

int32_t DigitCount(int32_t value)
{
    int32_t n = 1;
    for (uint32_t m = Magnitude(value) / 10; m != 0; m /= 10)
        ++n;
    return n;
}

// The glyphs of a number, rightmost first: the digits, then the sign where the strip has one.
struct NumberGlyphs {
    int32_t glyph[11];
    int32_t count = 0;

    NumberGlyphs(int32_t value, uint8_t signFlag, bool stripHasSigns)
    {
        uint32_t m = Magnitude(value);
        do {
            glyph[count++] = static_cast<int32_t>(m % 10);
            m /= 10;
        } while (m != 0);
        if (!stripHasSigns)
            return;
        if (value < 0)
            glyph[count++] = CNumberFont::kMinusGlyph;
        else if (signFlag)
            glyph[count++] = CNumberFont::kPlusGlyph;
    }
};

} // namespace

NumberFontRef::NumberFontRef(int32_t glyphCount) : glyphCount_(glyphCount)
{
    if (referenceCount++ == 0) {
        sharedList = std::make_unique<CFolderPictureList>();
        CResourceList::LoadFromData(*sharedList, kNumberFontList);
    }
}

NumberFontRef::~NumberFontRef()
{
    if (--referenceCount == 0)
        sharedList.reset();
}

CFolderPictureList* NumberFontRef::SharedList() { return sharedList.get(); }

int32_t NumberFontRef::ReferenceCount() { return referenceCount; }

bool CNumberFont::IsUsable() const { return picture_ && glyphCount_ > 0 && GlyphWidth() > 0; }

int32_t CNumberFont::GlyphWidth() const
{
    if (!picture_ || glyphCount_ <= 0)
        return 0;
    int32_t width = 0, height = 0;
    picture_->GetSize(width, height);
    return width / glyphCount_;
}

int32_t CNumberFont::GlyphHeight() const
{
    if (!picture_)
        return 0;
    int32_t width = 0, height = 0;
    picture_->GetSize(width, height);
    return height;
}

int32_t CNumberFont::Advance(int32_t advance) const { return advance != 0 ? advance : GlyphWidth(); }

int32_t CNumberFont::MeasureWidth(int32_t value, uint8_t signFlag, int32_t advance) const
{
    const int64_t step = Advance(advance);
    int64_t glyphs = DigitCount(value);
    if (glyphCount_ > 11 && signFlag)
        ++glyphs;
    return SaturateToInt32(glyphs * step);
}

int64_t CNumberFont::PlaceGlyph(CSurface* target, int64_t x, int64_t y, int32_t glyph, int32_t opacity, int32_t advance)
{
    x -= Advance(advance);
    // Only glyphs inside the strip: the copies do not cut the source rectangle to the source.
    if (!target || !IsUsable() || glyph < 0 || glyph >= glyphCount_)
        return x;
    const int32_t w = GlyphWidth();
    const Rect source{glyph * w, 0, (glyph + 1) * w, GlyphHeight()};
    const int32_t left = SaturateToInt32(x), top = SaturateToInt32(y);
    if (opacity >= kOpaque)
        target->BltKeyed(picture_, left, top, &source, nullptr, nullptr);
    else
        target->MixKeyed(picture_, left, top, static_cast<uint32_t>(std::max(opacity, 0)), 0, &source, nullptr,
                         nullptr);
    return x;
}

int32_t CNumberFont::DrawGlyph(CSurface* target, int32_t x, int32_t y, int32_t glyph, int32_t advance)
{
    return SaturateToInt32(PlaceGlyph(target, x, y, glyph, kOpaque, advance));
}

int32_t CNumberFont::DrawGlyphAlpha(CSurface* target, int32_t x, int32_t y, int32_t glyph, int32_t opacity,
                                    int32_t advance)
{
    return SaturateToInt32(PlaceGlyph(target, x, y, glyph, opacity, advance));
}

int32_t CNumberFont::DrawNumberAt(CSurface* target, int32_t x, int32_t y, int32_t value, int32_t opacity,
                                  uint8_t signFlag, int32_t advance)
{
    const NumberGlyphs glyphs(value, signFlag, glyphCount_ > 11);
    int64_t at = x;
    for (int32_t i = 0; i < glyphs.count; ++i)
        at = PlaceGlyph(target, at, y, glyphs.glyph[i], opacity, advance);
    return SaturateToInt32(at);
}

int32_t CNumberFont::DrawNumber(CSurface* target, int32_t x, int32_t y, int32_t value, uint8_t signFlag,
                                int32_t advance)
{
    return DrawNumberAt(target, x, y, value, kOpaque, signFlag, advance);
}

int32_t CNumberFont::DrawNumberAlpha(CSurface* target, int32_t x, int32_t y, int32_t value, int32_t opacity,
                                     uint8_t signFlag, int32_t advance)
{
    return DrawNumberAt(target, x, y, value, std::min(opacity, kOpaque), signFlag, advance);
}

int32_t CNumberFont::DrawNumberCentred(CSurface* target, int32_t x, int32_t y, int32_t value, uint8_t signFlag,
                                       int32_t advance)
{
    const int64_t right = int64_t(x) + MeasureWidth(value, signFlag, advance) / 2;
    const int64_t top = int64_t(y) - GlyphHeight() / 2;
    return DrawNumber(target, SaturateToInt32(right), SaturateToInt32(top), value, signFlag, advance);
}

int32_t CNumberFont::DrawNumberJump(CSurface* target, int32_t x, int32_t y, int32_t value, int32_t phase,
                                    uint8_t signFlag, int32_t advance)
{
    if (phase <= 0)
        return x;
    if (phase >= kJumpSettled)
        return DrawNumber(target, x, y, value, signFlag, advance);
    const NumberGlyphs glyphs(value, signFlag, glyphCount_ > 11);
    const int64_t height = GlyphHeight();
    // The rightmost glyph leads; the others follow so that the leftmost lags 64 phase units.
    const int32_t lag = glyphs.count < 2 ? 0 : 64 / (glyphs.count - 1);
    int64_t at = x;
    for (int32_t i = 0; i < glyphs.count; ++i) {
        const int32_t own = phase - i * lag;
        if (own < 0) {
            at -= Advance(advance);
            continue;
        }
        int64_t rise = 0;
        if (own < 128) // the jump: one arch of the glyph height, highest at 64
            rise = (height * Cos512(2 * own - 128)) >> 16;
        else if (own < 192) // the bounce: a quarter of it, highest at 160
            rise = (int64_t(Cos512(4 * own - 128)) * (height / 4)) >> 16;
        at = PlaceGlyph(target, at, int64_t(y) - rise, glyphs.glyph[i], kOpaque, advance);
    }
    return SaturateToInt32(at);
}
