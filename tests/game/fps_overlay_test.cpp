#include "game/fps_overlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../app/input_fixture.h"
#include "app/action_map.h"
#include "app/timing.h"
#include "platform/headless/fake_clock.h"
#include "platform/scan_codes.h"

namespace {

struct FpsOverlayTest : InputFixture {
    Platform::FakeClock clock;
    CFrameLimiter limiter;
    CInputManager actions;
    uint8_t showFps = 1;

    FpsOverlayTest() { limiter.SetFps(30); }
    // Sixteen frames each `ms` after the last, the limiter's own wait between them.
    void RunFrames(uint32_t firstMs, uint32_t ms)
    {
        clock.Advance(firstMs);
        limiter.Wait();
        for (int i = 0; i < 16; ++i) {
            clock.Advance(ms);
            limiter.Wait();
        }
    }
    std::string Shown(CFpsOverlay& overlay)
    {
        actions.Poll();
        overlay.GdiDraw(nullptr);
        return overlay.Style().Text();
    }
};

TEST_F(FpsOverlayTest, TheTextStyleHasADarkShadowOnePixelAway)
{
    CFpsOverlay overlay(limiter, actions, showFps);
    EXPECT_EQ(overlay.Style().ShadowColour(), 0x101010u);
    EXPECT_EQ(overlay.Style().ShadowDx(), 1);
    EXPECT_EQ(overlay.Style().ShadowDy(), 1);
    EXPECT_EQ(overlay.Style().Colour(), CTextStyle().Colour());
    EXPECT_EQ(overlay.Style().Height(), CTextStyle().Height());
}

TEST_F(FpsOverlayTest, ASlowRateShowsAsMeasured)
{
    CFpsOverlay overlay(limiter, actions, showFps);
    RunFrames(0, 35);
    ASSERT_EQ(limiter.MeasuredFps(), 29u);
    EXPECT_EQ(Shown(overlay), "FPS:29/30");
}

TEST_F(FpsOverlayTest, ARateAboveTheTargetShowsTheTargetTwice)
{
    CFpsOverlay overlay(limiter, actions, showFps);
    // A late frame, then frames that catch up without waiting.
    RunFrames(200, 28);
    ASSERT_GT(limiter.MeasuredFps(), 30u);
    EXPECT_EQ(Shown(overlay), "FPS:30/30");
}

TEST_F(FpsOverlayTest, ShiftHidesAndShowsTheText)
{
    CFpsOverlay overlay(limiter, actions, showFps);
    RunFrames(0, 35);
    EXPECT_EQ(Shown(overlay), "FPS:29/30");
    Press(ScanCode::kLShift);
    overlay.GdiDraw(nullptr); // before the poll: the press is not seen yet
    EXPECT_EQ(showFps, 1);
    EXPECT_EQ(Shown(overlay), "FPS:29/30") << "the text is kept, not drawn";
    EXPECT_EQ(showFps, 0);
    RunFrames(0, 33);
    EXPECT_EQ(Shown(overlay), "FPS:29/30") << "held, not pressed again: still hidden";
    EXPECT_EQ(showFps, 0);
    Release(ScanCode::kLShift);
    Shown(overlay);
    Press(ScanCode::kRShift);
    EXPECT_EQ(Shown(overlay), "FPS:30/30");
    EXPECT_EQ(showFps, 1);
}

TEST_F(FpsOverlayTest, TheTextIsDrawnAtTheTopLeftOfA32BitPicture)
{
    CFpsOverlay overlay(limiter, actions, showFps);
    RunFrames(0, 35);
    std::vector<uint32_t> pixels(200 * 40, 0);
    Platform::DrawContext dc;
    dc.bits = reinterpret_cast<uint8_t*>(pixels.data());
    dc.width = 200;
    dc.height = 40;
    dc.pitch = 800;
    dc.format = Platform::kModeXrgb32;
    actions.Poll();
    overlay.GdiDraw(&dc);
    int lit = 0;
    for (uint32_t p : pixels)
        lit += (p & 0xFFFFFF) == 0xFFFFFF ? 1 : 0;
    EXPECT_GT(lit, 0) << "white text pixels";
    showFps = 0;
    std::fill(pixels.begin(), pixels.end(), 0);
    overlay.GdiDraw(&dc);
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0u), long(pixels.size())) << "hidden: nothing drawn";
}

} // namespace
