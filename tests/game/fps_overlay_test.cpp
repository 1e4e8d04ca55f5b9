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

// Full screen runs at 16 and 24 bits too: the text drawn there is the 32-bit text in the
// surface's own format, pixel for pixel (channels narrowed by truncation), over a ground the
// text leaves as it was.
TEST_F(FpsOverlayTest, TheTextIsDrawnAtEveryDepthOfTheScreen)
{
    struct Depth {
        const char* name;
        Platform::SurfaceFormat format;
        int32_t bytes;
    };
    const Depth depths[] = {{"RGB565", Platform::kModeRgb565, 2},
                            {"RGB555", Platform::kModeRgb555, 2},
                            {"RGB24", Platform::kModeRgb24, 3},
                            {"BGR24", Platform::kModeBgr24, 3}};
    constexpr int32_t kWidth = 200, kHeight = 40;
    CFpsOverlay overlay(limiter, actions, showFps);
    RunFrames(0, 35);
    actions.Poll();
    std::vector<uint32_t> wide(kWidth * kHeight, 0);
    Platform::DrawContext wideDc{reinterpret_cast<uint8_t*>(wide.data()), kWidth, kHeight, kWidth * 4,
                                 Platform::kModeXrgb32};
    overlay.GdiDraw(&wideDc);
    for (const Depth& d : depths) {
        SCOPED_TRACE(d.name);
        const int32_t pitch = (kWidth * d.bytes + 3) / 4 * 4;
        std::vector<uint8_t> bytes(size_t(pitch) * kHeight, 0);
        Platform::DrawContext dc{bytes.data(), kWidth, kHeight, pitch, d.format};
        overlay.GdiDraw(&dc);
        int32_t lit = 0, wrong = 0;
        for (int32_t y = 0; y < kHeight; ++y)
            for (int32_t x = 0; x < kWidth; ++x) {
                const uint32_t p = wide[size_t(y) * kWidth + x];
                uint32_t expected = 0;
                for (const auto& [mask, channel] :
                     {std::pair{d.format.redMask, (p >> 16) & 0xFF}, std::pair{d.format.greenMask, (p >> 8) & 0xFF},
                      std::pair{d.format.blueMask, p & 0xFF}}) {
                    const int bits = __builtin_popcount(mask);
                    expected |= (channel >> (8 - bits)) << __builtin_ctz(mask);
                }
                uint32_t got = 0;
                for (int32_t b = 0; b < d.bytes; ++b)
                    got |= uint32_t(bytes[size_t(y) * pitch + size_t(x) * d.bytes + b]) << (8 * b);
                wrong += got != expected;
                lit += got != 0;
            }
        EXPECT_GT(lit, 0) << "the text shows";
        EXPECT_EQ(wrong, 0);
    }
}

} // namespace
