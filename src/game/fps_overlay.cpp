#include "game/fps_overlay.h"

#include <algorithm>
#include <cstdio>

#include "app/action_map.h"
#include "app/timing.h"
#include "gfx/blit/copy_blitters.h"
#include "gfx/pixel_format.h"
#include "platform/bitmap_draw.h"
#include "platform/dib.h"
#include "platform/display.h"

namespace {

// Text is drawn into 32-bit pictures only: on a work surface of another depth (full screen at
// 16 or 24 bits) the corner the text covers goes through a 32-bit copy and back.
void DrawCornerText(CTextStyle& style, const Platform::DrawContext& hdc)
{
    if (hdc.format.bitCount == 32) {
        Platform::DibTarget target{hdc.bits, hdc.width, hdc.height, hdc.pitch, 32};
        Platform::CTextContext dc(&target);
        style.Draw(dc, 0, 0);
        return;
    }
    int32_t w = 0, h = 0;
    if (style.Measure(w, h) != 0)
        return;
    w = std::min(w, hdc.width);
    h = std::min(h, hdc.height);
    const PixelFormatDesc desc{hdc.format.bitCount, hdc.format.redMask, hdc.format.greenMask, hdc.format.blueMask, 0};
    const PixelFormat format = ClassifyDisplayFormat(&desc);
    Platform::CDib corner;
    if (w <= 0 || h <= 0 || corner.Create(w, h, 32) != 0)
        return;
    const PixelView screen{1, hdc.bits, hdc.pitch, {0, 0, hdc.width, hdc.height}};
    const PixelView image{1, corner.Bits(), corner.Pitch(), {0, 0, w, h}};
    const Rect area{0, 0, w, h};
    if (CopyBlitters::CopyToImage32(image, screen, format, {0, 0, &area}) != kCopyDone)
        return;
    Platform::CTextContext dc(corner.Handle());
    style.Draw(dc, 0, 0);
    Platform::DrawRows32(hdc, 0, 0, reinterpret_cast<const uint32_t*>(corner.Bits()), w, h, corner.Pitch() / 4);
}

} // namespace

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
    if (hdc)
        DrawCornerText(style_, *hdc);
}
