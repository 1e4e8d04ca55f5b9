#include "screens/duel/lan_words.h"

#include <algorithm>

#include "app/language.h"
#include "gfx/canvas.h"
#include "ui/text/text_style.h"

namespace {

constexpr int32_t kFace = 1;
constexpr ColorRef kColour = 255;
constexpr ColorRef kNoShadow = static_cast<ColorRef>(-1);
constexpr int32_t kWeight = 700;
constexpr int32_t kSize = 18;

} // namespace

namespace LanWords {

void SetStyle(CTextStyle& style)
{
    style.SetFace(LanguageVariant(kFace));
    style.SetColour(kColour);
    style.SetShadowColour(kNoShadow);
    style.SetWeight(kWeight);
    style.SetSize(kSize);
    // Whole pixels: the picture is drawn with a colour-keyed copy.
    style.SetQuality(CTextStyle::kQualityCodeNonAntialiased);
}

void DrawCentred(CCanvas* surface, CTextSurface& words, int32_t cx, int32_t cy)
{
    if (!surface || !words.IsRendered())
        return;
    int32_t w = 0, h = 0, screenW = 0, screenH = 0;
    words.GetSize(w, h);
    surface->GetSize(screenW, screenH);
    const int32_t x = std::clamp(cx - w / 2, 0, std::max(screenW - w, 0));
    const int32_t y = std::clamp(cy - h / 2, 0, std::max(screenH - h, 0));
    surface->DrawAuto(&words, x, y, nullptr, nullptr, nullptr);
}

} // namespace LanWords
