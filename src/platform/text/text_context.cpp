#include <algorithm>

#include "platform/text.h"
#include "platform/text/font_internal.h"

namespace Platform {

namespace {

// A COLORREF (red in the low byte) as a 32-bit pixel (blue in the low byte); the top byte
// stays 0, as text drawing leaves it.
uint32_t PixelOf(uint32_t colorRef)
{
    return ((colorRef & 0xFF) << 16) | (colorRef & 0xFF00) | ((colorRef >> 16) & 0xFF);
}

uint32_t* RowOf(const DibTarget& t, int64_t y) { return reinterpret_cast<uint32_t*>(t.bits + y * t.pitch); }

void FillBox(const DibTarget& t, int64_t left, int64_t top, int64_t right, int64_t bottom, uint32_t pixel)
{
    left = std::max<int64_t>(left, 0);
    top = std::max<int64_t>(top, 0);
    right = std::min<int64_t>(right, t.width);
    bottom = std::min<int64_t>(bottom, t.height);
    for (int64_t y = top; y < bottom; ++y)
        std::fill(RowOf(t, y) + left, RowOf(t, y) + std::max(left, right), pixel);
}

uint32_t Blend(uint32_t dst, uint32_t src, uint32_t cov)
{
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int32_t d = static_cast<int32_t>((dst >> shift) & 0xFF);
        const int32_t s = static_cast<int32_t>((src >> shift) & 0xFF);
        out |= static_cast<uint32_t>(d + (s - d) * static_cast<int32_t>(cov) / 255) << shift;
    }
    return out;
}

void DrawGlyph(const DibTarget& t, const CFont::Glyph& g, int64_t x, int64_t y, uint32_t pixel, bool mono)
{
    for (int32_t r = 0; r < g.height; ++r) {
        const int64_t py = y + r;
        if (py < 0 || py >= t.height)
            continue;
        uint32_t* row = RowOf(t, py);
        const uint8_t* cov = g.coverage.data() + size_t(r) * size_t(g.width);
        for (int32_t i = 0; i < g.width; ++i) {
            const int64_t px = x + i;
            if (px < 0 || px >= t.width || cov[i] == 0)
                continue;
            if (mono || cov[i] == 255)
                row[px] = cov[i] >= 128 ? pixel : row[px];
            else
                row[px] = Blend(row[px], pixel, cov[i]);
        }
    }
}

} // namespace

FontRef CTextContext::SelectFont(FontRef font)
{
    FontRef previous = std::move(font_);
    font_ = std::move(font);
    return previous;
}

bool CTextContext::GetTextExtent(const char16_t* text, int32_t count, int32_t& width, int32_t& height)
{
    width = height = 0;
    if (!font_)
        return false;
    int64_t sum = 0;
    for (int32_t i = 0; i < count; ++i)
        sum += font_->GetGlyph(text[i], false).advance;
    width = static_cast<int32_t>(std::clamp<int64_t>(sum, 0, INT32_MAX));
    height = font_->Cell();
    return true;
}

bool CTextContext::TextOut(int32_t x, int32_t y, const char16_t* text, int32_t count)
{
    if (!font_ || !target_ || target_->bitsPerPixel != 32 || !target_->bits)
        return false;
    const DibTarget& t = *target_;
    int32_t width = 0, height = 0;
    GetTextExtent(text, count, width, height);
    if (backMode_ == kBackOpaque)
        FillBox(t, x, y, int64_t(x) + width, int64_t(y) + height, PixelOf(backColor_));
    const uint32_t pixel = PixelOf(textColor_);
    int64_t pen = x;
    for (int32_t i = 0; i < count && pen < t.width; ++i) {
        const CFont::Glyph& g = font_->GetGlyph(text[i], true);
        DrawGlyph(t, g, pen + g.left, int64_t(y) + g.top, pixel, font_->Mono());
        pen += g.advance;
    }
    if (font_->Underline())
        FillBox(t, x, int64_t(y) + font_->UnderlineTop(), int64_t(x) + width,
                int64_t(y) + font_->UnderlineTop() + font_->UnderlineThick(), pixel);
    if (font_->StrikeOut())
        FillBox(t, x, int64_t(y) + font_->StrikeTop(), int64_t(x) + width,
                int64_t(y) + font_->StrikeTop() + font_->StrikeThick(), pixel);
    return true;
}

} // namespace Platform
