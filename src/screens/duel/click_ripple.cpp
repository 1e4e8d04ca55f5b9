#include "screens/duel/click_ripple.h"

#include <algorithm>

#include "core/cos_table.h"
#include "gfx/surface.h"
#include "ui/cursor_layer.h"

CClickRipple::CClickRipple(int32_t x, int32_t y) : CTask(kMask), x_(x), y_(y) { priority = kPriority; }

CTask* CClickRipple::Make(int32_t x, int32_t y) { return new CClickRipple(x, y); }

void CClickRipple::Update()
{
    phase_ += kStep;
    enabled = phase_ < kEnd ? 1 : 0;
}

void CClickRipple::Draw(CCanvas* canvas)
{
    if (!canvas || !CurrentCursorPictures)
        return;
    CSurface* picture = CurrentCursorPictures->GetPicture(0);
    if (!picture)
        return;
    int32_t w = 0, h = 0;
    picture->GetSize(w, h);
    const int32_t t = phase_;
    const Size size{t * w / 256, t * h / 256};
    const int32_t opacity = std::min(255, Cos512(t / 2) >> 8);
    if (size.width <= 0 || size.height <= 0 || opacity <= 0)
        return;
    canvas->DrawBlendAuto(picture, x_ - size.width / 2, y_ - size.height / 2, opacity, nullptr, &size, nullptr);
}
