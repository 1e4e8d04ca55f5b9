#include "game/fps_overlay.h"

#include <algorithm>
#include <cstdio>

#include "app/action_map.h"
#include "app/timing.h"
#include "platform/dib.h"
#include "platform/display.h"

CFpsOverlay::CFpsOverlay(CFrameLimiter& limiter, CActionMap& input, uint8_t& showFps)
    : limiter_(&limiter), input_(&input), showFps_(&showFps)
{
    style_.SetShadowColour(0x101010);
    style_.SetShadowOffset(1, 1);
}

void CFpsOverlay::GdiDraw(Platform::DrawContext* hdc)
{
    if (input_->IsTriggered(kActionShift))
        *showFps_ = *showFps_ ? 0 : 1;
    if (!*showFps_)
        return;
    const uint32_t target = limiter_->GetFps();
    // A frame that catches up briefly runs faster than the target; that is not worth showing.
    const uint32_t shown = std::min(target, limiter_->MeasuredFps());
    char text[64];
    std::snprintf(text, sizeof text, "FPS:%d/%d", int(shown), int(target));
    style_.SetText(text);
    if (!hdc)
        return;
    // Text is drawn into 32-bit pictures only; on a 16-bit work surface the text stays away.
    Platform::DibTarget target32{hdc->bits, hdc->width, hdc->height, hdc->pitch, int32_t(hdc->format.bitCount)};
    Platform::CTextContext dc(&target32);
    style_.Draw(dc, 0, 0);
}
