#pragma once
#include <cstdint>

#include "app/screen_listener.h"
#include "ui/text/text_style.h"

class CFrameLimiter;
class CActionMap;

// The frame rate in the top-left corner, "FPS:shown/target", drawn after the scene and the
// screen overlays. Shift hides and shows it again.
class CFpsOverlay : public CScreenGdiOverlay {
public:
    // showFps is the start-up option the toggle flips; all three outlive the overlay.
    CFpsOverlay(CFrameLimiter& limiter, CActionMap& input, uint8_t& showFps);
    ~CFpsOverlay() override = default;

    void GdiDraw(Platform::DrawContext* hdc) override;
    void Draw(CCanvas*) override {}

    const CTextStyle& Style() const { return style_; }

private:
    CTextStyle style_;
    CFrameLimiter* limiter_;
    CActionMap* input_;
    uint8_t* showFps_;
};
