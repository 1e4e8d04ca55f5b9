#include "screens/deck/picture_font_label.h"

#include <cstdio>
#include <memory>

#include "app/game_mouse.h"
#include "ui/base/resource_list.h"
#include "ui/picture_list.h"

namespace {

constexpr char kFontList[] = "deck_c/font.txt";

// The strips every label draws from, made with the first label and gone with the last.
std::unique_ptr<CFolderPictureList> g_font;
int32_t g_labels = 0;

} // namespace

CGlyphLabel::CGlyphLabel(const WidgetInput& input) : CTask(kTaskMask), input_(input)
{
    if (g_labels++ == 0) {
        g_font = std::make_unique<CFolderPictureList>();
        CResourceList::LoadFromData(*g_font, kFontList);
    }
}

CGlyphLabel::~CGlyphLabel()
{
    if (--g_labels == 0)
        g_font.reset();
}

CFolderPictureList* CGlyphLabel::SharedFont() { return g_font.get(); }
int32_t CGlyphLabel::LabelCount() { return g_labels; }

int CGlyphLabel::LoadFont(const String& file)
{
    const int result = g_font ? CResourceList::LoadFromData(*g_font, file) : 1;
    SetFont(0, 0);
    return result;
}

CSurface* CGlyphLabel::Strip() const { return g_font ? g_font->GetPicture(fontEntry_) : nullptr; }

void CGlyphLabel::SetFont(int32_t entry, int32_t width)
{
    fontEntry_ = entry;
    int32_t w = 0, h = 0;
    if (CSurface* strip = Strip())
        strip->GetSize(w, h);
    glyphHeight_ = h;
    glyphWidth_ = width != 0 ? width : w / kStripGlyphs;
}

bool CGlyphLabel::ResizePicture(int32_t glyphs)
{
    CSurface* strip = Strip();
    if (!strip || glyphWidth_ <= 0 || glyphHeight_ <= 0 || glyphs <= 0)
        return false;
    int32_t w = 0, h = 0;
    picture_.GetSize(w, h);
    if ((w != glyphs * glyphWidth_ || h != glyphHeight_) &&
        picture_.Create(glyphs * glyphWidth_, glyphHeight_, false, false) != 0)
        return false;
    picture_.SetColorKey(ColorFromPixel(strip->Format(), strip->GetColorKey()));
    return true;
}

void CGlyphLabel::CopyGlyph(int32_t g, int32_t i)
{
    CSurface* strip = Strip();
    int32_t w = 0, h = 0;
    if (strip)
        strip->GetSize(w, h);
    if (!strip)
        return;
    if (g < 0 || (g + 1) * glyphWidth_ > w) {
        // A glyph the strip does not hold shows as blank, not as what the slot held before.
        const Rect slot{i * glyphWidth_, 0, (i + 1) * glyphWidth_, glyphHeight_};
        picture_.SetFillColor(ColorFromPixel(strip->Format(), strip->GetColorKey()));
        picture_.Fill(&slot);
        return;
    }
    const Rect source{g * glyphWidth_, 0, (g + 1) * glyphWidth_, glyphHeight_};
    picture_.Blt(strip, i * glyphWidth_, 0, &source, nullptr, nullptr);
}

void CGlyphLabel::SetText(const char* format, int32_t value)
{
    if (value == value_ || !format)
        return;
    value_ = value;
    char text[32];
    const int n = std::snprintf(text, sizeof text, format, value);
    if (n <= 0)
        return;
    const int32_t count = n < int(sizeof text) ? n : int(sizeof text) - 1;
    if (!ResizePicture(count))
        return;
    for (int32_t i = 0; i < count; ++i) {
        const char c = text[i];
        CopyGlyph(c == ' ' ? kBlankGlyph : (c >= '0' && c <= '9' ? c - '0' : 0), i);
    }
    renderedEntry_ = fontEntry_;
    ++renders_;
}

void CGlyphLabel::SetGlyph(int32_t index)
{
    if (buttonMode) {
        value_ = index;
        return;
    }
    if (index == value_ && fontEntry_ == renderedEntry_)
        return;
    value_ = index;
    renderedEntry_ = fontEntry_;
    if (!ResizePicture(1))
        return;
    CopyGlyph(index == -1 ? kBlankGlyph : index, 0);
    ++renders_;
}

bool CGlyphLabel::StripOpaqueAt(int32_t glyph, int32_t px, int32_t py) const
{
    CSurface* strip = Strip();
    if (!strip || glyph < 0)
        return false;
    return strip->GetAlphaAt(glyph * glyphWidth_ + px, py) != 0;
}

void CGlyphLabel::UpdateButton()
{
    clicked = 0;
    released = 0;
    CGameMouse* mouse = input_.mouse;
    if (!mouse)
        return;
    int32_t px = 0, py = 0;
    mouse->GetPosition(px, py);
    const int32_t glyph = value_ + (pressed ? pressedStep : 0);
    const bool inside = px > x && px < x + glyphWidth_ && py > y && py < y + glyphHeight_;
    hovered = inside && StripOpaqueAt(glyph, px - x, py - y) ? 1 : 0;
    const bool press = (acceptLeft && mouse->IsLeftPressed()) || (acceptRight && mouse->IsRightPressed());
    const bool release = (acceptLeft && mouse->IsLeftReleased()) || (acceptRight && mouse->IsRightReleased());
    if (press)
        pressed = hovered;
    if (release) {
        released = 1;
        clicked = hovered && pressed ? 1 : 0;
        pressed = 0;
    }
    if (!hovered)
        pressed = 0;
}

void CGlyphLabel::Update()
{
    if (buttonMode && buttonEnabled)
        UpdateButton();
}

void CGlyphLabel::Draw(CCanvas* canvas)
{
    if (!canvas || !visible)
        return;
    if (buttonMode) {
        CSurface* strip = Strip();
        const int32_t glyph = value_ + (pressed ? pressedStep : 0);
        if (!strip || glyph < 0)
            return;
        const Rect source{glyph * glyphWidth_, 0, (glyph + 1) * glyphWidth_, glyphHeight_};
        canvas->BltKeyed(strip, x, y, &source, nullptr, nullptr);
        return;
    }
    int32_t w = 0, h = 0;
    picture_.GetSize(w, h);
    if (w <= 0 || h <= 0)
        return;
    if (scaledDraw) {
        const Size size{int32_t(int64_t(w) * scaledWidth >> 16), int32_t(int64_t(h) * scaledHeight >> 16)};
        if (size.width <= 0 || size.height <= 0)
            return;
        const int32_t left = x + w / 2 - size.width / 2 + drawOffsetX;
        const int32_t top = y + h / 2 - size.height / 2 + drawOffsetY;
        if (keyedDraw)
            canvas->BltKeyed(&picture_, left, top, nullptr, &size, nullptr);
        else
            canvas->Blt(&picture_, left, top, nullptr, &size, nullptr);
        return;
    }
    if (keyedDraw)
        canvas->BltKeyed(&picture_, x, y, nullptr, nullptr, nullptr);
    else
        canvas->Blt(&picture_, x, y, nullptr, nullptr, nullptr);
}
