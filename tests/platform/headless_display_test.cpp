#include "platform/headless/headless_display.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Platform::CDisplaySurface;
using Platform::CHeadlessDisplay;

struct LockedBits {
    uint8_t* bits = nullptr;
    int32_t pitch = 0;
};

LockedBits LockWhole(CDisplaySurface& surface)
{
    LockedBits locked;
    EXPECT_EQ(surface.Lock(locked.bits, locked.pitch), Platform::kSurfaceOk);
    surface.Unlock();
    return locked;
}

// A surface made uncleared shows the chosen byte in every pixel and nowhere else: the guards
// after each row stay whole and nothing is written past the last row.
TEST(HeadlessDisplaySurfaces, TheUnclearedFillCoversEveryPixelAndNothingElse)
{
    for (const Platform::SurfaceFormat mode : {Platform::kModeRgb565, Platform::kModeXrgb32}) {
        CHeadlessDisplay display(mode);
        display.FillUncleared(0x5A);
        const int32_t width = 7, height = 5;
        std::unique_ptr<CDisplaySurface> s = display.CreateOffscreenUncleared(width, height, false);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(display.UnclearedCount(), 1);
        const LockedBits locked = LockWhole(*s);
        const int32_t rowBytes = width * int32_t(mode.bitCount / 8);
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < rowBytes; ++x)
                ASSERT_EQ(locked.bits[y * locked.pitch + x], 0x5A) << "row " << y << " byte " << x;
        EXPECT_TRUE(Platform::HeadlessGuardsIntact(s.get()));
        // A surface made cleared takes no fill.
        std::unique_ptr<CDisplaySurface> cleared = display.CreateOffscreen(width, height, false);
        ASSERT_NE(cleared, nullptr);
        EXPECT_EQ(LockWhole(*cleared).bits[0], 0);
        EXPECT_EQ(display.UnclearedCount(), 1);
    }
}

// The guards catch a write into any byte after a row's pixels, in the first row and the last,
// and ignore the pixels themselves.
TEST(HeadlessDisplaySurfaces, GuardsSeeAWriteAnywhereInARowsPadding)
{
    CHeadlessDisplay display;
    const int32_t width = 5, height = 4; // 10 bytes a row, padded to 20
    std::unique_ptr<CDisplaySurface> s = display.CreateOffscreen(width, height, false);
    ASSERT_NE(s, nullptr);
    const LockedBits locked = LockWhole(*s);
    const int32_t rowBytes = width * 2;
    ASSERT_GE(locked.pitch - rowBytes, CHeadlessDisplay::kGuardBytes);
    EXPECT_TRUE(Platform::HeadlessGuardsIntact(s.get()));
    struct Case {
        int32_t row, offset; // offset from the row's start
        bool seen;
    };
    const Case cases[] = {
        {0, rowBytes, true},          {0, locked.pitch - 1, true},
        {height - 1, rowBytes, true}, {height - 1, locked.pitch - 1, true},
        {2, rowBytes + 3, true},      {0, rowBytes - 1, false}, // the last pixel byte
        {height - 1, 0, false},
    };
    for (const Case& c : cases) {
        uint8_t& byte = locked.bits[c.row * locked.pitch + c.offset];
        const uint8_t was = byte;
        byte = uint8_t(was ^ 0xFF);
        EXPECT_EQ(Platform::HeadlessGuardsIntact(s.get()), !c.seen) << "row " << c.row << " offset " << c.offset;
        byte = was;
        EXPECT_TRUE(Platform::HeadlessGuardsIntact(s.get()));
    }
}

// The display names its primary while it lives: an older primary going leaves the newer one
// named, and the named one going leaves none (a commit of it is refused).
TEST(HeadlessDisplaySurfaces, ThePrimaryIsNamedOnlyWhileItLives)
{
    CHeadlessDisplay display;
    std::unique_ptr<CDisplaySurface> first = display.CreatePrimary(false, 0, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(display.Primary(), first.get());
    std::unique_ptr<CDisplaySurface> second = display.CreatePrimary(false, 0, 0);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(display.Primary(), second.get());
    EXPECT_EQ(display.Commit(first.get()), Platform::kDisplayRefused);
    first.reset();
    EXPECT_EQ(display.Primary(), second.get());
    EXPECT_EQ(display.Commit(second.get()), Platform::kDisplayOk);
    second.reset();
    EXPECT_EQ(display.Primary(), nullptr);
    EXPECT_EQ(display.CommitCount(), 1);

    // A primary that outlives its display goes quietly.
    auto gone = std::make_unique<CHeadlessDisplay>();
    std::unique_ptr<CDisplaySurface> orphan = gone->CreatePrimary(false, 0, 0);
    ASSERT_NE(orphan, nullptr);
    gone.reset();
    orphan.reset();
}

// The game's screen is 800x600: a display put into full screen without asking for a mode
// shows that, a window shows the desktop, and a mode asked for replaces it.
TEST(HeadlessDisplaySurfaces, FullScreenIsTheGamesScreenUntilAModeIsSet)
{
    CHeadlessDisplay display;
    display.SetDesktop(1024, 768, Platform::kModeXrgb32);
    EXPECT_EQ(display.ScreenWidth(), 1024);
    EXPECT_EQ(display.ScreenHeight(), 768);
    display.SetFullScreen(true);
    EXPECT_EQ(display.ScreenWidth(), 800);
    EXPECT_EQ(display.ScreenHeight(), 600);
    std::unique_ptr<CDisplaySurface> primary = display.CreatePrimary(false, 0, 0);
    ASSERT_NE(primary, nullptr);
    EXPECT_EQ(primary->Width(), 800);
    EXPECT_EQ(primary->Height(), 600);
    ASSERT_EQ(display.SetDisplayMode(nullptr, {640, 480, true, 16}), Platform::kDisplayOk);
    EXPECT_EQ(display.ScreenWidth(), 640);
    EXPECT_EQ(display.ScreenHeight(), 480);
}

} // namespace
