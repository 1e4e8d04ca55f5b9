#include "screens/duel/click_ripple.h"

#include "gfx/surface.h"

namespace {

// A square outline that grows by two pixels a frame around the click.
constexpr int32_t kStartHalfSize = 2;
constexpr int32_t kGrowth = 2;
constexpr ColorRef kRippleColour = MakeColorRef(255, 255, 255);

} // namespace

CClickRipple::CClickRipple(int32_t x, int32_t y) : CTask(kMask), x_(x), y_(y) { priority = kPriority; }

CTask* CClickRipple::Make(int32_t x, int32_t y) { return new CClickRipple(x, y); }

void CClickRipple::Update()
{
    if (++age_ >= kLifeFrames)
        enabled = 0;
}

void CClickRipple::Draw(CCanvas* canvas)
{
    auto* surface = dynamic_cast<CSurface*>(canvas);
    if (!surface || !enabled)
        return;
    const int32_t h = kStartHalfSize + age_ * kGrowth;
    surface->SetFillColor(kRippleColour);
    const Rect edges[4] = {{x_ - h, y_ - h, x_ + h + 1, y_ - h + 1},
                           {x_ - h, y_ + h, x_ + h + 1, y_ + h + 1},
                           {x_ - h, y_ - h, x_ - h + 1, y_ + h + 1},
                           {x_ + h, y_ - h, x_ + h + 1, y_ + h + 1}};
    for (const Rect& edge : edges)
        surface->Fill(&edge);
}
